// The price-proposal record, its vehicle lines and body components against
// the real database: the copy from a quotation, the stored lines, the total,
// the line actions, the line keys and a save retried after a rollback.
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>
#include <QtTest>

#include "amountinwords.h"
#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "documentnumbers.h"
#include "dq.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "pendingwrite.h"
#include "kd_chitietdongthungmodel.h"
#include "kd_dnchitietdongthungmodel.h"
#include "loginstate.h"
#include "sqlrelationaltablemodel.h"
#include "testdb.h"
#include "underclaim.h"

namespace {

// Every table the tests write to or read from; init() empties all of them before each test, and
// cleanupTestCase() empties them again at the end, so no test sees another's rows.
const QStringList kTables = {
    "HD_DNGB", "HD_DNGB_CHI_TIET", "HD_DNGB_CHI_TIET_DONG_THUNG", "HD_DNGB_CHI_TIET_DINH_KEM", "HD_DNGB_HOA_HONG",
    "BANG_BAO_GIA", "BANG_BAO_GIA_CHI_TIET", "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM",
    "MAU_DONG_THUNG_BAO_GIA_CHI_TIET", "MAU_DONG_THUNG", "LOAI_XE", "MAU_SON", "LOAI_THUNG", "DVT",
    "PHU_KIEN_OPTION_KHUYEN_MAI"};

// Runs one statement and returns the first column of its first row, or an invalid QVariant when
// the statement fails or yields no row.
QVariant scalar(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Counts the rows of a table, optionally under a raw WHERE text; because scalar() gives an invalid
// QVariant on failure, a failed count reads as 0 rather than stopping the test.
int count(const QString &table, const QString &where = QString())
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table
                  + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toInt();
}

// A vehicle line ready to insert.
std::shared_ptr<HDDNGBChiTiet> newLine(const QString &key, const QString &proposal)
{
    // Fills the key, the proposal, the model and every foreign key column with fixed values, so
    // that an insert of this line fails only where a test spoils a field on purpose.
    auto line = std::make_shared<HDDNGBChiTiet>();
    line->IDCHITIETXE = key;
    line->setDeNghiGiaBanID(proposal);
    line->setModelXeID(QStringLiteral("M1"));
    line->MAUSONID = 1;
    line->LOAITHUNGID = 1;
    line->LOAIXEID = 1;
    line->DONGTHUNGID = QStringLiteral("T40");
    line->SO_LUONG = 1;
    return line;
}

} // namespace

class TestProposalRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void vatPrice_data();
    void vatPrice();
    void copyFromQuotation();
    void total_data();
    void total();
    void failedLoadIsReported();
    void lineActions_data();
    void lineActions();
    void saveStopsAtFirstFailure();
    void lineKeys();
    void rollbackKeepsPendingChanges();
    void componentModelPaintsChanges();

private:
    // The quotation "BGT1" of customer KH1: line A (model M1, template T40 at
    // 40, quantity 3, price 100, two components) and line B (model M2, no
    // template, quantity 2, price 523,456,789), one charged accessory of M1.
    std::unique_ptr<BangBaoGia> makeQuotation();

    DQConnection m_layer;
};

// Opens the test database once for the whole run and sets the shared parameters with a VAT of 10
// before any test body runs.
void TestProposalRecord::initTestCase()
{
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    QVERIFY(m_layer.open(db));
    thamSo.reset(new ThamSo);
    thamSo->VAT = 10;
}

