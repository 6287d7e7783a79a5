#pragma once

#include <QMap>
#include <QVariant>

// The SQL clauses of one column: a set of clause kinds, each with one value.
class DQColumnClause
{
public:
    enum Kind {
        Unique = 0,
        DefaultValue = 1,
        NotNull = 2,
        PrimaryKey = 3,
        ForeignKey = 4
    };

    DQColumnClause();
    // The set holding one kind with the value true.
    explicit DQColumnClause(int kind);
    // The set holding one kind with the given value (DefaultValue, ForeignKey).
    DQColumnClause(int kind, const QVariant &value);

    bool testFlag(int kind) const;
    QVariant flag(int kind) const;
    void setFlag(int kind, const QVariant &value);

    // Union; on a kind held by both sides the right-hand value wins.
    DQColumnClause operator|(const DQColumnClause &other) const;
    DQColumnClause operator|(Kind kind) const;

    bool isEmpty() const;
    QList<int> kinds() const;

private:
    QMap<int, QVariant> m_flags;
};

// DQColumnClause::Unique | DQColumnClause::NotNull builds the union of both kinds.
inline DQColumnClause operator|(DQColumnClause::Kind a, DQColumnClause::Kind b)
{
    return DQColumnClause(a) | DQColumnClause(b);
}
