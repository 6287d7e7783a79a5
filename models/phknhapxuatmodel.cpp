/*
 * Holds the lines of a stock receipt or issue and routes edits by column. A part code is looked up
 * into m_vtpt, the line amount is checked, and then name, unit, prices and stock are copied and
 * the row is priced. A VAT edit goes to ghiVat, and a quantity edit is only checked. ghi writes
 * straight to QSqlTableModel, skipping these checks, so derived cells never start pricing again.
 * m_tong is the running sum of the amount column kept by LineTableModel.
 */
#include "phknhapxuatmodel.h"

#include "pendingwrite.h"
#include "lineamounts.h"
#include "notifier.h"
#include "typedcode.h"
#include "vtpt.h"

#include <QtMath>

PHKNhapXuatModel::PHKNhapXuatModel(QObject *parent, QSqlDatabase db)
    : LineTableModel(parent, db)
    , m_vtpt(new Vtpt)
    , m_tong(keepSum(ColThanhTien, [](const QVariant &cell) { return qint64(cell.toLongLong()); }))
{
}

PHKNhapXuatModel::~PHKNhapXuatModel() = default;

bool PHKNhapXuatModel::ghi(int row, int column, const QVariant &value)
{
    return QSqlTableModel::setData(index(row, column), value, Qt::EditRole);
}

bool PHKNhapXuatModel::setData(const QModelIndex &idx, const QVariant &value, int role)
{
    // An accepted quantity is stored as it is; the row is priced again only when its part code or
    // VAT is written.
    if (idx.isValid() && role == Qt::EditRole && idx.column() == ColSoLuong && !acceptLineQuantity(value))
        return false;
    if (idx.isValid() && role == Qt::EditRole && idx.column() == ColVat)
        return ghiVat(idx.row(), value);
    if (!idx.isValid() || role != Qt::EditRole || idx.column() != ColVtpt)
        return QSqlTableModel::setData(idx, value, role);

    const int row = idx.row();
    // A code the catalogue lacks returns here, before any cell of the row is written.
    if (!TypedCode::loadStocked(m_vtpt.get(), value))
        return false;
    // A part whose price would take the line past the largest amount is
    // refused before anything of the line is written.
    const double soLuong = index(row, ColSoLuong).data().toDouble();
    qint64 donGia = 0;
    if (!exactAmount(m_vtpt->DON_GIA_BAN->toDouble(), &donGia)
        || computeLineAmounts(donGia, soLuong, 0, index(row, ColVat).data().toDouble()).isEmpty()) {
        refuseLineAmount(value);
        return false;
    }
    // Name, unit, catalogue price and stock on hand are written first, because tinhThanhTien and
    // ghiThanhTien read ColDonGiaBan and ColTonHT back from the row.
    ghi(row, ColTen, m_vtpt->TEN_VTPT->toString());
    ghi(row, ColDvt, m_vtpt->TEN_DVT->toString());
    ghi(row, ColDonGiaBan, m_vtpt->DON_GIA_BAN->toDouble());
    ghi(row, ColTonHT, double(m_vtpt->slTonHT()));
    tinhThanhTien(row, soLuong, 0);
    // The part code itself is stored last, after every derived cell.
    return QSqlTableModel::setData(idx, value, role);
}

Qt::ItemFlags PHKNhapXuatModel::flags(const QModelIndex &idx) const
{
    // Only the part code and VAT cells are enabled; the others carry the editable flag without the
    // enabled one, so views do not edit them.
    if (idx.column() == ColVtpt || idx.column() == ColVat)
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::ItemIsEditable;
}

qint64 PHKNhapXuatModel::tinhTongTien() const
{
    // A line marked for deletion is not written, and does not count.
    return sum(m_tong);
}

bool PHKNhapXuatModel::ghiVat(int row, const QVariant &value)
{
    if (!acceptLineVat(value))
        return false;
    // A line with its part is priced again at the new rate; one whose amount
    // would pass the largest amount keeps its rate.
    const bool coMa = !index(row, ColVtpt).data().toString().isEmpty();
    const QMap<int, qint64> tien =
        computeLineAmounts(roundDong(index(row, ColDonGiaBan).data().toDouble()),
                           index(row, ColSoLuong).data().toDouble(), 0, value.toDouble());
    if (coMa && tien.isEmpty()) {
        refuseLineAmount(value);
        return false;
    }
    // The rate is stored before ghiThanhTien, because ghiThanhTien reads ColVat back from the row.
    if (!QSqlTableModel::setData(index(row, ColVat), value, Qt::EditRole))
        return false;
    if (coMa)
        ghiThanhTien(row, index(row, ColSoLuong).data().toDouble(), 0);
    return true;
}

qint64 PHKNhapXuatModel::ghiThanhTien(int row, double soLuong, double giamGia)
{
    // The unit price is the catalogue price rounded to whole dong. The amount is the LineNet entry
    // of the map, or 0 when the map is empty.
    const qint64 donGia = roundDong(index(row, ColDonGiaBan).data().toDouble());
    const QMap<int, qint64> tien =
        computeLineAmounts(donGia, soLuong, giamGia, index(row, ColVat).data().toDouble());
    const qint64 thanhTien = tien.value(LineNet, 0);
    ghi(row, ColDonGia, donGia);
    ghi(row, ColThanhTien, thanhTien);
    emit thanhTienThayDoi(int(thanhTien));
    return thanhTien;
}

void PHKNhapXuatModel::tinhThanhTien(int row, double soLuong, double giamGia)
{
    // The stock on hand and both multipliers are read first; the stock on hand is then copied into
    // the stock-before column.
    const double tonTruoc = index(row, ColTonHT).data().toDouble();
    const qint64 heSo2 = index(row, ColHeSo2).data().toLongLong();
    const qint64 heSo1 = index(row, ColHeSo1).data().toLongLong();

    ghiThanhTien(row, soLuong, giamGia);
    ghi(row, ColTonTruoc, tonTruoc);

    const bool phieuNhap = index(row, ColPhieuNhap).data().toBool();
    // Example: with 10 in stock, a receipt of 3 gives 13. An issue of 12 gives -2, which raises
    // the warning and leaves ColTonSau as it was.
    const double tonSau = phieuNhap ? tonTruoc + soLuong : tonTruoc - soLuong;
    if (phieuNhap || tonSau >= 0) {
        ghi(row, ColTonSau, tonSau);
    } else {
        Notifier::warning(nullptr, QStringLiteral("Không đủ số hàng trong kho để xuất"),
                          QStringLiteral("Số lượng hàng trong kho khô đủ để xuất cho vật tư này ")
                              + index(row, ColTen).data().toString());
    }
    // Example: multiplier 5000 with 10 in stock before gives a value before of 50000.
    ghi(row, ColGiaTriTruoc, double(heSo2) * tonTruoc);
    ghi(row, ColGiaTriSau, double(heSo1) * tonSau);
}
