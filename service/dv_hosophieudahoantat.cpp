#include "dv_hosophieudahoantat.h"

#include "notifier.h"
#include "pendingrows.h"
#include "phieudonhangsql.h"
#include "permissions.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "yeucauquyen.h"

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
    // found stored, is not asked or written again.
    if (m_choHuy) {
        SaveJournal::Outcome cung = SaveJournal::Unknown;
        if (m_choHuy->readOwedWrite(this, tieuDe, key, &cung) == SaveJournal::Unknown) {
            Notifier::warning(this, tieuDe,
                              QStringLiteral("Lần hủy hoàn thành trước đó: ") + SaveJournal::unknownText());
            return;
        }
        const OwedWrite truoc = m_huyTruoc;
        m_choHuy.reset();
        m_huyTruoc = OwedWrite();
        if (cung == SaveJournal::Stored) {
            Notifier::information(this, tieuDe, truoc.stored);
            return;
        }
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
    const OwedWrite huy{key,
                        QStringLiteral("Phiếu %1 đã được hủy hoàn thành: lần hủy trước đó (lúc đó chưa biết đã được "
                                       "lưu hay chưa) đã được lưu.")
                            .arg(number),
                        QStringLiteral("Phiếu %1 chưa được hủy hoàn thành: lần hủy trước đó (lúc đó chưa biết đã "
                                       "được lưu hay chưa) máy chủ không nhận được. Có thể hủy lại.")
                            .arg(number),
                        tieuDe};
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
    }
}
