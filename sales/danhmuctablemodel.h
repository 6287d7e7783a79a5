#ifndef DANHMUCTABLEMODEL_H
#define DANHMUCTABLEMODEL_H

#include <QSqlRecord>
#include <QSqlRelationalTableModel>

// The table model of the catalogue lists. Without a relation it behaves as a
// plain table model. storedKey gives a row's key as the database holds it,
// even while the key cell carries an edit not yet written.
class DanhMucTableModel : public QSqlRelationalTableModel
{
public:
    explicit DanhMucTableModel(QObject *parent = nullptr, const QSqlDatabase &db = QSqlDatabase())
        : QSqlRelationalTableModel(parent, db)
    {
    }

    QVariant storedKey(int row, const QString &keyColumn) const
    {
        const QSqlRecord keys = primaryValues(row);
        if (keys.contains(keyColumn))
            return keys.value(keyColumn);
        return record(row).value(keyColumn);
    }
};

#endif
