// The permission-group editor, its store and the group assignment window,
// against the test database and under the offscreen platform.
#include "formphanquyen.h"
#include "formquyen.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "permissions.h"
#include "quyen.h"
#include "taikhoan.h"
#include "testdb.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Replaces the shared permission list with a fresh heap copy of the given array. The previous list
// is dropped, so a test's later call overrides the one made in init() instead of adding to it.
void datQuyen(const QJsonArray &quyen)
{
    danhSachQuyen.reset(new QJsonArray(quyen));
}

// Parses the stored COQUYEN text of one group. A failed query or a missing row gives an object
// holding only "khong_co": true, so a comparison against an expected document fails loudly instead
// of matching an empty object.
QJsonObject docNhom(int id)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select COQUYEN from NHOM_QUYEN where NHOMQUYENID = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QJsonObject{{QStringLiteral("khong_co"), true}};
    return QJsonDocument::fromJson(q.value(0).toByteArray()).object();
}

// Writes a group straight to the table, bypassing the editor, with the document stored as JSON
// text. It returns the auto-increment id, or -1 when the insert fails, which is why callers check
// id > 0.
int themNhom(const QString &ten, const QJsonObject &doc)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into NHOM_QUYEN (MO_TA, COQUYEN) values (:ten, :doc)"));
    q.bindValue(QStringLiteral(":ten"), ten);
    q.bindValue(QStringLiteral(":doc"), QJsonDocument(doc).toJson());
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// Collects the ids of every group the user belongs to. The exec result is not checked, so a failed
// query yields an empty set. A set is used so that comparisons ignore row order.
QSet<int> nhomCua(const QString &userName)
{
    QSet<int> ds;
    QSqlQuery q;
    q.prepare(QStringLiteral("select NHOMQUYENID from THUOC_NHOM where USERNAME = :u"));
    q.bindValue(QStringLiteral(":u"), userName);
    q.exec();
    while (q.next())
        ds.insert(q.value(0).toInt());
    return ds;
}

// Returns the first column of the first row, or -1 when there is none. It serves both for counts
// and for fetching the id of the only group in the table.
int demDong(const QString &sql)
{
    QSqlQuery q(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// The document the editor writes when nothing is chosen: three empty department maps and nvChiTiet
// false. Tests build their expectations by inserting keys into a copy of it.
QJsonObject rong()
{
    return QJsonObject{{QStringLiteral("chamCong"), QJsonObject()},
                       {QStringLiteral("danhSach"), QJsonObject()},
                       {QStringLiteral("tinhLuong"), QJsonObject()},
                       {QStringLiteral("nvChiTiet"), false}};
}

// layGiaTri() must run first, copying the widgets into the form's Quyen. Otherwise coQuyen would
// still hold whatever was loaded or built before.
QJsonObject docCua(FormQuyen &f)
{
    f.layGiaTri();
    return QJsonDocument::fromJson(f.quyen()->coQuyen).object();
}

} // namespace

// Drives FormQuyen, the Quyen store and FormPhanQuyen against the real test tables. Each slot gets
// its own forms, and the shared permission list is set per test.
class TestRightsForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void emptyEditorWritesTheBareDocument();
    void eachBoxWritesItsKey_data();
    void eachBoxWritesItsKey();
    void departmentsAreAddedOnceAndRemoved();
    void loadAndUpdateKeepsKnownMembersOnly();
    void addNewSavesOnceThenUpdates();
    void failedUpdateIsReported();
    void editorRefusesWithoutRight();
    void loginReadsTheDocumentBack();

    void assignmentStoresOnlyNewMemberships();
    void failedAssignmentStoresNothingAndStaysOpen();
    void takingAGroupAwayDeletesTheMembership();
    void deletingAGroupAsksAndTakesItsMemberships();
    void assignmentRefusesWithoutRight();

private:
    // Lives as long as the test object, so the working directory set in initTestCase() stays valid
    // for every test and is removed only at the end.
    QTemporaryDir m_thuMuc;
};

