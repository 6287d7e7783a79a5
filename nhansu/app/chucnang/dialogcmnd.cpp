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
    // Without a stored issue date the edit shows none (blank) until the
    // clerk sets one.
    ui->dateEditNgayCap->setOptionalDate(QDate::fromString(nhanVien->ngayCap, QStringLiteral("yyyy-M-d")));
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
    // An issue date the clerk did not set is stored as none (NULL), never as
    // a day he did not choose.
    const QDate ngayCap = ui->dateEditNgayCap->optionalDate();
    nhanVien->ngayCap = ngayCap.isValid() ? ngayCap.toString(QStringLiteral("yyyy-M-d")) : QString();
    if (nhanVien->luuCMND(maNhanVien)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi không thê cập nhật"),
                      QStringLiteral("Không thể cập nhật thông tin CMND lúc này, xin thử tắt chuong trình và thử lại"));
}
