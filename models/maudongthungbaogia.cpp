#include "maudongthungbaogia.h"

MauDongThungBaoGia::MauDongThungBaoGia()
    : query(QString(), QSqlDatabase()), chiTiet(std::make_shared<MauDongThungBaoGiaChiTiet>())
{
    id.setName(QStringLiteral("DONGTHUNGBAOGIAID"));
}

MauDongThungBaoGia::~MauDongThungBaoGia()
{
}

QList<DQFieldInfo> MauDongThungBaoGia::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("DONGTHUNGBAOGIAID"), &MauDongThungBaoGia::DONGTHUNGBAOGIAID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("BAOGIAID"), &MauDongThungBaoGia::BAOGIAID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MODELXEID"), &MauDongThungBaoGia::MODELXEID, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("MO_TA"), &MauDongThungBaoGia::MO_TA),
        new DQFieldInfo(QStringLiteral("TRONG_LUONG_THUNG"), &MauDongThungBaoGia::TRONG_LUONG_THUNG),
        new DQFieldInfo(QStringLiteral("TAI_TRONG_HH_DU_KIEN"), &MauDongThungBaoGia::TAI_TRONG_HH_DU_KIEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &MauDongThungBaoGia::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &MauDongThungBaoGia::GIA_BAN),
        new DQFieldInfo(QStringLiteral("TONG_TRONG_TAI"), &MauDongThungBaoGia::TONG_TRONG_TAI),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
