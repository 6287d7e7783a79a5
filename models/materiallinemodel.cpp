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
    // A line whose amounts would pass the largest amount refuses the edit
    // before anything of it is written.
    if (index.column() == kMaterialPart) {
        if (!TypedCode::load(m_vtpt.get(), QStringLiteral("VTPTID"), value, TypedCode::partsCatalogue()))
            return false;
        // Code entry prices without the line's discount.
        if (!tinhTien(row, value, data(this->index(row, kMaterialQuantity), Qt::DisplayRole).toDouble(), 0.0, true))
            return refuseAmount(value);
        storeCell(row, kMaterialName, m_vtpt->TEN_VTPT);
        storeCell(row, kMaterialUnit, m_vtpt->TEN_DVT);
        storeCell(row, kMaterialUnitId, m_vtpt->DVTID);
        storeCell(row, m_cols.unitPrice, m_vtpt->DON_GIA_BAN);
        tinhTien(row, value, data(this->index(row, kMaterialQuantity), Qt::DisplayRole).toDouble(), 0.0);
    } else if (!tinhTien(row, named(row, QStringLiteral("VTPTID")), value.toDouble(),
                         named(row, QStringLiteral("GIAM_GIA")).toDouble())) {
        return refuseAmount(value);
    }
    return storeCell(row, index.column(), value);
}

bool MaterialLineModel::tinhTien(int row, const QVariant &partKey, double quantity, double discount, bool checkOnly)
{
    if (!loadBy(m_vtpt.get(), QStringLiteral("VTPTID"), partKey)) {
        if (!checkOnly)
            cannotPrice();
        return true;
    }
    qint64 unitPrice = 0;
    if (!exactAmount(m_vtpt->DON_GIA_BAN->toDouble(), &unitPrice))
        return false;
    const QMap<int, qint64> amounts = computeLineAmounts(unitPrice, quantity, discount, vatPercent());
    // The cost of the whole line, rewritten with every quantity.
    const double cost = m_vtpt->DON_GIA_DL->toDouble() * quantity;
    if (amounts.isEmpty() || !withinLargestAmount(cost))
        return false;
    if (checkOnly)
        return true;
    storeCell(row, m_cols.amount, amounts.value(LineNet));
    storeCell(row, m_cols.cost, cost);
    emit thanhTienThayDoi(0);
    return true;
}
