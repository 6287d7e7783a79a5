// Contact administration: the customer list with grants and approval, and
// the grant editor, against the test database.
#include "contactstest.h"

#include "customproxymodel.h"
#include "kd_createupdatenhanvientiepxuc.h"
#include "kd_quantritiepxuckh.h"
#include "kd_tiepxuckhachhang.h"
#include "nhanvientiepxucmodel.h"
#include "noticerecorder.h"

#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace ContactsTest;

// Drives the contact-admin list KD_QuanTriTiepXucKH, the grant editor
// KD_CreateUpdateNhanVienTiepXuc and the per-user register KD_TiepXucKhachHang. Each test starts
// from the customers, accounts and grants that init writes.
class TestQuanTriTiepXuc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listShowsGrantsAndStates();
    void searchBindsAndKeepsWildcards_data();
    void searchBindsAndKeepsWildcards();
    void approvalSwitch_data();
    void approvalSwitch();
    void approvalFailureIsShown();
    void grantEditorOpensFromTheList();
    void grantAndWithdraw();
    void grantFailuresAreShownAndKeepTheDialogOpen();
    void grantShowsTheCustomerInTheUsersRegister();
    void withoutAdkdNothingIsListedOrChanged();

private:
    // Counts the NHAN_VIEN_TIEP_XUC rows for a customer, optionally limited to one account. Values
    // are spliced in with arg, so only the fixed fixture codes are passed.
    int soQuyen(const QString &khid, const QString &user = QString()) const
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM NHAN_VIEN_TIEP_XUC WHERE KHID='%1'").arg(khid);
        if (!user.isEmpty())
            sql += QStringLiteral(" AND USERNAME='%1'").arg(user);
        return giaTri(sql).toInt();
    }
    // Row of the list model holding the customer.
    static int dong(QSqlQueryModel *m, const QString &khid)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, KD_QuanTriTiepXucKH::ColKhid).data().toString() == khid)
                return r;
        return -1;
    }
    // Makes the account's row current in the accounts view. It matches on column 0 and selects
    // column 1 of that row. The loop does not stop at the first match, so with duplicate usernames
    // the last one wins.
    static void chonTaiKhoan(KD_CreateUpdateNhanVienTiepXuc &dlg, const QString &user)
    {
        auto *view = dlg.findChild<QTableView *>(QStringLiteral("tableView"));
        QSqlQueryModel *m = dlg.taiKhoanModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == user)
                view->setCurrentIndex(m->index(r, 1));
    }
    // Same as chonTaiKhoan but on the grants view, matching on ColUsername and selecting the
    // ColTenNv cell of that row.
    static void chonQuyen(KD_CreateUpdateNhanVienTiepXuc &dlg, const QString &user)
    {
        auto *view = dlg.findChild<QTableView *>(QStringLiteral("tableViewDuocChon"));
        NhanVienTiepXucModel *m = dlg.duocChonModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, NhanVienTiepXucModel::ColUsername).data().toString() == user)
                view->setCurrentIndex(m->index(r, NhanVienTiepXucModel::ColTenNv));
    }
};

void TestQuanTriTiepXuc::initTestCase()
{
    // Needs the test database and opens the connection once for the class.
    TESTDB_REQUIRE();
    QVERIFY(moCsdl());
}

