#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// A column reference or a whole condition text, written verbatim.
class DQWhereFieldPriv
{
public:
    DQWhereFieldPriv() = default;
    explicit DQWhereFieldPriv(const QString &text)
        : m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The values of a list ("in", "not in") or range ("between") operand.
class DQWhereDataPriv
{
public:
    enum Kind { None = 0, List = 1, Range = 2 };

    DQWhereDataPriv() = default;
    explicit DQWhereDataPriv(int kind)
        : m_kind(kind)
    {
    }

    int type() const { return m_kind; }
    QList<QVariant> list() const { return m_list; }
    void setList(const QList<QVariant> &list) { m_list = list; }
    DQWhereDataPriv &operator<<(const QVariant &value)
    {
        m_list << value;
        return *this;
    }

private:
    QList<QVariant> m_list;
    int m_kind = None;
};

// A condition on a record table: a column compared with a value, two
// conditions joined, or one whole condition text. Values are bound when a
// query compiles the where; toString() renders it for messages.
class DQWhere
{
public:
    // The null where: states nothing.
    DQWhere();
    // A field reference: a column name or a whole condition text, used verbatim.
    explicit DQWhere(const QString &text);
    // column op value, e.g. DQWhere("KHID", "=", key).
    DQWhere(const QString &column, const QString &op, const QVariant &value);
    // Column and operator split out of one text, e.g. DQWhere("KHID >=", 5).
    DQWhere(const QString &expression, const QVariant &value);
    // left op right, the form every builder goes through.
    DQWhere(const DQWhere &left, const QString &op, const QVariant &right);
    DQWhere(const DQWhere &other) = default;
    DQWhere &operator=(const DQWhere &other) = default;
    ~DQWhere() = default;

    QVariant left() const { return m_left; }
    QString op() const { return m_op; }
    QVariant right() const { return m_right; }
    bool isNull() const { return m_null; }
    bool isField() const;

    QString toString() const;

    operator QVariant() const;

    DQWhere operator<(const QVariant &value) const;
    DQWhere operator<=(const QVariant &value) const;
    DQWhere operator>(const QVariant &value) const;
    DQWhere operator>=(const QVariant &value) const;
    DQWhere operator*(const QVariant &value) const;
    DQWhere operator/(const QVariant &value) const;
    DQWhere operator%(const QVariant &value) const;
    DQWhere operator==(const QVariant &value) const;
    DQWhere equal(const QVariant &value) const;
    DQWhere operator!=(const QVariant &value) const;
    DQWhere notEqual(const QVariant &value) const;
    DQWhere like(const QVariant &value) const;
    DQWhere glob(const QVariant &value) const;
    DQWhere is(const QVariant &value) const;
    DQWhere isNot(const QVariant &value) const;
    DQWhere in(const QList<QVariant> &values) const;
    DQWhere notIn(const QList<QVariant> &values) const;
    DQWhere between(const QVariant &low, const QVariant &high) const;
    DQWhere operator&&(const DQWhere &other) const;
    DQWhere operator||(const DQWhere &other) const;

    // The where held by a variant; a null where for any other content.
    static DQWhere fromVariant(const QVariant &value);

    // Type ids of the three registered types.
    static int whereTypeId();
    static int fieldTypeId();
    static int dataTypeId();

private:
    QVariant m_left;
    QString m_op;
    QVariant m_right;
    bool m_null;
};

Q_DECLARE_METATYPE(DQWhere)
Q_DECLARE_METATYPE(DQWhereFieldPriv)
Q_DECLARE_METATYPE(DQWhereDataPriv)