void TestProposalRecord::init()
{
    // Tests that need no database, such as vatPrice and lineKeys, still run when it is missing, so
    // the clearing is skipped instead of failing.
    if (!TestDb::available())
        return;
    const QString err = TestDb::clear(kTables);
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

void TestProposalRecord::cleanupTestCase()
{
    if (TestDb::available())
        TestDb::clear(kTables);
    m_layer.close();
}

std::unique_ptr<BangBaoGia> TestProposalRecord::makeQuotation()
{
    // A failed insert here is only logged, so a test carries on and fails later at its own checks
    // on the copied rows.
    const QString err = TestDb::exec({
        "INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, LOAITHUNGID, MODELXEID, GIA_BAN) VALUES ('T40', 2, 'M1', 40)",
        "INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, QUYCACHID, BAOGIAID, MODELXEID, DONGTHUNGID,"
        " TEN, TEN_QUY_CACH, GIA_NHAP, GIA_BAN, IS_THAYDOI, GIA_CONG_THEM, QUYCACHID_CHUAN) VALUES"
        " ('CT1', 'QC2', 'BGT1', 'M1', 'T40', 'Sàn thùng', 'Inox', 7, 8, 1, 10, 'QC1'),"
        " ('CT2', 'QC1', 'BGT1', 'M1', 'T40', 'Vách thùng', 'Thép', 17, 18, 0, 0, 'QC1')",
        "INSERT INTO DVT (DVTID, TEN) VALUES ('DVTP1', 'Cái')",
        "INSERT INTO PHU_KIEN_OPTION_KHUYEN_MAI (PKOKHUYENMAIID, TEN) VALUES ('2', 'Bán kèm')",
        "INSERT INTO BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM (BAOGIAID, MODELXEID, PHUKIENID, DIEN_GIAI, SO_LUONG,"
        " DVTID, GIA_NHAP, GIA_BAN, VAT, THANH_TIEN, PKOKHUYENMAIID, IS_TINH_TIEN, IS_CHI_PHI_LIEN_QUAN, TI_LE,"
        " GHI_CHU_KHAC) VALUES"
        " ('BGT1', 'M1', 'PK1', 'Camera lùi', 2, 'DVTP1', 120, 150, 10, 330, '2', 1, 0, 0, 'ghi chú'),"
        " ('BGT1', 'M1', 'PK2', 'Bình chữa cháy', 1.5, NULL, 0, 0, 0, 0, NULL, 0, 0, 0, NULL)",
    });
    if (!err.isEmpty())
        qWarning() << err;
    auto q = std::make_unique<BangBaoGia>(QStringLiteral("BGT1"));
    q->KHID = QStringLiteral("KH1");
    q->TEN_NGUOI_LIEN_HE = QStringLiteral("Nguyễn Văn Hùng");
    q->DIEN_THOAI_NLH = QStringLiteral("0912345678");
    q->EMAIL_NLH = QStringLiteral("hung@x.vn");
    q->FAX = QStringLiteral("024");
    q->NOI_DUNG_THANH_TOAN_TM = QStringLiteral("TM");
    q->NOI_DUNG_THANH_TOAN_NH = QStringLiteral("NH");
    q->THOI_GIAN_GIAO_XE_DU_KIEN = QStringLiteral("30 ngày");
    q->GHI_CHU_THUNG = QStringLiteral("ghi chú thùng");
    q->EMAIL = QStringLiteral("kd@x.vn");
    q->TONG = 12345;

    // Line A's template T40 matches the two components CT1 and CT2 stored above; line B's empty
    // template matches none, so its component model stays empty.
    struct Spec { const char *model; const char *mau; int soLuong; qint64 gia; };
    const Spec specs[] = {{"M1", "T40", 3, 100}, {"M2", "", 2, 523456789}};
    for (const Spec &s : specs) {
        auto line = std::make_shared<BangBaoGiaChiTiet>();
        line->MODELXEID = QString::fromLatin1(s.model);
        line->BAOGIAID = QStringLiteral("BGT1");
        line->MAUSONID = 1;
        line->LOAITHUNGID = 2;
        line->LOAIXEID = 2;
        line->DONGTHUNGID = QString::fromLatin1(s.mau);
        line->NAM_SAN_XUAT_XE = 2017;
        line->SO_LUONG = s.soLuong;
        line->GIA_BAN = s.gia;
        line->VAT = 10.0f;
        line->KIEU_SX = QStringLiteral("lắp ráp");
        line->GIA_NHAP_THUNG = 30;
        // The filter picks the component rows of this quotation, model and template, and select()
        // loads them now so the proposal can copy them from the model.
        line->modelChiTietDongThung->setFilter(QStringLiteral("BAOGIAID = 'BGT1' AND MODELXEID = '%1' AND DONGTHUNGID = '%2'")
                                                   .arg(QString::fromLatin1(s.model), QString::fromLatin1(s.mau)));
        line->modelChiTietDongThung->select();
        q->listBangBaoGiaChiTiet << line;
        QList<QStandardItem *> row;
        // Fourteen display cells per row, each text "model-column", so copyFromQuotation can tell
        // a cloned cell by its text, for example "M2-13".
        for (int c = 0; c < 14; ++c)
            row << new QStandardItem(QStringLiteral("%1-%2").arg(QString::fromLatin1(s.model)).arg(c));
        q->modelChiTietXe->appendRow(row);
    }
    return q;
}

void TestProposalRecord::vatPrice_data()
{
    QTest::addColumn<qint64>("gia");
    QTest::addColumn<double>("vat");
    QTest::addColumn<qint64>("expected");
    // Each row expects gia plus gia × vat / 100 rounded half up: 15 gives 16.5 and so 17, 14 gives
    // 15.4 and so 15, 105 gives 115.5 and so 116, and 100 at 8.5 % gives 108.5 and so 109.
    QTest::newRow("5000") << qint64(5000) << 10.0 << qint64(5500);
    QTest::newRow("half rounds up") << qint64(15) << 10.0 << qint64(17);
    QTest::newRow("below half") << qint64(14) << 10.0 << qint64(15);
    QTest::newRow("105") << qint64(105) << 10.0 << qint64(116);
    QTest::newRow("zero") << qint64(0) << 10.0 << qint64(0);
    // 523,456,789 × 1.1 is 575,802,467.9, so the expected 575,802,468 holds only if the rounding
    // sees no floating-point error; 2,350,000,001 gives 2,585,000,001.1 and so 2,585,000,001, a
    // value beyond 32 bits.
    QTest::newRow("no float error") << qint64(523456789) << 10.0 << qint64(575802468);
    QTest::newRow("milliards") << qint64(2350000001) << 10.0 << qint64(2585000001);
    QTest::newRow("fraction") << qint64(100) << 8.5 << qint64(109);
}

void TestProposalRecord::vatPrice()
{
    QFETCH(qint64, gia);
    QFETCH(double, vat);
    QFETCH(qint64, expected);
    QCOMPARE(HDDNGBChiTiet::giaCoVAT(gia, vat), expected);
}

// A proposal made from a quotation with two lines, saved, totalled and read
// back.
void TestProposalRecord::copyFromQuotation()
{
    TESTDB_REQUIRE();
    std::unique_ptr<BangBaoGia> q = makeQuotation();
    const QString key = QStringLiteral("HD26120001");
    HDDNGB p;
    p.DENGHIGIABANID = key;
    // The copy fills the header, the lines, their components and the attached items from the
    // quotation, in memory only; nothing reaches the database until the save below.
    p.taoTuBaoGia(q.get());

    QCOMPARE(p.KHID.get(false).toString(), QStringLiteral("KH1"));
    QCOMPARE(p.BAOGIAID.get(false).toString(), QStringLiteral("BGT1"));
    QCOMPARE(p.TEN_KHACH_HANG.get(false).toString(), QStringLiteral("Nguyễn Văn Hùng"));
    QCOMPARE(p.DIEN_THOAI_NDN.get(false).toString(), QStringLiteral("0912345678"));
    QCOMPARE(p.THOI_GIAN_GIAO_HANG.get(false).toString(), QStringLiteral("30 ngày"));
    QCOMPARE(p.TONG.get(false).toLongLong(), 12345);

    // Lines: keys, state, prices with VAT, bodies.
    QCOMPARE(p.listHDDNGBChiTiet.size(), 2);
    struct Expect { const char *suffix; qint64 donGia, thanhTien, giaThung, thanhTienThung; int soLuong; };
    // Line A: 100 with VAT is 110, three of them 330, a body price of 44, three bodies 132. Line
    // B: 575,802,468 × 2 is 1,151,604,936, and with no template the body amounts are 0.
    const Expect expect[] = {{"0000", 110, 330, 44, 132, 3}, {"0001", 575802468, 1151604936, 0, 0, 2}};
    for (int i = 0; i < 2; ++i) {
        const auto &line = p.listHDDNGBChiTiet.at(i);
        // Line keys are the proposal key followed by a four-digit position, so the first line is
        // HD261200100000 and the second HD261200100001.
        QCOMPARE(line->IDCHITIETXE.get(false).toString(), key + QLatin1String(expect[i].suffix));
        // State 2 means a line still to be inserted; after the save it is expected to be 4, a line
        // with nothing pending.
        QCOMPARE(line->hanhDong(), 2);
        QCOMPARE(line->getDeNghiGiaBanID(), key);
        QCOMPARE(line->DON_GIA.get(false).toLongLong(), expect[i].donGia);
        QCOMPARE(line->THANH_TIEN.get(false).toLongLong(), expect[i].thanhTien);
        QCOMPARE(line->GIA_THUNG_THAY_DOI.get(false).toLongLong(), expect[i].giaThung);
        QCOMPARE(line->THANH_TIEN_THUNG.get(false).toLongLong(), expect[i].thanhTienThung);
        QCOMPARE(line->SO_LUONG_THUNG.get(false).toInt(), expect[i].soLuong);
        QVERIFY(line->isGiaGomXeThung());
        QCOMPARE(line->GHI_CHU_THEM.get(false).toString(), QStringLiteral("Xe (cab chassis) và thùng"));
        QCOMPARE(line->KIEU_SX.get(false).toString(), QStringLiteral("lắp ráp"));
        QCOMPARE(line->GIA_NHAP_THUNG.get(false).toLongLong(), 30);
    }
    const auto &a = p.listHDDNGBChiTiet.at(0);
    QCOMPARE(a->getModelXeID(), QStringLiteral("M1"));
    // Only line A is flagged as changed, matching the quotation component CT1, which is stored
    // with IS_THAYDOI 1.
    QVERIFY(a->IS_THAYDOI.get(false).toBool());
    QVERIFY(!p.listHDDNGBChiTiet.at(1)->IS_THAYDOI.get(false).toBool());

    // Components by position.
    KD_DNChiTietDongThungModel *ct = a->modelChiTietDongThung;
    QCOMPARE(ct->rowCount(), 2);
    // Component row 0 keeps the template and the component key, takes the new line key in place of
    // the quotation key, and keeps the changed spec QC2 beside its standard QC1.
    const QVariantList row0 = {"T40", "CT1", key + "0000", "QC2", "Sàn thùng", "Inox", 7, 8, 1, 10, "QC1"};
    for (int c = 0; c < row0.size(); ++c)
        QCOMPARE(ct->data(ct->index(0, c)).toString(), row0.at(c).toString());

    // Display rows cloned, accessories with the unit price kept.
    QCOMPARE(p.baoGiaChiTietXeModel->rowCount(), 2);
    QCOMPARE(p.baoGiaChiTietXeModel->item(1, 13)->text(), QStringLiteral("M2-13"));
    QSqlRelationalTableModel *dk = p.modelChiTietDinhKem;
    QCOMPARE(dk->rowCount(), 2);
    // Cells by column position of the first attached item; the unit column is expected to show the
    // unit name "Cái" rather than its key DVTP1.
    const QList<QPair<int, QVariant>> cells = {{0, key},  {1, "M1"}, {2, "PK1"}, {4, "Cái"}, {5, 2}, {6, 150},
                                               {7, 120},  {8, 150},  {10, 330},  {11, "Bán kèm"}, {14, 1},
                                               {15, "ghi chú"}};
    for (const auto &cell : cells)
        QCOMPARE(dk->data(dk->index(0, cell.first)).toString(), cell.second.toString());
    // The second attached item also carries the new proposal key, although it has no unit or kind
    // in the quotation.
    QCOMPARE(dk->data(dk->index(1, 0)).toString(), key);

    // Save as the dialog does, in one transaction: the header, the version
    // started, the lines.
    {
        Transaction tx;
        QVERIFY(tx.ok());
        QVERIFY2(p.save(), qPrintable(p.error));
        // The version claim has to come after the header save and before the lines, in the same
        // order the dialog uses.
        QVERIFY(claimFor(QStringLiteral("HD_DNGB"), key));
        QVERIFY2(p.luuChiTiet(), qPrintable(p.error));
        QVERIFY2(dk->submitAll(), qPrintable(dk->lastError().text()));
        QVERIFY(tx.commit());
    }
    QCOMPARE(a->hanhDong(), 4);
    QCOMPARE(count("HD_DNGB_CHI_TIET", "DENGHIGIABANID = 'HD26120001'"), 2);
    QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG", "IDCHITIETXE = 'HD261200010000' AND IS_THAYDOI = 1"
                                                  " AND QUYCACHID_CHUAN = 'QC1' AND TEN_QUY_CACH = 'Inox'"), 1);
    QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), 2);
    QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM", "PHUKIENID = 'PK1' AND DON_GIA = 150 AND DVTID = 'DVTP1'"
                                                " AND PKOKHUYENMAIID = '2' AND SO_LUONG = 2"), 1);
    // The quotation stores this item's quantity as 1.5, so the stored proposal row is expected to
    // hold 2.
    QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM", "PHUKIENID = 'PK2' AND DVTID IS NULL AND SO_LUONG = 2"), 1);

    // Total: 330 + 132 + 1,151,604,936 + the charged accessory 330 with its
    // 10 % VAT, 363.
    QVERIFY(p.tinhTongDeNghiHD());
    // 330 + 132 + 1,151,604,936 + 363 = 1,151,605,761.
    QCOMPARE(p.TONG.get(false).toLongLong(), 1151605761);
    QCOMPARE(p.TONG_TIEN_BANG_CHU.get(false).toString(), amountInWords(1151605761));

    // Read back: lines in state 4, display money as 64-bit numbers.
    HDDNGB loaded(key);
    QVERIFY2(loaded.loadBaoGiaChiTietXeModel(), qPrintable(loaded.error));
    QCOMPARE(loaded.listHDDNGBChiTiet.size(), 2);
    QCOMPARE(loaded.baoGiaChiTietXeModel->rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto &line = loaded.listHDDNGBChiTiet.at(i);
        QCOMPARE(line->hanhDong(), 4);
        // Rows are matched by model because the read-back order of the lines is not asserted.
        const int row = line->getModelXeID() == QLatin1String("M1") ? 0 : 1;
        // The stored unit and amount include the body: 110 + 44 = 154, and 330 + 132 = 462; line B
        // has no body, so its values stay the same.
        const qint64 unit = row == 0 ? 154 : 575802468;
        const qint64 amount = row == 0 ? 462 : 1151604936;
        QCOMPARE(loaded.baoGiaChiTietXeModel->item(i, 9)->data(Qt::DisplayRole).toLongLong(), unit);
        QCOMPARE(loaded.baoGiaChiTietXeModel->item(i, 10)->data(Qt::DisplayRole).toLongLong(), amount);
        QCOMPARE(line->modelChiTietDongThung->rowCount(), row == 0 ? 2 : 0);
    }
    // A key that holds quotes stays one value.
    HDDNGB odd(QStringLiteral("HD' OR '1'='1"));
    // Loading succeeds and finds no lines, so the quotes are treated as part of one key value and
    // do not widen the query.
    QVERIFY(odd.loadBaoGiaChiTietXeModel());
    QCOMPARE(odd.listHDDNGBChiTiet.size(), 0);
    HDDNGB none;
    // A proposal without a key refuses to load and says so in error.
    QVERIFY(!none.loadBaoGiaChiTietXeModel());
    QCOMPARE(none.error, QStringLiteral("DENGHIGIABANID is null"));
}

