#include "chitietthung.h"

ChiTietThung::ChiTietThung()
{
    id.setName(QStringLiteral("CHITIETTHUNGID"));
}

ChiTietThung::~ChiTietThung()
{
}

QList<DQFieldInfo> ChiTietThung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("CHITIETTHUNGID"), &ChiTietThung::CHITIETTHUNGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("QUYCACHID"), &ChiTietThung::QUYCACHID),
        new DQFieldInfo(QStringLiteral("TEN"), &ChiTietThung::TEN),
        new DQFieldInfo(QStringLiteral("QUY_CACH"), &ChiTietThung::QUY_CACH),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}
