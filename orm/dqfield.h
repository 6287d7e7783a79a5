#pragma once

#include <QDate>
#include <QDebug>
#include <QStringList>
#include <QVariant>

#include <type_traits>

#include "dqcolumnclause.h"

// The untyped base of every record field: a holder of one QVariant.
// Generic code reaches a field through set/get/assign; application code also
// uses operator->, the conversion to QVariant and clear().
class DQBaseField
{
public:
    DQBaseField() = default;
    DQBaseField(const DQBaseField &) = default;
    DQBaseField &operator=(const DQBaseField &) = default;

    // Stores the value unchanged (no conversion) and returns true.
    virtual bool set(const QVariant &value);
    // A copy of the stored value; the flag only matters for string lists.
    virtual QVariant get(bool convert = false) const;
    // The assignment slot: stores the value and returns a copy of it.
    virtual QVariant assign(const QVariant &value);

    QVariant operator=(const QVariant &value) { return assign(value); }

    QVariant *operator->() { return &m_value; }
    const QVariant *operator->() const { return &m_value; }
    operator QVariant() const { return m_value; }

    void clear() { m_value = QVariant(); }

    // The clause an ordinary field type gives its column: none.
    static DQColumnClause clause() { return DQColumnClause(); }

protected:
    ~DQBaseField() = default;

    QVariant m_value;
};

// A typed field. T only decides the column's type id (and, for QDate, one
// conversion); the stored value keeps whatever type it was given.
template <typename T>
class DQField : public DQBaseField
{
public:
    using ValueType = T;

    DQField() = default;
    DQField(const DQField &) = default;
    DQField &operator=(const DQField &) = default;
    ~DQField() = default;

    bool set(const QVariant &value) override
    {
        const QVariant copy(value);
        return DQBaseField::set(copy);
    }
    QVariant get(bool convert = false) const override { return DQBaseField::get(convert); }
    QVariant assign(const QVariant &value) override
    {
        set(value);
        return value;
    }

    QVariant operator=(const QVariant &value) { return assign(value); }

    // The Qt type id of the column's values.
    static int typeId() { return qMetaTypeId<T>(); }

    // DQField<QDate> only: the stored value as a date (null when it is none).
    template <typename U = T, typename std::enable_if<std::is_same<U, QDate>::value, int>::type = 0>
    operator QDate() const
    {
        const QVariant v = get(false);
        if (v.userType() == QMetaType::QDate)
            return v.toDate();
        QVariant copy(v);
        if (copy.convert(QMetaType::QDate))
            return copy.toDate();
        return QDate();
    }
};

// String lists are kept in one text column: items escaped ("&amp;", "&quot;")
// and joined with " & ".
template <> bool DQField<QStringList>::set(const QVariant &value);
template <> QVariant DQField<QStringList>::get(bool convert) const;

// The key field every record inherits as its member `id`; it knows its
// column name ("id" until the record class names its own key column).
class DQPrimaryKey : public DQField<QString>
{
public:
    explicit DQPrimaryKey(const QString &name = QStringLiteral("id"));
    DQPrimaryKey(const DQPrimaryKey &) = default;
    DQPrimaryKey &operator=(const DQPrimaryKey &) = default;
    ~DQPrimaryKey() = default;

    QVariant assign(const QVariant &value) override;
    QVariant operator=(const QVariant &value) { return assign(value); }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    static DQColumnClause clause() { return DQColumnClause(DQColumnClause::PrimaryKey); }

private:
    QString m_name;
};

// Writes the field's value in QVariant's debug form followed by one space.
QDebug operator<<(QDebug dbg, const DQBaseField &field);
