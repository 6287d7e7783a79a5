/*
 * Configures the shared catalogue frame for customer sources: table NGUON keyed by NGUONID, labels
 * for columns 1 and 0, and XoaTheoSo deletion through xoaQuaBanGhi for a Nguon record.
 */
#include "kd_nguon.h"
#include "ui_kd_nguon.h"

#include "nguon.h"

KD_Nguon::KD_Nguon(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_Nguon)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("NGUON");
    c.cotKhoa = QStringLiteral("NGUONID");
    c.tieuDe = {{1, QStringLiteral("Nguon")}, {0, QStringLiteral("Mã")}};
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoSo;
    c.xoaTheoId = &xoaQuaBanGhi<Nguon>;
    c.chuLoiXoa.clear(); // the statement's own box says it all
    khoiTao(c, new Nguon, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_Nguon::~KD_Nguon()
{
}
