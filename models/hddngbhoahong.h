#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "hoahongchomoigioi.h"
#include "hddngbchitiet.h"

// A commission row of a price proposal (table "HD_DNGB_HOA_HONG"). Only the
// broker, the line and the proposal are columns of the record; the other
// members carry a commission row to the proposal form.
class HDDNGBHoaHong : public DQModel
{
    DQ_MODEL(HDDNGBHoaHong, "HD_DNGB_HOA_HONG")
public:
    HDDNGBHoaHong();
    ~HDDNGBHoaHong() override;

    DQForeignKey<HoaHongChoMoiGioi> HOAHONGCHOMOIGIOIID;
    DQForeignKey<HDDNGBChiTiet> IDCHITIETXE;
    DQField<QString> DENGHIGIABANID;

    // Not registered with the record layer: never loaded or saved.
    DQField<QString> TEN_NGUOI_NHAN;
    DQField<QString> DIA_CHI;
    DQField<QString> SO_CMND;
    DQField<QString> TEL;
    DQField<unsigned long long> SO_TIEN;
    DQField<QDate> NGAY_CHI;
    DQField<float> TI_LE;
    DQField<bool> IS_LOCK;
    DQField<QDateTime> NGAY_TAO;
};
