/*
 * Prices body-work and paint labour lines one edited cell at a time. priceEdit reads the line's
 * current quantity, discount, price, VAT, code and team. It then runs every check and computation
 * for the edited column, writes the derived cells only after they pass, and finally stores the
 * typed value. tinhThanhTien computes amounts without writing, priceCost derives the team-rate
 * cost, and writeAmounts stores the results and emits thanhTienThayDoi. The three owned records
 * are reused as lookup buffers across edits, so writeAmounts relies on m_maSC still holding the
 * code read by the tinhThanhTien call just before it.
 */
#include "bodypaintlabourmodel.h"

#include "dinhmuccldds.h"
#include "lineamounts.h"
#include "masc.h"
#include "tosc.h"
#include "typedcode.h"

namespace {
// These are the priced columns of the line table. Columns 0, 1 and 17 get headers but take no part
// in pricing.
const int kPaintCode = 2;
const int kPaintTeam = 3;
const int kPaintNorm = 4;
const int kPaintDescription = 5;
const int kPaintUnit = 6;
const int kPaintQuantity = 7;
const int kPaintUnits = 8;
const int kPaintPrice = 9;
const int kPaintVat = 10;
const int kPaintDiscount = 11;
const int kPaintAmount = 12;
const int kPaintCost = 13;
const int kPaintDiscountAmount = 14;
const int kPaintPartnerAmount = 15;
const int kPaintPartnerName = 16;
// Where tinhThanhTien gives the unit price among the amounts, and whether
// it read the line's code.
const int kPaintUnitPriceKey = -1;
const int kPaintCodeReadKey = -2;
}

// The amount and cost columns go to ServiceLineModel. The code, norm and team records are created
// once and owned for the model's whole life.
BodyPaintLabourModel::BodyPaintLabourModel(const QString &documentKeyLabel, bool labelFlagColumn, QObject *parent)
    : ServiceLineModel(kPaintAmount, kPaintCost, parent)
    , m_documentKeyLabel(documentKeyLabel)
    , m_labelFlagColumn(labelFlagColumn)
    , m_maSC(new MaSC)
    , m_dinhMuc(new DinhMucCldDS)
    , m_toSC(new ToSC)
{
}

BodyPaintLabourModel::~BodyPaintLabourModel() = default;

// These are the columns whose edits reprice the line. Description 5 and unit 6 are free text and
// are left out.
bool BodyPaintLabourModel::isDrivingColumn(int column) const
{
    switch (column) {
    case kPaintCode:
    case kPaintTeam:
    case kPaintNorm:
    case kPaintQuantity:
    case kPaintUnits:
    case kPaintPrice:
    case kPaintVat:
    case kPaintDiscount:
        return true;
    default:
        return false;
    }
}

int BodyPaintLabourModel::quantityColumn() const
{
    return kPaintQuantity;
}

bool BodyPaintLabourModel::isEditableCell(int row, int column) const
{
    // Description and unit can be typed only while the norm cell is empty, because choosing a norm
    // overwrites both. Every other column is editable exactly when it drives pricing.
    if (column == kPaintDescription || column == kPaintUnit)
        return data(index(row, kPaintNorm), Qt::EditRole).toString().isEmpty();
    return isDrivingColumn(column);
}

QString BodyPaintLabourModel::headerLabel(int section) const
{
    switch (section) {
    case 0: return tr("Mã tự tăng");
    case 1: return m_documentKeyLabel;
    case 2: return tr("Mã SC");
    case 3: return tr("Tổ SC");
    case 4: return tr("Định mức SC");
    case 5: return tr("Tên định mức");
    case 6: return tr("ĐVT");
    case 7: return tr("Số lượng");
    case 8: return tr("Số công");
    case 9: return tr("Đơn giá");
    case 10: return tr("VAT");
    case 11: return tr("Giảm(%)");
    case 12: return tr("Thành tiền");
    case 13: return tr("Giá vốn");
    case 14: return tr("Số tiền giảm");
    case 15: return tr("Thành tiền đối tác");
    case 16: return tr("Tên đối tác");
    // Section 17 is labelled only when the model was built with labelFlagColumn; past it every
    // section is blank.
    case 17: return m_labelFlagColumn ? tr("Là VT đồng") : QString();
    default: return QString();
    }
}

