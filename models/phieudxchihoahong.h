/*
 * Declares the commission payout proposal record: one field per column of PHIEU_DX_CHI_HOA_HONG.
 * Its key is PHIEUDEXUATHHID, and it has two foreign keys, to a repair order and to a parts-sale
 * order.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "phieusc.h"
#include "phieubanvt.h"

// Record of table "PHIEU_DX_CHI_HOA_HONG".
class PhieuDXChiHoaHong : public DQModel
{
    DQ_MODEL(PhieuDXChiHoaHong, "PHIEU_DX_CHI_HOA_HONG")
public:
    PhieuDXChiHoaHong();
    ~PhieuDXChiHoaHong() override;

    DQField<QString> PHIEUDEXUATHHID;
    // Foreign key to the repair order, PhieuSC.
    DQForeignKey<PhieuSC> PHIEUSUACHUAID;
    DQField<QString> USERNAME;
    // Foreign key to the parts-sale order, PhieuBanVT.
    DQForeignKey<PhieuBanVT> PHIEUBANVTID;
    DQField<bool> DA_DUYET;
    DQField<QString> DIA_CHI;
    DQField<int> HOA_HONG_DE_XUAT;
    DQField<int> HOA_HONG_THUC_CHI;
    DQField<QString> KHACH_HANG;
    DQField<bool> LOAI_PHIEU_SUA_CHUA;
    DQField<QString> CMND_GPLX;
    DQField<QString> MA_PHIEU;
    DQField<QString> MST_CANHAN;
    DQField<QDate> NGAY_CAP;
    DQField<QDate> NGAY_CHI;
    DQField<QDate> NGAY_SUA;
    DQField<QDateTime> NGAY_TAO;
    DQField<QString> NV_DE_XUAT;
    DQField<int> NV_NHAP_PHIEU_CHI;
    DQField<int> NV_SUA;
    DQField<int> NV_TAO;
    DQField<QString> SO_PHIEU;
    DQField<QString> SO_PHIEU_CHI;
    DQField<QString> THUE_TNCN;
    DQField<QString> TINH_TRANG;
};
