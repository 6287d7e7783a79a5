/*
 * Maps LINH_VUC to the DQ layer and adds its delete and insert, both run through the shared helper
 * chayLenhDanhMuc on the record's own query.
 */
#include "linhvuc.h"

#include "lenhdanhmuc.h"

LinhVuc::LinhVuc()
{
    id.setName(QStringLiteral("LINHVUCID"));
}

LinhVuc::~LinhVuc()
{
}

QList<DQFieldInfo> LinhVuc::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LINHVUCID"), &LinhVuc::LINHVUCID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &LinhVuc::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool LinhVuc::xoaTheoId(int id)
{
    // Both failure texts are fixed here; chayLenhDanhMuc appends the database's message only to
    // the first.
    return chayLenhDanhMuc(query, QStringLiteral("DELETE FROM `LINH_VUC` WHERE LINHVUCID = :LinhVucid"),
                           id, QStringLiteral("Không thể xóa "), QStringLiteral("Không xoa duoc"));
}

bool LinhVuc::themMoi()
{
    // The record's current TEN is the only bound value, so TEN must be set before this call.
    return chayLenhDanhMuc(query, QStringLiteral("INSERT INTO `LINH_VUC`(`TEN`) VALUES (:ten)"),
                           QVariant(TEN), QStringLiteral("Không thể thêm mới"), QStringLiteral("Không thể thêm mới"));
}
