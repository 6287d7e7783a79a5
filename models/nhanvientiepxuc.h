/*
 * Links a USERNAME to a customer through the KHID reference to KhachHang.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "khachhang.h"

// Record of table "NHAN_VIEN_TIEP_XUC".
class NhanVienTiepXuc : public DQModel
{
    DQ_MODEL(NhanVienTiepXuc, "NHAN_VIEN_TIEP_XUC")
public:
    NhanVienTiepXuc();
    ~NhanVienTiepXuc() override;

    DQForeignKey<KhachHang> KHID;
    DQField<QString> USERNAME;
};
