#include "pendingwrite.h"
#include "busycursor.h"
#include "dataaccess.h"
#include "documentnumbers.h"

#include "notifier.h"

#include <dqmodel.h>
#include <dqreconnect.h>
#include <dqunprepared.h>
#include <dqwriteguard.h>
#include <dqwritestatements.h>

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
#include <memory>

namespace {

// A write a save sends every time (each line's write by its key, the
// version's claim, the mark), as Sql::exec runs a statement (a lost
// connection opened again for what follows, the clerk's words in
// *errorText when given), on the connection's own statement for that text,
// prepared once for its session and run in one round trip
// (DQWriteStatements). A connection whose session must be opened or set up
// first goes the way of any statement. *rows: the rows it changed; *error:
// why it failed.
bool runWrite(const QSqlDatabase &db, const QString &sql, const QVariantList &values, int *rows, QSqlError *error,
              QString *errorText = nullptr)
{
    if (DQWriteStatements::available(db)) {
        qint64 changed = 0;
        if (DQWriteStatements::run(db, sql, values, &changed, error)) {
            *rows = int(changed);
            Notifier::connectionWorks();
            return true;
        }
        DQReconnect::recover(db, *error);
        if (errorText)
            *errorText = DQReconnect::userText(*error);
        return false;
    }
    QSqlQuery query(db);
    const bool ok = Sql::exec(query, sql, values, errorText);
    *rows = ok ? query.numRowsAffected() : -1;
    *error = query.lastError();
    return ok;
}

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

// The table's own columns of a relational grid, whose rows show a
// relation's display column in place of the key it stores; empty for any
// other grid, whose rows are the table's.
QSqlRecord tableColumnsOf(const QSqlTableModel *model)
{
    return qobject_cast<const QSqlRelationalTableModel *>(model) ? model->database().record(model->tableName())
                                                                 : QSqlRecord();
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
// SELECT that tells whether the row is there; or, without a key, the INSERT
// of the generated columns of `values`. *rows: the rows it touched, or
// found.
enum class ByKey { Update, Delete, Exists, Insert };

bool runByKey(QSqlTableModel *model, ByKey what, const QSqlRecord &values, QSqlRecord key, int *rows)
{
    const QSqlDatabase db = model->database();
    QSqlDriver *driver = db.driver();
    for (int i = 0; i < key.count(); ++i)
        key.setGenerated(i, true);
    const QString table = model->tableName();
    QString sql;
    switch (what) {
    case ByKey::Update:
        sql = driver->sqlStatement(QSqlDriver::UpdateStatement, table, values, true);
        break;
    case ByKey::Delete:
        sql = driver->sqlStatement(QSqlDriver::DeleteStatement, table, QSqlRecord(), true);
        break;
    case ByKey::Exists:
        sql = QStringLiteral("SELECT 1 FROM ") + driver->escapeIdentifier(table, QSqlDriver::TableName);
        break;
    case ByKey::Insert:
        sql = driver->sqlStatement(QSqlDriver::InsertStatement, table, values, true);
        break;
    }
    if (what != ByKey::Insert)
        sql += QLatin1Char(' ') + driver->sqlStatement(QSqlDriver::WhereStatement, table, key, true);
    QVariantList bound;
    if (what == ByKey::Update || what == ByKey::Insert) {
        for (int i = 0; i < values.count(); ++i) {
            if (values.isGenerated(i))
                bound << values.value(i);
        }
    }
    for (int i = 0; i < key.count(); ++i) {
        if (!key.isNull(i))
            bound << key.value(i);
    }
    if (what != ByKey::Exists) {
        QSqlError refused;
        if (runWrite(db, sql, bound, rows, &refused))
            return true;
        setWriteError(model, refused);
        return false;
    }
    QSqlQuery query(db);
    if (!Sql::exec(query, sql, bound)) {
        setWriteError(model, query.lastError());
        return false;
    }
    *rows = query.next() ? 1 : 0;
    return true;
}

// The code of the refusal of a document another window or clerk changed.
const char kChangedElsewhereCode[] = "torvo-changed-elsewhere";

void refuseChangedElsewhere(QSqlTableModel *model)
{
    setWriteError(model, changedElsewhereError());
}

// A read of the check, on db opened again when it was lost; no box: the save
// says what it found. One without values (the look whether the server
// answers, after every save) is sent as it is, one round trip.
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
        if (values.isEmpty() ? query.exec(sql) : DQUnprepared::exec(query, sql, values))
            return true;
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

namespace {

// The rows of a grid with a change, by kind: one look at each row.
void rowsByChange(const QSqlTableModel *model, QVector<int> *deletes, QVector<int> *updates, QVector<int> *inserts)
{
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        switch (rowChange(model, row)) {
        case RowChange::Delete: *deletes << row; break;
        case RowChange::Update: *updates << row; break;
        case RowChange::Insert: *inserts << row; break;
        case RowChange::None: break;
        }
    }
}

} // namespace

void SaveJournal::begin()
{
    m_changes.clear();
    m_mark = newRowKey();
    m_session = 0;
    m_sessionLock.clear();
    m_document = DocumentVersion();
}

void SaveJournal::clear()
{
    m_changes.clear();
    m_mark.clear();
    m_session = 0;
    m_sessionLock.clear();
    m_document = DocumentVersion();
}

bool SaveJournal::insertedHeader() const
{
    return !m_changes.isEmpty() && m_changes.first().kind == Insert && !m_changes.first().model;
}

bool SaveJournal::wrote(const QSqlTableModel *model) const
{
    for (const Change &change : m_changes) {
        if (change.model == model)
            return true;
    }
    return false;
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
    if (m_mark.isEmpty())
        m_mark = newRowKey();
    // The session the mark is written on, and the lock that proves it later.
    m_session = DQReconnect::sessionId(db);
    m_sessionLock = DQReconnect::sessionLock(db);
    int rows = 0;
    QSqlError refused;
    if (runWrite(db, QStringLiteral("INSERT INTO DAU_LUU (DAULUUID) VALUES (?)"), {m_mark}, &rows, &refused,
                 errorText))
        return true;
    m_mark.clear();
    return false;
}

namespace {

// Whether the mark is on the server: read without a lock (what it sees is
// committed, and nothing that holds the row makes it wait), or with one and
// a wait of two seconds at most (a transaction that still holds the mark is
// waited for).
bool readMark(const QSqlDatabase &db, const QString &mark, bool locking, bool *found, QSqlError *error)
{
    QSqlQuery query(db);
    if (!readQuietly(db, query,
                     locking ? QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = 2 FOR "
                                              "SELECT COUNT(*) FROM DAU_LUU WHERE DAULUUID = ? LOCK IN SHARE MODE")
                             : QStringLiteral("SELECT COUNT(*) FROM DAU_LUU WHERE DAULUUID = ?"),
                     {mark}, error))
        return false;
    *found = query.next() && query.value(0).toInt() > 0;
    return true;
}

// A check whose read failed: the outcome is not known yet.
SaveJournal::Outcome unreadOutcome(const QSqlError &error)
{
    qWarning().noquote() << "whether the save is stored cannot be read:" << error.text();
    return SaveJournal::Unknown;
}

} // namespace

