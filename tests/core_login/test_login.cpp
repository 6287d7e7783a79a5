/*
 * Runs the account check, the login history, the login dialog and the start-up wiring against the
 * real database. init gives each test a fresh temporary working directory, which is where the
 * SQLite history file app.log lands. It then reseeds the account, group, membership and parameter
 * tables and clears the process-wide login globals (tenDangNhap, hoTenNguoiDung, danhSachQuyen,
 * thamSo), which checkLogin fills on success. cleanup restores the old directory before deleting
 * the temporary one. Notices are collected as "title|text" strings through NoticeRecorder, and
 * modal dialogs through DialogCloser, while each is in scope.
 */
#include <QtTest>

#include <QDialogButtonBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <login.h>
#include <loginstate.h>
#include <permissions.h>
#include <startup.h>
#include <taikhoan.h>

#include "dialogcloser.h"
#include "noticerecorder.h"
#include "testdb.h"

// Stands in for a desk's main window in the start-up wiring.
class DeskWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Every user name wireLogin passes to capnhatPhanQuyen, in call order.
    QStringList updates;
public slots:
    void capnhatPhanQuyen(const QString &userName) { updates << userName; }
};

namespace {

// The password holds a quote, a backslash, a double quote, a semicolon and an SQL comment. init
// stores exactly this text by doubling the quote and escaping the backslash, so a login succeeds
// only if the check passes every character through unchanged.
const QString kTrickyPassword = QStringLiteral("p'a\\ss\"; -- or 1=1");
// Expected notices as "title|text". A refused checkLogin gives kLoginBox, which ends after the
// colon because no error text follows. The dialog adds kDialogBox after it.
const QString kLoginBox = QStringLiteral("Error|Lỗi đăng nhập: ");
const QString kDialogBox = QStringLiteral("Lỗi đăng nhập |Sai tên or mật khâu, hoặc kiểm tra lại đường truyền mạng");

// Fields are found by the object names used in the dialog's form.
void setField(QWidget *w, const char *name, const QString &text)
{
    w->findChild<QLineEdit *>(name)->setText(text);
}

// The OK button is clicked, rather than accept() being called, so the dialog's own handler runs
// the check.
void clickOk(QWidget *w)
{
    w->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Opens app.log in the current (per-test) directory under its own connection name and counts rows
// in dang_nhap. Returns -1 when the file cannot be opened or the query fails.
int historyRows()
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "history_check");
    db.setDatabaseName("app.log");
    int n = -1;
    if (db.open()) {
        QSqlQuery q(db);
        if (q.exec("select count(*) from dang_nhap") && q.next())
            n = q.value(0).toInt();
        db.close();
    }
    // The handle is released before removeDatabase, so the connection is no longer in use when it
    // is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("history_check");
    return n;
}

} // namespace

// Login check, login history, login dialog and the start-up wiring, against
// the real database.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkLogin_data();
    void checkLogin();
    void successReplacesState();
    void refusedLoginLeavesState();
    void missingParametersRefuseLogin();
    void historyKeepsEveryLogin();
    void unwritableHistoryStillLogsIn();

    void dialogWrongPasswordStaysOpen();
    void dialogRightPasswordEmitsThenAccepts();
    void dialogKeysAndSettingsButton();

    void startupConnectedShowsWindowAfterLogin();
    void startupConnectedRejectEndsLoop();
    void startupUnconnectedShowsSettingsButtonOnly();
    void startupGridsShowDatesDayMonthYear();

private:
    // A fresh folder is made for each test. Deleting it in cleanup also removes that test's
    // app.log.
    QTemporaryDir *m_dir = nullptr;
    // The directory from before the tests, restored in cleanup so the temporary folder is not
    // current when it is deleted.
    QString m_oldCwd;
};

void TestLogin::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    m_oldCwd = QDir::currentPath();
}