void TestRightsForms::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    // The directory must be valid before it becomes the working directory. The departments created
    // next (ids 7, 9 and 10) are the three rows the list counts expect, and their ids are the keys
    // the expected documents use.
    QVERIFY(m_thuMuc.isValid());
    // The login writes its history next to the working directory.
    QVERIFY(QDir::setCurrent(m_thuMuc.path()));
    // Departments for the editor's lists, on this session only.
    QCOMPARE(TestDb::exec({QStringLiteral("create temporary table PHONG_BAN (PHONGBANID varchar(20) not null, "
                                          "TEN_PHONG_BAN varchar(100)) default charset=utf8mb4"),
                           QStringLiteral("insert into PHONG_BAN values ('7','Kế toán'),('9','Kho'),('10','Xưởng')")}),
             QString());
}

void TestRightsForms::init()
{
    // Runs before every test. It empties memberships, groups and accounts, so each test sees only
    // the rows it inserts and ids come only from themNhom().
    QCOMPARE(TestDb::clear({QStringLiteral("THUOC_NHOM"), QStringLiteral("NHOM_QUYEN"), QStringLiteral("TAI_KHOAN")}),
             QString());
    // By default the session holds the phanQuyen right, so every form is permitted unless a test
    // calls datQuyen() again.
    datQuyen({QJsonObject{{QLatin1String(PermissionKeys::phanQuyen), true}}});
}

void TestRightsForms::emptyEditorWritesTheBareDocument()
{
    FormQuyen f;
    QVERIFY(f.duocPhep());
    f.findChild<QLineEdit *>(QStringLiteral("lineEditTen"))->setText(QStringLiteral("  Nhóm bán hàng "));
    // With nothing checked, only nvChiTiet is written, as false. An unchecked box leaves its key
    // out rather than writing false.
    QCOMPARE(docCua(f), rong());
    // The leading and trailing spaces survive, so the form stores the name untrimmed.
    QCOMPARE(f.quyen()->moTa, QStringLiteral("  Nhóm bán hàng "));
    QCOMPARE(f.windowTitle(), QStringLiteral("Quyền [FormQuyen]"));
    // isVisibleTo(&f) checks the widget's own visibility relative to the form, which works even
    // though the form is never shown. A new group has no update button and no employee box.
    QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("pushButtonCapNhat"))->isVisibleTo(&f));
    QVERIFY(!f.findChild<QWidget *>(QStringLiteral("groupBoxNhanVien"))->isVisibleTo(&f));
}

void TestRightsForms::eachBoxWritesItsKey_data()
{
    QTest::addColumn<QString>("hop");
    QTest::addColumn<QString>("khoa");
    // One row per pair from hopQuyen(): the first element is the box's object name (also used as
    // the row tag), the second is the key it writes.
    for (const auto &hq : FormQuyen::hopQuyen())
        QTest::newRow(qPrintable(hq.first)) << hq.first << hq.second;
}

void TestRightsForms::eachBoxWritesItsKey()
{
    QFETCH(QString, hop);
    QFETCH(QString, khoa);
    FormQuyen f;
    auto *h = f.findChild<QCheckBox *>(hop);
    QVERIFY(h);
    h->setChecked(true);
    QJsonObject mongDoi = rong();
    mongDoi.insert(khoa, true);
    // Checking the nvChiTiet box writes its own key and also turns the fixed nvChiTiet member from
    // false to true, so the expectation sets both.
    if (hop == QLatin1String("nvChiTiet"))
        mongDoi.insert(QStringLiteral("nvChiTiet"), true);
    QCOMPARE(docCua(f), mongDoi);
    // Every box stands for one of the shared keys.
    QVERIFY(PermissionKeys::all().contains(khoa));
}

