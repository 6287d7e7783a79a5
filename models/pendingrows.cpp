#include "pendingrows.h"
#include "busycursor.h"
#include "notifier.h"

#include <dqmodel.h>
#include <dqmodelmetainfo.h>

#include <QDebug>
#include <dqreconnect.h>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlTableModel>

namespace {

QString keepEditsQuestion()
{
    return QStringLiteral("\n\nBỏ những thay đổi đó và đi tiếp?");
}

// What a save whose COMMIT the server never took is said to be.
QString notReceivedText()
{
    return QStringLiteral("máy chủ không nhận được phiếu.");
}

// A write alone, its outcome read later, told in general words.
QString owedStoredText()
{
    return QStringLiteral("Lần ghi trước đó của phiếu (lúc đó chưa biết đã được lưu hay chưa) đã được lưu.");
}

QString owedNotStoredText()
{
    return QStringLiteral("Lần ghi trước đó của phiếu (lúc đó chưa biết đã được lưu hay chưa) chưa được lưu: máy "
                          "chủ không nhận được.");
}

// A save of the window, its outcome read as the window goes once the clerk
// gave its edits up.
QString owedSaveStoredText()
{
    return QStringLiteral("Lần lưu trước đó của phiếu (lúc đó chưa biết đã được lưu hay chưa) đã được lưu.");
}

QString owedSaveNotStoredText()
{
    return QStringLiteral("Lần lưu trước đó của phiếu (lúc đó chưa biết đã được lưu hay chưa) chưa được lưu: ")
           + notReceivedText();
}

} // namespace

PendingTables::PendingTables(const QString &table, const QString &keyColumn, const QList<QSqlTableModel *> &tables)
    : m_table(table)
    , m_keyColumn(keyColumn)
    , m_version(table, keyColumn)
    , m_read(table, keyColumn)
{
    for (QSqlTableModel *model : tables)
        m_grids << Grid{model, {}};
    watch();
}

PendingTables::~PendingTables()
{
    for (const QMetaObject::Connection &c : qAsConst(m_watch))
        QObject::disconnect(c);
}

void PendingTables::setGrids(const QList<Grid> &grids)
{
    m_grids = grids;
    watch();
}

void PendingTables::watch()
{
    for (const QMetaObject::Connection &c : qAsConst(m_watch))
        QObject::disconnect(c);
    m_watch.clear();
    // A grid read again by a road of its own shows what the server holds:
    // the rows a save wrote are no longer the grid's to tell apart.
    for (const Grid &grid : qAsConst(m_grids)) {
        QSqlTableModel *model = grid.model;
        m_watch << QObject::connect(model, &QAbstractItemModel::modelReset, model, [this, model] {
            if (!m_rebasing && m_state != State::Clean) {
                m_reread.insert(model);
                m_carry.remove(model);
            }
        });
    }
}

bool PendingTables::readVersion(const QString &column, const QVariant &value, QString *errorText)
{
    m_read.clear();
    QString why;
    const DocumentVersion::Read read = m_read.read(column, value, &why);
    if (errorText)
        *errorText = read == DocumentVersion::ReadFailed ? why : QString();
    return read == DocumentVersion::Found;
}

void PendingTables::shown(const DQModel &header)
{
    forget();
    m_version = m_read;
    m_header = headerValues(header);
    m_headerNames = headerNames(header);
}

void PendingTables::forget()
{
    m_carry.clear();
    m_headerStored = false;
    m_headerRecord = QSqlRecord();
    m_unstored = UnstoredEdits();
    m_saving = false;
    m_version.clear();
    m_header.clear();
    m_headerNames.clear();
    done();
}

QVariantList PendingTables::headerValues(const DQModel &header)
{
    QVariantList values;
    DQModelMetaInfo *info = header.metaInfo();
    if (!info)
        return values;
    auto *record = const_cast<DQModel *>(&header);
    const QStringList names = info->fieldNameList();
    for (const QString &name : names)
        values << info->value(record, name, false);
    return values;
}