void TestQuanTriTiepXuc::init()
{
    TESTDB_REQUIRE();
    // Logs in as admin with the sales-admin right (third argument true); some tests log in as
    // someone else, and this restores admin for the next one.
    dangNhap(QStringLiteral("admin"), QStringLiteral("Quản trị"), true);
    // Drops the trigger that approvalFailureIsShown creates, in case that test stopped before its
    // own drop. The result is not checked.
    TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS KHACH_HANG_KHOA")});
    QCOMPARE(TestDb::clear({QStringLiteral("NHAN_VIEN_TIEP_XUC"), QStringLiteral("THUOC_NHOM"),
                            QStringLiteral("TAI_KHOAN"), QStringLiteral("KHACH_HANG"), QStringLiteral("province"),
                            QStringLiteral("district")}),
             QString());
    // KH1 is approved, has district, province and phone, and is granted to all three accounts; its
    // name contains '%' for the wildcard searches. KH2 has a NULL flag and no grants. KH3 has the
    // flag 0 and one grant, to nv2.
    QCOMPARE(TestDb::exec({
                 QStringLiteral("INSERT INTO TAI_KHOAN (USERNAME, TEN_NV) VALUES ('nv1', 'Nguyễn Một'), "
                                "('nv2', 'Trần Hai'), ('nv3', 'Lê Ba')"),
                 QStringLiteral("INSERT INTO province (provinceid, name) VALUES ('01', 'Hà Nội')"),
                 QStringLiteral("INSERT INTO district (districtid, name, provinceid) VALUES ('004', 'Long Biên', '01')"),
                 QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, TEN_NGUOI_LIEN_HE, PROVINCEID, DISTRICTID, "
                                "DIEN_THOAI_NLH, TEN_NV_TIEP_XUC, IS_DA_DUYET) VALUES "
                                "('KH1', 'Công ty 100% vốn', 'Anh Hùng', '01', '004', '0912345678', 'Nguyễn Một', 1), "
                                "('KH2', 'Công ty Mai', 'Chị Mai', NULL, NULL, NULL, NULL, NULL), "
                                "('KH3', 'Hợp tác xã', 'Ông Tuấn', '01', NULL, '0988', NULL, 0)"),
                 QStringLiteral("INSERT INTO NHAN_VIEN_TIEP_XUC (KHID, USERNAME) VALUES ('KH1', 'nv1'), ('KH1', 'nv2'), "
                                "('KH1', 'nv3'), ('KH3', 'nv2')"),
             }),
             QString());
}

void TestQuanTriTiepXuc::listShowsGrantsAndStates()
{
    KD_QuanTriTiepXucKH dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Quản trị tiếp xúc khách hàng"));
    QSqlQueryModel *m = dlg.model();
    QCOMPARE(m->rowCount(), 3);
    const int r1 = dong(m, QStringLiteral("KH1"));
    const int r2 = dong(m, QStringLiteral("KH2"));
    // The grant column holds the employees' names joined by commas in no fixed order, so the list
    // is sorted before comparing.
    QStringList ten = m->index(r1, KD_QuanTriTiepXucKH::ColNvDuocPhep).data().toString().split(QLatin1Char(','));
    ten.sort();
    QCOMPARE(ten, (QStringList{QStringLiteral("Lê Ba"), QStringLiteral("Nguyễn Một"), QStringLiteral("Trần Hai")}));
    // A customer with no grants gives SQL NULL here, not an empty string.
    QVERIFY(m->index(r2, KD_QuanTriTiepXucKH::ColNvDuocPhep).data().isNull());
    QCOMPARE(m->index(r1, KD_QuanTriTiepXucKH::ColTrangThai).data().toString(), QStringLiteral("Đã duyệt"));
    // Both a NULL flag (KH2) and 0 (KH3) read "Chưa duyệt".
    QCOMPARE(m->index(r2, KD_QuanTriTiepXucKH::ColTrangThai).data().toString(), QStringLiteral("Chưa duyệt"));
    QCOMPARE(m->index(dong(m, QStringLiteral("KH3")), KD_QuanTriTiepXucKH::ColTrangThai).data().toString(),
             QStringLiteral("Chưa duyệt"));
    QCOMPARE(m->index(r1, KD_QuanTriTiepXucKH::ColQuanHuyen).data().toString(), QStringLiteral("Long Biên"));
    QCOMPARE(m->index(r1, KD_QuanTriTiepXucKH::ColTinhThanh).data().toString(), QStringLiteral("Hà Nội"));
    // The contact phone keeps its leading zero and has no separators.
    QCOMPARE(dlg.proxy()->index(r1, KD_QuanTriTiepXucKH::ColDienThoai).data().toString(), QStringLiteral("0912345678"));

    // The seven visible headers come in proxy column order 0 to 6; the flag and key columns come
    // after them and are hidden.
    const QStringList headers = {"Tên", "Quận/Huyện", "Tỉnh/Thành", "Điện thoại", "Nhân viên tiếp xúc",
                                 "Nhân viên được cấp quyền", "Trạng thái"};
    auto *view = dlg.findChild<QTableView *>(QStringLiteral("tableView"));
    for (int c = 0; c < headers.size(); ++c) {
        QCOMPARE(dlg.proxy()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
        QVERIFY(!view->isColumnHidden(c));
    }
    QVERIFY(view->isColumnHidden(KD_QuanTriTiepXucKH::ColDaDuyet));
    QVERIFY(view->isColumnHidden(KD_QuanTriTiepXucKH::ColKhid));
}

// The search text must be bound as a value. '%' and '_' keep their LIKE meaning, and quotes are
// matched as plain characters, so quote-bearing text finds nothing. Empty text and a lone '%' list
// all three customers.
void TestQuanTriTiepXuc::searchBindsAndKeepsWildcards_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("khids");
    QTest::newRow("customer name") << "Mai" << QStringList{"KH2"};
    QTest::newRow("contact person") << "Tuấn" << QStringList{"KH3"};
    // "ty%v" matches "Công ty 100% vốn": '%' spans " 100% " between "ty" and "v".
    QTest::newRow("percent is a wildcard") << "ty%v" << QStringList{"KH1"};
    QTest::newRow("lone percent finds named ones") << "%" << QStringList{"KH1", "KH2", "KH3"};
    // '_' stands for exactly one character, so "Ch_ M" matches "Chị Mai" with '_' taking "ị".
    QTest::newRow("underscore is one character") << "Ch_ M" << QStringList{"KH2"};
    QTest::newRow("quote is data") << "' OR '1'='1" << QStringList();
    QTest::newRow("or text is data") << "' OR 1=1 OR '" << QStringList();
    QTest::newRow("apostrophe inside") << "a'b" << QStringList();
    QTest::newRow("empty finds named ones") << "" << QStringList{"KH1", "KH2", "KH3"};
}

