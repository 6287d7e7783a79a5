/*
 * Declares the LOAI_CONG_VIEC record: three string fields, a bool TINH_TRANG and a float
 * SL_MAC_DINH.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "LOAI_CONG_VIEC".
class LoaiCongViec : public DQModel
{
    DQ_MODEL(LoaiCongViec, "LOAI_CONG_VIEC")
public:
    LoaiCongViec();
    ~LoaiCongViec() override;

    DQField<QString> LOAICONGVIECID;
    DQField<QString> TEN_LOAI;
    DQField<QString> TEN_DVT;
    DQField<bool> TINH_TRANG;
    DQField<float> SL_MAC_DINH;
};