QStringList PendingTables::headerNames(const DQModel &header)
{
    DQModelMetaInfo *info = header.metaInfo();
    return info ? info->fieldNameList() : QStringList();
}

QVariant PendingTables::headerAsRead(const QString &column) const
{
    const int i = m_headerNames.indexOf(column);
    return i >= 0 && i < m_header.size() ? m_header.at(i) : QVariant();
}

bool PendingTables::nothingToWrite(const DQModel &header) const
{
    if (m_state != State::Clean || m_unstored.edits || !m_version.known() || m_header.isEmpty())
        return false;
    // A text left empty is the same as none: a field that shows a column
    // the row does not hold gives it back as an empty text.
    const auto rong = [](const QVariant &v) {
        return v.isNull() || (v.type() == QVariant::String && v.toString().isEmpty());
    };
    const QVariantList values = headerValues(header);
    if (values.size() != m_header.size())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &a = values.at(i);
        const QVariant &b = m_header.at(i);
        if (rong(a) || rong(b) ? !(rong(a) && rong(b)) : a != b)
            return false;
    }
    for (const Grid &grid : m_grids) {
        if (grid.model->isDirty())
            return false;
    }
    return true;
}

SaveJournal::Outcome PendingTables::readOwed(SaveJournal *storedSave, UnstoredEdits *alone, QString *stop,
                                             QString *told, const QString &same, SaveJournal::Outcome *sameRead)
{
    const SaveJournal::Outcome outcome = m_journal.check(QSqlDatabase::database());
    // An owed write alone, read now, is told (told), unless it is the write
    // the caller is about to ask for again (same): that one ends as the
    // caller's press says.
    const bool alonesOwn = !m_owedOfWindow;
    const bool sameWrite = alonesOwn && !same.isEmpty() && same == m_owedTold.same;
    const auto tell = [&](SaveJournal::Outcome read, const QString &text) {
        if (sameWrite) {
            if (sameRead)
                *sameRead = read;
        } else if (alonesOwn && told) {
            *told = text;
        }
    };
    switch (outcome) {
    case SaveJournal::Unknown:
        break;
    case SaveJournal::Stored: {
        qWarning() << "a save whose answer was lost is stored";
        takeStored();
        if (storedSave)
            *storedSave = m_journal;
        takeVersion();
        // A grid read while the outcome was owed shows what the server held
        // then: it is not read again. A save refused meanwhile (settle())
        // stays not stored.
        m_state = State::StoredUnread;
        // What a write alone stored of the header is the window's from now
        // on, before it writes again.
        const QVariantHash columns = m_owedOfWindow ? QVariantHash() : notedHeader();
        const QString why = takeOver(columns);
        if (stop)
            *stop = why;
        tell(SaveJournal::Stored, m_owedTold.stored.isEmpty() ? owedStoredText() : m_owedTold.stored);
        break;
    }
    case SaveJournal::NotStored: {
        qWarning() << "a save whose answer was lost is not stored";
        // What it held stays on screen, not stored, until a save stores it
        // or the clerk gives it up: the window's edits, or those of the
        // dialog that wrote the document alone. A write alone not stored
        // leaves what the window says of its own edits as it was.
        if (m_owedOfWindow) {
            notStored(QSqlError(), notReceivedText());
            done();
            break;
        }
        // Written otherwise meanwhile (another clerk's write): said as the
        // server holds it now, and nothing of this write is to be written
        // again.
        const QString now = m_owedTold.notStoredNow ? m_owedTold.notStoredNow() : QString();
        const QString words =
            !now.isEmpty() ? now : m_owedTold.notStored.isEmpty() ? owedNotStoredText() : m_owedTold.notStored;
        if (!now.isEmpty() && alonesOwn && told)
            *told = words;
        else if (alone && !m_owedTold.nothingLeftOnScreen && !sameWrite)
            *alone = UnstoredEdits{true, QSqlError(), notReceivedText(), words};
        else
            tell(SaveJournal::NotStored, words);
        done();
        break;
    }
    }
    return outcome;
}