void TestQuanTriTiepXuc::searchBindsAndKeepsWildcards()
{
    QFETCH(QString, text);
    QFETCH(QStringList, khids);
    KD_QuanTriTiepXucKH dlg;
    dlg.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
    // Runs the search slot directly instead of clicking the button.
    dlg.on_pushButtonTim_clicked();
    QStringList found;
    for (int r = 0; r < dlg.model()->rowCount(); ++r)
        found << dlg.model()->index(r, KD_QuanTriTiepXucKH::ColKhid).data().toString();
    found.sort();
    QCOMPARE(found, khids);
    // A reload keeps the search.
    dlg.taiLai();
    QCOMPARE(dlg.model()->rowCount(), khids.size());
}

void TestQuanTriTiepXuc::approvalSwitch_data()
{
    // ketQua is the IS_DA_DUYET expected afterwards, with -1 standing for NULL.
    QTest::addColumn<QString>("khid");
    QTest::addColumn<QString>("traLoi");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("ketQua");
    QTest::newRow("approved, yes withdraws") << "KH1" << "Yes" << "Trạng thái duyệt thông tin: Đã duyệt" << 0;
    QTest::newRow("approved, no keeps") << "KH1" << "No" << "Trạng thái duyệt thông tin: Đã duyệt" << 1;
    QTest::newRow("null, yes approves") << "KH2" << "Yes" << "Trạng thái duyệt thông tin: Chưa duyệt" << 1;
    QTest::newRow("false, yes approves") << "KH3" << "Yes" << "Trạng thái duyệt thông tin: Chưa duyệt" << 1;
    // Answering No on a NULL flag must leave it NULL, not write 0.
    QTest::newRow("null, no keeps") << "KH2" << "No" << "Trạng thái duyệt thông tin: Chưa duyệt" << -1;
}

void TestQuanTriTiepXuc::approvalSwitch()
{
    QFETCH(QString, khid);
    QFETCH(QString, traLoi);
    QFETCH(QString, title);
    QFETCH(int, ketQua);
    KD_QuanTriTiepXucKH dlg;
    const int r = dong(dlg.model(), khid);
    QStringList titles, texts;
    // One step answers the confirmation with the given button text and collects its title and
    // text.
    Modal modal({Modal::nut(traLoi, &titles, &texts)});
    // A double-click on the state cell asks before switching. The title names the current state.
    dlg.on_tableView_doubleClicked(dlg.proxy()->index(r, KD_QuanTriTiepXucKH::ColTrangThai));
    QCOMPARE(titles, QStringList{title});
    // The question ends with the customer's name from column 0 of the row.
    QVERIFY(texts.value(0).endsWith(dlg.model()->index(r, 0).data().toString()));
    const QVariant v = giaTri(QStringLiteral("SELECT IS_DA_DUYET FROM KHACH_HANG WHERE KHID='%1'").arg(khid));
    QCOMPARE(v.isNull() ? -1 : v.toInt(), ketQua);
    // The list shows the new state; nothing but the flag was written.
    const int r2 = dong(dlg.model(), khid);
    QCOMPARE(dlg.model()->index(r2, KD_QuanTriTiepXucKH::ColTrangThai).data().toString(),
             ketQua == 1 ? QStringLiteral("Đã duyệt") : QStringLiteral("Chưa duyệt"));
    // KH1's name, phone and contact employee must be unchanged whichever customer was switched.
    QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG WHERE TEN='Công ty 100% vốn' AND "
                                   "DIEN_THOAI_NLH='0912345678' AND TEN_NV_TIEP_XUC='Nguyễn Một'"))
                 .toInt(),
             1);
}

