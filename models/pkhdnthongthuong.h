#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

#include "dq.h"
#include "nhacungcap.h"

class LineTableModel;

// An ordinary purchase request (table "PHK_DN_THONG_THUONG", key "PHKDNTTID").
class PKHDNThongThuong : public DQModel
{
    DQ_MODEL(PKHDNThongThuong, "PHK_DN_THONG_THUONG")
public:
    PKHDNThongThuong();
    ~PKHDNThongThuong() override;

    // Restricts the lines to this request (the key bound as a quoted value);
    // a model already read reads its rows again.
    void locChiTiet();
    // Previews "dv_de_nghi_thong_thuong" for the request `key`.
    void inPhieuDeNghi(const QString &key);

    // The request's lines (PHK_DN_THONG_THUONG_CHI_TIET), which keep the
    // rows of each part code (column 1).
    std::unique_ptr<LineTableModel> model;

    DQField<QString> PHKDNTTID;
    DQField<QString> USERNAME;
    DQField<QString> MAUDONHANGID;
    DQForeignKey<NhaCungCap> NCCID;
    DQField<QString> TAI_USERNAME;
    DQField<QString> SOPHIEUID;
    DQField<QDateTime> NGAY_TAO;
    DQField<QDateTime> NGAY_LAP;
    DQField<int> PHI_GUI_HANG;
    DQField<bool> IS_HOAN_TAT;
    DQField<bool> IS_SU_DUNG;
    DQField<QString> LY_DO;
    DQField<QString> TEN_NCC;
    DQField<QString> DIA_CHI_NCC;
    DQField<QString> DIEN_THOAI_NCC;
    DQField<QString> FAX_NCC;
    DQField<QString> MST_NCC;
    DQField<QString> EMAIL_NCC;
    DQField<bool> DA_NHAP_KHO;
    DQField<QDate> NGAY_SUA;
};
