/*
 * Maps a quotation's payment-instalment record to its table. The constructor gives the id column
 * the name BANGBAOGIACTTHANHTOANID. fieldList appends nine columns after DQModel's entries, each
 * tied to a member pointer.
 */
#include "bangbaogiachitietthanhtoan.h"

BangBaoGiaChiTietThanhToan::BangBaoGiaChiTietThanhToan()
{
    // The id takes the same name as the first entry fieldList declares, so the record key and that
    // unique, non-null field name one column.
    id.setName(QStringLiteral("BANGBAOGIACTTHANHTOANID"));
}

BangBaoGiaChiTietThanhToan::~BangBaoGiaChiTietThanhToan()
{
}

QList<DQFieldInfo> BangBaoGiaChiTietThanhToan::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Only the key entry carries clauses, Unique combined with NotNull. BAOGIAID is not declared
    // NOT NULL here, unlike in the accessory record.
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("BANGBAOGIACTTHANHTOANID"), &BangBaoGiaChiTietThanhToan::BANGBAOGIACTTHANHTOANID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("DOT"), &BangBaoGiaChiTietThanhToan::DOT),
        new DQFieldInfo(QStringLiteral("GHI_CHU_KHAC"), &BangBaoGiaChiTietThanhToan::GHI_CHU_KHAC),
        new DQFieldInfo(QStringLiteral("MO_TA"), &BangBaoGiaChiTietThanhToan::MO_TA),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &BangBaoGiaChiTietThanhToan::BAOGIAID),
        new DQFieldInfo(QStringLiteral("TY_LE"), &BangBaoGiaChiTietThanhToan::TY_LE),
        new DQFieldInfo(QStringLiteral("THANH_TIEN"), &BangBaoGiaChiTietThanhToan::THANH_TIEN),
        new DQFieldInfo(QStringLiteral("IS_TRA_QUA_NGAN_HANG"), &BangBaoGiaChiTietThanhToan::IS_TRA_QUA_NGAN_HANG),
        new DQFieldInfo(QStringLiteral("NGAY_TAO"), &BangBaoGiaChiTietThanhToan::NGAY_TAO),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
