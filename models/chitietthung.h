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

    // Deletes the row with that number; true when a row went. A refused
    // statement or no such row is told to the user.
    bool xoaTheoId(int id);
    // Inserts a row holding only TEN, the key left to the table.
    bool themMoi();

    DQField<QString> CHITIETTHUNGID;
    DQForeignKey<QuyCach> QUYCACHID;
    DQField<QString> TEN;
    DQField<QString> QUY_CACH;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