void TestQuanTriTiepXuc::approvalFailureIsShown()
{
    // The trigger makes every UPDATE on KHACH_HANG fail with SQLSTATE 45000. Servers that refuse
    // to create it skip the test.
    const QString loi = TestDb::exec({QStringLiteral(
        "CREATE TRIGGER KHACH_HANG_KHOA BEFORE UPDATE ON KHACH_HANG FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'khach hang dang bi khoa'")});
    if (!loi.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no trigger on the test database: ") + loi));
    KD_QuanTriTiepXucKH dlg;
    QStringList titles, texts;
    // The first step says Yes to the question. The second records the error notice that follows
    // and answers it with Escape.
    Modal modal({Modal::nut(QStringLiteral("Yes")), Modal::nut(QString(), &titles, &texts)});
    dlg.on_tableView_doubleClicked(dlg.proxy()->index(dong(dlg.model(), QStringLiteral("KH2")),
                                                      KD_QuanTriTiepXucKH::ColTrangThai));
    // Dropped before the checks, so a failed assertion does not leave KHACH_HANG locked for later
    // tests.
    TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS KHACH_HANG_KHOA")});
    QCOMPARE(titles, QStringList{QStringLiteral("Error")});
    // The user sees the application's own Vietnamese text for a rejected check, and no English
    // driver message.
    QVERIFY2(texts.value(0).contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")), qPrintable(texts.value(0)));
    QVERIFY2(!NoticeRecorder::hasDriverEnglish(texts.value(0)), qPrintable(texts.value(0)));
    // The failed update leaves KH2's flag NULL.
    QVERIFY(giaTri(QStringLiteral("SELECT IS_DA_DUYET FROM KHACH_HANG WHERE KHID='KH2'")).isNull());
}

void TestQuanTriTiepXuc::grantEditorOpensFromTheList()
{
    KD_QuanTriTiepXucKH dlg;
    QString title, khid;
    int rows = -1;
    // The single step gets every dialog the double-click opens. Any dialog other than the editor
    // is rejected and still counts as done.
    Modal modal({[&](QWidget *w) {
        auto *editor = qobject_cast<KD_CreateUpdateNhanVienTiepXuc *>(w);
        if (!editor) {
            Modal::dongHop(w);
            return true;
        }
        title = editor->windowTitle();
        khid = editor->khid();
        // Counted before the add: KH3 starts with its one grant, to nv2.
        rows = editor->duocChonModel()->rowCount();
        // Grant nv3 and close with OK: the list shows the new name.
        chonTaiKhoan(*editor, QStringLiteral("nv3"));
        editor->on_toolButtonAdd_clicked();
        // Accepting inside the handler returns control to the list's exec(). Modal rejects the
        // dialog afterwards only if it is still visible.
        editor->on_buttonBox_accepted();
        return true;
    }});
    // A double-click on the grant column opens the editor for that row's customer.
    dlg.on_tableView_doubleClicked(dlg.proxy()->index(dong(dlg.model(), QStringLiteral("KH3")),
                                                      KD_QuanTriTiepXucKH::ColNvDuocPhep));
    QCOMPARE(modal.done(), 1);
    // The editor's title ends with the customer's contact person, not the company name.
    QCOMPARE(title, QStringLiteral("Cấp quyền cho nhân viên tiếp xúc với khách hàng: Ông Tuấn"));
    QCOMPARE(khid, QStringLiteral("KH3"));
    QCOMPARE(rows, 1);
    QStringList ten = dlg.model()
                          ->index(dong(dlg.model(), QStringLiteral("KH3")), KD_QuanTriTiepXucKH::ColNvDuocPhep)
                          .data()
                          .toString()
                          .split(QLatin1Char(','));
    ten.sort();
    // After the editor closes, the list is reloaded and shows both nv2 and the new nv3.
    QCOMPARE(ten, (QStringList{QStringLiteral("Lê Ba"), QStringLiteral("Trần Hai")}));
}

void TestQuanTriTiepXuc::grantAndWithdraw()
{
    KD_CreateUpdateNhanVienTiepXuc dlg(QStringLiteral("KH3"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Danh sách nhân viên tiếp xúc được cấp phép"));
    NhanVienTiepXucModel *m = dlg.duocChonModel();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->index(0, NhanVienTiepXucModel::ColTenNv).data().toString(), QStringLiteral("Trần Hai"));
    QCOMPARE(dlg.taiKhoanModel()->rowCount(), 3);
    auto *grants = dlg.findChild<QTableView *>(QStringLiteral("tableViewDuocChon"));
    // The grants view shows only the name column; columns 0 and 2 are hidden.
    QVERIFY(grants->isColumnHidden(0) && !grants->isColumnHidden(1) && grants->isColumnHidden(2));

    // ">" with no account chosen does nothing.
    dlg.on_toolButtonAdd_clicked();
    QCOMPARE(m->rowCount(), 1);
    QVERIFY(!m->isDirty());

    // ">" stores at once.
    chonTaiKhoan(dlg, QStringLiteral("nv1"));
    // ">" writes the new grant straight away and leaves the model clean.
    dlg.on_toolButtonAdd_clicked();
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv1")), 1);
    QCOMPARE(m->rowCount(), 2);
    QVERIFY(!m->isDirty());

    // "<" waits for the next ">": both changes are stored there.
    chonQuyen(dlg, QStringLiteral("nv2"));
    // "<" only marks the row in the model. The database keeps nv2 until the next submit.
    dlg.on_toolButtonRemove_clicked();
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv2")), 1);
    chonTaiKhoan(dlg, QStringLiteral("nv3"));
    // The next ">" submits both pending changes together: nv2 is removed and nv3 is added.
    dlg.on_toolButtonAdd_clicked();
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv2")), 0);
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv3")), 1);
    // Only this customer's grant of that account went.
    QCOMPARE(soQuyen(QStringLiteral("KH1")), 3);

    // "<" then OK removes it; "<" then Cancel keeps it.
    chonQuyen(dlg, QStringLiteral("nv1"));
    dlg.on_toolButtonRemove_clicked();
    // OK submits the pending removal of nv1 before accepting.
    dlg.on_buttonBox_accepted();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv1")), 0);

    // A second editor on the same customer: here a removal followed by Cancel is discarded.
    KD_CreateUpdateNhanVienTiepXuc huy(QStringLiteral("KH3"));
    chonQuyen(huy, QStringLiteral("nv3"));
    huy.on_toolButtonRemove_clicked();
    // "<" with nothing chosen removes nothing more.
    huy.findChild<QTableView *>(QStringLiteral("tableViewDuocChon"))->setCurrentIndex(QModelIndex());
    // A second "<" with nothing current removes nothing more, so only nv3's removal is pending
    // when the dialog is rejected.
    huy.on_toolButtonRemove_clicked();
    huy.reject();
    // KH3 is left with nv3 alone: nv2 went at the earlier ">" and nv1 at OK.
    QCOMPARE(soQuyen(QStringLiteral("KH3")), 1);
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv3")), 1);
}

void TestQuanTriTiepXuc::grantFailuresAreShownAndKeepTheDialogOpen()
{
    KD_CreateUpdateNhanVienTiepXuc dlg(QStringLiteral("KH3"));
    const QString loi = QStringLiteral("Không thể cập nhật danh sach nhân viên tiếp xúc cho khách hàng này.");
    // The account is granted already: the database refuses the second row.
    chonTaiKhoan(dlg, QStringLiteral("nv2"));
    {
        QStringList titles, texts;
        Modal modal({Modal::nut(QString(), &titles, &texts)});
        dlg.on_toolButtonAdd_clicked();
        QCOMPARE(titles, QStringList{QStringLiteral("Error")});
        // The error text starts with the fixed message and carries more after it, the reason for
        // the refusal.
        QVERIFY2(texts.value(0).startsWith(loi) && texts.value(0).size() > loi.size(), qPrintable(texts.value(0)));
    }
    // The refused row stays pending in the model and nothing is written.
    QVERIFY(dlg.duocChonModel()->isDirty());
    QCOMPARE(soQuyen(QStringLiteral("KH3")), 1);
    {
        QStringList texts;
        Modal modal({Modal::nut(QString(), nullptr, &texts)});
        // OK tries the same submit, fails the same way and leaves the dialog open, so the result
        // stays Rejected.
        dlg.on_buttonBox_accepted();
        QVERIFY(texts.value(0).startsWith(loi));
    }
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // Taking the refused row back lets OK close.
    auto *grants = dlg.findChild<QTableView *>(QStringLiteral("tableViewDuocChon"));
    // The refused row is the last one in the model. Taking it back clears the pending change, so
    // OK accepts and nv2's original grant remains.
    grants->setCurrentIndex(dlg.duocChonModel()->index(dlg.duocChonModel()->rowCount() - 1, 1));
    dlg.on_toolButtonRemove_clicked();
    dlg.on_buttonBox_accepted();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(soQuyen(QStringLiteral("KH3"), QStringLiteral("nv2")), 1);
}

void TestQuanTriTiepXuc::grantShowsTheCustomerInTheUsersRegister()
{
    // Logs in as the user without the sales-admin right and returns the sorted customer keys that
    // user's register lists.
    auto khachHangCua = [](const QString &user) {
        dangNhap(user, user, false);
        KD_TiepXucKhachHang reg;
        QStringList khids;
        for (int r = 0; r < reg.model()->rowCount(); ++r)
            khids << reg.model()->index(r, KD_TiepXucKhachHang::ColKhid).data().toString();
        khids.sort();
        return khids;
    };
    // At first nv3 sees only KH1, its one grant.
    QCOMPARE(khachHangCua(QStringLiteral("nv3")), QStringList{QStringLiteral("KH1")});
    // Grants can only be edited as admin.
    dangNhap(QStringLiteral("admin"), QStringLiteral("Quản trị"), true);
    {
        // ">" stores the KH2 grant at once. On the KH1 editor, "<" followed by OK removes nv3's
        // grant.
        KD_CreateUpdateNhanVienTiepXuc dlg(QStringLiteral("KH2"));
        chonTaiKhoan(dlg, QStringLiteral("nv3"));
        dlg.on_toolButtonAdd_clicked();
        KD_CreateUpdateNhanVienTiepXuc rut(QStringLiteral("KH1"));
        chonQuyen(rut, QStringLiteral("nv3"));
        rut.on_toolButtonRemove_clicked();
        rut.on_buttonBox_accepted();
    }
    QCOMPARE(khachHangCua(QStringLiteral("nv3")), QStringList{QStringLiteral("KH2")});
    // Leaves admin logged in, as init does.
    dangNhap(QStringLiteral("admin"), QStringLiteral("Quản trị"), true);
}

void TestQuanTriTiepXuc::withoutAdkdNothingIsListedOrChanged()
{
    dangNhap(QStringLiteral("nv1"), QStringLiteral("Nguyễn Một"), false);
    KD_QuanTriTiepXucKH dlg;
    // Without the sales-admin right the list loads nothing, and a search does not bring rows back.
    QVERIFY(!dlg.duocPhep());
    QCOMPARE(dlg.model()->rowCount(), 0);
    dlg.on_pushButtonTim_clicked();
    QCOMPARE(dlg.model()->rowCount(), 0);

    // The editor loads no accounts and no grants, disables both arrow buttons, and KH3's grant
    // stays in the database.
    KD_CreateUpdateNhanVienTiepXuc editor(QStringLiteral("KH3"));
    QCOMPARE(editor.taiKhoanModel()->rowCount(), 0);
    QCOMPARE(editor.duocChonModel()->rowCount(), 0);
    QVERIFY(!editor.findChild<QToolButton *>(QStringLiteral("toolButtonAdd"))->isEnabled());
    QVERIFY(!editor.findChild<QToolButton *>(QStringLiteral("toolButtonRemove"))->isEnabled());
    QCOMPARE(soQuyen(QStringLiteral("KH3")), 1);
}

QTEST_MAIN(TestQuanTriTiepXuc)
#include "tst_quantritiepxuc.moc"
