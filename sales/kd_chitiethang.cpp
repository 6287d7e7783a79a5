/*
 * Only sets up the generated form; the dialog has no logic.
 */
#include "kd_chitiethang.h"
#include "ui_kd_chitiethang.h"

KD_ChiTietHang::KD_ChiTietHang(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_ChiTietHang)
{
    ui->setupUi(this);
}

KD_ChiTietHang::~KD_ChiTietHang()
{
}
