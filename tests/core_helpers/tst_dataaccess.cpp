// The data-access helper, the transaction guard and the notifier against the
// real database.
#include "dataaccess.h"
#include "noticerecorder.h"
#include "notifier.h"
#include "testdb.h"

#include <dqreconnect.h>

#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

// Checks the data-access helpers against a live database opened through TestDb: Sql::exec and
// Sql::value, the Transaction guard, isDuplicateKeyError, DQReconnect::userText, and Notifier with
// its NoticeRecorder. initTestCase builds two InnoDB tables: HLP_DA, and HLP_DA_CON, whose CHA
// column is a foreign key into HLP_DA. init runs before every test function; it drops the test
// trigger and empties both tables, so each function starts with no rows. Each data-driven test has
// a _data function that fills the columns and a test that reads them with QFETCH. Where a helper
// logs a warning on failure, QTest::ignoreMessage is declared before the failing call, so the test
// fails if that log line never appears.
class TstDataAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void execBindsEveryValue_data();
    void execBindsEveryValue();
    void execFailure();
    void value();
    void transactionRollsBackUnlessCommitted();
    void transactionReportsFailedBegin();
    void savepointNameMustBePlain_data();
    void savepointNameMustBePlain();
    void duplicateKey();
    void refusalsInTheClerksWords_data();
    void refusalsInTheClerksWords();
    void refusalsOfTheServer_data();
    void refusalsOfTheServer();
    void notices();
};

namespace {

// Counts HLP_DA rows that match a condition pasted into the statement text; the default "1"
// matches every row. A failed query gives an invalid QVariant, and toInt turns that into 0, so a
// failure reads as zero rows.
int rows(const QString &where = QStringLiteral("1"))
{
    return Sql::value(QStringLiteral("SELECT COUNT(*) FROM HLP_DA WHERE ") + where).toInt();
}

} // namespace

void TstDataAccess::initTestCase()
{
    TESTDB_REQUIRE();
    TestDb::open();
    // The child table is dropped before its parent because the foreign key from HLP_DA_CON blocks
    // dropping HLP_DA first; creation runs in the reverse order. The test expects an empty text
    // back from each TestDb call.
    QCOMPARE(TestDb::exec({"DROP TABLE IF EXISTS HLP_DA_CON", "DROP TABLE IF EXISTS HLP_DA",
                           "CREATE TABLE HLP_DA (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40), SO BIGINT) "
                           "ENGINE=InnoDB",
                           "CREATE TABLE HLP_DA_CON (ID INT NOT NULL PRIMARY KEY, CHA INT NOT NULL, NHO TINYINT, "
                           "NGAY DATE, FOREIGN KEY (CHA) REFERENCES HLP_DA (ID)) ENGINE=InnoDB"}),
             QString());
}

void TstDataAccess::init()
{
    // The "trigger" row of refusalsOfTheServer leaves HLP_DA_HONG behind, and it would refuse
    // every later insert into HLP_DA. IF EXISTS lets this run when no trigger exists, so its
    // result is not checked.
    TestDb::exec({"DROP TRIGGER IF EXISTS HLP_DA_HONG"});
    // The child table is listed first because its rows reference HLP_DA.
    QCOMPARE(TestDb::clear({"HLP_DA_CON", "HLP_DA"}), QString());
}

// Values reach the statement bound, whatever they hold; named placeholders
// take one value per occurrence.
void TstDataAccess::execBindsEveryValue_data()
{
    QTest::addColumn<QString>("ten");
    QTest::newRow("plain") << QStringLiteral("Công ty A");
    // Text that would end the literal early if it were pasted into the statement instead of bound.
    QTest::newRow("quote") << QStringLiteral("x' OR '1'='1");
    // Covers servers that read a backslash inside a string literal as an escape, which would turn
    // the quote into a literal character and leave "OR 1=1" outside the string.
    QTest::newRow("backslash quote") << QStringLiteral("x\\' OR 1=1 #");
    // An empty but not null text, so the row keeps a value that TEN = :ten in the test can still
    // match.
    QTest::newRow("empty") << QString(QLatin1String(""));
}

