/*
 * Declares the repair-team record: its key, name and status, plus the IS_TQ and IS_DONG_SON flags
 * that choose its labour rate.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "TO_SUA_CHUA".
class ToSC : public DQModel
{
    DQ_MODEL(ToSC, "TO_SUA_CHUA")
public:
    ToSC();
    ~ToSC() override;

    DQField<QString> TOSUACHUAID;
    DQField<QString> TEN_TO;
    DQField<bool> TINH_TRANG;
    DQField<bool> IS_TQ;
    DQField<bool> IS_DONG_SON;
};
