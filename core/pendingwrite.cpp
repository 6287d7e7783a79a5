#include "pendingwrite.h"
#include "dataaccess.h"

#include <dqmodel.h>
#include <dqreconnect.h>

#include <QDateTime>
#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>

#include <cmath>

namespace {

// Reaches a table model's own writes and the key values of its rows.
class PendingRowsAccess : public QSqlTableModel
{
public:
    using QSqlTableModel::deleteRowFromTable;
    using QSqlTableModel::insertRowIntoTable;
    using QSqlTableModel::primaryValues;
    using QSqlTableModel::updateRowInTable;
    using QSqlQueryModel::setLastError;
};

bool insertRow(QSqlTableModel *model, const QSqlRecord &values)
{
    bool (QSqlTableModel::*insert)(const QSqlRecord &) = &PendingRowsAccess::insertRowIntoTable;
    return (model->*insert)(values);
}

bool updateRow(QSqlTableModel *model, int row, const QSqlRecord &values)
{
    bool (QSqlTableModel::*update)(int, const QSqlRecord &) = &PendingRowsAccess::updateRowInTable;
    return (model->*update)(row, values);
}

bool deleteRow(QSqlTableModel *model, int row)
{
    bool (QSqlTableModel::*remove)(int) = &PendingRowsAccess::deleteRowFromTable;
    return (model->*remove)(row);
}

QSqlRecord keyValuesOf(const QSqlTableModel *model, int row)
{
    QSqlRecord (QSqlTableModel::*key)(int) const = &PendingRowsAccess::primaryValues;
    return (model->*key)(row);
}

void setWriteError(QSqlTableModel *model, const QSqlError &error)
{
    void (QSqlQueryModel::*set)(const QSqlError &) = &PendingRowsAccess::setLastError;
    (model->*set)(error);
}

// The rows of a grid that a save stored although its COMMIT's answer was
// lost, each with its key: the grid still shows them as new rows. A child of
// the grid, forgotten when the grid is read again.
const char kStoredInserts[] = "torvoStoredInserts";

class StoredInserts : public QObject
{
public:
    explicit StoredInserts(QSqlTableModel *model)
        : QObject(model)
    {
        setObjectName(QLatin1String(kStoredInserts));
        connect(model, &QAbstractItemModel::modelReset, this, [this] { rows.clear(); });
    }
    QVector<QPair<QPersistentModelIndex, QSqlRecord>> rows;
};

StoredInserts *storedInsertsOf(QSqlTableModel *model, bool make)
{
    auto *found = static_cast<StoredInserts *>(
        model->findChild<QObject *>(QLatin1String(kStoredInserts), Qt::FindDirectChildrenOnly));
    if (!found && make)
        found = new StoredInserts(model);
    return found;
}

// A record of the table's own columns. A relational model's records name a
// related column by what it shows; its positions are the table's.
QSqlRecord asTableRecord(const QSqlRecord &values, const QSqlRecord &columns)
{
    if (columns.isEmpty())
        return values;
    QSqlRecord table = columns;
    for (int i = 0; i < table.count(); ++i) {
        const bool has = i < values.count();
        table.setValue(i, has ? values.value(i) : QVariant());
        table.setGenerated(i, has && values.isGenerated(i));
    }
    return table;
}

QSqlRecord onlyGenerated(const QSqlRecord &values)
{
    QSqlRecord out;
    for (int i = 0; i < values.count(); ++i) {
        if (values.isGenerated(i))
            out.append(values.field(i));
    }
    return out;
}

// The key with the values the save wrote into its columns.
QSqlRecord keyAfter(QSqlRecord key, const QSqlRecord &written)
{
    for (int i = 0; i < key.count(); ++i) {
        const int w = written.indexOf(key.fieldName(i));
        if (w >= 0 && written.isGenerated(w))
            key.setValue(i, written.value(w));
    }
    return key;
}

// An UPDATE of the given columns or a DELETE of the row under a key, in the
// driver's own words, the values bound.
bool writeByKey(QSqlTableModel *model, bool update, const QSqlRecord &values, QSqlRecord key)
{
    const QSqlDatabase db = model->database();
    QSqlDriver *driver = db.driver();
    for (int i = 0; i < key.count(); ++i)
        key.setGenerated(i, true);
    const QString statement = driver->sqlStatement(update ? QSqlDriver::UpdateStatement : QSqlDriver::DeleteStatement,
                                                   model->tableName(), update ? values : QSqlRecord(), true);
    const QString where = driver->sqlStatement(QSqlDriver::WhereStatement, model->tableName(), key, true);
    QVariantList bound;
    if (update) {
        for (int i = 0; i < values.count(); ++i) {
            if (values.isGenerated(i))
                bound << values.value(i);
        }
    }
    for (int i = 0; i < key.count(); ++i) {
        if (!key.isNull(i))
            bound << key.value(i);
    }
    QSqlQuery query(db);
    if (Sql::exec(query, statement + QLatin1Char(' ') + where, bound))
        return true;
    setWriteError(model, query.lastError());
    return false;
}

bool sameValue(const QVariant &written, const QVariant &read)
{
    if (written.isNull() || read.isNull())
        return written.isNull() == read.isNull();
    switch (read.type()) {
    case QVariant::Date:
        return written.toDate() == read.toDate();
    case QVariant::DateTime: {
        // The column keeps whole seconds.
        const qint64 apart = written.toDateTime().msecsTo(read.toDateTime());
        return qAbs(apart) < 1000;
    }
    case QVariant::Time:
        return qAbs(written.toTime().msecsTo(read.toTime())) < 1000;
    case QVariant::Double: {
        bool ok = false;
        const double w = written.toDouble(&ok);
        const double r = read.toDouble();
        // A FLOAT column keeps about seven digits.
        return ok && (w == r || std::fabs(w - r) <= 1e-6 * std::max(std::fabs(w), std::fabs(r)));
    }
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong: {
        if (written.type() == QVariant::Double) {
            // The server rounds a fraction half away from zero.
            return std::llround(written.toDouble()) == read.toLongLong();
        }
        bool ok = false;
        const qlonglong w = written.toLongLong(&ok);
        return (ok || written.type() == QVariant::Bool) && (ok ? w : qlonglong(written.toBool())) == read.toLongLong();
    }
    default:
        break;
    }
    if (written.toString() == read.toString())
        return true;
    // A DECIMAL read as text.
    bool w = false;
    bool r = false;
    const double a = written.toDouble(&w);
    const double b = read.toDouble(&r);
    return w && r && a == b;
}

// A read of the check, on db opened again when it was lost; no box: the save
// says what it found.
bool readQuietly(const QSqlDatabase &db, QSqlQuery &query, const QString &sql, const QVariantList &values,
                 QSqlError *error)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlError refused;
        if (!DQReconnect::prepareSession(db, &refused)) {
            *error = refused;
            return false;
        }
        query = QSqlQuery(db);
        query.setForwardOnly(true);
        if (query.prepare(sql)) {
            for (const QVariant &v : values)
                query.addBindValue(v);
            if (query.exec())
                return true;
        }
        *error = query.lastError();
        if (!DQReconnect::recover(db, *error))
            return false;
    }
    return false;
}

} // namespace

