#include "dv_hosophieudahoantat.h"

#include "notifier.h"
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
    if (!Notifier::ask(nullptr, tr("Hủy trạng thái hoàn thành"),
                       tr("Bạn có muốn hủy hoàn thành phiếu %1 không? ").arg(number), {tr("Yes"), tr("No")},
                       QMessageBox::Warning))
        return;
    // The setters write their own debug lines; the list shows the outcome.
    if (laPhieuSC) {
        m_phieuSC->setHoanTat(key, false, false);
    } else {
        m_phieuBan->PHIEUBANVTID = key;
        m_phieuBan->setHoanTat(false, false);
    }
}
