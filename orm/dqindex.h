/*
 * Describes an index to create. The record class and the name are fixed at construction, and the
 * columns are collected in the order given, either through setColumns() or through chained <<
 * calls.
 */
#pragma once

#include <QString>
#include <QStringList>

class DQModelMetaInfo;

// A database index: record class, index name and columns.
class DQIndexSpec
{
public:
    DQIndexSpec(DQModelMetaInfo *metaInfo, const QString &name);

    DQModelMetaInfo *metaInfo() const { return m_metaInfo; }
    QString name() const { return m_name; }
    QStringList columns() const { return m_columns; }
    void setColumns(const QStringList &columns) { m_columns = columns; }
    // Returns the spec itself so calls chain: spec << "A" << "B" gives columns A, then B.
    DQIndexSpec &operator<<(const QString &column)
    {
        m_columns << column;
        return *this;
    }

private:
    DQModelMetaInfo *m_metaInfo;
    QString m_name;
    QStringList m_columns;
};
