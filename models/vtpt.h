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

    // Loads the part `code` with its stock row in the current warehouse
    // (thamSo->khoHienTai, read at every call; both values bound). A part
    // without a stock row there gets one (quantity 0) and the call gives false
    // with "Xin ban hay thu lan nua" in `error` (or "Khong the chen vtpt
    // moi"): the next call finds the row. A stock row whose part is missing
    // from the catalogue loads with null catalogue fields. An empty code shows
    // "Vtpt null" and gives false. The members keep their values on failure.
    bool loadTheoMa(const QString &code);

    // Stock of the last successful load.
    float slTonHT() const { return SL_TON_HT; }
    QString viTriKho() const { return VI_TRI_KHO; }
    QString khoID() const { return KHOID; }
    qint64 tongTien() const { return TONG_TIEN; }

    // Inserts this part's (VTPTID's) stock row in `warehouse` with the storage
    // location; false when no row was inserted (one exists already, say).
    bool themViTriKho(const QString &location, const QString &warehouse);
    // Sets the storage location of this part's stock row in `warehouse`;
    // false when no row was changed.
    bool capNhatViTriKho(const QString &location, const QString &warehouse);

    std::unique_ptr<QSqlQuery> query;
    // Catalogue row and stock row of one part in one warehouse (:khoid,
    // :vtptid), first row only.
    QString queryTonKho;
    float SL_TON_HT;
    QString VI_TRI_KHO;
    QString KHOID;
    qint64 TONG_TIEN;

private:
    bool ghiViTriKho(const QString &sql, const QString &location, const QString &warehouse);
};
