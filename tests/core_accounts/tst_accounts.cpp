// Accounts: the TaiKhoan operations, the password dialog and the account
// window, against the test database and under the offscreen platform.
#include "recordfixture.h"
#include "dialogdoimatkhau.h"
#include "formphanquyen.h"
#include "formtaikhoan.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "permissions.h"
#include "taikhoan.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

namespace {

// Whether the stored password of userName is the server's PASSWORD() of matKhau.
bool matKhauLa(const QString &userName, const QString &matKhau)
{
    // Lets the server hash the candidate password with PASSWORD() so the test never handles the
    // stored hash itself.
    QSqlQuery q;
    q.prepare(QStringLiteral("select count(*) from TAI_KHOAN where USERNAME = :u and PASSWORD = PASSWORD(:p)"));
    q.bindValue(QStringLiteral(":u"), userName);
    q.bindValue(QStringLiteral(":p"), matKhau);
    // True only when the query runs and exactly one row matches; a failed query counts as false.
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Returns column 0 of every row as text, in result order. A query that fails or finds nothing
// gives an empty list.
QStringList cot(const QString &sql)
{
    QStringList ds;
    QSqlQuery q(sql);
    while (q.next())
        ds << q.value(0).toString();
    return ds;
}

// Returns empty text when the account is created, otherwise the account's error text, so QCOMPARE
// against QString() shows the failure message.
QString taoTaiKhoan(const QString &userName, const QString &matKhau, const QString &ten = QStringLiteral("Tên"),
                    const QString &tel = QStringLiteral("0901"))
{
    TaiKhoan tk;
    tk.userName = userName;
    tk.password = matKhau;
    tk.tenNv = ten;
    tk.tel = tel;
    return tk.createAccount() ? QString() : tk.loi();
}

// Finds a descendant by object name; the result is null when none matches, so a renamed widget
// crashes the test at its use.
template <typename T>
T *con(QObject *cha, const char *ten)
{
    return cha->findChild<T *>(QLatin1String(ten));
}

} // namespace

// QtTest runs initTestCase once, then init before each test slot in turn.
class TestAccounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void createAndLoad();
    void createRefusedAndLoadUnknown();
    void changePassword_data();
    void changePassword();
    void resetUpdateAndUnknownUsers();
    void deleteTakesMemberships();
    void nameAndPasswordAreOneStep();

    void ownDialogKeepsOpenOnWrongOldPassword();
    void dialogRefusesDifferentRepetition();
    void adminDialogNeedsItsRight();

    void accountWindowNeedsItsRight();
    void accountWindowListsAndGuardsTheKey();
    void accountWindowAdds();
    void accountWindowDeletes();
    void accountWindowOpensGuardedForms();
};

void TestAccounts::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestAccounts::init()
{
    // Every test starts with memberships, groups and accounts emptied; clear returns empty text
    // when it succeeds.
    QCOMPARE(TestDb::clear({QStringLiteral("THUOC_NHOM"), QStringLiteral("NHOM_QUYEN"), QStringLiteral("TAI_KHOAN")}),
             QString());
    // No permissions are held unless a test grants them.
    TestFixture::datQuyen({});
}

