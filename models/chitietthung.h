#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"
#include "quycach.h"

// A body component with its default quy cách.
class ChiTietThung : public DQModel
{
    DQ_MODEL(ChiTietThung, "CHI_TIET_THUNG")
public:
    ChiTietThung();
    ~ChiTietThung() override;

    DQField<QString> CHITIETTHUNGID;
    DQForeignKey<QuyCach> QUYCACHID;
    DQField<QString> TEN;
    DQField<QString> QUY_CACH;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
