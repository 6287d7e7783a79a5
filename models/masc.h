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

    // Loads the repair code `code` (bound as a value) into MASCID, MA_SC_TEN,
    // HE_SO_TINH_GIA_VT, HE_SO_TINH_GIA_CLD, THEO_GIA_BAN and
    // MAP_TINH_GIA_CLD; TINH_TRANG, TEN_DOI_TAC and the key field keep their
    // values. A code not found shows a warning ("Lỗi không tìm thấy " + code)
    // and gives false; a failed statement gives false with the database's
    // text in `error`. The members keep their values on every failure.
    bool loadTheoMa(const QString &code);

    // The record's own statement, reused by every loadTheoMa.
    std::unique_ptr<QSqlQuery> query;
};