void TestAccounts::createAndLoad()
{
    // Quotes, a backslash, a semicolon and a comment marker make up the password. Matching it
    // exactly, and not its prefix, shows the value reached the server as bound data.
    const QString matKhau = QStringLiteral("a'b\"c\\d; drop table TAI_KHOAN -- ");
    TaiKhoan tk;
    tk.userName = QStringLiteral("an.nguyen");
    tk.password = matKhau;
    tk.tenNv = QStringLiteral("Nguyễn Văn An");
    tk.gioiTinh = true;
    tk.diaChiNv = QStringLiteral("12 Lê Lợi, Huế");
    tk.tel = QStringLiteral("0905123456");
    QVERIFY(tk.createAccount());
    QVERIFY(matKhauLa(QStringLiteral("an.nguyen"), matKhau));
    QVERIFY(!matKhauLa(QStringLiteral("an.nguyen"), QStringLiteral("a'b")));

    // These fields are set directly in the table because createAccount does not take them; this
    // checks that loadAccount reads them back.
    QCOMPARE(TestDb::exec({QStringLiteral("update TAI_KHOAN set GHI_CHU='ghi', SO_GIAY_UY_QUYEN='UQ-01', "
                                          "IS_DUOC_UY_QUYEN=1, TEN_CHUC_VU='Trưởng phòng'")}),
             QString());
    TaiKhoan doc;
    QVERIFY(doc.loadAccount(QStringLiteral("an.nguyen")));
    QCOMPARE(doc.tenNv, QStringLiteral("Nguyễn Văn An"));
    QCOMPARE(doc.gioiTinh, true);
    QCOMPARE(doc.diaChiNv, QStringLiteral("12 Lê Lợi, Huế"));
    QCOMPARE(doc.tel, QStringLiteral("0905123456"));
    QCOMPARE(doc.ghiChu, QStringLiteral("ghi"));
    QCOMPARE(doc.soGiayUyQuyen, QStringLiteral("UQ-01"));
    QCOMPARE(doc.isDuocUyQuyen, true);
    QCOMPARE(doc.tenChucVu, QStringLiteral("Trưởng phòng"));
    // Loading an account fills the profile fields but leaves the user name and password empty.
    QVERIFY(doc.userName.isEmpty());
    QVERIFY(doc.password.isEmpty());
}

void TestAccounts::createRefusedAndLoadUnknown()
{
    // The first create succeeds; the second, with a different password, must fail and keep the
    // first password.
    QCOMPARE(taoTaiKhoan(QStringLiteral("binh"), QStringLiteral("1")), QString());
    // The same user name again: the key refuses it.
    QVERIFY(!taoTaiKhoan(QStringLiteral("binh"), QStringLiteral("2")).isEmpty());
    QVERIFY(matKhauLa(QStringLiteral("binh"), QStringLiteral("1")));

    TaiKhoan tk;
    tk.tenNv = QStringLiteral("giữ nguyên");
    tk.tel = QStringLiteral("111");
    tk.gioiTinh = true;
    // Loading an unknown user fails and leaves every field as it was before the call.
    QVERIFY(!tk.loadAccount(QStringLiteral("khong-co")));
    QCOMPARE(tk.tenNv, QStringLiteral("giữ nguyên"));
    QCOMPARE(tk.tel, QStringLiteral("111"));
    QCOMPARE(tk.gioiTinh, true);
}

void TestAccounts::changePassword_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("cu");
    QTest::addColumn<QString>("moi");
    QTest::addColumn<bool>("ketQua");
    QTest::addColumn<bool>("saiCu");
    // Each row gives the user, the old password supplied, the new one, the expected result, the
    // expected wrong-old-password flag and the password stored afterwards.
    QTest::addColumn<QString>("conLai");  // the password stored afterwards
    QTest::newRow("right old") << "chi" << "cũ 1" << "mới 2" << true << false << "mới 2";
    QTest::newRow("wrong old") << "chi" << "sai" << "mới 2" << false << true << "cũ 1";
    QTest::newRow("same as before") << "chi" << "cũ 1" << "cũ 1" << true << false << "cũ 1";
    // An empty new password is accepted and stored as the hash of the empty string.
    QTest::newRow("empty new") << "chi" << "cũ 1" << "" << true << false << "";
    // An unknown user is reported as a wrong old password, and the existing account keeps its
    // password.
    QTest::newRow("unknown user") << "khong-co" << "cũ 1" << "x" << false << true << "cũ 1";
}

