#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class DQAbstractModel;

// A cursor over the fields of one record in declaration order, skipping the
// key entry "id". Does not own the record.
class DQStream
{
public:
    DQStream();
    explicit DQStream(DQAbstractModel *model);

    void setModel(DQAbstractModel *model);
    DQAbstractModel *model() const;
    int position() const;
    void reset();

    void write(const QVariant &value);
    void read(QVariant &value);

    DQStream &operator<<(const QVariant &value);
    DQStream &operator>>(QVariant &value);
    DQStream &operator>>(QString &value);
    DQStream &operator>>(int &value);
    DQStream &operator>>(double &value);
    DQStream &operator>>(QDateTime &value);

private:
    int nextIndex();

    DQAbstractModel *m_model;
    int m_position;
};
