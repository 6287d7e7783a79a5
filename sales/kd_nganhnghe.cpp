/*
 * Configures the shared catalogue frame for industries: table NGANH_NGHE keyed by NGANHID, labels
 * for columns 1 and 0, and XoaTheoSo deletion through xoaQuaBanGhi for a NganhNghe record.
 */
#include "kd_nganhnghe.h"
#include "ui_kd_nganhnghe.h"

#include "nganhnghe.h"

KD_NganhNghe::KD_NganhNghe(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_NganhNghe)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("NGANH_NGHE");
    c.cotKhoa = QStringLiteral("NGANHID");
    c.tieuDe = {{1, QStringLiteral("Ngành nghề")}, {0, QStringLiteral("Mã")}};
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoSo;
    c.xoaTheoId = &xoaQuaBanGhi<NganhNghe>;
    c.chuLoiXoa.clear(); // the statement's own box says it all
    khoiTao(c, new NganhNghe, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_NganhNghe::~KD_NganhNghe()
{
}
