/*
 * Configures the shared catalogue frame for paint colours: table MAU_SON keyed by MAUSONID, labels
 * for columns 1 and 0, and the quotation and proposal detail tables whose MAUSONID names a colour.
 */
#include "kd_mauson.h"
#include "ui_kd_mauson.h"

#include "mauson.h"

KD_MauSon::KD_MauSon(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_MauSon)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("MAU_SON");
    c.cotKhoa = QStringLiteral("MAUSONID");
    c.tieuDe = {{1, QStringLiteral("Màu sơn")}, {0, QStringLiteral("Mã")}};
    c.thamChieu = {{QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("MAUSONID")},
                   {QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("MAUSONID")}};
    khoiTao(c, new MauSon, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_MauSon::~KD_MauSon()
{
}
