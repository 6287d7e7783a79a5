#include "lineamounts.h"

#include "notifier.h"

#include <QDebug>
#include <cmath>

bool roundDong(double x, qint64 *ketQua)
{
    const double r = std::floor(x + 0.5);
    // 2^63 is the first double past the 64-bit range; anything at or above it,
    // below -2^63, or not finite cannot be held as a whole amount.
    if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        return false;
    *ketQua = static_cast<qint64>(r);
    return true;
}

QMap<int, qint64> computeLineAmounts(qint64 unitPrice, double quantity,
                                     double discountPercent, double vatPercent)
{
    qDebug() << "don gia: " << unitPrice << " so luong: " << quantity
             << "giam (%)" << discountPercent;
    qint64 vatPerUnit = 0;
    qint64 gross = 0;
    qint64 discount = 0;
    qint64 net = 0;
    if (!roundDong(double(unitPrice) * vatPercent / 100.0, &vatPerUnit)
        || !roundDong((double(unitPrice) + double(vatPerUnit)) * quantity, &gross)
        || !roundDong(double(gross) * discountPercent / 100.0, &discount)
        || __builtin_sub_overflow(gross, discount, &net))
        return {};
    QMap<int, qint64> r;
    r.insert(LineGross, gross);
    r.insert(LineDiscount, discount);
    r.insert(LineNet, net);
    return r;
}

qint64 roundDong(double x)
{
    qint64 ketQua = 0;
    return roundDong(x, &ketQua) ? ketQua : 0;
}

bool acceptLineQuantity(const QVariant &value)
{
    bool ok = false;
    const double quantity = value.toDouble(&ok);
    if (ok && std::isfinite(quantity) && quantity >= 0.0)
        return true;
    const QString text = value.toString();
    Notifier::warning(nullptr, QStringLiteral("Số lượng không hợp lệ"),
                      QStringLiteral("Số lượng phải là một số không âm; \"%1\" không được nhận, dòng giữ số lượng cũ.")
                          .arg(text));
    return false;
}
