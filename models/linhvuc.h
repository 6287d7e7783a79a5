#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"

// A business field (catalogue record).
class LinhVuc : public DQModel
{
    DQ_MODEL(LinhVuc, "LINH_VUC")
public:
    LinhVuc();
    ~LinhVuc() override;

    DQField<int> LINHVUCID;
    DQField<QString> TEN;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