SaveJournal::Outcome SaveJournal::check(const QSqlDatabase &db) const
{
    const Outcome outcome = readOutcome(db);
    // Read exactly: the save's session is the program's to end should it
    // still hold something on the server (a number's lock).
    if (outcome != Unknown)
        DQReconnect::settledSession(db, m_session);
    return outcome;
}

SaveJournal::Outcome SaveJournal::readOutcome(const QSqlDatabase &db) const
{
    if (m_mark.isEmpty())
        return NotStored;
    // Its waits take up to a few seconds: the busy cursor shows (one of its
    // own unless the save's shows).
    const BusyCursor busy;
    // A mark seen by a read without locks is committed: the save is stored,
    // whatever else holds the mark's row (an administrator's statement, a
    // tool).
    QSqlError error;
    bool found = false;
    if (!readMark(db, m_mark, false, &found, &error))
        return unreadOutcome(error);
    if (found)
        return Stored;
    // Not seen: the save's own session may still hold it, uncommitted. Only
    // a session shown to be that one (its lock held under its id, on this
    // start of the server) is waited for, and ended when it still holds the
    // mark (its COMMIT never arrived, its client side lost); any other
    // answer leaves the outcome unknown for now, and nothing is ended.
    switch (DQReconnect::earlierSession(db, m_session, m_sessionLock, &error)) {
    case DQReconnect::EarlierSession::Gone:
        break;
    case DQReconnect::EarlierSession::Held:
        if (readMark(db, m_mark, true, &found, &error)) {
            if (found)
                return Stored;
            break;
        }
        if (!isLockWaitError(error))
            return unreadOutcome(error);
        if (!DQReconnect::endSession(db, m_session, m_sessionLock, &error))
            return unreadOutcome(error);
        qWarning() << "the server still held the session of a save whose answer was lost: ended";
        break;
    case DQReconnect::EarlierSession::Unproven:
        qWarning() << "the session of a save whose answer was lost is not shown to be gone or its own: not waited for";
        return Unknown;
    case DQReconnect::EarlierSession::Unread:
        return unreadOutcome(error);
    }
    // The save's session gone, its transaction over: what is read now is
    // what the server keeps.
    if (!readMark(db, m_mark, false, &found, &error))
        return unreadOutcome(error);
    if (found)
        return Stored;
    return withoutMark(db);
}

