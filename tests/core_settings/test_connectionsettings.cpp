/*
 * Checks how connection settings are stored and used: the password cipher, the connect.conf file,
 * opening the database from it, and the settings dialog that edits it. init moves the working
 * directory into a fresh temporary directory and clears TORVO_CONNECT_KEY, so connect.conf is
 * written there and the default key text applies; cleanup undoes both. The cipher functions
 * compare against fixed stored forms, the file functions read the file back raw with QSettings,
 * and the dialog functions drive the dialog through its named child widgets. Functions that need a
 * real server are guarded by TESTDB_REQUIRE and take the server's details from the TORVO_DB_*
 * variables.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <connectionsettings.h>
#include <dialog_setting.h>
#include <dqconnection.h>

#include "noticerecorder.h"
#include "testdb.h"

// The connection settings file, its cipher and the settings dialog.
class TestConnectionSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void fixedVectors_data();
    void fixedVectors();
    void storedFormIsUpperHexAndDeterministic();
    void damagedValues_data();
    void damagedValues();
    void keyTextComesFromSetting();

    void fileWriteAndRead();
    void fileReadableByOwnerOnly();
    void missingFileReadsEmpty();
    void openFromSettings();

    void dialogShowsStoredValuesButNoPassword();
    void reportSourceGetsConnectionButNoPassword();
    void dialogSaveKeepsOrReplacesPassword();
    void dialogTestLeavesLiveConnection();
    void dialogSaveReopensDatabaseAndRecordLayer();

private:
    // Owned per test function: made in init and deleted in cleanup, which removes the directory
    // and everything written into it.
    QTemporaryDir *m_dir = nullptr;
    // The working directory from before init; cleanup restores it so later code is not left inside
    // a deleted directory.
    QString m_oldCwd;
};

void TestConnectionSettings::init()
{
    // Cleared first so that a key left in the environment by the runner or an earlier function
    // cannot change the cipher.
    qunsetenv("TORVO_CONNECT_KEY");
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir();
    QVERIFY(m_dir->isValid());
    QDir::setCurrent(m_dir->path());
}

void TestConnectionSettings::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
    qunsetenv("TORVO_CONNECT_KEY");
}

void TestConnectionSettings::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString("");
    QTest::newRow("ascii") << QString("abc");
    QTest::newRow("one block exactly") << QString("0123456789abcdef");
    QTest::newRow("vietnamese") << QString("mật khẩu đ");
    QTest::newRow("quotes and backslash") << QString("a'b\"c\\d;--");
    QTest::newRow("long") << QString(100, QChar('x'));
}

void TestConnectionSettings::roundTrip()
{
    QFETCH(QString, plain);
    const QString stored = ConnectionSettings::encryptSetting(plain);
    const int bytes = plain.toUtf8().size();
    // The stored form is hex of whole 16-byte blocks, and one block is always added, at two hex
    // digits per byte: 3 bytes give 32 characters, exactly 16 bytes give 64, and the empty string
    // still gives 32. Length is counted in UTF-8 bytes, so each Vietnamese letter counts as more
    // than one.
    QCOMPARE(stored.size(), 32 * (bytes / 16 + 1));
    QCOMPARE(ConnectionSettings::decryptSetting(stored), plain);
}

// Checked once against: printf %s "$PLAIN" | openssl enc -aes-256-cbc
//   -K "$(printf %s "$KEYTEXT" | sha256sum | cut -d' ' -f1)" -iv 0...0 | xxd -p -u
void TestConnectionSettings::fixedVectors_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString("") << QString("407476CED0390D0719D48AA09FCEF13C");
    QTest::newRow("admin") << QString("admin") << QString("E932F21228AE56F2BFC2DBB478C00307");
    QTest::newRow("16 bytes") << QString("0123456789abcdef")
                              << QString("439EEDF9E201FEC239854C00D5D0291F208A3A3053ABF34F247FC5289E4AE6F8");
    QTest::newRow("utf-8") << QString("mật khẩu đ") << QString("CBCD97458134CF29FD5681CD8E0A715C");
}

void TestConnectionSettings::fixedVectors()
{
    QFETCH(QString, plain);
    QFETCH(QString, stored);
    // Each pair is checked both ways, so a change to the key, the mode or the padding fails here
    // even when round trips still pass.
    QCOMPARE(ConnectionSettings::encryptSetting(plain), stored);
    QCOMPARE(ConnectionSettings::decryptSetting(stored), plain);
}

void TestConnectionSettings::storedFormIsUpperHexAndDeterministic()
{
    const QString a = ConnectionSettings::encryptSetting("Secret-123");
    QVERIFY(QRegularExpression("^[0-9A-F]+$").match(a).hasMatch());
    // Encrypting the same text twice gives the same result, so an unchanged password always writes
    // the same value to the file.
    QCOMPARE(ConnectionSettings::encryptSetting("Secret-123"), a);
    // A value typed by hand in lower case deciphers the same.
    QCOMPARE(ConnectionSettings::decryptSetting(a.toLower()), QString("Secret-123"));
}

void TestConnectionSettings::damagedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString("") << QString("");
    // This value is two hex digits short of a whole block, so nothing deciphers and the result is
    // empty.
    QTest::newRow("not a whole block") << QString("407476CED0390D0719D48AA09FCEF1") << QString("");
    // Last block damaged: the first block's text survives.
    QTest::newRow("bad padding") << QString("439EEDF9E201FEC239854C00D5D0291F208A3A3053ABF34F247FC5289E4AE6F9")
                                 << QString("0123456789abcdef");
}

void TestConnectionSettings::damagedValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    // Every damaged row expects the debug line starting "Loi nek "; ignoreMessage also fails the
    // row if that line is not printed. The bad-padding value differs from the 16-byte vector only
    // in its last hex digit.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Loi nek "));
    QCOMPARE(ConnectionSettings::decryptSetting(stored), plain);
}

void TestConnectionSettings::keyTextComesFromSetting()
{
    // With the variable unset, keyText falls back to the built-in text, whose length is pinned at
    // 69 characters.
    QCOMPARE(ConnectionSettings::keyText(), ConnectionSettings::defaultKeyText());
    QCOMPARE(ConnectionSettings::defaultKeyText().size(), 69);
    qputenv("TORVO_CONNECT_KEY", "OTHERKEY");
    QCOMPARE(ConnectionSettings::keyText(), QString("OTHERKEY"));
    // The environment holds UTF-8, the same text as the settings store would give.
    qputenv("TORVO_CONNECT_KEY", QString::fromUtf8("khóa Đ").toUtf8());
    QCOMPARE(ConnectionSettings::keyText(), QString::fromUtf8("khóa Đ"));
    // Back to an ASCII key, so that the stored form below can be compared with a fixed value.
    qputenv("TORVO_CONNECT_KEY", "OTHERKEY");
    // Checked with openssl like the fixed vectors.
    QCOMPARE(ConnectionSettings::encryptSetting("admin"), QString("26261C83A9D9B04184FE543DC874CDC1"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Loi nek "));
    // A value made under the default key does not come back as "admin" under another key, and the
    // failure is reported by the same debug line.
    QVERIFY(ConnectionSettings::decryptSetting("E932F21228AE56F2BFC2DBB478C00307") != QString("admin"));
}

void TestConnectionSettings::fileWriteAndRead()
{
    // The password carries a quote and a backslash to show that both pass through the cipher and
    // the INI file unchanged.
    QVERIFY(ConnectionSettings::write("db.example", "torvo", "pw'\\1", "sales", 3307));
    {
        // Scoped so this raw reader is destroyed before ConnectionSettings::read opens the same
        // file.
        QSettings raw(QDir::current().filePath("connect.conf"), QSettings::IniFormat);
        raw.beginGroup("Default");
        QCOMPARE(raw.value("ip").toString(), QString("db.example"));
        QCOMPARE(raw.value("user").toString(), QString("torvo"));
        QCOMPARE(raw.value("db").toString(), QString("sales"));
        // The file holds the enciphered form of the password, never the plain text.
        QCOMPARE(raw.value("pass").toString(), ConnectionSettings::encryptSetting("pw'\\1"));
        QCOMPARE(raw.value("port").toInt(), 3307);
    }
    ConnectionSettings::Values v = ConnectionSettings::read();
    QCOMPARE(v.host, QString("db.example"));
    QCOMPARE(v.user, QString("torvo"));
    QCOMPARE(v.password, QString("pw'\\1"));
    QCOMPARE(v.database, QString("sales"));
    QCOMPARE(v.port, 3307);

    // A null password and no port keep what is stored.
    QVERIFY(ConnectionSettings::write("h2", "u2", QString(), "d2"));
    v = ConnectionSettings::read();
    QCOMPARE(v.host, QString("h2"));
    QCOMPARE(v.password, QString("pw'\\1"));
    QCOMPARE(v.port, 3307);
}

// The file holds the enciphered password: owner only when made, and again
// when rewritten, by the function or the dialog, over a file others could
// read.
void TestConnectionSettings::fileReadableByOwnerOnly()
{
    // Expected permissions: read and write for the owner, nothing for the group or others.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto mode = [] {
        // ReadUser and WriteUser follow the owner's bits; drop them.
        return QFile::permissions(ConnectionSettings::fileName())
               & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    // Port 1 on the loopback refuses at once when the dialog reopens.
    QVERIFY(ConnectionSettings::write("127.0.0.1", "u", "secret", "d", 1));
    QCOMPARE(mode(), owner);
    // Widened by hand to group and other read, so the rewrite has to narrow the permissions again.
    QVERIFY(QFile::setPermissions(ConnectionSettings::fileName(),
                                  owner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(ConnectionSettings::write("127.0.0.1", "u", "secret2", "d", 1));
    QCOMPARE(mode(), owner);
    QCOMPARE(ConnectionSettings::read().password, QString("secret2"));

    QVERIFY(QFile::setPermissions(ConnectionSettings::fileName(),
                                  owner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The dialog's OK button writes the file through its own path, which must narrow the
    // permissions in the same way.
    Dialog_setting dialog;
    dialog.findChild<QLineEdit *>("linedialog_pass")->setText("secret3");
    dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(mode(), owner);
    QCOMPARE(ConnectionSettings::read().password, QString("secret3"));
}

void TestConnectionSettings::missingFileReadsEmpty()
{
    // A missing file is reported by the debug line, and read still returns empty fields with the
    // default port 3306.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Loi nek "));
    const ConnectionSettings::Values v = ConnectionSettings::read();
    QVERIFY(v.host.isEmpty() && v.user.isEmpty() && v.password.isEmpty() && v.database.isEmpty());
    QCOMPARE(v.port, 3306);
}

void TestConnectionSettings::openFromSettings()
{
    TESTDB_REQUIRE();
    const QString host = qEnvironmentVariable("TORVO_DB_HOST");
    const int port = qEnvironmentVariableIntValue("TORVO_DB_PORT");
    const QString user = qEnvironmentVariable("TORVO_DB_USER");
    const QString name = qEnvironmentVariable("TORVO_DB_NAME");

    // A wrong password first: openFromSettings returns false and logs the failed connect.
    QVERIFY(ConnectionSettings::write(host, user, "wrong password", name, port));
    {
        // Scoped so this failed attempt is destroyed before the second one opens.
        ConnectionSettings settings;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Khong the ket noi toi Server"));
        QVERIFY(!settings.openFromSettings());
    }
    QVERIFY(ConnectionSettings::write(host, user, qEnvironmentVariable("TORVO_DB_PASS"), name, port));
    ConnectionSettings settings;
    QVERIFY(settings.openFromSettings());
    QVERIFY(settings.database().isOpen());
    // The working connection is the application's default connection and uses the MySQL driver.
    QCOMPARE(settings.database().connectionName(), QString(QSqlDatabase::defaultConnection));
    QCOMPARE(settings.database().driverName(), QString("QMYSQL"));
}

// The report's first data source gets host, database and user; the password
// never lands in the template, and a missing file only leaves a debug line.
void TestConnectionSettings::reportSourceGetsConnectionButNoPassword()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        QFile f(dir.filePath("r.lrxml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Source a carries a stale password attribute that must disappear; source b comes second
        // and must be left without connection details.
        f.write("<report title=\"Báo giá\"><datasource name=\"a\" password=\"old\">SELECT 1</datasource>"
                "<datasource name=\"b\">SELECT 2</datasource></report>");
    }
    Dialog_setting d;
    d.reportFolder = dir.path();
    d.host = QStringLiteral("db.example");
    d.db = QStringLiteral("sales");
    d.user = QStringLiteral("torvo");
    d.pass = QStringLiteral("secret-pw");
    d.ganNguonDuLieuBaoCao(QStringLiteral("r.lrxml"));
    QFile f(dir.filePath("r.lrxml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("host=\"db.example\"")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("database=\"sales\"")));
    QVERIFY(text.contains(QStringLiteral("user=\"torvo\"")));
    QVERIFY(!text.contains(QStringLiteral("password")));
    QVERIFY(!text.contains(QStringLiteral("secret-pw")));
    QVERIFY(text.contains(QStringLiteral("Báo giá")));
    // Only one host attribute appears, so the second data source was not filled.
    QCOMPARE(text.count(QStringLiteral("host=")), 1);
    // The rewritten file keeps its non-ASCII title and ends with a newline after the root element.
    QVERIFY(text.endsWith(QStringLiteral("</report>\n")));

    // With a folder that does not exist, the call only prints this debug line.
    QTest::ignoreMessage(QtDebugMsg, "Khong the read or write file");
    d.reportFolder = dir.filePath("missing");
    d.ganNguonDuLieuBaoCao(QStringLiteral("r.lrxml"));
}

void TestConnectionSettings::dialogShowsStoredValuesButNoPassword()
{
    QVERIFY(ConnectionSettings::write("h", "u", "secret", "d", 3306));
    Dialog_setting dialog;
    QCOMPARE(dialog.findChild<QLineEdit *>("linedialog_ip")->text(), QString("h"));
    QCOMPARE(dialog.findChild<QLineEdit *>("linedialog_user")->text(), QString("u"));
    QCOMPARE(dialog.findChild<QLineEdit *>("linedialog_db")->text(), QString("d"));
    // The stored password is never put back into the field; the field stays empty and masked.
    QVERIFY(dialog.findChild<QLineEdit *>("linedialog_pass")->text().isEmpty());
    QCOMPARE(dialog.findChild<QLineEdit *>("linedialog_pass")->echoMode(), QLineEdit::Password);
    // The window title shows the application's directory.
    QCOMPARE(dialog.windowTitle(), QCoreApplication::applicationDirPath());
}

void TestConnectionSettings::dialogSaveKeepsOrReplacesPassword()
{
    // Port 1 on the loopback refuses at once when the save tries to reopen.
    QVERIFY(ConnectionSettings::write("127.0.0.1", "u", "secret", "d", 1));
    {
        Dialog_setting dialog;
        dialog.findChild<QLineEdit *>("linedialog_user")->setText("u2");
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        // The dialog is accepted even though reopening on port 1 fails.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    ConnectionSettings::Values v = ConnectionSettings::read();
    QCOMPARE(v.user, QString("u2"));
    QCOMPARE(v.port, 1);
    // An empty password field on save keeps the stored password, and the stored port 1 survives.
    QCOMPARE(v.password, QString("secret"));

    {
        Dialog_setting dialog;
        dialog.findChild<QLineEdit *>("linedialog_pass")->setText("mật khẩu đ");
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        // A typed password replaces the stored one, non-ASCII text included.
        QCOMPARE(dialog.pass, QString("mật khẩu đ"));
    }
    v = ConnectionSettings::read();
    QCOMPARE(v.password, QString("mật khẩu đ"));

    // Cancel stores nothing.
    {
        Dialog_setting dialog;
        dialog.findChild<QLineEdit *>("linedialog_user")->setText("other");
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }
    QCOMPARE(ConnectionSettings::read().user, QString("u2"));
}

void TestConnectionSettings::dialogTestLeavesLiveConnection()
{
    TESTDB_REQUIRE();
    QSqlDatabase live = TestDb::open();
    QVERIFY(live.isOpen());
    const QString liveHost = live.hostName();

    Dialog_setting dialog;
    auto *ip = dialog.findChild<QLineEdit *>("linedialog_ip");
    auto *user = dialog.findChild<QLineEdit *>("linedialog_user");
    auto *pass = dialog.findChild<QLineEdit *>("linedialog_pass");
    auto *db = dialog.findChild<QLineEdit *>("linedialog_db");
    auto *test = dialog.findChild<QPushButton *>("pushButton");

    NoticeRecorder closer;
    ip->setText(qEnvironmentVariable("TORVO_DB_HOST"));
    user->setText(qEnvironmentVariable("TORVO_DB_USER"));
    db->setText(qEnvironmentVariable("TORVO_DB_NAME"));
    test->click(); // password missing
    pass->setText(qEnvironmentVariable("TORVO_DB_PASS"));
    test->click();
    pass->setText("wrong");
    test->click();

    // Each press of the test button gives one notice, in order: missing fields, success, failure.
    QCOMPARE(closer.texts().size(), 3);
    QCOMPARE(closer.texts().at(0), QString("|Chu y: Phai dien day du thong tin"));
    QCOMPARE(closer.texts().at(1), QString("|Ket noi thanh cong! Ban co the luu lai"));
    QVERIFY(closer.texts().at(2).startsWith("|Khong the ke noi den co so du lieu!\nVui long kiem tra lai thong tin ket noi."));
    // The failure notice is longer than its fixed text, so more follows that text.
    QVERIFY(closer.texts().at(2).size() > QString("|Khong the ke noi den co so du lieu!\nVui long kiem tra lai thong tin ket noi.").size());

    // The running program's connection is untouched, the test one is gone,
    // and nothing was written.
    live = QSqlDatabase::database();
    QVERIFY(live.isOpen());
    QCOMPARE(live.hostName(), liveHost);
    // The dialog's test connection is removed once its test is done.
    QVERIFY(!QSqlDatabase::contains(Dialog_setting::testConnectionName()));
    // Testing alone never writes connect.conf.
    QVERIFY(!QFile::exists("connect.conf"));
}

void TestConnectionSettings::dialogSaveReopensDatabaseAndRecordLayer()
{
    TESTDB_REQUIRE();
    QSqlDatabase live = TestDb::open();
    // Both the record layer's connection and the Qt default connection are closed first, so being
    // open afterwards can only come from the dialog's save.
    DQConnection::defaultConnection().close();
    live.close();
    QVERIFY(!DQConnection::defaultConnection().isOpen());

    QVERIFY(ConnectionSettings::write(qEnvironmentVariable("TORVO_DB_HOST"), qEnvironmentVariable("TORVO_DB_USER"),
                                      qEnvironmentVariable("TORVO_DB_PASS"), qEnvironmentVariable("TORVO_DB_NAME"),
                                      qEnvironmentVariableIntValue("TORVO_DB_PORT")));
    {
        Dialog_setting dialog;
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }
    // Passing false looks the connection up without opening it, so isOpen shows whether the dialog
    // itself reopened it.
    QVERIFY(QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen());
    QVERIFY(DQConnection::defaultConnection().isOpen());
}

QTEST_MAIN(TestConnectionSettings)
#include "test_connectionsettings.moc"
