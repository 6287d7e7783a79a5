#pragma once
// The number boxes of every form and grid of the three desks: a
// QDoubleSpinBox (DecimalBox) and a QSpinBox (IntegerBox) that read what the
// clerk types by the rule of typednumber.h instead of Qt's own, which drops a
// thousands mark wherever it stands (2.5 typed on a Vietnamese machine became
// 25) and silently drops a second decimal mark (2,5,5 became 2,55).
//
// While the clerk types, value() is the number the text stands for, or the
// value the box held before the typing while the text stands for no number
// the box takes; so a save that reads the box never takes a half-typed or
// misread number. When the typing ends (Enter, the box losing the focus, an
// arrow step, a grid committing the cell) a text the box cannot take is
// refused: the box shows its old value again and the clerk is told once why,
// through the notifier. An emptied box goes back to its old value, as Qt's
// boxes do. Nothing typed is dropped: a character no number has ("5 triệu",
// a no-break space) stays in the text and is refused with it.
//
// The forms get them through Designer's widget promotion; the grids' editors
// for numbers are made of them (gridformat.h).

#include "typednumber.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <functional>
#include <limits>
#include <utility>

class QLineEdit;

template <class Box>
class TypedBox : public Box
{
public:
    using Value = decltype(std::declval<const Box &>().value());

    explicit TypedBox(QWidget *parent = nullptr);

    // Ends the clerk's typing: takes the typed text, or refuses it and shows
    // the old value again. With `tell` the clerk is told of a refusal (this
    // one or one kept untold before); without, the refusal waits for the
    // next settle that tells. False when a typed text was refused.
    bool settle(bool tell = true);

    // A further rule a number must meet to replace the box's value (a sum
    // it enters that must stay within what is stored): given the number,
    // why it cannot be taken, in one Vietnamese clause, or an empty text.
    // Such a number is refused as one out of range is, when the typing ends
    // or an arrow would step to it, the clerk told once.
    void setCondition(std::function<QString(double)> condition) { m_condition = std::move(condition); }

    QValidator::State validate(QString &input, int &pos) const override;
    Value valueFromText(const QString &text) const override;
    QString textFromValue(Value value) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int decimalsTaken() const;
    QString typedText(QString text) const;
    TypedNumber::Reading judge(const QString &text, QString *why) const;
    QString conditionRefusal(const QString &text, double value) const;
    bool takes(const QString &text, double *value) const;
    void followText();

    bool m_typing = false;  // typed since the value was last settled
    Value m_kept = Value(); // the value before the typing
    bool m_holding = false; // the value goes back while the text stays
    QString m_held;
    QString m_untold;
    std::function<QString(double)> m_condition;
};

class DecimalBox : public TypedBox<QDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit DecimalBox(QWidget *parent = nullptr);
};

class IntegerBox : public TypedBox<QSpinBox>
{
    Q_OBJECT
public:
    explicit IntegerBox(QWidget *parent = nullptr);
};

// Settles `editor` when it is one of the number boxes (see settle()); false
// when it refused the typed text.
bool settleNumberBox(QWidget *editor);

// What every save of a window does first, however it is reached (a button, a
// shortcut such as Ctrl+S, a tool button, the question on closing): ends the
// typing in `within`. A grid's open editor is committed to its cell and
// closed, a number box being typed in is settled. False when a number box
// refused the typed text (the clerk is told, the box shows its old value):
// the save stops there.
bool settleTyping(QWidget *within);

// True when the widget is an editor open in a grid (inside an item view).
bool isGridEditor(const QWidget *widget);

// A number typed into a line edit the code reads as one (an amount, a count):
// true with *value set when the text is a number the field takes (from
// `minimum` to `maximum`, at most `decimals` digits after the decimal mark).
// With `emptyIsZero` an empty field is 0, as those fields have always read
// it. Otherwise (a text that is no number, "abc" or "5 triệu", included) the
// clerk is told why, the field named, the line edit takes the focus with its
// text kept, and the result is false: a typed text is never read as another
// number.
bool readTypedField(QLineEdit *edit, const QString &field, double minimum, double maximum, int decimals,
                    double *value, bool emptyIsZero = false);

// A whole number from `minimum` to `maximum` (the top of the int range by
// default) typed into a line edit, read as readTypedField does with
// `emptyIsZero`. A count or an amount that cannot be negative (a head count,
// an allowance) gives 0: a negative one is refused with the others, as is
// one beyond what the field holds.
bool readTypedWhole(QLineEdit *edit, const QString &field, int minimum, int *value,
                    int maximum = std::numeric_limits<int>::max());
