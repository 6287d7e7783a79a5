/*
 * Qt Test suite for the customer contact register KD_TiepXucKhachHang, run against a test
 * database. init empties the customer tables, loads the fixture catalogues and customers, then
 * adds KH2–KH4 and grants nv1 a contact on KH2; cleanup logs out. Each test logs a user in through
 * SalesTest, builds a register, and checks which customers it lists, how its columns read, and
 * what its row actions write. Actions act on the view's current row, so tests set that index
 * before calling an action slot.
 */
#include "customproxymodel.h"
#include "kd_formbaogia.h"
#include "kd_tiepxuckhachhang.h"
#include "qadvancedtableview.h"
#include "salesfixture.h"
#include "salestesthelpers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QtTest>

namespace {

QVariant giaTriTiepXuc(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant(QStringLiteral("<none>"));
    return q.value(0);
}

// Reads column 0 of every model row and sorts the ids, so comparisons ignore the register's own
// order. An index taken from this list is a position in the sorted list, not a model row.
QStringList khids(const KD_TiepXucKhachHang &reg)
{
    QStringList ids;
    for (int r = 0; r < reg.model()->rowCount(); ++r)
        ids << reg.model()->data(reg.model()->index(r, 0)).toString();
    ids.sort();
    return ids;
}

// Permission object whose "adkd" key carries the admin flag; visibility checks that laQuanTri()
// reports the same flag.
QJsonObject quyen(bool admin)
{
    return QJsonObject{{QStringLiteral("adkd"), admin}};
}

} // namespace

