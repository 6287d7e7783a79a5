/*
 * Builds a tree of conditions in which each DQWhere holds a left operand, an operator text and a
 * right operand, and renders that tree as text for messages. Left and right are QVariants. Each
 * may hold a nested DQWhere, a DQWhereFieldPriv with verbatim text, a DQWhereDataPriv with list or
 * range values, or a plain value. The three types are registered as metatypes during static
 * initialization so that those variants can carry them. Every builder and operator goes through
 * the left-op-right constructor with *this as the left operand, so chains such as (a > 1) && (b <
 * 2) nest, and toString walks the tree through operandText.
 */
#include "dqwhere.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// Registered before main runs, under the names the types have in variants.
const int s_registered[] = {qRegisterMetaType<DQWhere>("DQWhere"),
                            qRegisterMetaType<DQWhereFieldPriv>("DQWhereFieldPriv"),
                            qRegisterMetaType<DQWhereDataPriv>("DQWhereDataPriv")};

// The text of an operand in the display form.
QString operandText(const QVariant &operand, bool right)
{
    // Example: for DQWhere("KHID >=", 5) the left operand is a field where and renders as KHID,
    // and the right is an int and renders as 5. toString therefore gives "KHID >= 5".
    const int type = operand.userType();
    if (type == DQWhere::whereTypeId()) {
        const DQWhere inner = operand.value<DQWhere>();
        // A field reference is written bare and any other nested condition is put in parentheses,
        // so (a > 1) && (b < 2) renders as "( a > 1 ) and ( b < 2 )".
        if (inner.isField())
            return inner.toString();
        return QStringLiteral("( %1 )").arg(inner.toString());
    }
    if (type == DQWhere::fieldTypeId())
        return operand.value<DQWhereFieldPriv>().text();
    // A list or range operand from in, notIn or between adds no text to the display form.
    if (type == DQWhere::dataTypeId())
        return QString();
    // Only a string on the right gets double quotes, so a column on the left stays bare while a
    // value such as abc becomes "abc".
    if (right && type == QMetaType::QString)
        return QStringLiteral("\"%1\"").arg(operand.toString());
    return operand.toString();
}

} // namespace

// m_null marks the where that states nothing. Every other constructor sets it false, except when a
// parse fails.
DQWhere::DQWhere()
    : m_null(true)
{
}

DQWhere::DQWhere(const QString &text)
    : m_left(QVariant::fromValue(DQWhereFieldPriv(text)))
    , m_null(false)
{
}

// The column is wrapped as a field where, so the left operand has the same shape as one built by
// the other constructors.
DQWhere::DQWhere(const QString &column, const QString &op, const QVariant &value)
    : m_left(QVariant::fromValue(DQWhere(column)))
    , m_op(op)
    , m_right(value)
    , m_null(false)
{
}

// m_null starts true, so a text that cannot be parsed leaves a null where that still holds the
// value in m_right.
DQWhere::DQWhere(const QString &expression, const QVariant &value)
    : m_right(value)
    , m_null(true)
{
    // A column name (letters, digits, '_' and '.') followed by the operator.
    static const QRegularExpression columnPattern(QStringLiteral("^\\s*[a-zA-Z0-9_.]+"));
    // Example: "  KHID >=" matches "  KHID". The trimmed column is KHID, and the rest after the
    // match end, trimmed, is the operator ">=". A text that starts with an operator, such as ">=
    // 5", does not match.
    const QRegularExpressionMatch match = columnPattern.match(expression);
    if (!match.hasMatch()) {
        qWarning().noquote() << QStringLiteral("DQWhere() : can not parse %1").arg(expression);
        return;
    }
    const QString column = match.captured(0).trimmed();
    m_left = QVariant::fromValue(DQWhere(column));
    m_op = expression.mid(match.capturedEnd(0)).trimmed();
    m_null = false;
}

DQWhere::DQWhere(const DQWhere &left, const QString &op, const QVariant &right)
    : m_left(QVariant::fromValue(left))
    , m_op(op)
    , m_right(right)
    , m_null(false)
{
}

bool DQWhere::isField() const
{
    // A where is a field only when it holds verbatim text and has no right operand. The right
    // operand of DQWhere(text) is an invalid QVariant, which isNull reports as null.
    return m_right.isNull() && m_left.userType() == fieldTypeId();
}

