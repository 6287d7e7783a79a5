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

    // Deletes the row with that number; true when a row went. A refused
    // statement or no such row is told to the user.
    bool xoaTheoId(int id);
    // Inserts a row holding only TEN, the key left to the table.
    bool themMoi();

    DQField<int> NGUONID;
    DQField<QString> TEN;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
