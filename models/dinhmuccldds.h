/*
 * Declares the DINH_MUC_DONG_SON record: three text fields, a float SO_LUONG_MAC_DINH and a bool
 * TRANG_THAI, all listed by fieldList.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "DINH_MUC_DONG_SON".
class DinhMucCldDS : public DQModel
{
    DQ_MODEL(DinhMucCldDS, "DINH_MUC_DONG_SON")
public:
    DinhMucCldDS();
    ~DinhMucCldDS() override;

    DQField<QString> DINHMUCDONGSONID;
    DQField<QString> DIEN_GIAI;
    DQField<QString> TEN_DVT;
    DQField<float> SO_LUONG_MAC_DINH;
    DQField<bool> TRANG_THAI;
};
