// The quotation register: who sees which quotations, the code search, F5 and
// opening a quotation.

#include "baogiafixture.h"
#include "dialogcloser.h"
#include "kd_hosobaogia.h"
#include "noticerecorder.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

using namespace BaoGiaTest;

namespace {

// Reads column 1 of every row in display order, so a comparison with an expected list also checks
// the sort order; column 1 holds the quotation code.
QStringList maHienThi(const KD_HoSoBaoGia &w)
{
    QStringList codes;
    for (int row = 0; row < w.model()->rowCount(); ++row)
        codes << w.model()->index(row, 1).data().toString();
    return codes;
}

} // namespace

// Each test builds a fresh register window after `init` has reseeded the tables, so no test sees
// rows or filters left by another.
class TestHoSoBaoGia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        // Every later test relies on this connection, so failing to open it fails the whole run
        // here.
        QVERIFY(moCsdl());
    }

    void init()
    {
        // Without the test database there is nothing to reset; each test's own `TESTDB_REQUIRE`
        // then handles that case.
        if (!TestDb::available())
            return;
        // `xoaDuLieu` returns an error text, and an empty string means every table was emptied.
        QCOMPARE(xoaDuLieu(), QString());
        // Seed for the visibility rules. User 'an' owns BG26110001 through USERNAME and sees
        // BG26120002 because customer KH2 is granted to 'an' in NHAN_VIEN_TIEP_XUC. BG26120003 and
        // BG26120004 belong to other users. BG26120004 points at customer KHX, which has no
        // KHACH_HANG row. Only KH1 has a province.
        QCOMPARE(TestDb::exec({
                     QStringLiteral("INSERT INTO province (provinceid, name) VALUES ('01', 'Hà Nội')"),
                     QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, PROVINCEID) VALUES ('KH1', 'Minh Anh', '01'), "
                                    "('KH2', 'Hoàng Long', NULL), ('KH3', 'Phú Thái', NULL)"),
                     QStringLiteral("INSERT INTO NHAN_VIEN_TIEP_XUC (KHID, USERNAME) VALUES ('KH2', 'an')"),
                     QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, USERNAME, NGAY_BAO_GIA, "
                                    "TEN_NGUOI_LIEN_HE, DIEN_THOAI_NLH, TEN_NGUOI_BAO_GIA) VALUES "
                                    "('BG26110001', 'KH1', 'an', '2026-11-02', 'Chị Minh', '0912', 'An'), "
                                    "('BG26120002', 'KH2', 'binh', '2026-12-03', 'Anh Long', '0913', 'Bình'), "
                                    "('BG26120003', 'KH3', 'binh', '2026-12-04', 'Anh Thái', '0914', 'Bình'), "
                                    "('BG26120004', 'KHX', 'chi', '2026-12-05', NULL, NULL, 'Chi')"),
                 }),
                 QString());
    }

    // Each row gives the admin flag, the text typed into the code box, and the codes expected in
    // display order.
    void visibleRows_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");

        // Admins see every quotation, ordered by NGAY_BAO_GIA newest first, from 2026-12-05 down
        // to 2026-11-02.
        const QStringList all = {"BG26120004", "BG26120003", "BG26120002", "BG26110001"};
        QTest::newRow("admin sees all, newest first") << true << "" << all;
        // The search matches anywhere in the code, so "0003" finds BG26120003 alone.
        QTest::newRow("admin search") << true << "0003" << QStringList{"BG26120003"};
        // Text made of quotes and SQL words is matched as an ordinary pattern, so it finds no code
        // instead of widening the list.
        QTest::newRow("admin quote text") << true << "' OR 1=1 OR '" << QStringList();
        QTest::newRow("admin apostrophe") << true << "a'b" << QStringList();
        // '%' and '_' keep their LIKE meaning: '%' matches every code.
        QTest::newRow("admin percent is a wildcard") << true << "%" << all;
        // '_' stands for exactly one character. BG2612 + any + 0 + any + 3 fits only BG26120003.
        // BG26120002 fails on its last character.
        QTest::newRow("admin underscore is one character") << true << "BG2612_0_3" << QStringList{"BG26120003"};
        // A non-admin sees only their own quotations and those of customers granted to them, here
        // 2 of the 4.
        QTest::newRow("user own and granted") << false << "" << QStringList{"BG26120002", "BG26110001"};
        QTest::newRow("user search inside own") << false << "BG2612" << QStringList{"BG26120002"};
        // A search never reaches outside the user's visible set, even when the code exists.
        QTest::newRow("user cannot search others") << false << "0003" << QStringList();
        QTest::newRow("user quote text") << false << "' OR 1=1 OR '" << QStringList();
        // "BG_" matches the start of both visible codes.
        QTest::newRow("user underscore") << false << "BG_" << QStringList{"BG26120002", "BG26110001"};
    }

    void visibleRows()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, admin);
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        // `dangNhap` sets who is logged in and whether they are an admin; the window reads that
        // when it builds its query.
        dangNhap(QStringLiteral("an"), admin);
        KD_HoSoBaoGia w;
        // Setting the text is enough to refilter, with no button press, as the comparison right
        // after shows.
        w.findChild<QLineEdit *>(QStringLiteral("lineEditMaBaoGia"))->setText(search);
        QCOMPARE(maHienThi(w), codes);
        if (search.isEmpty())
            return;
        // Clearing the search shows every row the user may see again.
        w.findChild<QLineEdit *>(QStringLiteral("lineEditMaBaoGia"))->clear();
        // The counts are the full visible sets: 4 for an admin, 2 for 'an' as a user.
        QCOMPARE(maHienThi(w).size(), admin ? 4 : 2);
    }

    // Checks the title, the seven headers in order, date formatting, the customer and province
    // joins, and the table view's look.
    void columnsAndMissingCustomer()
    {
        TESTDB_REQUIRE();
        dangNhap(QStringLiteral("an"), true);
        KD_HoSoBaoGia w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Danh sách hồ sơ báo giá"));
        const QStringList headers = {"Ngày tiếp xúc", "Mã báo giá", "Tên khách hàng", "Tỉnh/Thành", "Người liên hệ",
                                     "Số điện thoại NLH", "Nhân viên báo giá"};
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(w.model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
        QSqlQueryModel *m = w.model();
        // Row 3 is the oldest quotation, BG26110001, because of the newest-first order. Its date
        // '2026-11-02' is shown as day-month-year, "02-11-2026".
        QCOMPARE(m->index(3, 0).data().toString(), QStringLiteral("02-11-2026"));
        QCOMPARE(m->index(3, 2).data().toString(), QStringLiteral("Minh Anh"));
        // The province name comes from KH1's PROVINCEID '01' through the province table.
        QCOMPARE(m->index(3, 3).data().toString(), QStringLiteral("Hà Nội"));
        // A quotation whose customer row is missing still shows, without name.
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("BG26120004"));
        // BG26120004 has no customer row, yet it appears with a null name. The customer join
        // therefore keeps quotations that have no match.
        QVERIFY(m->index(0, 2).data().isNull());
        auto *table = w.findChild<QTableView *>(QStringLiteral("tableView"));
        // The header height is fixed at 40 pixels.
        QCOMPARE(table->horizontalHeader()->height(), 40);
        // The customer-name column is left aligned through the model's TextAlignmentRole.
        QCOMPARE(table->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    }

    // The window does not re-query on its own; only an F5 key release reloads it.
    void f5ReReads()
    {
        TESTDB_REQUIRE();
        dangNhap(QStringLiteral("an"), false);
        KD_HoSoBaoGia w;
        // 'an' logged in as a user starts with 2 visible rows.
        QCOMPARE(maHienThi(w).size(), 2);
        // The new row is owned by 'an', so a reload must show it.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, USERNAME, NGAY_BAO_GIA) VALUES "
                                              "('BG26120009', 'an', '2026-12-09')")}),
                 QString());
        // The insert alone changes nothing, because the model still holds its earlier result.
        QCOMPARE(maHienThi(w).size(), 2);
        // Another key such as F4 must not reload.
        QKeyEvent other(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(&w, &other);
        QCOMPARE(maHienThi(w).size(), 2);
        QKeyEvent f5(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(&w, &f5);
        // Dated 2026-12-09, the new row is the newest and so comes first after the reload.
        QCOMPARE(maHienThi(w).first(), QStringLiteral("BG26120009"));
    }

    void doubleClickOpensQuotation()
    {
        TESTDB_REQUIRE();
        dangNhap(QStringLiteral("an"), true);
        KD_HoSoBaoGia w;
        auto *table = w.findChild<QTableView *>(QStringLiteral("tableView"));
        // `DialogCloser` records the object name of each dialog opened while it lives, so an
        // opened form does not block the test.
        DialogCloser closer;
        // The slot is called directly with an index on row 1. Any column of the row opens that
        // row's quotation.
        w.on_tableView_doubleClicked(table->model()->index(1, 4));
        // Exactly one dialog opens, the quotation form.
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("kd_FormBaogia")});
    }

    // "Tạo HĐ" on a quotation deleted meanwhile says so in Vietnamese, in
    // one box, and opens nothing.
    void contractOfAQuotationNoLongerThere()
    {
        TESTDB_REQUIRE();
        dangNhap(QStringLiteral("an"), true);
        KD_HoSoBaoGia w;
        auto *table = w.findChild<QTableView *>(QStringLiteral("tableView"));
        // Row 1 in newest-first order is BG26120003; column 1 holds its code.
        table->setCurrentIndex(table->model()->index(1, 1));
        QCOMPARE(table->currentIndex().data().toString(), QStringLiteral("BG26120003"));
        // The row is deleted after selection, so the view still shows a code that the database no
        // longer holds.
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM BANG_BAO_GIA WHERE BAOGIAID = 'BG26120003'")}), QString());
        // `NoticeRecorder` collects each notice as "title|text".
        NoticeRecorder notices;
        DialogCloser closer;
        w.mo_FormThemHopDong();
        // Neither a message box nor the contract dialog may appear; the notice is the only
        // feedback.
        QCOMPARE(closer.boxes, QStringList());
        QCOMPARE(closer.dialogs, QStringList());
        QCOMPARE(notices.texts(), QStringList{QStringLiteral("Không tải được dữ liệu|Không tải được báo giá BG26120003: "
                                                             "không có trong cơ sở dữ liệu (có thể đã bị xóa).")});
    }
};

// Creates the application object that the widgets need and runs every private slot with its data
// rows.
QTEST_MAIN(TestHoSoBaoGia)
#include "tst_hosobaogia.moc"