void TestProposalRecord::total_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<qint64>("expected");
    // Each text is split on spaces by total(); an "L" row becomes a proposal line and any other
    // row becomes an attached item.
    QTest::addColumn<qint64>("modelM1"); // the value of model M1's lines, -1: no line
    // "L model amount body" for a line, "A model amount charged [VAT]" for an
    // attached item (charged: 1, 0 or N for empty; VAT % or N for empty,
    // none when left out).
    QTest::newRow("equal line amounts") << QStringList{"L M1 100 0", "L M1 100 0", "L M2 200 0"} << qint64(400)
                                        << qint64(200);
    // The item is counted once although two lines of M1 exist: 100 + 100 + 50 = 250.
    QTest::newRow("item under two lines of its model")
        << QStringList{"L M1 100 0", "L M1 100 0", "A M1 50 1"} << qint64(250) << qint64(250);
    QTest::newRow("item not charged") << QStringList{"L M1 100 0", "A M1 50 0", "A M1 70 N"} << qint64(100)
                                      << qint64(100);
    // A charged item of a model with no line is left out of the total, which stays at 100.
    QTest::newRow("item of a model without line") << QStringList{"L M1 100 0", "A M9 50 1"} << qint64(100)
                                                  << qint64(100);
    QTest::newRow("bodies") << QStringList{"L M1 100 30", "L M2 200 30"} << qint64(360) << qint64(130);
    QTest::newRow("above 32 bits") << QStringList{"L M1 3450000000 2500000000"} << qint64(5950000000LL)
                                   << qint64(5950000000LL);
    // With no lines, the model total is expected to fail, which -1 marks.
    QTest::newRow("no lines") << QStringList{} << qint64(0) << qint64(-1);
    // A charged item counts with its VAT, as the quotation prints it:
    // amount + floor(amount × VAT / 100 + 0.5).
    QTest::newRow("charged item with its VAT")
        << QStringList{"L M1 2662000000 0", "A M1 8400000 1 10", "A M1 7000000 0 10"} << qint64(2671240000LL)
        << qint64(2671240000LL);
    // Each item's VAT is rounded on its own: 105 at 10 % gives 116, and 25 at 8.5 % gives 25 +
    // floor(2.125 + 0.5) = 27.
    QTest::newRow("VAT rounded per item") << QStringList{"L M1 100 0", "A M1 105 1 10", "A M1 25 1 8.5"}
                                          << qint64(100 + 116 + 27) << qint64(100 + 116 + 27);
    // A VAT of 0 or NULL adds nothing, so 100 + 50 + 70 = 220.
    QTest::newRow("VAT 0 or empty") << QStringList{"L M1 100 0", "A M1 50 1 0", "A M1 70 1 N"} << qint64(220)
                                    << qint64(220);
}

