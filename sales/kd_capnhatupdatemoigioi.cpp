/*
 * Collects a new broker's fields into a HoaHongChoMoiGioi owned by the dialog and inserts it under
 * a generated document code. On OK, a duplicate-key failure is retried with a fresh code, for at
 * most five attempts. Any other failure, or a missing code, ends the loop, and the last error is
 * shown.
 */
#include "kd_capnhatupdatemoigioi.h"
#include "ui_kd_capnhatupdatemoigioi.h"

#include "dataaccess.h"
#include "documentnumbers.h"
#include "hoahongchomoigioi.h"
#include "notifier.h"

KD_CapNhatUpdateMoiGioi::KD_CapNhatUpdateMoiGioi(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_CapNhatUpdateMoiGioi)
    , m_moiGioi(new HoaHongChoMoiGioi)
{
    ui->setupUi(this);
    // Only rejected is wired here; accepted reaches on_buttonBox_accepted by name, and that slot
    // calls accept() only after a successful save.
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

KD_CapNhatUpdateMoiGioi::~KD_CapNhatUpdateMoiGioi()
{
}

void KD_CapNhatUpdateMoiGioi::on_buttonBox_accepted()
{
    // Another user may store a broker under the same code first: then the
    // next free code is taken (each statement sees the committed rows).
    QString loi;
    bool ok = false;
    for (int lan = 0; lan < 5 && !ok; ++lan) {
        const QString code = nextDocumentCode(QStringLiteral("HOA_HONG_CHO_MOI_GIOI"), QStringLiteral("MG"),
                                              QStringLiteral("HOAHONGCHOMOIGIOIID"), false, &loi);
        // An empty code means code generation failed, and loi holds the text that is shown.
        if (code.isEmpty())
            break;
        m_moiGioi->HOAHONGCHOMOIGIOIID = code;
        m_moiGioi->TEN = ui->lineEditTen->text();
        m_moiGioi->TEL = ui->lineEditTEL->text();
        m_moiGioi->DIA_CHI = ui->textEditDiaCHi->toPlainText();
        m_moiGioi->SO_CMND = ui->lineEditSoCMND->text();
        m_moiGioi->NOI_CAP = ui->lineEditNoiCap->text();
        m_moiGioi->NGAY_CAP = ui->dateEditNgayCap->date();
        ok = m_moiGioi->save();
        if (!ok)
            loi = m_moiGioi->error;
        if (!ok && !isDuplicateKeyError(loi))
            break;
    }
    if (!ok) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Khong the them moi ") + loi);
        return;
    }
    accept();
}
