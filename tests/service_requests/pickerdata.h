#pragma once
// Open and completed orders of both kinds for the open-order picker:
// parts-sale "pb1" (open; lines VT1, VT3 and VT9, the last without a stock row
// in warehouse 1) and "pb2" (completed), repair orders "sc1" (open; parts
// lines VT1 and VT2, material line VT2, an issue line tied to it) and "sc2"
// (completed, same plate as pb1).

#include "testdb.h"

namespace PickerData {

inline QString datDonHang()
{
    return TestDb::exec({
        QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, BIEN_SO, HOAN_TAT, KHID, TEN_KH, "
                       "DIA_CHI_KH, DIEN_THOAI_KH, FAX_KH, MST_KH, EMAIL_KH) VALUES "
                       "('pb1', 'PB17070001', '29C-111.11', 0, 'KH1', 'Khách Bán Lẻ', '1 Lê Lợi', '0241', '0242', "
                       "'0101', 'ban@le.vn'), "
                       "('pb2', 'PB17070002', '30A-999.99', 1, 'KH2', 'Khách Xong', NULL, NULL, NULL, NULL, NULL)"),
        QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, TEN_DVT, SL_YEU_CAU, "
                       "IS_TAM_XUAT) VALUES ('pb1', 'VT1', 'Lọc dầu', 'Cái', 2, 1), ('pb1', 'VT3', 'Má phanh', 'Bộ', "
                       "1, 0), ('pb1', 'VT9', 'Sơn trắng', 'Lít', 4, 0), ('pb2', 'VT2', 'Dầu máy', 'Lít', 6, 0)"),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, HOAN_TAT, KHID, TEN_KH, "
                       "DIA_CHI_KH, DIEN_THOAI_KH, FAX_KH, MST_KH, EMAIL_KH) VALUES "
                       "('sc1', 'SC17070001', '51D-678.90', 0, 'KH3', 'Vận tải Nam', '9 Nguyễn Huệ', '0281', "
                       "'0282', '0303', 'nam@vt.vn'), "
                       "('sc2', 'SC17070002', '29C-111.11', 1, 'KH1', 'Khách Bán Lẻ', NULL, NULL, NULL, NULL, NULL)"),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, VTPTID, TEN_VTPT, "
                       "TEN_DVT, SL_YEU_CAU, IS_TAM_XUAT) VALUES ('g1', 'sc1', 'VT1', 'Lọc dầu', 'Cái', 3, 1), "
                       "('g2', 'sc1', 'VT2', 'Dầu máy', 'Lít', 1, 0)"),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, TEN_VTPT, "
                       "TEN_DVT, SO_LUONG, IS_TAM_XUAT, IS_VT_DONG) VALUES ('d1', 'sc1', 'VT2', 'Dầu máy', 'Lít', 7, "
                       "0, 1)"),
        QStringLiteral("INSERT INTO PHK_NHAP_XUAT_CHI_TIET (PHIEUSUACHUAID, VTPTID, SO_LUONG, IS_SU_DUNG) VALUES "
                       "('sc1', 'VT1', 3, 1), ('sc1', 'VT2', 1, 1)"),
    });
}

} // namespace PickerData