void TestProposalRecord::total()
{
    TESTDB_REQUIRE();
    QFETCH(QStringList, rows);
    QFETCH(qint64, expected);
    QFETCH(qint64, modelM1);
    // The stored TONG of 7 is a value the recomputed total must overwrite.
    QStringList sql = {"INSERT INTO HD_DNGB (DENGHIGIABANID, TONG) VALUES ('HDT', 7)"};
    int n = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char(' '));
        // Lines are keyed HDT0, HDT1 and so on by n, counting only the line rows; the line fields
        // are line, model, amount, body.
        if (f.at(0) == QLatin1String("L"))
            sql << QStringLiteral("INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID,"
                                  " LOAITHUNGID, LOAIXEID, DONGTHUNGID, THANH_TIEN, THANH_TIEN_THUNG)"
                                  " VALUES ('HDT%1', 'HDT', '%2', 1, 1, 1, 'T', %3, %4)")
                       .arg(n++).arg(f.at(1), f.at(2), f.at(3));
        else
            sql << QStringLiteral("INSERT INTO HD_DNGB_CHI_TIET_DINH_KEM (DENGHIGIABANID, MODELXEID, THANH_TIEN,"
                                  " IS_TINH_TIEN, VAT) VALUES ('HDT', '%1', %2, %3, %4)")
                       .arg(f.at(1), f.at(2), f.at(3) == QLatin1String("N") ? QStringLiteral("NULL") : f.at(3),
                            f.size() < 5 || f.at(4) == QLatin1String("N") ? QStringLiteral("NULL") : f.at(4));
    }
    // Another proposal's rows never count.
    sql << "INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID, LOAITHUNGID, LOAIXEID,"
           " DONGTHUNGID, THANH_TIEN) VALUES ('HDX0', 'HDX', 'M1', 1, 1, 1, 'T', 999)";
    // The proposal HDX's line of 999 for M1 would change both totals if the queries were not
    // limited to HDT.
    const QString err = TestDb::exec(sql);
    QVERIFY2(err.isEmpty(), qPrintable(err));

    HDDNGB p(QStringLiteral("HDT"));
    QVERIFY(p.tinhTongDeNghiHD());
    QCOMPARE(p.TONG.get(false).toLongLong(), expected);
    QCOMPARE(p.TONG_TIEN_BANG_CHU.get(false).toString(), amountInWords(expected));

    // The value of one model's lines counts its charged items alike.
    HDDNGBChiTiet line;
    line.DENGHIGIABANID = QStringLiteral("HDT");
    line.MODELXEID = QStringLiteral("M1");
    // The model total is expected to succeed exactly when the row list holds a line of M1.
    QCOMPARE(line.tinhTongChiPhiXeThung(), modelM1 >= 0);
    if (modelM1 >= 0)
        QCOMPARE(line.TONG_GIA_TRI.get(false).toLongLong(), modelM1);

    // Not stored yet: false, TONG kept.
    HDDNGB unsaved(QStringLiteral("HDNEW"));
    unsaved.TONG = 5;
    // HDNEW has no header row, so the total fails and the TONG set in memory is left unchanged.
    QVERIFY(!unsaved.tinhTongDeNghiHD());
    QCOMPARE(unsaved.TONG.get(false).toLongLong(), 5);
}

