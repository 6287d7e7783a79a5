#include "stockimport.h"

#include "dataaccess.h"

#include "xlsxdocument.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const char *const kSheet = "TONT6";
const int kFirstRow = 2;
const int kLastRow = 112;
const int kCodeColumn = 2;
const int kQuantityColumn = 6;

StockImportResult refused(const QString &why)
{
    StockImportResult r;
    r.error = why;
    return r;
}

} // namespace

QString StockImportResult::summary() const
{
    if (!ok)
        return QStringLiteral("Không nhập được tồn kho: %1").arg(error);
    return QStringLiteral("Đã cập nhật tồn kho %1 mã, không tìm thấy %2 mã, lỗi %3 mã.")
        .arg(updated).arg(notFound).arg(failed);
}

StockImportResult importStockSheet(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return refused(QStringLiteral("không tìm thấy tệp %1").arg(path));
    QXlsx::Document book(path);
    if (!book.isLoadPackage())
        return refused(QStringLiteral("không đọc được tệp %1 (%2)").arg(path, book.errorString()));
    if (!book.selectSheet(QLatin1String(kSheet)))
        return refused(QStringLiteral("tệp không có trang %1").arg(QLatin1String(kSheet)));

    QSqlDatabase db = QSqlDatabase::database();
    Transaction tx(db);
    if (!tx.ok())
        return refused(tx.errorText());

    QSqlQuery lookup(db);
    QSqlQuery update(db);

    StockImportResult result;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        if (!book.cellAt(r, kQuantityColumn))
            continue;
        const QVariant quantityCell = book.read(r, kQuantityColumn);
        if (quantityCell.toString().trimmed().isEmpty())
            continue;   // a formatted cell holding nothing
        const QString code = book.read(r, kCodeColumn).toString().trimmed();
        QString loi;
        if (!Sql::exec(lookup, QStringLiteral("SELECT ID from dc_danh_muc_vtpt where MA = ?"), {code}, &loi)) {
            qDebug() << "Loi thuc thi" << loi;
            ++result.failed;
            continue;
        }
        if (!lookup.next()) {
            qDebug() << "Cap nhat khong duoc " << code;
            ++result.notFound;
            continue;
        }
        const QString id = lookup.value(0).toString();
        lookup.finish();
        bool isNumber = false;
        const double quantity = quantityCell.toString().trimmed().toDouble(&isNumber);
        if (!isNumber) {
            qDebug() << "so luong khong hop le " << code << quantityCell.toString();
            ++result.failed;
            continue;
        }
        if (!Sql::exec(update, QStringLiteral("update phk_ton_kho set SL_TON = ? where HANG_HOA_ID = ?"),
                       {quantity, id}, &loi)) {
            qDebug() << "khong thanh cong " << loi;
            ++result.failed;
            continue;
        }
        if (update.numRowsAffected() > 0) {
            qDebug() << "thanh cong";
            ++result.updated;
            continue;
        }
        // No row changed: either the balance already had this value or the
        // part has no stock row.
        if (Sql::value(QStringLiteral("SELECT COUNT(*) from phk_ton_kho where HANG_HOA_ID = ?"), {id}).toLongLong()
            > 0) {
            ++result.updated;
        } else {
            qDebug() << "khong cap nhat duoc " << id;
            ++result.notFound;
        }
    }

    if (!tx.commit())
        return refused(tx.errorText());
    result.ok = true;
    return result;
}
