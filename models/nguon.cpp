/*
 * Declares the columns of NGUON, with NGUONID as key, and runs the delete and insert commands
 * through chayLenhDanhMuc on the record's own query, each with its own failure messages.
 */
#include "nguon.h"

#include "lenhdanhmuc.h"

Nguon::Nguon()
{
    id.setName(QStringLiteral("NGUONID"));
}

Nguon::~Nguon()
{
}

QList<DQFieldInfo> Nguon::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NGUONID"), &Nguon::NGUONID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &Nguon::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool Nguon::xoaTheoId(int id)
{
    // The number is bound to :nguonid, so only that row's key is matched.
    return chayLenhDanhMuc(query, QStringLiteral("DELETE FROM `NGUON` WHERE NGUONID = :nguonid"),
                           id, QStringLiteral("Không thể xóa "), QStringLiteral("Không xoa duoc"));
}

bool Nguon::themMoi()
{
    // TEN is passed as the single bound value; the new row's NGUONID is not read back into this
    // record.
    return chayLenhDanhMuc(query, QStringLiteral("INSERT INTO `NGUON`(`TEN`) VALUES (:ten)"),
                           QVariant(TEN), QStringLiteral("Không thể thêm mới"), QStringLiteral("Không thể thêm mới"));
}