// A line statement that fails is reported, not taken for an empty proposal:
// the user is told the server's error number, the log its words.
void TestProposalRecord::failedLoadIsReported()
{
    TESTDB_REQUIRE();
    // The missing table makes the line query fail on the server.
    QVERIFY(TestDb::exec({"RENAME TABLE LOAI_XE TO LOAI_XE_CU"}).isEmpty());
    HDDNGB p(QStringLiteral("HD26120009"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refused by the server: .*LOAI_XE")));
    const bool loaded = p.loadBaoGiaChiTietXeModel();
    // The table is renamed back before any check, so a failed QVERIFY cannot leave a broken schema
    // for the tests that follow.
    const QString err = TestDb::exec({"RENAME TABLE LOAI_XE_CU TO LOAI_XE"});
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QVERIFY(!loaded);
    QVERIFY2(p.error.contains(QStringLiteral("(mã lỗi 1146)")), qPrintable(p.error));
}

void TestProposalRecord::lineActions_data()
{
    QTest::addColumn<int>("state");
    // The setup words combine: "stored" first puts one line with one component into the database,
    // and the others spoil the line in memory.
    QTest::addColumn<QString>("setup");  // "stored", "bad" (insert/update refused), "nokey", "badcomponent"
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<int>("rowsAfter");
    // States by row name: 0 delete, 1 update, 2 insert, 3 unknown, 4 nothing pending; an unknown
    // state fails and is kept.
    QTest::newRow("none") << 4 << "stored" << true << 4 << 1;
    QTest::newRow("unknown") << 3 << "stored" << false << 3 << 1;
    QTest::newRow("insert") << 2 << "" << true << 4 << 1;
    QTest::newRow("insert refused") << 2 << "bad" << false << 2 << 0;
    // The line row itself is expected to remain after the component refusal, but the call fails
    // and the line stays in state 2.
    QTest::newRow("insert, components refused") << 2 << "badcomponent" << false << 2 << 1;
    QTest::newRow("update") << 1 << "stored" << true << 4 << 1;
    QTest::newRow("update refused") << 1 << "stored bad" << false << 1 << 1;
    QTest::newRow("delete") << 0 << "stored" << true << 4 << 0;
    // Deleting a line that was never stored still succeeds and ends in state 4.
    QTest::newRow("delete of an unstored line") << 0 << "" << true << 4 << 0;
    // Without a key the delete cannot name its row, so it fails, keeps state 0 and leaves the
    // stored row.
    QTest::newRow("delete without key") << 0 << "stored nokey" << false << 0 << 1;
}

void TestProposalRecord::lineActions()
{
    TESTDB_REQUIRE();
    QFETCH(int, state);
    QFETCH(QString, setup);
    QFETCH(bool, result);
    QFETCH(int, stateAfter);
    QFETCH(int, rowsAfter);
    const QString key = QStringLiteral("HDA0000");
    if (setup.contains(QLatin1String("stored"))) {
        const QString err = TestDb::exec({
            "INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID, LOAITHUNGID, LOAIXEID,"
            " DONGTHUNGID, SO_LUONG) VALUES ('HDA0000', 'HDA', 'M1', 1, 1, 1, 'T40', 1)",
            "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, CHITIETTHUNGID, IDCHITIETXE) VALUES ('T40', 'CT1', 'HDA0000')",
        });
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }
    auto line = newLine(key, QStringLiteral("HDA"));
    // Quantity 5 differs from the stored 1, so an update shows in SO_LUONG and a skipped write
    // does not.
    line->SO_LUONG = 5;
    if (setup.contains(QLatin1String("bad")) && !setup.contains(QLatin1String("component")))
        line->SO_LUONG = QStringLiteral("năm");  // refused by the integer column
    if (setup.contains(QLatin1String("nokey")))
        line->IDCHITIETXE.clear();
    KD_DNChiTietDongThungModel *ct = line->modelChiTietDongThung;
    ct->setFilter(QStringLiteral("IDCHITIETXE = 'HDA0000'"));
    // One new component row with key CT2 is added in memory; column 2 is the line key.
    QVERIFY(ct->insertRows(0, 1));
    ct->setData(ct->index(0, 1), QStringLiteral("CT2"));
    if (!setup.contains(QLatin1String("badcomponent")))
        ct->setData(ct->index(0, 2), key);  // without it the row is refused
    line->setHanhDong(state);

    // Under the proposal's version, as its save writes it.
    QCOMPARE(underClaim(QStringLiteral("HD_DNGB"), QStringLiteral("HDA"), [&] { return line->customUpdate(); }), result);
    QCOMPARE(line->hanhDong(), stateAfter);
    QCOMPARE(count("HD_DNGB_CHI_TIET"), rowsAfter);
    if (state == 0 && result)
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), 0);
    // After an update the stored CT1 and the new CT2 are both expected.
    if (state == 1 && result) {
        QCOMPARE(scalar("SELECT SO_LUONG FROM HD_DNGB_CHI_TIET").toInt(), 5);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), 2);
    }
    // In state 4 nothing is written, so the stored quantity stays 1 instead of 5.
    if (state == 4)
        QCOMPARE(scalar("SELECT SO_LUONG FROM HD_DNGB_CHI_TIET").toInt(), 1);
}

