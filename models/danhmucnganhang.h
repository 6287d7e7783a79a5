/*
 * Declares the DANH_MUC_NGAN_HANG record with three text fields, whose column names and key
 * clauses are listed in fieldList.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "DANH_MUC_NGAN_HANG".
class DanhMucNganHang : public DQModel
{
    DQ_MODEL(DanhMucNganHang, "DANH_MUC_NGAN_HANG")
public:
    DanhMucNganHang();
    ~DanhMucNganHang() override;

    DQField<QString> DANHMUCNGANHANGID;
    DQField<QString> TEN_NGAN_HANG;
    DQField<QString> DIA_CHI;
};
