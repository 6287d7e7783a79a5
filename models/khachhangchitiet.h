/*
 * Declares the KHACH_HANG_CHI_TIET record: eight string fields, a bool TINH_TRANG, and a
 * DQForeignKey KHID to KhachHang, which is why khachhang.h is included.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "khachhang.h"

// Record of table "KHACH_HANG_CHI_TIET".
class KhachHangChiTiet : public DQModel
{
    DQ_MODEL(KhachHangChiTiet, "KHACH_HANG_CHI_TIET")
public:
    KhachHangChiTiet();
    ~KhachHangChiTiet() override;

    DQField<QString> CHITIETKHID;
    DQField<QString> DIA_CHI;
    DQField<QString> DIEN_THOAI;
    DQField<QString> EMAIL;
    DQField<QString> FAX;
    DQField<QString> DISTRICTID;
    DQField<QString> NAME_DISTRICT;
    DQField<QString> MST;
    DQForeignKey<KhachHang> KHID;
    DQField<bool> TINH_TRANG;
};
