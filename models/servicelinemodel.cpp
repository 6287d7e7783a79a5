/*
 * Base for service line tables. It keeps running sums of one amount column and one cost column and
 * sends edits of driving columns through priceEdit after a quantity check. Subclasses choose the
 * locked lines, the quantity column and the header labels. Helpers read system parameters from
 * thamSo (0 when it is absent), load lookup records by key, and warn when pricing cannot read a
 * record.
 */
#include "servicelinemodel.h"

#include "dqmodel.h"
#include "dqwhere.h"
#include "lineamounts.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "masc.h"
#include "notifier.h"
#include "pendingwrite.h"
#include "tosc.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlRecord>

namespace {

// Amount cells are summed as whole numbers; cost cells are rounded to whole dong first.
qint64 wholeAmount(const QVariant &cell)
{
    return cell.toLongLong();
}

qint64 costInDong(const QVariant &cell)
{
    return roundDong(cell.toDouble());
}

} // namespace

// Both column numbers are fixed when the model is built; the model is made with a default
// QSqlDatabase handle.
ServiceLineModel::ServiceLineModel(int amountColumn, int costColumn, QObject *parent)
    : LineTableModel(parent, QSqlDatabase())
    , m_amountColumn(amountColumn)
    , m_costColumn(costColumn)
    , m_amountSum(keepSum(amountColumn, wholeAmount))
    , m_costSum(keepSum(costColumn, costInDong))
{
}

ServiceLineModel::~ServiceLineModel() = default;

qint64 ServiceLineModel::tinhTongTien()
{
    // Reading the total also refreshes m_tongGiaVon, so the cost total is current only after this
    // call.
    m_tongGiaVon = sum(m_costSum);
    return sum(m_amountSum);
}

bool ServiceLineModel::isRowRemoved(int row) const
{
    return ::isRowRemoved(this, row);
}

bool ServiceLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Other roles, invalid indexes and columns that do not drive pricing are stored directly.
    if (role != Qt::EditRole || !index.isValid() || !isDrivingColumn(index.column()))
        return QSqlTableModel::setData(index, value, role);
    // The default quantityColumn is -1, so no quantity check runs unless a subclass names a
    // column.
    if (index.column() == quantityColumn() && !acceptLineQuantity(value))
        return false;
    return priceEdit(index, value);
}

Qt::ItemFlags ServiceLineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return QSqlTableModel::flags(index);
    // A locked line or a non-editable cell gets the editable flag without the enabled one, so
    // views do not edit it.
    if (isLineLocked(index.row()) || !isEditableCell(index.row(), index.column()))
        return Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant ServiceLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString label = headerLabel(section);
        // An empty label from the subclass falls back to the base header.
        if (!label.isEmpty())
            return label;
    }
    return QSqlTableModel::headerData(section, orientation, role);
}

bool ServiceLineModel::isLineLocked(int) const
{
    return false;
}

int ServiceLineModel::quantityColumn() const
{
    return -1;
}

QString ServiceLineModel::headerLabel(int) const
{
    return QString();
}

bool ServiceLineModel::storeCell(int row, int column, const QVariant &value)
{
    // Writes skip this class's setData, so derived cells never start pricing again.
    return QSqlTableModel::setData(index(row, column), value, Qt::EditRole);
}

QVariant ServiceLineModel::cell(int row, int column) const
{
    return data(index(row, column), Qt::EditRole);
}

QVariant ServiceLineModel::named(int row, const QString &column) const
{
    return record(row).value(column);
}

bool ServiceLineModel::anyFlagSet(int row, int first, int second) const
{
    return data(index(row, first), Qt::DisplayRole).toBool() || data(index(row, second), Qt::DisplayRole).toBool();
}

bool ServiceLineModel::loadBy(DQModel *record, const QString &column, const QVariant &key)
{
    // A null record, a null key or an empty key text returns false without querying.
    if (!record || key.isNull() || key.toString().isEmpty())
        return false;
    return record->load(DQWhere(column, QStringLiteral("="), key.toString()));
}

