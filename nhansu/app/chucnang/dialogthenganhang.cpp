#include "dialogthenganhang.h"
#include "ui_dialogthenganhang.h"

#include "nhanvien.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

DialogTheNganHang::DialogTheNganHang(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogTheNganHang>()), m_nhanVienId(nhanVienId),
      m_nhanVien(std::make_unique<NhanVien>())
{
    ui->setupUi(this);
    if (!m_nhanVien->layThongTinDayDu(nhanVienId))
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(m_nhanVien->query.lastError()));
    ui->lineEditSoTk->setText(m_nhanVien->soTaiKhoanNganHang);
    ui->lineEditTenNganHang->setText(m_nhanVien->tenNganHang);
    // The stored note is shown too, so that OK keeps it.
    ui->lineEditGhiChuNganHang->setText(m_nhanVien->ghiChuNganHang);
}

DialogTheNganHang::~DialogTheNganHang() = default;

void DialogTheNganHang::on_buttonBox_accepted()
{
    // Checked again here: the dialog may have been opened by another way
    // than the employee list's entry that the right enables.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::thayDoiTKNH), this, QStringLiteral("cập nhật số tài khoản ngân hàng"))) {
        reject();
        return;
    }
    if (m_nhanVien->luuTaiKhoanNganHang(ui->lineEditSoTk->text(), ui->lineEditTenNganHang->text(),
                                        ui->lineEditGhiChuNganHang->text(), m_nhanVienId)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi không thể cập nhật"),
                      QStringLiteral("Không thể cập nhật tài khoản ngân hàng lúc này, xin kiểm tra lại thông tin "
                                     "và thử lại"));
}