namespace {

QString rowMark(const QSqlTableModel *model, int row)
{
    return model->QSqlTableModel::headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

} // namespace

bool isRowRemoved(const QSqlTableModel *model, int row)
{
    return rowMark(model, row) == QLatin1String("!");
}

RowChange rowChange(const QSqlTableModel *model, int row)
{
    const QString mark = rowMark(model, row);
    if (mark == QLatin1String("*"))
        return RowChange::Insert;
    if (mark == QLatin1String("!"))
        return RowChange::Delete;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->isDirty(model->index(row, c)))
            return RowChange::Update;
    }
    return RowChange::None;
}

void SaveJournal::addRecord(Kind kind, DQModel &record, const void *owner)
{
    DQModelMetaInfo *info = record.metaInfo();
    if (!info)
        return;
    Change change;
    change.kind = kind;
    change.owner = owner;
    change.table = info->tableName();
    const QString keyName = record.id.name();
    const QVariant keyValue = info->value(&record, keyName, false);
    QSqlField keyField(keyName, keyValue.type());
    keyField.setValue(keyValue);
    change.key.append(keyField);
    const QStringList names = info->fieldNameList();
    for (const QString &name : names) {
        const QVariant value = info->value(&record, name, false);
        if (value.isNull() || (kind == Update && name == keyName))
            continue;
        QSqlField field(name, value.type());
        field.setValue(value);
        change.values.append(field);
    }
    m_changes << change;
}

