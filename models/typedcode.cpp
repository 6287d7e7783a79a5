/*
 * Looks up a typed code in its catalogue and gives one warning when it is refused. loadStocked
 * runs that catalogue check before Vtpt::loadTheoMa, so a stock row is only read or made for a
 * code the catalogue holds.
 */
#include "typedcode.h"

#include "dqwhere.h"
#include "loadfailure.h"
#include "notifier.h"
#include "vtpt.h"

#include <QSqlError>

namespace TypedCode {

QString title()
{
    return QStringLiteral("Lỗi lấy dữ liệu ");
}

QString partsCatalogue()
{
    return QStringLiteral("danh mục vật tư phụ tùng");
}

QString repairCodeCatalogue()
{
    return QStringLiteral("danh mục mã sửa chữa");
}

QString labourCatalogue()
{
    return QStringLiteral("danh mục công lao động");
}

QString normCatalogue()
{
    return QStringLiteral("danh mục định mức đồng sơn");
}

bool load(DQModel *record, const QString &column, const QVariant &code, const QString &catalogue)
{
    // A null variant and an empty string both count as an empty code, refused without a word; a
    // null record is refused the same way.
    const QString text = code.isNull() ? QString() : code.toString();
    if (!record || text.isEmpty())
        return false;
    if (record->load(DQWhere(column, QStringLiteral("="), text)))
        return true;
    Notifier::warning(nullptr, title(), LoadFailure::codeRefused(text, catalogue, *record));
    return false;
}

bool loadStocked(Vtpt *part, const QVariant &code)
{
    const QString text = code.isNull() ? QString() : code.toString();
    // An empty code goes straight to loadTheoMa, which shows its own message.
    if (text.isEmpty())
        return part->loadTheoMa(text);
    if (!load(part, QStringLiteral("VTPTID"), code, partsCatalogue()))
        return false;
    if (part->loadTheoMa(text))
        return true;
    // A false from loadTheoMa means either a failed query, which sets lastError, or a stock row
    // just inserted with no error. lastError tells the two apart.
    const QSqlError failed = part->query->lastError();
    if (failed.type() != QSqlError::NoError) {
        Notifier::warning(nullptr, title(), LoadFailure::codeRefused(text, failed));
    } else {
        // The stock row has just been made: the same code is taken next time.
        Notifier::warning(nullptr, title(), QStringLiteral("Kiểm tra lỗi ") + part->error);
    }
    return false;
}

} // namespace TypedCode
