/*
 * A table model for the parts lines of either a repair order or a quotation; m_cols.order selects
 * which. The editable cells are code, part, quantity and discount. Editing one goes through
 * priceEdit, which looks up the typed value, re-prices the line in tinhTien, and writes the typed
 * value only after that succeeds. tinhTien reads the code and part records into the shared buffers
 * m_maSC and m_vtpt. It derives the unit price, writes unit price, VAT, net, discount and partner
 * amount, and emits thanhTienThayDoi.
 */
#include "partslinemodel.h"

#include "dqwhere.h"
#include "lineamounts.h"
#include "masc.h"
#include "typedcode.h"
#include "vtpt.h"

#include <QDebug>

namespace {
// These column positions are fixed. Amount, cost, discount, VAT and partner columns come from the
// Columns passed in.
const int kPartsCode = 2;
const int kPartsPart = 3;
const int kPartsName = 4;
const int kPartsUnit = 5;
const int kPartsQuantity = 6;
const int kPartsLocation = 7;
// Either of these two flag columns locks a line.
const int kPartsLockA = 8;
const int kPartsLockB = 9;
const int kPartsStock = 11;
}

// The base class receives the amount and cost columns. One MaSC and one Vtpt are created as lookup
// buffers reused by every edit.
PartsLineModel::PartsLineModel(const Columns &columns, QObject *parent)
    : ServiceLineModel(columns.amount, columns.cost, parent)
    , m_cols(columns)
    , m_maSC(new MaSC)
    , m_vtpt(new Vtpt)
{
}

PartsLineModel::~PartsLineModel() = default;

bool PartsLineModel::isDrivingColumn(int column) const
{
    // The driving columns are exactly the editable ones: code, part, quantity and the configured
    // discount column.
    return column == kPartsCode || column == kPartsPart || column == kPartsQuantity || column == m_cols.discount;
}

int PartsLineModel::quantityColumn() const
{
    return kPartsQuantity;
}

bool PartsLineModel::isEditableCell(int, int column) const
{
    return column == kPartsCode || column == kPartsPart || column == kPartsQuantity || column == m_cols.discount;
}

bool PartsLineModel::isLineLocked(int row) const
{
    // Lines lock only in order mode; quotation lines never lock.
    return m_cols.order && anyFlagSet(row, kPartsLockA, kPartsLockB);
}

bool PartsLineModel::priceEdit(const QModelIndex &index, const QVariant &value)
{
    const int row = index.row();
    const int column = index.column();
    // A line that cannot be priced (its code or part not read, an amount
    // past the largest amount) refuses the edit before anything of it is
    // written.
    if (column == kPartsCode) {
        // The typed code must be found in the repair-code catalogue, or the edit is refused with
        // nothing written.
        if (!TypedCode::load(m_maSC.get(), QStringLiteral("MASCID"), value, TypedCode::repairCodeCatalogue()))
            return false;
        // The typed code is passed as both the typed value and the code key, because the row's
        // MASCID cell still holds the old code.
        if (!tinhTien(row, value, value, named(row, QStringLiteral("VTPTID")),
                      named(row, QStringLiteral("SL_YEU_CAU")).toDouble(), named(row, QStringLiteral("GIAM_GIA")).toDouble()))
            return false;
        // The pricing has read the whole row of the code (the order reads
        // it first).
        if (m_cols.order)
            storeCell(row, m_cols.partnerName, m_maSC->TEN_DOI_TAC->toString());
    } else if (column == kPartsPart) {
        // Order mode accepts only stocked parts; quotation mode searches the whole parts
        // catalogue.
        const bool found = m_cols.order
                               ? TypedCode::loadStocked(m_vtpt.get(), value)
                               : TypedCode::load(m_vtpt.get(), QStringLiteral("VTPTID"), value, TypedCode::partsCatalogue());
        if (!found)
            return false;
        // The lookup's name, unit, place and stock, before the pricing
        // loads the part again.
        const QString name = m_vtpt->TEN_VTPT->toString();
        const QString unit = m_vtpt->TEN_DVT->toString();
        const QString location = m_vtpt->viTriKho();
        const double stock = double(m_vtpt->slTonHT());
        // Here quantity and discount are read from the display cells, while the other branches
        // read SL_YEU_CAU and GIAM_GIA by name.
        if (!tinhTien(row, value, named(row, QStringLiteral("MASCID")), value,
                      data(this->index(row, kPartsQuantity), Qt::DisplayRole).toDouble(),
                      data(this->index(row, m_cols.discount), Qt::DisplayRole).toDouble()))
            return false;
        // Name and unit are written only after pricing succeeds, so a refused part leaves the old
        // name and unit.
        storeCell(row, kPartsName, name);
        storeCell(row, kPartsUnit, unit);
        // Location and stock are shown only on order lines.
        if (m_cols.order) {
            storeCell(row, kPartsLocation, location);
            storeCell(row, kPartsStock, stock);
        }
    } else if (column == kPartsQuantity) {
        // The new quantity goes straight into pricing; code, part and discount keep their current
        // values.
        if (!tinhTien(row, value, named(row, QStringLiteral("MASCID")), named(row, QStringLiteral("VTPTID")),
                      value.toDouble(), named(row, QStringLiteral("GIAM_GIA")).toDouble()))
            return false;
    } else {
        // Any column other than code, part and quantity is treated as the discount.
        const QVariant codeKey = named(row, QStringLiteral("MASCID"));
        // discountAllowed checks the typed discount against the line's repair code before any
        // pricing.
        if (!discountAllowed(value, m_maSC.get(), codeKey))
            return false;
        if (!tinhTien(row, value, codeKey, named(row, QStringLiteral("VTPTID")),
                      named(row, QStringLiteral("SL_YEU_CAU")).toDouble(), value.toDouble()))
            return false;
    }
    // The typed value is written last. It is also written when tinhTien returned true without
    // pricing because a key was missing.
    return storeCell(row, column, value);
}