void PendingTables::noteHeader(const QVariantHash &columns)
{
    if (columns.isEmpty())
        return;
    SaveJournal::Change change;
    change.kind = SaveJournal::Update;
    change.table = m_table;
    QSqlField key(m_keyColumn, m_version.key().type());
    key.setValue(m_version.key());
    change.key.append(key);
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        QSqlField field(it.key(), it.value().type());
        field.setValue(it.value());
        change.values.append(field);
    }
    m_journal.add(change);
}

void PendingTables::tellOwed(QWidget *parent, const QString &title, const QString &told) const
{
    Notifier::tellWithAction(parent, m_owedTold.title.isEmpty() ? title : m_owedTold.title, told);
}

QString PendingTables::takeOver(const QVariantHash &columns)
{
    if (columns.isEmpty())
        return QString();
    // The window compares what it shows with the header as it read it
    // (headerAsRead) before those columns count as stored.
    const QString why = m_takeOver ? m_takeOver(columns) : QString();
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        const int i = m_headerNames.indexOf(it.key());
        if (i >= 0 && i < m_header.size())
            m_header[i] = it.value();
    }
    return why;
}

QVariantHash PendingTables::notedHeader() const
{
    QVariantHash columns;
    for (const SaveJournal::Change &change : m_journal.changes()) {
        if (change.kind != SaveJournal::Update || change.table != m_table || change.model || change.owner)
            continue;
        for (int i = 0; i < change.values.count(); ++i)
            columns.insert(change.values.fieldName(i), change.values.value(i));
    }
    return columns;
}

bool PendingTables::sameVersionOnServer(bool *same)
{
    qint64 version = 0;
    QString mark;
    QSqlError error;
    if (!m_version.current(&version, &mark, &error)) {
        qWarning().noquote() << "the document's version cannot be read:" << error.text();
        return false;
    }
    *same = version == m_version.value();
    return true;
}

bool PendingTables::settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave,
                           const QString &sameWrite, SaveJournal::Outcome *sameRead)
{
    // What follows is a save of its own only once it says so (saving()).
    m_saving = false;
    QString stop;
    QString told;
    if (m_state == State::Owed
        && readOwed(storedSave, nullptr, &stop, &told, sameWrite, sameRead) == SaveJournal::Unknown) {
        notStored();
        Notifier::warning(parent, title, lead + SaveJournal::unknownText());
        return false;
    }
    // A write alone found stored that the window says ends its saves: its
    // box says what was stored.
    if (!stop.isEmpty()) {
        Notifier::warning(parent, title, lead + stop);
        return false;
    }
    // What an owed write alone turned out to be goes with the action's box.
    tellOwed(parent, title, told);
    if (m_state != State::StoredUnread)
        return true;
    // The grids are read again only as this window's save left them: a
    // document changed elsewhere since is refused as it is.
    bool same = false;
    if (!sameVersionOnServer(&same)) {
        notStored(QSqlError(), Sql::connectionLostText());
        Notifier::warning(parent, title, lead + Sql::connectionLostText());
        return false;
    }
    if (!same) {
        notStored(changedElsewhereError());
        Notifier::warning(parent, title,
                          lead + changedElsewhereText() + QStringLiteral("\n\nChưa có gì của phiếu được lưu."));
        return false;
    }
    if (!rebase()) {
        notStored(QSqlError(), Sql::connectionLostText());
        Notifier::warning(parent, title, lead + Sql::connectionLostText());
        return false;
    }
    return true;
}

SaveJournal::Outcome PendingTables::readOwedWrite(QWidget *parent, const QString &title, const QString &same,
                                                  SaveJournal::Outcome *sameRead)
{
    if (m_state != State::Owed)
        return SaveJournal::Stored;
    QString told;
    const SaveJournal::Outcome outcome = readOwed(nullptr, nullptr, nullptr, &told, same, sameRead);
    tellOwed(parent, title, told);
    return outcome;
}