void TstDataAccess::execBindsEveryValue()
{
    QFETCH(QString, ten);
    // The sentinels show what a successful call writes: the affected count is replaced, and the
    // error text is left as it was.
    int affected = -7;
    QString error = QStringLiteral("untouched");
    // Four values fill the four positional placeholders in order. The second row's 'khac' and NULL
    // are literals, so affected counts both rows. 6050000000 is beyond the 32-bit range, which
    // checks that the BIGINT arrives without truncation.
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID, TEN, SO) VALUES (?, ?, ?), (?, 'khac', NULL)"),
                      {1, ten, Q_INT64_C(6050000000), 2}, &error, &affected));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(affected, 2);
    QSqlQuery q;
    // :ten occurs twice, so three values are given, one per occurrence in order. Row 1 matches TEN
    // = :ten. Row 2 holds 'khac' and ID 2, so (ID = 1 AND ...) is false, and exactly one row comes
    // back.
    QVERIFY(Sql::exec(q, QStringLiteral("SELECT ID, SO FROM HLP_DA WHERE TEN = :ten OR (ID = :id AND TEN <> :ten)"),
                      {ten, 1, ten}));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toLongLong(), Q_INT64_C(6050000000));
    QVERIFY(!q.next());
}

void TstDataAccess::execFailure()
{
    QString error;
    // A failed call must overwrite this sentinel with -1.
    int affected = 5;
    // The server's words (naming the table) go to the log, the user's to
    // the caller.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused by the server:.*HLP_NO_SUCH")));
    // The missing table yields the error-1146 wording, which names the table and asks for the
    // upgrade script; it is the same text as the "no such table" row of refusalsInTheClerksWords.
    QVERIFY(!Sql::exec(QStringLiteral("INSERT INTO HLP_NO_SUCH (ID) VALUES (?)"), {1}, &error, &affected));
    QCOMPARE(error, QStringLiteral("Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi 1146): cơ sở dữ "
                                   "liệu thiếu bảng HLP_NO_SUCH mà chương trình cần. Cơ sở dữ liệu cũ hơn chương "
                                   "trình: xin báo người quản trị chạy bản nâng cấp db/upgrade.sql của chương trình "
                                   "trên cơ sở dữ liệu này (dữ liệu đã có được giữ nguyên)."));
    QCOMPARE(affected, -1);

    QSqlQuery q;
    error.clear();
    // With the QSqlQuery overload, the text given back is exactly what DQReconnect::userText makes
    // of the query's own lastError, whatever the syntax error's number.
    QVERIFY(!Sql::exec(q, QStringLiteral("SELEC 1"), {}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(DQReconnect::userText(q.lastError()), error);
    // Without a place for the text the failure is still told.
    QVERIFY(!Sql::exec(QStringLiteral("SELEC 1")));
}

// A value, no row (ok, invalid) and a failure (not ok) are told apart.
void TstDataAccess::value()
{
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID, TEN) VALUES (?, ?)"), {4, QStringLiteral("bốn")}));
    bool ok = false;
    QString error;
    QCOMPARE(Sql::value(QStringLiteral("SELECT TEN FROM HLP_DA WHERE ID = ?"), {4}, &ok, &error).toString(),
             QStringLiteral("bốn"));
    QVERIFY(ok);
    // ID 5 does not exist. The call still succeeds (ok stays true), and it returns an invalid
    // QVariant rather than an empty one.
    const QVariant none = Sql::value(QStringLiteral("SELECT TEN FROM HLP_DA WHERE ID = ?"), {5}, &ok, &error);
    QVERIFY(ok);
    QVERIFY(!none.isValid());
    QVERIFY(error.isEmpty());
    // A failed query also returns an invalid QVariant; only ok and the error text tell it apart
    // from "no row".
    QVERIFY(!Sql::value(QStringLiteral("SELECT TEN FROM HLP_NO_SUCH"), {}, &ok, &error).isValid());
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
}

void TstDataAccess::transactionRollsBackUnlessCommitted()
{
    {
        Transaction tx;
        // ok() is true while the guard holds an open transaction.
        QVERIFY(tx.ok());
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")));
        // The insert is visible on the same connection before any commit.
        QCOMPARE(rows(), 1);
        // Leaving the scope (a return on a failed step) undoes it.
    }
    // Destroying an uncommitted guard rolled the insert back.
    QCOMPARE(rows(), 0);
    {
        Transaction tx;
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (2)")));
        QVERIFY(tx.commit());
        // After a commit the guard no longer holds a transaction, so ok() is false, but errorText
        // stays empty because nothing failed.
        QVERIFY(!tx.ok());
        QVERIFY(tx.errorText().isEmpty());
    }
    QCOMPARE(rows(), 1);
    {
        Transaction tx;
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (3)")));
        // An explicit rollback also ends the transaction, so the later commit has nothing to
        // commit.
        tx.rollback();
        QVERIFY(!tx.ok());
        // Nothing left to commit: refused, and the row stays undone.
        QVERIFY(!tx.commit());
    }
    QCOMPARE(rows(), 1);
}

void TstDataAccess::transactionReportsFailedBegin()
{
    // The connection is added but never opened, so the guard's begin fails at construction and
    // commit is refused as well.
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("hlp_closed"));
    {
        Transaction tx(closed);
        QVERIFY(!tx.ok());
        QVERIFY(!tx.commit());
    }
    // The handle is dropped before removeDatabase because Qt warns when a connection is removed
    // while a QSqlDatabase copy still refers to it. The guard was already destroyed with its
    // scope.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("hlp_closed"));
}

