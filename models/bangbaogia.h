#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "dq.h"
#include "khachhang.h"

class BangBaoGiaChiTiet;
class QStandardItemModel;
class SqlRelationalTableModel;

// A customer quotation (table "BANG_BAO_GIA", key "BAOGIAID") with its vehicle
// lines, their grid model and the model of its attached accessories.
class BangBaoGia : public DQModel
{
    DQ_MODEL(BangBaoGia, "BANG_BAO_GIA")
public:
    explicit BangBaoGia(const QString &baoGiaID = QString());
    ~BangBaoGia() override;

    DQField<QString> BAOGIAID;
    DQField<QString> BAN_BAOGIAID;
    DQField<QString> TIEPXUCID;
    DQField<QString> USERNAME;
    DQField<QString> TEN_NGUOI_BAO_GIA;
    DQField<QString> TEN_NGUOI_LIEN_HE;
    DQField<QString> DIEN_THOAI_NLH;
    DQField<QString> DIA_CHI_CHI_TIET;
    DQField<QString> EMAIL_NLH;
    DQField<QString> DIEN_THOAI_NBG;
    DQField<QString> FAX;
    DQField<QString> NOI_DUNG_THANH_TOAN_TM;
    DQField<QString> NOI_DUNG_THANH_TOAN_NH;
    DQField<QString> THOI_GIAN_GIAO_XE_DU_KIEN;
    DQField<QString> EMAIL;
    DQField<QString> GHI_CHU_THUNG;
    DQField<bool> TRANG_THAI;
    DQField<long long> TONG;
    DQForeignKey<KhachHang> KHID;
    DQField<QDate> NGAY_BAO_GIA;
    DQField<QDate> NGAY_CO_HIEU_LUC_DEN;

    // The vehicle lines, in the order of the rows of modelChiTietXe.
    QList<std::shared_ptr<BangBaoGiaChiTiet>> listBangBaoGiaChiTiet;
    QStandardItemModel *modelChiTietXe;
    // The quotation's accessories (BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM).
    SqlRelationalTableModel *modelPhuKien;
    QSqlQuery query;
    // Filter of one line's body components: quotation, model, template.
    QString whereChiTiet;
};