// Lines are saved in order; the first failure ends the run and the lines
// after it keep their state.
void TestProposalRecord::saveStopsAtFirstFailure()
{
    TESTDB_REQUIRE();
    HDDNGB p(QStringLiteral("HDB"));
    // Under the proposal's version, as its save writes the lines.
    const auto luu = [&p] {
        return underClaim(QStringLiteral("HD_DNGB"), QStringLiteral("HDB"), [&p] { return p.luuChiTiet(); });
    };
    // With no lines, saving the lines succeeds and writes nothing.
    QVERIFY(luu());
    for (int i = 0; i < 3; ++i) {
        auto line = newLine(QStringLiteral("HDB000%1").arg(i), QStringLiteral("HDB"));
        line->setHanhDong(2);
        p.listHDDNGBChiTiet << line;
    }
    // A text in this integer column makes the database refuse the second line's insert.
    p.listHDDNGBChiTiet.at(1)->MAUSONID = QStringLiteral("đỏ");
    QVERIFY(!luu());
    QVERIFY(!p.error.isEmpty());
    QCOMPARE(p.listHDDNGBChiTiet.at(0)->hanhDong(), 4);
    QCOMPARE(p.listHDDNGBChiTiet.at(1)->hanhDong(), 2);
    QCOMPARE(p.listHDDNGBChiTiet.at(2)->hanhDong(), 2);
    QCOMPARE(count("HD_DNGB_CHI_TIET"), 1);
}

