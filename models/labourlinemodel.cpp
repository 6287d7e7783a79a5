/*
 * Implements the labour-line table model on ServiceLineModel. isDrivingColumn and isEditableCell
 * decide which cells the clerk may type in. priceEdit loads the record a typed cell names into one
 * of three owned records (repair code, labour item, team), then calls tinhTien, which writes the
 * unit price, amounts, cost and partner cells. The typed value itself is stored last, and only
 * when no step refused.
 */
#include "labourlinemodel.h"

#include "cld.h"
#include "lineamounts.h"
#include "masc.h"
#include "tosc.h"
#include "typedcode.h"

namespace {
// Column indexes as the header labels them; the line key (1) and the technician name (13) have no
// constant.
const int kLabourCode = 2;
const int kLabourItem = 3;
const int kLabourName = 4;
const int kLabourUnit = 5;
const int kLabourPrice = 6;
const int kLabourQuantity = 7;
const int kLabourVat = 8;
const int kLabourTeam = 9;
const int kLabourDiscount = 10;
const int kLabourAmount = 11;
const int kLabourDiscountAmount = 12;
const int kLabourCost = 14;
const int kLabourPartnerAmount = 15;
const int kLabourPartnerName = 16;
}

// Tells the base class which columns hold the amount (11) and the cost (14); the three lookup
// records live as long as the model and are shared by every row's edits.
LabourLineModel::LabourLineModel(const QString &documentKeyLabel, QObject *parent)
    : ServiceLineModel(kLabourAmount, kLabourCost, parent)
    , m_documentKeyLabel(documentKeyLabel)
    , m_maSC(new MaSC)
    , m_cld(new Cld)
    , m_toSC(new ToSC)
{
}

LabourLineModel::~LabourLineModel() = default;

bool LabourLineModel::isDrivingColumn(int column) const
{
    return column == kLabourCode || column == kLabourItem || column == kLabourPrice || column == kLabourQuantity
           || column == kLabourTeam || column == kLabourDiscount;
}

int LabourLineModel::quantityColumn() const
{
    return kLabourQuantity;
}

bool LabourLineModel::isEditableCell(int row, int column) const
{
    switch (column) {
    case kLabourCode:
    case kLabourItem:
    case kLabourPrice:
    case kLabourQuantity:
    case kLabourTeam:
    case kLabourDiscount:
        return true;
    // Name and unit are free text only on a line without a labour item; once column 3 holds an
    // item, priceEdit fills them from the catalogue and they lock.
    case kLabourName:
    case kLabourUnit:
        return data(index(row, kLabourItem), Qt::EditRole).toString().isEmpty();
    default:
        return false;
    }
}

QString LabourLineModel::headerLabel(int section) const
{
    switch (section) {
    case 0: return m_documentKeyLabel;
    case 1: return tr("Mã tự tăng");
    case 2: return tr("Mã SC");
    case 3: return tr("Mã công");
    case 4: return tr("Tên công");
    case 5: return tr("ĐVT");
    case 6: return tr("Đơn giá");
    case 7: return tr("Số lượng");
    case 8: return tr("VAT");
    case 9: return tr("Tổ SC");
    case 10: return tr("Giảm(%)");
    case 11: return tr("Thành tiền");
    case 12: return tr("Số tiền giảm");
    case 13: return tr("Tên ktv");
    case 14: return tr("Giá vốn");
    case 15: return tr("Thành tiền đối tác");
    case 16: return tr("Tên đối tác");
    default: return QString();
    }
}

