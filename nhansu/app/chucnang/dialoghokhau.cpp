/*
 * Records the household registration and its address for one employee, saving the two texts with
 * luuHoKhau under the id given at construction.
 */
#include "dialoghokhau.h"
#include "ui_dialoghokhau.h"

#include "nhanvien.h"
#include "notifier.h"

DialogHoKhau::DialogHoKhau(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogHoKhau>()), nhanVien(std::make_unique<NhanVien>()),
      maNhanVien(nhanVienId)
{
    ui->setupUi(this);
    ui->lineEditMaNV->setText(nhanVienId);
}

DialogHoKhau::~DialogHoKhau() = default;

void DialogHoKhau::on_buttonBox_accepted()
{
    nhanVien->hoKhau = ui->lineEditHoKhau->text();
    nhanVien->hkDiachi = ui->lineEditDiaChiHk->text();
    // The id passed in, not the shown field, keys the save, and a failure leaves the dialog open.
    if (nhanVien->luuHoKhau(maNhanVien)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi không thể cập nhật"),
                      QStringLiteral("Không thể cập nhật hộ khẩu lúc này, xin kiểm tra lại thông tin và thử lại"));
}