bool BodyPaintLabourModel::priceEdit(const QModelIndex &index, const QVariant &value)
{
    const int row = index.row();
    const double q0 = cell(row, kPaintQuantity).toDouble();
    const double discount = cell(row, kPaintDiscount).toDouble();
    const QVariant price = cell(row, kPaintPrice);
    const double vat = lineVat(row, kPaintVat);
    const QVariant code = named(row, QStringLiteral("MASCID"));
    const QVariant team = named(row, QStringLiteral("TOSUACHUAID"));
    // A line that cannot be priced (its code or team not read, an amount or
    // cost past the largest amount) refuses the edit; the checks come
    // before anything of the line is written.
    QMap<int, qint64> amounts;
    qint64 cost = 0;
    switch (index.column()) {
    // The typed code is loaded into m_maSC and then passed as both the typed value and the lookup
    // key, so the new code, not the stored one, gives the amounts.
    case kPaintCode:
        if (!TypedCode::load(m_maSC.get(), QStringLiteral("MASCID"), value, TypedCode::repairCodeCatalogue()))
            return false;
        if (!tinhThanhTien(row, value, value, q0, discount, price, vat, &amounts))
            return false;
        writeAmounts(row, amounts, vat);
        break;
    // A team edit uses the quantity q0 as the units of the cost. For example, a rate of 50,000 and
    // a quantity of 2 give a cost of 100,000. Pricing still uses the stored code.
    case kPaintTeam:
        // No team: stored so, without pricing.
        if (value.toString().isEmpty())
            break;
        if (!priceCost(row, value, value, q0, &cost)
            || !tinhThanhTien(row, value, code, q0, discount, price, vat, &amounts))
            return false;
        storeCell(row, kPaintCost, double(cost));
        writeAmounts(row, amounts, vat);
        break;
    case kPaintNorm: {
        // The norm's default labour units replace the units cell and give the cost with the
        // current team. The norm's description and unit overwrite those cells.
        if (!TypedCode::load(m_dinhMuc.get(), QStringLiteral("DINHMUCDONGSONID"), value, TypedCode::normCatalogue()))
            return false;
        const double units = m_dinhMuc->SO_LUONG_MAC_DINH->toDouble();
        if (!priceCost(row, value, team, units, &cost)
            || !tinhThanhTien(row, value, code, q0, discount, price, vat, &amounts))
            return false;
        storeCell(row, kPaintDescription, m_dinhMuc->DIEN_GIAI->toString());
        storeCell(row, kPaintUnit, m_dinhMuc->TEN_DVT->toString());
        storeCell(row, kPaintUnits, units);
        storeCell(row, kPaintCost, double(cost));
        writeAmounts(row, amounts, vat);
        break;
    }
    case kPaintQuantity:
        // Only the amounts change; the cost keeps its value.
        if (!tinhThanhTien(row, value, code, value.toDouble(), discount, price, vat, &amounts))
            return false;
        writeAmounts(row, amounts, vat);
        break;
    case kPaintUnits:
        // Labour units change only the cost. Amounts are not recomputed, and the signal carries 0
        // rather than a net amount.
        if (!acceptLineUnits(value) || !priceCost(row, value, team, value.toDouble(), &cost))
            return false;
        storeCell(row, kPaintCost, double(cost));
        emit thanhTienThayDoi(0);
        break;
    case kPaintPrice:
        if (!acceptLinePrice(value) || !tinhThanhTien(row, value, code, q0, discount, value, vat, &amounts))
            return false;
        writeAmounts(row, amounts, vat);
        break;
    case kPaintVat:
        // The typed rate is used for pricing and also written back by writeAmounts as the line's
        // VAT.
        if (!acceptLineVat(value) || !tinhThanhTien(row, value, code, q0, discount, price, value.toDouble(), &amounts))
            return false;
        writeAmounts(row, amounts, value.toDouble());
        break;
    default: // kPaintDiscount
        // The discount is checked against the code as m_maSC holds it and the line's stored code
        // key.
        if (!discountAllowed(value, m_maSC.get(), code))
            return false;
        if (!tinhThanhTien(row, value, code, q0, value.toDouble(), price, vat, &amounts))
            return false;
        writeAmounts(row, amounts, vat);
        break;
    }
    // Every branch that gets this far, including an empty team, ends by storing the typed value in
    // its own cell. That result is the edit's result.
    return storeCell(row, index.column(), value);
}

