#pragma once

#include "dataaccess.h"
#include "pendingwrite.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>

#include <functional>
#include <memory>

#include "notifier.h"

class DQModel;
class QSqlTableModel;
class QWidget;

// Edits a save was asked for and did not store, kept on screen, and why when
// known: the server's refusal (`error`), or what happened in the clerk's
// words (`why`). A window that saves a document whole keeps them in its
// PendingTables; a dialog that writes a document alone (writeAloneAndTell:
// the contract form, the invoice number, the credit marks) keeps its own,
// apart from the window whose PendingTables it may share (the contract form
// opened from its proposal).
struct UnstoredEdits
{
    UnstoredEdits(bool edits_ = false, const QSqlError &error_ = QSqlError(), const QString &why_ = QString(),
                  const QString &words_ = QString())
        : edits(edits_)
        , error(error_)
        , why(why_)
        , words(words_)
    {
    }
    bool edits = false;
    QSqlError error;
    QString why;
    // A write alone whose outcome was owed, found not stored: its own words
    // (OwedWrite::notStored), said in the question rather than the general
    // ones.
    QString words;
    // What the question on putting them away says of them.
    QString text() const;
};

// How a write of a document alone (PendingTables::writeAlone) is told when
// its outcome was not known as it was written (its COMMIT's answer lost) and
// is read later: the write in a text that tells it from another (the same
// text again is the same write asked for again: found stored, it is not run
// again), and what the clerk is told when it is found stored and when found
// not stored, in a box of its own titled `title` when no other box of the
// action takes them. Texts left empty: the document's last write, in general
// words, under the title of the action that reads it.
struct OwedWrite
{
    OwedWrite(const QString &same_ = QString(), const QString &stored_ = QString(),
              const QString &notStored_ = QString(), const QString &title_ = QString())
        : same(same_)
        , stored(stored_)
        , notStored(notStored_)
        , title(title_)
    {
    }
    QString same;
    QString stored;
    QString notStored;
    QString title;
    // A write of something another clerk may write meanwhile (an order's
    // completion, its invoice number): found not stored, what the server
    // holds of it then, read as it is told. The words that say so when it
    // holds it written otherwise (nothing of this write is to be written
    // again then: it is told, never asked about or taken for the same write
    // asked for again); empty when it does not: `notStored`.
    std::function<QString()> notStoredNow;
    // Found not stored as the dialog that wrote it goes (letGo's `alone`),
    // the clerk is asked in its own words whether to give up what it wrote,
    // still on screen to be written again; a dialog that shows nothing of it
    // any more (its list read again from the server after each write) sets
    // this, and it is only told.
    bool nothingLeftOnScreen = false;
};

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
// It is the one place a versioned document is written from: its window's
// save (beginSave, claim or start, wroteHeader and write, commit), or, for a
// write outside that save, writeAlone (writeWithin inside another
// document's save). Anything else that updates or deletes its rows is
// refused by the write guard (orm/dqwriteguard.h, the tables listed in
// core/pendingwrite.cpp).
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
    // whose header holds what it was read or last saved with (an empty text
    // the same as none) and whose tables hold no pending row, with nothing
    // owed.
    bool nothingToWrite(const DQModel &header) const;
    // A column of the header as the window last read or stored it (a write
    // alone's columns taken over count as stored); null when unknown.
    QVariant headerAsRead(const QString &column) const;
    // Whether the outcome of a write is owed (not known yet).
    bool owed() const { return m_state == State::Owed; }
    // Whether the server holds the document at the version the window read
    // or last stored (*same): a save that version would refuse is not asked
    // about first. False when it cannot be read.
    bool sameVersionOnServer(bool *same);

    // Before a save writes anything: an owed outcome is read, a stored
    // save's grids read again. False when that cannot be done now, or the
    // document was changed elsewhere meanwhile: the save must not go on, and
    // the clerk is told so in a box titled `title`, its text after `lead`. A
    // save found stored is copied to *storedSave, for what a document keeps
    // of it besides its grids and its header.
    // An owed write alone, read here, is told with the action (its OwedWrite
    // words, Notifier::tellWithAction: at the head of the box the action
    // shows, or alone), unless it is the write `sameWrite` names (OwedWrite::same)
    // asked for again: then *sameRead says what it was found (Stored or
    // NotStored; left as it was otherwise), for the caller to end as stored
    // or to write again.
    bool settle(QWidget *parent, const QString &title, const QString &lead, SaveJournal *storedSave = nullptr,
                const QString &sameWrite = QString(), SaveJournal::Outcome *sameRead = nullptr);
    // For a writer that keeps its write alone apart from any window showing
    // the document (a register): an owed outcome read and told as settle
    // tells it (the write `same` names aside: *sameRead). Unknown while it
    // still cannot be read (nothing told); Stored when nothing was owed.
    SaveJournal::Outcome readOwedWrite(QWidget *parent, const QString &title, const QString &same = QString(),
                                       SaveJournal::Outcome *sameRead = nullptr);
    // Before the document is put away: another one loaded in the window, the
    // window closed. As long as the window holds edits a save was asked for
    // and did not store (refused by the server, as changed elsewhere or while
    // another clerk holds the document, not stored, its outcome owed: read
    // first), the clerk is asked whether to give those edits up (false: keep
    // the document and everything typed), every time, in a question that
    // says what happened; an outcome that cannot be read yet is said in the
    // same question. True: the window may go on, nothing is owed any more.
    // A dialog that writes the document alone is asked about with what it
    // holds itself (`alone`, kept by writeAloneAndTell), not the window's
    // edits; an owed write of its own found not stored counts there, asked
    // about in its own words (told only, when
    // OwedWrite::nothingLeftOnScreen). An owed write alone read here is
    // told as settle tells it.
    bool letGo(QWidget *parent, const QString &title, UnstoredEdits *alone = nullptr);
    // letGo for a window whose clerk has given up its edits already (he
    // answered "Không" to the question on closing whether to save them):
    // they are not asked about again, but an owed outcome is read and told
    // all the same (a save of the window's too, stored or not), and an
    // outcome that still cannot be read is asked about as letGo asks.
    bool letGoGivenUp(QWidget *parent, const QString &title);
    // A column of the document's header as the server holds it now (another
    // clerk's write included), read on the spot; false when it cannot be
    // read.
    bool readHeldNow(const QString &column, QVariant *value) const;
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

    // A write of the document outside its window's saves: a line deleted at
    // once, a flag, an invoice number or a contract written by a window that
    // does not save the document whole. The version it claims is the one
    // this PendingTables holds: its window's (read, or taken by its last
    // save), or, for a writer that acts on a document it does not show
    // (a register, another document's window), the one readToWrite read with
    // the row it acts on. The caller has read what an earlier write owed
    // (settle): nothing is owed here. `write` runs in a transaction of its own,
    // after the version is taken from what was read (refused, nothing
    // written, when the document changed since: NotStored, *errorText
    // changedElsewhereText()), and leaves its mark with the COMMIT, whose
    // lost answer is read as a save's is (commit): Stored, the version
    // taken (this window's next save goes on from it); NotStored, nothing of
    // it stored, *errorText why; Unknown, owed (*errorText in
    // SaveJournal::unknownText's words), read before anything else is done
    // with the document. Changes the write notes in journal() (a line
    // deleted, its record as owner) come back through settle's storedSave
    // when an owed write is found stored.
    // *changedElsewhere (when given) tells a refusal for a document changed
    // since from any other. `told`: how the write is told when its outcome,
    // owed, is read later (settle, letGo).
    SaveJournal::Outcome writeAlone(const std::function<bool(QString *errorText)> &write, QString *errorText,
                                    bool *changedElsewhere = nullptr, const OwedWrite &told = OwedWrite());
    // A write of the document inside the save of another one (an issue
    // marks the order it issues for), in that save's transaction and under
    // its mark: the version read is taken further, then `write`. False,
    // *errorText why, when the document changed since (changedElsewhereText)
    // or the write failed: the other save is to be rolled back. The caller
    // reads the version again before it acts on the document once more.
    bool writeWithin(const QString &mark, const std::function<bool(QString *errorText)> &write, QString *errorText);
    // For a writer that acts on a document it does not show whole: the
    // version of the document whose column `column` holds `value`, read with
    // the row it acts on (before it, or at the latest when the clerk acts),
    // is the one its writes claim. False as readVersion.
    bool readToWrite(const QString &column, const QVariant &value, QString *errorText = nullptr);

    // Inside a write alone: the columns of the document's header it writes,
    // with their values, noted in journal() for the window that holds the
    // header (setTakeOver).
    void noteHeader(const QVariantHash &columns);
    // What the window showing the document does with the header columns a
    // write alone noted once that write is known stored: at once, or found
    // stored later (its answer lost), by whoever reads its outcome first
    // (settle, letGo, a write of the dialog that wrote it). It takes them
    // over into its record and fields, so that its next save writes them as
    // stored and never puts older values back; a value the clerk typed since
    // the window read or stored the header (headerAsRead, called before the
    // columns count as stored) is not replaced. It returns why a save of the
    // window that is about to write must not go on now (settle then refuses
    // it in its box, after its lead); empty: the save goes on.
    using TakeOver = std::function<QString(const QVariantHash &columns)>;
    void setTakeOver(const TakeOver &takeOver) { m_takeOver = takeOver; }

