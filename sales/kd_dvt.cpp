/*
 * Sets up the units-of-measure list on the shared list frame, with codes drawn from a
 * document-number series prefixed "DVT".
 */
#include "kd_dvt.h"
#include "ui_kd_dvt.h"

#include "dvt.h"

KD_Dvt::KD_Dvt(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_Dvt)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("DVT");
    c.cotKhoa = QStringLiteral("DVTID");
    // Keys are drawn from the "DVT" series instead of being typed.
    c.kieuKhoa = KD_CauHinhDanhMuc::KhoaMaChungTu;
    c.tienTo = QStringLiteral("DVT");
    c.tieuDe = {{1, QStringLiteral("ĐVT")}, {0, QStringLiteral("Mã")}};
    // Deletion follows XoaTheoDieuKien, with rows of HD_DNGB_CHI_TIET_DINH_KEM referring to a unit
    // by DVTID.
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoDieuKien;
    c.thamChieu = {{QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM"), QStringLiteral("DVTID")}};
    khoiTao(c, new Dvt, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_Dvt::~KD_Dvt()
{
}
