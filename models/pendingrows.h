#pragma once

#include "dataaccess.h"
#include "pendingwrite.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include "notifier.h"

class DQModel;
class QSqlTableModel;
class QWidget;

// A document with its line tables, as one window shows it, and what the
// window's saves of it owe one another (PhieuChung::luuTron and the sales
// documents' saves).
//
// The one rule: a document another window or clerk has changed since this
// window read it (or since this window's last save) is not written: its
// save is refused, in one box that says so and to open the document again,
// nothing of it is stored, and everything typed stays on screen. The
// document's version (DocumentVersion) is read before its header and lines
// are (readVersion, then shown), and every save takes it one further as its
// first write (claim; a new document's save starts it), so the header and
// the lines a save stores are always the ones its window shows: the total
// the window works out from its lines is the one of the lines stored with
// it.
//
// A save writes the tables' pending rows without changing the tables
// (writePendingRows): whatever fails, the grids keep what the clerk sees,
// and the next save writes it, edits typed in between included.
//
// Every save leaves its mark (SaveJournal::writeMark) with its COMMIT. When
// the answer to the COMMIT is lost with the connection, the mark says
// whether the server holds the save: read at once, or, when the server
// cannot be read then, before anything else is done with the document: its
// next save, another document in the window, or the window closed (letGo).
// Until then the outcome is owed, and belongs to the document it was
// written for.
//
// A save that is stored is what the grids hold from then on: those it wrote
// are read again. When they cannot be read then (or the save was found
// stored later), they are read before the next save writes anything, the
// edits typed since put back on the rows read (rebaseGrid), so the next save
// writes what the clerk sees, under the keys the rows are stored with, once.
// A new document found stored is updated, under the number it was stored
// with, by the next save.
class PendingTables
{
public:
    // The document's header table and key column, and the tables whose
    // pending rows its saves write.
    PendingTables(const QString &table, const QString &keyColumn, const QList<QSqlTableModel *> &tables = {});
    ~PendingTables();
    PendingTables(const PendingTables &) = delete;
    PendingTables &operator=(const PendingTables &) = delete;

    // A document whose grids come and go with its lines names them before
    // each save, each with how it is read again (its filter may follow a new
    // number); none given: Sql::select.
    struct Grid
    {
        QSqlTableModel *model;
        std::function<bool()> reread;
    };
    void setGrids(const QList<Grid> &grids);

    // Before a stored document's header and lines are read (by the header
    // table's column `column`: its key or its number): its version. False
    // when there is no such document or it cannot be read (*errorText says
    // why then, empty for no document): the window does not show it.
    bool readVersion(const QString &column, const QVariant &value, QString *errorText = nullptr);
    // The key of the document whose version was read last.
    QVariant readKey() const { return m_read.key(); }
    // The document whose version was read last is the one the window shows
    // now, its header as read: nothing of the saves of the one shown before
    // counts any more.
    void shown(const DQModel &header);
    // A new document is shown: nothing stored, nothing owed.
    void forget();
    // Whether a save of the document would write nothing: a stored document
    // whose header holds what it was read or last saved with and whose
    // tables hold no pending row, with nothing owed.
    bool nothingToWrite(const DQModel &header) const;

