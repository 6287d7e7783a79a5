// The parts-sale line model over PHIEU_BAN_VT_CHI_TIET: pricing from the
// part's sale price, the cost, the discount bounds, the editable cells and
// the lock, an unknown part and a part already on the order.

#include "recordfixture.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "tabvtptgcmodelpbvt.h"
#include "testdb.h"
#include "thamso.h"

#include <QSqlError>
#include <QSignalSpy>
#include <QtTest>

// The line model counting the cells read from it (outside an anonymous
// namespace: the test's lambdas hold it).
class PartsSaleCountingLines : public TabVTPTGCModelPBVT
{
public:
    // Each call through this override bumps the counter, including calls the base model makes on
    // itself through virtual dispatch, so the count covers every cell the line model reads while
    // it works.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        ++reads;
        return TabVTPTGCModelPBVT::data(index, role);
    }
    // Mutable because data() is const; the test zeroes it just before the lines it wants to
    // measure.
    mutable int reads = 0;
};

// init() builds a fresh line model before every test function and every data row, so lines added
// by one case never reach the next; the catalogue rows from initTestCase are shared by all of
// them.
class TestPartsSaleLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        // The stored parameters are the kho and VAT the line model reads; with VAT 10 a line of 3
        // × 120000 = 360000 comes to 396000.
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        thamSo->VAT = 10;
        // VT1's cost price has a fraction (90000.4) so the tests can see how the cost total is
        // rounded.
        const QString loi = TestDb::exec({
            QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) VALUES "
                           "('VT1', 'Lọc dầu', 'Cái', 120000, 90000.4), ('VT2', 'Dầu máy', 'Lít', 50000, 40000)"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void init()
    {
        m.reset(new TabVTPTGCModelPBVT);
        m->setTable(QStringLiteral("PHIEU_BAN_VT_CHI_TIET"));
        // With manual submit the added rows live only in the model's cache until submitAll(), so
        // most tests never write a line to the table.
        m->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m->setFilter(QStringLiteral("PHIEUBANVTID = 'PB1' and IS_VT_PHU_TUNG = true"));
        QVERIFY(m->select());
    }

    void pricing()
    {
        NoticeRecorder boxes;
        const int r = themDong();
        // The quantity is set before the part, so choosing the part prices the line for 3 pieces.
        QVERIFY(m->setData(m->index(r, 4), 3));
        // The spy starts after the quantity is set, so the single expected signal comes from
        // choosing the part.
        QSignalSpy spy(m.get(), &ServiceLineModel::thanhTienThayDoi);
        QVERIFY(m->setData(m->index(r, 1), QStringLiteral("VT1")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(o(r, 2).toString(), QStringLiteral("Lọc dầu"));
        QCOMPARE(o(r, 3).toString(), QStringLiteral("Cái"));
        QCOMPARE(o(r, 9).toLongLong(), 120000LL);
        QCOMPARE(o(r, 12).toLongLong(), 396000LL);
        QCOMPARE(o(r, 13).toLongLong(), 0LL);
        QCOMPARE(o(r, 15).toDouble(), 90000.4 * 3);
        QCOMPARE(m->tinhTongTien(), 396000LL);
        // The cost 90000.4 × 3 = 270001.2 comes back from tongGiaVon() as 270001.
        QCOMPARE(m->tongGiaVon(), 270001LL);
        // The cost follows the quantity.
        QVERIFY(m->setData(m->index(r, 4), 2));
        QCOMPARE(o(r, 15).toDouble(), 90000.4 * 2);
        QCOMPARE(o(r, 12).toLongLong(), 264000LL);
        QCOMPARE(boxes.texts(), QStringList());
    }

    void discounts_data()
    {
        QTest::addColumn<QVariant>("giam");
        QTest::addColumn<bool>("nhan");
        QTest::addColumn<qint64>("thanhTien");
        // A refused discount leaves the line at 396000; -5 % is accepted and gives 360000 × 1.05 ×
        // 1.1 = 415800.
        QTest::newRow("100 %") << QVariant(100) << true << 0LL;
        QTest::newRow("150 % refused") << QVariant(150) << false << 396000LL;
        QTest::newRow("-5 % accepted") << QVariant(-5) << true << 415800LL;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << false << 396000LL;
    }

    void discounts()
    {
        QFETCH(QVariant, giam);
        QFETCH(bool, nhan);
        const int r = themDong();
        QVERIFY(m->setData(m->index(r, 4), 3));
        QVERIFY(m->setData(m->index(r, 1), QStringLiteral("VT1")));
        // setData's return value must match whether the discount is accepted.
        QCOMPARE(m->setData(m->index(r, 11), giam), nhan);
        QTEST(o(r, 12).toLongLong(), "thanhTien");
    }

    void quantities_data()
    {
        QTest::addColumn<QVariant>("soLuong");
        QTest::addColumn<bool>("nhan");
        QTest::addColumn<qint64>("thanhTien");
        QTest::newRow("2") << QVariant(2) << true << 264000LL;
        // A zero quantity is accepted and leaves the line at 0.
        QTest::newRow("0") << QVariant(0) << true << 0LL;
        QTest::newRow("-1 refused") << QVariant(-1) << false << 396000LL;
        QTest::newRow("not a number") << QVariant(QStringLiteral("ba")) << false << 396000LL;
    }

    // A quantity below zero or not a number is refused with a message; the
    // line and the order's total stay as they were.
    void quantities()
    {
        QFETCH(QVariant, soLuong);
        QFETCH(bool, nhan);
        const int r = themDong();
        QVERIFY(m->setData(m->index(r, 4), 3));
        QVERIFY(m->setData(m->index(r, 1), QStringLiteral("VT1")));
        NoticeRecorder boxes;
        QCOMPARE(m->setData(m->index(r, 4), soLuong), nhan);
        QCOMPARE(boxes.count(), nhan ? 0 : 1);
        // On refusal the quantity cell still holds the earlier 3.
        QCOMPARE(o(r, 4).toDouble(), nhan ? soLuong.toDouble() : 3.0);
        QTEST(o(r, 12).toLongLong(), "thanhTien");
        QTEST(m->tinhTongTien(), "thanhTien");
    }

    // Every cell reports ItemIsEditable, but only the part (1), quantity (4) and discount (11)
    // cells are enabled, so views can edit only those.
    void cellsAndLock()
    {
        const int r = themDong();
        for (int c = 0; c < m->columnCount(); ++c) {
            const bool sua = c == 1 || c == 4 || c == 11;
            QCOMPARE(bool(m->flags(m->index(r, c)) & Qt::ItemIsEnabled), sua);
            QVERIFY(m->flags(m->index(r, c)) & Qt::ItemIsEditable);
        }
        for (int khoa : {6, 17}) {
            // Going through QSqlTableModel::setData writes the lock value straight into the cache,
            // past the line model's own handling; either column 6 or 17 set to true leaves the
            // part cell editable but not enabled.
            QVERIFY(m->QSqlTableModel::setData(m->index(r, khoa), true));
            QCOMPARE(m->flags(m->index(r, 1)), Qt::ItemIsEditable);
            QVERIFY(m->QSqlTableModel::setData(m->index(r, khoa), false));
        }
    }

    void unknownAndRepeatedParts()
    {
        // Recorder for the message boxes shown while it lives; texts() gives each as one
        // "title|text" string.
        NoticeRecorder boxes;
        const int a = themDong();
        // An unknown part is refused, saying why.
        QVERIFY(!m->setData(m->index(a, 1), QStringLiteral("KHONG-CO")));
        QVERIFY(o(a, 1).isNull());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã KHONG-CO: không có trong "
                                                           "danh mục vật tư phụ tùng.")});
        boxes.clear();
        QVERIFY(m->setData(m->index(a, 1), QStringLiteral("VT1")));
        QCOMPARE(boxes.texts(), QStringList());
        // A part on another line is refused, saying which line holds it.
        const int b = themDong();
        QVERIFY(!m->setData(m->index(b, 1), QStringLiteral("VT1")));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Phụ tùng trùng|Phụ tùng VT1 đã có ở dòng %1 của phiếu; "
                                                           "mỗi phụ tùng chỉ ghi một dòng. Xin sửa số lượng ở dòng %1.")
                                                .arg(a + 1)});
        boxes.clear();
        QVERIFY(m->setData(m->index(b, 1), QStringLiteral("VT2")));
        // Writing its own part again on the same line is no repeat.
        QVERIFY(m->setData(m->index(a, 1), QStringLiteral("VT1")));
        QCOMPARE(boxes.texts(), QStringList());
        // Both lines are written to the table, and the reselect under the PB1 filter finds exactly
        // 2.
        QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));
        QCOMPARE(m->rowCount(), 2);
    }

    // A line added to an order reads as many cells with 200 lines before it
    // as with 50, its total worked out after each priced cell as the window
    // does: neither the order's total nor a repeated part is found by
    // reading every line again.
    void anAddedLineReadsNoOtherLine()
    {
        QStringList parts;
        // 220 catalogue parts G0 to G219, each with its own sale price, enough for 200 lines plus
        // 10 more.
        for (int i = 0; i < 220; ++i)
            parts << QStringLiteral("('G%1', 'Phụ tùng %1', 'Cái', %2, 1000)").arg(i).arg(1000 + i);
        // The old G rows are deleted first so a rerun does not insert duplicate keys.
        const QString loi = TestDb::exec({QStringLiteral("DELETE FROM DC_DANH_MUC_VTPT WHERE VTPTID LIKE 'G%'"),
                                          QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, "
                                                         "DON_GIA_BAN, DON_GIA_DL) VALUES ")
                                              + parts.join(QLatin1Char(','))});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // Builds a fresh model on order PB-G that is never submitted, adds `before` lines, then
        // counts the cells read while 10 more are added; it returns -1 when a line is missing or
        // the running total differs from the sum of column 12.
        auto reads = [](int before) {
            PartsSaleCountingLines lines;
            lines.setTable(QStringLiteral("PHIEU_BAN_VT_CHI_TIET"));
            lines.setEditStrategy(QSqlTableModel::OnManualSubmit);
            lines.setFilter(QStringLiteral("PHIEUBANVTID = 'PB-G'"));
            lines.select();
            qint64 tong = 0;
            // The total is recomputed after each priced cell, as the window does, and those reads
            // are counted too.
            connect(&lines, &ServiceLineModel::thanhTienThayDoi, [&] { tong = lines.tinhTongTien(); });
            auto add = [&lines](int i) {
                const int r = lines.rowCount();
                lines.insertRows(r, 1);
                lines.setData(lines.index(r, 0), QStringLiteral("PB-G"));
                lines.setData(lines.index(r, 4), 1);
                lines.setData(lines.index(r, 1), QStringLiteral("G%1").arg(i));
            };
            for (int i = 0; i < before; ++i)
                add(i);
            lines.reads = 0;
            for (int i = before; i < before + 10; ++i)
                add(i);
            const int n = lines.reads;
            qint64 sum = 0;
            for (int r = 0; r < lines.rowCount(); ++r)
                sum += lines.data(lines.index(r, 12)).toLongLong();
            return tong == sum && sum > 0 && lines.rowCount() == before + 10 ? n : -1;
        };
        const int few = reads(50);
        const int many = reads(200);
        QVERIFY2(few > 0 && many > 0, "a line not added, or a wrong total");
        // A quarter of slack over the 50-line count: if few is 400, many may be at most 500.
        QVERIFY2(many <= few + few / 4, qPrintable(QStringLiteral("%1 cells read after 50 lines, %2 after 200")
                                                      .arg(few)
                                                      .arg(many)));
    }

private:
    // Reads the edit value, the stored number or text, not the formatted display text.
    QVariant o(int row, int column) const { return m->data(m->index(row, column), Qt::EditRole); }

    // Appends a row to order PB1 with quantity 1, the lock columns 6 and 17 false, and fixed
    // values in columns 10, 18, 19 and 20, then returns its row number.
    int themDong()
    {
        const int r = m->rowCount();
        m->insertRows(r, 1);
        const QList<QPair<int, QVariant>> cells = {{0, QStringLiteral("PB1")}, {6, false}, {10, 10.0}, {4, 1},
                                                   {17, false}, {18, true}, {19, false}, {20, false}};
        for (const auto &c : cells)
            m->setData(m->index(r, c.first), c.second);
        return r;
    }

    std::unique_ptr<TabVTPTGCModelPBVT> m;
};

QTEST_MAIN(TestPartsSaleLines)
#include "tst_parts_sale_lines.moc"
