#include "phieubaogia.h"

#include "tabclddongmodelbg.h"
#include "tabcldmodelbg.h"
#include "tabvtdsmodel.h"
#include "tabvtptgcmodel.h"

PhieuBaoGia::PhieuBaoGia()
{
    modelCld = std::make_unique<TabCldModelBG>();
    modelVtSon = std::make_unique<TabVtDSModel>();
    modelVtDong = std::make_unique<TabVtDSModel>();
    modelCldDong = std::make_unique<TabCldDongModelBG>();
    modelCldSon = std::make_unique<TabCldDongModelBG>();
    modelVTPT = std::make_unique<TabVTPTGCModel>();
    modelVTPT->setTable(QStringLiteral("PHIEU_BAO_GIA_VTPT_GC"));
    modelCld->setTable(QStringLiteral("PHIEU_BAO_GIA_CONG_LD"));
    modelVtSon->setTable(QStringLiteral("PHIEU_BAO_GIA_VT_DS"));
    modelVtDong->setTable(QStringLiteral("PHIEU_BAO_GIA_VT_DS"));
    modelCldDong->setTable(QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"));
    modelCldSon->setTable(QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"));
    const QList<QSqlTableModel *> lineModels = {modelVTPT.get(), modelVtSon.get(), modelVtDong.get(), modelCld.get(), modelCldDong.get(), modelCldSon.get()};
    for (QSqlTableModel *model : lineModels)
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    id.setName(QStringLiteral("PHIEUBAOGIAID"));
}

PhieuBaoGia::~PhieuBaoGia()
{
}

QList<DQFieldInfo> PhieuBaoGia::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("PHIEUBAOGIAID"), &PhieuBaoGia::PHIEUBAOGIAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("SOPHIEUID"), &PhieuBaoGia::SOPHIEUID),
        new DQFieldInfo(QStringLiteral("USERNAME"), &PhieuBaoGia::USERNAME),
        new DQFieldInfo(QStringLiteral("KHID"), &PhieuBaoGia::KHID),
        new DQFieldInfo(QStringLiteral("TEN_NV_SUA"), &PhieuBaoGia::TEN_NV_SUA),
        new DQFieldInfo(QStringLiteral("TEN_LOAI_CV"), &PhieuBaoGia::TEN_LOAI_CV),
        new DQFieldInfo(QStringLiteral("PHIEU_DX_CHI_HH"), &PhieuBaoGia::PHIEU_DX_CHI_HH),
        new DQFieldInfo(QStringLiteral("SO_KM_CU"), &PhieuBaoGia::SO_KM_CU),
        new DQFieldInfo(QStringLiteral("TONG_TIEN"), &PhieuBaoGia::TONG_TIEN),
        new DQFieldInfo(QStringLiteral("LOI_NHUAN"), &PhieuBaoGia::LOI_NHUAN),
        new DQFieldInfo(QStringLiteral("NGAY_SUA"), &PhieuBaoGia::NGAY_SUA),
        new DQFieldInfo(QStringLiteral("YEU_CAU_KH"), &PhieuBaoGia::YEU_CAU_KH),
        new DQFieldInfo(QStringLiteral("NGAY_BAO_GIA"), &PhieuBaoGia::NGAY_BAO_GIA),
        new DQFieldInfo(QStringLiteral("NGAY_IN"), &PhieuBaoGia::NGAY_IN),
        new DQFieldInfo(QStringLiteral("HOA_HONG_THUC_CHI"), &PhieuBaoGia::HOA_HONG_THUC_CHI),
        new DQFieldInfo(QStringLiteral("HOA_HONG_CO_THE"), &PhieuBaoGia::HOA_HONG_CO_THE),
        new DQFieldInfo(QStringLiteral("NGAY_XUAT_HOA_DON"), &PhieuBaoGia::NGAY_XUAT_HOA_DON),
        new DQFieldInfo(QStringLiteral("CO_CHI_HH"), &PhieuBaoGia::CO_CHI_HH),
        new DQFieldInfo(QStringLiteral("DA_IN"), &PhieuBaoGia::DA_IN),
        new DQFieldInfo(QStringLiteral("HOAN_TAT"), &PhieuBaoGia::HOAN_TAT),
        new DQFieldInfo(QStringLiteral("DA_CHI_HH"), &PhieuBaoGia::DA_CHI_HH),
        new DQFieldInfo(QStringLiteral("IS_BAO_GIA_BAN"), &PhieuBaoGia::IS_BAO_GIA_BAN),
        new DQFieldInfo(QStringLiteral("TINH_TRANG"), &PhieuBaoGia::TINH_TRANG),
        new DQFieldInfo(QStringLiteral("BIEN_SO"), &PhieuBaoGia::BIEN_SO),
        new DQFieldInfo(QStringLiteral("NHANVIENID"), &PhieuBaoGia::NHANVIENID),
        new DQFieldInfo(QStringLiteral("LOAICONGVIECID"), &PhieuBaoGia::LOAICONGVIECID),
        new DQFieldInfo(QStringLiteral("TEN_KH"), &PhieuBaoGia::TEN_KH),
        new DQFieldInfo(QStringLiteral("DIA_CHI_KH"), &PhieuBaoGia::DIA_CHI_KH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_KH"), &PhieuBaoGia::DIEN_THOAI_KH),
        new DQFieldInfo(QStringLiteral("FAX_KH"), &PhieuBaoGia::FAX_KH),
        new DQFieldInfo(QStringLiteral("MST_KH"), &PhieuBaoGia::MST_KH),
        new DQFieldInfo(QStringLiteral("TEN_NLH"), &PhieuBaoGia::TEN_NLH),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_NLH"), &PhieuBaoGia::DIEN_THOAI_NLH),
        new DQFieldInfo(QStringLiteral("EMAIL_KH"), &PhieuBaoGia::EMAIL_KH),
        new DQFieldInfo(QStringLiteral("SO_KM_MOI"), &PhieuBaoGia::SO_KM_MOI),
        new DQFieldInfo(QStringLiteral("NGAY_HEN"), &PhieuBaoGia::NGAY_HEN),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_GIAO"), &PhieuBaoGia::NGAY_GIO_GIAO),
        new DQFieldInfo(QStringLiteral("NGAY_GIO_NHAN"), &PhieuBaoGia::NGAY_GIO_NHAN),
        new DQFieldInfo(QStringLiteral("DIEN_THOAI_CVDV"), &PhieuBaoGia::DIEN_THOAI_CVDV),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &PhieuBaoGia::NGAY_TAO),
        new DQFieldInfo(QStringLiteral("TEN_CVDV"), &PhieuBaoGia::TEN_CVDV),
        new DQFieldInfo(QStringLiteral("LUU_Y"), &PhieuBaoGia::LUU_Y),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
