/*
 * Keeps a column's clause kinds in a map from kind to value, so each kind appears at most once and
 * combining two sets is a map merge.
 */
#include "dqcolumnclause.h"

DQColumnClause::DQColumnClause() = default;

DQColumnClause::DQColumnClause(int kind)
{
    m_flags.insert(kind, QVariant(true));
}

DQColumnClause::DQColumnClause(int kind, const QVariant &value)
{
    m_flags.insert(kind, value);
}

bool DQColumnClause::testFlag(int kind) const
{
    return m_flags.contains(kind);
}

QVariant DQColumnClause::flag(int kind) const
{
    return m_flags.value(kind);
}

void DQColumnClause::setFlag(int kind, const QVariant &value)
{
    m_flags.insert(kind, value);
}

// Copies the left map first and then the right one, so a kind held by both takes the right value:
// NotNull=true | NotNull=false gives NotNull=false.
DQColumnClause DQColumnClause::operator|(const DQColumnClause &other) const
{
    DQColumnClause result;
    for (auto it = m_flags.constBegin(); it != m_flags.constEnd(); ++it)
        result.m_flags.insert(it.key(), it.value());
    for (auto it = other.m_flags.constBegin(); it != other.m_flags.constEnd(); ++it)
        result.m_flags.insert(it.key(), it.value());
    return result;
}

DQColumnClause DQColumnClause::operator|(Kind kind) const
{
    return *this | DQColumnClause(kind);
}

bool DQColumnClause::isEmpty() const
{
    return m_flags.isEmpty();
}

// The kinds come back in ascending order because QMap keeps its keys sorted.
QList<int> DQColumnClause::kinds() const
{
    return m_flags.keys();
}
