/*
 * A MODEL_XE row. The key is a text code, and LOAIXEID refers to a LoaiXe row. Prices, weights,
 * kilometres, year and warranty are held as long, the seat count as short, and IS_SU_DUNG as a
 * flag.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "loaixe.h"

// Record of table "MODEL_XE".
class ModelXe : public DQModel
{
    DQ_MODEL(ModelXe, "MODEL_XE")
public:
    ModelXe();
    ~ModelXe() override;

    DQField<QString> MODELXEID;
    DQField<QString> KIEU_SX;
    DQForeignKey<LoaiXe> LOAIXEID;
    DQField<long> GIA_BAN;
    DQField<long> GIA_NHAP;
    DQField<long> TRONG_LUONG_BAN_THAN;
    DQField<long> TONG_TRONG_TAI;
    DQField<long> SO_KM;
    DQField<long> NAM_SX;
    DQField<long> THOI_GIAN_BAO_HANH;
    DQField<QString> MO_TA;
    DQField<QString> KICH_THUOC_LOT_LONG_THUNG;
    DQField<bool> IS_SU_DUNG;
    DQField<short> SO_CHO_NGOI;
};