// A savepoint's name goes into the statement's text: any but a plain name is
// refused before anything reaches the server, and the transaction goes on
// whole (its own savepoint still there, nothing else run, nothing left open
// for the next transaction to commit).
void TstDataAccess::savepointNameMustBePlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("second statement") << QStringLiteral("p; INSERT INTO HLP_DA (ID) VALUES (9)");
    // If this name were split and run, the second statement would fail on the missing table and
    // could leave an error behind.
    QTest::newRow("failing second statement") << QStringLiteral("p; INSERT INTO HLP_NO_SUCH (ID) VALUES (9)");
    // Tries to close a backtick-quoted identifier and comment out the rest of the line.
    QTest::newRow("backtick") << QStringLiteral("p`; INSERT INTO HLP_DA (ID) VALUES (9); -- ");
    QTest::newRow("quote") << QStringLiteral("p'q");
    // Names may contain digits, as p_1 below shows, but may not start with one.
    QTest::newRow("digit first") << QStringLiteral("1p");
    QTest::newRow("space") << QStringLiteral("p q");
    QTest::newRow("line end") << QStringLiteral("p\n");
    QTest::newRow("letter outside ASCII") << QStringLiteral("điểm");
    // A null name is refused like the others, and the refusal text shows it as "".
    QTest::newRow("empty") << QString();
}

void TstDataAccess::savepointNameMustBePlain()
{
    QFETCH(QString, name);
    // The refusal text embeds the name exactly as given.
    const QString refused = QStringLiteral("Tên điểm lưu không hợp lệ: \"%1\"").arg(name);
    // The statements the session was sent so far (reading it is sent too).
    const auto sent = [] {
        return Sql::value(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                         "WHERE VARIABLE_NAME = 'QUESTIONS'"))
            .toLongLong();
    };
    const qlonglong first = sent();
    // The cost of one call to sent(), measured rather than assumed.
    const qlonglong reading = sent() - first;
    {
        Transaction tx;
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")));
        // Savepoint p_1 sits between row 1 and row 2.
        QVERIFY2(tx.savepoint(QStringLiteral("p_1")), qPrintable(tx.errorText()));
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (2)")));
        const qlonglong before = sent();
        QVERIFY(!tx.savepoint(name));
        QCOMPARE(tx.errorText(), refused);
        // The growth since before equals only the reading itself, so the refused savepoint sent
        // nothing to the server.
        QCOMPARE(sent() - before, reading);
        QVERIFY(!tx.rollbackTo(name));
        QCOMPARE(tx.errorText(), refused);
        // Two readings and nothing else: rollbackTo with the bad name also sent nothing.
        QCOMPARE(sent() - before, 2 * reading);
        // A refused name does not end the transaction.
        QVERIFY(tx.ok());
        // Rolling back to p_1 undoes only row 2. This proves the guard's own savepoint survived
        // the refused calls.
        QVERIFY2(tx.rollbackTo(QStringLiteral("p_1")), qPrintable(tx.errorText()));
        QCOMPARE(rows(), 1);
        tx.rollback();
    }
    // The rollback undid row 1. No stray row such as ID 9 remains.
    QCOMPARE(rows(), 0);
    {
        Transaction next;
        // A new transaction commits nothing, so none of the injected statements was left pending
        // from the one before.
        QVERIFY(next.commit());
    }
    QCOMPARE(rows(), 0);
}

