#include "dqfieldinfo.h"

DQFieldInfo::DQFieldInfo()
    : type(0)
{
}

DQFieldInfo::DQFieldInfo(const QString &name_, const DQFieldAccessor &offset_, int type_,
                         const DQColumnClause &fieldTypeClause,
                         const DQColumnClause &declaredClause)
    : name(name_)
    , offset(offset_)
    , type(type_)
    , clause(fieldTypeClause | declaredClause)
{
}

DQBaseField *DQFieldInfo::field(DQAbstractModel *record) const
{
    if (!record || !offset)
        return nullptr;
    return offset(record);
}

QList<DQFieldInfo> fieldListFromArray(DQFieldInfo **entries)
{
    QList<DQFieldInfo> result;
    if (!entries)
        return result;
    for (DQFieldInfo **p = entries; *p; ++p) {
        result.append(**p);
        delete *p;
    }
    return result;
}

QString dqQuoteString(const QString &text, bool trimmed)
{
    QString s = trimmed ? text.trimmed() : text;
    // MariaDB reads a backslash inside a literal as an escape: doubled first,
    // so that a backslash before a quote cannot end the literal early.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
