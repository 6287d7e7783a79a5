/*
 * Runs the hand-written statements that the order records hand over with their own query objects.
 * capNhat runs a write and counts a change only when rows were affected. daChay turns that result
 * into the answer a writeAlone write expects. dongDaKhoa checks whether a part's line may be
 * deleted.
 */
#include "phieudonhangsql.h"
#include "dataaccess.h"

#include "notifier.h"

#include <QDebug>
#include <QSqlError>

#include <dqreconnect.h>

namespace PhieuDonHangSql {

bool capNhat(QSqlQuery &query, const QString &sql, const QList<QPair<QString, QVariant>> &giaTri, const char *lop,
             const char *ham, const QString &khongCoDong)
{
    // Clearing first drops the previous statement and its bindings, because each record reuses one
    // query.
    query.clear();
    query.prepare(sql);
    for (const auto &g : giaTri)
        query.bindValue(g.first, g.second);
    const bool ok = Sql::exec(query);
    // A statement that ran but matched no row, for example an unknown order key, still gives
    // false.
    const bool result = ok && query.numRowsAffected() > 0;
    if (ok && !result)
        qDebug() << khongCoDong;
    if (!result)
        qDebug() << QStringLiteral("Loi truy van %1::%2 ").arg(QLatin1String(lop), QLatin1String(ham))
                 << query.lastError().text();
    return result;
}

bool daChay(bool changed, const QSqlQuery &query, QString *errorText)
{
    // The query's error type is what separates "ran, changed nothing" (true) from a failure
    // (false).
    if (changed || query.lastError().type() == QSqlError::NoError)
        return true;
    *errorText = DQReconnect::userText(query.lastError());
    return false;
}

bool dongDaKhoa(QSqlQuery &query, const QString &bang, const QString &cotPhieu, const QString &vtptId,
                const QString &maPhieu)
{
    query.clear();
    // A line without its part yet was never issued nor put on credit: it
    // goes without a word.
    if (vtptId.isEmpty())
        return false;
    qDebug() << "go loi truye van " << vtptId << maPhieu;
    // Only whether such a line exists counts: no join to the stock lines.
    query.prepare(QStringLiteral("SELECT VTPTID FROM %1 where VTPTID = :vtpid and %2 = :maPhieuuuid "
                                 "and (IS_NO_KHACH = true or IS_TAM_XUAT = true) LIMIT 1")
                      .arg(bang, cotPhieu));
    query.bindValue(QStringLiteral(":vtpid"), vtptId);
    query.bindValue(QStringLiteral(":maPhieuuuid"), maPhieu);
    if (!Sql::exec(query)) {
        Notifier::critical(nullptr, QStringLiteral("Lỗi truy vấn"),
                           QStringLiteral("Chúng tôi không thể truy vấn kho của vtpt ")
                           + DQReconnect::userText(query.lastError()));
        return true;
    }
    // Because of LIMIT 1, one matching line is enough for next() to succeed and give true.
    const bool coDong = query.next();
    if (!coDong)
        qDebug() << "Khong co ket qua kiem tra xuat kho" << query.lastQuery();
    return coDong;
}

} // namespace PhieuDonHangSql