void TestAccounts::changePassword()
{
    QFETCH(QString, userName);
    QFETCH(QString, cu);
    QFETCH(QString, moi);
    QFETCH(bool, ketQua);
    QFETCH(bool, saiCu);
    QFETCH(QString, conLai);
    // init has cleared the tables, so every data row creates the account afresh.
    QCOMPARE(taoTaiKhoan(QStringLiteral("chi"), QStringLiteral("cũ 1")), QString());
    TaiKhoan tk;
    QCOMPARE(tk.changePassword(userName, cu, moi), ketQua);
    QCOMPARE(tk.saiMatKhauCu(), saiCu);
    // The error text is empty exactly when the change succeeded.
    QCOMPARE(tk.loi().isEmpty(), ketQua);
    QVERIFY(matKhauLa(QStringLiteral("chi"), conLai));
}

void TestAccounts::resetUpdateAndUnknownUsers()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("dung"), QStringLiteral("1"), QStringLiteral("Dũng"), QStringLiteral("0902")),
             QString());
    TaiKhoan tk;
    // A reset needs no old password.
    QVERIFY(tk.resetPassword(QStringLiteral("dung"), QStringLiteral("đặt lại")));
    QVERIFY(matKhauLa(QStringLiteral("dung"), QStringLiteral("đặt lại")));
    QVERIFY(!tk.resetPassword(QStringLiteral("khong-co"), QStringLiteral("x")));
    QVERIFY(!tk.loi().isEmpty());

    QVERIFY(tk.updateNameAndPhone(QStringLiteral("dung"), QStringLiteral("Trần Dũng"), QStringLiteral("0988")));
    // The concatenated "name|phone" string checks both fields in a single comparison.
    QCOMPARE(cot(QStringLiteral("select concat(TEN_NV,'|',TEL) from TAI_KHOAN")), QStringList{QStringLiteral("Trần Dũng|0988")});
    // Unchanged values are no failure.
    QVERIFY(tk.updateNameAndPhone(QStringLiteral("dung"), QStringLiteral("Trần Dũng"), QStringLiteral("0988")));
    // Unlike an unchanged update, an update of an unknown user fails.
    QVERIFY(!tk.updateNameAndPhone(QStringLiteral("khong-co"), QStringLiteral("x"), QStringLiteral("y")));
}

void TestAccounts::deleteTakesMemberships()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("em"), QStringLiteral("1")), QString());
    QCOMPARE(taoTaiKhoan(QStringLiteral("giang"), QStringLiteral("1")), QString());
    // The account being deleted belongs to two groups; the other account belongs to one of them.
    QCOMPARE(TestDb::exec({QStringLiteral("insert into NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) values (1,'A','{}'),(2,'B','{}')"),
                           QStringLiteral("insert into THUOC_NHOM values (1,'em'),(2,'em'),(1,'giang')")}),
             QString());
    TaiKhoan tk;
    QVERIFY(tk.deleteAccount(QStringLiteral("em")));
    QCOMPARE(cot(QStringLiteral("select USERNAME from TAI_KHOAN")), QStringList{QStringLiteral("giang")});
    // Only the deleted account's memberships go, and both groups remain.
    QCOMPARE(cot(QStringLiteral("select concat(NHOMQUYENID,USERNAME) from THUOC_NHOM")), QStringList{QStringLiteral("1giang")});
    QCOMPARE(cot(QStringLiteral("select count(*) from NHOM_QUYEN")), QStringList{QStringLiteral("2")});

    // Re-created under the same name, the account has no groups.
    QCOMPARE(taoTaiKhoan(QStringLiteral("em"), QStringLiteral("1")), QString());
    // No membership outlives the deletion, so re-creating the name does not bring its old groups
    // back.
    QCOMPARE(cot(QStringLiteral("select count(*) from THUOC_NHOM where USERNAME='em'")), QStringList{QStringLiteral("0")});

    QVERIFY(!tk.deleteAccount(QStringLiteral("khong-co")));
    QVERIFY(!tk.loi().isEmpty());
}