SaveJournal::Outcome SaveJournal::withoutMark(const QSqlDatabase &db) const
{
    // The mark may be gone (deleted by hand, or swept as old by a clock
    // moved on): the version the save wrote carries its key.
    QSqlError error;
    qint64 current = 0;
    if (version() > 0) {
        QString mark;
        if (!m_document.current(&current, &mark, &error))
            return unreadOutcome(error);
        if (mark == m_mark) {
            qWarning() << "the mark of a save whose answer was lost is gone; the document's version says it is "
                          "stored";
            return Stored;
        }
    }
    if (!insertedHeader())
        return NotStored;
    // A new document whose version another save has taken further since, or
    // made: its header under the key the save inserted it with. A fresh key
    // (a row key nobody else makes) is there only because this save stored
    // it, and so is a version under it.
    const Change &header = m_changes.first();
    if (header.key.count() != 1)
        return Unknown;
    const QVariant key = header.key.value(0);
    const bool fresh = isRowKey(key.toString());
    QSqlDriver *driver = db.driver();
    QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                      .arg(driver->escapeIdentifier(header.table, QSqlDriver::TableName),
                           driver->escapeIdentifier(header.key.fieldName(0), QSqlDriver::FieldName));
    QVariantList values{key};
    if (fresh) {
        sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM PHIEN_BAN_PHIEU WHERE BANG = ? AND KHOA = ?)");
        values << header.table << key;
    }
    QSqlQuery query(db);
    if (!readQuietly(db, query, sql, values, &error) || !query.next())
        return unreadOutcome(error);
    if (!query.value(0).toBool())
        return NotStored;
    if (fresh) {
        qWarning() << "the mark of a save whose answer was lost is gone; the new document's key says it is stored";
        return Stored;
    }
    // Keyed by its number, the document may be another clerk's under the
    // same number. At the version this save started (or below it), under
    // another save's mark, it is: this save, stored, would have made that
    // version with its own mark, and any save after it a later one. At a
    // later version it may be this save's, changed since by another window
    // or clerk, or another clerk's changed since: which cannot be known, and
    // a save that may be stored is never inserted again. It is taken as
    // stored: the next save, claiming the version this one wrote, is refused
    // as one of a document changed elsewhere, and nothing is written twice.
    if (version() <= 0)
        return Unknown;
    if (current <= version())
        return NotStored;
    qWarning() << "the mark of a save whose answer was lost is gone, and the document under its number has been "
                  "changed since: taken as stored, the next save refused";
    return Stored;
}

void SaveJournal::sweepOldMarks(const QSqlDatabase &db)
{
    static bool swept = false;
    if (swept)
        return;
    swept = true;
    // Read without locks: a mark a save in progress holds is not waited for.
    QSqlQuery old(db);
    QSqlError error;
    if (!readQuietly(db, old,
                     QStringLiteral("SELECT DAULUUID FROM DAU_LUU WHERE NGAY_GIO < NOW() - INTERVAL 30 DAY LIMIT 1000"),
                     {}, &error)) {
        qWarning().noquote() << "old save marks not swept:" << error.text();
        return;
    }
    QVariantList keys;
    QStringList places;
    while (old.next()) {
        keys << old.value(0);
        places << QStringLiteral("?");
    }
    if (keys.isEmpty())
        return;
    QSqlQuery sweep(db);
    if (!readQuietly(db, sweep,
                     QStringLiteral("DELETE FROM DAU_LUU WHERE DAULUUID IN (%1)").arg(places.join(QLatin1Char(','))),
                     keys, &error))
        qWarning().noquote() << "old save marks not swept:" << error.text();
}

