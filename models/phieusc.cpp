#include "phieusc.h"

PhieuSC::PhieuSC()
    : query(QString(), QSqlDatabase())
{
    query.setForwardOnly(true);
    id.setName(QStringLiteral("PHIEUSUACHUAID"));
}

PhieuSC::~PhieuSC()
{
}

QList<DQFieldInfo> PhieuSC::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHIEUSUACHUAID"), &PhieuSC::PHIEUSUACHUAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PhieuSC::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PhieuSC::USERNAME),
        new DQFieldInfo(QStringLiteral("KHID"), &PhieuSC::KHID),
        new DQFieldInfo(QStringLiteral("TEN_NV_SUA"), &PhieuSC::TEN_NV_SUA),
        new DQFieldInfo(QStringLiteral("TEN_LOAI_CV"), &PhieuSC::TEN_LOAI_CV),
        new DQFieldInfo(QStringLiteral("PHIEU_DX_CHI_HH"), &PhieuSC::PHIEU_DX_CHI_HH),
        new DQFieldInfo(QStringLiteral("SO_KM_CU"), &PhieuSC::SO_KM_CU),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PhieuSC::TONG_TIEN),
        new DQFieldInfo(QStringLiteral("LOI_NHUAN"), &PhieuSC::LOI_NHUAN),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PhieuSC::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("YEU_CAU_KH"), &PhieuSC::YEU_CAU_KH),
        new DQFieldInfo(QStringLiteral("NGAY_BAO_GIA"), &PhieuSC::NGAY_BAO_GIA),
        new DQFieldInfo(QStringLiteral("NGAY_IN"), &PhieuSC::NGAY_IN),
        new DQFieldInfo(QStringLiteral("HOA_HONG_THUC_CHI"), &PhieuSC::HOA_HONG_THUC_CHI),
        new DQFieldInfo(QStringLiteral("HOA_HONG_CO_THE"), &PhieuSC::HOA_HONG_CO_THE),
        new DQFieldInfo(QStringLiteral("NGAY_XUAT_HOA_DON"), &PhieuSC::NGAY_XUAT_HOA_DON),
        new DQFieldInfo(QStringLiteral("CO_CHI_HH"), &PhieuSC::CO_CHI_HH),
        new DQFieldInfo(QStringLiteral("DA_IN"), &PhieuSC::DA_IN),
        new DQFieldInfo(QStringLiteral("HOAN_TAT"), &PhieuSC::HOAN_TAT),
        new DQFieldInfo(QStringLiteral("DA_CHI_HH"), &PhieuSC::DA_CHI_HH),
        new DQFieldInfo(QStringLiteral("IS_BAO_GIA_BAN"), &PhieuSC::IS_BAO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &PhieuSC::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("BIEN_SO"), &PhieuSC::BIEN_SO),
        new DQFieldInfo(QStringLiteral("NHANVIENID"), &PhieuSC::NHANVIENID),
        new DQFieldInfo(QStringLiteral("LOAICONGVIECID"), &PhieuSC::LOAICONGVIECID),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &PhieuSC::TEN_KH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KH"), &PhieuSC::DIA_CHI_KH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KH"), &PhieuSC::DIEN_THOAI_KH),
        new DQFieldInfo(QStringLiteral("FAX_KH"), &PhieuSC::FAX_KH),
        new DQFieldInfo(QStringLiteral("MST_KH"), &PhieuSC::MST_KH),
        new DQFieldInfo(QStringLiteral("TEN_NLH"), &PhieuSC::TEN_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &PhieuSC::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("EMAIL_KH"), &PhieuSC::EMAIL_KH),
        new DQFieldInfo(QStringLiteral("SO_KM_MOI"), &PhieuSC::SO_KM_MOI),
        new DQFieldInfo(QStringLiteral("NGAY_HEN"), &PhieuSC::NGAY_HEN),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_GIAO"), &PhieuSC::NGAY_GIO_GIAO),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_NHAN"), &PhieuSC::NGAY_GIO_NHAN),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_CVDV"), &PhieuSC::DIEN_THOAI_CVDV),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PhieuSC::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("TEN_CVDV"), &PhieuSC::TEN_CVDV),
        new DQFieldInfo(QStringLiteral("DA_XUAT_KHO"), &PhieuSC::DA_XUAT_KHO),
        new DQFieldInfo(QStringLiteral("NGAY_HOAN_TAT"), &PhieuSC::NGAY_HOAN_TAT),
        new DQFieldInfo(QStringLiteral("GHI_CHU_QUYET_TOAN"), &PhieuSC::GHI_CHU_QUYET_TOAN),
        new DQFieldInfo(QStringLiteral("HDID"), &PhieuSC::HDID),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
