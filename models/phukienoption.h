/*
 * Declares the PHU_KIEN_OPTION record: a text key and name, a unit linked to Dvt, and two long
 * prices.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "dvt.h"

// Record of table "PHU_KIEN_OPTION".
class PhuKienOption : public DQModel
{
    DQ_MODEL(PhuKienOption, "PHU_KIEN_OPTION")
public:
    PhuKienOption();
    ~PhuKienOption() override;

    DQField<QString> PHUKIENID;
    DQField<QString> TEN;
    DQForeignKey<Dvt> DVTID;
    DQField<long> GIA_BAN;
    DQField<long> GIA_NHAP;
};