void TestLogin::init()
{
    m_dir = new QTemporaryDir();
    QVERIFY(m_dir->isValid());
    // Every test therefore starts with no history file.
    QDir::setCurrent(m_dir->path());

    QCOMPARE(TestDb::clear({"THUOC_NHOM", "NHOM_QUYEN", "TAI_KHOAN", "THAM_SO"}), QString());
    // Seeds: "an" belongs to group 1 and to group 2 (whose rights are not JSON), "binh" has a
    // password but no group, and "chi" belongs to group 3. There is one parameter row with VAT 8.
    const QString err = TestDb::exec({
        "insert into TAI_KHOAN (USERNAME, PASSWORD, TEN_NV) values ('an', PASSWORD('p''a\\\\ss\"; -- or 1=1'), 'Nguyễn Văn An')",
        "insert into TAI_KHOAN (USERNAME, PASSWORD, TEN_NV) values ('binh', PASSWORD('x'), 'Trần Bình')",
        "insert into TAI_KHOAN (USERNAME, PASSWORD, TEN_NV) values ('chi', PASSWORD('c'), 'Lê Chi')",
        "insert into NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) values (1, 'KD', '{\"adkd\": true, \"danhSach\": {\"3\": \"Kinh doanh\"}}')",
        "insert into NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) values (2, 'Hỏng', 'not json')",
        "insert into NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) values (3, 'NS', '{\"qlHD\": true}')",
        "insert into THUOC_NHOM (NHOMQUYENID, USERNAME) values (1, 'an'), (2, 'an'), (3, 'chi')",
        "insert into THAM_SO (VAT, CTY_NAME) values (8, 'Torvo')",
    });
    QCOMPARE(err, QString());

    // These globals live for the whole process and would carry one test's login into the next.
    tenDangNhap.clear();
    hoTenNguoiDung.clear();
    danhSachQuyen.reset();
    thamSo.reset();
}

void TestLogin::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

void TestLogin::checkLogin_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ok");

    QTest::newRow("right password with quotes and backslash") << "an" << kTrickyPassword << true;
    QTest::newRow("name in other letter case") << "AN" << kTrickyPassword << true;
    QTest::newRow("wrong password") << "an" << "p'a\\ss" << false;
    QTest::newRow("empty password") << "an" << "" << false;
    // A right password is not enough: a user in no group is refused.
    QTest::newRow("user in no group") << "binh" << "x" << false;
    QTest::newRow("unknown user") << "nobody" << "x" << false;
    QTest::newRow("sql in the name") << "an' or '1'='1" << "' or '1'='1" << false;
    QTest::newRow("sql in the password") << "an" << "' or PASSWORD<>'" << false;
}

void TestLogin::checkLogin()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, ok);

    NoticeRecorder closer;
    TaiKhoan account;
    QCOMPARE(account.checkLogin(user, password), ok);
    if (ok) {
        QVERIFY(closer.texts().isEmpty());
        QCOMPARE(tenDangNhap, user); // as typed
        QCOMPARE(hoTenNguoiDung, QString("Nguyễn Văn An"));
    } else {
        // The statement ran and found nothing: no error text follows.
        QCOMPARE(closer.texts(), QStringList{kLoginBox});
        QVERIFY(tenDangNhap.isEmpty());
        QVERIFY(!danhSachQuyen);
        QVERIFY(!thamSo);
    }
}

void TestLogin::successReplacesState()
{
    TaiKhoan account;
    // thongBaoDangNhap is emitted exactly once on success, with a message and the full name.
    QSignalSpy told(&account, &TaiKhoan::thongBaoDangNhap);
    QVERIFY(account.checkLogin("an", kTrickyPassword));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(), QString("Dang nhap thanh cong"));
    QCOMPARE(told.at(0).at(1).toString(), QString("Nguyễn Văn An"));

    // Two groups: the valid document and an empty object for the broken one.
    QVERIFY(danhSachQuyen);
    QCOMPARE(danhSachQuyen->size(), 2);
    // The order of the groups in the array is not fixed, so sizes are sorted. Group 1's object has
    // two keys, and the broken group 2 becomes an empty object.
    QList<int> sizes{danhSachQuyen->at(0).toObject().size(), danhSachQuyen->at(1).toObject().size()};
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{0, 2}));
    QVERIFY(hasPermission("adkd"));
    QVERIFY(!hasPermission("qlHD"));
    QVERIFY(thamSo);
    QCOMPARE(thamSo->VAT, 8.0f);
    QCOMPARE(thamSo->CTY_NAME, QString("Torvo"));

    // A second login with another user replaces rights and parameters.
    QCOMPARE(TestDb::exec({"update THAM_SO set VAT = 10"}), QString());
    QVERIFY(account.checkLogin("chi", "c"));
    QCOMPARE(tenDangNhap, QString("chi"));
    QCOMPARE(hoTenNguoiDung, QString("Lê Chi"));
    QCOMPARE(danhSachQuyen->size(), 1);
    QVERIFY(!hasPermission("adkd"));
    QVERIFY(hasPermission("qlHD"));
    QCOMPARE(thamSo->VAT, 10.0f);
}