private:
    // The version read claimed one further under mark (*next: the version
    // it is taken to). Not known (a write of it whose outcome was lost), or
    // changed since it was read: ChangedElsewhere, said in the log, *error
    // changedElsewhereError().
    DocumentVersion::Claim claimRead(const QString &mark, qint64 *next, QSqlError *error);
    enum class State { Clean, Owed, StoredUnread };
    void watch();
    // Reads an owed outcome, and what follows from it: an owed write alone
    // found not stored is added to `alone` (when given, in its own words,
    // unless nothing of it is left on screen or the server holds it written
    // otherwise: told then) rather than to the window's edits; found
    // stored, its header columns are taken over
    // (*stop: why the window's save must not go on, when it says so). What
    // the clerk is to be told of an owed write alone goes to *told, unless it
    // is the write `same` names (*sameRead then).
    SaveJournal::Outcome readOwed(SaveJournal *storedSave, UnstoredEdits *alone = nullptr, QString *stop = nullptr,
                                  QString *told = nullptr, const QString &same = QString(),
                                  SaveJournal::Outcome *sameRead = nullptr);
    // letGo, and letGoGivenUp (`givenUp`).
    bool goAway(QWidget *parent, const QString &title, UnstoredEdits *alone, bool givenUp);
    // What readOwed said of an owed write alone (told), with the action
    // (Notifier::tellWithAction), under its own title or else `title`.
    void tellOwed(QWidget *parent, const QString &title, const QString &told) const;
    // The header columns the write in journal() noted (noteHeader).
    QVariantHash notedHeader() const;
    // Those columns, known stored, taken over by the window (setTakeOver),
    // then counted as the header as stored; why its save must not go on.
    QString takeOver(const QVariantHash &columns);
    void takeStored();
    void takeVersion();
    bool rebase();
    void done();
    // The window holds edits a save was asked for and did not store: the
    // server's refusal (`error`), or what happened in the clerk's words
    // (`why`), when known.
    void notStored(const QSqlError &error = QSqlError(), const QString &why = QString());
    static QVariantList headerValues(const DQModel &header);
    static QStringList headerNames(const DQModel &header);

    QString m_table;
    QString m_keyColumn;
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
    // The header as read or last stored, and its columns' names.
    QVariantList m_header;
    QStringList m_headerNames;
    // What the last save wrote, its header first.
    SaveJournal m_journal;
    State m_state = State::Clean;
    // The outcome owed is that of a save of what the window shows, not of a
    // write of the document alone (a line deleted, a contract, a flag).
    bool m_owedOfWindow = true;
    // How the owed write alone is told once read.
    OwedWrite m_owedTold;
    // Edits a save was asked for and did not store stay on screen (a save
    // whose outcome is owed aside: letGo reads it).
    UnstoredEdits m_unstored;
    TakeOver m_takeOver;
    // A save of what the window shows is under way (saving() to its
    // commit), not a write of the document of its own (writeAlone).
    bool m_saving = false;
    bool m_headerStored = false;
    QSqlRecord m_headerRecord;
};

