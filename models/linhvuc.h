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

    // Deletes the row with that number; true when a row went. A refused
    // statement or no such row is told to the user.
    bool xoaTheoId(int id);
    // Inserts a row holding only TEN, the key left to the table.
    bool themMoi();

    DQField<int> LINHVUCID;
    DQField<QString> TEN;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