bool LabourLineModel::priceEdit(const QModelIndex &index, const QVariant &value)
{
    const int row = index.row();
    // Code and team are fetched by field name, the rest by column, all as they stand before this
    // edit; each branch below swaps in the typed value for its own column.
    const QVariant code = named(row, QStringLiteral("MASCID"));
    const QVariant team = named(row, QStringLiteral("TOSUACHUAID"));
    const QVariant price = cell(row, kLabourPrice);
    const double quantity = cell(row, kLabourQuantity).toDouble();
    const double discount = cell(row, kLabourDiscount).toDouble();
    const double vat = lineVat(row, kLabourVat);
    // A line that cannot be priced (its code or team not read, an amount
    // past the largest amount) refuses the edit before anything of it is
    // written.
    switch (index.column()) {
    case kLabourCode:
        // The typed code serves as both the typed value and the code key, and the system rate
        // vatPercent replaces the line's VAT.
        if (!TypedCode::load(m_maSC.get(), QStringLiteral("MASCID"), value, TypedCode::repairCodeCatalogue()))
            return false;
        if (!tinhTien(row, value, value, team, quantity, discount, true, price, vatPercent()))
            return false;
        storeCell(row, kLabourVat, vatPercent());
        break;
    case kLabourItem: {
        if (!TypedCode::load(m_cld.get(), QStringLiteral("CONGLAODONGID"), value, TypedCode::labourCatalogue()))
            return false;
        // The item's default quantity replaces the line's. An item with SO_LUONG_MAC_DINH 2 prices
        // the line at quantity 2, and 2 is then written into column 7. On a line with no code, the
        // current unit price is kept.
        const double itemQuantity = m_cld->SO_LUONG_MAC_DINH->toDouble();
        if (!tinhTien(row, value, code, team, itemQuantity, discount, true, price, vat))
            return false;
        storeCell(row, kLabourUnit, m_cld->TEN_DVT->toString());
        storeCell(row, kLabourName, m_cld->TEN_CONG_LD->toString());
        storeCell(row, kLabourQuantity, itemQuantity);
        break;
    }
    case kLabourPrice:
        // A typed price must pass acceptLinePrice, then goes in as the unit price with fromCode
        // false, so the repair code's rule cannot override it.
        if (!acceptLinePrice(value) || !tinhTien(row, value, code, team, quantity, discount, false, value, vat))
            return false;
        break;
    case kLabourQuantity:
        if (!tinhTien(row, value, code, team, value.toDouble(), discount, false, price, vat))
            return false;
        break;
    case kLabourTeam: {
        // No team: stored so, without pricing. A team is read first, also on
        // a line without a code yet: one that cannot be read is not taken.
        if (value.toString().isEmpty())
            break;
        // The team is read here so that an unreadable team refuses the edit even on a line with no
        // code and no price, where tinhTien would stop at cannotPrice before reading the team.
        qint64 rate = 0;
        if (!readTeamRate(row, m_toSC.get(), value, &rate)
            || !tinhTien(row, value, code, value, quantity, discount, true, price, vat))
            return false;
        break;
    }
    default: // kLabourDiscount
        // The new percentage is checked against the line's repair code first, then priced with
        // fromCode false, so the current unit price stays.
        if (!discountAllowed(value, m_maSC.get(), code))
            return false;
        if (!tinhTien(row, value, code, team, quantity, value.toDouble(), false, price, vat))
            return false;
        break;
    }
    // This write comes after tinhTien's writes, so for column 6 the typed value replaces the
    // integer unit price tinhTien stored there.
    return storeCell(row, index.column(), value);
}

bool LabourLineModel::tinhTien(int row, const QVariant &typed, const QVariant &codeKey, const QVariant &teamKey,
                               double quantity, double discount, bool fromCode, const QVariant &price, double vat)
{
    const Lookup code =
        readForPricing(row, m_maSC.get(), QStringLiteral("MASCID"), codeKey, QStringLiteral("mã sửa chữa"));
    // On Refused nothing is written. NoKey (no code on the line) with a null price accepts the
    // edit but leaves every amount cell as it was.
    if (code == Lookup::Refused)
        return false;
    if (code == Lookup::NoKey && price.isNull()) {
        cannotPrice();
        return true;
    }
    qint64 teamRateValue = 0;
    if (!readTeamRate(row, m_toSC.get(), teamKey, &teamRateValue))
        return false;
    qint64 unitPrice = 0;
    // Example: MAP_TINH_GIA_CLD 1, HE_SO_TINH_GIA_CLD 1.5 and a customer rate of 200000 give a
    // unit price of 300000. A typed price, or a line without a code, uses price as it is.
    if (!fromCode || code == Lookup::NoKey) {
        if (!exactAmount(price.toDouble(), &unitPrice))
            return refuseAmount(typed);
    } else {
        qint64 base = 0;
        switch (m_maSC->MAP_TINH_GIA_CLD->toInt()) {
        case 0: base = teamRateValue; break;
        case 1: base = rateCustomer(); break;
        case 2: base = rateQzt(); break;
        default: base = 0; break;
        }
        if (!exactAmount(m_maSC->HE_SO_TINH_GIA_CLD->toDouble() * double(base), &unitPrice))
            return refuseAmount(typed);
    }
    // An empty map, or a cost past the largest amount, refuses before any cell is written. Cost
    // ignores the unit price: quantity 2 at a team rate of 150000 costs 300000.
    const QMap<int, qint64> amounts = computeLineAmounts(unitPrice, quantity, discount, vat);
    const double cost = quantity * double(teamRateValue);
    if (amounts.isEmpty() || !withinLargestAmount(cost))
        return refuseAmount(typed);
    const qint64 net = amounts.value(LineNet);
    const qint64 discountAmount = amounts.value(LineDiscount);
    storeCell(row, kLabourPrice, unitPrice);
    storeCell(row, kLabourVat, vat);
    storeCell(row, kLabourCost, cost);
    storeCell(row, kLabourAmount, net);
    storeCell(row, kLabourDiscountAmount, discountAmount);
    // A line without a code has no partner.
    if (code == Lookup::Read) {
        storeCell(row, kLabourPartnerAmount, m_maSC->THEO_GIA_BAN->toBool() ? qint64(0) : discountAmount);
        storeCell(row, kLabourPartnerName, m_maSC->TEN_DOI_TAC->toString());
    }
    emit thanhTienThayDoi(int(net));
    return true;
}
