#include "dialogbaotri.h"
#include "ui_dialogbaotri.h"

#include "chontepexcel.h"
#include "dialognhanvienhieuung.h"
#include "nhanvien.h"


DialogBaoTri::DialogBaoTri(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DialogBaoTri>())
{
    ui->setupUi(this);
}

DialogBaoTri::~DialogBaoTri() = default;

void DialogBaoTri::on_pushButtonNgaySinhVaolam_clicked()
{
    NhanVien nhanVien;
    const QString file = chonTepExcel(this);
    if (!file.isEmpty())
        thongBaoNhap(this, nhanVien.nhapNgaySinhNgayVao(file), QStringLiteral("Nhập ngày sinh và ngày vào"));
}

void DialogBaoTri::on_pushButton_clicked()
{
    NhanVien nhanVien;
    const QString file = chonTepExcel(this);
    if (!file.isEmpty())
        thongBaoNhap(this, nhanVien.nhapLuongCoBan(file), QStringLiteral("Nhập lương cơ bản"));
}

void DialogBaoTri::on_pushButton_2_clicked()
{
    auto *d = new DialogNhanVienHieuUng(QStringLiteral("001"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}
