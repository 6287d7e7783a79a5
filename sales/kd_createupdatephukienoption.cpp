/*
 * Backs the accessory editor. The constructor reads the unit list and, when given a code, the
 * stored accessory into the form. OK writes the form back: an update by the opened code, or an
 * insert under a freshly drawn "PK" code. If the units or the accessory cannot be read, the dialog
 * is refused. If a stored price is outside a box's range, OK is disabled.
 */
#include "kd_createupdatephukienoption.h"
#include "dataaccess.h"
#include "ui_kd_createupdatephukienoption.h"

#include "documentnumbers.h"
#include "modellookup.h"
#include "notifier.h"
#include "phukienoption.h"
#include "loadfailure.h"

#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {

// Puts a stored price into a box only when it fits the box's range, counting a null price as 0. A
// value one above the box's maximum returns false and leaves the box as it was; the caller uses
// that to block OK.
bool datGia(QSpinBox *box, const QVariant &value)
{
    const qlonglong v = value.isNull() ? 0 : value.toLongLong();
    if (v < box->minimum() || v > box->maximum())
        return false;
    // The range check above keeps this narrowing to int from cutting the value.
    box->setValue(int(v));
    return true;
}

} // namespace

KD_CreateUpdatePhuKienOption::KD_CreateUpdatePhuKienOption(const QString &maPhuKien, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_CreateUpdatePhuKienOption)
    , m_ma(maPhuKien)
    , m_record(std::make_unique<PhuKienOption>())
{
    ui->setupUi(this);
    m_dvt = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_dvt, QStringLiteral("DVT"));
    Sql::select(m_dvt);
    ui->comboBox->setModel(m_dvt);
    // Column 1 shows the unit's text, while the lookup below matches the stored DVTID against
    // column 0.
    ui->comboBox->setModelColumn(1);
    // Without its units an accessory would be stored without one.
    if (!LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục đơn vị tính"), {m_dvt}))
        return;

    m_record->PHUKIENID = m_ma;
    // An empty code leaves the form blank and m_capNhat false, so OK inserts.
    if (m_ma.isEmpty())
        return;
    m_capNhat = true;
    if (!m_record->load(DQWhere(QStringLiteral("PHUKIENID"), QStringLiteral("="), m_ma))) {
        // An accessory that is not there is told as before.
        if (LoadFailure::refuseWhenLost(this, QStringLiteral("phụ kiện option ") + m_ma, *m_record))
            return;
        // Reached only when refuseWhenLost did not handle the failure, so a generic warning comes
        // before the refusal.
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Khong the tai duoc thong tin phu kien option"));
        LoadFailure::refuse(this);
        return;
    }
    ui->lineEditTenPk->setText(QVariant(m_record->TEN).toString());
    ui->comboBox->setCurrentIndex(findRowByText(m_dvt, QVariant(m_record->DVTID).toString(), 0));
    // Both prices are set before either result is checked, so each box that fits still shows its
    // stored value.
    const bool banOk = datGia(ui->spinBox_GiaBan, m_record->GIA_BAN);
    const bool nhapOk = datGia(ui->spinBox_giaNhap, m_record->GIA_NHAP);
    if (!banOk || !nhapOk) {
        // A stored price the box cannot hold is not written back changed.
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Giá đã lưu vượt quá giới hạn nhập (999.999.999)"));
    }
}

KD_CreateUpdatePhuKienOption::~KD_CreateUpdatePhuKienOption()
{
}

void KD_CreateUpdatePhuKienOption::on_buttonBox_accepted()
{
    m_record->TEN = ui->lineEditTenPk->text();
    m_record->GIA_BAN = qlonglong(ui->spinBox_GiaBan->value());
    m_record->GIA_NHAP = qlonglong(ui->spinBox_giaNhap->value());
    const int row = ui->comboBox->currentIndex();
    // With no unit selected (index -1), DVTID keeps its previous value.
    if (row >= 0)
        m_record->DVTID = m_dvt->record(row).value(QStringLiteral("DVTID"));

    // An update goes by the code the dialog was opened with; on failure the dialog stays open with
    // the form as typed.
    if (m_capNhat) {
        if (m_record->update(m_ma)) {
            accept();
            return;
        }
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Loi cap nhat phu kien option ") + m_record->error);
        return;
    }
    QString loi;
    // The code is drawn only here, so a cancelled dialog takes none; an empty result means no code
    // was drawn and nothing is written.
    const QString ma = nextDocumentCode(QStringLiteral("PHU_KIEN_OPTION"), QStringLiteral("PK"),
                                        QStringLiteral("PHUKIENID"), true, &loi);
    if (ma.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Lỗi thêm mới phụ kiện option ") + loi);
        return;
    }
    m_record->PHUKIENID = ma;
    if (m_record->save()) {
        accept();
        return;
    }
    // After a failed save PHUKIENID still holds the drawn code, and the next OK draws another to
    // replace it.
    Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Lỗi thêm mới phụ kiện option ") + m_record->error);
}