bool ServiceLineModel::discountAllowed(const QVariant &value, MaSC *code, const QVariant &codeKey)
{
    bool ok = false;
    const double discount = value.toDouble(&ok);
    // Example: a value that is not a number, or 120, is refused. With a sale-price code and a
    // maximum of 10, 15 is refused and 8 is allowed.
    if (!ok || discount > 100.0)
        return false;
    // The cap applies only when the code loads and is priced by sale price; a code that does not
    // load leaves the discount allowed.
    if (loadBy(code, QStringLiteral("MASCID"), codeKey) && code->THEO_GIA_BAN->toBool() && discount > maxDiscount())
        return false;
    return true;
}

ServiceLineModel::Lookup ServiceLineModel::readForPricing(int row, DQModel *record, const QString &column,
                                                          const QVariant &key, const QString &what)
{
    // A missing key gives NoKey with no query and no message.
    if (key.isNull() || key.toString().isEmpty())
        return Lookup::NoKey;
    if (record->load(DQWhere(column, QStringLiteral("="), key.toString())))
        return Lookup::Read;
    // The message numbers rows from 1 and includes the load failure reason.
    Notifier::warning(nullptr, QStringLiteral("Không tính được thành tiền"),
                      QStringLiteral("Không tính được thành tiền dòng %1 nên giá trị vừa nhập chưa được nhận. "
                                     "Không đọc được %2 %3: %4")
                          .arg(QString::number(row + 1), what, key.toString(), LoadFailure::reason(*record)));
    return Lookup::Refused;
}

bool ServiceLineModel::readTeamRate(int row, ToSC *team, const QVariant &teamKey, qint64 *rate)
{
    *rate = 0;
    const Lookup read = readForPricing(row, team, QStringLiteral("TOSUACHUAID"), teamKey, QStringLiteral("tổ sửa chữa"));
    if (read == Lookup::Read) {
        // When both team flags are set, the body/paint rate wins over the TQ rate.
        if (team->IS_DONG_SON->toBool())
            *rate = rateBodyPaint();
        else if (team->IS_TQ->toBool())
            *rate = rateTq();
    }
    // NoKey counts as success, with the rate left at 0.
    return read != Lookup::Refused;
}

double ServiceLineModel::lineVat(int row, int column) const
{
    const QVariant own = cell(row, column);
    bool ok = false;
    const double vat = own.toDouble(&ok);
    // The line's own VAT is used when it is a number; a null or non-numeric cell falls back to the
    // system VAT.
    return !own.isNull() && ok ? vat : vatPercent();
}

double ServiceLineModel::vatPercent()
{
    // This parameter helper and the ones after it give 0 when thamSo is absent.
    return thamSo ? double(thamSo->VAT) : 0.0;
}

double ServiceLineModel::maxDiscount()
{
    return thamSo ? double(thamSo->DV_MUC_GIAM_TOI_DA) : 0.0;
}

qint64 ServiceLineModel::rateBodyPaint()
{
    return thamSo ? thamSo->DV_DON_GIA_CONG_KTV_DS : 0;
}

qint64 ServiceLineModel::rateTq()
{
    return thamSo ? thamSo->DV_DON_GIA_CONG_KTV_TQ : 0;
}

qint64 ServiceLineModel::rateCustomer()
{
    return thamSo ? thamSo->DV_DON_GIA_CONG_TINH_KHACH : 0;
}

qint64 ServiceLineModel::rateQzt()
{
    return thamSo ? thamSo->DV_DON_GIA_QZT : 0;
}

void ServiceLineModel::cannotPrice()
{
    // Only logs to the line-edit category; nothing is shown to the user.
    qCDebug(lcLineEdits) << "khong tinh tien cho vtpt";
}

bool ServiceLineModel::refuseAmount(const QVariant &typed)
{
    refuseLineAmount(typed);
    // Always false, so callers can return its result directly.
    return false;
}
