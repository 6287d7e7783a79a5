#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"
#include "modelxe.h"
#include "mauson.h"
#include "loaithung.h"
#include "loaixe.h"
#include "xe.h"
#include "maudongthung.h"

#include <memory>

class SaveJournal;
class KD_DNChiTietDongThungModel;
class BangBaoGiaChiTiet;

// One vehicle line of a price proposal (table "HD_DNGB_CHI_TIET", key
// "IDCHITIETXE"), with the model of its body components.
class HDDNGBChiTiet : public DQModel
{
    DQ_MODEL(HDDNGBChiTiet, "HD_DNGB_CHI_TIET")
public:
    HDDNGBChiTiet();
    ~HDDNGBChiTiet() override;
    // The record owns its table models: one owner, never copied.
    HDDNGBChiTiet(const HDDNGBChiTiet &) = delete;
    HDDNGBChiTiet &operator=(const HDDNGBChiTiet &) = delete;

    // The line's pending action: 0 delete, 1 update, 2 insert, 4 none.
    int hanhDong() const { return m_hanhDong; }
    void setHanhDong(int hanhDong) { m_hanhDong = hanhDong; }

    // Carries out the pending action (the caller holds the transaction);
    // 4 afterwards on success, unchanged on failure. The body components are
    // written without being changed (writePendingRows); the caller reads
    // them again once the transaction is committed. What is written goes to
    // journal when given.
    bool customUpdate(SaveJournal *journal = nullptr);
    // Deletes the stored line with its body components.
    bool removeChiTiet(const QString &idChiTietXe);
    // Deletes the stored body components of a line, inside a transaction
    // that has taken the proposal's version; false with the clerk's words in
    // `error`.
    bool removeChiTietDongThungDeNghiGiaBan(const QString &idChiTietXe);
    // Fills the line from a quotation line: references, prices with VAT,
    // quantities and the quoted body components (pending in the model).
    // IDCHITIETXE must be set first.
    void saoChepTuBaoGiaChiTiet(const std::shared_ptr<BangBaoGiaChiTiet> &baoGiaChiTiet);

    void setModelXeID(const QString &modelXeID);
    void setDeNghiGiaBanID(const QString &deNghiGiaBanID);
    // Also sets GHI_CHU_THEM: "Xe (cab chassis) và thùng" or "Xe (cab chassis)".
    void setGiaGomXeThung(bool giaGomXeThung);
    QString getModelXeID() const;
    QString getDeNghiGiaBanID() const;
    bool isGiaGomXeThung() const;
    // Both the proposal and the truck model are set.
    bool hopLe() const;
    // TONG_GIA_TRI of the line: added costs, vehicles, bodies and the charged
    // items attached to its model in its proposal, each with its VAT.
    bool tinhTongChiPhiXeThung();

    // A price with VAT: gia + floor(gia * vat / 100 + 0.5), exact for whole
    // percentages.
    static qint64 giaCoVAT(qint64 gia, double vat);

    DQForeignKey<LoaiThung> LOAITHUNGID;
    DQForeignKey<MauDongThung> DONGTHUNGID;
    DQForeignKey<MauSon> MAUSONID;
    DQForeignKey<LoaiXe> LOAIXEID;
    DQForeignKey<Xe> XEID;
    DQField<int> NAM_SAN_XUAT_XE;
    DQField<QString> GIAO_XE_DIA_CHI;
    DQField<int> TONG_TRONG_TAI;
    DQField<int> SO_CHO_NGOI;
    DQField<int> SO_LUONG;
    DQField<float> VAT;
    DQField<bool> IS_THAYDOI;
    DQField<int> BH_SO_THANG;
    DQField<int> BH_SO_KM;
    DQField<unsigned long long> THANH_TIEN;
    DQField<unsigned long long> GIA_THUNG_THAY_DOI;
    DQField<unsigned long long> THANH_TIEN_THUNG;
    DQField<unsigned long long> TONG_CHI_PHI_CONG_THEM;
    DQField<unsigned long long> TONG_GIA_TRI;
    DQField<QString> KICH_THUOC_LOT_LONG_THUNG;
    DQField<QString> KICH_THUOC_PHU_BI;
    DQField<QString> IDCHITIETXE;
    DQField<QString> KIEU_SX;
    DQField<QString> TRONG_TAI_HH_DU_KIEN;
    DQField<unsigned int> GIA_NHAP;
    DQField<unsigned int> GIA_BAN;
    DQField<unsigned int> DON_GIA;
    DQField<unsigned int> GIA_BAN_THUNG;
    DQField<unsigned int> GIA_NHAP_THUNG;
    DQField<unsigned int> CONG_THEM;
    DQField<QDate> GIAO_XE_DU_KIEN;
    DQField<int> SO_LUONG_THUNG;
    DQForeignKey<ModelXe> MODELXEID;
    DQField<QString> DENGHIGIABANID;
    DQField<bool> GIA_GOM_XE_THUNG;
    DQField<QString> GHI_CHU_THEM;

    // The line's body components (HD_DNGB_CHI_TIET_DONG_THUNG).
    KD_DNChiTietDongThungModel *modelChiTietDongThung;
    QSqlQuery query;

private:
    int m_hanhDong;
};
