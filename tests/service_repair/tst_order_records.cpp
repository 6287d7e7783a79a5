// The two order records over their real tables: the flag setters, the check
// that guards deleting a part line, and the print entries.

#include "recordfixture.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "underclaim.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

// Keys of the repair order and the parts sale that init() seeds. The fixture's records and every
// setter call use them, while SC-Z and its line g4 exist only to show that a setter stays within
// its own order.
const QString kSC = QStringLiteral("SC-A");
const QString kBan = QStringLiteral("BAN-B");

// "table:key" -> "IS_NO_KHACH,IS_TAM_XUAT,SL_THUC_XUAT" of every line, to
// see what a setter changed.
QString anh()
{
    // Builds one space-joined string from five reads, one entry per row, each of the form
    // prefix:key=three values. Line-table rows come in key order, so two snapshots of the same
    // rows line up entry by entry; with the seeded rows no value holds a space, so callers split
    // the string back on spaces.
    QStringList out;
    QSqlQuery q;
    q.exec(QStringLiteral("SELECT PHIEUSUACHUAVTPTGCID, IS_NO_KHACH, IS_TAM_XUAT, SL_THUC_XUAT FROM "
                          "PHIEU_SUA_CHUA_VTPT_GC ORDER BY 1"));
    while (q.next())
        out << QStringLiteral("gc:%1=%2,%3,%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                    q.value(2).toString(), q.value(3).toString());
    q.exec(QStringLiteral("SELECT PHIEUSUACHUAVTDSID, IS_NO_KHACH, IS_TAM_XUAT, SL_THUC_XUAT FROM "
                          "PHIEU_SUA_CHUA_VT_DS ORDER BY 1"));
    while (q.next())
        out << QStringLiteral("ds:%1=%2,%3,%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                    q.value(2).toString(), q.value(3).toString());
    // Sale lines are keyed in the snapshot by their part code, which is unique within the seeded
    // sale. A null NGAY_TAM_XUAT becomes an empty date string, e.g. "ban:VT2=1,0,".
    q.exec(QStringLiteral("SELECT VTPTID, IS_NO_KHACH, IS_TAM_XUAT, NGAY_TAM_XUAT FROM PHIEU_BAN_VT_CHI_TIET "
                          "ORDER BY 1"));
    while (q.next())
        out << QStringLiteral("ban:%1=%2,%3,%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString(), q.value(3).toDate().toString(Qt::ISODate));
    // For the order headers the completion date comes second and DA_XUAT_KHO third, so
    // "sc:SC-A=0,2020-05-06,0" is the seeded state.
    q.exec(QStringLiteral("SELECT PHIEUSUACHUAID, HOAN_TAT, NGAY_HOAN_TAT, DA_XUAT_KHO FROM PHIEU_SUA_CHUA"));
    while (q.next())
        out << QStringLiteral("sc:%1=%2,%3,%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                    q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString());
    q.exec(QStringLiteral("SELECT PHIEUBANVTID, HOAN_TAT, NGAY_HOAN_TAT, DA_XUAT_KHO FROM PHIEU_BAN_VT"));
    while (q.next())
        out << QStringLiteral("pb:%1=%2,%3,%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                    q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString());
    return out.join(QLatin1Char(' '));
}

} // namespace

// The two records the setters work on (outside the anonymous namespace: the
// test class's lambdas hold it).
struct OrderRecordsFixture
{
    // Only the key fields are set and every other field stays null; setters() checks this after
    // each call to show that a setter writes the tables and not the record.
    PhieuSC sc;
    PhieuBanVT ban;
    OrderRecordsFixture()
    {
        sc.PHIEUSUACHUAID = kSC;
        ban.PHIEUBANVTID = kBan;
    }
};

// Runs against the real tables: init() reseeds them before every test row, so each row sees the
// same lines whatever the previous row changed.
class TestOrderRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Needs the test database; the connection must then open before any row reads or writes
        // the tables.
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
    }

    void init()
    {
        // Clears the six tables in play and reseeds them; the returned text is empty when every
        // statement ran. VT1's two parts lines show that a setter changes every matching line of
        // the order, not just the first.
        const QString loi = TestDb::exec({
            QStringLiteral("DELETE FROM PHIEU_SUA_CHUA"),
            QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_VTPT_GC"),
            QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_VT_DS"),
            QStringLiteral("DELETE FROM PHIEU_BAN_VT"),
            QStringLiteral("DELETE FROM PHIEU_BAN_VT_CHI_TIET"),
            QStringLiteral("DELETE FROM PHK_NHAP_XUAT_CHI_TIET"),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, HOAN_TAT, NGAY_HOAN_TAT, DA_XUAT_KHO) "
                           "VALUES ('SC-A', 'SC1', 0, '2020-05-06', 0), ('SC-Z', 'SC2', 0, NULL, 0)"),
            // VT1 twice on the parts tab and once as a material; VT2 on credit.
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, VTPTID, "
                           "IS_NO_KHACH, IS_TAM_XUAT) VALUES ('g1', 'SC-A', 'VT1', 0, 0), ('g2', 'SC-A', 'VT1', 0, 0), "
                           "('g3', 'SC-A', 'VT2', 1, 0), ('g4', 'SC-Z', 'VT1', 0, 0)"),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, IS_NO_KHACH, "
                           "IS_TAM_XUAT) VALUES ('d1', 'SC-A', 'VT1', 0, 0), ('d2', 'SC-A', 'VT3', 0, 1)"),
            QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, HOAN_TAT, NGAY_HOAN_TAT, DA_XUAT_KHO) VALUES "
                           "('BAN-B', 'PB1', 0, '2020-05-06', 0)"),
            QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, IS_NO_KHACH, IS_TAM_XUAT, "
                           "NGAY_TAM_XUAT) VALUES ('BAN-B', 'VT1', 0, 1, '2020-01-01'), ('BAN-B', 'VT2', 1, 0, NULL)"),
            // Stock lines of the order must not change the answer of the check.
            QStringLiteral("INSERT INTO PHK_NHAP_XUAT_CHI_TIET (PHIEUSUACHUAID, PHIEUBANVTID, VTPTID, IS_SU_DUNG) "
                           "VALUES ('SC-A', 'BAN-B', 'VT1', 1), ('SC-A', 'BAN-B', 'VT1', 0), ('SC-A', NULL, 'VT3', 1)"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // Each row gives an index into the ops list of setters(), whether the call reports a change,
    // and the snapshot entries that must differ afterwards, in snapshot order. An empty list means
    // nothing in the tables may move.
    void setters_data()
    {
        QTest::addColumn<int>("ca");
        QTest::addColumn<bool>("ketQua");
        QTest::addColumn<QStringList>("doi"); // snapshot entries that must change into these
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The fourth argument false picks the parts tab: VT1's lines g1 and g2 both turn to 1,0,0,
        // while g4 of SC-Z and the material line d1 stay as seeded.
        QTest::newRow("sc no khach: part on two lines") << 0 << true
                                                       << QStringList{"gc:g1=1,0,0", "gc:g2=1,0,0"};
        QTest::newRow("sc tam xuat: material flag, VT_DS only") << 1 << true << QStringList{"ds:d1=0,1,0"};
        QTest::newRow("sc tam xuat: parts flag, VTPT_GC only") << 2 << true
                                                              << QStringList{"gc:g1=0,1,0", "gc:g2=0,1,0"};
        QTest::newRow("sc no khach: no such line") << 3 << false << QStringList{};
        // VT2's line g3 already has IS_NO_KHACH = 1, so the call changes no row and reports false.
        QTest::newRow("sc no khach: value already held") << 4 << false << QStringList{};
        QTest::newRow("sc sl thuc xuat") << 5 << true << QStringList{"ds:d1=0,0,2.5"};
        // With the third argument true, setHoanTat stamps today's date; row 7 passes false and
        // keeps the seeded 2020-05-06.
        QTest::newRow("sc hoan tat with date") << 6 << true << QStringList{"sc:SC-A=1," + today + ",0"};
        QTest::newRow("sc hoan tat without date") << 7 << true << QStringList{"sc:SC-A=1,2020-05-06,0"};
        // setDaNhapKho sets DA_XUAT_KHO, the third value, and leaves HOAN_TAT and the date alone.
        QTest::newRow("sc da nhap kho") << 8 << true << QStringList{"sc:SC-A=0,2020-05-06,1"};
        // A record whose key was never set finds no order and reports false without touching the
        // tables.
        QTest::newRow("sc da nhap kho: empty key") << 9 << false << QStringList{};
        QTest::newRow("sc hoan tat: unknown order") << 10 << false << QStringList{};
        QTest::newRow("ban no khach") << 11 << true << QStringList{"ban:VT1=1,1,2020-01-01"};
        // Clearing the provisional-issue flag on the sale line writes today into NGAY_TAM_XUAT,
        // replacing 2020-01-01.
        QTest::newRow("ban tam xuat false stamps today") << 12 << true << QStringList{"ban:VT1=0,0," + today};
        QTest::newRow("ban tam xuat: no such line") << 13 << false << QStringList{};
        QTest::newRow("ban no khach: value already held") << 14 << false << QStringList{};
        QTest::newRow("ban hoan tat with date") << 15 << true << QStringList{"pb:BAN-B=1," + today + ",0"};
        QTest::newRow("ban hoan tat without date") << 16 << true << QStringList{"pb:BAN-B=1,2020-05-06,0"};
        QTest::newRow("ban da nhap kho") << 17 << true << QStringList{"pb:BAN-B=0,2020-05-06,1"};
        QTest::newRow("ban da nhap kho: empty key") << 18 << false << QStringList{};
    }

    void setters()
    {
        QFETCH(int, ca);
        QFETCH(bool, ketQua);
        QFETCH(QStringList, doi);
        OrderRecordsFixture r;
        PhieuSC rong;
        PhieuBanVT rongBan;
        // The order of these lambdas is the numbering the data rows use: inserting or moving one
        // shifts every later row, and rows from 11 on are taken below as sale calls.
        const QList<std::function<bool()>> ops = {
            [&] { return r.sc.setNoKhach("VT1", kSC, true, false); },
            [&] { return r.sc.setTamXuat("VT1", kSC, true, true); },
            [&] { return r.sc.setTamXuat("VT1", kSC, true, false); },
            [&] { return r.sc.setNoKhach("VT9", kSC, true, false); },
            [&] { return r.sc.setNoKhach("VT2", kSC, true, false); },
            [&] { return r.sc.setSlthucXuat("VT1", kSC, 2.5f, true); },
            [&] { return r.sc.setHoanTat(kSC, true, true); },
            [&] { return r.sc.setHoanTat(kSC, true, false); },
            [&] { return r.sc.setDaNhapKho(true); },
            [&] { return rong.setDaNhapKho(true); },
            [&] { return r.sc.setHoanTat("SC-NONE", true, true); },
            [&] { return r.ban.setNoKhach("VT1", kBan, true); },
            [&] { return r.ban.setTamXuat("VT1", kBan, false); },
            [&] { return r.ban.setTamXuat("VT9", kBan, true); },
            [&] { return r.ban.setNoKhach("VT2", kBan, true); },
            [&] { return r.ban.setHoanTat(true, true); },
            [&] { return r.ban.setHoanTat(true, false); },
            [&] { return r.ban.setDaNhapKho(true); },
            [&] { return rongBan.setDaNhapKho(true); },
        };
        // Any message box a setter raised would be recorded here; every row expects none.
        NoticeRecorder boxes;
        // The before and after snapshots are compared position by position, which only holds while
        // no row is added or removed, hence the size check below.
        const QStringList truoc = anh().split(QLatin1Char(' '));
        // Each runs as the program runs it: under its order's version.
        const bool ban = ca >= 11;
        QCOMPARE(underClaim(ban ? QStringLiteral("PHIEU_BAN_VT") : QStringLiteral("PHIEU_SUA_CHUA"),
                            ban ? kBan : kSC, ops.at(ca)),
                 ketQua);
        const QStringList sau = anh().split(QLatin1Char(' '));
        QCOMPARE(sau.size(), truoc.size());
        // Collects the after-values of entries that differ; for example, row 5 yields just
        // "ds:d1=0,0,2.5".
        QStringList khac;
        for (int i = 0; i < sau.size(); ++i)
            if (sau.at(i) != truoc.at(i))
                khac << sau.at(i);
        QCOMPARE(khac, doi);
        QCOMPARE(boxes.count(), 0);
        // The records in memory keep what they held.
        QCOMPARE(r.sc.PHIEUSUACHUAID->toString(), kSC);
        QVERIFY(r.sc.HOAN_TAT->isNull() && r.sc.DA_XUAT_KHO->isNull() && r.sc.NGAY_HOAN_TAT->isNull());
        QVERIFY(r.ban.HOAN_TAT->isNull() && r.ban.DA_XUAT_KHO->isNull() && r.ban.NGAY_HOAN_TAT->isNull());
        QVERIFY(rong.PHIEUSUACHUAID->isNull() || rong.PHIEUSUACHUAID->toString().isEmpty());
    }

    // Each row picks the sale's or the repair order's check, the part code and, for the repair
    // order, whether the material tab is meant. A true answer, as for VT2 on credit or VT3
    // provisionally issued, refuses the deletion; false lets it go. Every row expects no box.
    void kiemTraXuatKho_data()
    {
        QTest::addColumn<bool>("ban");
        QTest::addColumn<QString>("vtpt");
        QTest::addColumn<bool>("vatTuDS");
        QTest::addColumn<bool>("ketQua");
        QTest::addColumn<QString>("hop");
        // A line not given its part yet is deleted without a word.
        QTest::newRow("sc empty part") << false << "" << false << false << "";
        QTest::newRow("ban empty part") << true << "" << false << false << "";
        QTest::newRow("sc parts line unflagged") << false << "VT1" << false << false << "";
        QTest::newRow("sc parts line on credit") << false << "VT2" << false << true << "";
        // VT1 has stock lines, one marked in use, yet its material line carries neither flag, so
        // the answer stays false.
        QTest::newRow("sc material unflagged, stock lines") << false << "VT1" << true << false << "";
        QTest::newRow("sc material provisionally issued") << false << "VT3" << true << true << "";
        // Text with a quote matches no line: the answer is false, as for any unknown part, so the
        // OR inside it never widens the lookup.
        QTest::newRow("sc injection text") << false << "x' OR '1'='1" << false << false << "";
        QTest::newRow("sc material injection text") << false << "x' OR '1'='1" << true << false << "";
        QTest::newRow("ban provisionally issued") << true << "VT1" << false << true << "";
        QTest::newRow("ban on credit") << true << "VT2" << false << true << "";
        QTest::newRow("ban no line") << true << "VT3" << false << false << "";
        QTest::newRow("ban injection text") << true << "x' OR '1'='1" << false << false << "";
    }

    void kiemTraXuatKho()
    {
        QFETCH(bool, ban);
        QFETCH(QString, vtpt);
        QFETCH(bool, vatTuDS);
        QFETCH(bool, ketQua);
        QFETCH(QString, hop);
        OrderRecordsFixture r;
        NoticeRecorder boxes;
        // The sale's check takes only the part code; the repair order's also needs the tab, since
        // its lines live in two tables.
        QCOMPARE(ban ? r.ban.kiemTraXuatKho(vtpt) : r.sc.kiemTraXuatKho(vtpt, vatTuDS), ketQua);
        QCOMPARE(boxes.texts(), hop.isEmpty() ? QStringList() : QStringList{hop});
    }

    void kiemTraXuatKho_failingStatement_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("ca");
        QTest::newRow("sc parts") << "PHIEU_SUA_CHUA_VTPT_GC" << 0;
        QTest::newRow("sc material") << "PHIEU_SUA_CHUA_VT_DS" << 1;
        QTest::newRow("ban") << "PHIEU_BAN_VT_CHI_TIET" << 2;
    }

    // A check that cannot be read refuses the deletion it guards.
    void kiemTraXuatKho_failingStatement()
    {
        QFETCH(QString, table);
        QFETCH(int, ca);
        // Renaming IS_TAM_XUAT away makes the check's statement fail on that one table only.
        QString loi = TestDb::exec({QStringLiteral("ALTER TABLE %1 RENAME COLUMN IS_TAM_XUAT TO IS_TAM_XUAT_X").arg(table)});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        OrderRecordsFixture r;
        NoticeRecorder boxes;
        const bool ketQua = ca == 2 ? r.ban.kiemTraXuatKho("VT1") : r.sc.kiemTraXuatKho("VT1", ca == 1);
        // The column is put back before any assertion, so a failing check cannot leave the schema
        // broken for the rows and tests that follow.
        loi = TestDb::exec({QStringLiteral("ALTER TABLE %1 RENAME COLUMN IS_TAM_XUAT_X TO IS_TAM_XUAT").arg(table)});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // On a failed read the answer is true, refusing the deletion, and exactly one critical box
        // names the failure.
        QVERIFY(ketQua);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.notices.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.notices.first().title, QStringLiteral("Lỗi truy vấn"));
        QVERIFY(boxes.notices.first().text.startsWith(QStringLiteral("Chúng tôi không thể truy vấn kho của vtpt ")));
    }

    // Each row maps an index into the print entries of printEntries() to the report template that
    // entry must open.
    void printEntries_data()
    {
        QTest::addColumn<int>("ca");
        QTest::addColumn<QString>("mau");
        QTest::newRow("de nghi xuat vtpt") << 0 << "dv_phieu_sc_dn_xuat_vtpt.lrxml";
        QTest::newRow("phieu sua chua") << 1 << "dv_phieu_sua_chua.lrxml";
        QTest::newRow("du toan sua chua") << 2 << "dv_bang_du_toan_sua_chua.lrxml";
        QTest::newRow("quyet toan") << 3 << "dv_phieu_sc_quyet_toan.lrxml";
        QTest::newRow("du toan ban vt") << 4 << "dv_bang_du_toan_ban_vt.lrxml";
        QTest::newRow("de nghi xuat ban vt") << 5 << "dv_phieu_ban_dn_xuat_vtpt.lrxml";
    }

    void printEntries()
    {
        QFETCH(int, ca);
        QFETCH(QString, mau);
        const QList<std::function<void(const QString &)>> ops = {
            PhieuSC::inPhieuDeNghiXuatVTPT, PhieuSC::inPhieuSC, PhieuSC::inDuToanSC,
            PhieuSC::inPhieuQuyetToan, PhieuBanVT::inDuToan, PhieuBanVT::inPhieuDeNghiXuat,
        };
        // Each entry runs once with the seeded key and once with a key of no stored order. Both
        // must give the same single preview, passing the key through unchanged as maphieuuuid.
        for (const QString &key : {kSC, QStringLiteral("chua-luu-0000")}) {
            // Made inside the loop so that each key's calls are counted alone.
            LimeReport::ReportRecorder rec;
            ops.at(ca)(key);
            QCOMPARE(rec.calls().size(), 1);
            const auto &c = rec.calls().first();
            QCOMPARE(c.output, LimeReport::ReportEngine::Preview);
            QCOMPARE(c.templateName(), mau);
            // The template is looked up under a reports folder, whatever directory comes before
            // it.
            QVERIFY(c.fileName.endsWith(QStringLiteral("/reports/") + mau));
            QVERIFY(c.showProgress);
            QCOMPARE(c.variables, (QVariantMap{{QStringLiteral("maphieuuuid"), key}}));
        }
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this file.
QTEST_MAIN(TestOrderRecords)
#include "tst_order_records.moc"
