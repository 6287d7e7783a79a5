#include "lenhdanhmuc.h"

#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>

bool chayLenhDanhMuc(QSqlQuery &query, const QString &lenh, const QString &thamSo, const QVariant &giaTri,
                     const QString &loiThucThi, const QString &khongCoDong)
{
    query.clear();
    query.prepare(lenh);
    query.bindValue(thamSo, giaTri);
    if (!query.exec()) {
        QMessageBox::warning(nullptr, QStringLiteral("Cảnh báo"), loiThucThi + query.lastError().text());
        return false;
    }
    if (query.numRowsAffected() <= 0) {
        QMessageBox::information(nullptr, QStringLiteral("Thông tin"), khongCoDong);
        return false;
    }
    return true;
}
