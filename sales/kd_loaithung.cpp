/*
 * Configures the catalogue frame for truck-body types, with integer keys, deletion through
 * LoaiThung's xoaTheoId with column 0's number and critical error boxes. A type whose id still
 * appears in LOAITHUNGID of BANG_BAO_GIA_CHI_TIET or HD_DNGB_CHI_TIET is not deleted, and the user
 * gets a notice instead.
 */
#include "kd_loaithung.h"
#include "ui_kd_loaithung.h"

#include "loaithung.h"

KD_LoaiThung::KD_LoaiThung(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_LoaiThung)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("LOAI_THUNG");
    c.cotKhoa = QStringLiteral("LOAITHUNGID");
    c.tieuDe = {{1, QStringLiteral("Loại thùng")}, {0, QStringLiteral("Mã")}};
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoSo;
    c.xoaTheoId = &xoaQuaBanGhi<LoaiThung>;
    c.tieuDeLoiXoa = QStringLiteral("Error");
    c.chuLoiXoa = QStringLiteral("Không thể xóa được loại thùng này ");
    c.hopLoiNghiemTrong = true;
    c.thamChieu = {{QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("LOAITHUNGID")},
                   {QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("LOAITHUNGID")}};
    khoiTao(c, new LoaiThung, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_LoaiThung::~KD_LoaiThung()
{
}
