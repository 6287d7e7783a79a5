/*
 * Imports stock balances from the sheet TONT6 of an .xlsx workbook into phk_ton_kho.
 * importStockSheet opens the workbook and picks the sheet through moSoNhap and chonTrangNhap. It
 * then walks a fixed row range inside one transaction on the default connection, mapping each part
 * code to its ID and writing the quantity. A row that fails is recorded on the result with its
 * reason and the walk goes on. Only a lost connection or a failed commit throws away the whole
 * run.
 */
#include "stockimport.h"

#include "dataaccess.h"

#include <dqreconnect.h>

#include "xlsxdocument.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <limits>

namespace {

const char *const kSheet = "TONT6";
// The range is inclusive: rows 2 through 112 are visited, 111 rows in all.
const int kFirstRow = 2;
const int kLastRow = 112;
const int kCodeColumn = 2;
const int kQuantityColumn = 6;

} // namespace

KetQuaNhap importStockSheet(const QString &path)
{
    KetQuaNhap result;
    // When either step fails it has already filled result, so result is returned as it stands and
    // the database is never touched.
    const auto book = moSoNhap(path, &result);
    if (!book || !chonTrangNhap(*book, QLatin1String(kSheet), &result))
        return result;

    QSqlDatabase db = QSqlDatabase::database();
    Transaction tx(db);
    if (!tx.ok()) {
        result.loi = tx.errorText();
        return result;
    }

    QSqlQuery lookup(db);
    QSqlQuery update(db);

    // A lost connection ends the transaction's session: the rows after it
    // are not tried, and nothing is stored.
    const ConnectionWatch::LossWatch lost;
    int stored = 0;
    for (int r = kFirstRow; r <= kLastRow && !lost.seen(); ++r) {
        // A row with no cell at all in the quantity column is skipped silently, with no reason
        // added to the result.
        if (!book->cellAt(r, kQuantityColumn))
            continue;
        DongNhap row(*book, r);
        if (row.trong(kQuantityColumn))
            continue;   // a formatted cell holding nothing
        const QString code = row.vanBan(kCodeColumn, 50, QStringLiteral("mã vật tư"));
        const QVariant quantity =
            row.soThuc(kQuantityColumn, 0, std::numeric_limits<double>::max(), QStringLiteral("số lượng tồn"));
        if (!row.hopLe()) {
            qDebug() << "so luong khong hop le " << code << row.lyDo();
            result.boQuaDong(r, row.lyDo());
            continue;
        }
        QString loi;
        if (!Sql::exec(lookup, QStringLiteral("SELECT ID from dc_danh_muc_vtpt where MA = ?"), {code}, &loi)) {
            qDebug() << "Loi thuc thi" << loi;
            result.boQuaDong(r, QStringLiteral("không tìm được mã %1 (%2)").arg(code, loi));
            continue;
        }
        if (!lookup.next()) {
            qDebug() << "Cap nhat khong duoc " << code;
            result.boQuaDong(r, QStringLiteral("không có vật tư mã \"%1\"").arg(code));
            continue;
        }
        const QString id = lookup.value(0).toString();
        // finish() releases the lookup's result set, so the same query object can run again for
        // the next row.
        lookup.finish();
        if (!Sql::exec(update, QStringLiteral("update phk_ton_kho set SL_TON = ? where HANG_HOA_ID = ?"),
                       {quantity, id}, &loi)) {
            qDebug() << "khong thanh cong " << loi;
            result.boQuaDong(r, QStringLiteral("không ghi được tồn kho của %1 (%2)").arg(code, loi));
            continue;
        }
        if (update.numRowsAffected() > 0) {
            qDebug() << "thanh cong";
            ++stored;
            continue;
        }
        // No row changed: either the balance already had this value or the
        // part has no stock row.
        if (Sql::value(QStringLiteral("SELECT COUNT(*) from phk_ton_kho where HANG_HOA_ID = ?"), {id}).toLongLong()
            > 0) {
            ++stored;
        } else {
            qDebug() << "khong cap nhat duoc " << id;
            result.boQuaDong(r, QStringLiteral("vật tư %1 chưa có dòng tồn kho").arg(code));
        }
    }

    // lost.seen() is tested first, so after a lost connection commit is not attempted. Either
    // failure returns a fresh result that holds only the error and drops the reasons of skipped
    // rows.
    if (lost.seen() || !tx.commit()) {
        KetQuaNhap failed;
        failed.loi = QStringLiteral("Không ghi được tồn kho: %1")
                         .arg(lost.seen() ? DQReconnect::notRunText() : tx.errorText());
        return failed;
    }
    // For example, 3 rows changed, 1 row already holding its value and 2 rows skipped give
    // soDongDaNhap = 4.
    result.soDongDaNhap = stored;
    return result;
}
