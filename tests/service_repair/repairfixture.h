#pragma once
// Shared set-up of the repair-order form tests: the test database with the
// record layer on it, a logged-in adviser, the system parameters the form
// reads, a small catalogue (customer, vehicle, kinds of work, repair code,
// parts with stock in warehouse 1) and reads of the stored rows.

#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QAbstractItemModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace RepairFixture {

const char kAdviser[] = "cvdv1";
const char kAdviserName[] = "Nguyễn Cố Vấn";
const char kAdviserTel[] = "0988 111 222";
const char kPlate[] = "29C-111.11";

inline bool moCsdl()
{
    if (!TestFixture::moCsdl())
        return false;
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    thamSo->VAT = 10;
    thamSo->DV_GHI_CHU_QUYET_TOAN = QStringLiteral("Ghi chú quyết toán");
    TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), false);
    return true;
}

// Empties the order tables and lays the catalogue down again; the error text,
// empty when all ran.
inline QString datLai()
{
    QString loi = TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA_CONG_LD",
                                 "PHIEU_SUA_CHUA_CLD_DONG_SON", "PHIEU_SUA_CHUA_VT_DS", "TAI_KHOAN", "KHACH_HANG",
                                 "XE_SUA_CHUA", "LOAI_CONG_VIEC", "MA_SC", "DC_DANH_MUC_VTPT", "TON_KHO"});
    if (!loi.isEmpty())
        return loi;
    return TestDb::exec({
        QStringLiteral("INSERT INTO TAI_KHOAN (USERNAME, TEN_NV, TEL) VALUES ('cvdv1', 'Nguyễn Cố Vấn', "
                       "'0988 111 222')"),
        QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, DIEN_THOAI, FAX, MST, MAIL) VALUES "
                       "('KH1', 'Công ty Vận tải A', '1 Lê Lợi', '0241', '0242', '0101', 'a@vantai.vn')"),
        QStringLiteral("INSERT INTO XE_SUA_CHUA (BIEN_SO, MODELXEID, NGUOI_LIEN_HE, DT_NGUOILIENHE, SO_KHUNG, SO_MAY, "
                       "KHID, NGAY_MUA) VALUES ('29C-111.11', 'FC9JLSW', 'Anh Hùng', '0912', 'KHUNG1', 'MAY1', 'KH1', "
                       "'2016-11-20')"),
        QStringLiteral("INSERT INTO LOAI_CONG_VIEC (LOAICONGVIECID, TEN_LOAI) VALUES ('LCV01', 'Bảo dưỡng'), "
                       "('LCV02', 'Sửa chữa chung')"),
        QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, HE_SO_TINH_GIA_CLD, "
                       "MAP_TINH_GIA_CLD, TINH_TRANG) VALUES ('SC01', 'Khách lẻ', 1, 1, 1, 0, 1)"),
        QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) VALUES "
                       "('VT1', 'Lọc dầu', 'Cái', 100000, 80000), ('VT2', 'Dầu máy', 'Lít', 50000, 40000), "
                       "('VT3', 'Sơn trắng', 'Lít', 200000, 150000)"),
        QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES ('VT1', '1', 5, 'A1'), "
                       "('VT2', '1', 9, 'B2'), ('VT3', '1', 3, 'S1')"),
    });
}

// Empties the other service documents whose grids take lines (parts sales,
// service quotations, stock documents, reserve requests) and the tables of
// `more`; the error text, empty when all ran.
inline QString xoaChungTuKhac(const QStringList &more = {})
{
    return TestDb::clear(QStringList{"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHIEU_BAO_GIA", "PHIEU_BAO_GIA_VTPT_GC",
                                     "PHIEU_BAO_GIA_CONG_LD", "PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEU_BAO_GIA_VT_DS",
                                     "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET", "PHK_DN_DU_TRU",
                                     "PHK_DN_DU_TRU_CHI_TIET"}
                         + more);
}

using TestFixture::con;
using TestFixture::cot;
using TestFixture::giaTri;

} // namespace RepairFixture
