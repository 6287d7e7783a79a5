/*
 * Maps the commission payout proposal record to its table. The constructor names the key column,
 * and fieldList lists every column with its field, linking each proposal to a repair order or a
 * parts-sale order through their keys.
 */
#include "phieudxchihoahong.h"

PhieuDXChiHoaHong::PhieuDXChiHoaHong()
{
    // Sets the name of the inherited id to PHIEUDEXUATHHID, which is also the first entry of
    // fieldList.
    id.setName(QStringLiteral("PHIEUDEXUATHHID"));
}

PhieuDXChiHoaHong::~PhieuDXChiHoaHong()
{
}

QList<DQFieldInfo> PhieuDXChiHoaHong::fieldList()
{
    // The base class's entries come first, and this record's columns are appended after them.
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHIEUDEXUATHHID"), &PhieuDXChiHoaHong::PHIEUDEXUATHHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("PHIEUSUACHUAID"), &PhieuDXChiHoaHong::PHIEUSUACHUAID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PhieuDXChiHoaHong::USERNAME),
        new DQFieldInfo(QStringLiteral("PHIEUBANVTID"), &PhieuDXChiHoaHong::PHIEUBANVTID),
        new DQFieldInfo(QStringLiteral("DA_DUYET"), &PhieuDXChiHoaHong::DA_DUYET),
        new DQFieldInfo(QStringLiteral("DIA_CHI"), &PhieuDXChiHoaHong::DIA_CHI),
        new DQFieldInfo(QStringLiteral("HOA_HONG_DE_XUAT"), &PhieuDXChiHoaHong::HOA_HONG_DE_XUAT),
        new DQFieldInfo(QStringLiteral("HOA_HONG_THUC_CHI"), &PhieuDXChiHoaHong::HOA_HONG_THUC_CHI),
        new DQFieldInfo(QStringLiteral("KHACH_HANG"), &PhieuDXChiHoaHong::KHACH_HANG),
        new DQFieldInfo(QStringLiteral("LOAI_PHIEU_SUA_CHUA"), &PhieuDXChiHoaHong::LOAI_PHIEU_SUA_CHUA),
        new DQFieldInfo(QStringLiteral("CMND_GPLX"), &PhieuDXChiHoaHong::CMND_GPLX),
        new DQFieldInfo(QStringLiteral("MA_PHIEU"), &PhieuDXChiHoaHong::MA_PHIEU),
        new DQFieldInfo(QStringLiteral("MST_CANHAN"), &PhieuDXChiHoaHong::MST_CANHAN),
        new DQFieldInfo(QStringLiteral("NGAY_CAP"), &PhieuDXChiHoaHong::NGAY_CAP),
        new DQFieldInfo(QStringLiteral("NGAY_CHI"), &PhieuDXChiHoaHong::NGAY_CHI),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PhieuDXChiHoaHong::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PhieuDXChiHoaHong::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("NV_DE_XUAT"), &PhieuDXChiHoaHong::NV_DE_XUAT),
        new DQFieldInfo(QStringLiteral("NV_NHAP_PHIEU_CHI"), &PhieuDXChiHoaHong::NV_NHAP_PHIEU_CHI),
        new DQFieldInfo(QStringLiteral("NV_SUA"), &PhieuDXChiHoaHong::NV_SUA),
        new DQFieldInfo(QStringLiteral("NV_TAO"), &PhieuDXChiHoaHong::NV_TAO),
        new DQFieldInfo(QStringLiteral("SO_PHIEU"), &PhieuDXChiHoaHong::SO_PHIEU),
        new DQFieldInfo(QStringLiteral("SO_PHIEU_CHI"), &PhieuDXChiHoaHong::SO_PHIEU_CHI),
        new DQFieldInfo(QStringLiteral("THUE_TNCN"), &PhieuDXChiHoaHong::THUE_TNCN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &PhieuDXChiHoaHong::TINH_TRANG),
        nullptr};
    // The nullptr at the end of the array tells fieldListFromArray where the entries stop.
    result << fieldListFromArray(entries);
    return result;
}