QString SaveJournal::unknownText()
{
    return DQReconnect::lostWords()
           + QStringLiteral(" đúng lúc máy chủ ghi nhận phiếu: chưa biết phiếu đã được lưu hay chưa. Mọi thứ đã "
                            "nhập vẫn còn trên màn hình; lần lưu sau sẽ kiểm tra điều đó trước và không lưu gì hai "
                            "lần. Xin thử lại sau giây lát: chương trình sẽ tự kết nối lại; nếu vẫn không được, xin "
                            "báo người quản trị máy chủ.");
}

// ---- the versioned documents -------------------------------------------------

namespace {

// THE RULE. These are the tables of the documents whose header and lines go
// together, each with its document's header table. Nothing inserts,
// updates or deletes a row of them (but a new document's header, whose
// version its save starts next) except a transaction that has taken the
// document's version from what its writer read (DocumentVersion::claim, or
// ::start for a new one): a window's save through its PendingTables, or a
// write outside it through PendingTables::writeAlone, which claims the
// version the caller read and is refused as "changed elsewhere" when the
// document changed since. Anything else is refused before it runs by the
// write guard (orm/dqwriteguard.h), with a log line naming the table. A new
// document kind with a version, or a new line table of one, goes here.
//
// A table belongs to its document when the document's total or print reads
// it: the quotation's payment instalments (BANG_BAO_GIA_CHI_TIET_THANH_TOAN)
// are printed with it, so they are written only under its version, although
// no window writes them yet. The related costs of a proposal's line
// (HD_DNGB_CHI_PHI_LIEN_QUAN) are not here: no total and no print reads
// them, and the program stores none (its dialog keeps the costs it works
// out in memory, and nothing opens it).
const char *const kVersionedTables[][2] = {
    {"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA"},
    {"PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA"},
    {"PHIEU_SUA_CHUA_CONG_LD", "PHIEU_SUA_CHUA"},
    {"PHIEU_SUA_CHUA_CLD_DONG_SON", "PHIEU_SUA_CHUA"},
    {"PHIEU_SUA_CHUA_VT_DS", "PHIEU_SUA_CHUA"},
    {"PHIEU_BAO_GIA", "PHIEU_BAO_GIA"},
    {"PHIEU_BAO_GIA_VTPT_GC", "PHIEU_BAO_GIA"},
    {"PHIEU_BAO_GIA_CONG_LD", "PHIEU_BAO_GIA"},
    {"PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEU_BAO_GIA"},
    {"PHIEU_BAO_GIA_VT_DS", "PHIEU_BAO_GIA"},
    {"PHIEU_BAN_VT", "PHIEU_BAN_VT"},
    {"PHIEU_BAN_VT_CHI_TIET", "PHIEU_BAN_VT"},
    {"PHK_NHAP_XUAT", "PHK_NHAP_XUAT"},
    {"PHK_NHAP_XUAT_CHI_TIET", "PHK_NHAP_XUAT"},
    {"PHK_DN_DU_TRU", "PHK_DN_DU_TRU"},
    {"PHK_DN_DU_TRU_CHI_TIET", "PHK_DN_DU_TRU"},
    {"PHK_DN_THONG_THUONG", "PHK_DN_THONG_THUONG"},
    {"PHK_DN_THONG_THUONG_CHI_TIET", "PHK_DN_THONG_THUONG"},
    {"PHIEU_DX_CHI_HOA_HONG", "PHIEU_DX_CHI_HOA_HONG"},
    {"BANG_BAO_GIA", "BANG_BAO_GIA"},
    {"BANG_BAO_GIA_CHI_TIET", "BANG_BAO_GIA"},
    {"MAU_DONG_THUNG_BAO_GIA_CHI_TIET", "BANG_BAO_GIA"},
    {"BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM", "BANG_BAO_GIA"},
    {"BANG_BAO_GIA_CHI_TIET_THANH_TOAN", "BANG_BAO_GIA"},
    {"HD_DNGB", "HD_DNGB"},
    {"HD_DNGB_CHI_TIET", "HD_DNGB"},
    {"HD_DNGB_CHI_TIET_DONG_THUNG", "HD_DNGB"},
    {"HD_DNGB_CHI_TIET_DINH_KEM", "HD_DNGB"},
    {"HD_DNGB_HOA_HONG", "HD_DNGB"},
};

} // namespace

