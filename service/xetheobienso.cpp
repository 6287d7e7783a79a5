/*
 * Reads a vehicle by its plate into a fresh XeVaChu, then reads its owner when the vehicle names a
 * customer key. A missing plate, or a failed read of the vehicle or of a stored owner, tells the
 * clerk and returns null. A vehicle without an owner key, or whose owner row is gone, comes back
 * with coChu false.
 */
#include "xetheobienso.h"

#include "dqwhere.h"
#include "loadfailure.h"
#include "notifier.h"

#include <QDebug>

QString XeVaChu::diaChi() const
{
    // Without a stored owner the address is empty, never the empty record's.
    return coChu ? chu.diaChiDayDu() : QString();
}

std::unique_ptr<XeVaChu> docXeTheoBienSo(QWidget *parent, const QString &bienSo)
{
    // The reads fill this new object only, so a refusal leaves the caller's records as they were.
    auto kq = std::make_unique<XeVaChu>();
    if (!kq->xe.load(DQWhere(QStringLiteral("BIEN_SO"), QStringLiteral("="), bienSo))) {
        // A "no row" error means the plate is unknown; any other error is a failed read.
        if (kq->xe.error.startsWith(dqNoRowError())) {
            qDebug().noquote() << "plate not found:" << kq->xe.error;
            Notifier::warning(parent, QStringLiteral("Không tìm thấy biển số"),
                              QStringLiteral("Chúng tôi không tìm thấy biển số xe ") + bienSo
                                  + QStringLiteral(" theo yêu cầu. Xin hãy thử lại"));
        } else {
            LoadFailure::tell(parent, QStringLiteral("xe biển số ") + bienSo, LoadFailure::reason(kq->xe));
        }
        return nullptr;
    }
    const QVariant khid = kq->xe.KHID.get(false);
    // Both a null key and an empty key count as "no owner", so the vehicle is returned on its own.
    if (khid.isNull() || khid.toString().isEmpty())
        return kq;
    if (kq->chu.load(DQWhere(QStringLiteral("KHID"), QStringLiteral("="), khid))) {
        kq->coChu = true;
        return kq;
    }
    // An owner that is no longer stored leaves the customer fields empty, as
    // they have always been left; one that could not be read is told.
    if (kq->chu.error.startsWith(dqNoRowError()))
        return kq;
    // The notice names both the plate and the customer key that failed to load.
    LoadFailure::tell(parent, QStringLiteral("chủ xe biển số %1 (khách hàng %2)").arg(bienSo, khid.toString()),
                      LoadFailure::reason(kq->chu));
    return nullptr;
}