// New line keys follow the highest surviving one, so a key freed by a
// deletion in the middle is never handed out while a later line holds the
// next one.
void TestProposalRecord::lineKeys()
{
    // The position is padded to four digits; 10000 does not fit, so the code grows to five digits
    // instead of being cut.
    QCOMPARE(formatCode(QStringLiteral("HD24120001"), 0), QStringLiteral("HD241200010000"));
    QCOMPARE(formatCode(QStringLiteral("HD24120001"), 2), QStringLiteral("HD241200010002"));
    QCOMPARE(formatCode(QStringLiteral("HD24120001"), 10000), QStringLiteral("HD2412000110000"));

    HDDNGB p(QStringLiteral("HD24120001"));
    // With no lines the first key gets position 0000.
    QCOMPARE(p.maChiTietMoi(), QStringLiteral("HD241200010000"));
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_shared<HDDNGBChiTiet>();
        line->IDCHITIETXE = formatCode(QStringLiteral("HD24120001"), i);
        p.listHDDNGBChiTiet << line;
    }
    p.listHDDNGBChiTiet.removeAt(1);
    // Positions 0000 and 0002 remain, so the next key follows 0002 as 0003 and does not reuse the
    // freed 0001.
    QCOMPARE(p.maChiTietMoi(), QStringLiteral("HD241200010003"));
    p.listHDDNGBChiTiet.removeLast();
    // Only 0000 remains, so the next key is 0001.
    QCOMPARE(p.maChiTietMoi(), QStringLiteral("HD241200010001"));
}