bool installVersionedDocumentTables()
{
    QHash<QString, QString> documentOf;
    for (const auto &table : kVersionedTables)
        documentOf.insert(QLatin1String(table[0]), QLatin1String(table[1]));
    DQWriteGuard::setVersionedTables(documentOf);
    return true;
}

// ---- document versions ------------------------------------------------------

DocumentVersion::Read DocumentVersion::read(const QString &column, const QVariant &value, QString *errorText)
{
    const QSqlDatabase db = QSqlDatabase::database();
    QSqlDriver *driver = db.driver();
    const QString table = driver->escapeIdentifier(m_table, QSqlDriver::TableName);
    const QString keyColumn = driver->escapeIdentifier(m_keyColumn, QSqlDriver::FieldName);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!Sql::exec(query,
                   QStringLiteral("SELECT h.%2, v.PHIEN_BAN FROM %1 h LEFT JOIN PHIEN_BAN_PHIEU v ON v.BANG = ? "
                                  "AND v.KHOA = h.%2 WHERE h.%3 = ?")
                       .arg(table, keyColumn, driver->escapeIdentifier(column, QSqlDriver::FieldName)),
                   {m_table, value}, errorText))
        return ReadFailed;
    if (!query.next())
        return NotFound;
    m_key = query.value(0);
    m_version = query.value(1).isNull() ? 0 : query.value(1).toLongLong();
    m_known = true;
    return Found;
}

void DocumentVersion::clear()
{
    m_key = QVariant();
    m_version = 0;
    m_known = false;
}

void DocumentVersion::set(const QVariant &key, qint64 version)
{
    m_key = key;
    m_version = version;
    m_known = true;
}

DocumentVersion::Claim DocumentVersion::claim(const QString &mark, qint64 *next, QSqlError *error) const
{
    const QSqlDatabase db = QSqlDatabase::database();
    int rows = 0;
    if (m_version == 0) {
        // No save has versioned the document yet: the first to do so makes
        // its row; a second finds it there.
        if (!runWrite(db,
                      QStringLiteral("INSERT INTO PHIEN_BAN_PHIEU (BANG, KHOA, PHIEN_BAN, DAULUUID) "
                                     "VALUES (?, ?, 1, ?)"),
                      {m_table, m_key, mark}, &rows, error))
            return isDuplicateKeyError(*error) ? ChangedElsewhere : Failed;
    } else if (!runWrite(db,
                         QStringLiteral("UPDATE PHIEN_BAN_PHIEU SET PHIEN_BAN = PHIEN_BAN + 1, DAULUUID = ? "
                                        "WHERE BANG = ? AND KHOA = ? AND PHIEN_BAN = ?"),
                         {mark, m_table, m_key, m_version}, &rows, error)) {
        return Failed;
    } else if (rows == 0) {
        return ChangedElsewhere;
    }
    *next = m_version + 1;
    DQWriteGuard::claimed(db, m_table);
    return Taken;
}

bool DocumentVersion::start(const QVariant &key, const QString &mark, qint64 *version, QSqlError *error) const
{
    const QSqlDatabase db = QSqlDatabase::database();
    int rows = 0;
    if (!runWrite(db,
                  QStringLiteral("INSERT INTO PHIEN_BAN_PHIEU (BANG, KHOA, PHIEN_BAN, DAULUUID) VALUES (?, ?, 1, ?) "
                                 "ON DUPLICATE KEY UPDATE PHIEN_BAN = PHIEN_BAN + 1, DAULUUID = VALUES(DAULUUID)"),
                  {m_table, key, mark}, &rows, error))
        return false;
    DQWriteGuard::claimed(db, m_table);
    // One row inserted: the first version; two, a row of a document
    // deleted under the same key was taken further.
    if (rows == 1) {
        *version = 1;
        return true;
    }
    QSqlQuery query(db);
    if (!Sql::exec(query, QStringLiteral("SELECT PHIEN_BAN FROM PHIEN_BAN_PHIEU WHERE BANG = ? AND KHOA = ?"),
                   {m_table, key})
        || !query.next()) {
        *error = query.lastError();
        return false;
    }
    *version = query.value(0).toLongLong();
    return true;
}