bool PendingTables::letGo(QWidget *parent, const QString &title, UnstoredEdits *alone)
{
    return goAway(parent, title, alone, false);
}

bool PendingTables::letGoGivenUp(QWidget *parent, const QString &title)
{
    return goAway(parent, title, nullptr, true);
}

bool PendingTables::goAway(QWidget *parent, const QString &title, UnstoredEdits *alone, bool givenUp)
{
    QString told;
    const bool owedSave = m_state == State::Owed && m_owedOfWindow;
    const SaveJournal::Outcome owed =
        m_state == State::Owed ? readOwed(nullptr, alone, nullptr, &told) : SaveJournal::Stored;
    // A save of the window whose outcome was not known, once the clerk gave
    // its edits up: he learns what it came to before the window goes.
    if (givenUp && owedSave && owed == SaveJournal::Stored)
        told = owedSaveStoredText();
    else if (givenUp && owedSave && owed == SaveJournal::NotStored)
        told = owedSaveNotStoredText();
    tellOwed(parent, title, told);
    if (owed == SaveJournal::Unknown) {
        return Notifier::ask(parent, title,
                             QStringLiteral("Chưa biết lần lưu trước của phiếu đã được lưu hay chưa: ")
                                 + Sql::connectionLostText()
                                 + QStringLiteral(" Phiếu và mọi thứ đã nhập vẫn còn trên màn hình. Nếu đi tiếp, "
                                                  "những gì đã nhập mà máy chủ chưa nhận sẽ mất.")
                                 + keepEditsQuestion(),
                             {QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}, QMessageBox::Warning);
    }
    // Edits given up already are not asked about again.
    if (givenUp)
        return true;
    const UnstoredEdits &held = alone ? *alone : m_unstored;
    if (!held.edits)
        return true;
    return Notifier::ask(parent, title, held.text() + keepEditsQuestion(),
                         {QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}, QMessageBox::Warning);
}

void PendingTables::notStored(const QSqlError &error, const QString &why)
{
    m_unstored = UnstoredEdits{true, error, why};
}

QString UnstoredEdits::text() const
{
    // A write alone found not stored, in its own words.
    if (!words.isEmpty())
        return words
               + QStringLiteral(" Những gì đã nhập vẫn còn trên màn hình. Nếu đi tiếp, những gì đã nhập mà chưa lưu "
                                "sẽ mất; ở lại phiếu thì có thể lưu lại.");
    const QString lead = QStringLiteral("Lần lưu trước của phiếu đã không được lưu");
    // Edits this window cannot store any more.
    if (isChangedElsewhere(error))
        return lead
               + QStringLiteral(": phiếu đã được sửa ở một cửa sổ khác (hoặc bởi người dùng khác) từ khi được mở, "
                                "nên cửa sổ này không lưu được những gì đã nhập nữa. Nếu đi tiếp, những gì đã nhập "
                                "sẽ mất; muốn giữ, xin ở lại phiếu, ghi lại những gì đã nhập, rồi đóng, mở lại phiếu "
                                "và nhập lại.");
    QString reason = why;
    if (reason.isEmpty() && error.type() != QSqlError::NoError)
        reason = writeRefusalText(error);
    // The reason goes on the sentence.
    if (!reason.isEmpty())
        reason[0] = reason.at(0).toLower();
    return lead + (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason)
           + QStringLiteral(" Phiếu và mọi thứ đã nhập vẫn còn trên màn hình. Nếu đi tiếp, những gì đã nhập mà chưa "
                            "lưu sẽ mất; ở lại phiếu thì có thể lưu lại.");
}

bool PendingTables::readHeldNow(const QString &column, QVariant *value) const
{
    if (m_version.key().isNull())
        return false;
    const QSqlDatabase db = QSqlDatabase::database();
    QSqlDriver *driver = db.driver();
    QSqlQuery query(db);
    QString why;
    if (!Sql::exec(query,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                       .arg(driver->escapeIdentifier(column, QSqlDriver::FieldName),
                            driver->escapeIdentifier(m_table, QSqlDriver::TableName),
                            driver->escapeIdentifier(m_keyColumn, QSqlDriver::FieldName)),
                   {m_version.key()}, &why)
        || !query.next()) {
        qWarning().noquote() << "the document's" << column << "is not read now:" << why;
        return false;
    }
    *value = query.value(0);
    return true;
}