// A save rolled back after the lines, their components and the attached
// items went through is retried with everything still pending.
void TestProposalRecord::rollbackKeepsPendingChanges()
{
    TESTDB_REQUIRE();
    std::unique_ptr<BangBaoGia> q = makeQuotation();
    HDDNGB p;
    p.DENGHIGIABANID = QStringLiteral("HD26120002");
    p.taoTuBaoGia(q.get());
    QSqlDatabase db = QSqlDatabase::database();

    // The snapshot is taken before any save, while every line is still in state 2 and every
    // component and attached row is still pending.
    const HDDNGB::TrangThaiLuu truoc = p.ghiNhoTrangThai();
    // As the dialog saves: the header, the version started, the lines.
    const auto luu = [&p](Transaction &tx) {
        // QVERIFY inside the lambda returns only from the lambda, so after each call the caller
        // checks QTest::currentTestFailed() and stops.
        QVERIFY(tx.ok());
        QVERIFY2(p.save(), qPrintable(p.error));
        QVERIFY(claimFor(QStringLiteral("HD_DNGB"), QStringLiteral("HD26120002")));
        QVERIFY2(p.luuChiTiet(), qPrintable(p.error));
        QVERIFY2(writePendingRows(p.modelChiTietDinhKem), qPrintable(p.modelChiTietDinhKem->lastError().text()));
    };
    {
        Transaction tx;
        luu(tx);
        if (QTest::currentTestFailed())
            return;
        tx.rollback(); // a later step failed
    }
    // The rollback removed the rows from the database, but the models and line states had already
    // been marked as written; restoring the snapshot makes them pending again.
    p.khoiPhucTrangThai(truoc);
    QCOMPARE(count("HD_DNGB_CHI_TIET"), 0);
    QCOMPARE(p.listHDDNGBChiTiet.at(0)->hanhDong(), 2);
    QCOMPARE(p.listHDDNGBChiTiet.at(0)->modelChiTietDongThung->rowCount(), 2);
    QCOMPARE(p.modelChiTietDinhKem->rowCount(), 2);

    {
        Transaction tx;
        luu(tx);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tx.commit());
    }
    QCOMPARE(count("HD_DNGB_CHI_TIET"), 2);
    QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG", "IDCHITIETXE = 'HD261200020000'"), 2);
    QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM", "DENGHIGIABANID = 'HD26120002' AND DON_GIA = 150 AND DVTID = 'DVTP1'"), 1);
    QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM"), 2);
}

void TestProposalRecord::componentModelPaintsChanges()
{
    TESTDB_REQUIRE();
    const QString err = TestDb::exec({
        "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, CHITIETTHUNGID, IDCHITIETXE, IS_THAYDOI)"
        " VALUES ('T40', 'CT1', 'L1', 1), ('T40', 'CT2', 'L1', 0)",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));
    KD_DNChiTietDongThungModel m;
    m.setTable(QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"));
    // Sorting on column 1 puts CT1 in row 0 and CT2 in row 1, matching the IS_THAYDOI values 1 and
    // 0 inserted above.
    m.setSort(1, Qt::AscendingOrder);
    QVERIFY(m.select());
    // The test expects a flagged component to paint its name cell light blue and an unflagged one
    // white.
    QCOMPARE(m.data(m.index(0, 4), Qt::BackgroundRole).value<QBrush>().color(), QColor(76, 194, 255));
    QCOMPARE(m.data(m.index(1, 4), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Chi tiết thùng ID"));
    QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Tên chi tiết"));
    QCOMPARE(m.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Quy cách"));
    // Column 2 has no caption of its own, so the header shows the field name.
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("IDCHITIETXE"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestProposalRecord test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_proposal_record.moc"