void TestLogin::refusedLoginLeavesState()
{
    TaiKhoan account;
    QVERIFY(account.checkLogin("an", kTrickyPassword));
    // Raw pointers are kept to show that a refused login does not even replace the objects.
    const QJsonArray *rights = danhSachQuyen.get();
    const ThamSo *parameters = thamSo.get();

    NoticeRecorder closer;
    QVERIFY(!account.checkLogin("chi", "wrong"));
    QCOMPARE(tenDangNhap, QString("an"));
    QCOMPARE(hoTenNguoiDung, QString("Nguyễn Văn An"));
    QCOMPARE(danhSachQuyen.get(), rights);
    QCOMPARE(thamSo.get(), parameters);
}

// With no parameter row, the login is refused with an error notice that names the table. Nothing
// is set, and the history count is 0.
void TestLogin::missingParametersRefuseLogin()
{
    QCOMPARE(TestDb::clear({"THAM_SO"}), QString());
    NoticeRecorder closer;
    TaiKhoan account;
    QVERIFY(!account.checkLogin("an", kTrickyPassword));
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY(closer.texts().at(0).startsWith("Error|"));
    QVERIFY(closer.texts().at(0).contains("THAM_SO"));
    QVERIFY(tenDangNhap.isEmpty());
    QVERIFY(!danhSachQuyen);
    QVERIFY(!thamSo);
    QCOMPARE(historyRows(), 0);
}

void TestLogin::historyKeepsEveryLogin()
{
    TaiKhoan account;
    QVERIFY(account.checkLogin("an", kTrickyPassword));
    QVERIFY(account.checkLogin("chi", "c"));
    QCOMPARE(historyRows(), 2);
    // lastLogin gives the user name and full name of the latest recorded login.
    QCOMPARE(TaiKhoan::lastLogin(), (QStringList{"chi", "Lê Chi"}));

    // After a refused login the history reader has no connection until the
    // next success.
    {
        NoticeRecorder closer;
        QVERIFY(!account.checkLogin("an", "wrong"));
    }
    // The refused login leaves the history reader without a connection, which logs this line and
    // returns an empty list. The unchanged count shows the refused try was not recorded.
    QTest::ignoreMessage(QtDebugMsg, "Chu mo ket noi sqlite!");
    QVERIFY(TaiKhoan::lastLogin().isEmpty());
    QCOMPARE(historyRows(), 2);
}

void TestLogin::unwritableHistoryStillLogsIn()
{
    // A folder where the history file should be: SQLite cannot open it.
    QVERIFY(QDir().mkdir("app.log"));
    TaiKhoan account;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^KHong the ket noi toi sqlite: "));
    QVERIFY(account.checkLogin("an", kTrickyPassword));
    QCOMPARE(tenDangNhap, QString("an"));
    QVERIFY(thamSo);
}

void TestLogin::dialogWrongPasswordStaysOpen()
{
    login dialog(nullptr);
    QSignalSpy logged(&dialog, &login::nvdangnhap);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    setField(&dialog, "user", "an");
    setField(&dialog, "password", "wrong");

    NoticeRecorder closer;
    clickOk(&dialog);
    // Both notices appear, in this order. The dialog stays open with both fields kept, so the user
    // can correct them.
    QCOMPARE(closer.texts(), (QStringList{kLoginBox, kDialogBox}));
    QVERIFY(dialog.isVisible());
    QCOMPARE(logged.size(), 0);
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(dialog.findChild<QLineEdit *>("user")->text(), QString("an"));
    QCOMPARE(dialog.findChild<QLineEdit *>("password")->text(), QString("wrong"));
}

void TestLogin::dialogRightPasswordEmitsThenAccepts()
{
    login dialog(nullptr);
    QStringList events;
    connect(&dialog, &login::nvdangnhap, [&](const QString &u) { events << "nvdangnhap " + u; });
    connect(&dialog, &QDialog::accepted, [&] { events << "accepted"; });
    dialog.show();
    setField(&dialog, "user", "AN");
    setField(&dialog, "password", kTrickyPassword);
    clickOk(&dialog);
    // nvdangnhap carries the name as typed and comes before accepted.
    QCOMPARE(events, (QStringList{"nvdangnhap AN", "accepted"}));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QString("Đăng nhập"));
}

