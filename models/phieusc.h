#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"
#include "khachhang.h"
#include "xesc.h"

// A repair order (table "PHIEU_SUA_CHUA", key "PHIEUSUACHUAID").
class PhieuSC : public DQModel
{
    DQ_MODEL(PhieuSC, "PHIEU_SUA_CHUA")
public:
    PhieuSC();
    ~PhieuSC() override;

    DQField<QString> PHIEUSUACHUAID;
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
    DQField<QString> GHI_CHU_QUYET_TOAN;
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
    DQField<bool> TINH_TRANG;
    DQField<bool> DA_XUAT_KHO;
    DQField<QDateTime> NGAY_TAO;
    DQField<QDateTime> NGAY_GIO_NHAN;
    DQField<QDateTime> NGAY_GIO_GIAO;
    DQField<QString> HDID;

    // The setters below write the order's lines or header, and only inside
    // a write that took the order's version from what its caller read
    // (PendingTables::writeAlone or writeWithin: the write guard refuses
    // them anywhere else).
    // Flags of every line of a part on an order; `vatTuDS` picks the body/paint
    // material table, otherwise the parts table. True when a row changed.
    bool setNoKhach(const QString &vtptId, const QString &maPhieuUuid, bool isNoKhach, bool vatTuDS);
    bool setTamXuat(const QString &vtptId, const QString &maPhieuUuid, bool isTamXuat, bool vatTuDS);
    bool setSlthucXuat(const QString &vtptId, const QString &maPhieuUuid, float soLuong, bool vatTuDS);
    // Completes or reopens an order; with `coNgay` also stamps today.
    bool setHoanTat(const QString &maPhieuUuid, bool hoanTat, bool coNgay);
    // Marks this record's own order as issued from stock.
    bool setDaNhapKho(bool daXuatKho);
    // True when a line of the part on this order is on customer credit or
    // provisionally issued, or when that cannot be read: the part may not go.
    bool kiemTraXuatKho(const QString &vtptId, bool vatTuDS);

    static void inPhieuDeNghiXuatVTPT(const QString &maPhieuUuid);
    static void inPhieuSC(const QString &maPhieuUuid);
    static void inDuToanSC(const QString &maPhieuUuid);
    static void inPhieuQuyetToan(const QString &maPhieuUuid);

    // Forward-only statement object for the order's own SQL.
    QSqlQuery query;

private:
    bool capNhatDong(const char *tenHam, const QString &cot, const QString &vtptId, const QString &maPhieuUuid,
                     const QVariant &giaTri, bool vatTuDS);
};
