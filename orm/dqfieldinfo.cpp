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
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("'%1'").arg(s);
}
