#include "hddngbchitiet.h"

#include "kd_dnchitietdongthungmodel.h"
#include <QSqlTableModel>

HDDNGBChiTiet::HDDNGBChiTiet()
    : query(QString(), QSqlDatabase()), m_hanhDong(NoAction)
{
    modelChiTietDongThung = new KD_DNChiTietDongThungModel();
    modelChiTietDongThung->setTable(QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"));
    modelChiTietDongThung->setEditStrategy(QSqlTableModel::OnManualSubmit);
    id.setName(QStringLiteral("IDCHITIETXE"));
}

HDDNGBChiTiet::~HDDNGBChiTiet()
{
    delete modelChiTietDongThung;
}

QList<DQFieldInfo> HDDNGBChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MODELXEID"), &HDDNGBChiTiet::MODELXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DENGHIGIABANID"), &HDDNGBChiTiet::DENGHIGIABANID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MAUSONID"), &HDDNGBChiTiet::MAUSONID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &HDDNGBChiTiet::LOAITHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &HDDNGBChiTiet::LOAIXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("XEID"), &HDDNGBChiTiet::XEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &HDDNGBChiTiet::DONGTHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("NAM_SAN_XUAT_XE"), &HDDNGBChiTiet::NAM_SAN_XUAT_XE),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &HDDNGBChiTiet::TONG_TRONG_TAI),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &HDDNGBChiTiet::SO_LUONG),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &HDDNGBChiTiet::DON_GIA),
        new DQFieldInfo(QStringLiteral("VAT"), &HDDNGBChiTiet::VAT),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &HDDNGBChiTiet::THANH_TIEN),
        new DQFieldInfo(QStringLiteral("TRONG_TAI_HH_DU_KIEN"), &HDDNGBChiTiet::TRONG_TAI_HH_DU_KIEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &HDDNGBChiTiet::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &HDDNGBChiTiet::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DIA_CHI"), &HDDNGBChiTiet::GIAO_XE_DIA_CHI),
        new DQFieldInfo(QStringLiteral("BH_SO_THANG"), &HDDNGBChiTiet::BH_SO_THANG),
        new DQFieldInfo(QStringLiteral("BH_SO_KM"), &HDDNGBChiTiet::BH_SO_KM),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DU_KIEN"), &HDDNGBChiTiet::GIAO_XE_DU_KIEN),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"), &HDDNGBChiTiet::KICH_THUOC_LOT_LONG_THUNG),
        new DQFieldInfo(QStringLiteral("SO_CHO_NGOI"), &HDDNGBChiTiet::SO_CHO_NGOI),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_PHU_BI"), &HDDNGBChiTiet::KICH_THUOC_PHU_BI),
        new DQFieldInfo(QStringLiteral("IDCHITIETXE"), &HDDNGBChiTiet::IDCHITIETXE, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("KIEU_SX"), &HDDNGBChiTiet::KIEU_SX),
        new DQFieldInfo(QStringLiteral("GIA_BAN_THUNG"), &HDDNGBChiTiet::GIA_BAN_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_NHAP_THUNG"), &HDDNGBChiTiet::GIA_NHAP_THUNG),
        new DQFieldInfo(QStringLiteral("IS_THAYDOI"), &HDDNGBChiTiet::IS_THAYDOI),
        new DQFieldInfo(QStringLiteral("SO_LUONG_THUNG"), &HDDNGBChiTiet::SO_LUONG_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_GOM_XE_THUNG"), &HDDNGBChiTiet::GIA_GOM_XE_THUNG),
        new DQFieldInfo(QStringLiteral("GHI_CHU_THEM"), &HDDNGBChiTiet::GHI_CHU_THEM),
        new DQFieldInfo(QStringLiteral("GIA_THUNG_THAY_DOI"), &HDDNGBChiTiet::GIA_THUNG_THAY_DOI),
        new DQFieldInfo(QStringLiteral("THANH_TIEN_THUNG"), &HDDNGBChiTiet::THANH_TIEN_THUNG),
        new DQFieldInfo(QStringLiteral("CONG_THEM"), &HDDNGBChiTiet::CONG_THEM),
        new DQFieldInfo(QStringLiteral("TONG_CHI_PHI_CONG_THEM"), &HDDNGBChiTiet::TONG_CHI_PHI_CONG_THEM),
        new DQFieldInfo(QStringLiteral("TONG_GIA_TRI"), &HDDNGBChiTiet::TONG_GIA_TRI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
