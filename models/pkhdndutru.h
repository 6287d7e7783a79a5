#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

#include "dq.h"
#include "nhacungcap.h"

class DndtVTPTModel;

// A reserve purchase request (table "PHK_DN_DU_TRU", key "PHKDNDUTRUID").
class PKHDNDuTru : public DQModel
{
    DQ_MODEL(PKHDNDuTru, "PHK_DN_DU_TRU")
public:
    PKHDNDuTru();
    ~PKHDNDuTru() override;

    // Appends a line to the model: this request's key, the system VAT, the
    // two flags (false, true) and the current warehouse. It waits in the
    // model until a save submits it.
    void themDongVtpt();
    // Restricts the lines to this request (the key bound as a quoted value);
    // a model already read reads its rows again.
    void locChiTiet();
    // Previews "dv_de_nghi_du_tru" for the request `key`.
    void inPhieuDeNghi(const QString &key);

    // The request's lines (PHK_DN_DU_TRU_CHI_TIET).
    std::unique_ptr<DndtVTPTModel> model;

    DQField<QString> PHKDNDUTRUID;
    DQField<QString> USERNAME;
    DQField<QString> MAUDONHANGID;
    DQForeignKey<NhaCungCap> NCCID;
    DQField<QString> TAI_USERNAME;
    DQField<QString> SOPHIEUID;
    DQField<QDateTime> NGAY_TAO;
    DQField<QDateTime> NGAY_LAP;
    DQField<int> PHI_GUI_HANG;
    DQField<int> TONG_TIEN;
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
