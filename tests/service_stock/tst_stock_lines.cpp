// Lines of stock receipts and issues (PHK_NHAP_XUAT_CHI_TIET): the part
// lookup, the line computation with the stock check, what an added line
// holds, the 64-bit total, and a document saved with its lines and read back
// through its filter.

#include "dqwhere.h"
#include "noticerecorder.h"
#include "phknhapxuat.h"
#include "phknhapxuatmodel.h"
#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

using M = PHKNhapXuatModel;

// Each test works on the detail lines of one document held in `phieu`; the database is filled once
// in initTestCase and each test adds its own lines.
class TestStockLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        // Warehouse "1" is where lines look up and create stock rows: VT1 and VT2 are stocked
        // there, while VT3 is stocked only in warehouse 2, which unknownCodes relies on.
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        // TestDb::exec returns the error text, empty when every statement succeeds.
        const QString loi = TestDb::exec({
            QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN) VALUES "
                           "('VT1', 'Lọc dầu', 'Cái', 12345.5), ('VT2', 'Dầu máy', 'Lít', 50000), "
                           "('VT3', 'Má phanh', 'Bộ', 900000)"),
            QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT) VALUES "
                           "('VT1', '1', 5), ('VT2', '1', 40), ('VT3', '2', 7)"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void init()
    {
        // Each test starts from a fresh issue document NX-1 whose filter matches no stored line,
        // so row 0 is always the line the test adds.
        phieu.reset(new PHKNhapXuat);
        phieu->PHIEUNXID = QStringLiteral("NX-1");
        phieu->IS_PHIEU_NHAP = false;
        phieu->locChiTiet();
        QVERIFY(phieu->model->select());
    }

    // With HeSo1 = 11 and HeSo2 = 7, the value before is 7 × 5 = 35 and the value after is 11 ×
    // the stock after: receipt 5 + 60 gives 65 and 715. Issuing 6 of 5 leaves the stock after null
    // but the value after at 11 × (5 − 6) = −11, and warns.
    void stockCheck_data()
    {
        QTest::addColumn<bool>("nhap");
        QTest::addColumn<double>("ton");
        QTest::addColumn<double>("soLuong");
        QTest::addColumn<QVariant>("tonSau");
        QTest::addColumn<double>("giaTriSau");
        QTest::addColumn<bool>("canhBao");
        QTest::newRow("receipt 5 + 3") << true << 5.0 << 3.0 << QVariant(8.0) << 88.0 << false;
        QTest::newRow("receipt above stock") << true << 5.0 << 60.0 << QVariant(65.0) << 715.0 << false;
        QTest::newRow("issue 5 - 5") << false << 5.0 << 5.0 << QVariant(0.0) << 0.0 << false;
        QTest::newRow("issue 5 - 6") << false << 5.0 << 6.0 << QVariant() << -11.0 << true;
    }
    void stockCheck()
    {
        QFETCH(bool, nhap);
        QFETCH(double, ton);
        QFETCH(double, soLuong);
        QFETCH(QVariant, tonSau);
        QFETCH(double, giaTriSau);
        QFETCH(bool, canhBao);
        NoticeRecorder boxes;
        phieu->IS_PHIEU_NHAP = nhap;
        // Takes row 0, the quantity and a VAT of 10 percent; codeAndVatReprice shows 2 × 50,000 at
        // 10 % giving 110,000.
        phieu->themDong(0, float(soLuong), 10);
        M *m = phieu->model.get();
        // The coefficients are set before the code because setting the code is what computes the
        // stock values from them.
        m->setData(m->index(0, M::ColHeSo1), 11);
        m->setData(m->index(0, M::ColHeSo2), 7);
        // The spy is made only after the coefficients are set, so it counts the single signal
        // raised by setting the code.
        QSignalSpy spy(m, &M::thanhTienThayDoi);
        QVERIFY(m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT1")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(o(0, M::ColVtpt).toString(), QStringLiteral("VT1"));
        QCOMPARE(o(0, M::ColTen).toString(), QStringLiteral("Lọc dầu"));
        QCOMPARE(o(0, M::ColDvt).toString(), QStringLiteral("Cái"));
        QCOMPARE(o(0, M::ColTonHT).toDouble(), ton);
        QCOMPARE(o(0, M::ColTonTruoc).toDouble(), ton);
        QCOMPARE(o(0, M::ColTonSau).isNull(), tonSau.isNull());
        if (!tonSau.isNull())
            QCOMPARE(o(0, M::ColTonSau).toDouble(), tonSau.toDouble());
        QCOMPARE(o(0, M::ColGiaTriTruoc).toDouble(), 7 * ton);
        QCOMPARE(o(0, M::ColGiaTriSau).toDouble(), giaTriSau);
        // 12,345.5 to the whole đồng, VAT 10 % per unit 1,235.
        QCOMPARE(o(0, M::ColDonGia).toLongLong(), 12346LL);
        // For 3 units the total is (12,346 + 1,235) × 3 = 40,743, and for 60 units it is 814,860.
        QCOMPARE(o(0, M::ColThanhTien).toLongLong(), qint64(std::floor((12346 + 1235) * soLuong + 0.5)));
        // The signal's argument is compared as an int; the largest total here, 814,860, fits.
        QCOMPARE(spy.first().first().toInt(), int(o(0, M::ColThanhTien).toLongLong()));
        if (canhBao)
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Không đủ số hàng trong kho để xuất|Số lượng hàng "
                                                               "trong kho khô đủ để xuất cho vật tư này Lọc dầu")});
        else
            QCOMPARE(boxes.count(), 0);
    }

    // The code and the VAT rate price the line again (the quantity comes
    // from the document the line is taken from, before its code); the VAT
    // leaves the stock figures as they are.
    void codeAndVatReprice()
    {
        NoticeRecorder boxes;
        phieu->themDong(0, 2, 10);
        M *m = phieu->model.get();
        QVERIFY(m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT2")));
        // Setting VT2 prices the quantity of 2: 2 × (50,000 + 5,000) = 110,000.
        QCOMPARE(o(0, M::ColThanhTien).toLongLong(), 110000LL);
        QVERIFY(m->setData(m->index(0, M::ColSoLuong), 4));
        // Changing the quantity alone does not reprice the line.
        QCOMPARE(o(0, M::ColThanhTien).toLongLong(), 110000LL);
        QVERIFY(m->setData(m->index(0, M::ColVat), 0));
        QCOMPARE(o(0, M::ColThanhTien).toLongLong(), 200000LL);
        // 38 is 40 − 2, the quantity at the time the code was set, because changing the VAT leaves
        // the stock figures unchanged.
        QCOMPARE(o(0, M::ColTonSau).toDouble(), 38.0);
        QVERIFY(m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT2")));
        QCOMPARE(o(0, M::ColThanhTien).toLongLong(), 200000LL);
        // Setting the same code again applies quantity 4: 40 − 4 = 36.
        QCOMPARE(o(0, M::ColTonSau).toDouble(), 36.0);
        QCOMPARE(boxes.count(), 0);
    }

    // A stock line's quantity is a number not below zero: anything else is
    // refused with a message and the line keeps its quantity, so the
    // document's total is the sum of its lines.
    void quantityRefused_data()
    {
        QTest::addColumn<QVariant>("soLuong");
        QTest::addColumn<bool>("nhan");
        QTest::newRow("3") << QVariant(3) << true;
        QTest::newRow("0") << QVariant(0) << true;
        QTest::newRow("-1") << QVariant(-1) << false;
        QTest::newRow("text") << QVariant(QStringLiteral("ba")) << false;
    }
    void quantityRefused()
    {
        QFETCH(QVariant, soLuong);
        QFETCH(bool, nhan);
        phieu->themDong(0, 2, 10);
        M *m = phieu->model.get();
        QVERIFY(m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT2")));
        NoticeRecorder boxes;
        QCOMPARE(m->setData(m->index(0, M::ColSoLuong), soLuong), nhan);
        // A refused value leaves the quantity of 2 that the line was added with.
        QCOMPARE(o(0, M::ColSoLuong).toDouble(), nhan ? soLuong.toDouble() : 2.0);
        QCOMPARE(boxes.count(), nhan ? 0 : 1);
        if (!nhan)
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Số lượng không hợp lệ"));
        // Through the operation that adds lines as well.
        phieu->themDong(1, -4, 10);
        // A negative quantity passed to themDong is not stored, and it raises one more message
        // box.
        QVERIFY(o(1, M::ColSoLuong).isNull());
        QCOMPARE(boxes.count(), nhan ? 1 : 2);
        // Row 1 has no code and adds nothing, so the total equals row 0's.
        QCOMPARE(m->tinhTongTien(), o(0, M::ColThanhTien).toLongLong());
    }

    void addedLineHoldsFourValues()
    {
        phieu->IS_PHIEU_NHAP = true;
        // Quantity 1 and VAT 10 are expected in columns 6 and 7, and the document id in column 10.
        phieu->themDong(0, 1, 10);
        QCOMPARE(phieu->model->rowCount(), 1);
        const QSqlRecord r = phieu->model->record(0);
        QStringList gia;
        // ColSuDung is left out of the check whatever value it holds.
        for (int c = 0; c < r.count(); ++c)
            if (!r.value(c).isNull() && c != M::ColSuDung)
                gia << QStringLiteral("%1=%2").arg(c).arg(r.value(c).toString());
        QCOMPARE(gia, (QStringList{QStringLiteral("6=1"), QStringLiteral("7=10"), QStringLiteral("10=NX-1"),
                                   QStringLiteral("19=true")}));
    }

    void flagsOfCells()
    {
        phieu->themDong(0, 1, 10);
        const QAbstractItemModel *m = phieu->model.get();
        for (int c = 0; c < m->columnCount(); ++c) {
            const Qt::ItemFlags f = m->index(0, c).flags();
            const bool sua = c == M::ColVtpt || c == M::ColVat;
            // Only the code and VAT cells are enabled; every other cell is editable but not
            // enabled.
            QCOMPARE(f, sua ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::ItemFlags(Qt::ItemIsEditable));
        }
    }

    void unknownCodes()
    {
        NoticeRecorder boxes;
        phieu->themDong(0, 1, 10);
        M *m = phieu->model.get();
        const QVariant truoc = o(0, M::ColVtpt);
        const QVariant tienTruoc = o(0, M::ColThanhTien);
        // VT3 is catalogued but stocked in warehouse 2 only: refused once
        // while its stock row here is made, then taken.
        QVERIFY(!m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT3")));
        QCOMPARE(o(0, M::ColVtpt), truoc);
        // A refused code leaves both the code and the total of the line unchanged.
        QCOMPARE(o(0, M::ColThanhTien), tienTruoc);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lấy dữ liệu |Kiểm tra lỗi Xin ban hay thu lan nua")});
        QVERIFY(m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT3")));
        QCOMPARE(o(0, M::ColVtpt).toString(), QStringLiteral("VT3"));
        QCOMPARE(o(0, M::ColTen).toString(), QStringLiteral("Má phanh"));
        // The stock row just made for VT3 in warehouse 1 holds 0.
        QCOMPARE(o(0, M::ColTonHT).toDouble(), 0.0);
        // XX is not catalogued: refused every time, saying so, and no stock
        // row is made for it.
        boxes.clear();
        // Trying twice shows the refusal repeats, unlike VT3's.
        for (int lan = 0; lan < 2; ++lan)
            QVERIFY(!m->setData(m->index(0, M::ColVtpt), QStringLiteral("XX")));
        QCOMPARE(o(0, M::ColVtpt).toString(), QStringLiteral("VT3"));
        const QString khongCo =
            QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã XX: không có trong danh mục vật tư phụ tùng.");
        QCOMPARE(boxes.texts(), (QStringList{khongCo, khongCo}));
        // Only VT3's row exists, so the count is 1: XX got none.
        QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO WHERE KHOID = '1' AND VTPTID IN ('VT3', 'XX')")).toInt(), 1);
        // The empty code: the lookup's own box, nothing stored.
        QVERIFY(!m->setData(m->index(0, M::ColVtpt), QString()));
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Vtpt null"));
        QCOMPARE(o(0, M::ColVtpt).toString(), QStringLiteral("VT3"));
    }

    void saveTotalAndFilter()
    {
        NoticeRecorder boxes;
        // The quote in the id checks that both the line filter and load handle it.
        phieu->PHIEUNXID = QStringLiteral("NX-'2");
        phieu->USERNAME = QStringLiteral("kho");
        phieu->SOPHIEUID = QStringLiteral("PX.1");
        phieu->IS_PHIEU_NHAP = false;
        phieu->locChiTiet();
        QVERIFY(phieu->model->select());
        M *m = phieu->model.get();
        phieu->themDong(0, 1, 0);
        QVERIFY(m->setData(m->index(0, M::ColVtpt), QStringLiteral("VT2")));
        // Each line is set to 1.5 billion so that the two together, 3 billion, pass the 32-bit int
        // limit of 2,147,483,647.
        m->setData(m->index(0, M::ColThanhTien), 1500000000LL);
        // The first line is stored before the second is added, so the saved document holds one
        // stored and one pending line.
        QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));
        QCOMPARE(m->rowCount(), 1);
        phieu->themDong(1, 1, 0);
        m->setData(m->index(1, M::ColThanhTien), 1500000000LL);
        QCOMPARE(m->tinhTongTien(), 3000000000LL);
        phieu->TONG_TIEN = m->tinhTongTien();
        QVERIFY(phieu->save());
        QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));

        // Another document's lines stay out of the filter.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHK_NHAP_XUAT_CHI_TIET (PHIEUNXID, VTPTID) VALUES ('NX-3', 'VT1')")}).isEmpty());
        PHKNhapXuat doc;
        QVERIFY(doc.load(DQWhere(QStringLiteral("PHIEUNXID"), QStringLiteral("="), QStringLiteral("NX-'2"))));
        QCOMPARE(doc.TONG_TIEN->toLongLong(), 3000000000LL);
        doc.locChiTiet();
        QVERIFY(doc.model->select());
        // Both saved lines come back, and NX-3's does not.
        QCOMPARE(doc.model->rowCount(), 2);
        QCOMPARE(doc.model->tinhTongTien(), 3000000000LL);
        QCOMPARE(boxes.count(), 0);
    }

private:
    // Returns a cell of the current document's line model through its display data.
    QVariant o(int row, int column) const { return phieu->model->index(row, column).data(); }
    std::unique_ptr<PHKNhapXuat> phieu;
};

QTEST_MAIN(TestStockLines)
#include "tst_stock_lines.moc"