void TestRightsForms::departmentsAreAddedOnceAndRemoved()
{
    FormQuyen f;
    auto *trai = f.findChild<QListView *>(QStringLiteral("listViewPhongBanCC"));
    auto *phai = f.findChild<QListView *>(QStringLiteral("listViewChamCongCC_CQ"));
    QCOMPARE(trai->model()->rowCount(), 3);
    QModelIndex keToan;
    // The row is found by name, since the list's order is not assumed.
    for (int r = 0; r < 3; ++r) {
        if (trai->model()->index(r, 0).data().toString() == QStringLiteral("Kế toán"))
            keToan = trai->model()->index(r, 0);
    }
    QVERIFY(keToan.isValid());
    // invokeMethod calls the private slot by name and returns false when no such invokable member
    // exists, so a renamed slot fails here. Double-clicking the same department twice must leave a
    // single entry.
    QVERIFY(QMetaObject::invokeMethod(&f, "on_listViewPhongBanCC_doubleClicked", Q_ARG(QModelIndex, keToan)));
    QVERIFY(QMetaObject::invokeMethod(&f, "on_listViewPhongBanCC_doubleClicked", Q_ARG(QModelIndex, keToan)));
    QCOMPARE(phai->model()->rowCount(), 1);

    QJsonObject mongDoi = rong();
    // Department ids are the map keys, kept as strings, and names are the values: "7" maps to "Kế
    // toán".
    mongDoi.insert(QStringLiteral("chamCong"), QJsonObject{{QStringLiteral("7"), QStringLiteral("Kế toán")}});
    QCOMPARE(docCua(f), mongDoi);

    // "Xóa" without a current row removes nothing; with one it removes it.
    QVERIFY(QMetaObject::invokeMethod(&f, "xoaCC"));
    QCOMPARE(phai->model()->rowCount(), 1);
    // Only after a current row is set does xoaCC remove something. With the list empty, chamCong
    // goes back to an empty object.
    phai->setCurrentIndex(phai->model()->index(0, 0));
    QVERIFY(QMetaObject::invokeMethod(&f, "xoaCC"));
    QCOMPARE(phai->model()->rowCount(), 0);
    QCOMPARE(docCua(f), rong());
}

void TestRightsForms::loadAndUpdateKeepsKnownMembersOnly()
{
    // The stored document mixes a hidden box's key, a known key without a box, an unknown member
    // and a false value. The update must rewrite it keeping only what the boxes and lists hold.
    const QJsonObject luu{{QStringLiteral("capSo"), true},          // hidden box
                          {QStringLiteral("adkd"), true},
                          {QStringLiteral("taoTK"), false},
                          {QStringLiteral("qlChucVu"), true},       // key without a box
                          {QStringLiteral("khongBiet"), true},      // no key at all
                          {QStringLiteral("nvChiTiet"), false},
                          {QStringLiteral("danhSach"), QJsonObject{{QStringLiteral("9"), QStringLiteral("Kho")}}},
                          {QStringLiteral("chamCong"), QJsonObject{{QStringLiteral("10"), QStringLiteral("Xưởng")}}},
                          {QStringLiteral("tinhLuong"), QJsonObject{{QStringLiteral("7"), QStringLiteral("Kế toán")}}}};
    const int id = themNhom(QStringLiteral("Kinh doanh"), luu);
    QVERIFY(id > 0);

    FormQuyen f;
    // Loads the name, the boxes and the three lists from the stored row and remembers the id,
    // which makes the update button visible.
    f.hienThiNhomQuyen(id);
    QCOMPARE(f.nhomQuyenId(), id);
    QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("lineEditTen"))->text(), QStringLiteral("Kinh doanh"));
    // Box names differ from keys: nvCapSo holds capSo and checkBoxAdminKd holds adkd. A value of
    // false leaves taoTK unchecked.
    QVERIFY(f.findChild<QCheckBox *>(QStringLiteral("nvCapSo"))->isChecked());
    QVERIFY(f.findChild<QCheckBox *>(QStringLiteral("checkBoxAdminKd"))->isChecked());
    QVERIFY(!f.findChild<QCheckBox *>(QStringLiteral("taoTK"))->isChecked());
    QVERIFY(f.findChild<QPushButton *>(QStringLiteral("pushButtonCapNhat"))->isVisibleTo(&f));

    // Records each notice as its title, a bar, then its text, in the order they appear.
    NoticeRecorder tl;
    f.findChild<QPushButton *>(QStringLiteral("pushButtonCapNhat"))->click();
    QCOMPARE(tl.texts(), QStringList{QStringLiteral("Thông báo|Đã cập nhật nhóm quyền")});

    // taoTK (false), qlChucVu (no box) and khongBiet (no key) are gone after the update. capSo
    // stays because its hidden box was checked on loading. The three department maps come back
    // unchanged.
    QJsonObject mongDoi{{QStringLiteral("capSo"), true},
                        {QStringLiteral("adkd"), true},
                        {QStringLiteral("nvChiTiet"), false},
                        {QStringLiteral("danhSach"), luu.value(QStringLiteral("danhSach"))},
                        {QStringLiteral("chamCong"), luu.value(QStringLiteral("chamCong"))},
                        {QStringLiteral("tinhLuong"), luu.value(QStringLiteral("tinhLuong"))}};
    QCOMPARE(docNhom(id), mongDoi);
    // Updating with unchanged content still succeeds.
    f.findChild<QPushButton *>(QStringLiteral("pushButtonCapNhat"))->click();
    // The second update of the same content gives a second notice with the same success text, not
    // an error.
    QCOMPARE(tl.texts().size(), 2);
    QCOMPARE(tl.texts().last(), QStringLiteral("Thông báo|Đã cập nhật nhóm quyền"));
}

