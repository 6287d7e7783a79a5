/*
 * Builds the payroll-parameter form from its generated Ui, which ui owns.
 */
#include "thamsodialog.h"
#include "ui_thamsodialog.h"

ThamSoDialog::ThamSoDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ThamSoDialog>())
{
    ui->setupUi(this);
}

ThamSoDialog::~ThamSoDialog() = default;
