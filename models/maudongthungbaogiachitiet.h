#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "quycach.h"
#include "chitietthung.h"
#include "maudongthung.h"
#include "bangbaogia.h"
#include "modelxe.h"

// One body component of a quoted vehicle line (table
// "MAU_DONG_THUNG_BAO_GIA_CHI_TIET"). Its key is named "ID", the table's row id.
class MauDongThungBaoGiaChiTiet : public DQModel
{
    DQ_MODEL(MauDongThungBaoGiaChiTiet, "MAU_DONG_THUNG_BAO_GIA_CHI_TIET")
public:
    MauDongThungBaoGiaChiTiet();
    ~MauDongThungBaoGiaChiTiet() override;

    DQForeignKey<QuyCach> QUYCACHID;
    DQForeignKey<ChiTietThung> CHITIETTHUNGID;
    DQForeignKey<MauDongThung> DONGTHUNGID;
    DQForeignKey<BangBaoGia> BAOGIAID;
    DQForeignKey<ModelXe> MODELXEID;
    DQField<QString> TEN;
    DQField<unsigned long long> GIA_NHAP;
    DQField<unsigned long long> GIA_CONG_THEM;
    DQField<unsigned long long> GIA_BAN;
    DQField<bool> IS_THAYDOI;

    // Display names of the component and of the quoted quy cách.
    QString tenChiTiet;
    QString tenQuyCach;

    // Pending action: 0 delete, 1 update, 2 insert, 4 none (after construction).
    void setHanhDong(int hanhDong) { m_hanhDong = hanhDong; }
    int getHanhDong() const { return m_hanhDong; }
    // Carries out the pending action on the row named by quotation, model,
    // template and component (all bound); success sets the action back to 4.
    bool customUpdate();
    // The condition naming this row.
    DQWhere dieuKienDong() const;

private:
    int m_hanhDong = NoAction;
};