void TestRightsForms::addNewSavesOnceThenUpdates()
{
    FormQuyen f;
    f.findChild<QLineEdit *>(QStringLiteral("lineEditTen"))->setText(QStringLiteral("Nhóm mới"));
    // pushButton_2 adds a new group, and pushButtonCapNhat rewrites the group whose id the form
    // holds.
    auto *them = f.findChild<QPushButton *>(QStringLiteral("pushButton_2"));
    auto *capNhat = f.findChild<QPushButton *>(QStringLiteral("pushButtonCapNhat"));
    NoticeRecorder tl;
    them->click();
    QCOMPARE(tl.texts(), QStringList{QStringLiteral("Thông báo|Đã thêm nhóm quyền mới")});
    QCOMPARE(demDong(QStringLiteral("select count(*) from NHOM_QUYEN")), 1);
    // After one successful add, the add button is disabled, so a second click inserts nothing.
    QVERIFY(!them->isEnabled());
    them->click();  // disabled: no second group
    QCOMPARE(demDong(QStringLiteral("select count(*) from NHOM_QUYEN")), 1);

    // Only one row exists, so this returns its id. It must equal the id the form recorded from the
    // insert.
    const int id = demDong(QStringLiteral("select NHOMQUYENID from NHOM_QUYEN"));
    QCOMPARE(f.nhomQuyenId(), id);
    QVERIFY(capNhat->isVisibleTo(&f));
    f.findChild<QCheckBox *>(QStringLiteral("checkBoxAdminKd"))->setChecked(true);
    capNhat->click();
    // The count stays at 1 because the update rewrote the same row instead of inserting another.
    QCOMPARE(demDong(QStringLiteral("select count(*) from NHOM_QUYEN")), 1);
    QJsonObject mongDoi = rong();
    mongDoi.insert(QStringLiteral("adkd"), true);
    QCOMPARE(docNhom(id), mongDoi);
}