// A write alone (PendingTables::writeAlone) as the clerk's action on the
// document cho holds: what an earlier write owed is read first (settle),
// then the write. True once it is stored; otherwise false, and the clerk
// told in one box titled `title`: that the document was changed elsewhere
// (after `lead`), or that whether it is stored cannot be known yet (read
// before anything else is done with it). Any other refusal is told after
// `lead` as `other` says: in a warning or in a critical box. A dialog that
// writes the document alone keeps in `alone` what it holds that is not
// stored (refused, not stored, the write not even tried), for the question
// as it closes (PendingTables::letGo); an outcome owed is read then.
// `told`: how the write is told when its outcome, owed, is read later. The
// same write asked for again (told.same) while its outcome is owed: found
// stored, it ends as stored (true) without being written again; found not
// stored, it is written again.
enum class OtherRefusal { Warning, Critical };
bool writeAloneAndTell(QWidget *parent, PendingTables &cho, const QString &title, const QString &lead,
                       const std::function<bool(QString *errorText)> &write,
                       OtherRefusal other = OtherRefusal::Warning, UnstoredEdits *alone = nullptr,
                       const OwedWrite &told = OwedWrite());

// A line record of a document (a quotation's or a proposal's vehicle line)
// deleted at once, as a write of the document of its own
// (PendingTables::writeAlone; the stored document's version taken further).
// A line of a document never stored is stored nowhere: it only leaves the
// window. False when it is not known to be deleted: the line keeps what it
// was to do, and the clerk is told why (nothing deleted, or, the answer to
// its COMMIT lost, that it is read before anything else is done with the
// document; found stored then, dropLinesDeletedAlone takes it out).
// `thenWrite`, when given, runs in the same write once the line is deleted
// (the header's stored total worked out again). Its outcome read later is
// told of the line by its vehicle model.
template <class Dong>
bool deleteLineAlone(QWidget *parent, PendingTables &cho, bool stored, Dong &line,
                     const std::function<bool(QString *errorText)> &thenWrite = {})
{
    if (!stored)
        return true;
    const int truoc = line.hanhDong();
    const QString xe = Sql::text(line.MODELXEID.get(false));
    const QString daXoa = (xe.isEmpty() ? QStringLiteral("Chi tiết") : QStringLiteral("Chi tiết xe %1").arg(xe))
                          + QStringLiteral(" xóa trước đó (lúc đó chưa biết đã được lưu hay chưa) ");
    QString loi;
    const SaveJournal::Outcome ketQua = cho.writeAlone(
        [&line, &cho, &thenWrite](QString *why) {
            line.setHanhDong(Dong::Remove);
            if (!line.customUpdate()) {
                *why = line.error;
                return false;
            }
            if (thenWrite && !thenWrite(why))
                return false;
            // The line the deletion was for, should it be read stored later.
            SaveJournal::Change xoa;
            xoa.kind = SaveJournal::Delete;
            xoa.table = line.tableName();
            xoa.owner = &line;
            cho.journal().add(xoa);
            return true;
        },
        &loi, nullptr,
        OwedWrite{QString(), daXoa + QStringLiteral("đã được xóa."),
                  daXoa + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Chi tiết vẫn còn trên phiếu."),
                  QStringLiteral("Xóa chi tiết")});
    if (ketQua == SaveJournal::Stored)
        return true;
    line.setHanhDong(truoc);
    if (ketQua == SaveJournal::Unknown)
        Notifier::warning(parent, QStringLiteral("Xóa chi tiết"), QStringLiteral("Xóa chi tiết: ") + loi);
    else
        Notifier::warning(parent, QStringLiteral("Lỗi xóa chi tiết"),
                          QStringLiteral("Không thể xóa chi tiết này: ") + loi
                              + QStringLiteral(" Chi tiết chưa bị xóa."));
    return false;
}

// Whether a document's line records (a quotation's or a proposal's vehicle
// lines) hold nothing to write: a save of a document that holds nothing new
// besides (PendingTables::nothingToWrite) sends nothing.
template <class Dong>
bool linesHoldNothing(const QList<std::shared_ptr<Dong>> &lines)
{
    for (const auto &line : lines) {
        if (line->hanhDong() != Dong::NoAction)
            return false;
    }
    return true;
}

// After a write owed was read stored (PendingTables::settle's storedSave):
// the lines deleteLineAlone deleted by it leave the document, their records
// out of `lines` and their rows out of `rows` (row i shows lines[i]).
template <class Dong>
void dropLinesDeletedAlone(const SaveJournal &storedSave, QList<std::shared_ptr<Dong>> &lines, QAbstractItemModel *rows)
{
    for (const SaveJournal::Change &change : storedSave.changes()) {
        if (change.kind != SaveJournal::Delete || !change.owner || change.model)
            continue;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).get() == change.owner) {
                lines.removeAt(i);
                rows->removeRow(i);
                break;
            }
        }
    }
}
