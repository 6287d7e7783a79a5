/*
 * Implements the material-line table model on ServiceLineModel. Columns 2 to 6 and the lock
 * columns are fixed here; the unit price, amount, cost, flag and VAT columns come from the Columns
 * passed in. priceEdit loads the part into the owned Vtpt record, asks amountsFit whether the line
 * can be priced, and only then writes cells and calls tinhTien. The typed value is stored last.
 */
#include "materiallinemodel.h"

#include "lineamounts.h"
#include "typedcode.h"
#include "vtpt.h"

namespace {
const int kMaterialUnitId = 2;
const int kMaterialPart = 3;
const int kMaterialName = 4;
const int kMaterialUnit = 5;
const int kMaterialQuantity = 6;
const int kMaterialLockA = 8;
const int kMaterialLockB = 9;
}

MaterialLineModel::MaterialLineModel(const Columns &columns, const QStringList &labels, QObject *parent)
    : ServiceLineModel(columns.amount, columns.cost, parent)
    , m_cols(columns)
    , m_labels(labels)
    , m_vtpt(new Vtpt)
{
}

MaterialLineModel::~MaterialLineModel() = default;

bool MaterialLineModel::isDrivingColumn(int column) const
{
    return column == kMaterialPart || column == kMaterialQuantity;
}

int MaterialLineModel::quantityColumn() const
{
    return kMaterialQuantity;
}

bool MaterialLineModel::isEditableCell(int, int column) const
{
    return column == kMaterialPart || column == kMaterialQuantity;
}

bool MaterialLineModel::isLineLocked(int row) const
{
    return m_cols.order && anyFlagSet(row, kMaterialLockA, kMaterialLockB);
}

QString MaterialLineModel::headerLabel(int section) const
{
    return section >= 0 && section < m_labels.size() ? m_labels.at(section) : QString();
}

bool MaterialLineModel::priceEdit(const QModelIndex &index, const QVariant &value)
{
    const int row = index.row();
    const double discount = named(row, QStringLiteral("GIAM_GIA")).toDouble();
    const double vat = lineVat(row, m_cols.vat);
    // A line that cannot be priced (its part not read, an amount past the
    // largest amount) refuses the edit before anything of it is written.
    if (index.column() == kMaterialPart) {
        if (!TypedCode::load(m_vtpt.get(), QStringLiteral("VTPTID"), value, TypedCode::partsCatalogue()))
            return false;
        // The quantity is read from column 6's display value, as it stands before this edit.
        const double quantity = data(this->index(row, kMaterialQuantity), Qt::DisplayRole).toDouble();
        if (!amountsFit(value, quantity, discount, vat))
            return false;
        // Name, unit and unit id are written only after amountsFit agreed, so a refused part
        // leaves the line untouched.
        storeCell(row, kMaterialName, m_vtpt->TEN_VTPT);
        storeCell(row, kMaterialUnit, m_vtpt->TEN_DVT);
        storeCell(row, kMaterialUnitId, m_vtpt->DVTID);
        tinhTien(row, quantity, discount, vat);
    } else {
        // A quantity edit re-reads the part by the line's VTPTID, because m_vtpt may still hold a
        // part loaded for another row.
        const Lookup read = readForPricing(row, m_vtpt.get(), QStringLiteral("VTPTID"),
                                           named(row, QStringLiteral("VTPTID")), QStringLiteral("vật tư"));
        if (read == Lookup::Refused || (read == Lookup::Read && !amountsFit(value, value.toDouble(), discount, vat)))
            return false;
        // Any other lookup result (no part on the line) stores the quantity unpriced, after
        // cannotPrice.
        if (read == Lookup::Read)
            tinhTien(row, value.toDouble(), discount, vat);
        else
            cannotPrice();
    }
    return storeCell(row, index.column(), value);
}

bool MaterialLineModel::amountsFit(const QVariant &typed, double quantity, double discount, double vat) const
{
    qint64 unitPrice = 0;
    // Three checks, each refusing with the typed value. The sale price must convert to an exact
    // amount, computeLineAmounts must give a non-empty map, and the cost must stay within the
    // largest amount; for example, a dealer price of 80000 at quantity 3 costs 240000.
    if (!exactAmount(m_vtpt->DON_GIA_BAN->toDouble(), &unitPrice)
        || computeLineAmounts(unitPrice, quantity, discount, vat).isEmpty()
        || !withinLargestAmount(m_vtpt->DON_GIA_DL->toDouble() * quantity))
        return refuseAmount(typed);
    return true;
}

void MaterialLineModel::tinhTien(int row, double quantity, double discount, double vat)
{
    qint64 unitPrice = 0;
    // The conversion result is not checked here because amountsFit has already passed for the same
    // part and price.
    exactAmount(m_vtpt->DON_GIA_BAN->toDouble(), &unitPrice);
    const QMap<int, qint64> amounts = computeLineAmounts(unitPrice, quantity, discount, vat);
    // The unit price as the catalogue has it now, with the amount it gives;
    // the cost of the whole line, rewritten with every quantity.
    storeCell(row, m_cols.unitPrice, m_vtpt->DON_GIA_BAN);
    storeCell(row, m_cols.vat, vat);
    storeCell(row, m_cols.amount, amounts.value(LineNet));
    storeCell(row, m_cols.cost, m_vtpt->DON_GIA_DL->toDouble() * quantity);
    emit thanhTienThayDoi(0);
}
