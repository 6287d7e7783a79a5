#include "dialognghiviec.h"
#include "dataaccess.h"
#include "ui_dialognghiviec.h"

#include "notifier.h"

#include <QDate>
#include <QDebug>
#include <QSqlError>

DialogNghiviec::DialogNghiviec(const QString &nvid, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogNghiviec>()), m_nhanVienId(nvid)
{
    // The form connects the button box to accept()/reject() before the slot
    // below, so the dialog has closed when the insert runs.
    ui->setupUi(this);
    // The leave starts today unless the clerk sets another day.
    ui->dateEditNgayBatDauNghi->setDate(QDate::currentDate());
    m_query.setForwardOnly(true);
}

DialogNghiviec::~DialogNghiviec() = default;

void DialogNghiviec::on_buttonBox_accepted()
{
    m_query.prepare(QStringLiteral(
        "INSERT INTO NGHI_VIEC (NHANVIENID,NGAY_NGHI,LY_DO,GHI_CHU) VALUES(:nvid,:ngayNghi,:lyDo,:ghiChu)"));
    m_query.bindValue(QStringLiteral(":nvid"), m_nhanVienId);
    m_query.bindValue(QStringLiteral(":ngayNghi"), ui->dateEditNgayBatDauNghi->date().toString(QStringLiteral("yyyy-M-d")));
    m_query.bindValue(QStringLiteral(":lyDo"), ui->plainTextEditlyDo->toPlainText());
    m_query.bindValue(QStringLiteral(":ghiChu"), ui->lineEditGhiChu->text());
    if (Sql::exec(m_query)) {
        emit finished(0);
        return;
    }
    qDebug() << "Co loi xay ra không thể cập nhật nghi việc: " << m_query.lastError().text();
    // The dialog has already closed: tell the user that nothing was written.
    Notifier::warning(parentWidget(), QStringLiteral("Quyết định nghỉ việc"),
                      QStringLiteral("Không thể cập nhật nghỉ việc lúc này, xin thử lại sau."));
    emit finished(1);
}
