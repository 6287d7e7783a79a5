/*
 * Maps the body-component record to its table and adds two hand-written statements, both run by
 * chayLenhDanhMuc on the record's own query: a delete by component id and an insert of the name
 * alone. The constructor names the id column CHITIETTHUNGID.
 */
#include "chitietthung.h"

#include "lenhdanhmuc.h"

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

bool ChiTietThung::xoaTheoId(int id)
{
    // The id is bound to :ChiTietThungid. The two strings are the messages chayLenhDanhMuc may
    // show the user.
    return chayLenhDanhMuc(query, QStringLiteral("DELETE FROM `CHI_TIET_THUNG` WHERE CHITIETTHUNGID = :ChiTietThungid"),
                           id, QStringLiteral("Không thể xóa "), QStringLiteral("Không xoa duoc"));
}

bool ChiTietThung::themMoi()
{
    // Only TEN is bound, so the key, QUYCACHID and QUY_CACH are left to the table.
    return chayLenhDanhMuc(query, QStringLiteral("INSERT INTO `CHI_TIET_THUNG`(`TEN`) VALUES (:ten)"),
                           QVariant(TEN), QStringLiteral("Không thể thêm mới"), QStringLiteral("Không thể thêm mới"));
}
