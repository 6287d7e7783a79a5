/*
 * Counts, across several tables, the rows that still refer to a catalogue key, running one COUNT
 * query per table and summing the results. It also supplies the text a dialog shows when that
 * count forbids a deletion.
 */
#include "danhmuctienich.h"

#include "dataaccess.h"
#include "documentnumbers.h"

namespace {

QString quoted(const QString &identifier)
{
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

} // namespace

int countReferences(const QList<QPair<QString, QString>> &references, const QVariant &key, QString *errorText)
{
    int total = 0;
    for (const auto &ref : references) {
        // A rejected name ends the count at once with -1, even after earlier tables were counted.
        if (!isPlainSqlIdentifier(ref.first) || !isPlainSqlIdentifier(ref.second))
            return -1;
        bool ok = false;
        const QVariant n = Sql::value(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(quoted(ref.first), quoted(ref.second)), {key},
            &ok, errorText);
        if (!ok)
            return -1;
        // The counts of all pairs are added up, so any reference anywhere gives a positive total.
        total += n.toInt();
    }
    return total;
}

QString referencedRowText()
{
    return QStringLiteral("Không thể xóa: mục này đang được dùng trong báo giá, đề nghị giá bán, hợp đồng hoặc mẫu thùng.");
}
