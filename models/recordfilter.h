#pragma once

#include <QSqlDatabase>
#include <QString>

// A text value written as an SQL literal for a table model's filter (filters
// cannot bind values). The default connection's driver escapes it, so a key
// holding quotes or backslashes stays one literal.
QString recordFilterValue(const QString &value, const QSqlDatabase &db = QSqlDatabase::database());
