/*
 * Declares the columns of NGANH_NGHE, with NGANHID as key, and runs two catalogue commands through
 * chayLenhDanhMuc on the record's own query. Each command passes one bound value plus two message
 * texts that chayLenhDanhMuc uses on failure.
 */
#include "nganhnghe.h"

#include "lenhdanhmuc.h"

NganhNghe::NganhNghe()
{
    id.setName(QStringLiteral("NGANHID"));
}

NganhNghe::~NganhNghe()
{
}

QList<DQFieldInfo> NganhNghe::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("NGANHID"), &NganhNghe::NGANHID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &NganhNghe::TEN),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

bool NganhNghe::xoaTheoId(int id)
{
    // Deletes by the given number, which is bound to :NganhNgheid.
    return chayLenhDanhMuc(query, QStringLiteral("DELETE FROM `NGANH_NGHE` WHERE NGANHID = :NganhNgheid"),
                           id, QStringLiteral("Không thể xóa "), QStringLiteral("Không xoa duoc"));
}

bool NganhNghe::themMoi()
{
    // Only TEN is inserted; the table supplies NGANHID.
    return chayLenhDanhMuc(query, QStringLiteral("INSERT INTO `NGANH_NGHE`(`TEN`) VALUES (:ten)"),
                           QVariant(TEN), QStringLiteral("Không thể thêm mới"), QStringLiteral("Không thể thêm mới"));
}
