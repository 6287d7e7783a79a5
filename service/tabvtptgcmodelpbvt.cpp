#include "tabvtptgcmodelpbvt.h"

#include "lineamounts.h"
#include "notifier.h"
#include "typedcode.h"
#include "vtpt.h"

namespace {
const int kPart = 1;
const int kName = 2;
const int kUnit = 3;
const int kQuantity = 4;
const int kLockA = 6;
const int kUnitPrice = 9;
const int kVat = 10;
const int kDiscount = 11;
const int kAmount = 12;
const int kDiscountAmount = 13;
const int kCost = 15;
const int kLockB = 17;
}

TabVTPTGCModelPBVT::TabVTPTGCModelPBVT(QObject *parent)
    : ServiceLineModel(kAmount, kCost, parent)
    , m_vtpt(new Vtpt)
{
    keepKeys(kPart);
}

TabVTPTGCModelPBVT::~TabVTPTGCModelPBVT() = default;

bool TabVTPTGCModelPBVT::isDrivingColumn(int column) const
{
    return column == kPart || column == kQuantity || column == kDiscount;
}

int TabVTPTGCModelPBVT::quantityColumn() const
{
    return kQuantity;
}

bool TabVTPTGCModelPBVT::isEditableCell(int, int column) const
{
    return column == kPart || column == kQuantity || column == kDiscount;
}

bool TabVTPTGCModelPBVT::isLineLocked(int row) const
{
    return anyFlagSet(row, kLockA, kLockB);
}

int TabVTPTGCModelPBVT::dongKhacCoMa(int row, const QVariant &part) const
{
    return otherRowWithKey(row, part.toString());
}

QList<int> TabVTPTGCModelPBVT::dongChuaCoMa() const
{
    QList<int> dong;
    // A stored line holds the part it is stored under (half of its key):
    // with nothing pending there is no line to look at.
    if (!isDirty())
        return dong;
    for (int r = 0; r < rowCount(); ++r)
        if (data(index(r, kPart), Qt::EditRole).toString().trimmed().isEmpty() && !isRowRemoved(r))
            dong << r + 1;
    return dong;
}

bool TabVTPTGCModelPBVT::priceEdit(const QModelIndex &index, const QVariant &value)
{
    const int row = index.row();
    const int column = index.column();
    // A line that cannot be priced (its part not read, an amount past the
    // largest amount) refuses the edit before anything of it is written.
    if (column == kPart) {
        // The order's key with the part is the line table's key: a part
        // already on the order is refused, saying where it is.
        const int dong = dongKhacCoMa(row, value);
        if (dong >= 0) {
            Notifier::warning(nullptr, QStringLiteral("Phụ tùng trùng"),
                              QStringLiteral("Phụ tùng %1 đã có ở dòng %2 của phiếu; mỗi phụ tùng chỉ ghi một dòng. "
                                             "Xin sửa số lượng ở dòng %2.")
                                  .arg(value.toString(), QString::number(dong + 1)));
            return false;
        }
        if (!TypedCode::load(m_vtpt.get(), QStringLiteral("VTPTID"), value, TypedCode::partsCatalogue()))
            return false;
        const QString name = m_vtpt->TEN_VTPT->toString();
        const QString unit = m_vtpt->TEN_DVT->toString();
        if (!tinhTien(row, value, value, data(this->index(row, kQuantity), Qt::DisplayRole).toDouble(),
                      data(this->index(row, kDiscount), Qt::DisplayRole).toDouble()))
            return false;
        storeCell(row, kName, name);
        storeCell(row, kUnit, unit);
    } else if (column == kQuantity) {
        if (!tinhTien(row, value, named(row, QStringLiteral("VTPTID")), value.toDouble(),
                      named(row, QStringLiteral("GIAM_GIA")).toDouble()))
            return false;
    } else {
        // Above 100 % the line amount would fall below zero.
        if (!discountAllowed(value, nullptr, QVariant()))
            return false;
        if (!tinhTien(row, value, named(row, QStringLiteral("VTPTID")),
                      named(row, QStringLiteral("SL_YEU_CAU")).toDouble(), value.toDouble()))
            return false;
    }
    return storeCell(row, column, value);
}

bool TabVTPTGCModelPBVT::tinhTien(int row, const QVariant &typed, const QVariant &partKey, double quantity,
                                  double discount)
{
    const Lookup read =
        readForPricing(row, m_vtpt.get(), QStringLiteral("VTPTID"), partKey, QStringLiteral("phụ tùng"));
    if (read != Lookup::Read) {
        if (read == Lookup::NoKey)
            cannotPrice();
        return read == Lookup::NoKey;
    }
    qint64 unitPrice = 0;
    if (!exactAmount(m_vtpt->DON_GIA_BAN->toDouble(), &unitPrice))
        return refuseAmount(typed);
    const double vat = lineVat(row, kVat);
    const QMap<int, qint64> amounts = computeLineAmounts(unitPrice, quantity, discount, vat);
    // The cost of the whole line, rewritten with every quantity.
    const double cost = m_vtpt->DON_GIA_DL->toDouble() * quantity;
    if (amounts.isEmpty() || !withinLargestAmount(cost))
        return refuseAmount(typed);
    storeCell(row, kUnitPrice, unitPrice);
    storeCell(row, kVat, vat);
    storeCell(row, kAmount, amounts.value(LineNet));
    storeCell(row, kDiscountAmount, amounts.value(LineDiscount));
    storeCell(row, kCost, cost);
    emit thanhTienThayDoi(int(amounts.value(LineNet)));
    return true;
}
