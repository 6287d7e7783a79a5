/*
 * Maps a quoted body template onto table MAU_DONG_THUNG_BAO_GIA and adds two hand-written
 * operations. loadMauDongThung copies a stored body template (MauDongThung) into this record for a
 * given truck model and quotation. removeChiTiet deletes the template's quoted component rows.
 * Both start by clearing the shared query. removeChiTiet then binds that query to the default
 * connection, reports failures through error, and counts a delete that matched nothing as a
 * failure.
 */
#include "maudongthungbaogia.h"

#include "dataaccess.h"
#include "maudongthung.h"
#include <QDebug>
#include <QSqlError>
#include <dqreconnect.h>

MauDongThungBaoGia::MauDongThungBaoGia()
    : query(QString(), QSqlDatabase()), chiTiet(std::make_shared<MauDongThungBaoGiaChiTiet>())
{
    // The key column is DONGTHUNGBAOGIAID, which is also the first entry of the field list below.
    id.setName(QStringLiteral("DONGTHUNGBAOGIAID"));
}

MauDongThungBaoGia::~MauDongThungBaoGia()
{
}

QList<DQFieldInfo> MauDongThungBaoGia::fieldList()
{
    // The base class's fields come first, and this table's columns are appended after them.
    QList<DQFieldInfo> result = DQModel::fieldList();
    // Each entry pairs a column name with the member it fills. The trailing nullptr ends the array
    // for fieldListFromArray.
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

bool MauDongThungBaoGia::loadMauDongThung(const QString &dongThungId, const QString &modelXeId,
                                          const QString &baoGiaId)
{
    query.clear();
    MauDongThung mau;
    // The template is looked up by its DONGTHUNGID. On failure, the template's error is only
    // logged, and none of this record's fields have been touched yet.
    if (!mau.load(DQWhere(QStringLiteral("DONGTHUNGID"), QStringLiteral("="), dongThungId))) {
        qDebug() << "Khong the load duoc mau dong thung" << mau.error;
        return false;
    }
    // The quoted copy takes the template's own code as its key. This is why removeChiTiet can
    // match component rows on DONGTHUNGID with this key.
    DONGTHUNGBAOGIAID = mau.DONGTHUNGID.get(false);
    // The quotation and model come from the arguments; every other value comes from the template.
    BAOGIAID = baoGiaId;
    MODELXEID = modelXeId;
    MO_TA = mau.MO_TA.get(false);
    TRONG_LUONG_THUNG = mau.TRONG_LUONG_THUNG.get(false);
    TAI_TRONG_HH_DU_KIEN = mau.TAI_TRONG_HH_DU_KIEN.get(false);
    GIA_NHAP = mau.GIA_NHAP.get(false);
    GIA_BAN = mau.GIA_BAN.get(false);
    TONG_TRONG_TAI = mau.TONG_TRONG_TAI.get(false);
    return true;
}

bool MauDongThungBaoGia::removeChiTiet(const QString &mauDongThungBaoGiaId, const QString &modelXeId,
                                       const QString &baoGiaId)
{
    query.clear();
    // The query is rebound to the default connection before use, because the member query was
    // built with no connection.
    query = QSqlQuery(QSqlDatabase::database());
    // If any of the three values is empty, the call is refused before the database is reached, and
    // error is set.
    if (mauDongThungBaoGiaId.isEmpty() || modelXeId.isEmpty() || baoGiaId.isEmpty()) {
        qDebug() << "co gia tri rong " << mauDongThungBaoGiaId << modelXeId << baoGiaId;
        error = QStringLiteral("co gia tri rong ");
        return false;
    }
    // The component rows name their template in DONGTHUNGID; the quoted
    // template's key is that same code.
    if (!Sql::exec(query,
                   QStringLiteral("DELETE FROM `MAU_DONG_THUNG_BAO_GIA_CHI_TIET` WHERE MODELXEID = :modelXeID "
                                  "and BAOGIAID = :baoGiaID and DONGTHUNGID = :mauDongThungBaoGiaID"),
                   {modelXeId, baoGiaId, mauDongThungBaoGiaId})) {
        error = DQReconnect::userText(query.lastError());
        qDebug() << error;
        return false;
    }
    // A statement that runs but deletes nothing still fails. For example, a second call for the
    // same template, model and quotation returns false once the first call has removed the rows.
    if (query.numRowsAffected() <= 0) {
        error = QStringLiteral("Khong the tim thay dong tuong ung de cap nhat");
        qDebug() << error;
        return false;
    }
    return true;
}
