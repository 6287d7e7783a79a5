/*
 * Declares the MAU_DONG_THUNG record: five string fields, six long long fields, two bool flags,
 * and typed links to NhaCungCap and LoaiThung.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "nhacungcap.h"
#include "loaithung.h"

// Record of table "MAU_DONG_THUNG".
class MauDongThung : public DQModel
{
    DQ_MODEL(MauDongThung, "MAU_DONG_THUNG")
public:
    MauDongThung();
    ~MauDongThung() override;

    DQField<QString> DONGTHUNGID;
    DQField<QString> MO_TA;
    // These two typed links are why nhacungcap.h and loaithung.h are included.
    DQForeignKey<NhaCungCap> NCCID;
    DQForeignKey<LoaiThung> LOAITHUNGID;
    DQField<QString> MODELXEID;
    DQField<QString> KICH_THUOC_LOT_LONG_THUNG;
    DQField<QString> KICH_THUOC_PHU_BI;
    DQField<long long> TRONG_LUONG_THUNG;
    DQField<long long> GIA_NHAP;
    DQField<long long> GIA_BAN;
    DQField<long long> TAI_TRONG_HH_DU_KIEN;
    DQField<long long> TONG_TRONG_TAI;
    DQField<long long> SO_NGUOI_NGOI;
    DQField<bool> IS_SU_DUNG;
    DQField<bool> MAC_DINH;
};
