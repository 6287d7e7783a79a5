// The write guard of the versioned documents: a write of a document's header
// or line table (a line inserted, a row updated or deleted), by any road the
// program has (the record layer's insert, update and remove, a hand-written
// statement through Sql::exec or Sql::Statement, a grid's writes), is
// refused before it runs outside a
// transaction that took the document's version (nothing changes, a log line
// names the table, the caller gets the refusal as a failed write); through
// the one place, PendingTables::writeAlone from the version read, it is
// stored and the version moves on. A new document's header is inserted
// without one. And which tables a statement writes, as the guard reads them.

#include "dataaccess.h"
#include "documentnumbers.h"
#include "dqconnection.h"
#include "hddngbhoahong.h"
#include "messagelog.h"
#include "pendingrows.h"
#include "pendingwrite.h"
#include "phieusc.h"
#include "testdb.h"
#include "underclaim.h"

#include <dqreconnect.h>
#include <dqwriteguard.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QtTest>

#include <functional>

namespace WriteGuardTest {

// Name of a second connection used only to read results, apart from the default connection the
// writes under test use. Its reads never run inside a transaction a test holds.
const char kCheckConnection[] = "write_guard_check";
// Header key of the repair order init() inserts; every road writes this order or its line.
const QString kKey = QStringLiteral("SC-GUARD");

// Returns the first column of the first row, read on the checking connection. A failed query or an
// empty result gives "(none)", which is how a removed header shows in storedRows().
QVariant checked(const QString &sql)
{
    QSqlQuery q(TestDb::open(QLatin1String(kCheckConnection)));
    return q.exec(sql) && q.next() ? q.value(0) : QVariant(QStringLiteral("(none)"));
}

// What the rows hold: the header's invoice number, the line's quantity, and
// whether the header is there.
QString storedRows()
{
    // One text for both rows: HDID with null as "-", a slash, then the highest line quantity, or
    // -1 with no lines. After init() it is "-/2"; with the header gone the outer SELECT finds no
    // row and checked() gives "(none)".
    return checked(QStringLiteral("SELECT CONCAT(COALESCE(HDID, '-'), '/', "
                                  "(SELECT COALESCE(MAX(SL_YEU_CAU), -1) FROM PHIEU_SUA_CHUA_VTPT_GC "
                                  "WHERE PHIEUSUACHUAID = h.PHIEUSUACHUAID)) FROM PHIEU_SUA_CHUA h "
                                  "WHERE PHIEUSUACHUAID = 'SC-GUARD'"))
        .toString();
}

qint64 storedVersion()
{
    // The header's version row; with none, the "(none)" text converts to 0.
    return checked(QStringLiteral("SELECT PHIEN_BAN FROM PHIEN_BAN_PHIEU WHERE BANG = 'PHIEU_SUA_CHUA' AND "
                                  "KHOA = 'SC-GUARD'"))
        .toLongLong();
}

// One road of a write: it writes the header's HDID "G<n>" (or the line's
// quantity n, or deletes the line, or adds a line of quantity 6 + n); false
// with the caller's error text.
enum class Road {
    RecordUpdate,
    RecordRemove,
    ExecUpdate,
    ExecDelete,
    ExecInsertLine,
    PreparedUpdate,
    Statement,
    // The two grid roads share one case in write(): a QSqlTableModel whose pending rows are stored
    // by writePendingRows().
    GridUpdate,
    GridInsertLine
};

// Runs one road once with n as its value and returns whether it wrote. error receives the road's
// own error text, so the tests can look for the refusal's words in it. n defaults to 1, the value
// afterWrite() expects.
bool write(Road road, QString *error, int n = 1)
{
    switch (road) {
    case Road::RecordUpdate: {
        // A fresh record with only HDID set; update(kKey) writes it to that header, and the
        // record's error holds any refusal.
        PhieuSC phieu;
        phieu.HDID = QStringLiteral("G%1").arg(n);
        const bool ok = phieu.update(kKey);
        *error = phieu.error;
        return ok;
    }
    case Road::RecordRemove: {
        PhieuSC phieu;
        const bool ok = phieu.remove(QVariant(kKey));
        *error = phieu.error;
        return ok;
    }
    case Road::ExecUpdate:
        return Sql::exec(QStringLiteral("UPDATE PHIEU_SUA_CHUA SET HDID = ? WHERE PHIEUSUACHUAID = ?"),
                         {QStringLiteral("G%1").arg(n), kKey}, error);
    case Road::ExecDelete:
        // Lower case, leading blanks and a backquoted name: the guard must still read
        // PHIEU_SUA_CHUA_VTPT_GC as the table written.
        return Sql::exec(QStringLiteral("  delete from `PHIEU_SUA_CHUA_VTPT_GC` where PHIEUSUACHUAID = ?"), {kKey},
                         error);
    case Road::ExecInsertLine:
        // The new line's key is L<n+1>, L2 for n = 1, so it does not clash with init()'s L1. Its
        // quantity, 6 + n = 7, is the highest, so storedRows() ends in /7.
        return Sql::exec(QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, "
                                        "VTPTID, SL_YEU_CAU) VALUES (?, ?, 'VT1', ?)"),
                         {QStringLiteral("L%1").arg(n + 1), kKey, 6 + n}, error);
    case Road::PreparedUpdate: {
        QSqlQuery q(QSqlDatabase::database());
        // A LOW_PRIORITY modifier and named placeholders. The query is prepared here but run by
        // Sql::exec, which passes it through the guard.
        q.prepare(QStringLiteral("UPDATE LOW_PRIORITY PHIEU_SUA_CHUA_VTPT_GC SET SL_YEU_CAU = :sl WHERE "
                                 "PHIEUSUACHUAID = :k"));
        q.bindValue(QStringLiteral(":sl"), n);
        q.bindValue(QStringLiteral(":k"), kKey);
        return Sql::exec(q, error);
    }
    case Road::Statement: {
        Sql::Statement update(QStringLiteral("UPDATE PHIEU_SUA_CHUA SET HDID = ? WHERE PHIEUSUACHUAID = ?"));
        return update.exec({QStringLiteral("G%1").arg(n), kKey}, error);
    }
    case Road::GridUpdate:
    case Road::GridInsertLine: {
        // A grid on the default connection whose edits wait, under OnManualSubmit, until
        // writePendingRows() stores them.
        QSqlTableModel grid;
        Sql::setTable(&grid, QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC"));
        grid.setEditStrategy(QSqlTableModel::OnManualSubmit);
        grid.setFilter(QStringLiteral("PHIEUSUACHUAID = 'SC-GUARD'"));
        // Reads the order's lines; with none there is nothing to update, so the road fails with
        // its own text instead of writing.
        if (!Sql::select(&grid) || grid.rowCount() < 1) {
            *error = QStringLiteral("grid not read");
            return false;
        }
        if (road == Road::GridUpdate) {
            // Changes the first line's quantity to n; nothing reaches the server yet.
            grid.setData(grid.index(0, grid.fieldIndex(QStringLiteral("SL_YEU_CAU"))), n);
        } else {
            // The columns given, the others left to their defaults.
            const QVariantMap values = {{QStringLiteral("PHIEUSUACHUAVTPTGCID"), QStringLiteral("L%1").arg(n + 1)},
                                        {QStringLiteral("PHIEUSUACHUAID"), kKey},
                                        {QStringLiteral("VTPTID"), QStringLiteral("VT1")},
                                        {QStringLiteral("SL_YEU_CAU"), 6 + n}};
            // A record of every field the grid has. The given columns carry their values, and
            // setGenerated(false) leaves the others out of the INSERT so the server's defaults
            // fill them.
            QSqlRecord line = grid.record();
            for (int c = 0; c < line.count(); ++c) {
                line.setValue(c, values.value(line.fieldName(c)));
                line.setGenerated(c, values.contains(line.fieldName(c)));
            }
            // -1 appends the new row after the existing ones.
            grid.insertRecord(-1, line);
        }
        // The pending rows are written; the error text is derived from the grid's last error.
        const bool ok = writePendingRows(&grid);
        *error = writeRefusalText(grid.lastError());
        return ok;
    }
    }
    // Only a value outside the enum gets here.
    return false;
}

// What each road stores when it is let through.
QString afterWrite(Road road)
{
    // Worked from init()'s header with a null HDID and one line of quantity 2. The HDID roads
    // write G1 and leave 2, giving G1/2. Deleting the only line leaves MAX over nothing, hence -1.
    // The quantity roads set it to n = 1, and the insert roads add quantity 7, which becomes the
    // MAX.
    switch (road) {
    case Road::RecordUpdate:
    case Road::ExecUpdate:
    case Road::Statement:
        return QStringLiteral("G1/2");
    case Road::RecordRemove:
        return QStringLiteral("(none)");
    case Road::ExecDelete:
        return QStringLiteral("-/-1");
    case Road::PreparedUpdate:
    case Road::GridUpdate:
        return QStringLiteral("-/1");
    case Road::ExecInsertLine:
    case Road::GridInsertLine:
        return QStringLiteral("-/7");
    }
    return QString();
}

// The text of a C++ source without its comments (texts and characters kept).
QString withoutComments(const QString &source)
{
    QString code;
    const int n = source.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int from = i;
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal; a literal never closed runs to the end of the text.
            for (++i; i < n && source.at(i) != c; ++i) {
                if (source.at(i) == QLatin1Char('\\'))
                    ++i;
            }
            code += source.midRef(from, i - from + 1);
        } else if (source.midRef(i, 2) == QLatin1String("//")) {
            // Jumps to just before the newline, so the loop's ++i lands on it and the newline is
            // copied. With no newline, indexOf gives -1, i becomes -2, and the rest of the text is
            // a comment.
            i = source.indexOf(QLatin1Char('\n'), i) - 1;
            if (i < 0)
                break;
        } else if (source.midRef(i, 2) == QLatin1String("/*")) {
            const int end = source.indexOf(QLatin1String("*/"), i + 2);
            // A block comment becomes only the newlines it spans, and an unclosed one runs to the
            // end. i is set on the closing slash, which the loop's ++i then passes.
            code += QString(source.midRef(i, (end < 0 ? n : end + 2) - i).count(QLatin1Char('\n')), QLatin1Char('\n'));
            i = end < 0 ? n : end + 1;
        } else {
            code += c;
        }
    }
    return code;
}