void TstDataAccess::duplicateKey()
{
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")));
    QSqlQuery q;
    QString error;
    QVERIFY(!Sql::exec(q, QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (?)"), {1}, &error));
    QVERIFY(isDuplicateKeyError(q.lastError()));
    QVERIFY(isDuplicateKeyError(error));
    // A 50-character TEN in a VARCHAR(40) column fails for length, not for a key, so both
    // overloads must say it is not a duplicate.
    QVERIFY(!Sql::exec(q, QStringLiteral("INSERT INTO HLP_DA (ID, TEN) VALUES (?, ?)"), {2, QString(50, QLatin1Char('x'))},
                       &error));
    QVERIFY(!isDuplicateKeyError(q.lastError()));
    QVERIFY(!isDuplicateKeyError(error));
    // An empty error object and an empty text are never duplicates.
    QVERIFY(!isDuplicateKeyError(QSqlError()));
    QVERIFY(!isDuplicateKeyError(QString()));
}

// What the user is told of a refused statement, by the server's error
// number: what was refused, in Vietnamese, naming the column where the
// server does; the server's own words go to the log. A lost connection says
// so as before.
void TstDataAccess::refusalsInTheClerksWords_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    // The shared opening of every "change not accepted" message.
    const QString khong = QStringLiteral("Máy chủ cơ sở dữ liệu không nhận thay đổi này: ");
    QTest::newRow("value missing") << "1364" << "Field 'VTPTID' doesn't have a default value"
                                   << khong + "thiếu giá trị bắt buộc ở cột VTPTID.";
    QTest::newRow("null") << "1048" << "Column 'TEN' cannot be null" << khong + "thiếu giá trị bắt buộc ở cột TEN.";
    QTest::newRow("duplicate") << "1062" << "Duplicate entry 'PB17070001' for key 'SOPHIEUID'"
                               << khong + "trùng với dữ liệu đã có (mã hoặc số này đã được dùng).";
    // Error 1586 is the server's duplicate-key error that names the key; it gets the same wording
    // as 1062.
    QTest::newRow("duplicate, key named") << "1586" << "Duplicate entry 'x' for key 'K'"
                                          << khong + "trùng với dữ liệu đã có (mã hoặc số này đã được dùng).";
    QTest::newRow("too long") << "1406" << "Data too long for column 'TEN' at row 1"
                              << khong + "giá trị ở cột TEN dài quá mức cột chứa được.";
    QTest::newRow("out of range") << "1264" << "Out of range value for column 'SO' at row 1"
                                  << khong + "giá trị ở cột SO vượt quá giới hạn cho phép.";
    // The server names no column here, so the message falls back to "a value" without a column.
    QTest::newRow("out of range, no column") << "1690" << "BIGINT value is out of range in '`a` * 10'"
                                             << khong + "một giá trị vượt quá giới hạn cho phép.";
    // From a column named as schema.table.column in backticks, only the last part is shown.
    QTest::newRow("wrong kind") << "1366" << "Incorrect integer value: 'abc' for column `torvo`.`HLP_DA`.`SO` at row 1"
                                << khong + "giá trị ở cột SO không đúng kiểu dữ liệu của cột (số, ngày tháng...).";
    QTest::newRow("wrong date") << "1292" << "Incorrect date value: '2017-02-30' for column `t`.`T`.`NGAY` at row 1"
                                << khong + "giá trị ở cột NGAY không đúng kiểu dữ liệu của cột (số, ngày tháng...).";
    QTest::newRow("no such reference")
        << "1452"
        << "Cannot add or update a child row: a foreign key constraint fails (`t`.`HLP_DA_CON`, CONSTRAINT "
           "`HLP_DA_CON_ibfk_1` FOREIGN KEY (`CHA`) REFERENCES `HLP_DA` (`ID`))"
        << khong + "mục ở cột CHA không có trong cơ sở dữ liệu (có thể đã bị xóa).";
    QTest::newRow("still used")
        << "1451"
        << "Cannot delete or update a parent row: a foreign key constraint fails (`t`.`HLP_DA_CON`, CONSTRAINT "
           "`HLP_DA_CON_ibfk_1` FOREIGN KEY (`CHA`) REFERENCES `HLP_DA` (`ID`))"
        << khong + "dữ liệu này đang được dùng ở nơi khác (chứng từ hoặc danh mục khác nhắc tới nó), không xóa hay "
                   "đổi mã được.";
    // Lock timeout and deadlock share one message asking the user to retry shortly.
    const QString khoa = QStringLiteral("Dữ liệu này đang được người dùng khác cập nhật cùng lúc, máy chủ cơ sở dữ "
                                        "liệu chưa thực hiện thay đổi. Xin thử lại sau giây lát.");
    QTest::newRow("lock wait") << "1205" << "Lock wait timeout exceeded; try restarting transaction" << khoa;
    QTest::newRow("deadlock") << "1213" << "Deadlock found when trying to get lock; try restarting transaction"
                              << khoa;
    const QString kiemTra = khong + QStringLiteral("dữ liệu không qua được quy tắc kiểm tra của cơ sở dữ liệu.");
    // A trigger's own message text is not passed on; the user gets the generic check-rule wording.
    QTest::newRow("trigger") << "1644" << "khong cho sua" << kiemTra;
    QTest::newRow("check") << "4025" << "CONSTRAINT `c` failed for `t`.`T`" << kiemTra;
    // A table or a column the program needs and the database lacks: made
    // by an older schema, it wants the upgrade.
    const QString cu = QStringLiteral(" Cơ sở dữ liệu cũ hơn chương trình: xin báo người quản trị chạy bản nâng cấp "
                                      "db/upgrade.sql của chương trình trên cơ sở dữ liệu này (dữ liệu đã có được "
                                      "giữ nguyên).");
    // Errors about missing tables or columns carry the server's error number through %1.
    const QString lenh = QStringLiteral("Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi %1): ");
    QTest::newRow("no such table") << "1146" << "Table 'torvo.DAU_LUU' doesn't exist"
                                   << lenh.arg(1146) + "cơ sở dữ liệu thiếu bảng DAU_LUU mà chương trình cần." + cu;
    // The table alias is dropped: p.PHIEN_BAN is shown as PHIEN_BAN.
    QTest::newRow("no such column") << "1054" << "Unknown column 'p.PHIEN_BAN' in 'field list'"
                                    << lenh.arg(1054) + "cơ sở dữ liệu thiếu cột PHIEN_BAN mà chương trình cần." + cu;
    QTest::newRow("no such column, unqualified") << "1054" << "Unknown column 'X' in 'where clause'"
                                                 << lenh.arg(1054) + "cơ sở dữ liệu thiếu cột X mà chương trình cần."
                                                        + cu;
    // When no table name can be read from the server's text, the message speaks of "a table or
    // column".
    QTest::newRow("no such table, not named") << "1146" << "no such table"
                                              << lenh.arg(1146)
                                                     + "cơ sở dữ liệu thiếu bảng hoặc cột mà chương trình cần." + cu;
    // Any other number gets the code plus advice to tell the administrator if it happens again.
    QTest::newRow("other") << "1142" << "INSERT command denied to user 'torvo'@'localhost' for table `t`.`T`"
                           << "Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi 1142). Nếu lỗi lặp lại, "
                              "xin báo người quản trị.";
    // With no native code, the message carries no number at all.
    QTest::newRow("no number") << "" << "No Fields to update"
                               << "Không thực hiện được lệnh với cơ sở dữ liệu. Nếu lỗi lặp lại, xin báo người quản "
                                  "trị.";
    // Lost connections take DQReconnect's own text instead of a refusal.
    QTest::newRow("lost") << "2013" << "Lost connection to server during query" << DQReconnect::notRunText();
}

void TstDataAccess::refusalsInTheClerksWords()
{
    QFETCH(QString, code);
    QFETCH(QString, server);
    QFETCH(QString, user);
    // The error is built by hand, with the server's text as the database text and the number as
    // the native code, so no server is needed for these rows.
    const QSqlError error(QStringLiteral("QMYSQL: Unable to execute statement"), server, QSqlError::StatementError,
                          code);
    const bool lost = code == QLatin1String("2013");
    // The log line is anchored at its start, and its prefix depends on whether the connection was
    // lost. The server's text is escaped because it holds regex characters such as parentheses and
    // '*'.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^%1: %2")
                                                              .arg(lost ? "connection lost" : "refused by the server",
                                                                   QRegularExpression::escape(server))));
    const QString told = DQReconnect::userText(error);
    QCOMPARE(told, user);
    // NoticeRecorder::hasDriverEnglish must be false for the text the user is told.
    QVERIFY2(!NoticeRecorder::hasDriverEnglish(told), qPrintable(told));
    // isDuplicateKeyError also recognises the user-facing text, and only for the rows numbered
    // 1062 and 1586.
    QCOMPARE(isDuplicateKeyError(told), error.nativeErrorCode() == QLatin1String("1062")
                                            || error.nativeErrorCode() == QLatin1String("1586"));
}