void TestRightsForms::failedUpdateIsReported()
{
    const int id = themNhom(QStringLiteral("Sẽ mất"), rong());
    FormQuyen f;
    f.hienThiNhomQuyen(id);
    // The row the form loaded is deleted behind its back. The update of a missing row is expected
    // to be reported as an error, not as success.
    QCOMPARE(TestDb::exec({QStringLiteral("delete from NHOM_QUYEN")}), QString());
    NoticeRecorder tl;
    f.findChild<QPushButton *>(QStringLiteral("pushButtonCapNhat"))->click();
    QCOMPARE(tl.texts().size(), 1);
    // QVERIFY2 prints the actual notice if the prefix does not match.
    QVERIFY2(tl.texts().first().startsWith(QStringLiteral("Lỗi cập nhật|Không thể cập nhật nhóm quyền")), qPrintable(tl.texts().first()));

    // The store itself reports a failed insert (a trigger refuses it: the
    // program's account may not make tables, temporary ones included).
    QCOMPARE(TestDb::exec({QStringLiteral("create trigger NHOM_QUYEN_HONG before insert on NHOM_QUYEN for each row "
                                          "signal sqlstate '45000' set message_text = 'hong'")}),
             QString());
    // Quyen is used on its own here. The trigger makes every insert fail with SQLSTATE 45000, and
    // it is dropped before the checks so a failed check cannot leave it to break later tests.
    Quyen q;
    q.moTa = QStringLiteral("x");
    const bool ok = q.themNhomQuyen();
    QCOMPARE(TestDb::exec({QStringLiteral("drop trigger NHOM_QUYEN_HONG")}), QString());
    QVERIFY(!ok);
    // A failed insert must return false and leave a non-empty error text.
    QVERIFY(!q.loi().isEmpty());
}

void TestRightsForms::editorRefusesWithoutRight()
{
    const int id = themNhom(QStringLiteral("Quản trị"), rong());
    // The sales administrator's key alone is not enough.
    datQuyen({QJsonObject{{QLatin1String(PermissionKeys::adkd), true}},
              QJsonObject{{QLatin1String(PermissionKeys::phanQuyen), QStringLiteral("true")}}});
    NoticeRecorder tl;
    // The check runs with a null parent and shows exactly one refusal notice.
    QVERIFY(!FormQuyen::kiemTraQuyen(nullptr));
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(tl.texts().first().startsWith(QStringLiteral("Không có quyền|")));

    FormQuyen f;
    // A refused form loads nothing: the id stays -1, the name is empty and the department list has
    // no rows.
    QVERIFY(!f.duocPhep());
    f.hienThiNhomQuyen(id);
    QCOMPARE(f.nhomQuyenId(), -1);
    QVERIFY(f.findChild<QLineEdit *>(QStringLiteral("lineEditTen"))->text().isEmpty());
    QCOMPARE(f.findChild<QListView *>(QStringLiteral("listViewPhongBanCC"))->model()->rowCount(), 0);
    QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->isEnabled());
    // Even called directly, bypassing the disabled button, the add slot inserts no group. Only one
    // more notice appears across building the form, loading and this call.
    QVERIFY(QMetaObject::invokeMethod(&f, "on_pushButton_2_clicked"));
    QCOMPARE(demDong(QStringLiteral("select count(*) from NHOM_QUYEN")), 1);
    QCOMPARE(tl.texts().size(), 2);
}

