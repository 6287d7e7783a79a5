/*
 * Declares the DANH_MUC_CONG_LD record: four text fields and the float SO_LUONG_MAC_DINH, all
 * registered by fieldList in cld.cpp.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"

// Record of table "DANH_MUC_CONG_LD".
class Cld : public DQModel
{
    DQ_MODEL(Cld, "DANH_MUC_CONG_LD")
public:
    Cld();
    ~Cld() override;

    DQField<QString> CONGLAODONGID;
    DQField<QString> DVTID;
    DQField<QString> TEN_DVT;
    DQField<QString> TEN_CONG_LD;
    DQField<float> SO_LUONG_MAC_DINH;
};