// The same against the server itself: its texts as it writes them give the
// same words, with the column each refusal names.
void TstDataAccess::refusalsOfTheServer_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("user");
    const QString khong = QStringLiteral("Máy chủ cơ sở dữ liệu không nhận thay đổi này: ");
    // A parent row with ID 1, for rows that need an existing parent or an existing key.
    const QStringList mot{QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")};
    // ID has no default and is not given, so the server refuses the row and names ID.
    QTest::newRow("value missing") << QStringList() << "INSERT INTO HLP_DA (TEN) VALUES ('a')"
                                   << khong + "thiếu giá trị bắt buộc ở cột ID.";
    QTest::newRow("null") << QStringList() << "INSERT INTO HLP_DA (ID) VALUES (NULL)"
                          << khong + "thiếu giá trị bắt buộc ở cột ID.";
    QTest::newRow("duplicate") << mot << "INSERT INTO HLP_DA (ID) VALUES (1)"
                               << khong + "trùng với dữ liệu đã có (mã hoặc số này đã được dùng).";
    // 41 characters, one more than TEN's VARCHAR(40) holds.
    QTest::newRow("too long") << QStringList() << "INSERT INTO HLP_DA (ID, TEN) VALUES (1, REPEAT('x', 41))"
                              << khong + "giá trị ở cột TEN dài quá mức cột chứa được.";
    // 300 does not fit the TINYINT column NHO.
    QTest::newRow("out of range") << mot << "INSERT INTO HLP_DA_CON (ID, CHA, NHO) VALUES (1, 1, 300)"
                                  << khong + "giá trị ở cột NHO vượt quá giới hạn cho phép.";
    QTest::newRow("wrong kind") << QStringList() << "INSERT INTO HLP_DA (ID, SO) VALUES (1, 'abc')"
                                << khong + "giá trị ở cột SO không đúng kiểu dữ liệu của cột (số, ngày tháng...).";
    // 30 February is not a date, so the server refuses the value and names NGAY.
    QTest::newRow("wrong date") << mot << "INSERT INTO HLP_DA_CON (ID, CHA, NGAY) VALUES (1, 1, '2017-02-30')"
                                << khong + "giá trị ở cột NGAY không đúng kiểu dữ liệu của cột (số, ngày tháng...).";
    // No HLP_DA row has ID 7, so the foreign key on CHA refuses the insert.
    QTest::newRow("no such reference") << QStringList() << "INSERT INTO HLP_DA_CON (ID, CHA) VALUES (1, 7)"
                                       << khong + "mục ở cột CHA không có trong cơ sở dữ liệu (có thể đã bị xóa).";
    // A parent that has a child row cannot be deleted.
    QTest::newRow("still used") << QStringList{mot.first(), "INSERT INTO HLP_DA_CON (ID, CHA) VALUES (1, 1)"}
                                << "DELETE FROM HLP_DA WHERE ID = 1"
                                << khong + "dữ liệu này đang được dùng ở nơi khác (chứng từ hoặc danh mục khác nhắc "
                                           "tới nó), không xóa hay đổi mã được.";
    // The trigger's SIGNAL with SQLSTATE '45000' reaches the client as a trigger refusal. init
    // drops the trigger before the next test.
    QTest::newRow("trigger") << QStringList{"CREATE TRIGGER HLP_DA_HONG BEFORE INSERT ON HLP_DA FOR EACH ROW SIGNAL "
                                            "SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho them'"}
                             << "INSERT INTO HLP_DA (ID) VALUES (1)"
                             << khong + "dữ liệu không qua được quy tắc kiểm tra của cơ sở dữ liệu.";
    const QString cu = QStringLiteral(" Cơ sở dữ liệu cũ hơn chương trình: xin báo người quản trị chạy bản nâng cấp "
                                      "db/upgrade.sql của chương trình trên cơ sở dữ liệu này (dữ liệu đã có được "
                                      "giữ nguyên).");
    QTest::newRow("no such table") << QStringList() << "INSERT INTO HLP_DA_MOI (ID) VALUES (1)"
                                   << "Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi 1146): cơ sở dữ "
                                      "liệu thiếu bảng HLP_DA_MOI mà chương trình cần." + cu;
    // The alias d is dropped, and only MOI is shown, just as with p.PHIEN_BAN above.
    QTest::newRow("no such column") << QStringList() << "UPDATE HLP_DA d SET d.SO = 1 WHERE d.MOI = 2"
                                    << "Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi 1054): cơ sở dữ "
                                       "liệu thiếu cột MOI mà chương trình cần." + cu;
}

