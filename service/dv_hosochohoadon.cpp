#include "dv_hosochohoadon.h"

#include "dv_xuathoadonchophieu.h"
#include "loadfailure.h"

#include <QPointer>

DV_HoSoChoHoaDon::DV_HoSoChoHoaDon(QWidget *parent)
    : DV_HoSoDonHoanTat(parent)
{
    setUp(QStringLiteral("DV_HoSoChoHoaDon"), QStringLiteral("HOAN_TAT = true and (HDID = '' OR HDID IS NULL)"), true);
}

void DV_HoSoChoHoaDon::act(bool laPhieuSC, const QString &key, const QString &)
{
    QPointer<QDialog> dialog = createDialog(key, laPhieuSC);
    if (!dialog)
        return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // One that could not be read has said why: the list read after it
    // tells no second box.
    LoadFailure::execUnlessRefused(dialog);
}

QDialog *DV_HoSoChoHoaDon::createDialog(const QString &key, bool laPhieuSC)
{
    return new DV_XuatHoaDonChoPhieu(key, laPhieuSC, this);
}
