/*
 * Declares the broker record of HOA_HONG_CHO_MOI_GIOI: a string key plus contact and
 * identity-document fields, all registered as columns in the .cpp.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "HOA_HONG_CHO_MOI_GIOI".
class HoaHongChoMoiGioi : public DQModel
{
    DQ_MODEL(HoaHongChoMoiGioi, "HOA_HONG_CHO_MOI_GIOI")
public:
    HoaHongChoMoiGioi();
    ~HoaHongChoMoiGioi() override;

    DQField<QString> HOAHONGCHOMOIGIOIID;
    DQField<QString> TEN;
    DQField<QString> DIA_CHI;
    DQField<QString> TEL;
    DQField<QString> SO_CMND;
    DQField<QString> NOI_CAP;
    DQField<QDate> NGAY_CAP;
};
