#pragma once
// Shared set-up of the purchase-request and stock-receipt tests: the test
// database with the record layer on it, a logged-in user, the system
// parameters (VAT 10 %, current warehouse "1"), two suppliers, order
// templates and parts with stock rows in warehouse 1.

#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace RequestFixture {

inline bool moCsdl()
{
    if (!TestFixture::moCsdl())
        return false;
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    thamSo->VAT = 10;
    TestFixture::dangNhap(QStringLiteral("thukho"), QStringLiteral("Trần Thủ Kho"), false);
    return true;
}

// Empties the tables these tests touch and lays the catalogue down again; the
// error text, empty when all ran.
inline QString datLai()
{
    QString loi = TestDb::clear({"PHK_DN_DU_TRU", "PHK_DN_DU_TRU_CHI_TIET", "PHK_DN_THONG_THUONG",
                                 "PHK_DN_THONG_THUONG_CHI_TIET", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET",
                                 "NHA_CUNG_CAP", "DC_MAU_DON_HANG", "DC_DANH_MUC_VTPT", "TON_KHO", "KHO",
                                 "PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA_VT_DS", "PHIEU_BAN_VT",
                                 "PHIEU_BAN_VT_CHI_TIET", "THAM_SO"});
    if (!loi.isEmpty())
        return loi;
    return TestDb::exec({
        QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_KH, MST, EMAIL, DIA_CHI, DIEN_THOAI, FAX) VALUES "
                       "('NCC0001', 'Cơ khí Việt Phát', '0100987654', 'kd@vietphat.vn', 'Km 12 QL5, Gia Lâm', "
                       "'0243876', '0243877'), "
                       "('NCC0002', 'Phụ tùng Sài Gòn', '0301122334', 'sales@ptsg.vn', '120 Huỳnh Tấn Phát', "
                       "'0283771', NULL)"),
        QStringLiteral("INSERT INTO DC_MAU_DON_HANG (MAUDONHANGID, TEN_MAU) VALUES ('MDH01', 'Định kỳ'), "
                       "('MDH02', 'Đơn gấp')"),
        QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DVTID, DON_GIA_BAN, DON_GIA_DL) "
                       "VALUES ('VT1', 'Lọc dầu', 'Cái', 'DVT1', 12345.5, 10000), "
                       "('VT2', 'Dầu máy', 'Lít', 'DVT3', 50000, 40000), "
                       "('VT3', 'Má phanh', 'Bộ', 'DVT2', 1250000, 1100000), "
                       "('VT9', 'Sơn trắng', 'Lít', 'DVT3', 200000, 150000)"),
        QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES ('VT1', '1', 5, 'A1'), "
                       "('VT2', '1', 9, 'B2'), ('VT3', '1', 0, 'C3'), ('VT9', '2', 4, 'S1')"),
        QStringLiteral("INSERT INTO KHO (KHOID, TEN, VI_TRI) VALUES ('1', 'Kho phụ tùng', 'Gia Lâm'), "
                       "('2', 'Kho sơn', 'Quận 7')"),
        QStringLiteral("INSERT INTO THAM_SO (CTY_NAME, CTY_DIA_CHI, CTY_MST, CTY_TEL, VAT) VALUES "
                       "('Công ty Torvo', '5 Láng Hạ', '0100999', '024 3999', 10)"),
    });
}

using TestFixture::con;
using TestFixture::cot;
using TestFixture::giaTri;

inline QVariant o(const QAbstractItemModel *m, int row, int column)
{
    return m->data(m->index(row, column));
}

} // namespace RequestFixture
