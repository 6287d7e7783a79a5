// The proposal and contract register: who sees which proposals, the code
// search (never widening what the user may see), F5 and the columns.

#include "fixture.h"
#include "kd_hosohopdongmuaban.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

using namespace HopDongTest;

namespace {

// Column 1 holds the proposal code. Rows are read in model order, so the comparisons also check
// the register's newest-first sort.
QStringList maHienThi(const KD_HoSoHopDongMuaBan &w)
{
    QStringList codes;
    for (int row = 0; row < w.model()->rowCount(); ++row)
        codes << w.model()->index(row, 1).data().toString();
    return codes;
}

} // namespace

// Tests which proposals each login may see in the contract register, how the code search narrows
// them, and the register's columns and F5 reload.
class TestHoSoHopDong : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        if (!TestDb::available())
            return;
        // Clears and reseeds the four tables before each test. Logging in is left to each test,
        // which picks admin or not.
        QCOMPARE(TestDb::clear({QStringLiteral("HD_DNGB"), QStringLiteral("KHACH_HANG"), QStringLiteral("province"),
                                QStringLiteral("NHAN_VIEN_TIEP_XUC")}),
                 QString());
        // Seed data: "an" created HD26110001 and is a contact of KH2, so HD26120002 is granted to
        // "an". HD26120003 belongs to someone else with no grant. HD26120004 points at KHX, which
        // has no customer row.
        QCOMPARE(TestDb::exec({
                     QStringLiteral("INSERT INTO province (provinceid, name) VALUES ('01', 'Hà Nội')"),
                     QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, PROVINCEID) VALUES ('KH1', 'Minh Anh', '01'), "
                                    "('KH2', 'Hoàng Long', NULL), ('KH3', 'Phú Thái', NULL)"),
                     QStringLiteral("INSERT INTO NHAN_VIEN_TIEP_XUC (KHID, USERNAME) VALUES ('KH2', 'an')"),
                     QStringLiteral("INSERT INTO HD_DNGB (DENGHIGIABANID, KHID, NGUOITAO_USERNAME, NGAY_LAM_DE_NGHI, "
                                    "TEN_KHACH_HANG, DIEN_THOAI_KHACH_HANG, TEN_NGUOI_DE_NGHI) VALUES "
                                    "('HD26110001', 'KH1', 'an', '2026-11-02', 'Chị Minh', '0912', 'An'), "
                                    "('HD26120002', 'KH2', 'binh', '2026-12-03', 'Anh Long', '0913', 'Bình'), "
                                    "('HD26120003', 'KH3', 'binh', '2026-12-04', 'Anh Thái', '0914', 'Bình'), "
                                    "('HD26120004', 'KHX', 'chi', '2026-12-05', NULL, NULL, 'Chi')"),
                 }),
                 QString());
    }

    void visibleRows_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");

        // Newest first by proposal date, so HD26120004 (12-05) comes before HD26110001 (11-02).
        const QStringList all = {"HD26120004", "HD26120003", "HD26120002", "HD26110001"};
        QTest::newRow("admin sees all, newest first") << true << "" << all;
        QTest::newRow("admin search") << true << "0003" << QStringList{"HD26120003"};
        QTest::newRow("admin quote text") << true << "' OR 1=1 OR '" << QStringList();
        QTest::newRow("admin apostrophe") << true << "a'b" << QStringList();
        QTest::newRow("admin percent is a wildcard") << true << "%" << all;
        // Each "_" matches exactly one character: HD2612 then _=0, 0, _=0, 3 matches only
        // HD26120003.
        QTest::newRow("admin underscore is one character") << true << "HD2612_0_3" << QStringList{"HD26120003"};
        QTest::newRow("user own and granted") << false << "" << QStringList{"HD26120002", "HD26110001"};
        // "HD2612" would also match 0003 and 0004, but a user's search only narrows their own and
        // granted rows, so only 0002 remains.
        QTest::newRow("user search inside own") << false << "HD2612" << QStringList{"HD26120002"};
        QTest::newRow("user cannot search others") << false << "0003" << QStringList();
        QTest::newRow("user quote text") << false << "' OR 1=1 OR '" << QStringList();
        // The "%" acts as a wildcard, but the rest is literal text that no code contains, so
        // nothing matches.
        QTest::newRow("user percent") << false << "%' OR '1'='1" << QStringList();
        // "HD" plus one character matches both visible codes, and still none of the others.
        QTest::newRow("user underscore") << false << "HD_" << QStringList{"HD26120002", "HD26110001"};
    }

    void visibleRows()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, admin);
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        dangNhap(QStringLiteral("an"), admin);
        KD_HoSoHopDongMuaBan w;
        // Setting the text runs the search, with no button press.
        w.findChild<QLineEdit *>(QStringLiteral("lineEditMaBaoGia"))->setText(search);
        QCOMPARE(maHienThi(w), codes);
        // Clearing the search shows every row the user may see again.
        w.findChild<QLineEdit *>(QStringLiteral("lineEditMaBaoGia"))->clear();
        // Admin sees all 4 seeded proposals; "an" as a user sees 2, own plus granted.
        QCOMPARE(maHienThi(w).size(), admin ? 4 : 2);
    }

    void loginNameIsBound()
    {
        TESTDB_REQUIRE();
        // A login name with quotes is a value, not a piece of the statement.
        dangNhap(QStringLiteral("x' OR '1'='1"), false);
        KD_HoSoHopDongMuaBan w;
        // napLai() succeeds, so the empty result comes from the query matching nothing, not from a
        // failed statement.
        QVERIFY(w.napLai());
        QCOMPARE(maHienThi(w), QStringList());
    }

    void columnsAndMissingCustomer()
    {
        TESTDB_REQUIRE();
        dangNhap(QStringLiteral("an"), true);
        KD_HoSoHopDongMuaBan w;
        // Seven columns in this order; column 1 is the code that the other tests read.
        const QStringList headers = {"Ngày tiếp xúc", "Mã đề nghị", "Tên khách hàng", "Tỉnh/Thành", "Người liên hệ",
                                     "Số điện thoại NLH", "Nhân viên đề nghị"};
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(w.model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
        QSqlQueryModel *m = w.model();
        // Row 3 is the oldest proposal, HD26110001. Its stored date 2026-11-02 is shown as
        // dd-MM-yyyy.
        QCOMPARE(m->index(3, 0).data().toString(), QStringLiteral("02-11-2026"));
        // The customer name comes from KHACH_HANG ("Minh Anh"). The proposal's own TEN_KHACH_HANG
        // ("Chị Minh") shows in column 4 as the contact person.
        QCOMPARE(m->index(3, 2).data().toString(), QStringLiteral("Minh Anh"));
        QCOMPARE(m->index(3, 3).data().toString(), QStringLiteral("Hà Nội"));
        QCOMPARE(m->index(3, 4).data().toString(), QStringLiteral("Chị Minh"));
        QCOMPARE(m->index(3, 6).data().toString(), QStringLiteral("An"));
        // A proposal whose customer row is missing still shows, without name.
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("HD26120004"));
        QVERIFY(m->index(0, 2).data().isNull());
        auto *table = w.findChild<QTableView *>(QStringLiteral("tableView"));
        // The header is 40 pixels high, and the customer-name column is left-aligned.
        QCOMPARE(table->horizontalHeader()->height(), 40);
        QCOMPARE(table->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    }

    void f5RepeatsTheSearch()
    {
        TESTDB_REQUIRE();
        dangNhap(QStringLiteral("an"), false);
        KD_HoSoHopDongMuaBan w;
        // With the search set, "an" sees only HD26120002.
        w.findChild<QLineEdit *>(QStringLiteral("lineEditMaBaoGia"))->setText(QStringLiteral("HD2612"));
        QCOMPARE(maHienThi(w), QStringList{"HD26120002"});
        // Two new proposals by "an" are added behind the window's back: one matches the search and
        // one (HD26110010) does not.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HD_DNGB (DENGHIGIABANID, NGUOITAO_USERNAME, "
                                              "NGAY_LAM_DE_NGHI) VALUES ('HD26120009', 'an', '2026-12-09'), "
                                              "('HD26110010', 'an', '2026-11-10')")}),
                 QString());
        // Releasing any key other than F5 does not reload, so the new rows stay hidden.
        QKeyEvent other(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(&w, &other);
        QCOMPARE(maHienThi(w), QStringList{"HD26120002"});
        QKeyEvent f5(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(&w, &f5);
        // F5 reloads with the search text still in place: HD26120009 appears ahead of HD26120002
        // (newer date), and HD26110010 stays filtered out.
        QCOMPARE(maHienThi(w), (QStringList{"HD26120009", "HD26120002"}));
    }
};

// Builds main() for TestHoSoHopDong, which runs its private slots in order.
QTEST_MAIN(TestHoSoHopDong)
#include "tst_register.moc"
