#pragma once
// Asks the clerk for one number in a small dialog (a label, a number box, OK
// and Cancel), as QInputDialog::getDouble and getInt ask, but with the
// desks' number box (numberbox.h), so the number is read as every other
// typed number is: never 2.5 taken as 25, never 2,5,5 as 2,55.

#include <QDialog>
#include <memory>

namespace Ui {
class NumberPrompt;
}

class NumberPrompt : public QDialog
{
    Q_OBJECT
public:
    NumberPrompt(const QString &title, const QString &label, double value, double minimum, double maximum,
                 int decimals, QWidget *parent = nullptr);
    ~NumberPrompt() override;

    double value() const;

    // True, with *value the number, when the clerk confirms one; *value is
    // also the number shown at the start.
    static bool ask(QWidget *parent, const QString &title, const QString &label, double *value, double minimum,
                    double maximum, int decimals);

public slots:
    // Takes the typed number first; a refused one keeps the dialog open.
    void accept() override;

private:
    std::unique_ptr<Ui::NumberPrompt> ui;
};
