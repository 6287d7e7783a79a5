/*
 * Declares the QUY_CACH record, whose added price is an unsigned 64-bit field.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "QUY_CACH".
class QuyCach : public DQModel
{
    DQ_MODEL(QuyCach, "QUY_CACH")
public:
    QuyCach();
    ~QuyCach() override;

    DQField<QString> QUYCACHID;
    DQField<QString> TEN;
    DQField<unsigned long long> GIA_CONG_THEM;
};
