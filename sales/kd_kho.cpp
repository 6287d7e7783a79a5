/*
 * Configures the catalogue frame for warehouses. It uses integer keys, the headers "Tên kho" on
 * column 1 and "Mã" on column 0, deletion by the KHOID value and critical error boxes. No
 * reference tables are listed, so nothing is counted before a delete.
 */
#include "kd_kho.h"
#include "ui_kd_kho.h"

#include "kho.h"

KD_Kho::KD_Kho(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_Kho)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("KHO");
    c.cotKhoa = QStringLiteral("KHOID");
    c.tieuDe = {{1, QStringLiteral("Tên kho")}, {0, QStringLiteral("Mã")}};
    c.chuXoa = QStringLiteral("Xoa");
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoCotKhoa;
    c.tieuDeLoiXoa = QStringLiteral("Error");
    c.chuLoiXoa = QStringLiteral("Không thể xóa kho này ");
    c.hopLoiNghiemTrong = true;
    khoiTao(c, new Kho, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_Kho::~KD_Kho()
{
}
