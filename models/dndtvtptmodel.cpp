/*
 * Implements the line model declared in dndtvtptmodel.h. Edits to the part code or the quantity
 * run through tinhTien, which turns the sale price into a whole amount and asks computeLineAmounts
 * for the line's amounts. tinhThanhTien then writes the result into the unit price and line amount
 * cells. One Vtpt object is held for the model's lifetime and is reloaded on every part code edit.
 * The running total comes from a sum registered with LineTableModel in the constructor.
 */
#include "dndtvtptmodel.h"

#include "pendingwrite.h"
#include "lineamounts.h"
#include "typedcode.h"
#include "vtpt.h"

#include <QSqlRecord>

namespace {
const int kDvt = 1;
const int kMaVtpt = 2;
const int kTenVtpt = 3;
const int kTenDvt = 4;
const int kSoLuong = 5;
const int kCotVat = 6;
const int kDonGia = 7;
const int kThanhTien = 8;
const int kTonHt = 9;
const int kGiaBan = 11;
} // namespace

// An invalid db falls back to the default connection. keepSum registers a sum over the line amount
// column, reading each cell as a 64-bit integer, and the int it returns is what tinhTongTien
// passes to sum().
DndtVTPTModel::DndtVTPTModel(QObject *parent, QSqlDatabase db)
    : LineTableModel(parent, db.isValid() ? db : QSqlDatabase::database())
    , m_vtpt(new Vtpt)
    , m_tong(keepSum(kThanhTien, [](const QVariant &cell) { return qint64(cell.toLongLong()); }))
{
}

DndtVTPTModel::~DndtVTPTModel() = default;

bool DndtVTPTModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits to a valid cell are priced; every other role passes straight to QSqlTableModel.
    if (role != Qt::EditRole || !index.isValid())
        return QSqlTableModel::setData(index, value, role);
    const int row = index.row();
    const double giamGia = record(row).value(QStringLiteral("GIAM_GIA")).toDouble();
    if (index.column() == kMaVtpt) {
        if (!TypedCode::loadStocked(m_vtpt.get(), value))
            return false;
        // A part whose price would take the line past the largest amount
        // is refused before anything of the line is written.
        if (tinhTien(m_vtpt->DON_GIA_BAN->toDouble(), data(this->index(row, kSoLuong), Qt::DisplayRole).toDouble(),
                     giamGia, data(this->index(row, kCotVat), Qt::DisplayRole).toDouble())
                .isEmpty()) {
            refuseLineAmount(value);
            return false;
        }
        // The part's cells are written before pricing because tinhThanhTien reads the price back
        // from column 11; the code cell itself is stored last.
        QSqlTableModel::setData(this->index(row, kTenVtpt), m_vtpt->TEN_VTPT->toString(), Qt::EditRole);
        QSqlTableModel::setData(this->index(row, kTenDvt), m_vtpt->TEN_DVT->toString(), Qt::EditRole);
        QSqlTableModel::setData(this->index(row, kTonHt), double(m_vtpt->slTonHT()), Qt::EditRole);
        QSqlTableModel::setData(this->index(row, kDvt), m_vtpt->DVTID.get(), Qt::EditRole);
        QSqlTableModel::setData(this->index(row, kGiaBan), m_vtpt->DON_GIA_BAN.get(), Qt::EditRole);
        tinhThanhTien(row, data(this->index(row, kSoLuong), Qt::DisplayRole).toDouble(), giamGia);
        return QSqlTableModel::setData(index, value, Qt::EditRole);
    }
    if (index.column() == kSoLuong) {
        if (!acceptLineQuantity(value))
            return false;
        // The line is priced with the new quantity before that quantity is stored; on failure,
        // neither the amounts nor the quantity change.
        if (!tinhThanhTien(row, value.toDouble(), giamGia)) {
            refuseLineAmount(value);
            return false;
        }
    }
    return QSqlTableModel::setData(index, value, Qt::EditRole);
}

Qt::ItemFlags DndtVTPTModel::flags(const QModelIndex &index) const
{
    if (index.column() == kMaVtpt || index.column() == kSoLuong)
        return Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::ItemIsEditable;
}

// The unit price (key -1) and the amounts of a line; empty when one would
// pass the largest amount.
QMap<int, qint64> DndtVTPTModel::tinhTien(double giaBan, double soLuong, double giamGia, double vat)
{
    qint64 donGia = 0;
    // When exactAmount cannot give the price as a whole amount, the result is empty, so callers
    // refuse the line.
    if (!exactAmount(giaBan, &donGia))
        return {};
    QMap<int, qint64> tien = computeLineAmounts(donGia, soLuong, giamGia, vat);
    // Key -1 carries the unit price alongside the amounts, and it is added only when the amounts
    // fit.
    if (!tien.isEmpty())
        tien.insert(-1, donGia);
    return tien;
}

bool DndtVTPTModel::tinhThanhTien(int row, double soLuong, double giamGia)
{
    const QMap<int, qint64> tien = tinhTien(data(index(row, kGiaBan), Qt::DisplayRole).toDouble(), soLuong, giamGia,
                                            data(index(row, kCotVat), Qt::DisplayRole).toDouble());
    if (tien.isEmpty())
        return false;
    const qint64 thanhTien = tien.value(LineNet);
    QSqlTableModel::setData(index(row, kDonGia), tien.value(-1), Qt::EditRole);
    QSqlTableModel::setData(index(row, kThanhTien), thanhTien, Qt::EditRole);
    emit thanhTienThayDoi(int(thanhTien));
    return true;
}

qint64 DndtVTPTModel::tinhTongTien() const
{
    // A line marked for deletion is not written, and does not count.
    return sum(m_tong);
}