bool PartsLineModel::tinhTien(int row, const QVariant &typed, const QVariant &codeKey, const QVariant &partKey,
                              double quantity, double discount)
{
    // The order reads the code first, the quotation the part; a line that
    // lacks the first is not priced, and the second is not read.
    auto readCode = [&] {
        return readForPricing(row, m_maSC.get(), QStringLiteral("MASCID"), codeKey, QStringLiteral("mã sửa chữa"));
    };
    auto readPart = [&] {
        return readForPricing(row, m_vtpt.get(), QStringLiteral("VTPTID"), partKey, QStringLiteral("phụ tùng"));
    };
    // Example in order mode: the code is read first, and only if it is found is the part read. A
    // code with no key stops there, and the part is not read.
    Lookup read = m_cols.order ? readCode() : readPart();
    if (read == Lookup::Read)
        read = m_cols.order ? readPart() : readCode();
    if (read == Lookup::Refused)
        return false;
    // A missing key marks the line as unpriceable but is not a refusal, so priceEdit still stores
    // the typed value.
    if (read == Lookup::NoKey) {
        cannotPrice();
        return true;
    }
    // The code's THEO_GIA_BAN flag selects the part's sale price DON_GIA_BAN instead of
    // DON_GIA_DL.
    const bool salePrice = m_maSC->THEO_GIA_BAN->toBool();
    qint64 base = 0;
    qint64 unitPrice = 0;
    // The base price is scaled by the code's coefficient. For example, a base of 100000 with
    // HE_SO_TINH_GIA_VT 1.2 gives a unit price of 120000. If either amount is not exact, the edit
    // is refused through refuseAmount.
    if (!exactAmount(salePrice ? m_vtpt->DON_GIA_BAN->toDouble() : m_vtpt->DON_GIA_DL->toDouble(), &base)
        || !exactAmount(double(base) * m_maSC->HE_SO_TINH_GIA_VT->toDouble(), &unitPrice))
        return refuseAmount(typed);
    const double vat = lineVat(row, m_cols.vat);
    const QMap<int, qint64> amounts = computeLineAmounts(unitPrice, quantity, discount, vat);
    // An empty map means the line amounts could not be computed, and the edit is refused.
    if (amounts.isEmpty())
        return refuseAmount(typed);
    const qint64 net = amounts.value(LineNet);
    // At sale price the partner gets 0; otherwise the partner gets the full net amount. For
    // example, a net of 240000 gives a partner amount of 240000.
    const qint64 partner = salePrice ? 0 : net;
    if (!m_cols.order)
        qCDebug(lcLineEdits) << "don gia vtpt " << unitPrice << roundDong(m_vtpt->DON_GIA_DL->toDouble());
    storeCell(row, m_cols.unitPrice, unitPrice);
    storeCell(row, m_cols.vat, vat);
    storeCell(row, m_cols.amount, net);
    storeCell(row, m_cols.discountAmount, amounts.value(LineDiscount));
    // Both modes write the same amounts. Order mode emits the new net before storing the partner
    // amount; quotation mode also writes the partner name and emits last.
    if (m_cols.order) {
        emit thanhTienThayDoi(int(net));
        storeCell(row, m_cols.partnerAmount, partner);
    } else {
        storeCell(row, m_cols.partnerAmount, partner);
        storeCell(row, m_cols.partnerName, m_maSC->TEN_DOI_TAC->toString());
        emit thanhTienThayDoi(int(net));
    }
    return true;
}
