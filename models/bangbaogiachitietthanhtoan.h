/*
 * Declares one payment instalment of a quotation. It holds a text key, the instalment, notes, a
 * description, the owning quotation, a rate, an amount, a flag for payment through a bank and the
 * creation time.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "bangbaogia.h"

// Record of table "BANG_BAO_GIA_CHI_TIET_THANH_TOAN".
class BangBaoGiaChiTietThanhToan : public DQModel
{
    DQ_MODEL(BangBaoGiaChiTietThanhToan, "BANG_BAO_GIA_CHI_TIET_THANH_TOAN")
public:
    BangBaoGiaChiTietThanhToan();
    ~BangBaoGiaChiTietThanhToan() override;

    DQField<QString> BANGBAOGIACTTHANHTOANID;
    DQField<QString> DOT;
    DQField<QString> GHI_CHU_KHAC;
    DQField<QString> MO_TA;
    DQForeignKey<BangBaoGia> BAOGIAID;
    // Nothing in the record ties TY_LE to THANH_TIEN; the two are stored as given.
    DQField<float> TY_LE;
    DQField<unsigned long long> THANH_TIEN;
    DQField<bool> IS_TRA_QUA_NGAN_HANG;
    DQField<QDateTime> NGAY_TAO;
};
