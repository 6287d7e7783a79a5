/*
 * Sets up the bank list on the shared list frame and carries the address field: it copies the
 * address into each added record and clears the box after an add.
 */
#include "kd_danhmucnganhang.h"
#include "ui_kd_danhmucnganhang.h"

#include "danhmucnganhang.h"

KD_DanhMucNganHang::KD_DanhMucNganHang(QWidget *parent)
    : KD_KhungDanhMuc(parent)
    , ui(new Ui::KD_DanhMucNganHang)
{
    ui->setupUi(this);
    KD_CauHinhDanhMuc c;
    c.bang = QStringLiteral("DANH_MUC_NGAN_HANG");
    c.cotKhoa = QStringLiteral("DANHMUCNGANHANGID");
    c.cotTen = QStringLiteral("TEN_NGAN_HANG");
    // Each header pairs a column number with its title: column 1 is the name, column 0 the code,
    // and column 2 is hidden.
    c.tieuDe = {{1, QStringLiteral("Tên ngân hàng")}, {0, QStringLiteral("Mã")}};
    c.cotAn = {2};
    c.thamChieu = {{QStringLiteral("HD_DNGB"), QStringLiteral("DANHMUCNGANHANGID")}};
    khoiTao(c, new DanhMucNganHang, ui->lineEdit, ui->pushButton, ui->checkBoxChoPhepSua, ui->tableView,
            ui->buttonBox);
}

KD_DanhMucNganHang::~KD_DanhMucNganHang()
{
}

void KD_DanhMucNganHang::ganGiaTriThem(DQModel *record)
{
    // The cast relies on the record being a DanhMucNganHang, the type handed to khoiTao.
    static_cast<DanhMucNganHang *>(record)->DIA_CHI = ui->lineEditDiaChi->text();
}

void KD_DanhMucNganHang::datLaiSauKhiThem()
{
    ui->lineEditDiaChi->clear();
}
