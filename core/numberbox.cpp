#include "numberbox.h"

#include "notifier.h"
#include "typednumber.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <limits>
#include <type_traits>

template <class Box>
TypedBox<Box>::TypedBox(QWidget *parent)
    : Box(parent)
{
    // textEdited comes before textChanged, so before the box reads the new
    // text: value() is still the value the typing started from.
    QObject::connect(this->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!m_typing) {
            m_typing = true;
            m_kept = this->value();
        }
    });
    // After the box has read the text (its own connection is older).
    QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this] { followText(); });
}

template <class Box>
int TypedBox<Box>::decimalsTaken() const
{
    if constexpr (std::is_same<Box, QDoubleSpinBox>::value)
        return this->decimals();
    else
        return 0;
}

// The text between the prefix and the suffix.
template <class Box>
QString TypedBox<Box>::typedText(QString text) const
{
    if (!this->prefix().isEmpty() && text.startsWith(this->prefix()))
        text.remove(0, this->prefix().size());
    if (!this->suffix().isEmpty() && text.endsWith(this->suffix()))
        text.chop(this->suffix().size());
    return text;
}

// What the box makes of the typed `text`: its reading, with in *why the
// reason the box cannot take it (empty when it can, and for an empty text).
template <class Box>
TypedNumber::Reading TypedBox<Box>::judge(const QString &text, QString *why) const
{
    const TypedNumber::Reading r = TypedNumber::read(text, this->locale());
    *why = r.kind == TypedNumber::Kind::Empty
               ? QString()
               : TypedNumber::refusal(text, r, double(this->minimum()), double(this->maximum()), decimalsTaken(),
                                      this->locale());
    // The condition judges a number that would replace the value the typing
    // started from, never that value itself.
    if (why->isEmpty() && r.kind == TypedNumber::Kind::Number && m_condition
        && Value(r.value) != (m_typing ? m_kept : this->value()))
        *why = conditionRefusal(text, r.value);
    return r;
}

template <class Box>
QString TypedBox<Box>::conditionRefusal(const QString &text, double value) const
{
    const QString why = m_condition(value);
    return why.isEmpty() ? why
                         : QLatin1Char('"') + text.trimmed() + QStringLiteral("\" không được nhận: ") + why
                               + QLatin1Char('.');
}

template <class Box>
bool TypedBox<Box>::takes(const QString &text, double *value) const
{
    QString why;
    const TypedNumber::Reading r = judge(text, &why);
    *value = r.value;
    return r.kind == TypedNumber::Kind::Number && why.isEmpty();
}

// Nothing typed is dropped: a character no number has stays in the text,
// to be refused when the typing ends (Qt's boxes dropped it and took the
// number that was left: 1 of "1 650 000" typed with no-break spaces).
template <class Box>
QValidator::State TypedBox<Box>::validate(QString &input, int &) const
{
    if (!this->specialValueText().isEmpty() && input == this->specialValueText())
        return QValidator::Acceptable;
    QString why;
    const TypedNumber::Reading r = judge(typedText(input), &why);
    return r.kind == TypedNumber::Kind::Number && why.isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

template <class Box>
typename TypedBox<Box>::Value TypedBox<Box>::valueFromText(const QString &text) const
{
    if (!this->specialValueText().isEmpty() && text == this->specialValueText())
        return this->minimum();
    double v = 0;
    return takes(typedText(text), &v) ? Value(v) : this->value();
}

template <class Box>
QString TypedBox<Box>::textFromValue(Value value) const
{
    if (m_holding)
        return m_held;
    if (!this->isGroupSeparatorShown())
        return Box::textFromValue(value);
    // Grouped as the grids group numbers, also where the machine's locale
    // leaves its groups out (C).
    QLocale grouped = this->locale();
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    if constexpr (std::is_same<Box, QDoubleSpinBox>::value)
        return grouped.toString(value, 'f', this->decimals());
    else
        return grouped.toString(value);
}

// Qt's own fix-up takes out every thousands mark, wherever it stands: a
// text the box cannot take stays as typed, to be refused.
template <class Box>
void TypedBox<Box>::fixup(QString &) const
{
}

// While the text stands for no number the box takes, the value is the one
// the typing started from (Qt would keep the last number the text stood for
// on the way: 2,5 of 2,5,5). The text stays as typed.
template <class Box>
void TypedBox<Box>::followText()
{
    if (!m_typing || m_holding || this->value() == m_kept)
        return;
    const QString shown = this->lineEdit()->displayText();
    double v = 0;
    if (takes(typedText(shown), &v) || !shown.startsWith(this->prefix()) || !shown.endsWith(this->suffix())
        || (!this->specialValueText().isEmpty() && m_kept == this->minimum()))
        return;
    m_holding = true;
    m_held = typedText(shown);
    this->setValue(m_kept);
    m_holding = false;
}

template <class Box>
bool TypedBox<Box>::settle(bool tell)
{
    bool taken = true;
    if (m_typing) {
        m_typing = false;
        const QString shown = this->lineEdit()->displayText();
        QString why;
        if (this->specialValueText().isEmpty() || shown != this->specialValueText()) {
            const TypedNumber::Reading r = judge(typedText(shown), &why);
            if (r.kind == TypedNumber::Kind::Number && why.isEmpty()) {
                if (this->value() != Value(r.value))
                    this->setValue(Value(r.value));
            } else {
                // Refused, or emptied: the old value again.
                this->setValue(m_kept);
                if (!why.isEmpty()) {
                    taken = false;
                    m_untold = why + QStringLiteral(" Ô giữ giá trị cũ: %1.").arg(this->lineEdit()->displayText());
                }
            }
        }
        m_kept = this->value();
    }
    if (tell && !m_untold.isEmpty()) {
        // The notice runs its own event loop: nothing of the box is touched
        // after it.
        Notifier::warning(this->window(), TypedNumber::refusalTitle(), std::exchange(m_untold, QString()));
        return false;
    }
    return taken;
}

template <class Box>
void TypedBox<Box>::stepBy(int steps)
{
    if (m_typing && !settle(!isGridEditor(this)))
        return;
    if (m_condition) {
        const double next = qBound(double(this->minimum()), double(this->value()) + double(steps) * this->singleStep(),
                                   double(this->maximum()));
        const QString why = Value(next) == this->value() ? QString() : conditionRefusal(textFromValue(Value(next)), next);
        if (!why.isEmpty()) {
            Notifier::warning(this->window(), TypedNumber::refusalTitle(),
                              why + QStringLiteral(" Ô giữ giá trị cũ: %1.").arg(this->lineEdit()->displayText()));
            return;
        }
    }
    Box::stepBy(steps);
}

template <class Box>
void TypedBox<Box>::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        // In a grid the delegate commits the cell after this key and tells
        // the refusal then; in a form a refused number keeps the Enter from
        // going on to the dialog's default button.
        const bool grid = isGridEditor(this);
        if (!settle(!grid) && !grid) {
            event->accept();
            return;
        }
    }
    Box::keyPressEvent(event);
}

