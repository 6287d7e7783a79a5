/*
 * Declares the DVT record: a text key DVTID and a text TEN.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "DVT".
class Dvt : public DQModel
{
    DQ_MODEL(Dvt, "DVT")
public:
    Dvt();
    ~Dvt() override;

    DQField<QString> DVTID;
    DQField<QString> TEN;
};
