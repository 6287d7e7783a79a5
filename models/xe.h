#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// A vehicle by chassis number (table "XE"). Keyed by XEID, the code the
// quotation and proposal lines refer to.
class Xe : public DQModel
{
    DQ_MODEL(Xe, "XE")
public:
    Xe();
    ~Xe() override;

    DQField<QString> XEID;
    DQField<QString> SO_KHUNG;
};
