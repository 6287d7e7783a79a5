/*
 * Declares a contract cost: a text key, the cost's name, a float rate TI_LE and a unit price
 * DON_GIA as unsigned long long.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "BANG_CHI_PHI_TRONG_HD".
class BangChiPhiTrongHD : public DQModel
{
    DQ_MODEL(BangChiPhiTrongHD, "BANG_CHI_PHI_TRONG_HD")
public:
    BangChiPhiTrongHD();
    ~BangChiPhiTrongHD() override;

    DQField<QString> BANGCHIPHITRONGHDID;
    DQField<QString> TEN_CHI_PHI;
    DQField<float> TI_LE;
    DQField<unsigned long long> DON_GIA;
};