QVariant PendingTables::storedHeader(const QString &column) const
{
    return m_headerRecord.contains(column) ? m_headerRecord.value(column) : QVariant();
}

void PendingTables::saving()
{
    m_saving = true;
    // Not stored until it is, whatever road the save ends by.
    notStored();
}

void PendingTables::beginSave()
{
    m_journal.begin();
}

DocumentVersion::Claim PendingTables::claimRead(const QString &mark, qint64 *next, QSqlError *error)
{
    // A stored document whose version is not known (a write of it whose
    // outcome was lost) may have been changed: it is opened again.
    const DocumentVersion::Claim claimed =
        m_version.known() ? m_version.claim(mark, next, error) : DocumentVersion::ChangedElsewhere;
    if (claimed == DocumentVersion::ChangedElsewhere) {
        qWarning().noquote() << "the document" << m_version.key().toString() << "of" << m_table
                             << "was changed elsewhere since it was read";
        *error = changedElsewhereError();
    }
    return claimed;
}

bool PendingTables::claim(QSqlError *error)
{
    qint64 next = 0;
    if (claimRead(m_journal.mark(), &next, error) != DocumentVersion::Taken) {
        notStored(*error);
        return false;
    }
    DocumentVersion written = m_version;
    written.set(m_version.key(), next);
    m_journal.setVersion(written);
    return true;
}

bool PendingTables::start(const QVariant &key, QSqlError *error)
{
    qint64 version = 0;
    if (!m_version.start(key, m_journal.mark(), &version, error))
        return false;
    DocumentVersion written = m_version;
    written.set(key, version);
    m_journal.setVersion(written);
    return true;
}

void PendingTables::wroteHeader(SaveJournal::Kind kind, DQModel &header)
{
    m_journal.addRecord(kind, header);
}

bool PendingTables::write(QSqlTableModel *table, int *failedRow)
{
    if (writePendingRows(table, &m_journal, failedRow))
        return true;
    notStored(table->lastError());
    return false;
}

SaveJournal::Outcome PendingTables::commit(Transaction &tx, QString *errorText)
{
    const QSqlDatabase db = QSqlDatabase::database();
    // Whether this is the save of what the window shows.
    const bool ofWindow = m_saving;
    m_saving = false;
    if (!m_journal.writeMark(db, errorText)) {
        tx.rollback();
        notStored(QSqlError(), *errorText);
        done();
        return SaveJournal::NotStored;
    }
    SaveJournal::Outcome outcome = SaveJournal::Stored;
    if (!tx.commit()) {
        // The connection lost at the COMMIT may have taken only its answer:
        // the mark says what the server holds.
        outcome = tx.commitAnswerLost() ? m_journal.check(db) : SaveJournal::NotStored;
        if (outcome == SaveJournal::Stored)
            qWarning() << "the answer to a save's COMMIT was lost; the server holds the save";
    }
    switch (outcome) {
    case SaveJournal::Stored:
        takeVersion();
        if (ofWindow)
            m_unstored = UnstoredEdits();
        m_state = State::StoredUnread;
        m_reread.clear();
        SaveJournal::sweepOldMarks(db);
        break;
    case SaveJournal::NotStored:
        *errorText = tx.errorText();
        // What it held stays on screen, not stored, until a save stores it
        // or the clerk gives it up.
        notStored(QSqlError(), tx.commitAnswerLost() ? notReceivedText() : *errorText);
        done();
        break;
    case SaveJournal::Unknown:
        // The save held everything on screen: what its outcome says, read
        // before the document is put away, stands for all of it.
        if (ofWindow)
            m_unstored = UnstoredEdits();
        m_owedOfWindow = ofWindow;
        m_owedTold = OwedWrite();
        m_state = State::Owed;
        break;
    }
    return outcome;
}

