#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"
#include "khachhang.h"
#include "xesc.h"

// A parts-sale order (table "PHIEU_BAN_VT", key "PHIEUBANVTID").
class PhieuBanVT : public DQModel
{
    DQ_MODEL(PhieuBanVT, "PHIEU_BAN_VT")
public:
    PhieuBanVT();
    ~PhieuBanVT() override;

    DQField<QString> PHIEUBANVTID;
    DQField<QString> SOPHIEUID;
    DQField<QString> USERNAME;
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
    DQField<QDate> NGAY_BAO_GIA;
    DQField<QDate> NGAY_IN;
    DQField<QDate> NGAY_HOAN_TAT;
    DQField<long> HOA_HONG_THUC_CHI;
    DQField<long> HOA_HONG_CO_THE;
    DQField<QDate> NGAY_XUAT_HOA_DON;
    DQField<bool> CO_CHI_HH;
    DQField<bool> DA_IN;
    DQField<bool> HOAN_TAT;
    DQField<bool> DA_CHI_HH;
    DQField<bool> IS_BAO_GIA_BAN;
    DQField<bool> DA_XUAT_KHO;
    DQField<bool> TINH_TRANG;
    DQField<QDateTime> NGAY_TAO;
    DQField<QDateTime> NGAY_GIO_NHAN;
    DQField<QDateTime> NGAY_GIO_GIAO;
    DQField<QString> HDID;

    // The setters below write the order's lines or header, and only inside
    // a write that took the order's version from what its caller read
    // (PendingTables::writeAlone or writeWithin: the write guard refuses
    // them anywhere else).
    // Flags of the order's line of a part; true when a row changed.
    bool setNoKhach(const QString &vtptId, const QString &maPhieuUuid, bool isNoKhach);
    // Also stamps NGAY_TAM_XUAT with today, whatever the value.
    bool setTamXuat(const QString &vtptId, const QString &maPhieuUuid, bool isTamXuat);
    // These act on this record's own PHIEUBANVTID.
    bool setDaNhapKho(bool daXuatKho);
    bool setHoanTat(bool hoanTat, bool coNgay);
    // True when the part's line on this order is on customer credit or
    // provisionally issued, or when that cannot be read.
    bool kiemTraXuatKho(const QString &vtptId);

    static void inDuToan(const QString &maPhieuUuid);
    static void inPhieuDeNghiXuat(const QString &maPhieuUuid);

    // Forward-only statement object for the order's own SQL.
    QSqlQuery query;
};
