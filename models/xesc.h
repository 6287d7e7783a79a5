/*
 * Model of table XE_SUA_CHUA keyed by BIEN_SO: ten text columns, the date NGAY_MUA, and two
 * foreign keys, KHID typed by KhachHang and NOIMUAXEID typed by NoiMuaXe.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "khachhang.h"
#include "noimuaxe.h"

// Record of table "XE_SUA_CHUA".
class XeSC : public DQModel
{
    DQ_MODEL(XeSC, "XE_SUA_CHUA")
public:
    XeSC();
    ~XeSC() override;

    DQField<QString> BIEN_SO;
    DQField<QString> MODELXEID;
    DQField<QString> NGUOI_LIEN_HE;
    DQField<QString> CHUCVU_NGUOILIENHE;
    DQField<QString> DT_NGUOILIENHE;
    DQField<QString> NOI_MUA_XE;
    DQField<QString> SO_KHUNG;
    DQField<QString> SO_MAY;
    DQField<QString> DONG_CO;
    DQField<QString> NAM_SX;
    // This member's type is why khachhang.h and noimuaxe.h are included above.
    DQForeignKey<KhachHang> KHID;
    DQField<QDate> NGAY_MUA;
    DQForeignKey<NoiMuaXe> NOIMUAXEID;
};
