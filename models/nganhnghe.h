#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"

// A industry (catalogue record).
class NganhNghe : public DQModel
{
    DQ_MODEL(NganhNghe, "NGANH_NGHE")
public:
    NganhNghe();
    ~NganhNghe() override;

    DQField<int> NGANHID;
    DQField<QString> TEN;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
