/*
 * Builds the add-expense form from its designer file; no field is read or written.
 */
#include "dialogthemchitieu.h"
#include "ui_dialogthemchitieu.h"

DialogThemChiTieu::DialogThemChiTieu(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogThemChiTieu>())
{
    ui->setupUi(this);
}

DialogThemChiTieu::~DialogThemChiTieu() = default;
