#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "bangchiphitronghd.h"
#include "hddngbchitiet.h"

// One related cost of a proposal line (table "HD_DNGB_CHI_PHI_LIEN_QUAN").
// GIA_VON keeps the cost price the related-cost dialog fills in.
class HDDNGBChiPhiLienQuan : public DQModel
{
    DQ_MODEL(HDDNGBChiPhiLienQuan, "HD_DNGB_CHI_PHI_LIEN_QUAN")
public:
    HDDNGBChiPhiLienQuan();
    ~HDDNGBChiPhiLienQuan() override;

    // Pending action: 0 delete, 1 update, 2 insert, 4 none (its own, not the
    // record layer's).
    int hanhDong() const { return m_hanhDong; }
    void setHanhDong(int hanhDong) { m_hanhDong = hanhDong; }
    // Writes the cost by its pending action; the rows are those of the same
    // cost item on the same vehicle line. State 4 (or any other) writes
    // nothing and returns false.
    bool customUpdate();
    // The same cost item on the same vehicle line.
    bool operator==(const HDDNGBChiPhiLienQuan &other) const;

    DQForeignKey<BangChiPhiTrongHD> BANGCHIPHITRONGHDID;
    DQForeignKey<HDDNGBChiTiet> IDCHITIETXE;
    DQField<QString> DENGHIGIABANID;
    DQField<int> SO_LUONG;
    DQField<int> DON_GIA;
    DQField<int> THANH_TIEN;
    DQField<float> TI_LE;
    DQField<int> GIA_VON;

private:
    int m_hanhDong = NoAction;
};
