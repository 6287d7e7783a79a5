/*
 * Relation value that keeps its own copies of the table, key and display texts and rebuilds the Qt
 * base from them after each setter, so both views stay equal. The join kind lives only here.
 */
#include "sqlrelation.h"

SqlRelation::SqlRelation() = default;

SqlRelation::SqlRelation(const QString &tableName, const QString &indexColumn,
                         const QString &displayColumn, int joinKind)
    : QSqlRelation(tableName, indexColumn, displayColumn)
    , m_tableName(tableName)
    , m_indexColumn(indexColumn)
    , m_displayColumn(displayColumn)
    , m_joinKind(joinKind)
{
}

SqlRelation::SqlRelation(const QSqlRelation &other)
    : QSqlRelation(other)
    , m_tableName(other.tableName())
    , m_indexColumn(other.indexColumn())
    , m_displayColumn(other.displayColumn())
    , m_joinKind(RIGHT)
{
}

void SqlRelation::setTableName(const QString &name)
{
    m_tableName = name;
    syncBase();
}

void SqlRelation::setIndexColumn(const QString &column)
{
    m_indexColumn = column;
    syncBase();
}

void SqlRelation::setDisplayColumn(const QString &column)
{
    m_displayColumn = column;
    syncBase();
}

// Hides the base check and tests the local copies only.
bool SqlRelation::isValid() const
{
    return !m_tableName.isEmpty() && !m_indexColumn.isEmpty() && !m_displayColumn.isEmpty();
}

void SqlRelation::syncBase()
{
    // The base is reassigned from a fresh relation because it offers no setters.
    QSqlRelation::operator=(QSqlRelation(m_tableName, m_indexColumn, m_displayColumn));
}
