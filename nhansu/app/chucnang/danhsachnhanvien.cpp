/*
 * Builds the select statement of the employee lists from one column list and one from-clause of
 * left joins, then adds what each kind needs: a serial column, the household address and an order.
 * Every kind keeps only rows with DA_NGHI false. XuatExcel leaves the switch and takes the last
 * return.
 */
#include "danhsachnhanvien.h"

namespace DanhSachNhanVien {

namespace {

// Twenty-five columns, NHANVIENID at 0 and THAM_NIEN at 24. CuaSo puts the serial first, so they
// sit at 1 to 25 and HK_DIACHI at 26.
const char kCot[] =
    "NHAN_VIEN.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,TEN_PHONG_BAN,TEL,TRINH_DO_CHUYEN_MON,SO_BHXH,SO_BAO_HIEM,"
    "NOI_DANG_KY_BH,NGAY_DANG_KY_BH,SO_TAI_KHOAN_NGAN_HANG,DATE_FORMAT(NGAY_SINH,'%d/%m/%Y'),SO_CMND,"
    "DATE_FORMAT(NGAY_CAP,'%d/%m/%Y'),NOI_CAP,DIA_CHI_LD, ward.name,district.name,province.name,"
    "DATE_FORMAT(HOC_VIEC_TU,'%d/%m/%Y'),DATE_FORMAT(THU_VIEC_TU,'%d/%m/%Y'),DATE_FORMAT(THU_VIEC_DEN,'%d/%m/%Y'),"
    "DATE_FORMAT(NGAY_KY_HD,'%d/%m/%Y'),DATE_FORMAT(NHAN_VIEN.HET_HAN_HD,'%d/%m/%Y'),"
    "FROM_DAYS(DATEDIFF(curdate(),HOC_VIEC_TU)) AS THAM_NIEN";

const char kTu[] =
    " from NHAN_VIEN left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join PHONG_BAN on "
    "PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID left join ward on ward.wardid = NCKS_XP left join district on "
    "district.districtid = NCKS_QH left join province on province.provinceid = NCKS_TP";

} // namespace

QString cauLenh(Kieu kieu)
{
    const QString cot = QLatin1String(kCot);
    const QString tu = QLatin1String(kTu);
    switch (kieu) {
    case Kieu::CuaSo:
        // The one-row table sets @s to 0 and each row adds one, numbering the rows 1, 2, 3.
        return QStringLiteral("select @s:=@s+1 serial_number,") + cot + QStringLiteral(", HK_DIACHI") + tu +
               QStringLiteral(" ,(SELECT @s:= 0) AS s where DA_NGHI = false");
    case Kieu::BaoCao:
        return QStringLiteral("select ") + cot + tu + QStringLiteral(" ,(SELECT @s:= 0) AS s where DA_NGHI = false");
    case Kieu::XuatExcel:
        break;
    }
    return QStringLiteral("select ") + cot + QStringLiteral(", HK_DIACHI") + tu +
           QStringLiteral(" where DA_NGHI = false order by PHONG_BAN.PHONGBANID,NHAN_VIEN.NHANVIENID");
}

} // namespace DanhSachNhanVien
