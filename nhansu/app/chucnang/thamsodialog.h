#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class ThamSoDialog;
}

// The form of the payroll parameters (insurance rates, duty pay, family
// deduction, income-tax share, threshold and brackets). It neither loads nor
// saves them, and nothing opens it yet.
class ThamSoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ThamSoDialog(QWidget *parent = nullptr);
    ~ThamSoDialog() override;

private:
    std::unique_ptr<Ui::ThamSoDialog> ui;
};
