/*
 * A NHA_CUNG_CAP row. The key NCCID and every other column, including the phone numbers and the
 * bank account number, are held as QString.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "NHA_CUNG_CAP".
class NhaCungCap : public DQModel
{
    DQ_MODEL(NhaCungCap, "NHA_CUNG_CAP")
public:
    NhaCungCap();
    ~NhaCungCap() override;

    DQField<QString> NCCID;
    DQField<QString> MST;
    DQField<QString> TEN_KH;
    DQField<QString> TEN_DN;
    DQField<QString> DIA_CHI;
    DQField<QString> MAU_SO;
    DQField<QString> KY_HIEU;
    DQField<QString> SO_DIEN_THOAI;
    DQField<QString> TEN_NLH;
    DQField<QString> DIEN_THOAI_NLH;
    DQField<QString> FAX;
    DQField<QString> SO_TAI_KHOAN_NGAN_HANG;
    DQField<QString> TEN_NGAN_HANG;
    DQField<QString> EMAIL;
    DQField<QString> WEB;
    DQField<QString> VIET_TAT;
    DQField<QString> DIEN_THOAI;
};