bool BodyPaintLabourModel::priceCost(int row, const QVariant &typed, const QVariant &teamKey, double units,
                                     qint64 *cost)
{
    qint64 rate = 0;
    if (!readTeamRate(row, m_toSC.get(), teamKey, &rate))
        return false;
    // exactAmount fails when the product passes the largest amount. refuseAmount then tells the
    // clerk, and its result is returned. For example, a rate of 120,000 times 1.5 units gives
    // 180,000.
    return exactAmount(double(rate) * units, cost) || refuseAmount(typed);
}

bool BodyPaintLabourModel::tinhThanhTien(int row, const QVariant &typed, const QVariant &codeKey, double quantity,
                                        double discount, const QVariant &price, double vat,
                                        QMap<int, qint64> *amounts)
{
    // The map is cleared first, so an early return never leaves amounts from an earlier call.
    amounts->clear();
    const Lookup read =
        readForPricing(row, m_maSC.get(), QStringLiteral("MASCID"), codeKey, QStringLiteral("mã sửa chữa"));
    // Only a refused lookup stops pricing. Any other outcome goes on, and kPaintCodeReadKey
    // records whether the code was actually read.
    if (read == Lookup::Refused)
        return false;
    // A line without its unit price yet has nothing to price.
    if (price.isNull())
        return true;
    qint64 unitPrice = 0;
    // amounts stays empty when the price fails exactAmount or computeLineAmounts gives nothing.
    // Either way the edit is refused below.
    if (exactAmount(price.toDouble(), &unitPrice))
        *amounts = computeLineAmounts(unitPrice, quantity, discount, vat);
    if (amounts->isEmpty())
        return refuseAmount(typed);
    amounts->insert(kPaintUnitPriceKey, unitPrice);
    amounts->insert(kPaintCodeReadKey, read == Lookup::Read);
    return true;
}

void BodyPaintLabourModel::writeAmounts(int row, const QMap<int, qint64> &amounts, double vat)
{
    // Empty amounts come from a line with a null price. Its cells are kept and cannotPrice is
    // called instead.
    if (amounts.isEmpty()) {
        cannotPrice();
        return;
    }
    const qint64 net = amounts.value(LineNet);
    const qint64 discountAmount = amounts.value(LineDiscount);
    storeCell(row, kPaintPrice, amounts.value(kPaintUnitPriceKey));
    storeCell(row, kPaintVat, vat);
    storeCell(row, kPaintAmount, net);
    storeCell(row, kPaintDiscountAmount, discountAmount);
    // Partner cells are written only when the code was read. When the code's THEO_GIA_BAN is set
    // the partner amount is 0; otherwise it is the discount amount.
    if (amounts.value(kPaintCodeReadKey)) {
        storeCell(row, kPaintPartnerAmount, m_maSC->THEO_GIA_BAN->toBool() ? qint64(0) : discountAmount);
        storeCell(row, kPaintPartnerName, m_maSC->TEN_DOI_TAC->toString());
    }
    emit thanhTienThayDoi(int(net));
}
