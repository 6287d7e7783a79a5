/*
 * Works out a service document's totals from its tab amounts and the workshop's commission
 * parameters. tinhTongTienDichVu adds up the amounts, removes VAT, derives profit and commission,
 * and finally asks hopHoaHong for the box.
 */
#include "tongtiendichvu.h"

#include "lineamounts.h"
#include "loginstate.h"
#include "thamso.h"

ThamSoHoaHong ThamSoHoaHong::hienTai()
{
    ThamSoHoaHong t;
    if (thamSo) {
        t.vat = double(thamSo->VAT);
        t.tiLe = double(thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE);
        t.minDoanhThu = thamSo->DV_MIN_DT_CHO_PHEP_CHI_HH;
        t.minChi = thamSo->DV_MIN_CHI_HH;
    }
    return t;
}

HopHoaHong hopHoaHong(bool coChi, qint64 hoaHongCoThe, const ThamSoHoaHong &thamSo)
{
    HopHoaHong hop;
    // The box stays 0/0 unless it is checked and reaches the minimum payout; with minChi 100000, a
    // commission of 90000 gives 0.
    if (coChi && hoaHongCoThe >= thamSo.minChi) {
        hop.toiDa = hoaHongCoThe;
        hop.giaTri = hoaHongCoThe;
    }
    return hop;
}

TongTienDichVu tinhTongTienDichVu(std::initializer_list<qint64> tienTinh, std::initializer_list<qint64> giaVon,
                                  const ThamSoHoaHong &thamSo, bool coChi)
{
    TongTienDichVu kq;
    for (qint64 tien : tienTinh)
        kq.tongTien += tien;
    for (qint64 von : giaVon)
        kq.tongGiaVon += von;
    // With total 1,100,000 and VAT 10 the net is 1,000,000, and a rate of 5 then gives a
    // commission of 50,000.
    kq.net = roundDong(double(kq.tongTien) / (1.0 + thamSo.vat / 100.0));
    const qint64 hoaHong = roundDong(double(kq.net) * thamSo.tiLe / 100.0);
    kq.loiNhuan = kq.net - kq.tongGiaVon;
    // The commission is always computed but dropped to 0 when the total is below minDoanhThu.
    kq.hoaHongCoThe = kq.tongTien < thamSo.minDoanhThu ? 0 : hoaHong;
    kq.hop = hopHoaHong(coChi, kq.hoaHongCoThe, thamSo);
    return kq;
}
