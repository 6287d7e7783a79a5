// Stock balances imported from the sheet "TONT6" of a workbook.
#include "stockimport.h"
#include "testdb.h"
#include "xlsxdocument.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TstStockImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void importsRowsTwoTo112();
    void refusesBadWorkbooks_data();
    void refusesBadWorkbooks();

private:
    QMap<int, double> balances();
    QTemporaryDir m_dir;
};

void TstStockImport::initTestCase()
{
    TESTDB_REQUIRE();
    TestDb::open();
    QVERIFY(m_dir.isValid());
    // A workbook whose only sheet is not "TONT6" but holds codes and
    // quantities where the import would look.
    QXlsx::Document other;
    QVERIFY(other.write(2, 2, "VT001"));
    QVERIFY(other.write(2, 6, 777));
    QVERIFY(other.saveAs(m_dir.filePath("khac.xlsx")));
    QFile junk(m_dir.filePath("hong.xlsx"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
}

void TstStockImport::init()
{
    QCOMPARE(TestDb::clear({"phk_ton_kho", "dc_danh_muc_vtpt"}), QString());
    QCOMPARE(TestDb::exec({
        "INSERT INTO dc_danh_muc_vtpt (ID, MA) VALUES (1,'VT001'),(2,'VT002'),(3,'VT003'),(4,'VT004'),"
        "(5,'VT005'),(6,'VT006'),(7,'VT007'),(8,'VT008'),(9,'VT009')",
        // Part 5 has no stock row; part 6 already holds the imported value.
        "INSERT INTO phk_ton_kho (HANG_HOA_ID, SL_TON) VALUES (1,1),(2,1),(3,1),(4,1),(6,2),(7,1),(8,1),(9,1)",
    }), QString());
}

QMap<int, double> TstStockImport::balances()
{
    QMap<int, double> m;
    QSqlQuery q("SELECT HANG_HOA_ID, SL_TON FROM phk_ton_kho");
    while (q.next())
        m.insert(q.value(0).toInt(), q.value(1).toDouble());
    return m;
}

void TstStockImport::importsRowsTwoTo112()
{
    const QString path = QStringLiteral(STOCK_DATA_DIR "/tont6.xlsx");
    QVERIFY(!path.isEmpty());
    const KetQuaNhap r = importStockSheet(path);
    QVERIFY2(r.loi.isEmpty(), qPrintable(r.loi));
    // Stored: VT001 (12.5), VT003 (text "7"), VT006 (unchanged 2), VT007
    // (row 112). Skipped, each named: VT404 (no part), VT005 (no stock row),
    // VT004 ("abc"). Row 1 (VT009), rows without a quantity (VT002) and row
    // 113 (VT008) are not read.
    QCOMPARE(r.soDongDaNhap, 4);
    QCOMPARE(r.boQua.size(), 3);
    const QString skipped = r.boQua.join(QLatin1Char('\n'));
    for (const char *why : {"VT404", "VT005", "\"abc\" không phải số"})
        QVERIFY2(skipped.contains(QString::fromUtf8(why)), qPrintable(skipped));
    const QMap<int, double> expected{{1, 12.5}, {2, 1}, {3, 7}, {4, 1}, {6, 2}, {7, 5}, {8, 1}, {9, 1}};
    QCOMPARE(balances(), expected);
    QVERIFY(r.noiDung().startsWith(QString::fromUtf8("Đã nhập 4 dòng.\nBỏ qua 3 dòng:")));
}

void TstStockImport::refusesBadWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no sheet TONT6") << "khac.xlsx";
    QTest::newRow("not a workbook") << "hong.xlsx";
    QTest::newRow("missing file") << "khong_co.xlsx";
}

void TstStockImport::refusesBadWorkbooks()
{
    QFETCH(QString, file);
    const QMap<int, double> before = balances();
    const KetQuaNhap r = importStockSheet(m_dir.filePath(file));
    QVERIFY(!r.loi.isEmpty());
    QCOMPARE(r.soDongDaNhap, 0);
    QVERIFY(r.boQua.isEmpty());
    QCOMPARE(balances(), before);
    QVERIFY2(r.loi.contains(file), qPrintable(r.loi));
}

QTEST_GUILESS_MAIN(TstStockImport)
#include "tst_stockimport.moc"