void TestRightsForms::loginReadsTheDocumentBack()
{
    // The account's password is hashed with the server's PASSWORD(), and THAM_SO is reduced to a
    // single row with VAT 10 before logging in.
    QCOMPARE(TestDb::exec({QStringLiteral("insert into TAI_KHOAN (USERNAME, PASSWORD, TEN_NV) "
                                          "values ('nv1', PASSWORD('mk 1'), 'Nhân viên 1')"),
                           QStringLiteral("delete from THAM_SO"),
                           QStringLiteral("insert into THAM_SO (VAT) values (10)")}),
             QString());
    NoticeRecorder tl;
    FormQuyen f;
    f.findChild<QLineEdit *>(QStringLiteral("lineEditTen"))->setText(QStringLiteral("Bán hàng"));
    f.findChild<QCheckBox *>(QStringLiteral("checkBoxAdminKd"))->setChecked(true);
    f.findChild<QCheckBox *>(QStringLiteral("tlXem"))->setChecked(true);
    auto *trai = f.findChild<QListView *>(QStringLiteral("listViewPhongBanDS"));
    // Adds every department to the danhSach list, so the stored map has 3 members, checked at the
    // end.
    for (int r = 0; r < trai->model()->rowCount(); ++r)
        QVERIFY(QMetaObject::invokeMethod(&f, "on_listViewPhongBanDS_doubleClicked", Q_ARG(QModelIndex, trai->model()->index(r, 0))));
    f.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    const int id = f.nhomQuyenId();
    QVERIFY(id > 0);
    QCOMPARE(TestDb::exec({QStringLiteral("insert into THUOC_NHOM (NHOMQUYENID, USERNAME) values (%1, 'nv1')").arg(id)}),
             QString());

    TaiKhoan tk;
    // The login replaces the shared permission list with the documents of the user's groups. One
    // group gives size 1, and the phanQuyen right set in init() is no longer present.
    QVERIFY(tk.checkLogin(QStringLiteral("nv1"), QStringLiteral("mk 1")));
    QVERIFY(danhSachQuyen);
    QCOMPARE(danhSachQuyen->size(), 1);
    QVERIFY(hasPermission(QStringLiteral("adkd")));
    // The tlXem box stores the xemTinhLuong key, which the login reads back as a held right.
    QVERIFY(hasPermission(QStringLiteral("xemTinhLuong")));
    QVERIFY(!hasPermission(QStringLiteral("phanQuyen")));
    QCOMPARE(danhSachQuyen->at(0).toObject().value(QStringLiteral("danhSach")).toObject().size(), 3);
}

