#include "dialogcmnd.h"
#include "ui_dialogcmnd.h"

#include "nhanvien.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDate>

DialogCMND::DialogCMND(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogCMND>()), nhanVien(std::make_unique<NhanVien>()),
      maNhanVien(nhanVienId)
{
    ui->setupUi(this);
    nhanVien->nhanVienId = nhanVienId;
    if (!nhanVien->layThongTin())
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nhanVienId,
                            LoadFailure::reason(nhanVien->query.lastError()));
    setWindowTitle(QStringLiteral("Cập nhật CMND cho: ") + nhanVien->hoVaTen);
    ui->lineEditNoiCap->setText(nhanVien->noiCap);
    ui->lineEditSoCMND->setText(nhanVien->soCmnd);
    // Without a stored date the editor keeps its own default, 1 January 2000.
    const QDate ngay = QDate::fromString(nhanVien->ngayCap, QStringLiteral("yyyy-M-d"));
    if (ngay.isValid())
        ui->dateEditNgayCap->setDate(ngay);
}

DialogCMND::~DialogCMND() = default;

void DialogCMND::on_buttonBox_accepted()
{
    // Checked again here: the dialog may have been opened by another way
    // than the employee list's entry that the right enables.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemChiTietNV), this, QStringLiteral("sửa CMND nhân viên"))) {
        reject();
        return;
    }
    nhanVien->soCmnd = ui->lineEditSoCMND->text();
    nhanVien->noiCap = ui->lineEditNoiCap->text();
    nhanVien->ngayCap = ui->dateEditNgayCap->date().toString(QStringLiteral("yyyy-M-d"));
    if (nhanVien->luuCMND(maNhanVien)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi không thê cập nhật"),
                      QStringLiteral("Không thể cập nhật thông tin CMND lúc này, xin thử tắt chuong trình và thử lại"));
}
