#include "pendingwrite.h"
#include "dataaccess.h"
#include "documentnumbers.h"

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

// Reaches a table model's own writes, the key values of its rows and its
// cells without the row count Qt's table model works out at every index()
// (it walks the model's pending changes each time).
class PendingRowsAccess : public QSqlTableModel
{
public:
    using QAbstractItemModel::createIndex;
    using QSqlTableModel::insertRowIntoTable;
    using QSqlTableModel::primaryValues;
    using QSqlQueryModel::setLastError;
};

bool insertRow(QSqlTableModel *model, const QSqlRecord &values)
{
    bool (QSqlTableModel::*insert)(const QSqlRecord &) = &PendingRowsAccess::insertRowIntoTable;
    return (model->*insert)(values);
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

// The cell of a row the caller knows is there.
QModelIndex cellOf(const QSqlTableModel *model, int row, int column)
{
    QModelIndex (QAbstractItemModel::*make)(int, int, void *) const = &PendingRowsAccess::createIndex;
    return (model->*make)(row, column, nullptr);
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

// A key as one text, to find a row by: its values in order.
QString keyText(const QSqlRecord &key)
{
    QString text;
    for (int i = 0; i < key.count(); ++i) {
        if (i)
            text += QChar(0x1f);
        text += key.isNull(i) ? QStringLiteral("\x1e") : key.value(i).toString();
    }
    return text;
}

// A statement under a key, in the driver's own words, the values bound:
// UPDATE of the generated columns of `values`, DELETE (no values), or a
// SELECT that tells whether the row is there. *rows: the rows it touched,
// or found.
enum class ByKey { Update, Delete, Exists };

bool runByKey(QSqlTableModel *model, ByKey what, const QSqlRecord &values, QSqlRecord key, int *rows)
{
    const QSqlDatabase db = model->database();
    QSqlDriver *driver = db.driver();
    for (int i = 0; i < key.count(); ++i)
        key.setGenerated(i, true);
    const QString table = model->tableName();
    QString statement;
    switch (what) {
    case ByKey::Update:
        statement = driver->sqlStatement(QSqlDriver::UpdateStatement, table, values, true);
        break;
    case ByKey::Delete:
        statement = driver->sqlStatement(QSqlDriver::DeleteStatement, table, QSqlRecord(), true);
        break;
    case ByKey::Exists:
        statement = QStringLiteral("SELECT 1 FROM ") + driver->escapeIdentifier(table, QSqlDriver::TableName);
        break;
    }
    const QString where = driver->sqlStatement(QSqlDriver::WhereStatement, table, key, true);
    QVariantList bound;
    if (what == ByKey::Update) {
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
    if (!Sql::exec(query, statement + QLatin1Char(' ') + where, bound)) {
        setWriteError(model, query.lastError());
        return false;
    }
    *rows = what == ByKey::Exists ? (query.next() ? 1 : 0) : query.numRowsAffected();
    return true;
}

// The code of the refusal of lines another window or clerk changed.
const char kRowGoneCode[] = "torvo-row-gone";

void refuseRowGone(QSqlTableModel *model, const QString &why = rowGoneText())
{
    setWriteError(model,
                  QSqlError(QStringLiteral("row gone"), why, QSqlError::StatementError, QLatin1String(kRowGoneCode)));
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

QString rowMark(const QSqlTableModel *model, int row)
{
    return model->QSqlTableModel::headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

bool sameValue(const QVariant &written, const QVariant &read)
{
    if (written.isNull() || read.isNull())
        return written.isNull() == read.isNull();
    switch (read.type()) {
    case QVariant::Date:
        return written.toDate() == read.toDate();
    case QVariant::DateTime:
        // The column keeps whole seconds.
        return qAbs(written.toDateTime().msecsTo(read.toDateTime())) < 1000;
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
        if (written.type() == QVariant::Double)
            return std::llround(written.toDouble()) == read.toLongLong();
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
    const int columns = model->record().count();
    for (int c = 0; c < columns; ++c) {
        if (model->isDirty(cellOf(model, row, c)))
            return RowChange::Update;
    }
    return RowChange::None;
}

void SaveJournal::clear()
{
    m_changes.clear();
    m_mark.clear();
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

bool SaveJournal::writeMark(const QSqlDatabase &db, QString *errorText)
{
    m_mark = newRowKey();
    QSqlQuery query(db);
    if (Sql::exec(query, QStringLiteral("INSERT INTO DAU_LUU (DAULUUID) VALUES (?)"), {m_mark}, errorText))
        return true;
    m_mark.clear();
    return false;
}

SaveJournal::Outcome SaveJournal::check(const QSqlDatabase &db) const
{
    if (m_mark.isEmpty())
        return NotStored;
    // A locking read: a transaction still holding the mark (its COMMIT on
    // the way, its session not yet let go by the server) is waited for, so
    // that what is read is what the server keeps; but not for long.
    QSqlQuery query(db);
    QSqlError error;
    bool read = readQuietly(db, query, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"), {}, &error)
                && readQuietly(db, query,
                               QStringLiteral("SELECT COUNT(*) FROM DAU_LUU WHERE DAULUUID = ? LOCK IN SHARE MODE"),
                               {m_mark}, &error);
    const bool found = read && query.next() && query.value(0).toInt() > 0;
    QSqlQuery reset(db);
    QSqlError resetError;
    readQuietly(db, reset, QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"), {}, &resetError);
    if (!read) {
        qWarning().noquote() << "whether the save is stored cannot be read:" << error.text();
        return Unknown;
    }
    return found ? Stored : NotStored;
}

void SaveJournal::forgetMark(const QSqlDatabase &db) const
{
    if (m_mark.isEmpty())
        return;
    QSqlQuery query(db);
    QSqlError error;
    if (!readQuietly(db, query,
                     QStringLiteral("DELETE FROM DAU_LUU WHERE DAULUUID = ? OR NGAY_GIO < NOW() - INTERVAL 30 DAY"),
                     {m_mark}, &error))
        qWarning().noquote() << "a save's mark is left on the server:" << error.text();
}

QString SaveJournal::unknownText()
{
    return DQReconnect::lostWords()
           + QStringLiteral(" đúng lúc máy chủ ghi nhận phiếu: chưa biết phiếu đã được lưu hay chưa. Mọi thứ đã "
                            "nhập vẫn còn trên màn hình; lần lưu sau sẽ kiểm tra điều đó trước và không lưu gì hai "
                            "lần. Xin thử lại sau giây lát: chương trình sẽ tự kết nối lại; nếu vẫn không được, xin "
                            "báo người quản trị máy chủ.");
}

bool isRowGone(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String(kRowGoneCode);
}

QString rowGoneText()
{
    return QStringLiteral("dòng này đã bị xóa hoặc đổi mã ở một cửa sổ khác (hoặc bởi người dùng khác) từ khi phiếu "
                          "được mở. Xin đóng rồi mở lại phiếu để thấy phiếu như đã lưu, rồi nhập lại thay đổi.");
}

bool storedLinesAsShown(QSqlTableModel *model, const QString &amountColumn)
{
    const int column = model->fieldIndex(amountColumn);
    if (column < 0 || model->filter().isEmpty())
        return true;
    double shown = 0;
    int lines = 0;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (isRowRemoved(model, row))
            continue;
        ++lines;
        shown += model->data(cellOf(model, row, column), Qt::EditRole).toDouble();
    }
    const QSqlDatabase db = model->database();
    QSqlDriver *driver = db.driver();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!Sql::exec(query,
                   QStringLiteral("SELECT COUNT(*), COALESCE(SUM(%1), 0) FROM %2 WHERE %3")
                       .arg(driver->escapeIdentifier(amountColumn, QSqlDriver::FieldName),
                            driver->escapeIdentifier(model->tableName(), QSqlDriver::TableName), model->filter()))
        || !query.next()) {
        setWriteError(model, query.lastError());
        return false;
    }
    const int storedLines = query.value(0).toInt();
    const double stored = query.value(1).toDouble();
    // A whole-dong column rounds what a line held with a fraction.
    if (storedLines == lines && std::fabs(stored - shown) <= 0.5 * (lines + 1))
        return true;
    qWarning().noquote() << "the server holds" << storedLines << "lines of" << model->tableName() << "adding up to"
                         << stored << ", the grid" << lines << "adding up to" << shown;
    refuseRowGone(model, QStringLiteral("các dòng của phiếu trên máy chủ không còn như trên màn hình: phiếu đã được "
                                        "sửa ở một cửa sổ khác (hoặc bởi người dùng khác) từ khi được mở. Xin đóng rồi "
                                        "mở lại phiếu để thấy phiếu như đã lưu, rồi nhập lại thay đổi."));
    return false;
}

bool writePendingRows(QSqlTableModel *model, SaveJournal *journal, int *failedRow)
{
    if (failedRow)
        *failedRow = -1;
    if (!Sql::readyToWrite(model))
        return false;
    const QSqlDatabase db = model->database();
    // What the save notes and a write by key name by the table's own columns.
    const QSqlRecord columns =
        qobject_cast<QSqlRelationalTableModel *>(model) ? db.record(model->tableName()) : QSqlRecord();
    const auto note = [&](SaveJournal::Kind kind, const QSqlRecord &key, const QSqlRecord &values, int row) {
        if (!journal)
            return;
        SaveJournal::Change change;
        change.kind = kind;
        change.table = model->tableName();
        change.key = key;
        change.values = onlyGenerated(values);
        change.model = model;
        change.row = QPersistentModelIndex(cellOf(model, row, 0));
        change.gridValues = model->record(row);
        journal->add(change);
    };
    const auto fail = [&](int row) {
        if (failedRow)
            *failedRow = row;
        DQReconnect::recover(db, model->lastError());
        return false;
    };

    // The rows with a change, by kind: one look at each row.
    QVector<int> deletes;
    QVector<int> updates;
    QVector<int> inserts;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        switch (rowChange(model, row)) {
        case RowChange::Delete: deletes << row; break;
        case RowChange::Update: updates << row; break;
        case RowChange::Insert: inserts << row; break;
        case RowChange::None: break;
        }
    }

    for (int row : qAsConst(deletes)) {
        const QSqlRecord key = keyValuesOf(model, row);
        int touched = 0;
        if (!runByKey(model, ByKey::Delete, QSqlRecord(), key, &touched))
            return fail(row);
        if (touched == 0) {
            refuseRowGone(model);
            return fail(row);
        }
        note(SaveJournal::Delete, key, QSqlRecord(), row);
    }
    for (int row : qAsConst(updates)) {
        const QSqlRecord key = keyValuesOf(model, row);
        const QSqlRecord values = asTableRecord(model->record(row), columns);
        const QSqlRecord after = keyAfter(key, values);
        int touched = 0;
        if (!runByKey(model, ByKey::Update, values, key, &touched))
            return fail(row);
        // No row changed: the row holds these values already, or is gone.
        if (touched == 0 && (!runByKey(model, ByKey::Exists, QSqlRecord(), after, &touched) || touched == 0)) {
            if (model->lastError().type() == QSqlError::NoError || touched == 0)
                refuseRowGone(model);
            return fail(row);
        }
        note(SaveJournal::Update, after, values, row);
    }
    const QSqlIndex keyColumns = model->primaryKey();
    for (int row : qAsConst(inserts)) {
        const QSqlRecord values = model->record(row);
        if (!insertRow(model, values))
            return fail(row);
        const QSqlRecord tableValues = asTableRecord(values, columns);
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
    return true;
}

namespace {

// A row of a grid as the clerk saw it before the grid was read again.
struct SeenRow
{
    QString key;      // the key it is stored under; empty: not stored
    QSqlRecord keyValues;
    QSqlRecord values;
    // The cells the stored row may not hold yet: what the clerk typed
    // since the save, or every cell when that cannot be told.
    QVector<bool> typed;
};

} // namespace

bool readableNow(const QSqlDatabase &db)
{
    QSqlQuery probe(db);
    QSqlError error;
    if (readQuietly(db, probe, QStringLiteral("SELECT 1"), {}, &error))
        return true;
    qWarning().noquote() << "the server cannot be read now:" << error.text();
    return false;
}

bool rebaseGrid(QSqlTableModel *model, const SaveJournal &journal, GridCarry *carry,
                const std::function<bool()> &reread)
{
    // What the save wrote of each row it wrote, and the key it left it
    // under, by the row's place in the grid now; then what the carry says.
    struct Written
    {
        QSqlRecord key;
        QSqlRecord values; // empty: the carry's, every cell counts
    };
    QHash<int, Written> written;
    QSet<QString> known = carry->removed;
    if (!carry->replacesJournal) {
        for (const SaveJournal::Change &change : journal.changes()) {
            if (change.model != model)
                continue;
            known.insert(keyText(change.key));
            if (change.row.isValid())
                written.insert(change.row.row(), {change.key, change.gridValues});
        }
    }
    for (const auto &entry : qAsConst(carry->keys)) {
        if (entry.first.isValid())
            written.insert(entry.first.row(), {entry.second, QSqlRecord()});
        known.insert(keyText(entry.second));
    }

    // Each row the clerk sees: the key it is stored under, and the cells the
    // stored row does not hold yet (marked generated).
    QVector<SeenRow> seen;
    const int rows = model->rowCount();
    seen.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const RowChange change = rowChange(model, row);
        SeenRow s;
        s.values = model->record(row);
        s.typed.resize(s.values.count());
        const auto it = written.constFind(row);
        if (it != written.constEnd()) {
            s.keyValues = it->key;
            // Stored by the save: what the clerk typed since it.
            for (int c = 0; c < s.values.count(); ++c) {
                const bool same = !it->values.isEmpty() && c < it->values.count()
                                  && it->values.isNull(c) == s.values.isNull(c)
                                  && it->values.value(c) == s.values.value(c);
                s.typed[c] = !same;
            }
        } else if (change != RowChange::Insert) {
            // A stored row: its edited cells.
            s.keyValues = keyValuesOf(model, row);
            for (int c = 0; c < s.values.count(); ++c)
                s.typed[c] = change == RowChange::Update && s.values.isGenerated(c);
        } else {
            for (int c = 0; c < s.values.count(); ++c)
                s.typed[c] = s.values.isGenerated(c);
        }
        if (!s.keyValues.isEmpty()) {
            s.key = keyText(s.keyValues);
            known.insert(s.key);
        }
        if (change != RowChange::Delete)
            seen << s;
    }

    bool reset = false;
    const QMetaObject::Connection watch =
        QObject::connect(model, &QAbstractItemModel::modelReset, model, [&reset] { reset = true; });
    const bool read = reread ? reread() : Sql::select(model);
    QObject::disconnect(watch);
    if (!read) {
        if (reset) {
            // Emptied by a read that failed: the rows go back as the clerk
            // saw them, as new rows whose stored keys the carry keeps.
            GridCarry kept;
            kept.replacesJournal = true;
            for (const SeenRow &s : qAsConst(seen)) {
                const int row = model->rowCount();
                model->QSqlTableModel::insertRows(row, 1);
                for (int c = 0; c < s.values.count(); ++c) {
                    if (s.typed[c] || (!s.key.isEmpty() && !s.values.isNull(c)))
                        model->QSqlTableModel::setData(cellOf(model, row, c), s.values.value(c), Qt::EditRole);
                }
                if (!s.key.isEmpty())
                    kept.keys << qMakePair(QPersistentModelIndex(cellOf(model, row, 0)), s.keyValues);
            }
            QSet<QString> shown;
            for (const SeenRow &s : qAsConst(seen))
                shown.insert(s.key);
            for (const QString &k : qAsConst(known)) {
                if (!shown.contains(k))
                    kept.removed.insert(k);
            }
            *carry = kept;
        }
        return false;
    }

    // The rows read, by key.
    QHash<QString, int> readRow;
    const int readRows = model->rowCount();
    for (int row = 0; row < readRows; ++row)
        readRow.insert(keyText(keyValuesOf(model, row)), row);
    QSet<int> matched;
    for (const SeenRow &s : qAsConst(seen)) {
        const int row = s.key.isEmpty() ? -1 : readRow.value(s.key, -1);
        if (row >= 0 && !matched.contains(row)) {
            matched.insert(row);
            const QSqlRecord stored = model->record(row);
            for (int c = 0; c < s.values.count() && c < stored.count(); ++c) {
                if (s.typed[c] && !sameValue(s.values.value(c), stored.value(c)))
                    model->QSqlTableModel::setData(cellOf(model, row, c), s.values.value(c), Qt::EditRole);
            }
            continue;
        }
        if (!s.key.isEmpty()) {
            // Stored, and taken out since by another window or clerk: the
            // grid shows what the server holds.
            qWarning().noquote() << "a line of" << model->tableName() << "is no longer stored; left out of the grid";
            continue;
        }
        // Not stored: a new row with what the clerk sees.
        const int at = model->rowCount();
        model->QSqlTableModel::insertRows(at, 1);
        for (int c = 0; c < s.values.count(); ++c) {
            if (s.typed[c])
                model->QSqlTableModel::setData(cellOf(model, at, c), s.values.value(c), Qt::EditRole);
        }
    }
    // Stored rows the clerk took out; rows the grid never showed stay.
    for (int row = readRows - 1; row >= 0; --row) {
        if (!matched.contains(row) && known.contains(keyText(keyValuesOf(model, row))))
            model->QSqlTableModel::removeRows(row, 1);
    }
    *carry = GridCarry();
    return true;
}