void SaveJournal::addDelete(const QString &table, const QString &keyColumn, const QVariant &key)
{
    Change change;
    change.kind = Delete;
    change.table = table;
    QSqlField field(keyColumn, key.type());
    field.setValue(key);
    change.key.append(field);
    m_changes << change;
}

QString SaveJournal::unknownText()
{
    return DQReconnect::lostWords()
           + QStringLiteral(" đúng lúc máy chủ ghi nhận phiếu: chưa biết phiếu đã được lưu hay chưa. Mọi thứ đã "
                            "nhập vẫn còn trên màn hình; lần lưu sau sẽ kiểm tra điều đó trước và không lưu gì hai "
                            "lần. Xin thử lại sau giây lát: chương trình sẽ tự kết nối lại; nếu vẫn không được, xin "
                            "báo người quản trị máy chủ.");
}

SaveJournal::Outcome SaveJournal::check(const QSqlDatabase &db) const
{
    const QSqlDriver *driver = db.driver();
    int inserts = 0;
    int insertsFound = 0;
    bool othersAsWritten = true;
    for (const Change &change : m_changes) {
        if (change.key.isEmpty() || !driver)
            continue;
        QStringList columns;
        for (int i = 0; i < change.values.count(); ++i)
            columns << driver->escapeIdentifier(change.values.fieldName(i), QSqlDriver::FieldName);
        QStringList where;
        QVariantList bound;
        for (int i = 0; i < change.key.count(); ++i) {
            where << driver->escapeIdentifier(change.key.fieldName(i), QSqlDriver::FieldName) + QStringLiteral(" = ?");
            bound << change.key.value(i);
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(change.kind == Delete || columns.isEmpty() ? QStringLiteral("1")
                                                                                : columns.join(QStringLiteral(", ")),
                                     driver->escapeIdentifier(change.table, QSqlDriver::TableName),
                                     where.join(QStringLiteral(" AND ")));
        QSqlQuery query(db);
        QSqlError error;
        if (!readQuietly(db, query, sql, bound, &error)) {
            qWarning().noquote() << "whether the save is stored cannot be read:" << error.text();
            return Unknown;
        }
        const bool present = query.next();
        switch (change.kind) {
        case Insert:
            ++inserts;
            insertsFound += present ? 1 : 0;
            break;
        case Delete:
            othersAsWritten = othersAsWritten && !present;
            break;
        case Update: {
            bool same = present;
            for (int i = 0; same && i < change.values.count(); ++i)
                same = sameValue(change.values.value(i), query.value(i));
            othersAsWritten = othersAsWritten && same;
            break;
        }
        }
    }
    if (inserts > 0) {
        if (insertsFound > 0 && insertsFound < inserts)
            qWarning() << "a save whose answer was lost is stored, but" << inserts - insertsFound << "of its"
                       << inserts << "new rows are gone since";
        return insertsFound > 0 ? Stored : NotStored;
    }
    return othersAsWritten ? Stored : NotStored;
}

bool writePendingRows(QSqlTableModel *model, SaveJournal *journal, int *failedRow)
{
    if (failedRow)
        *failedRow = -1;
    if (!Sql::readyToWrite(model))
        return false;
    const QSqlDatabase db = model->database();
    StoredInserts *stored = storedInsertsOf(model, false);
    // What the save notes and a write by key name by the table's own columns.
    const QSqlRecord columns = (journal || stored) && qobject_cast<QSqlRelationalTableModel *>(model)
                                   ? db.record(model->tableName())
                                   : QSqlRecord();
    const auto note = [&](SaveJournal::Kind kind, const QSqlRecord &key, const QSqlRecord &values, int row) {
        if (!journal)
            return;
        SaveJournal::Change change;
        change.kind = kind;
        change.table = model->tableName();
        change.key = key;
        change.values = onlyGenerated(values);
        change.model = model;
        if (row >= 0)
            change.row = QPersistentModelIndex(model->index(row, 0));
        journal->add(change);
    };
    const auto fail = [&](int row) {
        if (failedRow)
            *failedRow = row;
        DQReconnect::recover(db, model->lastError());
        return false;
    };

    // Rows stored by a save whose answer was lost, removed by the clerk since.
    if (stored) {
        for (const auto &entry : qAsConst(stored->rows)) {
            if (entry.first.isValid())
                continue;
            if (!writeByKey(model, false, QSqlRecord(), entry.second))
                return fail(-1);
            note(SaveJournal::Delete, entry.second, QSqlRecord(), -1);
        }
    }
    const QSqlIndex keyColumns = model->primaryKey();
    for (const RowChange pass : {RowChange::Delete, RowChange::Update, RowChange::Insert}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (rowChange(model, row) != pass)
                continue;
            if (pass == RowChange::Delete) {
                const QSqlRecord key = keyValuesOf(model, row);
                if (!deleteRow(model, row))
                    return fail(row);
                note(SaveJournal::Delete, key, QSqlRecord(), -1);
                continue;
            }
            const QSqlRecord values = model->record(row);
            if (pass == RowChange::Update) {
                const QSqlRecord key = keyValuesOf(model, row);
                if (!updateRow(model, row, values))
                    return fail(row);
                note(SaveJournal::Update, keyAfter(key, asTableRecord(values, columns)),
                     asTableRecord(values, columns), -1);
                continue;
            }
            // A new row: inserted, or updated under the key an earlier save
            // stored it with.
            const QModelIndex first = model->index(row, 0);
            const QSqlRecord *storedKey = nullptr;
            if (stored) {
                for (const auto &entry : qAsConst(stored->rows)) {
                    if (entry.first == first)
                        storedKey = &entry.second;
                }
            }
            const QSqlRecord tableValues = asTableRecord(values, columns);
            if (storedKey) {
                if (!writeByKey(model, true, tableValues, *storedKey))
                    return fail(row);
                note(SaveJournal::Update, keyAfter(*storedKey, tableValues), tableValues, -1);
                continue;
            }
            if (!insertRow(model, values))
                return fail(row);
            QSqlRecord key;
            for (int k = 0; k < keyColumns.count(); ++k) {
                const QString name = keyColumns.fieldName(k);
                QSqlField field = keyColumns.field(k);
                const int at = tableValues.indexOf(name);
                const bool given = at >= 0 && tableValues.isGenerated(at) && !tableValues.isNull(at);
                // A key the server gave (AUTO_INCREMENT).
                field.setValue(given ? tableValues.value(at) : QVariant(qulonglong(DQReconnect::insertId(db))));
                key.append(field);
            }
            note(SaveJournal::Insert, key, tableValues, row);
        }
    }
    return true;
}

void markInsertsStored(const SaveJournal &journal)
{
    for (const SaveJournal::Change &change : journal.changes()) {
        if (change.kind != SaveJournal::Insert || !change.model)
            continue;
        storedInsertsOf(change.model, true)->rows << qMakePair(change.row, change.key);
    }
}
