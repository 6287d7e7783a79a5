/*
 * Runs one bound catalogue statement and reports failure in a message box; it returns true only
 * when a row changed.
 */
#include "lenhdanhmuc.h"

#include "dataaccess.h"
#include "notifier.h"

#include <QSqlQuery>

bool chayLenhDanhMuc(QSqlQuery &query, const QString &lenh, const QVariant &giaTri, const QString &loiThucThi,
                     const QString &khongCoDong)
{
    query.clear();
    QString loi;
    if (!Sql::exec(query, lenh, {giaTri}, &loi)) {
        Notifier::warning(nullptr, QStringLiteral("Cảnh báo"), loiThucThi + loi);
        return false;
    }
    // A count of -1, which Qt gives when it cannot tell, is treated like zero.
    if (query.numRowsAffected() <= 0) {
        Notifier::information(nullptr, QStringLiteral("Thông tin"), khongCoDong);
        return false;
    }
    return true;
}
