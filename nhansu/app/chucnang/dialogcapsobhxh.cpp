#include "dialogcapsobhxh.h"
#include "ui_dialogcapsobhxh.h"

#include "baohiem.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDate>

namespace {
const QString kDinhDang = QStringLiteral("yyyy-M-d");
}

DialogCapSoBHXH::DialogCapSoBHXH(const QString &nvid, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogCapSoBHXH>()), m_nvid(nvid),
      m_baoHiem(std::make_unique<BaoHiem>())
{
    ui->setupUi(this);
    // A book never issued opens on today, the day the clerk issues it. A
    // card without a start shows none (the edit blank) until the clerk sets
    // one.
    ui->dateEditNgayCap->setDate(QDate::currentDate());
    if (!m_baoHiem->layThongTin(nvid))
        LoadFailure::refuse(this, QStringLiteral("nhân viên ") + nvid,
                            LoadFailure::reason(m_baoHiem->query.lastError()));
    ui->dateEditNgayBatDauDongBHYT->setOptionalDate(QDate::fromString(m_baoHiem->ngayBatDauDongBHYT, kDinhDang));
    const QDate ngayCap = QDate::fromString(m_baoHiem->ngayCapSoBHXH, kDinhDang);
    if (ngayCap.isValid())
        ui->dateEditNgayCap->setDate(ngayCap);
    ui->lineEdit_SoBHYT->setText(m_baoHiem->soBaoHiem);
    ui->lineEdit_NoiDangKy->setText(m_baoHiem->noiDangKy);
    ui->lineEditSoBHXH->setText(m_baoHiem->soBHXH);
}

DialogCapSoBHXH::~DialogCapSoBHXH() = default;

void DialogCapSoBHXH::on_buttonBox_accepted()
{
    // Checked again here: the dialog may have been opened by another way
    // than the employee list's entry that the right enables.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::capSo), this, QStringLiteral("cấp sổ bảo hiểm xã hội"))) {
        reject();
        return;
    }
    m_baoHiem->soBaoHiem = ui->lineEdit_SoBHYT->text();
    m_baoHiem->soBHXH = ui->lineEditSoBHXH->text();
    m_baoHiem->noiDangKy = ui->lineEdit_NoiDangKy->text();
    // A start the clerk did not set is stored as none (NULL), not as a day.
    const QDate batDau = ui->dateEditNgayBatDauDongBHYT->optionalDate();
    m_baoHiem->ngayBatDauDongBHYT = batDau.isValid() ? batDau.toString(kDinhDang) : QString();
    m_baoHiem->ngayCapSoBHXH = ui->dateEditNgayCap->date().toString(kDinhDang);
    m_baoHiem->nvid = m_nvid;
    if (m_baoHiem->capNhat()) {
        emit finished(0);
        return;
    }
    Notifier::critical(this, QStringLiteral("Lỗi cập nhật sổ bảo hiểm"),
                       QStringLiteral("Xảy ra lỗi trong quá trình cập nhật, bạn hãy thử lại sau or kiểm tra lại kết "
                                      "nối mạng"));
}
