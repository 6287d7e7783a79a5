/*
 * Declares the accessory attached to a quotation for a vehicle model: the owning quotation, model
 * and accessory option, with its description, quantity, selling price and purchase price.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "dq.h"
#include "bangbaogia.h"
#include "modelxe.h"
#include "phukienoption.h"

// Record of table "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM".
class BangBaoGiaChiTietPhuKienDinhKem : public DQModel
{
    DQ_MODEL(BangBaoGiaChiTietPhuKienDinhKem, "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM")
public:
    BangBaoGiaChiTietPhuKienDinhKem();
    ~BangBaoGiaChiTietPhuKienDinhKem() override;

    DQForeignKey<BangBaoGia> BAOGIAID;
    DQForeignKey<ModelXe> MODELXEID;
    DQForeignKey<PhuKienOption> PHUKIENID;
    DQField<QString> DIEN_GIAI;
    DQField<int> SO_LUONG;
    // Both prices are held as long, while the other quotation records keep amounts as unsigned
    // long long.
    DQField<long> GIA_BAN;
    DQField<long> GIA_NHAP;
};
