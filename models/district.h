/*
 * Declares the district record. Its provinceid is a DQForeignKey to Province, so province.h is
 * included for that type.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "province.h"

// Record of table "district".
class District : public DQModel
{
    DQ_MODEL(District, "district")
public:
    District();
    ~District() override;

    DQField<QString> districtid;
    DQField<QString> name;
    DQField<QString> type;
    DQField<QString> location;
    DQForeignKey<Province> provinceid;
};
