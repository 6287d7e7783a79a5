#include "dialogtraso.h"
#include "ui_dialogtraso.h"

#include "baohiem.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QDate>

DialogTraSo::DialogTraSo(const QString &nvid, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogTraSo>()), m_nvid(nvid)
{
    ui->setupUi(this);
    ui->dateEditNgayTra->setDate(QDate::currentDate());
}

DialogTraSo::~DialogTraSo() = default;

void DialogTraSo::on_buttonBox_accepted()
{
    // Checked again here: the dialog may have been opened by another way
    // than the employee list's entry that the right enables.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::traSo), this, QStringLiteral("trả sổ bảo hiểm xã hội"))) {
        reject();
        return;
    }
    BaoHiem baoHiem;
    if (baoHiem.traSoBHXH(ui->dateEditNgayTra->date().toString(QStringLiteral("yyyy-M-d")), ui->lineEditLyDo->text(),
                          m_nvid)) {
        emit finished(0);
        return;
    }
    Notifier::Notice n;
    n.text = QStringLiteral("Khong the tra so BHXH, xin kiem tra lai ket noi, or co so du lieu. ");
    Notifier::show(nullptr, n);
}
