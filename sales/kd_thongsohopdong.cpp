/*
 * Builds the contract parameters dialog from its designer form and sets nothing else up.
 */
#include "kd_thongsohopdong.h"
#include "ui_kd_thongsohopdong.h"

KD_ThongSoHopDong::KD_ThongSoHopDong(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_ThongSoHopDong)
{
    ui->setupUi(this);
}

KD_ThongSoHopDong::~KD_ThongSoHopDong()
{
}
