#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <type_traits>

#include "dqcolumnclause.h"
#include "dqfield.h"

class DQAbstractModel;

// How a field-list entry reaches its field inside a record of its class.
using DQFieldAccessor = std::function<DQBaseField *(DQAbstractModel *)>;

// One entry of a record class's field list: the column name, the way to the
// field member, the Qt type id of the column's values and its SQL clauses.
class DQFieldInfo
{
public:
    DQFieldInfo();
    // clause = fieldTypeClause | declaredClause (the declared value wins).
    DQFieldInfo(const QString &name, const DQFieldAccessor &offset, int type,
                const DQColumnClause &fieldTypeClause,
                const DQColumnClause &declaredClause = DQColumnClause());

    // The usual form in a record class's field list: the member pointer gives
    // the way to the field, its type id and its field-type clause.
    //   new DQFieldInfo("KHID", &KhachHang::KHID, DQColumnClause::Unique | DQColumnClause::NotNull)
    template <typename Model, typename Field>
    DQFieldInfo(const QString &name, Field Model::*member,
                const DQColumnClause &declaredClause = DQColumnClause())
        : DQFieldInfo(name, accessorFor(member), Field::typeId(), Field::clause(), declaredClause)
    {
        static_assert(std::is_base_of<DQBaseField, Field>::value, "member must be a record field");
    }

    // The field of this column inside the given record (null for a default entry).
    DQBaseField *field(DQAbstractModel *record) const;

    template <typename Model, typename Field>
    static DQFieldAccessor accessorFor(Field Model::*member)
    {
        return [member](DQAbstractModel *record) -> DQBaseField * {
            return &(static_cast<Model *>(record)->*member);
        };
    }

    QString name;
    DQFieldAccessor offset;
    int type;
    DQColumnClause clause;
};

typedef QList<DQFieldInfo> DQFieldList;

// Turns a null-terminated array of heap-allocated entries into a field list,
// in array order, deleting each entry after copying it. The array itself
// stays the caller's.
QList<DQFieldInfo> fieldListFromArray(DQFieldInfo **entries);

// The text as a MariaDB string literal: optionally trimmed, backslashes and
// quotes doubled, in single quotes. Prefer binding values.
QString dqQuoteString(const QString &text, bool trimmed = true);
