/*
 * Copies a contract record's buyer fields and dates into the dialog and, on OK, back into the
 * record. The kCotChu table pairs each text edit with a column name, and that one table drives
 * both the load and the save through the record's metaInfo. The three dates are handled one by
 * one. Without a record, the dialog opens with today's contract dates and a blank card date, and
 * it writes nothing.
 */
#include "kd_hdfastfill.h"
#include "ui_kd_hdfastfill.h"

#include "dataaccess.h"
#include "hddngb.h"

namespace {

// The identity card's date stays empty (and is not written) until the user
// sets one: its edit starts on this date, shown blank.
const QDate kKhongCoNgay(1900, 1, 1);

// Holds a pointer to a line edit member of the generated form, applied to ui with ->*, and the
// record column that edit maps to.
struct CotChu
{
    QLineEdit *Ui::KD_HDFastFill::*field;
    const char *column;
};

const CotChu kCotChu[] = {
    {&Ui::KD_HDFastFill::lineEditTenKH, "TEN_KHACH_HANG"},
    {&Ui::KD_HDFastFill::lineEditDiaChiKH, "DIA_CHI_KHACH_HANG"},
    {&Ui::KD_HDFastFill::lineEditDienThoaiKH, "DIEN_THOAI_KHACH_HANG"},
    {&Ui::KD_HDFastFill::lineEditMSTKH, "B_MST"},
    {&Ui::KD_HDFastFill::lineEditTenNguoiDaiDienKH, "TEN_NGUOI_DAI_DIEN"},
    {&Ui::KD_HDFastFill::lineEditChucVuNDDKH, "CHUC_VU_NGUOI_DAI_DIEN"},
    {&Ui::KD_HDFastFill::lineEditSOCMND, "B_IDENTITY_CARD"},
    {&Ui::KD_HDFastFill::lineEditNoiCap, "B_IDENTITY_PLACE"},
    {&Ui::KD_HDFastFill::lineEditSoGiayUyQuyen, "B_GIAY_UY_QUYEN"},
    {&Ui::KD_HDFastFill::lineEditFax, "B_FAX"},
    {&Ui::KD_HDFastFill::lineEditEmail, "B_EMAIL"},
    {&Ui::KD_HDFastFill::lineEditTenNh, "B_ACCOUNT_BANK_NAME"},
    {&Ui::KD_HDFastFill::lineEditSoTk, "B_ACCOUNT_BANK_NO"},
};

} // namespace

KD_HDFastFill::KD_HDFastFill(HDDNGB *record, QWidget *parent)
    : QDialog(parent), ui(new Ui::KD_HDFastFill), m_record(record)
{
    ui->setupUi(this);
    ui->dateEditNgayTao->setDate(QDate::currentDate());
    ui->dateEditNgayKy->setDate(QDate::currentDate());
    // The minimum is set to the sentinel because Qt shows the special text only at the minimum, so
    // that date appears blank.
    ui->dateEditNgayTaoCMND->setMinimumDate(kKhongCoNgay);
    ui->dateEditNgayTaoCMND->setSpecialValueText(QStringLiteral(" "));
    ui->dateEditNgayTaoCMND->setDate(kKhongCoNgay);
    if (!m_record)
        return;
    for (const CotChu &c : kCotChu)
        (ui.get()->*c.field)->setText(Sql::text(m_record->metaInfo()->value(m_record, QLatin1String(c.column), false)));
    const QDate tao = m_record->CONTRACT_DATE_CREATE.get(false).toDate();
    // A null or invalid stored date leaves today's date in place.
    if (tao.isValid())
        ui->dateEditNgayTao->setDate(tao);
    const QDate ky = m_record->CONTRACT_DATE_SIGN.get(false).toDate();
    if (ky.isValid())
        ui->dateEditNgayKy->setDate(ky);
    const QDate cmnd = m_record->B_IDENTITY_DATE.get(false).toDate();
    // A stored date at or before the sentinel stays shown blank.
    if (cmnd.isValid() && cmnd > kKhongCoNgay)
        ui->dateEditNgayTaoCMND->setDate(cmnd);
}

KD_HDFastFill::~KD_HDFastFill()
{
}

void KD_HDFastFill::on_buttonBox_accepted()
{
    if (!m_record)
        return;
    m_record->CONTRACT_DATE_CREATE = ui->dateEditNgayTao->date();
    m_record->CONTRACT_DATE_SIGN = ui->dateEditNgayKy->date();
    for (const CotChu &c : kCotChu)
        m_record->metaInfo()->setValue(m_record, QLatin1String(c.column), (ui.get()->*c.field)->text());
    // A card date left blank is not written, so the record keeps whatever it held.
    if (ui->dateEditNgayTaoCMND->date() > kKhongCoNgay)
        m_record->B_IDENTITY_DATE = ui->dateEditNgayTaoCMND->date();
}
