/*
 * Builds the contract-progress dialog from its designer form, with no data of its own.
 */
#include "kd_formtiendohopdong.h"
#include "ui_kd_formtiendohopdong.h"

kd_Formtiendohopdong::kd_Formtiendohopdong(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::kd_Formtiendohopdong)
{
    ui->setupUi(this);
}

kd_Formtiendohopdong::~kd_Formtiendohopdong()
{
}