    // Before a save writes anything: an owed outcome is read, a stored
    // save's grids read again. False when that cannot be done now, or the
    // document was changed elsewhere meanwhile: the save must not go on, and
    // the clerk is told so in a box titled `title`, its text after `lead`. A
    // save found stored is copied to *storedSave, for what a document keeps
    // of it besides its grids and its header.
    bool settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave = nullptr);
    // Before the document is put away: another one loaded in the window, the
    // window closed. As long as the window holds edits a save was asked for
    // and did not store (refused by the server, as changed elsewhere or while
    // another clerk holds the document, not stored, its outcome owed: read
    // first), the clerk is asked whether to give those edits up (false: keep
    // the document and everything typed), every time, in a question that
    // says what happened; an outcome that cannot be read yet is said in the
    // same question. True: the window may go on, nothing is owed any more.
    bool letGo(QWidget *parent, const QString &title);
    // A new document's header was stored by a save whose answer was lost:
    // the save goes on with an update, under the values it was stored with
    // (storedHeader: its number).
    bool headerStored() const { return m_headerStored; }
    QVariant storedHeader(const QString &column) const;

    // A save of what the window shows goes on, once settle() let it and it
    // has something to write (before its transaction begins): from now
    // until a save stores it (stored()) or another document is shown, the
    // window holds edits a save was asked for and did not store, whatever
    // road the save ends by, and letGo asks before they go.
    void saving();
    // A save begins (before its transaction's first write): a fresh mark.
    void beginSave();
    // Inside the save's transaction, its first write. A stored document:
    // its version taken one further (claim); false when it was changed
    // elsewhere (*error is then changedElsewhereError()) or the server
    // refused. A new one, once its header is inserted under `key`: its
    // version started (start).
    bool claim(QSqlError *error);
    bool start(const QVariant &key, QSqlError *error);
    // The header the save wrote (its first write after the claim), then each
    // table's pending rows (false, with the model row refused, -1 for none,
    // and the table's lastError()).
    void wroteHeader(SaveJournal::Kind kind, DQModel &header);
    bool write(QSqlTableModel *table, int *failedRow);
    // What the save in progress wrote, for the writes a document makes
    // itself (its record-layer lines).
    SaveJournal &journal() { return m_journal; }

    // The COMMIT of the save in tx, the save's mark written just before it:
    // Stored; NotStored, rolled back, *errorText saying why; or Unknown: the
    // answer was lost and the server cannot tell now (owed).
    SaveJournal::Outcome commit(Transaction &tx, QString *errorText);
    // After a save that is stored, its header as stored: the grids it wrote
    // are read again. When they cannot be, the clerk is told (title) that
    // the document is stored and that its lines are read again later.
    void stored(const DQModel &header, QWidget *parent = nullptr, const QString &title = QString());

    // A write of the document outside its saves (a line deleted at once),
    // once settle() has read what an earlier save owed:
    // `write` inside a transaction of its own, after a stored document's
    // version is taken further (stored: refused, nothing written, when it
    // was changed elsewhere). False, with the clerk's words in *errorText,
    // when nothing of it is stored; a write whose COMMIT's answer was lost
    // leaves the version unknown, and the next save is refused as one of a
    // document changed elsewhere.
    bool writeAlone(bool stored, const std::function<bool(QString *errorText)> &write, QString *errorText);

private:
    enum class State { Clean, Owed, StoredUnread };
    void watch();
    // Reads an owed outcome, and what follows from it.
    SaveJournal::Outcome readOwed(SaveJournal *storedSave);
    void takeStored();
    void takeVersion();
    bool rebase();
    bool sameVersionOnServer(bool *same);
    void done();
    // The window holds edits a save was asked for and did not store: the
    // server's refusal (`error`), or what happened in the clerk's words
    // (`why`), when known.
    void notStored(const QSqlError &error = QSqlError(), const QString &why = QString());
    // What letGo says of them.
    QString notStoredText() const;
    static QVariantList headerValues(const DQModel &header);

    QString m_table;
    QList<Grid> m_grids;
    QHash<QSqlTableModel *, GridCarry> m_carry;
    // The grids read again since the last save that is stored, here or by
    // a read of their own (what the save wrote is then what they show).
    QSet<QSqlTableModel *> m_reread;
    QList<QMetaObject::Connection> m_watch;
    bool m_rebasing = false;
    // The version of the document shown, and of the one read last (shown
    // once the window shows it).
    DocumentVersion m_version;
    DocumentVersion m_read;
    // The header as read or last stored.
    QVariantList m_header;
    // What the last save wrote, its header first.
    SaveJournal m_journal;
    State m_state = State::Clean;
    // Edits a save was asked for and did not store stay on screen (a save
    // whose outcome is owed aside: letGo reads it), and why, when known.
    bool m_notStored = false;
    QSqlError m_notStoredError;
    QString m_notStoredWhy;
    // A save of what the window shows is under way (saving() to its
    // commit), not a write of the document of its own (writeAlone).
    bool m_saving = false;
    bool m_headerStored = false;
    QSqlRecord m_headerRecord;
};

// A line record of a document (a quotation's or a proposal's vehicle line)
// deleted at once, as a write of the document of its own
// (PendingTables::writeAlone; a stored document's version taken further).
// False when nothing is deleted: the line keeps what it was to do, and the
// clerk is told why.
template <class Dong>
bool deleteLineAlone(QWidget *parent, PendingTables &cho, bool stored, Dong &line)
{
    const int truoc = line.hanhDong();
    QString loi;
    const bool xoa = cho.writeAlone(stored,
                                    [&line](QString *why) {
                                        line.setHanhDong(Dong::Remove);
                                        if (line.customUpdate())
                                            return true;
                                        *why = line.error;
                                        return false;
                                    },
                                    &loi);
    if (xoa)
        return true;
    line.setHanhDong(truoc);
    Notifier::warning(parent, QStringLiteral("Lỗi xóa chi tiết"), QStringLiteral("Không thể xóa chi tiết này: ") + loi);
    return false;
}