// The writes of a source that go around the write guard, in their plain
// forms, each as "line: what": a table model's own submitAll(), and a
// QSqlQuery's exec of a text (its string literals) that writes a versioned
// document's table or cannot be read, or its prepare of one when the query
// then runs it itself (query.exec()).
QStringList aroundTheGuard(const QString &source)
{
    // Comments are removed first, so a call named only in a comment is never reported.
    const QString code = withoutComments(source);
    QStringList found;
    // Line of an offset, counted from 1: the newlines before it plus one. This matches the source
    // because withoutComments kept every newline.
    const auto lineOf = [&code](int at) { return code.leftRef(at).count(QLatin1Char('\n')) + 1; };
    // A member call only (. or ->, blanks allowed); Sql::submitAll( is preceded by :: and does not
    // match.
    static const QRegularExpression submitAll(QStringLiteral("(\\.|->)\\s*submitAll\\s*\\("));
    for (auto m = submitAll.globalMatch(code); m.hasNext();)
        found << QStringLiteral("%1: a table model's own submitAll()").arg(lineOf(m.next().capturedStart()));
    // Captures the object's name (1), the operator (2), exec or prepare (3), an optional wrapping
    // call such as QStringLiteral( (4), and one or more adjacent string literals (6). A call whose
    // first argument is not a literal, such as q.exec() or Sql::exec(q, ...), does not match.
    static const QRegularExpression run(QStringLiteral(
        "(\\w+)\\s*(\\.|->)\\s*(exec|prepare)\\s*\\(\\s*(\\w+(::\\w+)?\\s*\\(\\s*)?((\"([^\"\\\\]|\\\\.)*\"\\s*)+)"));
    // The body of one literal, without its quotes, with escapes left as written.
    static const QRegularExpression piece(QStringLiteral("\"(([^\"\\\\]|\\\\.)*)\""));
    for (auto m = run.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch call = m.next();
        // A statement prepared here goes around the guard when the query
        // runs it itself (not through Sql::exec).
        if (call.captured(3) == QLatin1String("prepare")
            && !QRegularExpression(QStringLiteral("\\b%1\\s*(\\.|->)\\s*exec\\s*\\(\\s*\\)").arg(call.captured(1)))
                    .match(code, call.capturedEnd())
                    .hasMatch())
            continue;
        QString text;
        // Adjacent literals are joined as C++ joins them, so "DELETE FROM " followed by
        // "HD_DNGB_CHI_TIET" reads as DELETE FROM HD_DNGB_CHI_TIET.
        for (auto p = piece.globalMatch(call.captured(6)); p.hasNext();)
            text += p.next().captured(1);
        // Only escaped newlines and escaped double quotes are turned back into the characters they
        // stand for.
        text.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\\""), QLatin1String("\""));
        // Read with no server version given, so a versioned executable comment that could hide a
        // write reads as Unreadable, as writesWithoutTheServersVersion() checks.
        const DQWriteGuard::Writes writes = DQWriteGuard::writesOf(text);
        // A text the guard cannot read counts as a versioned write, as does one that writes any
        // table documentOf() names a document for.
        bool versioned = writes.how == DQWriteGuard::Write::Unreadable;
        for (const QString &table : writes.tables)
            versioned = versioned || !DQWriteGuard::documentOf(table).isEmpty();
        if (versioned)
            found << QStringLiteral("%1: a QSqlQuery's %2 of %3").arg(lineOf(call.capturedStart())).arg(call.captured(3), text);
    }
    return found;
}

} // namespace WriteGuardTest