void TestAccounts::nameAndPasswordAreOneStep()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("hoa"), QStringLiteral("cũ"), QStringLiteral("Hoa"), QStringLiteral("01")), QString());
    TaiKhoan tk;
    // A wrong old password must block the whole update: name, phone and password all stay as they
    // were.
    QVERIFY(!tk.capNhatTaiKhoan(QStringLiteral("hoa"), QStringLiteral("Hoa mới"), QStringLiteral("02"),
                                QStringLiteral("mới"), false, QStringLiteral("sai")));
    QVERIFY(tk.saiMatKhauCu());
    QCOMPARE(cot(QStringLiteral("select concat(TEN_NV,'|',TEL) from TAI_KHOAN")), QStringList{QStringLiteral("Hoa|01")});
    QVERIFY(matKhauLa(QStringLiteral("hoa"), QStringLiteral("cũ")));

    // With the right old password, the name, the phone and the password change together.
    QVERIFY(tk.capNhatTaiKhoan(QStringLiteral("hoa"), QStringLiteral("Hoa mới"), QStringLiteral("02"),
                               QStringLiteral("mới"), false, QStringLiteral("cũ")));
    QCOMPARE(cot(QStringLiteral("select concat(TEN_NV,'|',TEL) from TAI_KHOAN")), QStringList{QStringLiteral("Hoa mới|02")});
    QVERIFY(matKhauLa(QStringLiteral("hoa"), QStringLiteral("mới")));

    // Passing true as the fifth argument drops the old-password argument, and the update still
    // succeeds.
    QVERIFY(tk.capNhatTaiKhoan(QStringLiteral("hoa"), QStringLiteral("Hoa"), QStringLiteral("03"),
                               QStringLiteral("quản trị đặt"), true));
    QVERIFY(matKhauLa(QStringLiteral("hoa"), QStringLiteral("quản trị đặt")));
    // Even in that mode an unknown user fails.
    QVERIFY(!tk.capNhatTaiKhoan(QStringLiteral("khong-co"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), true));
}

void TestAccounts::ownDialogKeepsOpenOnWrongOldPassword()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("khanh"), QStringLiteral("cũ"), QStringLiteral("Khánh"), QStringLiteral("0903")),
             QString());
    // Without the second argument the dialog works on the user's own account and asks for the old
    // password.
    DialogDoiMatKhau d(QStringLiteral("khanh"));
    QVERIFY(!d.laQuanTri());
    // The trailing space is part of the expected title.
    QCOMPARE(d.windowTitle(), QStringLiteral("Đổi mật khẩu "));
    QCOMPARE(con<QLineEdit>(&d, "lineEditTen")->text(), QStringLiteral("Khánh"));
    QCOMPARE(con<QLineEdit>(&d, "lineEditTel")->text(), QStringLiteral("0903"));
    QVERIFY(con<QLineEdit>(&d, "lineEditOldPass")->isEnabled());
    d.show();
    con<QLineEdit>(&d, "lineEditTen")->setText(QStringLiteral("Khánh Lê"));
    con<QLineEdit>(&d, "lineEditOldPass")->setText(QStringLiteral("sai"));
    con<QLineEdit>(&d, "lineEditNewPass")->setText(QStringLiteral("mới"));
    con<QLineEdit>(&d, "lineEditRepass")->setText(QStringLiteral("mới"));
    QPushButton *ok = con<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok);

    // The recorder's texts read "title|text", one entry per notice.
    NoticeRecorder tl;
    ok->click();
    // The wrong old password raises one notice, and the dialog stays open with Rejected. The typed
    // name survives, while the table keeps both the old name and the old password.
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY2(tl.texts().first().startsWith(QStringLiteral("Loi khong the cap nhat mat khau.|Mật khẩu cũ không đúng")),
             qPrintable(tl.texts().first()));
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(con<QLineEdit>(&d, "lineEditTen")->text(), QStringLiteral("Khánh Lê"));
    QCOMPARE(cot(QStringLiteral("select TEN_NV from TAI_KHOAN")), QStringList{QStringLiteral("Khánh")});
    QVERIFY(matKhauLa(QStringLiteral("khanh"), QStringLiteral("cũ")));

    con<QLineEdit>(&d, "lineEditOldPass")->setText(QStringLiteral("cũ"));
    ok->click();
    // Still one notice: a successful save adds none. The dialog closes as Accepted with the new
    // name and the new password stored.
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(cot(QStringLiteral("select TEN_NV from TAI_KHOAN")), QStringList{QStringLiteral("Khánh Lê")});
    QVERIFY(matKhauLa(QStringLiteral("khanh"), QStringLiteral("mới")));
}