template <class Box>
void TypedBox<Box>::focusOutEvent(QFocusEvent *event)
{
    if (this->window()->isHidden()) {
        // The window was closed (Cancel, Escape): nothing typed is taken,
        // and there is nothing to tell.
        m_typing = false;
        m_untold.clear();
    } else if (!isGridEditor(this) || !m_typing) {
        // A grid's cell is settled when the grid commits it; one left with
        // Escape keeps its value without a word.
        settle(true);
    }
    Box::focusOutEvent(event);
}

template class TypedBox<QDoubleSpinBox>;
template class TypedBox<QSpinBox>;

DecimalBox::DecimalBox(QWidget *parent)
    : TypedBox<QDoubleSpinBox>(parent)
{
}

IntegerBox::IntegerBox(QWidget *parent)
    : TypedBox<QSpinBox>(parent)
{
}

bool settleNumberBox(QWidget *editor)
{
    if (auto *box = qobject_cast<DecimalBox *>(editor))
        return box->settle();
    if (auto *whole = qobject_cast<IntegerBox *>(editor))
        return whole->settle();
    return true;
}

bool isGridEditor(const QWidget *widget)
{
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

bool readTypedField(QLineEdit *edit, const QString &field, double minimum, double maximum, int decimals,
                    double *value, bool emptyIsZero)
{
    const QString text = edit->text();
    const TypedNumber::Reading r = TypedNumber::read(text, edit->locale());
    if (emptyIsZero && r.kind == TypedNumber::Kind::Empty) {
        *value = 0;
        return true;
    }
    const QString why = TypedNumber::refusal(text, r, minimum, maximum, decimals, edit->locale());
    if (why.isEmpty()) {
        *value = r.value;
        return true;
    }
    Notifier::warning(edit->window(), TypedNumber::refusalTitle(),
                      field + QStringLiteral(": ") + why + QStringLiteral(" Xin nhập lại."));
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool readTypedWhole(QLineEdit *edit, const QString &field, int minimum, int *value, int maximum)
{
    double whole = 0;
    if (!readTypedField(edit, field, minimum, maximum, 0, &whole, true))
        return false;
    *value = int(whole);
    return true;
}

namespace {

// The editor open in an item view that `widget` is, or is inside of (the
// line edit of a number box); *view takes the view.
QWidget *openGridEditor(QWidget *widget, QAbstractItemView **view)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        auto *v = parent ? qobject_cast<QAbstractItemView *>(parent->parentWidget()) : nullptr;
        if (v && parent == v->viewport()) {
            *view = v;
            return w;
        }
    }
    return nullptr;
}

} // namespace

bool settleTyping(QWidget *within)
{
    bool taken = true;
    QWidget *focus = QApplication::focusWidget();
    QAbstractItemView *view = nullptr;
    QWidget *editor = focus && within->isAncestorOf(focus) ? openGridEditor(focus, &view) : nullptr;
    if (editor) {
        // The cell takes what the editor holds, as Enter would; a number the
        // box refuses leaves the cell as it was.
        taken = settleNumberBox(editor);
        if (taken)
            QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
        QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    const auto boxes = within->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *box : boxes)
        if (box != editor && !isGridEditor(box) && !settleNumberBox(box))
            taken = false;
    return taken;
}
