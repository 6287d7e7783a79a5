#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"

// A customer group (table "NHOM_KHACH_HANG", key "NHOMKHID").
class NhomKhachHang : public DQModel
{
    DQ_MODEL(NhomKhachHang, "NHOM_KHACH_HANG")
public:
    NhomKhachHang();
    ~NhomKhachHang() override;

    DQField<int> NHOMKHID;
    DQField<QString> TEN;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
