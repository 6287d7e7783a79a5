#pragma once

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The hand-written statements the two order records (repair order and
// parts-sale order) share, each run on the record's own query.
namespace PhieuDonHangSql {

// Clears the query, prepares `sql`, binds `giaTri` by name and runs it: a
// write of an order's header or lines, inside the transaction of a write
// that took the order's version from what its caller read
// (PendingTables::writeAlone or writeWithin); the write guard refuses it
// anywhere else. True only when the statement ran and changed at least one
// row; otherwise writes `khongCoDong` (when it ran) and "Loi truy van
// <lop>::<ham> " with the error (the query's lastError() then says whether
// it failed or only changed nothing).
bool capNhat(QSqlQuery &query, const QString &sql, const QList<QPair<QString, QVariant>> &giaTri, const char *lop,
             const char *ham, const QString &khongCoDong);

// A setter's answer (capNhat's) as a write of a PendingTables::writeAlone
// takes it: true when the statement ran, also when it changed no row (a
// flag that held that value already); otherwise false, *errorText the
// clerk's words for the query's error.
bool daChay(bool changed, const QSqlQuery &query, QString *errorText);

// True when a line of the part on the order stands on customer credit or is
// provisionally issued (`bang` the line table, `cotPhieu` its order column).
// An empty part id (a line not given its part yet) gives false without a
// word; a statement that cannot run shows "Lỗi truy vấn" and gives true, so
// the deletion it guards is refused.
bool dongDaKhoa(QSqlQuery &query, const QString &bang, const QString &cotPhieu, const QString &vtptId,
                const QString &maPhieu);

} // namespace PhieuDonHangSql