void TestAccounts::dialogRefusesDifferentRepetition()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("lan"), QStringLiteral("cũ"), QStringLiteral("Lan")), QString());
    DialogDoiMatKhau d(QStringLiteral("lan"));
    d.show();
    con<QLineEdit>(&d, "lineEditTen")->setText(QStringLiteral("Lan mới"));
    con<QLineEdit>(&d, "lineEditOldPass")->setText(QStringLiteral("cũ"));
    con<QLineEdit>(&d, "lineEditNewPass")->setText(QStringLiteral("một"));
    con<QLineEdit>(&d, "lineEditRepass")->setText(QStringLiteral("hai"));
    NoticeRecorder tl;
    con<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // Differing repetitions are refused before anything is written, and the dialog stays open.
    QCOMPARE(tl.texts(), QStringList{QStringLiteral("Loi|mau khau moi khong khop! Xin kiem tra lai")});
    QVERIFY(d.isVisible());
    QCOMPARE(cot(QStringLiteral("select TEN_NV from TAI_KHOAN")), QStringList{QStringLiteral("Lan")});
    QVERIFY(matKhauLa(QStringLiteral("lan"), QStringLiteral("cũ")));

    // Cancel changes nothing.
    con<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(cot(QStringLiteral("select TEN_NV from TAI_KHOAN")), QStringList{QStringLiteral("Lan")});
}

void TestAccounts::adminDialogNeedsItsRight()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("minh"), QStringLiteral("cũ"), QStringLiteral("Minh")), QString());
    {
        // The sales administrator's key (and the account key) alone do not
        // let anyone reset another's password.
        TestFixture::datQuyen({QLatin1String(PermissionKeys::adkd), QLatin1String(PermissionKeys::taoTK)});
        // Passing true opens the dialog in administrator mode for another user's account.
        DialogDoiMatKhau d(QStringLiteral("minh"), true);
        QVERIFY(d.laQuanTri());
        // Without the change right the name is not loaded and Ok is disabled.
        QVERIFY(con<QLineEdit>(&d, "lineEditTen")->text().isEmpty());
        QVERIFY(!con<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
        NoticeRecorder tl;
        // Calling the slot directly gets past the disabled button, yet the reset is still refused
        // with a "Không có quyền" notice.
        QVERIFY(QMetaObject::invokeMethod(&d, "on_buttonBox_accepted"));
        QCOMPARE(tl.texts().size(), 1);
        QVERIFY(tl.texts().first().startsWith(QStringLiteral("Không có quyền|")));
        QVERIFY(matKhauLa(QStringLiteral("minh"), QStringLiteral("cũ")));
    }
    // This single right is enough to load the account and reset its password.
    TestFixture::datQuyen({QLatin1String(PermissionKeys::thaiDoiTK)});
    DialogDoiMatKhau d(QStringLiteral("minh"), true);
    // In administrator mode the old-password field is disabled, and the text typed into it below
    // plays no part.
    QVERIFY(!con<QLineEdit>(&d, "lineEditOldPass")->isEnabled());
    QCOMPARE(con<QLineEdit>(&d, "lineEditTen")->text(), QStringLiteral("Minh"));
    d.show();
    con<QLineEdit>(&d, "lineEditOldPass")->setText(QStringLiteral("không đọc"));
    con<QLineEdit>(&d, "lineEditNewPass")->setText(QStringLiteral("đặt lại"));
    con<QLineEdit>(&d, "lineEditRepass")->setText(QStringLiteral("đặt lại"));
    NoticeRecorder tl;
    con<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // A successful reset shows no notice.
    QCOMPARE(tl.texts(), QStringList());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(matKhauLa(QStringLiteral("minh"), QStringLiteral("đặt lại")));

    // An account deleted meanwhile is reported, not "saved".
    DialogDoiMatKhau d2(QStringLiteral("minh"), true);
    d2.show();
    // The account is deleted after the dialog has loaded it. Ok must then report the failure and
    // keep the dialog open.
    QCOMPARE(TestDb::exec({QStringLiteral("delete from TAI_KHOAN")}), QString());
    con<QDialogButtonBox>(&d2, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // tl is the recorder from the successful reset, which recorded nothing, so this failure is its
    // only entry.
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(tl.texts().first().startsWith(QStringLiteral("Loi khong the cap nhat mat khau.|Khong the cap nhat mat khau luc nay")));
    QVERIFY(d2.isVisible());
}

void TestAccounts::accountWindowNeedsItsRight()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("nam"), QStringLiteral("1")), QString());
    TestFixture::datQuyen({QLatin1String(PermissionKeys::adkd)});
    NoticeRecorder tl;
    // The static check refuses with one notice, even with a null parent.
    QVERIFY(!FormTaiKhoan::kiemTraQuyen(nullptr));
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(tl.texts().first().startsWith(QStringLiteral("Không có quyền|")));

    // The window can still be built without the right: an empty list, adding disabled, closing
    // allowed.
    FormTaiKhoan f;
    QVERIFY(!f.duocPhep());
    QCOMPARE(f.model()->rowCount(), 0);
    QVERIFY(!con<QPushButton>(&f, "pushButtonThemTaiKHoan")->isEnabled());
    QVERIFY(con<QPushButton>(&f, "pushButtonDong")->isEnabled());
    con<QLineEdit>(&f, "lineEditUseName")->setText(QStringLiteral("moi"));
    con<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Mới"));
    // Calling the add slot directly adds nothing and raises a second notice.
    QVERIFY(QMetaObject::invokeMethod(&f, "on_pushButtonThemTaiKHoan_clicked"));
    QCOMPARE(cot(QStringLiteral("select USERNAME from TAI_KHOAN")), QStringList{QStringLiteral("nam")});
    QCOMPARE(tl.texts().size(), 2);
}