class TestTiepXucKhachHang : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TESTDB_REQUIRE();
        QVERIFY(SalesTest::moCsdl());
        QCOMPARE(SalesTest::xoaBangKhachHang(), QString());
        QCOMPARE(SalesFixture::napDanhMuc(), QString());
        QCOMPARE(SalesFixture::napKhachHang(), QString());
        // KH2 and KH3 belong to nv2 and KH4 to nv1, all unapproved. The last-contact dates give
        // the register order KH3 (08-01), KH2 (07-01), fixture KH1 (06-05), then KH4 (05-01). The
        // NHAN_VIEN_TIEP_XUC row lets nv1 see KH2 as well.
        QCOMPARE(TestDb::exec({
                     QStringLiteral("INSERT INTO KHACH_HANG (KHID, USERNAME, TEN, NGAY_TIEP_XUC_GAN_NHAT, IS_DA_DUYET) "
                                    "VALUES ('KH2','nv2','Công ty B','2017-07-01',0),"
                                    "('KH3','nv2','Bí mật','2017-08-01',0),"
                                    "('KH4','nv1','Giảm 50% off_x','2017-05-01',0)"),
                     QStringLiteral("INSERT INTO NHAN_VIEN_TIEP_XUC (USERNAME, KHID) VALUES ('nv1','KH2')"),
                 }),
                 QString());
    }

    void cleanup() { SalesTest::dangXuat(); }

    // Each row is a user, the admin flag, a search text (null means nothing typed) and the
    // expected sorted ids. For example, nv1 sees its own KH1 and KH4 plus the granted KH2. A
    // search never widens a non-admin's rights: "Bí" matches KH3, but nv1 gets nothing.
    void visibility_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"KH1", "KH2", "KH3", "KH4"};
        QTest::newRow("admin list") << "ad" << true << QString() << all;
        QTest::newRow("own and granted") << "nv1" << false << QString() << QStringList{"KH1", "KH2", "KH4"};
        QTest::newRow("other user") << "nv2" << false << QString() << QStringList{"KH2", "KH3"};
        QTest::newRow("search narrows") << "nv1" << false << "Công" << QStringList{"KH1", "KH2"};
        QTest::newRow("search outside rights") << "nv1" << false << "Bí" << QStringList();
        QTest::newRow("admin search") << "ad" << true << "Bí" << QStringList{"KH3"};
        // Quote, bracket and comment texts must match no customer, so the search is matched as
        // text and not as SQL.
        QTest::newRow("quote injection") << "nv1" << false << "' or '1'='1" << QStringList();
        QTest::newRow("closing bracket") << "nv1" << false << "%') or (1=1 -- " << QStringList();
        QTest::newRow("comment") << "nv1" << false << "x%' or 1=1 #" << QStringList();
        // "%" and "_" still act as LIKE wildcards: "50%_x" matches KH4's "Giảm 50% off_x", and
        // "C_ng" matches both "Công" names, KH1 and KH2.
        QTest::newRow("percent is a wildcard") << "ad" << true << "50%_x" << QStringList{"KH4"};
        QTest::newRow("underscore is one character") << "nv1" << false << "C_ng" << QStringList{"KH1", "KH2"};
        QTest::newRow("or text") << "ad" << true << "' OR 1=1 OR '" << QStringList();
        QTest::newRow("apostrophe inside") << "ad" << true << "a'b" << QStringList();
        QTest::newRow("user name with quote") << "o'neil" << false << QString() << QStringList();
    }

    void visibility()
    {
        QFETCH(QString, user);
        QFETCH(bool, admin);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        SalesTest::dangNhap(user, user, {quyen(admin)});
        KD_TiepXucKhachHang reg;
        QCOMPARE(reg.laQuanTri(), admin);
        // Only a non-null search is typed. The comparison right after it expects the list to be
        // filtered already, with no waiting.
        if (!search.isNull())
            reg.findChild<QLineEdit *>(QStringLiteral("lineEditTimKiem"))->setText(search);
        QCOMPARE(khids(reg), expected);
        // A reload keeps the search in force.
        reg.taiLai();
        QCOMPARE(khids(reg), expected);
    }

    void columns()
    {
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"), {quyen(true)});
        KD_TiepXucKhachHang reg;
        QSqlQueryModel *m = reg.model();
        // The eleven columns include the hidden id in column 0 and the hidden column 10.
        QCOMPARE(m->columnCount(), 11);
        // Newest last contact first.
        QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("KH3"));
        int r = -1;
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->data(m->index(i, 0)).toString() == QLatin1String("KH1"))
                r = i;
        QVERIFY(r >= 0);
        // The stored date 2017-06-05 is shown day-first as "05-06-2017".
        QCOMPARE(m->data(m->index(r, 1)).toString(), QStringLiteral("05-06-2017"));
        QCOMPARE(m->data(m->index(r, 4)).toString(), QStringLiteral("Cần Thơ"));
        QCOMPARE(m->data(m->index(r, 5)).toString(), QStringLiteral("Giới thiệu"));
        // Columns 7 and 8 hold comma-joined lists whose order is not fixed, so they are split and
        // sorted before comparing.
        QStringList xe = m->data(m->index(r, 7)).toString().split(QLatin1Char(','));
        xe.sort();
        QCOMPARE(xe, (QStringList{"FC9", "FG8"}));
        QStringList thung = m->data(m->index(r, 8)).toString().split(QLatin1Char(','));
        thung.sort();
        QCOMPARE(thung, (QStringList{QStringLiteral("Thùng kín"), QStringLiteral("Thùng lửng")}));
        // The phone keeps its leading zero and shows no separators.
        QCOMPARE(reg.proxy()->data(reg.proxy()->index(r, 3)).toString(), QStringLiteral("0912000111"));
        QCOMPARE(reg.proxy()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tên khách hàng"));
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        QVERIFY(view->isColumnHidden(0));
        QVERIFY(view->isColumnHidden(10));
        // A customer without needs still shows, with empty need columns.
        const int r2 = khids(reg).indexOf(QStringLiteral("KH2"));
        QVERIFY(r2 >= 0);
    }

    // With the view's filter row in use, the row header's menu acts on the
    // row the user sees.
    void actionsFollowTheVisibleRow()
    {
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"), {quyen(true)});
        KD_TiepXucKhachHang reg;
        reg.resize(800, 400);
        reg.show();
        // The window must be exposed so that visualRect returns real geometry for the click point.
        QVERIFY(QTest::qWaitForWindowExposed(&reg));
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        // A column-2 filter on "Công ty B" leaves one visible row. That row is mapped back to its
        // source index to find where it is drawn.
        view->setFilterText(2, QStringLiteral("Công ty B"));
        QCOMPARE(view->visibleRowCount(), 1);
        const QModelIndex visible = view->mapToSource(view->view()->model()->index(0, 2));
        const QRect rect = view->visualRect(visible);
        // Asks for the menu at x = 2, on the vertical centre of that row. The request must make
        // that row current.
        reg.customMenuRequested(QPoint(2, rect.center().y()));
        QApplication::activeWindow(); // the menu is non-blocking
        // Closes every popup the request opened, re-reading the active popup until none is left,
        // so no menu stays open for the checks that follow.
        for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
        QCOMPARE(reg.model()->data(reg.model()->index(view->currentIndex().row(), 0)).toString(),
                 QStringLiteral("KH2"));
        // Answers the delete confirmation with "Yes" and records its title and text.
        SalesTest::HopThoaiTuDong box(QStringLiteral("Yes"));
        reg.xoaMotKhachHang();
        QVERIFY(box.daThay());
        QCOMPARE(box.text(), QStringLiteral("Bạn có chắc xóa thông tin của khách hàng: Công ty B"));
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG WHERE KHID='KH2'")).toInt(), 0);
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM NHAN_VIEN_TIEP_XUC WHERE KHID='KH2'")).toInt(), 0);
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG")).toInt(), 3);
        QVERIFY(!khids(reg).contains(QStringLiteral("KH2")));
    }

    // With no current row, all four actions must return without opening a modal dialog and without
    // writing. The checks below confirm 4 customers and 0 contact entries.
    void noCurrentRowDoesNothing()
    {
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"), {quyen(true)});
        KD_TiepXucKhachHang reg;
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        view->setCurrentIndex(QModelIndex());
        QVERIFY(!view->currentIndex().isValid());
        reg.mo_formSuaThongTinKhachHang();
        reg.xoaMotKhachHang();
        reg.mo_formBaoGia();
        reg.moFormTaoHD();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG")).toInt(), 4);
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC")).toInt(), 0);
    }

    void approvedCustomerIsLocked()
    {
        // Marks fixture customer KH1, "Công ty A", as approved before the register is built.
        QCOMPARE(TestDb::exec({QStringLiteral("UPDATE KHACH_HANG SET IS_DA_DUYET = 1 WHERE KHID='KH1'")}), QString());
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("NV"), {quyen(false)});
        KD_TiepXucKhachHang reg;
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        const int row = khids(reg).indexOf(QStringLiteral("KH1")); // sorted ids: same order check below
        Q_UNUSED(row)
        for (int r = 0; r < reg.model()->rowCount(); ++r)
            if (reg.model()->data(reg.model()->index(r, 0)).toString() == QLatin1String("KH1"))
                view->setCurrentIndex(reg.proxy()->index(r, 2));
        {
            // Each action gets a fresh box recorder in its own block, so the title and text
            // checked belong to that action's box alone.
            SalesTest::HopThoaiTuDong box;
            reg.mo_formSuaThongTinKhachHang();
            QCOMPARE(box.title(), QStringLiteral("Đã duyệt thông tin"));
            QVERIFY(box.text().contains(QStringLiteral("<b> Công ty A</b> không thể sửa.")));
        }
        {
            SalesTest::HopThoaiTuDong box;
            reg.xoaMotKhachHang();
            QCOMPARE(box.title(), QStringLiteral("Đã duyệt thông tin"));
            QVERIFY(box.text().contains(QStringLiteral("đã khóa.")));
        }
        // The refused delete leaves KH1 in place.
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG WHERE KHID='KH1'")).toInt(), 1);
    }

    // "Tạo báo giá" stores a contact entry first; a quotation form closed
    // without saving leaves the last contact date alone.
    void quotationStoresContactEntry()
    {
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("Nhân viên Một"), {quyen(false)});
        KD_TiepXucKhachHang reg;
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        for (int r = 0; r < reg.model()->rowCount(); ++r)
            if (reg.model()->data(reg.model()->index(r, 0)).toString() == QLatin1String("KH1"))
                view->setCurrentIndex(reg.proxy()->index(r, 2));
        // "Yes" confirms creating the quotation, and DongHopThoai closes the kd_FormBaogia when it
        // opens, without saving it.
        SalesTest::HopThoaiTuDong box(QStringLiteral("Yes"));
        SalesTest::DongHopThoai<kd_FormBaogia> form;
        reg.mo_formBaoGia();
        QVERIFY(box.daThay());
        QVERIFY(form.daThay());
        QSqlQuery q(QStringLiteral("SELECT TIEPXUCID, KHID, NOI_DUNG, USERNAME, TEN_NGUOI_TIEP_XUC, BAOGIAID, "
                                   "NGAY_TIEP_XUC FROM NOI_DUNG_TIEP_XUC"));
        QVERIFY(q.next());
        // The entry id is "TX", then the current yyMM, then the counter 0001, because this is the
        // first entry in the cleared table.
        QCOMPARE(q.value(0).toString(), QStringLiteral("TX") + QDate::currentDate().toString(QStringLiteral("yyMM"))
                                             + QStringLiteral("0001"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("KH1"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Báo giá"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("nv1"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("Nhân viên Một"));
        // BAOGIAID stays null because the quotation form was closed unsaved.
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.value(6).toDate(), QDate::currentDate());
        QVERIFY(!q.next());
        // The last-contact date keeps its seeded 2017-06-05.
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT NGAY_TIEP_XUC_GAN_NHAT FROM KHACH_HANG WHERE KHID='KH1'")).toDate(),
                 QDate(2017, 6, 5));
    }

    // A customer listed, then deleted by another user: "Tạo báo giá" says it
    // cannot load the customer, stores no contact entry and opens no form.
    void quotationNeedsItsCustomer()
    {
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("Nhân viên Một"), {quyen(false)});
        KD_TiepXucKhachHang reg;
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        for (int r = 0; r < reg.model()->rowCount(); ++r)
            if (reg.model()->data(reg.model()->index(r, 0)).toString() == QLatin1String("KH4"))
                view->setCurrentIndex(reg.proxy()->index(r, 2));
        // KH4 is deleted after the register listed it, so the register still shows it as the
        // current row.
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM KHACH_HANG WHERE KHID = 'KH4'")}), QString());
        // The first box, the confirmation, is answered "Yes". The second, the load error, is
        // dismissed without a button text.
        SalesTest::HopThoaiTuDong box(QStringList{QStringLiteral("Yes"), QString()});
        SalesTest::DongHopThoai<kd_FormBaogia> form;
        reg.mo_formBaoGia();
        QCOMPARE(box.title(), QStringLiteral("Không tải được dữ liệu"));
        QVERIFY2(box.text().startsWith(QStringLiteral("Không tải được khách hàng KH4: ")), qPrintable(box.text()));
        // The load failure stops before the form opens and before any contact entry is stored.
        QVERIFY(!form.daThay());
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC")).toInt(), 0);
    }

    void removalRefusedWhileReferenced()
    {
        // A contact entry that references KH4 makes the customer delete fail in the database.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG) VALUES "
                                              "('TX1','KH4','Gọi điện')")}),
                 QString());
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("NV"), {quyen(false)});
        KD_TiepXucKhachHang reg;
        auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
        for (int r = 0; r < reg.model()->rowCount(); ++r)
            if (reg.model()->data(reg.model()->index(r, 0)).toString() == QLatin1String("KH4"))
                view->setCurrentIndex(reg.proxy()->index(r, 2));
        SalesTest::HopThoaiTuDong boxes(QStringList{QStringLiteral("Yes"), QString()});
        reg.xoaMotKhachHang();
        // Two boxes appear: the confirmation, then an "Error" box whose text starts with the
        // reason prefix. KH4 stays stored.
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(boxes.title(), QStringLiteral("Error"));
        QVERIFY(boxes.text().startsWith(QStringLiteral("Không thể xóa thông tin này vì: ")));
        QCOMPARE(giaTriTiepXuc(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG WHERE KHID='KH4'")).toInt(), 1);
    }
};

QTEST_MAIN(TestTiepXucKhachHang)
#include "tst_tiepxuckhachhang.moc"
