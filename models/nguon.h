#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"

// A customer source (catalogue record).
class Nguon : public DQModel
{
    DQ_MODEL(Nguon, "NGUON")
public:
    Nguon();
    ~Nguon() override;

    DQField<int> NGUONID;
    DQField<QString> TEN;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
