/*
 * Declares the KY record, which holds only the integer KYID.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "KY".
class Ky : public DQModel
{
    DQ_MODEL(Ky, "KY")
public:
    Ky();
    ~Ky() override;

    DQField<int> KYID;
};