bool DocumentVersion::current(qint64 *version, QString *mark, QSqlError *error) const
{
    const QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery query(db);
    if (!readQuietly(db, query, QStringLiteral("SELECT PHIEN_BAN, DAULUUID FROM PHIEN_BAN_PHIEU WHERE BANG = ? AND KHOA = ?"),
                     {m_table, m_key}, error))
        return false;
    const bool found = query.next();
    *version = found ? query.value(0).toLongLong() : 0;
    *mark = found ? Sql::text(query.value(1)) : QString();
    return true;
}

// ---- refusals ------------------------------------------------------------------

bool isChangedElsewhere(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String(kChangedElsewhereCode);
}

QString changedElsewhereText()
{
    return QStringLiteral("phiếu đã được sửa ở một cửa sổ khác (hoặc bởi người dùng khác) từ khi được mở. Xin đóng "
                          "rồi mở lại phiếu để thấy phiếu như đã lưu, rồi nhập lại thay đổi.");
}

QSqlError changedElsewhereError()
{
    return QSqlError(QStringLiteral("changed elsewhere"), changedElsewhereText(), QSqlError::StatementError,
                     QLatin1String(kChangedElsewhereCode));
}

QString writeRefusalText(const QSqlError &error)
{
    return isChangedElsewhere(error) ? error.databaseText() : DQReconnect::userText(error);
}

bool rereadGrid(QSqlTableModel *model, const std::function<bool()> &reread, bool *reset)
{
    *reset = false;
    const QMetaObject::Connection watch =
        QObject::connect(model, &QAbstractItemModel::modelReset, model, [reset] { *reset = true; });
    const bool read = reread ? reread() : Sql::select(model);
    QObject::disconnect(watch);
    return read;
}

