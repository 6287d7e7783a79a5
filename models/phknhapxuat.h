#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

#include "dq.h"
#include "kho.h"
#include "nhacungcap.h"
#include "khachhang.h"

class PHKNhapXuatModel;

// A stock receipt or issue (table "PHK_NHAP_XUAT", key "PHIEUNXID").
class PHKNhapXuat : public DQModel
{
    DQ_MODEL(PHKNhapXuat, "PHK_NHAP_XUAT")
public:
    PHKNhapXuat();
    ~PHKNhapXuat() override;

    DQForeignKey<KhachHang> KHID;
    DQForeignKey<Kho> KHOID;
    DQForeignKey<NhaCungCap> NCCID;
    DQField<QString> NGHIEPVUID;
    DQField<QString> PHIEUNXID;
    DQField<QString> SOPHIEUID;
    DQField<QString> CHUYEN_KHO_MA;
    DQField<QString> NGUOI_DAI_DIEN;
    DQField<QString> GHI_CHU;
    DQField<QString> USERNAME;
    DQField<QDate> NGAY_PHIEU;
    DQField<QDate> NGAYNX;
    DQField<bool> DA_DONG_KY;
    DQField<bool> DA_EXPORT;
    DQField<bool> IS_HOAN_TAT;
    DQField<bool> IS_PHIEU_NHAP;
    DQField<bool> SU_DUNG;
    DQField<QString> TEN_NCC;
    DQField<QString> DIA_CHI_NCC;
    DQField<QString> DIEN_THOAI_NCC;
    DQField<QString> FAX_NCC;
    DQField<QString> MST_NCC;
    DQField<QString> EMAIL_NCC;
    DQField<QString> TEN_KH;
    DQField<QString> DIA_CHI_KH;
    DQField<QString> DIEN_THOAI_KH;
    DQField<QString> FAX_KH;
    DQField<QString> MST_KH;
    DQField<QString> EMAIL_KH;
    DQField<QString> SOPHIEUNX;
    DQField<qint64> TONG_TIEN;

    // Inserts an empty line at `row` holding only the quantity, the VAT %,
    // this document's key and its receipt flag (no pricing).
    void themDong(int row, float soLuong, float vat);
    // Shows this document's lines only (the key quoted by the driver).
    void locChiTiet();

    // The document's lines (PHK_NHAP_XUAT_CHI_TIET).
    std::unique_ptr<PHKNhapXuatModel> model;
};