void TestAccounts::accountWindowListsAndGuardsTheKey()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("oanh"), QStringLiteral("1"), QStringLiteral("Oanh"), QStringLiteral("0123456789")),
             QString());
    // Each pass opens the window with the account right alone, then together with the change
    // right.
    for (bool suaDuoc : {false, true}) {
        TestFixture::datQuyen(suaDuoc ? QStringList{QLatin1String(PermissionKeys::taoTK), QLatin1String(PermissionKeys::thaiDoiTK)}
                         : QStringList{QLatin1String(PermissionKeys::taoTK)});
        FormTaiKhoan f;
        QVERIFY(f.duocPhep());
        QCOMPARE(f.windowTitle(), QStringLiteral("Tài khoản"));
        auto *bang = con<QTableView>(&f, "tableViewTaiKhoan");
        QAbstractItemModel *m = bang->model();
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->columnCount(), 10);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("User Name"));
        QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Có thể đứng tên trên HĐ"));
        // Columns 1 and 4 are hidden, and the capNhat button is not shown.
        QVERIFY(bang->isColumnHidden(1));
        QVERIFY(bang->isColumnHidden(4));
        QVERIFY(!con<QPushButton>(&f, "capNhat")->isVisibleTo(&f));
        // The phone shows in full, all ten digits.
        QCOMPARE(m->index(0, 6).data().toString(), QStringLiteral("0123456789"));
        // Neither the key nor the password hash is ever edited in place.
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
        // The name cell is editable only when the change right is held.
        QCOMPARE(bool(m->flags(m->index(0, 2)) & Qt::ItemIsEditable), suaDuoc);
        if (suaDuoc) {
            // An edit to column 9 reaches the table at once, with no separate submit.
            QVERIFY(m->setData(m->index(0, 9), QStringLiteral("Kế toán trưởng")));
            QCOMPARE(cot(QStringLiteral("select TEN_CHUC_VU from TAI_KHOAN")), QStringList{QStringLiteral("Kế toán trưởng")});
        }
    }
}

