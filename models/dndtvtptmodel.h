#pragma once

#include "linetablemodel.h"

#include <QMap>
#include <QSqlDatabase>

#include <memory>

class Vtpt;

// Lines of a reserve purchase request (PHK_DN_DU_TRU_CHI_TIET), addressed by
// position: 0 request key, 1 unit id, 2 part code, 3 part name, 4 unit name,
// 5 quantity, 6 VAT %, 7 unit price, 8 line amount, 9 stock on hand,
// 11 catalogue sale price, 13 and 14 two flags, 15 warehouse id.
//
// Writing a part code (position 2) looks the part up in the current warehouse
// (a code the parts catalogue lacks is refused, saying so: typedcode.h) and
// prices the line; writing a quantity (position 5) prices it again; both
// with the row's GIAM_GIA (a quantity that is not a number or below zero is
// refused with a message). Every other cell is stored as it comes. The total
// is kept up to date line by line (LineTableModel).
class DndtVTPTModel : public LineTableModel
{
    Q_OBJECT
public:
    explicit DndtVTPTModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
    ~DndtVTPTModel() override;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Part code and quantity are enabled and editable; every other cell is
    // editable but not enabled (shown greyed). Nothing is selectable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Prices one line from its catalogue price (position 11, rounded to whole
    // đồng) and VAT (position 6): unit price to 7, amount after discount to 8.
    // False, nothing written, when an amount would pass the largest amount
    // (lineamounts.h); the part code and quantity edits are refused then.
    bool tinhThanhTien(int row, double soLuong, double giamGia);
    // Sum of the line amounts (position 8) of every row shown but those
    // marked for deletion, 64-bit.
    qint64 tinhTongTien() const;

signals:
    void thanhTienThayDoi(int);

private:
    static QMap<int, qint64> tinhTien(double giaBan, double soLuong, double giamGia, double vat);

    std::unique_ptr<Vtpt> m_vtpt;
    int m_tong;
};
