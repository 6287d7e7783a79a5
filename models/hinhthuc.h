#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// A form under which an accessory goes with a sold vehicle (table
// "PHU_KIEN_OPTION_KHUYEN_MAI"). Keyed by PKOKHUYENMAIID, the code the
// proposal's attached items refer to.
class HinhThuc : public DQModel
{
    DQ_MODEL(HinhThuc, "PHU_KIEN_OPTION_KHUYEN_MAI")
public:
    HinhThuc();
    ~HinhThuc() override;

    DQField<QString> PKOKHUYENMAIID;
    DQField<QString> TEN;
    DQField<bool> IS_DANG_DUNG;
    DQField<bool> NHA_MAY_QUY_DINH;
    DQField<bool> IS_TINH_TIEN;
    DQField<bool> IS_CHI_PHI_LIEN_QUAN;
    DQField<QDate> NGAY_TAO;
};
