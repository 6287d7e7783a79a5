/*
 * Configures the QUY_CACH catalogue on the shared KD_KhungDanhMuc frame: QUYCACHID keys are "QC"
 * document codes, column 1 is shown as name and 0 as code, and
 * HD_DNGB_CHI_TIET_DONG_THUNG.QUYCACHID is listed as a referring column.
 */
#include "kd_quycach.h"
#include "ui_kd_quycach.h"

#include "quycach.h"

KD_QuyCach::KD_QuyCach(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_QuyCach)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("QUY_CACH");
    c.cotKhoa = QStringLiteral("QUYCACHID");
    c.kieuKhoa = KD_CauHinhDanhMuc::KhoaMaChungTu;
    c.tienTo = QStringLiteral("QC");
    c.khongNgay = false;
    c.tieuDe = {{1, QStringLiteral("Quy cách")}, {0, QStringLiteral("Mã")}};
    c.thamChieu = {{QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"), QStringLiteral("QUYCACHID")}};
    // setupUi must run first so the widgets passed to khoiTao exist; the frame is handed a new
    // QuyCach record.
    khoiTao(c, new QuyCach, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_QuyCach::~KD_QuyCach()
{
}