bool writePendingRows(QSqlTableModel *model, SaveJournal *journal, int *failedRow)
{
    if (failedRow)
        *failedRow = -1;
    // A grid with nothing pending writes nothing, and its rows are not
    // looked at.
    if (!model->isDirty())
        return true;
    if (!Sql::readyToWrite(model))
        return false;
    const QSqlDatabase db = model->database();
    // What the save notes and a write by key name by the table's own columns.
    const QSqlRecord columns = tableColumnsOf(model);
    // A grid's row is noted by its key and the row as the grid holds it (the
    // record it was written from: shared, not copied).
    const auto note = [&](SaveJournal::Kind kind, const QSqlRecord &key, const QSqlRecord &gridValues, int row) {
        if (!journal)
            return;
        SaveJournal::Change change;
        change.kind = kind;
        change.table = model->tableName();
        change.key = key;
        change.model = model;
        change.row = QPersistentModelIndex(cellOf(model, row, 0));
        change.gridValues = gridValues;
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
    rowsByChange(model, &deletes, &updates, &inserts);
    // A versioned document's lines are written only under its claim.
    QSqlError unclaimed;
    if (!deletes.isEmpty() || !updates.isEmpty()) {
        if (!DQWriteGuard::allowsWrite(db, model->tableName(), &unclaimed)) {
            setWriteError(model, unclaimed);
            return fail(deletes.isEmpty() ? updates.first() : deletes.first());
        }
    } else if (!inserts.isEmpty() && !DQWriteGuard::allowsInsert(db, model->tableName(), &unclaimed)) {
        setWriteError(model, unclaimed);
        return fail(inserts.first());
    }

    for (int row : qAsConst(deletes)) {
        const QSqlRecord key = keyValuesOf(model, row);
        int touched = 0;
        if (!runByKey(model, ByKey::Delete, QSqlRecord(), key, &touched))
            return fail(row);
        if (touched == 0) {
            refuseChangedElsewhere(model);
            return fail(row);
        }
        note(SaveJournal::Delete, key, model->record(row), row);
    }
    for (int row : qAsConst(updates)) {
        const QSqlRecord key = keyValuesOf(model, row);
        const QSqlRecord record = model->record(row);
        const QSqlRecord values = asTableRecord(record, columns);
        const QSqlRecord after = keyAfter(key, values);
        int touched = 0;
        if (!runByKey(model, ByKey::Update, values, key, &touched))
            return fail(row);
        // No row changed: the row holds these values already, or is gone.
        if (touched == 0 && (!runByKey(model, ByKey::Exists, QSqlRecord(), after, &touched) || touched == 0)) {
            if (model->lastError().type() == QSqlError::NoError || touched == 0)
                refuseChangedElsewhere(model);
            return fail(row);
        }
        note(SaveJournal::Update, after, record, row);
    }
    const QSqlIndex keyColumns = model->primaryKey();
    // Once the server would not prepare the model's statement for its
    // limit, the rows go as the save's other writes go (unprepared then),
    // and the model forgets the text it could not prepare (Qt would run it
    // unprepared itself next time, its values rounded). So they go from the
    // first on a connection that prepares nothing, where Qt's model writes
    // its values into its text itself.
    bool atLimit = DQUnprepared::emulatesPrepare(db.driver());
    for (int row : qAsConst(inserts)) {
        const QSqlRecord values = model->record(row);
        if (atLimit || !insertRow(model, values)) {
            if (!atLimit) {
                if (!DQUnprepared::isStatementLimit(model->lastError()))
                    return fail(row);
                Sql::forgetEditStatement(model);
                atLimit = true;
            }
            int inserted = 0;
            if (!runByKey(model, ByKey::Insert, asTableRecord(values, columns), QSqlRecord(), &inserted))
                return fail(row);
        }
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
        note(SaveJournal::Insert, key, values, row);
    }
    return true;
}

bool submitRowsByKey(QSqlTableModel *model)
{
    const QSqlDatabase db = model->database();
    const QSqlRecord columns = tableColumnsOf(model);
    QVector<int> deletes;
    QVector<int> updates;
    QVector<int> inserts;
    rowsByChange(model, &deletes, &updates, &inserts);
    std::unique_ptr<Transaction> tx;
    if (!DQReconnect::inTransaction(db)) {
        tx = std::make_unique<Transaction>(db);
        if (!tx->ok()) {
            setWriteError(model, tx->error());
            return false;
        }
    }
    int touched = 0;
    for (int row : qAsConst(deletes)) {
        if (!runByKey(model, ByKey::Delete, QSqlRecord(), keyValuesOf(model, row), &touched))
            return false;
    }
    for (int row : qAsConst(updates)) {
        if (!runByKey(model, ByKey::Update, asTableRecord(model->record(row), columns), keyValuesOf(model, row),
                      &touched))
            return false;
    }
    for (int row : qAsConst(inserts)) {
        if (!runByKey(model, ByKey::Insert, asTableRecord(model->record(row), columns), QSqlRecord(), &touched))
            return false;
    }
    if (tx && !tx->commit()) {
        setWriteError(model, tx->error());
        return false;
    }
    // Stored: the rows read again drop the edits, as submitAll's select does
    // (also when the read fails, so that nothing is written twice).
    if (Sql::select(model))
        return true;
    if (model->isDirty())
        model->select();
    return false;
}

bool writeRowAtOnce(QSqlTableModel *model, RowWrite what, int row, const QSqlRecord &values,
                    const std::function<bool()> &qtsOwn)
{
    // The write that makes the model let go of its statements goes to Qt's
    // model as it is.
    if (what == RowWrite::Insert && Sql::isStatementReset(values))
        return qtsOwn();
    if (!Sql::readyToWrite(model))
        return false;
    if (!DQUnprepared::emulatesPrepare(model->database().driver())) {
        if (qtsOwn())
            return true;
        if (!DQUnprepared::isStatementLimit(model->lastError()))
            return false;
        // Qt would run the text it could not prepare unprepared itself next
        // time, its values rounded.
        Sql::forgetEditStatement(model);
    }
    const QSqlRecord columns = tableColumnsOf(model);
    int touched = 0;
    const bool ok = what == RowWrite::Update
                        ? runByKey(model, ByKey::Update, asTableRecord(values, columns), keyValuesOf(model, row), &touched)
                        : runByKey(model, ByKey::Insert, asTableRecord(values, columns), QSqlRecord(), &touched);
    if (ok)
        setWriteError(model, QSqlError());
    return ok;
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
    const bool read = rereadGrid(model, reread, &reset);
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
