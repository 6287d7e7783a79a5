#include "dv_hosophieudahoantat.h"

#include "connectionwatch.h"
#include "notifier.h"
#include "pendingrows.h"
#include "phieudonhangsql.h"
#include "permissions.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "yeucauquyen.h"

#include <QCloseEvent>
#include <QTimer>

DV_HoSoPhieuDaHoanTat::DV_HoSoPhieuDaHoanTat(QWidget *parent)
    : DV_HoSoDonHoanTat(parent)
    , m_coQuyen(yeuCauQuyen(QLatin1String(PermissionKeys::adkd), parent,
                            QStringLiteral("quản lý phiếu sửa chữa hoàn tất")))
{
    setUp(QStringLiteral("DV_HoSoPhieuDaHoanTat"), QStringLiteral("HOAN_TAT = true"), true, m_coQuyen);
    if (!m_coQuyen) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_phieuSC.reset(new PhieuSC);
    m_phieuBan.reset(new PhieuBanVT);
}

DV_HoSoPhieuDaHoanTat::~DV_HoSoPhieuDaHoanTat() = default;

void DV_HoSoPhieuDaHoanTat::act(bool laPhieuSC, const QString &key, const QString &number)
{
    if (!m_coQuyen)
        return;
    // The order's version, read as the clerk acts on the row: the undo is a
    // write of the order from it, refused when the order is changed before
    // it is written.
    const QString tieuDe = tr("Hủy trạng thái hoàn thành");
    // An earlier undo whose outcome was not known then is read first, and
    // told (with this action's box); the same order's undo asked for again,
    // found stored, or found undone meanwhile by another write (told so), is
    // not asked or written again.
    if (m_choHuy) {
        SaveJournal::Outcome cung = SaveJournal::Unknown;
        const SaveJournal::Outcome doc = m_choHuy->readOwedWrite(this, tieuDe, key, &cung);
        if (doc == SaveJournal::Unknown) {
            Notifier::warning(this, tieuDe,
                              QStringLiteral("Lần hủy hoàn thành trước đó: ") + SaveJournal::unknownText());
            return;
        }
        const OwedWrite truoc = m_huyTruoc;
        m_choHuy.reset();
        m_huyTruoc = OwedWrite();
        m_soHuy.clear();
        ConnectionWatch::holdsOwedOutcome(this, false);
        if (cung == SaveJournal::Stored) {
            Notifier::information(this, tieuDe, truoc.stored);
            return;
        }
        if (truoc.same == key && cung == SaveJournal::Unknown)
            return;
    }
    const QString khoaCot = laPhieuSC ? QStringLiteral("PHIEUSUACHUAID") : QStringLiteral("PHIEUBANVTID");
    auto cho = std::make_unique<PendingTables>(laPhieuSC ? PhieuSC::staticTableName() : PhieuBanVT::staticTableName(),
                                               khoaCot);
    QString loiDoc;
    const bool coPhieu = cho->readToWrite(khoaCot, key, &loiDoc);
    if (!Notifier::ask(nullptr, tr("Hủy trạng thái hoàn thành"),
                       tr("Bạn có muốn hủy hoàn thành phiếu %1 không? ").arg(number), {tr("Yes"), tr("No")},
                       QMessageBox::Warning))
        return;
    const QString dau = QStringLiteral("Phiếu %1 chưa được hủy hoàn thành: ").arg(number);
    if (!coPhieu) {
        // Gone since the list was read: the refreshed list says so.
        if (!loiDoc.isEmpty())
            Notifier::warning(this, tieuDe, dau + loiDoc);
        return;
    }
    // The list shows the outcome; an undo not stored is said in one box.
    OwedWrite huy{key,
                  QStringLiteral("Phiếu %1 đã được hủy hoàn thành: lần hủy trước đó (lúc đó chưa biết đã được lưu hay "
                                 "chưa) đã được lưu.")
                      .arg(number),
                  QStringLiteral("Phiếu %1 chưa được hủy hoàn thành: lần hủy trước đó (lúc đó chưa biết đã được lưu "
                                 "hay chưa) máy chủ không nhận được. Có thể hủy lại.")
                      .arg(number),
                  tieuDe};
    // Found not stored, the order may have been undone meanwhile by another
    // write (another clerk's): it is told as it is then.
    PendingTables *phieu = cho.get();
    huy.notStoredNow = [phieu, number] {
        QVariant hoanTat;
        if (!phieu->readHeldNow(QStringLiteral("HOAN_TAT"), &hoanTat) || hoanTat.isNull() || hoanTat.toBool())
            return QString();
        return QStringLiteral("Lần hủy hoàn thành phiếu %1 trước đó (lúc đó chưa biết đã được lưu hay chưa) máy chủ "
                              "không nhận được, nhưng phiếu nay đã được hủy hoàn thành bởi một lần ghi khác (có thể "
                              "người khác vừa hủy).")
            .arg(number);
    };
    writeAloneAndTell(
        this, *cho, tieuDe, dau,
        [&](QString *loi) {
            if (laPhieuSC)
                return PhieuDonHangSql::daChay(m_phieuSC->setHoanTat(key, false, false), m_phieuSC->query, loi);
            m_phieuBan->PHIEUBANVTID = key;
            return PhieuDonHangSql::daChay(m_phieuBan->setHoanTat(false, false), m_phieuBan->query, loi);
        },
        OtherRefusal::Warning, nullptr, huy);
    // Not known yet: kept for the register's next undo to read.
    if (cho->owed()) {
        m_choHuy = std::move(cho);
        m_huyTruoc = huy;
        m_soHuy = number;
        // Kept, not built anew, until it is read.
        ConnectionWatch::holdsOwedOutcome(this, true);
    }
}

void DV_HoSoPhieuDaHoanTat::closeEvent(QCloseEvent *event)
{
    if (m_choHuy) {
        const QString tieuDe = tr("Hủy trạng thái hoàn thành");
        if (m_choHuy->readOwedWrite(this, tieuDe) == SaveJournal::Unknown
            && !Notifier::ask(this, tieuDe,
                              QStringLiteral("Chưa biết lần hủy hoàn thành phiếu %1 trước đó đã được lưu hay chưa: ")
                                      .arg(m_soHuy)
                                  + Sql::connectionLostText()
                                  + QStringLiteral(" Nếu ở lại, lần bấm đúp sau vào danh sách sẽ cho biết kết "
                                                   "quả. Nếu đóng sổ bây giờ, khi kết nối lại xin mở lại sổ để xem "
                                                   "phiếu %1 còn trong danh sách phiếu đã hoàn tất hay không.\n\nVẫn "
                                                   "đóng sổ?")
                                        .arg(m_soHuy),
                              {QStringLiteral("Đóng sổ"), QStringLiteral("Ở lại")}, QMessageBox::Warning)) {
            event->ignore();
            return;
        }
        m_choHuy.reset();
        m_huyTruoc = OwedWrite();
        m_soHuy.clear();
        ConnectionWatch::holdsOwedOutcome(this, false);
    }
    DV_HoSoDonHoanTat::closeEvent(event);
}
