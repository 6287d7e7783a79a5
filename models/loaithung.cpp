/*
 * Maps the LOAI_THUNG catalogue to the DQ layer. Its delete and insert statements run through
 * chayLenhDanhMuc on the record's query.
 */
#include "loaithung.h"

#include "lenhdanhmuc.h"


LoaiThung::LoaiThung()
{
    id.setName(QStringLiteral("LOAITHUNGID"));
}

LoaiThung::~LoaiThung()
{
}

QList<DQFieldInfo> LoaiThung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("LOAITHUNGID"), &LoaiThung::LOAITHUNGID, DQColumnClause::Unique | DQColumnClause::NotNull),
        new DQFieldInfo(QStringLiteral("TEN"), &LoaiThung::TEN),
        new DQFieldInfo(QStringLiteral("MAC_DINH"), &LoaiThung::MAC_DINH),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

// themLoaiThung and xoaLoaiThung only forward to themMoi and xoaTheoId, so both pairs give the
// same result and the same messages.
bool LoaiThung::themLoaiThung()
{
    return themMoi();
}

bool LoaiThung::xoaLoaiThung(int id)
{
    return xoaTheoId(id);
}

bool LoaiThung::xoaTheoId(int id)
{
    // The id is bound to the one placeholder. When no row matches, the result is false with an
    // information box rather than a warning.
    return chayLenhDanhMuc(query, QStringLiteral("DELETE FROM `LOAI_THUNG` WHERE loaithungid = :LoaiThungid"),
                           id, QStringLiteral("Không thể xóa "), QStringLiteral("Không xoa duoc"));
}

bool LoaiThung::themMoi()
{
    // Only TEN is inserted, so the key and MAC_DINH are left to the table; set TEN before calling.
    return chayLenhDanhMuc(query, QStringLiteral("INSERT INTO `LOAI_THUNG`(`TEN`) VALUES (:ten)"),
                           QVariant(TEN), QStringLiteral("Không thể thêm mới"), QStringLiteral("Không thể thêm mới"));
}
