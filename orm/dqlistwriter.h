#pragma once

#include <QMetaType>
#include <QVariant>

#include "dqconnection.h"
#include "dqstream.h"

class DQSharedList;

// Fills a DQSharedList from a flat sequence of values, field by field; a
// DQListWriter::Next value starts a new record early.
class DQListWriter
{
public:
    // The marker that ends the record being filled.
    class Next
    {
    };

    DQListWriter();
    explicit DQListWriter(DQSharedList *list);
    DQListWriter(DQSharedList *list, const DQConnection &connection);

    // Refuses (false) a list without a record class.
    bool setList(DQSharedList *list);
    DQSharedList *list() const;
    void close();

    DQConnection connection() const;
    void setConnection(const DQConnection &connection);

    void write(const QVariant &value);
    DQListWriter &operator<<(const QVariant &value);

    // A variant holding the marker.
    static QVariant next();

private:
    DQSharedList *m_list;
    DQStream m_stream;
    DQConnection m_connection;
};

Q_DECLARE_METATYPE(DQListWriter::Next)
