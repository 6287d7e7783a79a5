#include "dv_hosochohoadon.h"

#include "dv_xuathoadonchophieu.h"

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
    dialog->exec();
}

QDialog *DV_HoSoChoHoaDon::createDialog(const QString &key, bool laPhieuSC)
{
    return new DV_XuatHoaDonChoPhieu(key, laPhieuSC, this);
}
