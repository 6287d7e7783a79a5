/*
 * Configures the shared catalogue frame for vehicle usage purposes: table MUC_DICH_SU_DUNG keyed
 * by MUCDICHSUDUNGID, with labels for columns 1 and 0 and no reference tables.
 */
#include "kd_mucdichsudung.h"
#include "ui_kd_mucdichsudung.h"

#include "mucdichsudung.h"

KD_MucDichSuDung::KD_MucDichSuDung(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_MucDichSuDung)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("MUC_DICH_SU_DUNG");
    c.cotKhoa = QStringLiteral("MUCDICHSUDUNGID");
    c.tieuDe = {{1, QStringLiteral("Mục đích")}, {0, QStringLiteral("Mã")}};
    khoiTao(c, new MucDichSuDung, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_MucDichSuDung::~KD_MucDichSuDung()
{
}
