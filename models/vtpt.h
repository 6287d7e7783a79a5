#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <memory>

#include "dq.h"

// A part or material of the parts catalogue (table "DC_DANH_MUC_VTPT", key
// "VTPTID"), with its stock in the current warehouse.
class Vtpt : public DQModel
{
    DQ_MODEL(Vtpt, "DC_DANH_MUC_VTPT")
public:
    Vtpt();
    ~Vtpt() override;

    DQField<QString> VTPTID;
    DQField<QString> NHOMDMPTID;
    DQField<QString> TEN_VTPT;
    DQField<QString> TEN_DVT;
    DQField<QString> GHI_CHU;
    DQField<QString> NGUON_GOC;
    DQField<QString> TEN_NHOM_DM;
    DQField<double> DON_GIA_BAN;
    DQField<double> DON_GIA_DL;
    DQField<float> SL_CAN_DH;
    DQField<float> SL_TON_TT;
    DQField<float> VAT;
    DQField<QString> DVTID;
    DQField<bool> DANH_DAU;
    DQField<bool> SU_DUNG;

    std::unique_ptr<QSqlQuery> query;
    // Stock of one part in one warehouse (:khoid, :vtptid), first row only.
    QString queryTonKho;
    // Stock in the current warehouse, filled by the parts form's load.
    float slTonHT;
    QString viTriKho;
    QString khoID;
    qint64 tongTien;
};
