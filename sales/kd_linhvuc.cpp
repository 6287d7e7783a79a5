/*
 * Configures the catalogue frame for business fields. It uses integer keys, headers on columns 1
 * and 0, deletion through LinhVuc's own xoaTheoId with column 0's number and critical error boxes.
 * It lists no reference tables, so nothing is counted before a delete.
 */
#include "kd_linhvuc.h"
#include "ui_kd_linhvuc.h"

#include "linhvuc.h"

KD_LinhVuc::KD_LinhVuc(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_LinhVuc)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("LINH_VUC");
    c.cotKhoa = QStringLiteral("LINHVUCID");
    c.tieuDe = {{1, QStringLiteral("Lĩnh vực")}, {0, QStringLiteral("Mã")}};
    c.kieuXoa = KD_CauHinhDanhMuc::XoaTheoSo;
    c.xoaTheoId = &xoaQuaBanGhi<LinhVuc>;
    c.tieuDeLoiXoa = QStringLiteral("Error");
    c.chuLoiXoa = QStringLiteral("Không thể xóa một lĩnh vực ");
    c.hopLoiNghiemTrong = true;
    khoiTao(c, new LinhVuc, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView, ui->buttonBox);
}

KD_LinhVuc::~KD_LinhVuc()
{
}
