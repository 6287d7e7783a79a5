/*
 * Declares the DANH_MUC_NGUON_NGAN_HANG record: a text key, a text TEN_NGUON and a QDateTime
 * NGAY_TAO, all registered in fieldList.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "DANH_MUC_NGUON_NGAN_HANG".
class DanhMucNguonNganHang : public DQModel
{
    DQ_MODEL(DanhMucNguonNganHang, "DANH_MUC_NGUON_NGAN_HANG")
public:
    DanhMucNguonNganHang();
    ~DanhMucNguonNganHang() override;

    DQField<QString> NGUONNGANHANGID;
    DQField<QString> TEN_NGUON;
    DQField<QDateTime> NGAY_TAO;
};