void TstDataAccess::refusalsOfTheServer()
{
    QFETCH(QStringList, before);
    QFETCH(QString, sql);
    QFETCH(QString, user);
    // Most rows need no setup, and an empty list is expected to give back an empty text too.
    QCOMPARE(TestDb::exec(before), QString());
    // Only the prefix is matched, since the rest is the server's own wording.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refused by the server: ")));
    QString error;
    QVERIFY(!Sql::exec(sql, {}, &error));
    QCOMPARE(error, user);
    QVERIFY2(!NoticeRecorder::hasDriverEnglish(error), qPrintable(error));
}

// The recorder sees each notice with its kind, title, text and buttons, and
// gives the answers it was set (the first button when none is left).
void TstDataAccess::notices()
{
    // While the recorder exists, notices sent through Notifier are recorded, and answered from its
    // answers list.
    NoticeRecorder recorder;
    Notifier::warning(nullptr, QStringLiteral("Error"), QStringLiteral("Không thể lưu"));
    Notifier::information(nullptr, QStringLiteral("Thông tin"), QStringLiteral("Đã lưu"));
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("Error|Không thể lưu"), QStringLiteral("Thông tin|Đã lưu")}));
    // Each notice keeps the icon its Notifier call chose.
    QCOMPARE(recorder.notices.at(0).icon, QMessageBox::Warning);
    QCOMPARE(recorder.notices.at(1).icon, QMessageBox::Information);

    // No answer is queued, so the first button, "Có", is taken, and ask reports yes.
    QVERIFY(Notifier::ask(nullptr, QStringLiteral("Xóa"), QStringLiteral("Chắc không?")));
    QCOMPARE(recorder.notices.last().customButtons, QStringList({QStringLiteral("Có"), QStringLiteral("Không")}));
    // Answer 1 picks the second of the two custom buttons, so the next ask reports no.
    recorder.answers << 1;
    QVERIFY(!Notifier::ask(nullptr, QStringLiteral("Xóa"), QStringLiteral("Chắc không?")));
    recorder.answers << QMessageBox::No;
    // The queued QMessageBox::No is used here. The next question finds the list empty, takes the
    // first button, and gets Yes.
    QCOMPARE(Notifier::question(nullptr, QStringLiteral("Hỏi"), QStringLiteral("?")), QMessageBox::No);
    QCOMPARE(Notifier::question(nullptr, QStringLiteral("Hỏi"), QStringLiteral("?")), QMessageBox::Yes);
    // Two plain notices, two asks and two questions.
    QCOMPARE(recorder.count(), 6);

    // A recorder inside another answers alone and gives the outer one back.
    {
        NoticeRecorder inner;
        Notifier::critical(nullptr, QStringLiteral("Lỗi"), QStringLiteral("trong"));
        // The inner recorder takes this notice, so the outer count stays at 6.
        QCOMPARE(inner.count(), 1);
    }
    Notifier::critical(nullptr, QStringLiteral("Lỗi"), QStringLiteral("ngoài"));
    // Once the inner recorder is destroyed, the outer one records again.
    QCOMPARE(recorder.count(), 7);
    QCOMPARE(recorder.notices.last().icon, QMessageBox::Critical);
}

// Runs the tests with a QCoreApplication and no GUI application object.
QTEST_GUILESS_MAIN(TstDataAccess)
#include "tst_dataaccess.moc"
