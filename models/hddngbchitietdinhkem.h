#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "dvt.h"
#include "modelxe.h"
#include "phukienoption.h"
#include "hinhthuc.h"

// One item attached to a price proposal (table "HD_DNGB_CHI_TIET_DINH_KEM").
class HDDNGBChiTietDinhKem : public DQModel
{
    DQ_MODEL(HDDNGBChiTietDinhKem, "HD_DNGB_CHI_TIET_DINH_KEM")
public:
    HDDNGBChiTietDinhKem();
    ~HDDNGBChiTietDinhKem() override;

    // What a charged item adds to its proposal, as an SQL expression over the
    // row of the table named `bang`: its amount with the VAT of its row,
    // THANH_TIEN + floor(THANH_TIEN × VAT / 100 + 0.5), as the quotation
    // prints it (an empty amount or VAT counts as 0).
    static QString tienGomVatSql(const QString &bang);

    DQField<QString> BAOGIAID;
    DQForeignKey<ModelXe> MODELXEID;
    DQForeignKey<PhuKienOption> PHUKIENID;
    DQForeignKey<HinhThuc> PKOKHUYENMAIID;
    DQForeignKey<Dvt> DVTID;
    DQField<QString> DIEN_GIAI;
    DQField<QString> DENGHIGIABANID;
    DQField<QString> IDHDGBCTDK;
    DQField<int> SO_LUONG;
    DQField<long> GIA_BAN;
    DQField<long> GIA_NHAP;
    DQField<long> DON_GIA;
    DQField<long> THANH_TIEN;
    DQField<bool> IS_CHI_PHI_LIEN_QUAN;
    DQField<bool> NHA_MAY_QUY_DINH;
    DQField<bool> IS_TINH_TIEN;
    DQField<float> VAT;
    DQField<float> TI_LE;

    // Display names: the accessory, the unit, the promotion form.
    QString tenPK;
    QString tenDVT;
    QString tenHinhThuc;
};
