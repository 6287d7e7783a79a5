#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "quycach.h"
#include "chitietthung.h"
#include "maudongthung.h"
#include "hddngbchitiet.h"

class MauDongThungBaoGiaChiTiet;

// One body component of a proposal line (table "HD_DNGB_CHI_TIET_DONG_THUNG").
class HDDNGBChiTietDongThung : public DQModel
{
    DQ_MODEL(HDDNGBChiTietDongThung, "HD_DNGB_CHI_TIET_DONG_THUNG")
public:
    HDDNGBChiTietDongThung();
    ~HDDNGBChiTietDongThung() override;

    // Pending action: 0 delete, 1 update, 2 insert, 4 none.
    int hanhDong() const { return m_hanhDong; }
    void setHanhDong(int hanhDong) { m_hanhDong = hanhDong; }
    // Writes the component by its pending action (rows are found by line,
    // component and, for a delete, template).
    bool customUpdate();
    // Takes the columns of a quoted component (the key values of its
    // references only).
    void saoChepTuBaoGiaChiTiet(MauDongThungBaoGiaChiTiet *chiTiet);

    DQForeignKey<QuyCach> QUYCACHID;
    DQForeignKey<ChiTietThung> CHITIETTHUNGID;
    DQForeignKey<MauDongThung> DONGTHUNGID;
    DQForeignKey<HDDNGBChiTiet> IDCHITIETXE;
    DQField<QString> TEN;
    DQField<unsigned long long> GIA_NHAP;
    DQField<unsigned long long> GIA_CONG_THEM;
    DQField<unsigned long long> GIA_BAN;
    DQField<bool> IS_THAYDOI;

    // Display names of the component and of the chosen quy cách.
    QString tenChiTiet;
    QString tenQuyCach;

private:
    int m_hanhDong = NoAction;
};
