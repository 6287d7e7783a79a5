#include "kd_themnoidungtiepxuc.h"
#include "ui_kd_themnoidungtiepxuc.h"

#include "dataaccess.h"
#include "documentnumbers.h"
#include "khachhang.h"
#include "loginstate.h"
#include "noidungtiepxuc.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QDateTime>

kd_themNoiDungTiepXuc::kd_themNoiDungTiepXuc(const QString &khid, const QString &tiepXucId, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::kd_themNoiDungTiepXuc)
    , m_tiepXuc(std::make_unique<NoiDungTiepXuc>())
    , m_khid(khid)
    , m_tiepXucId(tiepXucId)
    , m_sua(!tiepXucId.isEmpty())
{
    ui->setupUi(this);
    if (!m_sua) {
        ui->dateEdit->setDate(QDate::currentDate());
        ui->lineEditNhanVienTX->setText(hoTenNguoiDung);
        return;
    }
    ui->pushButtonThem->setText(QStringLiteral("Cập nhật"));
    if (m_tiepXuc->load(DQWhere(m_tiepXuc->id.name(), QStringLiteral("="), m_tiepXucId))) {
        ui->dateEdit->setDate(m_tiepXuc->NGAY_TIEP_XUC->toDate());
        ui->lineEditNhanVienTX->setText(m_tiepXuc->TEN_NGUOI_TIEP_XUC->toString());
        ui->textEditNoiDung->setPlainText(m_tiepXuc->NOI_DUNG->toString());
        ui->dateEdit->setEnabled(false);
        ui->lineEditNhanVienTX->setEnabled(false);
    } else {
        // An entry that is not there is told as before.
        if (LoadFailure::refuseWhenLost(this, QStringLiteral("nội dung tiếp xúc ") + m_tiepXucId, *m_tiepXuc))
            return;
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Lỗi load thông tin nội dung tiếp xúc %1: %2")
                              .arg(m_tiepXucId, LoadFailure::reason(*m_tiepXuc)));
        LoadFailure::refuse(this);
    }
}

kd_themNoiDungTiepXuc::~kd_themNoiDungTiepXuc()
{
}

void kd_themNoiDungTiepXuc::on_pushButtonThem_clicked()
{
    if (m_sua ? capNhat() : themMoi())
        accept();
}

bool kd_themNoiDungTiepXuc::capNhat()
{
    // Only the content is written: the date, the author and a quotation key
    // stored meanwhile stay as they are in the database.
    NoiDungTiepXuc sua;
    sua.NOI_DUNG = ui->textEditNoiDung->toPlainText();
    if (sua.update(m_tiepXucId)) {
        m_tiepXuc->NOI_DUNG = sua.NOI_DUNG.get();
        return true;
    }
    Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Lỗi cập nhật ") + sua.error);
    return false;
}

bool kd_themNoiDungTiepXuc::themMoi()
{
    QString loi;
    QString ma = nextDocumentCode(m_tiepXuc->tableName(), QStringLiteral("TX"), m_tiepXuc->id.name(), false, &loi);
    if (ma.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Lỗi thêm mới ") + loi);
        return false;
    }
    const QDate ngay = ui->dateEdit->date();
    m_tiepXuc->KHID = m_khid;
    m_tiepXuc->NOI_DUNG = ui->textEditNoiDung->toPlainText();
    m_tiepXuc->NGAY_TIEP_XUC = ngay;
    m_tiepXuc->USERNAME = tenDangNhap;
    m_tiepXuc->TEN_NGUOI_TIEP_XUC = ui->lineEditNhanVienTX->text();
    m_tiepXuc->THOI_GIAN_TAO = QDateTime::currentDateTime();
    // Another user may store an entry under the same code first: then the
    // next free code is taken.
    bool daLuu = false;
    for (int lan = 0; lan < 5 && !ma.isEmpty(); ++lan) {
        m_tiepXuc->TIEPXUCID = ma;
        daLuu = m_tiepXuc->save();
        if (daLuu || !isDuplicateKeyError(m_tiepXuc->error))
            break;
        ma = nextDocumentCode(m_tiepXuc->tableName(), QStringLiteral("TX"), m_tiepXuc->id.name(), false, &loi);
    }
    if (!daLuu) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Lỗi thêm mới ") + m_tiepXuc->error);
        return false;
    }
    m_tiepXucId = ma;
    // The customer's last contact only moves forward: an entry recorded for
    // an earlier day leaves a later date in place. A failure here is not the
    // entry's: it stays stored.
    KhachHang::capNhatNgayTiepXucGanNhat(m_khid, ngay);
    return true;
}
