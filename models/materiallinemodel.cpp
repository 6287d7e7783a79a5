#include "materiallinemodel.h"

#include "lineamounts.h"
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
    if (index.column() == kMaterialPart) {
        if (!loadBy(m_vtpt.get(), QStringLiteral("VTPTID"), value))
            return false;
        storeCell(row, kMaterialName, m_vtpt->TEN_VTPT);
        storeCell(row, kMaterialUnit, m_vtpt->TEN_DVT);
        storeCell(row, kMaterialUnitId, m_vtpt->DVTID);
        storeCell(row, m_cols.unitPrice, m_vtpt->DON_GIA_BAN);
        // Code entry prices without the line's discount.
        tinhTien(row, value, data(this->index(row, kMaterialQuantity), Qt::DisplayRole).toDouble(), 0.0);
    } else {
        tinhTien(row, named(row, QStringLiteral("VTPTID")), value.toDouble(),
                 named(row, QStringLiteral("GIAM_GIA")).toDouble());
    }
    return storeCell(row, index.column(), value);
}

void MaterialLineModel::tinhTien(int row, const QVariant &partKey, double quantity, double discount)
{
    if (!loadBy(m_vtpt.get(), QStringLiteral("VTPTID"), partKey)) {
        cannotPrice();
        return;
    }
    const qint64 unitPrice = roundDong(m_vtpt->DON_GIA_BAN->toDouble());
    const QMap<int, qint64> amounts = computeLineAmounts(unitPrice, quantity, discount, vatPercent());
    storeCell(row, m_cols.amount, amounts.value(LineNet));
    // The cost of the whole line, rewritten with every quantity.
    storeCell(row, m_cols.cost, m_vtpt->DON_GIA_DL->toDouble() * quantity);
    emit thanhTienThayDoi(0);
}
