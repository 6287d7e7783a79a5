/*
 * Declares the KHO record with three string fields: the key KHOID, TEN and VI_TRI.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "KHO".
class Kho : public DQModel
{
    DQ_MODEL(Kho, "KHO")
public:
    Kho();
    ~Kho() override;

    DQField<QString> KHOID;
    DQField<QString> TEN;
    DQField<QString> VI_TRI;
};
