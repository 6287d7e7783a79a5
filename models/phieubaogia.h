#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

#include "dq.h"
#include "khachhang.h"
#include "xesc.h"

class TabVTPTGCModel;
class TabVtDSModel;
class TabCldModelBG;
class TabCldDongModelBG;
class QSqlTableModel;

// A service quotation (table "PHIEU_BAO_GIA", key "PHIEUBAOGIAID") with the
// models of its six line tables.
class PhieuBaoGia : public DQModel
{
    DQ_MODEL(PhieuBaoGia, "PHIEU_BAO_GIA")
public:
    PhieuBaoGia();
    ~PhieuBaoGia() override;

    DQField<QString> PHIEUBAOGIAID;
    DQField<QString> LOAICONGVIECID;
    DQField<QString> SOPHIEUID;
    DQField<QString> USERNAME;
    DQField<QString> NHANVIENID;
    DQForeignKey<KhachHang> KHID;
    DQForeignKey<XeSC> BIEN_SO;
    DQField<QString> TEN_CVDV;
    DQField<QString> TEN_NV_SUA;
    DQField<QString> TEN_LOAI_CV;
    DQField<QString> EMAIL_KH;
    DQField<QString> PHIEU_DX_CHI_HH;
    DQField<QString> TEN_KH;
    DQField<QString> DIA_CHI_KH;
    DQField<QString> DIEN_THOAI_KH;
    DQField<QString> FAX_KH;
    DQField<QString> MST_KH;
    DQField<QString> TEN_NLH;
    DQField<QString> DIEN_THOAI_NLH;
    DQField<int> SO_KM_CU;
    DQField<int> SO_KM_MOI;
    DQField<long long> TONG_TIEN;
    DQField<long> LOI_NHUAN;
    DQField<QDate> NGAY_SUA;
    DQField<QDate> NGAY_HEN;
    DQField<QString> YEU_CAU_KH;
    DQField<QString> DIEN_THOAI_CVDV;
    DQField<QString> LUU_Y;
    DQField<QDate> NGAY_BAO_GIA;
    DQField<QDate> NGAY_IN;
    DQField<long> HOA_HONG_THUC_CHI;
    DQField<long> HOA_HONG_CO_THE;
    DQField<QDate> NGAY_XUAT_HOA_DON;
    DQField<bool> CO_CHI_HH;
    DQField<bool> DA_IN;
    DQField<bool> HOAN_TAT;
    DQField<bool> DA_CHI_HH;
    DQField<bool> IS_BAO_GIA_BAN;
    DQField<bool> TINH_TRANG;
    DQField<QDateTime> NGAY_TAO;
    DQField<QDateTime> NGAY_GIO_NHAN;
    DQField<QDateTime> NGAY_GIO_GIAO;

    // The six tabs' filters: "PHIEUBAOGIAID = <key> and <tab condition>".
    // Only a changed filter is set (setting one re-reads a model that was
    // read, dropping its pending rows); with chonLai every tab is re-read.
    void locTheoPhieu(bool chonLai);
    // One new line with its defaults, appended to the tab's model.
    void themVtpt();
    void themCld();
    void themCldDong();
    void themVtd();
    void themCldSon();
    void themVts();

    // Previews "dv_phieu_bao_gia" for the quotation with this key.
    void inPhieuBaoGia(const QString &maPhieuUuid);

    // The six line models in the order the tabs are submitted: parts,
    // labour, body-work labour, body-work materials, paint labour, paint
    // materials.
    QList<QSqlTableModel *> cacTab() const;

    // Line models, filtered by "PHIEUBAOGIAID = '<key>' and <condition>".
    std::unique_ptr<TabVTPTGCModel> modelVtpt;       // parts, IS_VT_PHU_TUNG = true
    std::unique_ptr<TabVtDSModel> modelVts;          // paint materials, IS_VT_DONG = false
    std::unique_ptr<TabVtDSModel> modelVtd;          // body-work materials, IS_VT_DONG = true
    std::unique_ptr<TabCldModelBG> modelCld;         // labour
    std::unique_ptr<TabCldDongModelBG> modelCldDong; // body-work labour, IS_DONG = true
    std::unique_ptr<TabCldDongModelBG> modelCldSon;  // paint labour, IS_DONG = false

private:
    void themDong(QSqlTableModel *model, const QList<QPair<int, QVariant>> &cells, bool ghiLoi);
};