QString DQWhere::toString() const
{
    if (isField())
        return m_left.value<DQWhereFieldPriv>().text();
    // A where that lacks either operand, such as the null where, renders as empty text.
    if (m_left.isNull() || m_right.isNull())
        return QString();
    return QStringLiteral("%1 %2 %3").arg(operandText(m_left, false), m_op, operandText(m_right, true));
}

DQWhere::operator QVariant() const
{
    // Lets a where be passed wherever a QVariant is expected, for example as the right operand of
    // && and ||.
    return QVariant::fromValue(*this);
}

DQWhere DQWhere::operator<(const QVariant &value) const { return DQWhere(*this, QStringLiteral("<"), value); }
DQWhere DQWhere::operator<=(const QVariant &value) const { return DQWhere(*this, QStringLiteral("<="), value); }
DQWhere DQWhere::operator>(const QVariant &value) const { return DQWhere(*this, QStringLiteral(">"), value); }
DQWhere DQWhere::operator>=(const QVariant &value) const { return DQWhere(*this, QStringLiteral(">="), value); }
DQWhere DQWhere::operator*(const QVariant &value) const { return DQWhere(*this, QStringLiteral("*"), value); }
DQWhere DQWhere::operator/(const QVariant &value) const { return DQWhere(*this, QStringLiteral("/"), value); }
DQWhere DQWhere::operator%(const QVariant &value) const { return DQWhere(*this, QStringLiteral("%"), value); }
// == and != build conditions; they do not compare. != and notEqual both render as the operator <>.
DQWhere DQWhere::operator==(const QVariant &value) const { return DQWhere(*this, QStringLiteral("="), value); }
DQWhere DQWhere::equal(const QVariant &value) const { return DQWhere(*this, QStringLiteral("="), value); }
DQWhere DQWhere::operator!=(const QVariant &value) const { return DQWhere(*this, QStringLiteral("<>"), value); }
DQWhere DQWhere::notEqual(const QVariant &value) const { return DQWhere(*this, QStringLiteral("<>"), value); }
DQWhere DQWhere::like(const QVariant &value) const { return DQWhere(*this, QStringLiteral("like"), value); }
DQWhere DQWhere::glob(const QVariant &value) const { return DQWhere(*this, QStringLiteral("glob"), value); }
DQWhere DQWhere::is(const QVariant &value) const { return DQWhere(*this, QStringLiteral("is"), value); }
DQWhere DQWhere::isNot(const QVariant &value) const { return DQWhere(*this, QStringLiteral("is not"), value); }

DQWhere DQWhere::in(const QList<QVariant> &values) const
{
    // The values are wrapped in a List data operand so that the right operand stays a single
    // QVariant.
    DQWhereDataPriv data(DQWhereDataPriv::List);
    data.setList(values);
    return DQWhere(*this, QStringLiteral("in"), QVariant::fromValue(data));
}

DQWhere DQWhere::notIn(const QList<QVariant> &values) const
{
    DQWhereDataPriv data(DQWhereDataPriv::List);
    data.setList(values);
    return DQWhere(*this, QStringLiteral("not in"), QVariant::fromValue(data));
}

DQWhere DQWhere::between(const QVariant &low, const QVariant &high) const
{
    // The bounds go in as a two-element Range, low first and then high.
    DQWhereDataPriv data(DQWhereDataPriv::Range);
    data << low << high;
    return DQWhere(*this, QStringLiteral("between"), QVariant::fromValue(data));
}

DQWhere DQWhere::operator&&(const DQWhere &other) const
{
    return DQWhere(*this, QStringLiteral("and"), QVariant::fromValue(other));
}

DQWhere DQWhere::operator||(const DQWhere &other) const
{
    return DQWhere(*this, QStringLiteral("or"), QVariant::fromValue(other));
}

DQWhere DQWhere::fromVariant(const QVariant &value)
{
    // Any variant that does not hold a DQWhere, including an invalid one, yields the null where.
    if (value.userType() != whereTypeId())
        return DQWhere();
    return value.value<DQWhere>();
}

int DQWhere::whereTypeId() { return qMetaTypeId<DQWhere>(); }
int DQWhere::fieldTypeId() { return qMetaTypeId<DQWhereFieldPriv>(); }
int DQWhere::dataTypeId() { return qMetaTypeId<DQWhereDataPriv>(); }