void TestLogin::dialogKeysAndSettingsButton()
{
    login dialog(nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    // The window is exposed before the clicks and key presses below are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *button = dialog.findChild<QToolButton *>("toolButtonCaidatSql");
    // The settings button is hidden until hienNutCaidatSql(true) shows it.
    QVERIFY(!button->isVisible());
    dialog.hienNutCaidatSql(true);
    QVERIFY(button->isVisible());

    // The settings button runs the settings dialog modally over the login.
    {
        DialogCloser closer;
        QTest::mouseClick(button, Qt::LeftButton);
        // Dialogs are recorded by object name. No message box opens along with the settings
        // dialog.
        QCOMPARE(closer.dialogs, QStringList{"Dialog_setting"});
        QCOMPARE(closer.boxes, QStringList());
    }

    // Enter in the password field acts as OK.
    setField(&dialog, "user", "an");
    setField(&dialog, "password", kTrickyPassword);
    dialog.activateWindow();
    QTest::keyClick(dialog.findChild<QLineEdit *>("password"), Qt::Key_Return);
    QCOMPARE(accepted.size(), 1);

    // Escape rejects.
    dialog.show();
    QTest::keyClick(dialog.findChild<QLineEdit *>("user"), Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
}

void TestLogin::startupConnectedShowsWindowAfterLogin()
{
    DeskWindow window;
    auto *dialog = new login(&window);
    // Connected start-up: the settings button stays hidden, and the main window waits for a
    // successful login.
    wireLogin(dialog, &window, true);
    QVERIFY(!dialog->findChild<QToolButton *>("toolButtonCaidatSql")->isVisibleTo(dialog));
    dialog->show();
    QVERIFY(!window.isVisible());

    bool stillRunning = false;
    // The first timer fills in and submits the dialog from inside the running loop. The nested
    // timer can only run, and exit with 7, if closing the dialog did not end the loop.
    QTimer::singleShot(0, [&] {
        setField(dialog, "user", "an");
        setField(dialog, "password", kTrickyPassword);
        clickOk(dialog);
        // Runs only if the loop did not end when the dialog went away.
        QTimer::singleShot(0, [&] {
            stillRunning = true;
            qApp->exit(7);
        });
    });
    QCOMPARE(qApp->exec(), 7);
    QVERIFY(stillRunning);
    QVERIFY(window.isVisible());
    QVERIFY(window.isMaximized());
    // After the login the window is shown maximized, and capnhatPhanQuyen has been called once
    // with the typed name.
    QCOMPARE(window.updates, QStringList{"an"});
    window.close();
}

void TestLogin::startupConnectedRejectEndsLoop()
{
    DeskWindow window;
    auto *dialog = new login(&window);
    wireLogin(dialog, &window, true);
    dialog->show();
    bool stillRunning = false;
    QTimer::singleShot(0, [&] {
        // Rejecting ends the loop with code 0 before the nested timer runs, so exit code 9 never
        // occurs. The window is never shown.
        dialog->reject();
        QTimer::singleShot(0, [&] {
            stillRunning = true;
            qApp->exit(9);
        });
    });
    QCOMPARE(qApp->exec(), 0);
    QVERIFY(!stillRunning);
    QVERIFY(!window.isVisible());
    QVERIFY(window.updates.isEmpty());
}

void TestLogin::startupUnconnectedShowsSettingsButtonOnly()
{
    DeskWindow window;
    auto *dialog = new login(&window);
    // Unconnected start-up shows the settings button. A successful OK closes the dialog but
    // neither shows the window nor updates rights.
    wireLogin(dialog, &window, false);
    QVERIFY(dialog->findChild<QToolButton *>("toolButtonCaidatSql")->isVisibleTo(dialog));
    dialog->show();
    setField(dialog, "user", "an");
    setField(dialog, "password", kTrickyPassword);
    clickOk(dialog);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!window.isVisible());
    QVERIFY(window.updates.isEmpty());
}

// The start-up makes every grid of the run show dates as dd/MM/yyyy.
void TestLogin::startupGridsShowDatesDayMonthYear()
{
    DeskWindow window;
    auto *dialog = new login(&window);
    wireLogin(dialog, &window, false);
    QStandardItemModel model(1, 1);
    // Day and month are both 1, so the expected text shows each padded to two digits ahead of the
    // four-digit year.
    model.setData(model.index(0, 0), QDate(2026, 1, 1));
    auto *grid = new QTableView(&window);
    grid->setModel(&model);
    window.setCentralWidget(grid);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegate());
    QVERIFY(delegate);
    // The grid's own delegate formats the value with the grid's locale, as the grid would display
    // it.
    QCOMPARE(delegate->displayText(model.index(0, 0).data(), grid->locale()), QStringLiteral("01/01/2026"));
    window.close();
}

// A full application object is built, as widgets and qApp->exec need it.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