using namespace WriteGuardTest;

// Checks the guard against a live database; before each test, init() rebuilds one repair order
// with one line.
class TestWriteGuard : public QObject
{
    Q_OBJECT

private slots:
    // The default connection opens first; m_layer is then opened over it and stays open for every
    // test.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        QVERIFY(m_layer.open(QSqlDatabase::database()));
    }

    void init()
    {
        TESTDB_REQUIRE();
        // Empties the header table, its lines, the versions and DAU_LUU, then inserts one header
        // with a null HDID and one line of quantity 2, so storedRows() reads "-/2".
        QCOMPARE(TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEN_BAN_PHIEU", "DAU_LUU"}), QString());
        QCOMPARE(TestDb::exec({"INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID) VALUES ('SC-GUARD', 'SC1')",
                               "INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, VTPTID, "
                               "SL_YEU_CAU) VALUES ('L1', 'SC-GUARD', 'VT1', 2)"}),
                 QString());
    }

    // The table column is the table each road writes; both the refusal's text and its log line
    // must name it.
    void roads_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("table");
        QTest::newRow("record layer update") << int(Road::RecordUpdate) << "PHIEU_SUA_CHUA";
        QTest::newRow("record layer remove") << int(Road::RecordRemove) << "PHIEU_SUA_CHUA";
        QTest::newRow("Sql::exec UPDATE") << int(Road::ExecUpdate) << "PHIEU_SUA_CHUA";
        QTest::newRow("Sql::exec DELETE of a line") << int(Road::ExecDelete) << "PHIEU_SUA_CHUA_VTPT_GC";
        QTest::newRow("Sql::exec INSERT of a line") << int(Road::ExecInsertLine) << "PHIEU_SUA_CHUA_VTPT_GC";
        QTest::newRow("a prepared UPDATE through Sql::exec")
            << int(Road::PreparedUpdate) << "PHIEU_SUA_CHUA_VTPT_GC";
        QTest::newRow("Sql::Statement") << int(Road::Statement) << "PHIEU_SUA_CHUA";
        QTest::newRow("a grid's update") << int(Road::GridUpdate) << "PHIEU_SUA_CHUA_VTPT_GC";
        QTest::newRow("a line added to a grid") << int(Road::GridInsertLine) << "PHIEU_SUA_CHUA_VTPT_GC";
    }

    // Outside any transaction, and inside one that claimed nothing or another
    // kind of document: refused before it runs, nothing changed, the table
    // named in the log, the clerk's words for it. Through the one place:
    // stored, the version one further.
    void roads()
    {
        QFETCH(int, road);
        QFETCH(QString, table);
        // The data column holds the enum as an int; it is cast back here.
        const Road how = Road(road);
        const QString before = storedRows();
        QCOMPARE(before, QStringLiteral("-/2"));

        // Three refused attempts: 0 outside any transaction, 1 inside a transaction that claimed
        // nothing, 2 inside one that claimed another kind of document's version.
        for (int outside = 0; outside < 3; ++outside) {
            MessageLog log;
            QString error;
            bool wrote = false;
            if (outside == 0) {
                wrote = write(how, &error);
            } else {
                // Committed after the refused write, so anything the write had done would now be
                // visible to storedRows().
                Transaction tx;
                QVERIFY(tx.ok());
                if (outside == 2) {
                    // Another kind of document's version taken: not this one's.
                    qint64 version = 0;
                    QSqlError refused;
                    // Takes the version of a parts sale keyed PB-OTHER: a claim, but not on the
                    // repair order the road writes.
                    QVERIFY(DocumentVersion(QStringLiteral("PHIEU_BAN_VT"), QStringLiteral("PHIEUBANVTID"))
                                .start(QStringLiteral("PB-OTHER"), newRowKey(), &version, &refused));
                }
                wrote = write(how, &error);
                QVERIFY(tx.commit());
            }
            QVERIFY2(!wrote, qPrintable(QString::number(outside)));
            QVERIFY2(error.contains(QStringLiteral("không lấy phiên bản của phiếu")), qPrintable(error));
            QVERIFY2(error.contains(table), qPrintable(error));
            // Exactly one log line per attempt, even for the grid roads, and it names the table.
            QVERIFY2(log.lines().filter(QStringLiteral("refused before it ran")).filter(table).size() == 1,
                     qPrintable(log.lines().join(QLatin1Char('\n'))));
            QCOMPARE(storedRows(), before);
        }

        // The one place: the header table's pending writes are read for this order first, then
        // writeAlone runs the road in a transaction that took the order's version.
        PendingTables cho(QStringLiteral("PHIEU_SUA_CHUA"), QStringLiteral("PHIEUSUACHUAID"));
        QVERIFY(cho.readToWrite(QStringLiteral("PHIEUSUACHUAID"), kKey));
        // Read after readToWrite, so the rise of one checked below is this write's.
        const qint64 version = storedVersion();
        QString error;
        // SaveJournal::Stored and no error text: the road wrote through the guard.
        QCOMPARE(cho.writeAlone([how](QString *e) { return write(how, e); }, &error), SaveJournal::Stored);
        QCOMPARE(error, QString());
        QCOMPARE(storedRows(), afterWrite(how));
        QCOMPARE(storedVersion(), version + 1);
        // Once its transaction is over, its claim is gone.
        QVERIFY(!write(how, &error, 3));
        QVERIFY2(error.contains(QStringLiteral("không lấy phiên bản của phiếu")), qPrintable(error));
    }

    // A new document's header is its first row: inserted without a claim
    // (its save starts the version right after), by the record layer or by
    // a statement. A line, or an insert that may change a row already
    // there, only under its document's claim.
    void insertsOfHeadersAndLines()
    {
        // A header with a new key, saved by the record layer outside any transaction, is let
        // through.
        PhieuSC moi;
        moi.PHIEUSUACHUAID = QStringLiteral("SC-NEW1");
        moi.SOPHIEUID = QStringLiteral("SC2");
        QVERIFY2(moi.save(), qPrintable(moi.error));
        QString error;
        // The same through a plain INSERT statement.
        QVERIFY2(Sql::exec(QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID) VALUES (?, ?)"),
                           {QStringLiteral("SC-NEW2"), QStringLiteral("SC3")}, &error),
                 qPrintable(error));
        // LIKE 'SC-NEW_' matches both new keys, the underscore standing for any one character.
        QCOMPARE(checked(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID LIKE 'SC-NEW_'"))
                     .toInt(),
                 2);

        // Two inserts that can change the header already there: on a duplicate key the first
        // updates it, and REPLACE deletes and reinserts it. Both count as changes and are refused
        // outside a claim.
        const QStringList changing = {
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID) VALUES ('SC-GUARD', 'SC1') "
                           "ON DUPLICATE KEY UPDATE HDID = 'X'"),
            QStringLiteral("REPLACE INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, HDID) VALUES ('SC-GUARD', 'SC1', "
                           "'X')"),
        };
        for (const QString &sql : changing) {
            QVERIFY2(!Sql::exec(sql, {}, &error), qPrintable(sql));
            QVERIFY2(error.contains(QStringLiteral("không lấy phiên bản của phiếu")), qPrintable(error));
        }
        // The header still has no number, so neither statement reached the server.
        QCOMPARE(storedRows(), QStringLiteral("-/2"));

        // A proposal's commission row through the record layer.
        QCOMPARE(TestDb::clear({"HD_DNGB_HOA_HONG"}), QString());
        // Saves one commission row with its two keys through the record layer and hands back the
        // record's error.
        const auto hoaHong = [](QString *loi) {
            HDDNGBHoaHong dong;
            dong.HOAHONGCHOMOIGIOIID = QStringLiteral("MG-GUARD");
            dong.DENGHIGIABANID = QStringLiteral("DN-GUARD");
            const bool ok = dong.save();
            *loi = dong.error;
            return ok;
        };
        {
            MessageLog log;
            // Outside a claim the save is refused, the error names the table and one refusal is
            // logged.
            QVERIFY(!hoaHong(&error));
            QVERIFY2(error.contains(QStringLiteral("HD_DNGB_HOA_HONG")), qPrintable(error));
            QCOMPARE(log.lines().filter(QStringLiteral("refused before it ran")).size(), 1);
        }
        QCOMPARE(checked(QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_HOA_HONG")).toInt(), 0);
        // underClaim runs the same save under a claim keyed DN-GUARD, the value the row's
        // DENGHIGIABANID holds, and this time the row is stored.
        QVERIFY(underClaim(QStringLiteral("HD_DNGB_HOA_HONG"), QStringLiteral("DN-GUARD"),
                           [&] { return hoaHong(&error); }));
        QCOMPARE(checked(QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_HOA_HONG")).toInt(), 1);
    }

    // The tables a statement writes, as the guard reads them from its text,
    // how, and whether it is refused outside a claim (the program's
    // versioned tables): comments, texts and executable comments read as
    // the server reads them, every table of a multi-table write through its
    // alias, a statement behind another, and a write that cannot be read
    // refused. No statement runs.
    void writesOf_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tables");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("refused");
        // The enum values are kept as ints so they fit the data columns.
        const int change = int(DQWriteGuard::Write::Change);
        const int insert = int(DQWriteGuard::Write::Insert);
        const int none = int(DQWriteGuard::Write::None);
        const int unreadable = int(DQWriteGuard::Write::Unreadable);
        // One verb, one table.
        QTest::newRow("update") << "UPDATE PHIEU_SUA_CHUA SET A = 1" << "PHIEU_SUA_CHUA" << change << true;
        QTest::newRow("lower case, blanks first") << "\n  update phieu_ban_vt set a=1" << "phieu_ban_vt" << change
                                                  << true;
        QTest::newRow("modifiers") << "UPDATE LOW_PRIORITY IGNORE `HD_DNGB` SET A = 1" << "HD_DNGB" << change << true;
        QTest::newRow("database named") << "UPDATE torvo.`HD_DNGB_CHI_TIET` SET A = 1" << "HD_DNGB_CHI_TIET"
                                        << change << true;
        QTest::newRow("delete") << "DELETE FROM BANG_BAO_GIA_CHI_TIET WHERE id = 1" << "BANG_BAO_GIA_CHI_TIET"
                                << change << true;
        QTest::newRow("delete quick, quoted") << "delete quick ignore from `PHK_NHAP_XUAT_CHI_TIET` where 1"
                                              << "PHK_NHAP_XUAT_CHI_TIET" << change << true;
        // PHIEU_SUA_CHUA is only read by the subquery; the write goes to KHACH_HANG alone, a table
        // of no document, so it passes.
        QTest::newRow("a table of no document") << "UPDATE KHACH_HANG SET TEN = ? WHERE KHID IN (SELECT KHID FROM "
                                                   "PHIEU_SUA_CHUA)"
                                                << "KHACH_HANG" << change << false;
        QTest::newRow("insert of a line") << "INSERT INTO PHIEU_SUA_CHUA_CONG_LD (A) VALUES (1)"
                                          << "PHIEU_SUA_CHUA_CONG_LD" << insert << true;
        // A header insert is listed as an Insert but not refused, matching
        // insertsOfHeadersAndLines(); a line insert is refused.
        QTest::newRow("insert of a header") << "INSERT INTO PHIEU_SUA_CHUA (A) VALUES (1)" << "PHIEU_SUA_CHUA"
                                            << insert << false;
        QTest::newRow("insert, modifiers, no INTO")
            << "insert high_priority ignore `PHIEU_BAN_VT_CHI_TIET` (A) values (1)" << "PHIEU_BAN_VT_CHI_TIET"
            << insert << true;
        // Only the table inserted into counts; the one the SELECT reads does not.
        QTest::newRow("insert of what a select reads") << "INSERT INTO KHACH_HANG SELECT * FROM PHIEU_SUA_CHUA"
                                                       << "KHACH_HANG" << insert << false;
        QTest::newRow("replace") << "REPLACE DELAYED INTO HD_DNGB (A) VALUES (1)" << "HD_DNGB" << change << true;
        QTest::newRow("truncate") << "TRUNCATE TABLE HD_DNGB_HOA_HONG" << "HD_DNGB_HOA_HONG" << change << true;
        QTest::newRow("load data") << "LOAD DATA LOCAL INFILE 'a.csv' REPLACE INTO TABLE PHIEU_BAN_VT_CHI_TIET"
                                   << "PHIEU_BAN_VT_CHI_TIET" << change << true;
        // Comments and texts.
        QTest::newRow("after a comment") << "/* x */ DELETE FROM PHIEU_BAN_VT_CHI_TIET" << "PHIEU_BAN_VT_CHI_TIET"
                                         << change << true;
        QTest::newRow("-- before the verb") << "-- sửa\nUPDATE PHIEU_SUA_CHUA SET HDID = 'x'" << "PHIEU_SUA_CHUA"
                                            << change << true;
        QTest::newRow("# before the verb") << "# x\n  DELETE FROM PHIEU_BAN_VT_CHI_TIET" << "PHIEU_BAN_VT_CHI_TIET"
                                           << change << true;
        QTest::newRow("-- before the table") << "UPDATE -- x\n PHIEU_SUA_CHUA SET HDID = 'x'" << "PHIEU_SUA_CHUA"
                                             << change << true;
        QTest::newRow("# before the table") << "DELETE FROM # x\n`HD_DNGB_CHI_TIET`" << "HD_DNGB_CHI_TIET" << change
                                            << true;
        // Two dashes with no blank after them do not start a comment on this server, so the text
        // reads A = 1 - -1.
        QTest::newRow("a minus sign, no comment") << "UPDATE KHACH_HANG SET A = 1--1" << "KHACH_HANG" << change
                                                  << false;
        QTest::newRow("executable comment") << "/*!UPDATE PHIEU_SUA_CHUA SET HDID = 'x'*/" << "PHIEU_SUA_CHUA"
                                            << change << true;
        QTest::newRow("executable comment with a version") << "/*!40000 DELETE */ FROM BANG_BAO_GIA_CHI_TIET"
                                                           << "BANG_BAO_GIA_CHI_TIET" << change << true;
        QTest::newRow("MariaDB's executable comment") << "UPDATE /*M!100100 PHIEU_SUA_CHUA */ SET HDID = 'x'"
                                                      << "PHIEU_SUA_CHUA" << change << true;
        // Inside a plain comment even a write is not read; only SELECT 1 runs.
        QTest::newRow("a comment that only comments") << "/* UPDATE PHIEU_SUA_CHUA */ SELECT 1" << "" << none << false;
        // Executable comments with a version, as the server runs or skips
        // them (MariaDB 10.11 or later: versions far from any it may be).
        QTest::newRow("a MySQL 5.7 version: skipped") << "/*!99999 SELECT 1 */ UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'"
                                                      << "PHIEU_BAN_VT" << change << true;
        QTest::newRow("a MySQL 5.7 version: a write skipped") << "/*!50700 DELETE FROM HD_DNGB */ SELECT 1" << ""
                                                              << none << false;
        QTest::newRow("a MariaDB version above the server's")
            << "/*M!999999 UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x' */ SELECT 1" << "" << none << false;
        QTest::newRow("six digits above the server's") << "/*!999999 DELETE FROM HD_DNGB */ SELECT 1" << "" << none
                                                       << false;
        QTest::newRow("six digits below the server's") << "/*!100000 DELETE FROM HD_DNGB */" << "HD_DNGB" << change
                                                       << true;
        QTest::newRow("MariaDB's own of a MySQL 5.7 version") << "/*M!50700 DELETE FROM HD_DNGB */" << "HD_DNGB"
                                                              << change << true;
        QTest::newRow("a comment inside one skipped")
            << "/*!99999 /* x */ UPDATE HD_DNGB SET A = 1 */ SELECT 1" << "" << none << false;
        QTest::newRow("a write after one skipped with a comment inside")
            << "/*!99999 /* x */ SELECT 1 */ DELETE FROM HD_DNGB" << "HD_DNGB" << change << true;
        QTest::newRow("four digits are text") << "DELETE FROM HD_DNGB WHERE A = /*!1234*/" << "HD_DNGB" << change
                                              << true;
        // An executable comment opened inside another cannot be read as the server would, so the
        // whole text is Unreadable and refused.
        QTest::newRow("an executable comment run inside another") << "/*!DELETE /*!FROM */ HD_DNGB */" << ""
                                                                   << unreadable << true;
        QTest::newRow("an executable comment never closed") << "/*!DELETE FROM HD_DNGB" << "" << unreadable << true;
        QTest::newRow("ON DUPLICATE KEY UPDATE on two lines")
            << "INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID) VALUES (?) ON DUPLICATE\n  KEY UPDATE HDID = 'x'"
            << "PHIEU_SUA_CHUA" << change << true;
        QTest::newRow("ON DUPLICATE KEY UPDATE among comments")
            << "INSERT INTO PHIEU_SUA_CHUA (A) VALUES (1) ON /* x */ DUPLICATE -- x\n KEY # x\n UPDATE A = 2"
            << "PHIEU_SUA_CHUA" << change << true;
        // Words inside a quoted text are data, so the insert stays an Insert and is not refused.
        QTest::newRow("on duplicate key in a text")
            << "INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, GHI_CHU) VALUES (?, 'on duplicate key update')"
            << "PHIEU_SUA_CHUA" << insert << false;
        // With backslash escapes read, a backslash before the quote does not end the text, so ON
        // DUPLICATE KEY UPDATE stays inside it; the doubled quote is a quote within the second
        // text.
        QTest::newRow("in a text after an escaped quote")
            << "INSERT INTO PHIEU_SUA_CHUA (A, B) VALUES ('x\\' ON DUPLICATE KEY UPDATE B = 1', 'it''s')"
            << "PHIEU_SUA_CHUA" << insert << false;
        // Several tables.
        QTest::newRow("update through a join") << "UPDATE KHACH_HANG k JOIN PHIEU_SUA_CHUA p ON p.KHID = k.KHID "
                                                  "SET p.HDID = 'x'"
                                               << "PHIEU_SUA_CHUA" << change << true;
        QTest::newRow("update of the other table of a join")
            << "UPDATE KHACH_HANG AS k INNER JOIN PHIEU_SUA_CHUA p USING (KHID) SET k.TEN = p.HDID WHERE 1"
            << "KHACH_HANG" << change << false;
        // HDID is not qualified, so both listed tables are taken as written.
        QTest::newRow("update of tables listed") << "UPDATE KHACH_HANG, PHIEU_SUA_CHUA SET HDID = 'x' WHERE 1"
                                                 << "KHACH_HANG,PHIEU_SUA_CHUA" << change << true;
        // Aliases resolve with or without a database name and backquotes; the tables come in the
        // order the SET clause reaches them.
        QTest::newRow("update of both, by alias and database")
            << "UPDATE KHACH_HANG k, torvo.PHIEU_SUA_CHUA AS `p` SET `p`.HDID = IF(k.A, 1, 2), torvo.k.TEN = 'a'"
            << "PHIEU_SUA_CHUA,KHACH_HANG" << change << true;
        // The derived table d is made by a query, so it is not a table written.
        QTest::newRow("update with a table a query makes")
            << "UPDATE PHIEU_BAN_VT p JOIN (SELECT KHID, 1 AS X FROM KHACH_HANG) d ON d.KHID = p.KHID SET p.A = d.X"
            << "PHIEU_BAN_VT" << change << true;
        QTest::newRow("update of tables in parentheses")
            << "UPDATE (KHACH_HANG k LEFT OUTER JOIN PHIEU_BAN_VT b ON (b.KHID = k.KHID)) SET b.A = 1"
            << "PHIEU_BAN_VT" << change << true;
        QTest::newRow("delete by alias from a join")
            << "DELETE p FROM PHIEU_SUA_CHUA_VTPT_GC p JOIN DC_DANH_MUC_VTPT v ON v.VTPTID = p.VTPTID WHERE 1"
            << "PHIEU_SUA_CHUA_VTPT_GC" << change << true;
        QTest::newRow("delete from the other table of a join")
            << "DELETE v.* FROM PHIEU_SUA_CHUA_VTPT_GC p JOIN DC_DANH_MUC_VTPT v ON v.VTPTID = p.VTPTID"
            << "DC_DANH_MUC_VTPT" << change << false;
        QTest::newRow("delete using")
            << "DELETE FROM p USING PHIEU_SUA_CHUA_VTPT_GC AS p JOIN DC_DANH_MUC_VTPT v USING (VTPTID)"
            << "PHIEU_SUA_CHUA_VTPT_GC" << change << true;
        QTest::newRow("delete of two tables") << "DELETE FROM a.*, KHACH_HANG USING (PHIEU_BAN_VT a, KHACH_HANG)"
                                              << "PHIEU_BAN_VT,KHACH_HANG" << change << true;
        // A statement behind another.
        QTest::newRow("set statement for a write")
            << "SET STATEMENT max_statement_time = 5, sql_mode = (SELECT 'x') FOR UPDATE PHIEU_SUA_CHUA SET A = 1"
            << "PHIEU_SUA_CHUA" << change << true;
        QTest::newRow("set statement for a read") << "SET STATEMENT innodb_lock_wait_timeout = 2 FOR SELECT COUNT(*) "
                                                     "FROM DAU_LUU WHERE DAULUUID = ? LOCK IN SHARE MODE"
                                                  << "" << none << false;
        QTest::newRow("with, then a write") << "WITH c AS (SELECT 1 AS X), d (Y) AS (SELECT 2) DELETE FROM HD_DNGB"
                                            << "HD_DNGB" << change << true;
        QTest::newRow("with, then a read") << "WITH c AS (SELECT 1) SELECT * FROM c" << "" << none << false;
        QTest::newRow("analyze runs it") << "ANALYZE FORMAT=JSON DELETE FROM PHIEU_BAN_VT" << "PHIEU_BAN_VT" << change
                                         << true;
        QTest::newRow("analyze table") << "ANALYZE TABLE PHIEU_BAN_VT" << "" << none << false;
        // The text PREPARE takes is read as a statement, with its doubled quotes undone.
        QTest::newRow("prepare from a text") << "PREPARE s FROM 'DELETE FROM PHIEU_BAN_VT WHERE A = ''x'''"
                                             << "PHIEU_BAN_VT" << change << true;
        QTest::newRow("execute immediate") << "EXECUTE IMMEDIATE 'UPDATE HD_DNGB SET A = ?' USING 1" << "HD_DNGB"
                                           << change << true;
        // Writes that cannot be read, refused.
        QTest::newRow("prepare from a variable") << "PREPARE s FROM @sql" << "" << unreadable << true;
        QTest::newRow("execute by name") << "EXECUTE s" << "" << unreadable << true;
        QTest::newRow("call") << "CALL xoa_phieu(1)" << "" << unreadable << true;
        QTest::newRow("unterminated text") << "UPDATE KHACH_HANG SET A = 'x" << "" << unreadable << true;
        QTest::newRow("no table") << "DELETE" << "" << unreadable << true;
        QTest::newRow("set without a statement") << "SET STATEMENT a = 1" << "" << unreadable << true;
        // Compound statements: the statements inside them are not read.
        QTest::newRow("begin not atomic") << "BEGIN NOT ATOMIC UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END" << ""
                                          << unreadable << true;
        QTest::newRow("begin, a comment, not atomic")
            << "begin /* x */ not atomic\n  update phieu_ban_vt set ghi_chu = 'x';\nend" << "" << unreadable << true;
        QTest::newRow("if") << "IF 1 THEN UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END IF" << "" << unreadable << true;
        QTest::newRow("case") << "CASE WHEN 1 THEN UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END CASE" << ""
                              << unreadable << true;
        QTest::newRow("loop") << "LOOP UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END LOOP" << "" << unreadable << true;
        QTest::newRow("repeat") << "REPEAT UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; UNTIL 1 END REPEAT" << ""
                                << unreadable << true;
        QTest::newRow("while") << "WHILE @n > 0 DO UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; SET @n = 0; END WHILE"
                               << "" << unreadable << true;
        QTest::newRow("for") << "FOR i IN 1..2 DO UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END FOR" << ""
                             << unreadable << true;
        QTest::newRow("labelled block") << "khoi: BEGIN NOT ATOMIC UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END" << ""
                                        << unreadable << true;
        QTest::newRow("labelled loop, quoted, a comment before the colon")
            << "`lap` /* x */ : LOOP UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; LEAVE lap; END LOOP" << "" << unreadable
            << true;
        QTest::newRow("begin in an executable comment")
            << "/*!BEGIN NOT ATOMIC UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; */ END" << "" << unreadable << true;
        QTest::newRow("begin in a versioned comment")
            << "/*M!100000 BEGIN NOT ATOMIC */ UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END" << "" << unreadable << true;
        QTest::newRow("if in a versioned comment")
            << "/*!100000 IF 1 THEN */ UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END IF" << "" << unreadable << true;
        QTest::newRow("only begin in an executable comment")
            << "/*!BEGIN*/ NOT ATOMIC UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END" << "" << unreadable << true;
        QTest::newRow("set statement for a compound")
            << "SET STATEMENT max_statement_time = 5 FOR BEGIN NOT ATOMIC UPDATE PHIEU_BAN_VT SET GHI_CHU = 'x'; END"
            << "" << unreadable << true;
        QTest::newRow("execute immediate of a compound")
            << "EXECUTE IMMEDIATE 'IF 1 THEN UPDATE PHIEU_BAN_VT SET GHI_CHU = ''x''; END IF'" << "" << unreadable
            << true;
        // Their look-alikes: a transaction's begin, functions and
        // expressions of the same words, names quoted.
        QTest::newRow("begin") << "BEGIN" << "" << none << false;
        QTest::newRow("begin work") << " begin work;" << "" << none << false;
        QTest::newRow("start transaction") << "START TRANSACTION READ ONLY" << "" << none << false;
        // CASE and IF here are expressions, not compound statements, so this is a plain change of
        // KHACH_HANG and is let through.
        QTest::newRow("a case expression in an update")
            << "UPDATE KHACH_HANG SET A = CASE WHEN B = 1 THEN IF(C, 2, 3) ELSE 4 END WHERE 1" << "KHACH_HANG"
            << change << false;
        QTest::newRow("select if, case, repeat")
            << "SELECT IF(A, B, C), CASE A WHEN 1 THEN 2 END, REPEAT('x', 3) FROM PHIEU_BAN_VT" << "" << none
            << false;
        QTest::newRow("set a variable by if") << "SET @x = IF(1, 2, 3)" << "" << none << false;
        QTest::newRow("assign by :=") << "SET @x := CASE WHEN 1 THEN 2 END" << "" << none << false;
        QTest::newRow("drop if exists") << "DROP TABLE IF EXISTS TAM" << "" << none << false;
        QTest::newRow("insert of repeat") << "INSERT INTO KHACH_HANG (A) SELECT REPEAT('x', 3) FROM DUAL"
                                          << "KHACH_HANG" << insert << false;
        // Backquoted keywords are names: the table is CASE, not a compound statement.
        QTest::newRow("names quoted as keywords") << "UPDATE `CASE` SET `IF` = 1, `FOR` = `BEGIN`" << "CASE"
                                                  << change << false;
        QTest::newRow("a compound in a comment the server skips")
            << "/*M!999999 BEGIN NOT ATOMIC */ SELECT 1" << "" << none << false;
        QTest::newRow("another word first") << "OPTIMIZE TABLE PHIEU_BAN_VT" << "" << none << false;
        // Reads and other statements.
        QTest::newRow("select") << "SELECT * FROM PHIEU_SUA_CHUA" << "" << none << false;
        QTest::newRow("select in parentheses") << "(select 1)" << "" << none << false;
        QTest::newRow("show") << "SHOW SESSION STATUS" << "" << none << false;
        QTest::newRow("a session's setting") << "SET NAMES utf8mb4" << "" << none << false;
        // A word that only starts like a verb is not one.
        QTest::newRow("a word that starts alike") << "UPDATED_AT" << "" << none << false;
        QTest::newRow("insert's look-alike") << "INSERTED" << "" << none << false;
        QTest::newRow("empty") << "" << "" << none << false;
    }

    void writesOf()
    {
        QFETCH(QString, sql);
        QFETCH(QString, tables);
        QFETCH(int, how);
        QFETCH(bool, refused);
        // writesOf gets backslash escapes and the live server's version, so versioned comments are
        // read as that server would read them.
        const DQWriteGuard::Writes writes = DQWriteGuard::writesOf(
            sql, DQSqlReading::BackslashEscapes, DQReconnect::serverVersion(QSqlDatabase::database()));
        // Tables are joined with commas, so an empty expectation means none were found.
        QCOMPARE(writes.tables.join(QLatin1Char(',')), tables);
        QCOMPARE(int(writes.how), how);
        MessageLog log;
        QSqlError error;
        // allowsStatement judges the same text on the default connection without running it;
        // isRefusal must recognise the error it set, and the log must hold one line per refusal.
        QCOMPARE(!DQWriteGuard::allowsStatement(QSqlDatabase::database(), sql, &error), refused);
        QCOMPARE(DQWriteGuard::isRefusal(error), refused);
        QCOMPARE(log.lines().filter(QStringLiteral("refused before it ran")).size(), refused ? 1 : 0);
    }

    void writesWithoutTheServersVersion_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("how");
        QTest::newRow("a version before the verb") << "/*!99999 SELECT 1 */ UPDATE PHIEU_BAN_VT SET A = 1"
                                                   << int(DQWriteGuard::Write::Unreadable);
        QTest::newRow("a version that may hide a write") << "/*M!999999 UPDATE PHIEU_BAN_VT SET A = 1 */ SELECT 1"
                                                         << int(DQWriteGuard::Write::Unreadable);
        QTest::newRow("a version after the verb") << "DELETE FROM /*!100000 HD_DNGB */"
                                                  << int(DQWriteGuard::Write::Unreadable);
        // A comment with no version number is always run, so its write is still read as a change.
        QTest::newRow("no version") << "/*!DELETE FROM HD_DNGB */" << int(DQWriteGuard::Write::Change);
        QTest::newRow("a read") << "SELECT 1 /*!99999 + 1 */" << int(DQWriteGuard::Write::None);
    }

    // Without the server's version an executable comment with a version
    // cannot be read: a text that holds one where it could hide a write is
    // not let through as a read.
    void writesWithoutTheServersVersion()
    {
        QFETCH(QString, sql);
        QFETCH(int, how);
        // The one-argument writesOf, given no version.
        QCOMPARE(int(DQWriteGuard::writesOf(sql).how), how);
    }

    void versionCommentsAsTheServerRuns_data()
    {
        QTest::addColumn<QString>("comment");
        // Each comment is appended to SELECT 10; the test replaces SERVER and ABOVE with the
        // server's version and the one after it. Some rows nest comments or carry more digits than
        // a version has.
        for (const char *comment :
             {"/*!99999 + 1 */", "/*!50700 + 1 */", "/*!50699 + 1 */", "/*!100000 + 1 */", "/*!999999 + 1 */",
              "/*M!999999 + 1 */", "/*M!50700 + 1 */", "/*M!99999 + 1 */", "/*! + 1 */", "/*M! + 1 */",
              "/*!99999 /* + 2 */ + 1 */", "/*!10000 + 1 /*!99999 + 2 */ + 4 */", "/*!SERVER + 1 */",
              "/*!ABOVE + 1 */", "/*M!SERVER + 1 */", "/*M!ABOVE + 1 */", "+ /*!1000001 */", "+ /*!0000011*/"})
            QTest::newRow(comment) << QString::fromLatin1(comment);
    }

    // What the guard reads of executable comments is what the test's server
    // runs: "SELECT 10" and a comment that adds to it (SERVER: the server's
    // own version, ABOVE: the one after it), as the server computes it and
    // as the tokens read for its version add up.
    void versionCommentsAsTheServerRuns()
    {
        QFETCH(QString, comment);
        const QSqlDatabase db = QSqlDatabase::database();
        // The version as DQReconnect reads it from the connection, checked below against what
        // SELECT VERSION() prints.
        const unsigned long version = DQReconnect::serverVersion(db);
        // As the server names itself: 10.11.19 is 101119.
        const QStringList named = Sql::value(QStringLiteral("SELECT VERSION()")).toString().section(QLatin1Char('-'), 0, 0)
                                      .split(QLatin1Char('.'));
        // The text before the first dash must split at its dots into exactly three parts.
        QCOMPARE(named.size(), 3);
        QCOMPARE(version, named.at(0).toULong() * 10000 + named.at(1).toULong() * 100 + named.at(2).toULong());
        // Both replacements change only the test's copy of the data row.
        comment.replace(QLatin1String("SERVER"), QString::number(version))
            .replace(QLatin1String("ABOVE"), QString::number(version + 1));
        const QString sql = QStringLiteral("SELECT 10 ") + comment;
        bool ok = false;
        const QVariant ran = Sql::value(sql, {}, &ok);
        // The server must run every row, so each comment here is valid SQL to it.
        QVERIFY2(ok, qPrintable(sql));
        // The lexer, given the same version, must hand back the tokens the server ran.
        DQSqlLexer lexer(sql, DQSqlReading::BackslashEscapes, version);
        DQSqlToken token;
        qlonglong sum = 0;
        // add starts true, so SELECT's 10 counts as positive. Each number after a '+' is added and
        // any number not preceded by one is subtracted, so a number the lexer returned in excess
        // would change the sum.
        bool add = true;
        while (lexer.next(&token)) {
            if (token.kind == DQSqlToken::Number) {
                sum += add ? token.value.toLongLong() : -token.value.toLongLong();
                add = false;
            } else if (token.isMark('+')) {
                add = true;
            } else if (token.kind != DQSqlToken::Word) {
                // Any token that is not a number, a '+' or a word, such as a stray comment mark,
                // fails the row with its text.
                QFAIL(qPrintable(token.value));
            }
        }
        QVERIFY(!lexer.failed());
        // The lexer's sum must equal the value the server computed.
        QCOMPARE(sum, ran.toLongLong());
    }

    void versionedWritesThroughTheGuard_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("said");
        // said is looked for only in refused rows; in the others it must be absent from the error.
        const QString unclaimed = QStringLiteral("không lấy phiên bản của phiếu");
        const QString unread = QStringLiteral("không đọc được là ghi vào bảng nào");
        QTest::newRow("a write after a comment skipped")
            << "/*!99999 SELECT 1 */ UPDATE PHIEU_SUA_CHUA SET HDID = 'x'" << true << unclaimed;
        // A write the server skips and a read it runs, so the statement is let through.
        QTest::newRow("a read after a write skipped")
            << "/*M!999999 UPDATE PHIEU_SUA_CHUA SET HDID = 'x' */ SELECT 'y'" << false << unclaimed;
        QTest::newRow("a write in a compound statement")
            << "BEGIN NOT ATOMIC UPDATE PHIEU_SUA_CHUA SET HDID = 'x'; END" << true << unread;
        QTest::newRow("a compound statement begun in a versioned comment")
            << "/*M!100000 BEGIN NOT ATOMIC */ UPDATE PHIEU_SUA_CHUA SET HDID = 'x'; END" << true << unread;
        QTest::newRow("a read of the same words")
            << "SELECT CASE WHEN 1 THEN IF(1, REPEAT('y', 1), 'n') END" << false << unread;
    }

    // Through Sql::exec outside any claim: a write the server would run is
    // refused (in the words `said`), a read is not; the header keeps its
    // invoice number.
    void versionedWritesThroughTheGuard()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        QFETCH(QString, said);
        QSqlQuery query(QSqlDatabase::database());
        QString error;
        // Sql::exec runs the text through the guard on the default connection, outside any
        // transaction or claim.
        QCOMPARE(Sql::exec(query, sql, {}, &error), !refused);
        QCOMPARE(error.contains(said), refused);
        // A read that ran yields 'y' as its first value, since both reads let through select that
        // text.
        QCOMPARE(!refused && query.next() ? query.value(0).toString() : QString(), refused ? QString() : "y");
        // No row wrote the header.
        QCOMPARE(storedRows(), QStringLiteral("-/2"));
    }

    // The roads around the guard, read in a source in their plain forms.
    void roadsAroundTheGuard_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        // The mention of m->submitAll() inside the comment is not reported; only the call itself
        // is.
        QTest::newRow("a model's own submitAll")
            << "void f(QSqlTableModel *m)\n{\n    // m->submitAll() is Sql::submitAll's\n    m->submitAll();\n}\n"
            << QStringList{"4: a table model's own submitAll()"};
        // Found: the exec of the PHIEU_SUA_CHUA update, and the prepare of the two-literal DELETE
        // that q.exec() then runs. Not found: the KHACH_HANG write, which touches no document; the
        // Sql::exec calls, which are not member calls; the commented call; and r, which is run
        // only through Sql::exec.
        QTest::newRow("a query's own writes")
            << "QSqlQuery q;\nq.exec(QStringLiteral(\"UPDATE PHIEU_SUA_CHUA SET A = 1\"));\n"
               "q.prepare(\"DELETE FROM \"\n          \"HD_DNGB_CHI_TIET\");\nq.exec();\nq.exec(\"UPDATE KHACH_HANG SET A = 1\");\n"
               "Sql::exec(q, QStringLiteral(\"UPDATE HD_DNGB SET A = 1\"));\n/* q.exec(\"CALL x\") */\n"
               "r.prepare(\"UPDATE HD_DNGB SET A = ?\");\nSql::exec(r);\n"
            << QStringList{"2: a QSqlQuery's exec of UPDATE PHIEU_SUA_CHUA SET A = 1",
                           "3: a QSqlQuery's prepare of DELETE FROM HD_DNGB_CHI_TIET"};
    }

    void roadsAroundTheGuard()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QCOMPARE(aroundTheGuard(source), found);
    }

    // No source of the program takes them (Sql::submitAll aside).
    void noneInTheProgram()
    {
        // Root of the program's sources, a path the build passes in as TORVO_SOURCE_DIR.
        const QString root = QStringLiteral(TORVO_SOURCE_DIR);
        QStringList found;
        int read = 0;
        // Every .cpp and .h file under these folders and their subfolders is read.
        for (const char *folder : {"app", "core", "models", "nhansu", "orm", "platform", "sales", "service"}) {
            QDirIterator files(root + QLatin1Char('/') + QLatin1String(folder),
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                const QString name = path.mid(root.size() + 1);
                if (name == QLatin1String("core/dataaccess.cpp"))
                    continue;
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                // Each finding is prefixed with the file's path relative to the root.
                for (const QString &road : aroundTheGuard(QString::fromUtf8(file.readAll())))
                    found << name + QLatin1Char(':') + road;
                ++read;
            }
        }
        // More than 100 files must be read, so a wrong root that finds nothing cannot pass.
        QVERIFY(read > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

private:
    // Opened in initTestCase() on the default connection and kept for the life of the test object.
    DQConnection m_layer;
};

// Generates main() and runs each private slot, with its data rows, as a test.
QTEST_MAIN(TestWriteGuard)
#include "tst_write_guard.moc"
