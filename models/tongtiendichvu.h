#pragma once

#include <QtGlobal>

#include <initializer_list>

// Totals, profit and the customer's commission of a service document
// (quotation, repair order, parts sale), from its tab amounts and costs.
//
// The document total is the sum of the tabs that are charged; the net is the
// total without VAT, floor(total / (1 + VAT/100) + 0.5); the profit is the net
// less the cost of every tab; the commission that may be paid is
// floor(net × rate / 100 + 0.5), 0 when the total is under the minimum
// turnover. The commission box follows the check box: checked, and the
// commission that may be paid is at least the minimum payout, the box may
// hold up to that commission and is set to it; otherwise it holds 0.
struct ThamSoHoaHong
{
    double vat = 0;            // VAT %
    double tiLe = 0;           // commission % of the net
    qint64 minDoanhThu = 0;    // minimum document total for a commission
    qint64 minChi = 0;         // minimum commission paid

    // The workshop's parameters (0 each before any login).
    static ThamSoHoaHong hienTai();
};

struct HopHoaHong
{
    qint64 toiDa = 0;  // the box's maximum
    qint64 giaTri = 0; // the box's value
};

struct TongTienDichVu
{
    qint64 tongTien = 0;     // TONG_TIEN
    qint64 tongGiaVon = 0;
    qint64 net = 0;
    qint64 loiNhuan = 0;     // LOI_NHUAN
    qint64 hoaHongCoThe = 0; // HOA_HONG_CO_THE
    HopHoaHong hop;          // the commission box after the run
};

// The commission box for this state of the check box.
HopHoaHong hopHoaHong(bool coChi, qint64 hoaHongCoThe, const ThamSoHoaHong &thamSo);

// One run: `tienTinh` the amounts of the charged tabs, `giaVon` the cost of
// every tab.
TongTienDichVu tinhTongTienDichVu(std::initializer_list<qint64> tienTinh, std::initializer_list<qint64> giaVon,
                                  const ThamSoHoaHong &thamSo, bool coChi);
