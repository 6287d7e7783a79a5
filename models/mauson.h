/*
 * A MAU_SON row: an integer key MAUSONID and a text TEN.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "MAU_SON".
class MauSon : public DQModel
{
    DQ_MODEL(MauSon, "MAU_SON")
public:
    MauSon();
    ~MauSon() override;

    DQField<int> MAUSONID;
    DQField<QString> TEN;
};
