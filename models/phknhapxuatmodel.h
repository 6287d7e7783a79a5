#pragma once

#include "linetablemodel.h"

#include <QSqlDatabase>

#include <memory>

class Vtpt;

// Lines of a stock receipt or issue (PHK_NHAP_XUAT_CHI_TIET), addressed by
// position: 0 repair-order key, 1 parts-sale key, 3 part code, 4 name, 5 unit,
// 6 quantity, 7 VAT %, 8 unit price, 9 amount, 10 document key, 11 and 12 the
// two multipliers, 13 line date, 14 value after, 15 value before, 16 stock
// after, 17 stock before, 18 issued for its order, 19 receipt flag,
// 21 warehouse, 22 catalogue price, 23 stock on hand.
//
// Writing a part code looks the part up in the current warehouse (a code the
// parts catalogue lacks is refused, saying so: typedcode.h) and prices the
// line with the quantity and VAT % it holds; writing a VAT % prices a line
// that has its part again (a rate outside 0-100 % is refused with a
// message, the line keeping its rate). A quantity that is not a number or
// below zero is refused with a message. Stock balances are only copied onto
// the lines, never changed. The total is kept up to date line by line
// (LineTableModel).
class PHKNhapXuatModel : public LineTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColPhieuSC = 0,
        ColPhieuBanVT = 1,
        ColVtpt = 3,
        ColTen = 4,
        ColDvt = 5,
        ColSoLuong = 6,
        ColVat = 7,
        ColDonGia = 8,
        ColThanhTien = 9,
        ColPhieuNX = 10,
        ColHeSo1 = 11,
        ColHeSo2 = 12,
        ColNgay = 13,
        ColGiaTriSau = 14,
        ColGiaTriTruoc = 15,
        ColTonSau = 16,
        ColTonTruoc = 17,
        ColSuDung = 18,
        ColPhieuNhap = 19,
        ColKho = 21,
        ColDonGiaBan = 22,
        ColTonHT = 23
    };

    explicit PHKNhapXuatModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
    ~PHKNhapXuatModel() override;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Sum of the amounts (position 9) of every row, saved or pending, but
    // those marked for deletion.
    qint64 tinhTongTien() const;
    // Prices one row from its catalogue price and stock (positions 22, 23)
    // and writes price, amount, stock before/after and the two values; an
    // issue that takes more than the stock warns and keeps position 16.
    void tinhThanhTien(int row, double soLuong, double giamGia);

signals:
    void thanhTienThayDoi(int);

private:
    bool ghi(int row, int column, const QVariant &value);
    // The VAT % typed into a row (see above).
    bool ghiVat(int row, const QVariant &value);
    // Writes the row's unit price (its catalogue price) and amount at its
    // VAT %, tells the change and gives the amount.
    qint64 ghiThanhTien(int row, double soLuong, double giamGia);

    std::unique_ptr<Vtpt> m_vtpt;
    int m_tong;
};
