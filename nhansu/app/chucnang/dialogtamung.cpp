/*
 * Records one salary advance of an employee against a pay period picked in a combo. The
 * constructor asks once for the right "tamUng" and keeps the answer in m_duocLuu. Only then is the
 * current year's period list loaded and checked, and the OK slot does nothing without it. On OK
 * the amount is parsed with the field's locale and validated. It is then inserted with the period,
 * the date and the note as one TAM_UNG row.
 */
#include "dialogtamung.h"
#include "sqllistmodel.h"
#include "ui_dialogtamung.h"

#include "calendarstate.h"
#include "dataaccess.h"
#include "kyluong.h"
#include "notifier.h"
#include "typednumber.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDate>
#include <QDebug>
#include <QSqlQueryModel>
#include <limits>

DialogTamUng::DialogTamUng(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogTamUng>())
    , m_nhanVienId(nhanVienId)
    , m_kyId(kyHienTai)
{
    // The model exists before setupUi and is set on the combo even when nothing was loaded into
    // it.
    m_ky = new SqlListModel(this);
    ui->setupUi(this);
    m_duocLuu = yeuCauQuyen(QStringLiteral("tamUng"), this, QStringLiteral("ghi tạm ứng"));
    if (m_duocLuu)
        napDanhSachKy(m_ky, namHienTai);
    ui->comboBox->setModel(m_ky);
    ui->dateEdit->setDate(QDate::currentDate());
    chonKy(ui->comboBox, m_kyId);
    // An advance is entered for a period chosen from the list.
    if (m_duocLuu)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách kỳ lương"), {m_ky});
}

DialogTamUng::~DialogTamUng() = default;

void DialogTamUng::on_buttonBox_accepted()
{
    if (!m_duocLuu)
        return;
    // A whole amount, grouped as the machine writes it or not (1.650.000).
    const QString text = ui->lineEditSoTien->text();
    const TypedNumber::Reading soTien = TypedNumber::read(text, ui->lineEditSoTien->locale());
    // Accepts only whole values from 1 to INT_MAX with no decimals; a non-empty refusal rejects
    // the amount before the period is looked at.
    const QString sai = TypedNumber::refusal(text, soTien, 1, std::numeric_limits<int>::max(), 0,
                                             ui->lineEditSoTien->locale());
    // A negative value means no period is selected.
    const int ky = kyDangChon(ui->comboBox);
    QString loi;
    if (!sai.isEmpty()) {
        loi = QStringLiteral("\nSố tiền: ") + sai;
    } else if (ky < 0) {
        loi = QStringLiteral("\nChưa chọn kỳ.");
    } else if (Sql::exec(QStringLiteral("INSERT INTO TAM_UNG (NHANVIENID, KYID,  NGAY_TAM_UNG, NOI_DUNG, SO_TIEN) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {m_nhanVienId, ky, ui->dateEdit->date().toString(QStringLiteral("yyyy-M-d")),
                          ui->lineEditGhiChu->text(), int(soTien.value)},
                         &loi)) {
        reject();
        return;
    }
    // Every refusal and a failed insert end here. loi carries the reason and starts with a
    // newline, so it reads under the fixed message.
    qDebug() << "Khong the tam ung" << loi;
    Notifier::information(nullptr, QString(), QStringLiteral("Khong the tam ung luc nay, xin thu lai.") + loi);
}
