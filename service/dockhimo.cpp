/*
 * Keeps the first failed read of the data a window needs as it opens, together with the words the
 * user will be shown, and turns that kept failure into a refusal of the dialog. Each check works
 * out ok, hands ok and a reason to ghi, and returns ok unchanged.
 */
#include "dockhimo.h"

#include "dataaccess.h"
#include "loadfailure.h"

#include <dqreconnect.h>

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>

QString DocKhiMo::lyDoBang(const QSqlTableModel *model)
{
    const QString lyDo = LoadFailure::reason(model);
    return lyDo.isEmpty() ? QStringLiteral("không đọc được bảng %1.").arg(model->tableName()) : lyDo;
}

bool DocKhiMo::ghi(bool ok, const QString &lyDo)
{
    // Only the first failure is kept, so a later failing read never replaces its reason. An empty
    // reason falls back to a general message asking the user to try again.
    if (!ok && m_lyDo.isEmpty())
        m_lyDo = lyDo.isEmpty() ? QStringLiteral("chưa đọc được dữ liệu, xin thử lại sau.") : lyDo;
    return ok;
}

bool DocKhiMo::danhMuc(QSqlTableModel *model, const QString &table)
{
    Sql::setTable(model, table);
    // An empty record means the columns could not be read, and select is then skipped.
    const bool ok = !model->record().isEmpty() && Sql::select(model);
    return ghi(ok, ok ? QString() : lyDoBang(model));
}

bool DocKhiMo::cot(const QSqlTableModel *model)
{
    const bool ok = !model->record().isEmpty();
    return ghi(ok, ok ? QString() : lyDoBang(model));
}

bool DocKhiMo::danhSach(bool ok, const QSqlQueryModel *model)
{
    return ghi(ok, ok ? QString() : LoadFailure::reason(model));
}

bool DocKhiMo::so(const QString &so, const QString &loi)
{
    const bool ok = !so.isEmpty();
    // The reason is passed even when the number is not empty, but ghi ignores it whenever ok is
    // true.
    return ghi(ok, DQReconnect::saysConnectionLost(loi) ? Sql::connectionLostText() : loi);
}

bool DocKhiMo::tuChoi(QDialog *dialog, const QString &cai) const
{
    if (!hong())
        return false;
    LoadFailure::refuse(dialog, cai, m_lyDo);
    return true;
}
