#include "dialogbaotri.h"
#include "ui_dialogbaotri.h"

#include "chontepexcel.h"
#include "dialognhanvienhieuung.h"
#include "nhanvien.h"
#include "permissions.h"
#include "yeucauquyen.h"

DialogBaoTri::DialogBaoTri(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DialogBaoTri>())
{
    ui->setupUi(this);
}

DialogBaoTri::~DialogBaoTri() = default;

// Each import checks, before it asks for a file, the right that guards the
// same fields in the employee list: the birth and start dates belong to the
// employee details ("xemChiTietNV"), the basic salary to the salary rules
// ("quyDinhLuong").
void DialogBaoTri::on_pushButtonNgaySinhVaolam_clicked()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemChiTietNV), this, QStringLiteral("nhập ngày sinh và ngày vào")))
        return;
    NhanVien nhanVien;
    const QString file = chonTepExcel(this);
    if (!file.isEmpty())
        thongBaoNhap(this, nhanVien.nhapNgaySinhNgayVao(file), QStringLiteral("Nhập ngày sinh và ngày vào"));
}

void DialogBaoTri::on_pushButton_clicked()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::quyDinhLuong), this, QStringLiteral("nhập lương cơ bản")))
        return;
    NhanVien nhanVien;
    const QString file = chonTepExcel(this);
    if (!file.isEmpty())
        thongBaoNhap(this, nhanVien.nhapLuongCoBan(file), QStringLiteral("Nhập lương cơ bản"));
}

// The effect test shows the recruited-employee list form, which belongs to
// the recruitment windows ("qlTuyenNV").
void DialogBaoTri::on_pushButton_2_clicked()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::qlTuyenNV), this, QStringLiteral("mở danh sách tuyển")))
        return;
    auto *d = new DialogNhanVienHieuUng(QStringLiteral("001"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}
