/*
 * Sets up the list of bank finance sources on the shared list frame, with three titled columns and
 * no fields beyond the frame's own.
 */
#include "kd_danhmucnguonnganhang.h"
#include "ui_kd_danhmucnguonnganhang.h"

#include "danhmucnguonnganhang.h"

KD_DanhMucNguonNganHang::KD_DanhMucNguonNganHang(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_DanhMucNguonNganHang)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("DANH_MUC_NGUON_NGAN_HANG");
    c.cotKhoa = QStringLiteral("NGUONNGANHANGID");
    c.cotTen = QStringLiteral("TEN_NGUON");
    c.tieuDe = {{1, QStringLiteral("Loại hình")}, {0, QStringLiteral("Mã")}, {2, QStringLiteral("Ngày tạo")}};
    // No column is hidden here, unlike the bank list, which hides column 2.
    c.cotAn.clear();
    c.thamChieu = {{QStringLiteral("HD_DNGB"), QStringLiteral("NGUONNGANHANGID")}};
    khoiTao(c, new DanhMucNguonNganHang, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_DanhMucNguonNganHang::~KD_DanhMucNguonNganHang()
{
}
