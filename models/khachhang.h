#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include "dq.h"
#include "nhomkhachhang.h"
#include "nguon.h"
#include "province.h"
#include "district.h"
#include "mucdichsudung.h"
#include "nganhnghe.h"
#include "linhvuc.h"

// A customer (table "KHACH_HANG", key "KHID").
class KhachHang : public DQModel
{
    DQ_MODEL(KhachHang, "KHACH_HANG")
public:
    KhachHang();
    ~KhachHang() override;

    // Fills the record from its KHACH_HANG row joined with the catalogue
    // names; tenQh and tenTp receive the district and province names.
    bool loadKhachHang(const QString &khid);
    // DIA_CHI, then the district name when known, then the province name.
    QString diaChiDayDu() const;
    QString getDiaChi() const;
    QString getTenNguoiLienHe() const;
    void setDiaChi(const QString &diaChi);
    void setTenNguoiLienHe(const QString &ten);
    void setDiaChiChiTiet(const QString &diaChiChiTiet);
    // Sets IS_DA_DUYET to true (false) and updates the customer with that key.
    bool duyetThongTin(const QString &khid);
    bool boDuyetThongTin(const QString &khid);
    // Removes the customer with its needs and contact grants in one
    // transaction. Refused (false, the reason in `error`) while contact
    // entries, quotations, proposals or service documents refer to it.
    bool xoaKhachHang(const QString &khid);
    // Moves the customer's last contact date to the day, only forward; writes
    // no other column.
    static bool capNhatNgayTiepXucGanNhat(const QString &khid, const QDate &ngay, QString *loi = nullptr);

    DQField<QString> KHID;
    DQForeignKey<NhomKhachHang> NHOMKHID;
    DQForeignKey<KhachHang> KHA_KHID;
    DQForeignKey<Nguon> NGUONID;
    DQForeignKey<Province> PROVINCEID;
    DQForeignKey<District> DISTRICTID;
    DQField<QString> USERNAME;
    DQForeignKey<MucDichSuDung> MUCDICHSUDUNGID;
    DQForeignKey<NganhNghe> NGANHID;
    DQForeignKey<LinhVuc> LINHVUCID;
    DQField<QDate> NGAY_TIEP_XUC_GAN_NHAT;
    DQField<QDate> NGAY_CAP_CMND;
    DQField<QString> TEN;
    DQField<QString> TEN_NV_TIEP_XUC;
    DQField<bool> TRANG_THAI_BAO_GIA;
    DQField<QString> DIEN_THOAI;
    DQField<QString> DIEN_THOAI_NLH;
    DQField<QString> FAX;
    DQField<QString> MAIL;
    DQField<QString> MST;
    DQField<QString> MAIL_NLD;
    DQField<QString> SO_CMND;
    DQField<QString> NOI_CAP_CMND;
    DQField<bool> IS_DA_DUYET;
    DQField<QString> DIA_CHI;
    DQField<QString> DIA_CHI_CHI_TIET;
    DQField<QString> TEN_NGUOI_LIEN_HE;

    QSqlQuery query;
    // District and province names, filled by loadKhachHang.
    QString tenQh;
    QString tenTp;

private:
    bool datDuyet(const QString &khid, bool duyet);
};
