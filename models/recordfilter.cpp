/*
 * Turns text into an SQL literal for a model filter. When the connection is valid and has a
 * driver, the driver's formatValue writes the literal; otherwise the text is quoted by hand.
 */
#include "recordfilter.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QVariant>

QString recordFilterValue(const QString &value, const QSqlDatabase &db)
{
    QSqlField field(QStringLiteral("value"), QVariant::String);
    // A null string is replaced by an empty one, so the driver formats an empty literal rather
    // than NULL.
    field.setValue(value.isNull() ? QString(QLatin1String("")) : value);
    if (db.isValid() && db.driver())
        return db.driver()->formatValue(field);
    // Example: O'Brien becomes 'O''Brien'; each backslash is doubled as well.
    QString text = value;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}
