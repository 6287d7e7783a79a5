#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <memory>

#include "dq.h"

// A repair code with its pricing rule (table "MA_SC", key "MASCID").
class MaSC : public DQModel
{
    DQ_MODEL(MaSC, "MA_SC")
public:
    MaSC();
    ~MaSC() override;

    DQField<QString> MASCID;
    DQField<QString> MA_SC_TEN;
    DQField<QString> TEN_DOI_TAC;
    DQField<float> HE_SO_TINH_GIA_VT;
    DQField<float> HE_SO_TINH_GIA_CLD;
    DQField<bool> THEO_GIA_BAN;
    DQField<bool> TINH_TRANG;
    DQField<int> MAP_TINH_GIA_CLD;

    std::unique_ptr<QSqlQuery> query;
};
