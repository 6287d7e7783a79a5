#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Chooses an icon for a cell from the value of a model column: the first
// condition that the value satisfies gives the icon, otherwise the default
// decoration does (no icon when none is set). Handed to a
// QConditionalDecorationProxyModel, which owns it.
//
// Icons are named by an icon set and a name in that set. Built in:
//  - set "leds": "<colour> (on)" and "<colour> (off)" for the colours green,
//    yellow, red, blue, orange and grey;
//  - the names "checked" and "unchecked" (a ticked and an empty box), found in
//    any set.
// registerIcon adds or replaces icons.
class QConditionalDecoration
{
public:
    // How a condition compares the cell value with its value. Numbers compare
    // as numbers, anything else as text.
    enum Comparison {
        Contains = 0,        // the cell text contains the value's text (case ignored)
        EqualTo = 1,
        NotEqualTo = 2,
        LessThan = 3,
        LessOrEqualTo = 4,
        GreaterThan = 5,
        GreaterOrEqualTo = 6,
        MatchesRegExp = 7    // the cell text matches the value as a regular expression
    };

    // column: the model column whose value is tested, in the same row as the
    // decorated cell; -1 tests the decorated cell itself.
    explicit QConditionalDecoration(int column = -1);

    int column() const;
    void setColumn(int column);

    void addCondition(int comparison, const QVariant &value, const QString &set, const QString &name);
    void addCondition(int comparison, const QVariant &value, const QIcon &icon);
    int conditionCount() const;
    void clearConditions();

    // The icon for values that no condition takes.
    void setDefaultDecoration(const QString &set, const QString &name);
    void setDefaultDecoration(const QIcon &icon);
    QIcon defaultDecoration() const;

    // Index of the first condition the value satisfies, -1 when none.
    int matchingCondition(const QVariant &value) const;
    QIcon decoration(const QVariant &value) const;

    static bool satisfies(int comparison, const QVariant &cell, const QVariant &value);

    // Named icons. An unknown set falls back to the generic names; an unknown
    // name gives a null icon.
    static QIcon icon(const QString &set, const QString &name);
    static void registerIcon(const QString &set, const QString &name, const QIcon &icon);
    static QStringList iconNames(const QString &set);

private:
    struct Condition {
        int comparison;
        QVariant value;
        QIcon icon;
    };
    int m_column;
    QVector<Condition> m_conditions;
    QIcon m_default;
};