void TestAccounts::accountWindowAdds()
{
    TestFixture::datQuyen({QLatin1String(PermissionKeys::taoTK)});
    FormTaiKhoan f;
    auto *them = con<QPushButton>(&f, "pushButtonThemTaiKHoan");
    con<QLineEdit>(&f, "lineEditUseName")->setText(QStringLiteral("phuong"));
    con<QLineEdit>(&f, "lineEditPass")->setText(QStringLiteral("mk'1"));
    con<QLineEdit>(&f, "lineEditTel")->setText(QStringLiteral("0904"));
    con<QPlainTextEdit>(&f, "plainTextEditDiaChi")->setPlainText(QStringLiteral("Đà Nẵng"));
    con<QCheckBox>(&f, "checkBoxGioiTinh")->setChecked(true);
    NoticeRecorder tl;
    // Adding without a full name does nothing and raises no notice.
    them->click();  // no name: ignored
    QCOMPARE(cot(QStringLiteral("select count(*) from TAI_KHOAN")), QStringList{QStringLiteral("0")});
    QCOMPARE(tl.texts(), QStringList());

    con<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Phương"));
    them->click();
    QCOMPARE(tl.texts(), QStringList());
    QCOMPARE(cot(QStringLiteral("select concat(USERNAME,'|',TEN_NV,'|',GIOI_TINH,'|',DIA_CHI_NV,'|',TEL) from TAI_KHOAN")),
             QStringList{QStringLiteral("phuong|Phương|1|Đà Nẵng|0904")});
    QVERIFY(matKhauLa(QStringLiteral("phuong"), QStringLiteral("mk'1")));
    // After a successful add the fields clear, the gender box unticks and the list shows the new
    // row.
    QVERIFY(con<QLineEdit>(&f, "lineEditUseName")->text().isEmpty());
    QVERIFY(con<QLineEdit>(&f, "lineEditPass")->text().isEmpty());
    QVERIFY(!con<QCheckBox>(&f, "checkBoxGioiTinh")->isChecked());
    QCOMPARE(f.model()->rowCount(), 1);

    // The same user name again is refused and the fields keep their texts.
    con<QLineEdit>(&f, "lineEditUseName")->setText(QStringLiteral("phuong"));
    con<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Phương 2"));
    them->click();
    // A duplicate user name raises one error notice; the typed fields stay, and the stored name is
    // not overwritten.
    QCOMPARE(tl.texts(), QStringList{QStringLiteral("Error|Không thể thêm tài khoản mới")});
    QCOMPARE(con<QLineEdit>(&f, "lineEditHoTen")->text(), QStringLiteral("Phương 2"));
    QCOMPARE(cot(QStringLiteral("select TEN_NV from TAI_KHOAN")), QStringList{QStringLiteral("Phương")});
}

void TestAccounts::accountWindowDeletes()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("quan"), QStringLiteral("1")), QString());
    QCOMPARE(TestDb::exec({QStringLiteral("insert into NHOM_QUYEN (NHOMQUYENID, MO_TA, COQUYEN) values (5,'A','{}')"),
                           QStringLiteral("insert into THUOC_NHOM values (5,'quan')")}),
             QString());
    TestFixture::datQuyen({QLatin1String(PermissionKeys::taoTK)});
    FormTaiKhoan f;
    auto *bang = con<QTableView>(&f, "tableViewTaiKhoan");
    NoticeRecorder tl;
    // With no current row, deleting asks nothing and does nothing.
    QVERIFY(QMetaObject::invokeMethod(&f, "xoaMotTaiKhoan"));  // no current row
    QCOMPARE(tl.texts(), QStringList());

    bang->setCurrentIndex(bang->model()->index(0, 2));
    // The queued answers are taken in order, one per question. Declining leaves the account
    // listed.
    tl.answers << 1; // "Nope"
    QVERIFY(QMetaObject::invokeMethod(&f, "xoaMotTaiKhoan"));
    // The confirmation has an empty title and names the account in quotes.
    QCOMPARE(tl.texts(), QStringList{QStringLiteral("|Bạn có chắc xóa tài khoản \"quan\" không?")});
    QCOMPARE(f.model()->rowCount(), 1);

    tl.answers << 0; // "Yeah!"
    QVERIFY(QMetaObject::invokeMethod(&f, "xoaMotTaiKhoan"));
    // Confirming deletes the account and its membership, adding only the second question's entry.
    QCOMPARE(tl.texts().size(), 2);
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(cot(QStringLiteral("select count(*) from TAI_KHOAN")), QStringList{QStringLiteral("0")});
    QCOMPARE(cot(QStringLiteral("select count(*) from THUOC_NHOM")), QStringList{QStringLiteral("0")});
}

