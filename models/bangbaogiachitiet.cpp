#include "bangbaogiachitiet.h"

#include "kd_chitietdongthungmodel.h"
#include <QSqlTableModel>

BangBaoGiaChiTiet::BangBaoGiaChiTiet(int)
    : query(QString(), QSqlDatabase()), m_hanhDong(NoAction)
{
    modelChiTietDongThung = new KD_ChiTietDongThungModel();
    modelChiTietDongThung->setTable(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"));
    modelChiTietDongThung->setEditStrategy(QSqlTableModel::OnManualSubmit);
}

BangBaoGiaChiTiet::~BangBaoGiaChiTiet()
{
    delete modelChiTietDongThung;
}

QList<DQFieldInfo> BangBaoGiaChiTiet::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("MODELXEID"), &BangBaoGiaChiTiet::MODELXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &BangBaoGiaChiTiet::BAOGIAID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MAUSONID"), &BangBaoGiaChiTiet::MAUSONID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &BangBaoGiaChiTiet::LOAITHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &BangBaoGiaChiTiet::LOAIXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("XEID"), &BangBaoGiaChiTiet::XEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &BangBaoGiaChiTiet::DONGTHUNGID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("NAM_SAN_XUAT_XE"), &BangBaoGiaChiTiet::NAM_SAN_XUAT_XE),
        new DQFieldInfo(QStringLiteral("MA_MAU_CHI_TIET_THUNG"), &BangBaoGiaChiTiet::MA_MAU_CHI_TIET_THUNG),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &BangBaoGiaChiTiet::TONG_TRONG_TAI),
        new DQFieldInfo(QStringLiteral("SO_LUONG"), &BangBaoGiaChiTiet::SO_LUONG),
        new DQFieldInfo(QStringLiteral("DON_GIA"), &BangBaoGiaChiTiet::DON_GIA),
        new DQFieldInfo(QStringLiteral("VAT"), &BangBaoGiaChiTiet::VAT),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &BangBaoGiaChiTiet::THANH_TIEN),
        new DQFieldInfo(QStringLiteral("DINH_KEM_PHU_KIENID"), &BangBaoGiaChiTiet::DINH_KEM_PHU_KIENID),
        new DQFieldInfo(QStringLiteral("TRONG_TAI_HH_DU_KIEN"), &BangBaoGiaChiTiet::TRONG_TAI_HH_DU_KIEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &BangBaoGiaChiTiet::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &BangBaoGiaChiTiet::GIA_BAN),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DIA_CHI"), &BangBaoGiaChiTiet::GIAO_XE_DIA_CHI),
        new DQFieldInfo(QStringLiteral("BH_SO_THANG"), &BangBaoGiaChiTiet::BH_SO_THANG),
        new DQFieldInfo(QStringLiteral("BH_SO_KM"), &BangBaoGiaChiTiet::BH_SO_KM),
        new DQFieldInfo(QStringLiteral("GIAO_XE_DU_KIEN"), &BangBaoGiaChiTiet::GIAO_XE_DU_KIEN),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"), &BangBaoGiaChiTiet::KICH_THUOC_LOT_LONG_THUNG),
        new DQFieldInfo(QStringLiteral("SO_CHO_NGOI"), &BangBaoGiaChiTiet::SO_CHO_NGOI),
        new DQFieldInfo(QStringLiteral("KICH_THUOC_PHU_BI"), &BangBaoGiaChiTiet::KICH_THUOC_PHU_BI),
        new DQFieldInfo(QStringLiteral("KIEU_SX"), &BangBaoGiaChiTiet::KIEU_SX),
        new DQFieldInfo(QStringLiteral("GIA_BAN_THUNG"), &BangBaoGiaChiTiet::GIA_BAN_THUNG),
        new DQFieldInfo(QStringLiteral("GIA_NHAP_THUNG"), &BangBaoGiaChiTiet::GIA_NHAP_THUNG),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
