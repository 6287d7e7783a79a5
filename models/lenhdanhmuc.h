#pragma once

#include <QString>
#include <QVariant>

class QSqlQuery;

// Runs one insert or delete of a small catalogue with its single placeholder
// bound to `giaTri` and tells the user (through the notifier) when it fails: a refused statement as a warning with the
// database's text after `loiThucThi`, a statement that touched no row as an
// information box with `khongCoDong`.
bool chayLenhDanhMuc(QSqlQuery &query, const QString &lenh, const QVariant &giaTri, const QString &loiThucThi,
                     const QString &khongCoDong);
