#include "lineamounts.h"

#include <QDebug>
#include <cmath>

qint64 roundDong(double x)
{
    return static_cast<qint64>(std::floor(x + 0.5));
}

QMap<int, qint64> computeLineAmounts(qint64 unitPrice, double quantity,
                                     double discountPercent, double vatPercent)
{
    qDebug() << "don gia: " << unitPrice << " so luong: " << quantity
             << "giam (%)" << discountPercent;
    const qint64 vatPerUnit = roundDong(double(unitPrice) * vatPercent / 100.0);
    const qint64 gross = roundDong(double(unitPrice + vatPerUnit) * quantity);
    const qint64 discount = roundDong(double(gross) * discountPercent / 100.0);
    QMap<int, qint64> r;
    r.insert(LineGross, gross);
    r.insert(LineDiscount, discount);
    r.insert(LineNet, gross - discount);
    return r;
}
