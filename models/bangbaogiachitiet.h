#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"
#include "modelxe.h"
#include "bangbaogia.h"
#include "mauson.h"
#include "loaithung.h"
#include "loaixe.h"
#include "xe.h"
#include "maudongthung.h"

class SaveJournal;
class KD_ChiTietDongThungModel;

// One vehicle line of a quotation (table "BANG_BAO_GIA_CHI_TIET", keyed by
// "id"), with the model of its body components.
class BangBaoGiaChiTiet : public DQModel
{
    DQ_MODEL(BangBaoGiaChiTiet, "BANG_BAO_GIA_CHI_TIET")
public:
    explicit BangBaoGiaChiTiet(int = 0);
    ~BangBaoGiaChiTiet() override;
    // The record owns its table models: one owner, never copied.
    BangBaoGiaChiTiet(const BangBaoGiaChiTiet &) = delete;
    BangBaoGiaChiTiet &operator=(const BangBaoGiaChiTiet &) = delete;

    // The line's pending action: 0 delete, 1 update, 2 insert, 4 none.
    int hanhDong() const { return m_hanhDong; }
    void setHanhDong(int hanhDong) { m_hanhDong = hanhDong; }

    QString getModelXeID() const;
    QString getBaoGiaID() const;
    void setModelXeID(const QString &modelXeID);
    void setBaoGiaID(const QString &baoGiaID);

    // Carries out the pending action inside the caller's transaction: 2 inserts
    // the line (its row id is read back) and writes its components, 1 updates
    // the line's own stored row and writes its components, 0 deletes the
    // stored line with its components, 4 writes nothing. Success sets 4;
    // failure leaves the action as it was. The components are written
    // without being changed (writePendingRows); the caller reads them again
    // once the transaction is committed (selectChiTiet). What is written
    // goes to journal when given, the line as its owner.
    bool customUpdate(SaveJournal *journal = nullptr);
    // Deletes the quoted body components of one line (values bound), inside
    // a transaction that has taken the quotation's version; false with the
    // clerk's words in `error`.
    bool removeChiTiet(const QString &baoGiaID, const QString &modelXeID, const QString &dongThungID);
    // Deletes one line with its body components: the line's own row when it
    // has been stored, otherwise the row named by the three keys.
    bool removeBangBaoGiaChiTiet(const QString &baoGiaID, const QString &modelXeID, const QString &dongThungID);

    // The row id and keys the line was last stored under (empty for a line
    // never written). Updates and deletes address the stored row through them,
    // since the picker may change the template of a stored line.
    QVariant storedId() const { return id.get(false); }
    QString storedBaoGiaID() const { return m_storedBaoGiaID; }
    QString storedModelXeID() const { return m_storedModelXeID; }
    QString storedDongThungID() const { return m_storedDongThungID; }
    bool isStored() const { return !id.get(false).isNull() || !m_storedBaoGiaID.isEmpty(); }
    // Takes the current keys as the stored ones (after a load or a write).
    void markStored();
    // Sets the stored id and keys back (after a rolled-back save).
    void setStored(const QVariant &rowId, const QString &baoGiaID, const QString &modelXeID,
                   const QString &dongThungID);
    // Points the component model at the line's current keys (bound through
    // the driver's literal formatting) and selects it.
    bool selectChiTiet();

    DQForeignKey<LoaiThung> LOAITHUNGID;
    DQForeignKey<MauDongThung> DONGTHUNGID;
    DQForeignKey<MauSon> MAUSONID;
    DQForeignKey<LoaiXe> LOAIXEID;
    DQForeignKey<Xe> XEID;
    DQField<int> NAM_SAN_XUAT_XE;
    DQField<QString> MA_MAU_CHI_TIET_THUNG;
    DQField<QString> GIAO_XE_DIA_CHI;
    DQField<int> TONG_TRONG_TAI;
    DQField<int> SO_LUONG;
    DQField<float> VAT;
    DQField<int> BH_SO_THANG;
    DQField<int> BH_SO_KM;
    DQField<int> SO_CHO_NGOI;
    DQField<unsigned long long> THANH_TIEN;
    DQField<unsigned long long> GIA_BAN_THUNG;
    DQField<unsigned long long> GIA_NHAP_THUNG;
    DQField<QString> DINH_KEM_PHU_KIENID;
    DQField<QString> KICH_THUOC_LOT_LONG_THUNG;
    DQField<QString> KICH_THUOC_PHU_BI;
    DQField<QString> KIEU_SX;
    DQField<QString> TRONG_TAI_HH_DU_KIEN;
    DQField<unsigned int> GIA_NHAP;
    DQField<unsigned int> GIA_BAN;
    DQField<unsigned int> DON_GIA;
    DQField<QDate> GIAO_XE_DU_KIEN;
    DQForeignKey<ModelXe> MODELXEID;
    DQForeignKey<BangBaoGia> BAOGIAID;

    // The line's body components (MAU_DONG_THUNG_BAO_GIA_CHI_TIET).
    KD_ChiTietDongThungModel *modelChiTietDongThung;
    QSqlQuery query;

private:
    QString filterChiTiet(const QString &baoGiaID, const QString &modelXeID, const QString &dongThungID) const;

    int m_hanhDong;
    QString m_storedBaoGiaID;
    QString m_storedModelXeID;
    QString m_storedDongThungID;
};
