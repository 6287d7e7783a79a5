#pragma once

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The hand-written statements the two order records (repair order and
// parts-sale order) share, each run on the record's own query.
namespace PhieuDonHangSql {

// Clears the query, prepares `sql`, binds `giaTri` by name and runs it, a
// write of the order `khoaPhieu` (header table `bangPhieu`): with it, the
// order's version is taken one further (DocumentVersion::bump), in the
// caller's transaction or in one of its own, so that a window that read the
// order before does not write over what this changed. True only when the
// statement ran and changed at least one row and all of it is stored;
// otherwise writes `khongCoDong` (when it ran) and "Loi truy van
// <lop>::<ham> " with the error.
bool capNhat(QSqlQuery &query, const QString &sql, const QList<QPair<QString, QVariant>> &giaTri, const char *lop,
             const char *ham, const QString &khongCoDong, const QString &bangPhieu, const QString &khoaPhieu);

// True when a line of the part on the order stands on customer credit or is
// provisionally issued (`bang` the line table, `cotPhieu` its order column).
// An empty part id (a line not given its part yet) gives false without a
// word; a statement that cannot run shows "Lỗi truy vấn" and gives true, so
// the deletion it guards is refused.
bool dongDaKhoa(QSqlQuery &query, const QString &bang, const QString &cotPhieu, const QString &vtptId,
                const QString &maPhieu);

} // namespace PhieuDonHangSql
