#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "bangchiphitronghd.h"
#include "hddngbchitiet.h"

// One related cost of a proposal line (table "HD_DNGB_CHI_PHI_LIEN_QUAN").
// GIA_VON keeps the cost price the related-cost dialog fills in.
class HDDNGBChiPhiLienQuan : public DQModel
{
    DQ_MODEL(HDDNGBChiPhiLienQuan, "HD_DNGB_CHI_PHI_LIEN_QUAN")
public:
    HDDNGBChiPhiLienQuan();
    ~HDDNGBChiPhiLienQuan() override;

    DQForeignKey<BangChiPhiTrongHD> BANGCHIPHITRONGHDID;
    DQForeignKey<HDDNGBChiTiet> IDCHITIETXE;
    DQField<QString> DENGHIGIABANID;
    DQField<int> SO_LUONG;
    DQField<int> DON_GIA;
    DQField<int> THANH_TIEN;
    DQField<float> TI_LE;
    DQField<int> GIA_VON;
};