void TestAccounts::accountWindowOpensGuardedForms()
{
    QCOMPARE(taoTaiKhoan(QStringLiteral("son"), QStringLiteral("1")), QString());
    TestFixture::datQuyen({QLatin1String(PermissionKeys::taoTK)});
    FormTaiKhoan f;
    auto *bang = con<QTableView>(&f, "tableViewTaiKhoan");
    bang->setCurrentIndex(bang->model()->index(0, 0));

    // The menu's two actions, password change first.
    QStringList hanhDong;
    // Only the window's direct child actions are collected, in creation order.
    for (QAction *a : f.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        hanhDong << a->text();
    QCOMPARE(hanhDong, (QStringList{QStringLiteral("Đổi mật khẩu"), QStringLiteral("Xóa Tài Khoản")}));

    NoticeRecorder tl;
    // With the account right alone, both the password dialog and the permission form are refused,
    // one notice each, and neither opens.
    QVERIFY(QMetaObject::invokeMethod(&f, "mo_formDoiMatKhau"));
    QVERIFY(QMetaObject::invokeMethod(&f, "on_tableViewTaiKhoan_doubleClicked", Q_ARG(QModelIndex, bang->model()->index(0, 0))));
    QCOMPARE(tl.texts().size(), 2);
    QVERIFY(f.findChildren<DialogDoiMatKhau *>().isEmpty());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<FormPhanQuyen *>(w));

    TestFixture::datQuyen({QLatin1String(PermissionKeys::taoTK), QLatin1String(PermissionKeys::thaiDoiTK),
              QLatin1String(PermissionKeys::phanQuyen)});
    QVERIFY(QMetaObject::invokeMethod(&f, "mo_formDoiMatKhau"));
    // The password dialog is created as a child of the window, in administrator mode, for the
    // current row's user.
    const auto dialogs = f.findChildren<DialogDoiMatKhau *>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.first()->laQuanTri());
    QCOMPARE(dialogs.first()->userName(), QStringLiteral("son"));
    dialogs.first()->close();

    // Double-clicking column 3 with the permission right opens a top-level permission form for
    // that row's user.
    QVERIFY(QMetaObject::invokeMethod(&f, "on_tableViewTaiKhoan_doubleClicked", Q_ARG(QModelIndex, bang->model()->index(0, 3))));
    FormPhanQuyen *pq = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<FormPhanQuyen *>(w))
            pq = p;
    }
    QVERIFY(pq);
    QCOMPARE(pq->userName(), QStringLiteral("son"));
    QCOMPARE(pq->windowTitle(), QStringLiteral("Phân quyền cho nhân viên: son"));
    QVERIFY(pq->testAttribute(Qt::WA_DeleteOnClose));
    QPointer<FormPhanQuyen> guard(pq);
    pq->close();
    // Closing the form only posts its deletion; flushing DeferredDelete carries it out, so the
    // guard must then be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // The two notices from before are still the only ones: opening both forms raised none.
    QCOMPARE(tl.texts().size(), 2);
}

// QTEST_MAIN supplies main and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
