/*
 * A stored template component: the template, component and QUYCACHID it refers to, its TEN, and
 * integer buying and selling prices. Its columns are declared in maudongthungchitiet.cpp.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "maudongthung.h"
#include "chitietthung.h"
#include "quycach.h"

// Record of table "MAU_DONG_THUNG_CHI_TIET".
class MauDongThungChiTiet : public DQModel
{
    DQ_MODEL(MauDongThungChiTiet, "MAU_DONG_THUNG_CHI_TIET")
public:
    MauDongThungChiTiet();
    ~MauDongThungChiTiet() override;

    DQField<int> ID;
    DQField<int> GIA_NHAP;
    DQField<int> GIA_BAN;
    DQForeignKey<MauDongThung> DONGTHUNGID;
    DQForeignKey<ChiTietThung> CHITIETTHUNGID;
    DQForeignKey<QuyCach> QUYCACHID;
    DQField<QString> TEN;
};