SaveJournal::Outcome PendingTables::writeAlone(const std::function<bool(QString *errorText)> &write,
                                               QString *errorText, bool *changedElsewhere, const OwedWrite &told)
{
    if (changedElsewhere)
        *changedElsewhere = false;
    // Nothing is owed here (the caller settled first): the journal is this
    // write's.
    Q_ASSERT(m_state == State::Clean);
    if (m_state != State::Clean) {
        *errorText = SaveJournal::unknownText();
        return SaveJournal::Unknown;
    }
    // A write alone is no save of what the window shows: one not stored
    // leaves what the window says of its edits as it was.
    const UnstoredEdits before = m_unstored;
    const auto notStoredAsBefore = [&] {
        m_unstored = before;
        return SaveJournal::NotStored;
    };
    // While it writes and reads its outcome (a row another clerk's save
    // holds is waited for a few seconds), the program shows it is busy.
    BusyCursor ban;
    Transaction tx;
    if (!tx.ok()) {
        *errorText = tx.errorText();
        return SaveJournal::NotStored;
    }
    beginSave();
    QSqlError refused;
    if (!claim(&refused)) {
        done();
        *errorText = writeRefusalText(refused);
        if (changedElsewhere)
            *changedElsewhere = isChangedElsewhere(refused);
        return notStoredAsBefore();
    }
    if (!write(errorText)) {
        done();
        return notStoredAsBefore();
    }
    const SaveJournal::Outcome outcome = commit(tx, errorText);
    switch (outcome) {
    case SaveJournal::Stored: {
        // Its version taken; it wrote no grid to read again. What it wrote of
        // the header is the window's from now on.
        const QVariantHash columns = notedHeader();
        done();
        takeOver(columns);
        break;
    }
    case SaveJournal::NotStored:
        notStoredAsBefore();
        break;
    case SaveJournal::Unknown:
        // Told as it says once its outcome is read.
        m_owedTold = told;
        *errorText = SaveJournal::unknownText();
        break;
    }
    return outcome;
}

bool PendingTables::writeWithin(const QString &mark, const std::function<bool(QString *errorText)> &write,
                                QString *errorText)
{
    qint64 next = 0;
    QSqlError error;
    if (claimRead(mark, &next, &error) != DocumentVersion::Taken) {
        *errorText = writeRefusalText(error);
        return false;
    }
    return write(errorText);
}

bool PendingTables::readToWrite(const QString &column, const QVariant &value, QString *errorText)
{
    forget();
    if (!readVersion(column, value, errorText))
        return false;
    m_version = m_read;
    return true;
}

void PendingTables::stored(const DQModel &header, QWidget *parent, const QString &title)
{
    m_unstored = UnstoredEdits();
    m_headerStored = false;
    m_headerRecord = QSqlRecord();
    m_header = headerValues(header);
    m_headerNames = headerNames(header);
    // The grids the save wrote, all of them for a new document (their
    // filters follow its number), are read again as stored; nothing was
    // typed meanwhile. One look first whether the server answers, rather
    // than a grid emptied by a read that fails half-way.
    const bool inserted = m_journal.insertedHeader();
    bool read = readableNow(QSqlDatabase::database());
    for (const Grid &grid : qAsConst(m_grids)) {
        if (!read)
            break;
        if (m_reread.contains(grid.model) || (!inserted && !m_journal.wrote(grid.model)))
            continue;
        bool reset = false;
        m_rebasing = true;
        read = rereadGrid(grid.model, grid.reread, &reset);
        m_rebasing = false;
        if (read) {
            m_reread.insert(grid.model);
        } else if (reset) {
            // Emptied, or filled half-way, by a read that failed: the grid no
            // longer shows the rows the save wrote, and none of them counts
            // as taken out by the clerk. The next read tells its rows apart
            // by their own keys (rebaseGrid).
            GridCarry emptied;
            emptied.replacesJournal = true;
            m_carry[grid.model] = emptied;
        }
    }
    if (read) {
        done();
        return;
    }
    // The rest before the next save, with whatever is typed meanwhile.
    if (parent)
        Notifier::warning(parent, title,
                          QStringLiteral("Phiếu đã được lưu, nhưng các dòng chưa đọc lại được: ")
                              + Sql::connectionLostText()
                              + QStringLiteral(" Các dòng sẽ được đọc lại trước lần lưu sau; không dòng nào bị lưu "
                                               "hai lần."));
}

