#include "dv_hosodxhoahong.h"

#include "dv_phieudxhoahong.h"
#include "loadfailure.h"

#include <QPointer>

DV_HoSoDXHoaHong::DV_HoSoDXHoaHong(QWidget *parent)
    : DV_HoSoDonHoanTat(parent)
{
    setUp(QStringLiteral("DV_HoSoDXHoaHong"), QStringLiteral("HOAN_TAT = true and HDID != ''"), false);
}

void DV_HoSoDXHoaHong::act(bool laPhieuSC, const QString &, const QString &)
{
    // The order's key is no proposal key: a new proposal starts, in which
    // the user picks the order.
    QPointer<QDialog> dialog = createDialog(QString(), laPhieuSC);
    if (!dialog)
        return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // One that could not be read has said why: the list read after it
    // tells no second box.
    LoadFailure::execUnlessRefused(dialog);
}

QDialog *DV_HoSoDXHoaHong::createDialog(const QString &key, bool laPhieuSC)
{
    return new DV_PhieuDXHoaHong(key, laPhieuSC ? 1 : 0, this);
}
