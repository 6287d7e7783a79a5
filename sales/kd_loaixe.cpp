/*
 * Configures the catalogue frame for vehicle types, with integer keys, deletion through LoaiXe's
 * xoaTheoId with column 0's number and critical error boxes. A type whose id still appears in
 * LOAIXEID of BANG_BAO_GIA_CHI_TIET or HD_DNGB_CHI_TIET is kept, and a notice is shown.
 */
#include "kd_loaixe.h"
#include "ui_kd_loaixe.h"

#include "loaixe.h"

KD_LoaiXe::KD_LoaiXe(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_LoaiXe)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("LOAI_XE");
    c.cotKhoa = QStringLiteral("LOAIXEID");
    c.tieuDe = {{1, QStringLiteral("Loại Xe")}, {0, QStringLiteral("Mã")}};
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoSo;
    c.xoaTheoId = &xoaQuaBanGhi<LoaiXe>;
    c.tieuDeLoiXoa = QStringLiteral("Error");
    c.chuLoiXoa = QStringLiteral("Không thể xóa loại xe này ");
    c.hopLoiNghiemTrong = true;
    c.thamChieu = {{QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("LOAIXEID")},
                   {QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("LOAIXEID")}};
    khoiTao(c, new LoaiXe, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_LoaiXe::~KD_LoaiXe()
{
}
