#include "danhmuctienich.h"

#include "documentnumbers.h"

#include <QSqlError>
#include <QSqlQuery>

#include <limits>

namespace {

QString quoted(const QString &identifier)
{
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

} // namespace

qint64 nextNumericKey(const QString &table, const QString &column, QString *errorText)
{
    if (!isPlainSqlIdentifier(table) || !isPlainSqlIdentifier(column)) {
        if (errorText)
            *errorText = QStringLiteral("ten bang hoac cot khong hop le");
        return -1;
    }
    // Only whole numbers count: codes of another form never raise the key.
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT MAX(CAST(%1 AS UNSIGNED)) FROM %2 WHERE %1 REGEXP '^[0-9]+$'")
                            .arg(quoted(column), quoted(table));
    if (!q.exec(sql) || !q.next()) {
        if (errorText)
            *errorText = q.lastError().text();
        return -1;
    }
    if (q.value(0).isNull())
        return 1;
    bool ok = false;
    const qint64 highest = q.value(0).toLongLong(&ok);
    if (!ok || highest < 0 || highest == std::numeric_limits<qint64>::max()) {
        if (errorText)
            *errorText = QStringLiteral("khoa lon nhat khong hop le");
        return -1;
    }
    return highest + 1;
}

int countReferences(const QList<QPair<QString, QString>> &references, const QVariant &key, QString *errorText)
{
    int total = 0;
    for (const auto &ref : references) {
        if (!isPlainSqlIdentifier(ref.first) || !isPlainSqlIdentifier(ref.second))
            return -1;
        QSqlQuery q;
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(quoted(ref.first), quoted(ref.second)));
        q.addBindValue(key);
        if (!q.exec() || !q.next()) {
            if (errorText)
                *errorText = q.lastError().text();
            return -1;
        }
        total += q.value(0).toInt();
    }
    return total;
}

QString referencedRowText()
{
    return QStringLiteral("Không thể xóa: mục này đang được dùng trong báo giá, đề nghị giá bán, hợp đồng hoặc mẫu thùng.");
}
