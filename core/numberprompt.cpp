/*
 * Asks for one number in a modal dialog built around the desks' number box: the constructor fills
 * the box, accept() settles the typed text before closing, and ask() runs the dialog and writes
 * back the number only when it was accepted.
 */
#include "numberprompt.h"
#include "ui_numberprompt.h"

#include <QAbstractButton>

NumberPrompt::NumberPrompt(const QString &title, const QString &label, double value, double minimum,
                           double maximum, int decimals, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::NumberPrompt>())
{
    ui->setupUi(this);
    setWindowTitle(title);
    ui->label->setText(label);
    // Decimals come before the range and value, since QDoubleSpinBox rounds both to its decimals.
    ui->doubleSpinBox->setDecimals(decimals);
    ui->doubleSpinBox->setRange(minimum, maximum);
    ui->doubleSpinBox->setValue(value);
    ui->doubleSpinBox->selectAll();
    // OK and Cancel leave the focus in the box: OK then takes the typed
    // number through accept(), where a refused one keeps the dialog open.
    for (QAbstractButton *button : ui->buttonBox->buttons())
        button->setFocusPolicy(Qt::NoFocus);
}

NumberPrompt::~NumberPrompt() = default;

double NumberPrompt::value() const
{
    return ui->doubleSpinBox->value();
}

void NumberPrompt::accept()
{
    // A refused text is told by settle() and leaves the dialog open.
    if (ui->doubleSpinBox->settle())
        QDialog::accept();
}

bool NumberPrompt::ask(QWidget *parent, const QString &title, const QString &label, double *value, double minimum,
                       double maximum, int decimals)
{
    NumberPrompt prompt(title, label, *value, minimum, maximum, decimals, parent);
    // On Cancel or Escape, *value keeps the starting number.
    if (prompt.exec() != QDialog::Accepted)
        return false;
    *value = prompt.value();
    return true;
}
