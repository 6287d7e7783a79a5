/*
 * Declares the province record with three text columns: key, name and type.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "province".
class Province : public DQModel
{
    DQ_MODEL(Province, "province")
public:
    Province();
    ~Province() override;

    DQField<QString> provinceid;
    DQField<QString> name;
    DQField<QString> type;
};