void TestRightsForms::assignmentStoresOnlyNewMemberships()
{
    // The apostrophe, written doubled inside the SQL literals below, checks that the form's own
    // queries handle quotes in the username.
    const QString nv = QStringLiteral("o'neil");
    const int g1 = themNhom(QStringLiteral("G1"), rong());
    const int g2 = themNhom(QStringLiteral("G2"), rong());
    QCOMPARE(TestDb::exec({QStringLiteral("insert into TAI_KHOAN (USERNAME, TEN_NV) values ('o''neil', 'O')"),
                           QStringLiteral("insert into THUOC_NHOM values (%1, 'o''neil')").arg(g1)}),
             QString());

    FormPhanQuyen f(nv);
    // The window is shown so that isHidden() after saving shows whether the save closed it.
    f.show();
    auto *tatCa = f.findChild<QTreeView *>(QStringLiteral("treeViewQuyenuyen"));
    auto *cuaNv = f.findChild<QTreeView *>(QStringLiteral("treeViewCoQuyenoQuyen"));
    // The left tree lists every group. The right tree lists the user's groups, with the group id
    // in column 0 (here only G1).
    QCOMPARE(tatCa->model()->rowCount(), 2);
    QCOMPARE(cuaNv->model()->rowCount(), 1);
    QCOMPARE(cuaNv->model()->index(0, 0).data().toString(), QString::number(g1));
    QCOMPARE(tatCa->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mã nhóm quyền"));
    QCOMPARE(cuaNv->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mã nhóm"));

    // A double-click on any column of a row adds that group. G1 is already held and row 1 is
    // clicked twice, yet the right tree ends with exactly two rows, so nothing is duplicated.
    for (int r = 0; r < 2; ++r)  // G1 is there already, G2 is new
        QVERIFY(QMetaObject::invokeMethod(&f, "on_treeViewQuyenuyen_doubleClicked", Q_ARG(QModelIndex, tatCa->model()->index(r, 1))));
    QVERIFY(QMetaObject::invokeMethod(&f, "on_treeViewQuyenuyen_doubleClicked", Q_ARG(QModelIndex, tatCa->model()->index(1, 0))));
    QCOMPARE(cuaNv->model()->rowCount(), 2);

    NoticeRecorder tl;
    f.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    // A successful save shows no notice and hides the window. G1, already stored, must not be
    // inserted again, so the table holds exactly 2 rows.
    QCOMPARE(tl.texts(), QStringList());
    QVERIFY(f.isHidden());
    QCOMPARE(nhomCua(nv), (QSet<int>{g1, g2}));
    QCOMPARE(demDong(QStringLiteral("select count(*) from THUOC_NHOM")), 2);
}

void TestRightsForms::failedAssignmentStoresNothingAndStaysOpen()
{
    const int g1 = themNhom(QStringLiteral("G1"), rong());
    const int g2 = themNhom(QStringLiteral("G2"), rong());
    QCOMPARE(TestDb::exec({QStringLiteral("insert into TAI_KHOAN (USERNAME, TEN_NV) values ('nv2', 'B')")}), QString());
    FormPhanQuyen f(QStringLiteral("nv2"));
    f.show();
    auto *tatCa = f.findChild<QTreeView *>(QStringLiteral("treeViewQuyenuyen"));
    for (int r = 0; r < 2; ++r)
        QVERIFY(QMetaObject::invokeMethod(&f, "on_treeViewQuyenuyen_doubleClicked", Q_ARG(QModelIndex, tatCa->model()->index(r, 0))));
    // Someone removes G2 while the window is open.
    QCOMPARE(TestDb::exec({QStringLiteral("delete from NHOM_QUYEN where NHOMQUYENID = %1").arg(g2)}), QString());

    NoticeRecorder tl;
    // G2 no longer exists, so the save fails. One error notice appears, the window stays open, and
    // G1 is not stored either.
    f.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(tl.texts().first().startsWith(QStringLiteral("Lỗi cập nhật|")));
    QVERIFY(f.isVisible());
    QCOMPARE(nhomCua(QStringLiteral("nv2")), QSet<int>());
    Q_UNUSED(g1);
}

void TestRightsForms::takingAGroupAwayDeletesTheMembership()
{
    const int g1 = themNhom(QStringLiteral("G1"), rong());
    const int g2 = themNhom(QStringLiteral("G2"), rong());
    QCOMPARE(TestDb::exec({QStringLiteral("insert into TAI_KHOAN (USERNAME, TEN_NV) values ('nv3', 'C')"),
                           QStringLiteral("insert into THUOC_NHOM values (%1, 'nv3'), (%2, 'nv3')").arg(g1).arg(g2)}),
             QString());
    FormPhanQuyen f(QStringLiteral("nv3"));
    auto *cuaNv = f.findChild<QTreeView *>(QStringLiteral("treeViewCoQuyenoQuyen"));
    QCOMPARE(cuaNv->model()->rowCount(), 2);
    // With no current row, onclickxoa removes nothing.
    QVERIFY(QMetaObject::invokeMethod(&f, "onclickxoa"));  // no current row
    QCOMPARE(nhomCua(QStringLiteral("nv3")), (QSet<int>{g1, g2}));
    // The row holding G1 is found by id since the tree's order is not assumed. A column 1 index
    // still selects that row.
    int hang = cuaNv->model()->index(0, 0).data().toInt() == g1 ? 0 : 1;
    cuaNv->setCurrentIndex(cuaNv->model()->index(hang, 1));
    // The membership is deleted in the table at once, without pressing save.
    QVERIFY(QMetaObject::invokeMethod(&f, "onclickxoa"));
    QCOMPARE(nhomCua(QStringLiteral("nv3")), QSet<int>{g2});
    QCOMPARE(cuaNv->model()->rowCount(), 1);

    // Giving G1 back after taking it away stores it again.
    auto *tatCa = f.findChild<QTreeView *>(QStringLiteral("treeViewQuyenuyen"));
    // Adding every group again and saving restores G1 next to the G2 still held.
    for (int r = 0; r < tatCa->model()->rowCount(); ++r)
        QVERIFY(QMetaObject::invokeMethod(&f, "on_treeViewQuyenuyen_doubleClicked", Q_ARG(QModelIndex, tatCa->model()->index(r, 0))));
    f.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QCOMPARE(nhomCua(QStringLiteral("nv3")), (QSet<int>{g1, g2}));
}

void TestRightsForms::deletingAGroupAsksAndTakesItsMemberships()
{
    const int g1 = themNhom(QStringLiteral("G1"), rong());
    const int g2 = themNhom(QStringLiteral("G2"), rong());
    QCOMPARE(TestDb::exec({QStringLiteral("insert into TAI_KHOAN (USERNAME, TEN_NV) values ('nv4', 'D'), ('nv5', 'E')"),
                           QStringLiteral("insert into THUOC_NHOM values (%1, 'nv4'), (%1, 'nv5'), (%2, 'nv4')").arg(g1).arg(g2)}),
             QString());
    FormPhanQuyen f(QStringLiteral("nv4"));
    auto *tatCa = f.findChild<QTreeView *>(QStringLiteral("treeViewQuyenuyen"));
    auto *cuaNv = f.findChild<QTreeView *>(QStringLiteral("treeViewCoQuyenoQuyen"));
    // The current row is found by id so that G1 is the group deleted.
    int hang = tatCa->model()->index(0, 0).data().toInt() == g1 ? 0 : 1;
    tatCa->setCurrentIndex(tatCa->model()->index(hang, 0));

    NoticeRecorder tl;
    // Answers are queued before the call and used in order. An index of 1 picks the second button,
    // which declines, so both groups remain.
    tl.answers << 1; // "Không"
    QVERIFY(QMetaObject::invokeMethod(&f, "onclickxoaQuyen"));
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(tl.texts().first().startsWith(QStringLiteral("Xóa nhóm quyền|")));
    QCOMPARE(demDong(QStringLiteral("select count(*) from NHOM_QUYEN")), 2);

    tl.answers << 0; // "Có"
    // On agreement the group goes, along with its memberships for every user (nv5 included), and
    // both trees reload. The header "Mô tả" survives the reload.
    QVERIFY(QMetaObject::invokeMethod(&f, "onclickxoaQuyen"));
    QCOMPARE(demDong(QStringLiteral("select count(*) from NHOM_QUYEN")), 1);
    QCOMPARE(nhomCua(QStringLiteral("nv4")), QSet<int>{g2});
    QCOMPARE(nhomCua(QStringLiteral("nv5")), QSet<int>());
    QCOMPARE(tatCa->model()->rowCount(), 1);
    QCOMPARE(tatCa->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mô tả"));
    QCOMPARE(cuaNv->model()->rowCount(), 1);
    QCOMPARE(cuaNv->model()->index(0, 0).data().toInt(), g2);
}

void TestRightsForms::assignmentRefusesWithoutRight()
{
    const int g1 = themNhom(QStringLiteral("G1"), rong());
    QCOMPARE(TestDb::exec({QStringLiteral("insert into TAI_KHOAN (USERNAME, TEN_NV) values ('nv6', 'F')")}), QString());
    // Without phanQuyen (here only adkd and taoTK), the assignment window refuses.
    datQuyen({QJsonObject{{QLatin1String(PermissionKeys::adkd), true}, {QLatin1String(PermissionKeys::taoTK), true}}});
    // The recorder starts before the window is built, so the single notice counted covers both
    // construction and the direct slot call.
    NoticeRecorder tl;
    FormPhanQuyen f(QStringLiteral("nv6"));
    QVERIFY(!f.duocPhep());
    auto *tatCa = f.findChild<QTreeView *>(QStringLiteral("treeViewQuyenuyen"));
    // A refused window lists no groups, and its save button is disabled.
    QCOMPARE(tatCa->model()->rowCount(), 0);
    QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("pushButton"))->isEnabled());
    // Calling the save slot directly shows only a refusal notice and stores no membership.
    QVERIFY(QMetaObject::invokeMethod(&f, "on_pushButton_clicked"));
    QCOMPARE(tl.texts().size(), 1);
    QVERIFY(tl.texts().first().startsWith(QStringLiteral("Không có quyền|")));
    QCOMPARE(nhomCua(QStringLiteral("nv6")), QSet<int>());
    Q_UNUSED(g1);
}

// Builds the application, runs each private slot with init() before it, and the moc include
// compiles the Q_OBJECT class declared in this file.
QTEST_MAIN(TestRightsForms)
#include "tst_rights_forms.moc"
