/*
 * Maps the LOAI_XE catalogue to the DQ layer. Its delete and insert run through chayLenhDanhMuc on
 * the record's query.
 */
#include "loaixe.h"

#include "lenhdanhmuc.h"


LoaiXe::LoaiXe()
{
    id.setName(QStringLiteral("LOAIXEID"));
}

LoaiXe::~LoaiXe()
{
}

QList<DQFieldInfo> LoaiXe::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LOAIXEID"), &LoaiXe::LOAIXEID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &LoaiXe::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

// The public names forward to themMoi and xoaTheoId, which hold the statements.
bool LoaiXe::themLoaiXe()
{
    return themMoi();
}

bool LoaiXe::xoaLoaiXe(int id)
{
    return xoaTheoId(id);
}

bool LoaiXe::xoaTheoId(int id)
{
    return chayLenhDanhMuc(query, QStringLiteral("DELETE FROM `LOAI_XE` WHERE LOAIXEID = :loaixeid"),
                           id, QStringLiteral("Không thể xóa "), QStringLiteral("Không xoa duoc"));
}

bool LoaiXe::themMoi()
{
    // The current TEN is the only bound value and the key is left to the table, so TEN must be set
    // first.
    return chayLenhDanhMuc(query, QStringLiteral("INSERT INTO `LOAI_XE`(`TEN`) VALUES (:ten)"),
                           QVariant(TEN), QStringLiteral("Không thể thêm mới"), QStringLiteral("Không thể thêm mới"));
}
