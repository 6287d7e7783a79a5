#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"

// One need of a customer: a truck model with a body type and a quantity.
// Keyed by "id"; a need is identified by KHID, MODELXEID and LOAITHUNGID.
class NhuCauKhachHang : public DQModel
{
    DQ_MODEL(NhuCauKhachHang, "NHU_CAU_KHACH_HANG")
public:
    NhuCauKhachHang();
    ~NhuCauKhachHang() override;

    // Deletes the customer's needs for that model and body type.
    bool xoaNhuCau(const QString &khid, const QString &modelXe, const QString &loaiThung);

    DQField<float> SO_LUONG;
    DQField<int> LOAITHUNGID;
    DQField<QString> KHID;
    DQField<QString> MODELXEID;
    DQField<QDate> NGAY_TAO;

    // Statement object for the record's own hand-written SQL.
    QSqlQuery query;
};