void PendingTables::takeVersion()
{
    // Every save takes or starts its document's version; one that did not
    // leaves it unknown, and the next save is refused rather than written
    // over what another window may have stored.
    if (m_journal.version() > 0)
        m_version.set(m_journal.document().key(), m_journal.version());
    else
        m_version.clear();
}

void PendingTables::takeStored()
{
    if (m_journal.insertedHeader()) {
        m_headerStored = true;
        m_headerRecord = m_journal.changes().first().values;
    }
}

bool PendingTables::rebase()
{
    // One look whether the server answers, rather than a grid emptied by a
    // read that fails half-way (rebaseGrid puts its rows back then).
    if (!readableNow(QSqlDatabase::database()))
        return false;
    for (const Grid &grid : qAsConst(m_grids)) {
        if (m_reread.contains(grid.model))
            continue;
        m_rebasing = true;
        const bool read = rebaseGrid(grid.model, m_journal, &m_carry[grid.model], grid.reread);
        m_rebasing = false;
        if (!read)
            return false;
        m_carry.remove(grid.model);
        m_reread.insert(grid.model);
    }
    // Every grid read: what the save wrote is what they hold now.
    done();
    return true;
}

void PendingTables::done()
{
    m_state = State::Clean;
    m_journal.clear();
    m_reread.clear();
}

bool writeAloneAndTell(QWidget *parent, PendingTables &cho, const QString &title, const QString &lead,
                       const std::function<bool(QString *errorText)> &write, OtherRefusal other, UnstoredEdits *alone,
                       const OwedWrite &told)
{
    // Not stored until it is, whatever road the write ends by.
    if (alone)
        *alone = UnstoredEdits{true, QSqlError(), QString()};
    SaveJournal::Outcome same = SaveJournal::Unknown;
    if (!cho.settle(parent, title, lead, nullptr, told.same, &same))
        return false;
    // Read later, it is told under the title it was written under.
    OwedWrite owed = told;
    if (owed.title.isEmpty())
        owed.title = title;
    // The same write asked for again, found stored meanwhile: it is, as a
    // write stored now would be; it is not written twice.
    if (same == SaveJournal::Stored) {
        if (alone)
            *alone = UnstoredEdits();
        return true;
    }
    QString why;
    bool changedElsewhere = false;
    switch (cho.writeAlone(write, &why, &changedElsewhere, owed)) {
    case SaveJournal::Stored:
        if (alone)
            *alone = UnstoredEdits();
        return true;
    case SaveJournal::Unknown:
        // Owed: what its outcome says, read before the dialog goes, stands
        // for everything it held.
        if (alone)
            *alone = UnstoredEdits();
        Notifier::warning(parent, title, why);
        return false;
    case SaveJournal::NotStored:
        break;
    }
    if (alone)
        *alone = changedElsewhere ? UnstoredEdits{true, changedElsewhereError(), QString()}
                                  : UnstoredEdits{true, QSqlError(), why};
    // After a lead that ends its sentence, the reason begins a new one.
    if (lead.trimmed().endsWith(QLatin1Char('.')) && !why.isEmpty())
        why[0] = why.at(0).toUpper();
    const QString text = lead + why + QStringLiteral("\n\nChưa có gì của phiếu được lưu.");
    if (other == OtherRefusal::Critical)
        Notifier::critical(parent, title, text);
    else
        Notifier::warning(parent, title, text);
    return false;
}
