#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "dq.h"
#include "modelxe.h"
#include "maudongthungbaogiachitiet.h"

// The body template of a quoted truck model (table "MAU_DONG_THUNG_BAO_GIA").
class MauDongThungBaoGia : public DQModel
{
    DQ_MODEL(MauDongThungBaoGia, "MAU_DONG_THUNG_BAO_GIA")
public:
    MauDongThungBaoGia();
    ~MauDongThungBaoGia() override;

    DQField<QString> DONGTHUNGBAOGIAID;
    DQField<QString> BAOGIAID;
    DQForeignKey<ModelXe> MODELXEID;
    DQField<QString> MO_TA;
    DQField<long> TRONG_LUONG_THUNG;
    DQField<int> TAI_TRONG_HH_DU_KIEN;
    DQField<long> GIA_NHAP;
    DQField<long> GIA_BAN;
    DQField<int> TONG_TRONG_TAI;

    QSqlQuery query;
    std::shared_ptr<MauDongThungBaoGiaChiTiet> chiTiet;

    // Fills the record from the body template dongThungId for the truck model
    // and quotation given; false when the template is not found.
    bool loadMauDongThung(const QString &dongThungId, const QString &modelXeId, const QString &baoGiaId);
    // Deletes the quoted components of this template (its key is the template's
    // DONGTHUNGID) for the model and quotation; every value bound. False when
    // an argument is empty, the statement fails or no row was deleted.
    bool removeChiTiet(const QString &mauDongThungBaoGiaId, const QString &modelXeId, const QString &baoGiaId);
};
