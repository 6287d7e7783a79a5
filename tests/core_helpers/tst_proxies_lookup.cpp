// Display proxies, row lookups and header-state memory.
#include "chitietthanhtoanproxy.h"
#include "custombangbaogiachitietdongthungproxy.h"
#include "customproxymodel.h"
#include "cutomhosobaogiaproxy.h"
#include "headerstate.h"
#include "modellookup.h"
#include "testdb.h"

#include <QBrush>
#include <QHeaderView>
#include <QSettings>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// One column per test value, two rows; the source value is returned as it
// is for the display and edit roles (null values of a type included).
class ValueModel : public QAbstractTableModel
{
public:
    QVector<QVector<QVariant>> rows;
    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : rows.size(); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override
    {
        return p.isValid() || rows.isEmpty() ? 0 : rows.first().size();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return rows.at(i.row()).at(i.column());
        return QVariant();
    }
};

class TstProxiesLookup : public QObject
{
    Q_OBJECT
private slots:
    void customDisplay_data();
    void customDisplay();
    void customRoles();
    void hoSoBaoGia();
    void rowColourProxies();
    void findByText();
    void findByValue();
    void headerState();
};

static const QColor shade(241, 241, 241);

void TstProxiesLookup::customDisplay_data()
{
    QTest::addColumn<QVariant>("source");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("digits text") << QVariant("001234") << false << QVariant("1,234");
    QTest::newRow("digits text raw") << QVariant("001234") << true << QVariant("001234");
    QTest::newRow("007") << QVariant("007") << false << QVariant("7");
    QTest::newRow("007 raw") << QVariant("007") << true << QVariant("007");
    QTest::newRow("int year") << QVariant(2017) << false << QVariant("2,017");
    QTest::newRow("int year raw") << QVariant(2017) << true << QVariant(2017);
    QTest::newRow("fraction") << QVariant(2500000.4) << false << QVariant("2,500,000");
    QTest::newRow("negative") << QVariant(-1500) << false << QVariant("-1,500");
    QTest::newRow("zero") << QVariant(0) << false << QVariant("0");
    QTest::newRow("bool") << QVariant(true) << false << QVariant("1");
    QTest::newRow("bool raw") << QVariant(true) << true << QVariant(true);
    QTest::newRow("text") << QVariant("Thùng kín") << false << QVariant("Thùng kín");
    QTest::newRow("own separator") << QVariant("1,234") << false << QVariant("1,234");
    QTest::newRow("date") << QVariant(QDate(2017, 6, 5)) << false << QVariant(QDate(2017, 6, 5));
    QTest::newRow("null int") << QVariant(QVariant::Int) << false << QVariant(QVariant::Int);
    QTest::newRow("null text") << QVariant(QVariant::String) << false << QVariant(QVariant::String);
    QTest::newRow("null double") << QVariant(QVariant::Double) << false << QVariant("0");
}

void TstProxiesLookup::customDisplay()
{
    QFETCH(QVariant, source);
    QFETCH(bool, raw);
    QFETCH(QVariant, expected);
    ValueModel src;
    src.rows = {{QVariant("x"), source}};
    CustomProxyModel proxy;
    if (raw)
        proxy.rawColumns->insert(1, true);
    proxy.setSourceModel(&src);
    const QVariant shown = proxy.index(0, 1).data(Qt::DisplayRole);
    QCOMPARE(shown, expected);
    QCOMPARE(shown.isNull(), expected.isNull());
    // Editors start from the unformatted value.
    QCOMPARE(proxy.index(0, 1).data(Qt::EditRole), source);
}

void TstProxiesLookup::customRoles()
{
    QStandardItemModel src(3, 3);
    CustomProxyModel proxy;
    proxy.columnAlignment->insert(1, 0x82);
    proxy.columnAlignment->insert(2, 0x84);
    proxy.setSourceModel(&src);
    QCOMPARE(proxy.index(0, 0).data(Qt::TextAlignmentRole), QVariant(0x80));
    QCOMPARE(proxy.index(0, 1).data(Qt::TextAlignmentRole), QVariant(0x82));
    QCOMPARE(proxy.index(2, 2).data(Qt::TextAlignmentRole), QVariant(0x84));
    const QColor expected[3] = {Qt::white, shade, Qt::white};
    for (int r = 0; r < 3; ++r) {
        const QBrush b = proxy.index(r, 0).data(Qt::BackgroundRole).value<QBrush>();
        QCOMPARE(b.style(), Qt::SolidPattern);
        QCOMPARE(b.color(), expected[r]);
    }
    // Other roles and edits pass through.
    src.setData(src.index(1, 1), "ghi chú", Qt::ToolTipRole);
    QCOMPARE(proxy.index(1, 1).data(Qt::ToolTipRole), QVariant("ghi chú"));
    QVERIFY(proxy.setData(proxy.index(1, 1), 12.5));
    QCOMPARE(src.index(1, 1).data(Qt::EditRole), QVariant(12.5));
    QCOMPARE(proxy.index(1, 1).data(), QVariant("13"));
}

void TstProxiesLookup::hoSoBaoGia()
{
    QStandardItemModel src(3, 4);
    src.setData(src.index(0, 3), 1234567);
    CutomHoSoBaoGiaProxy proxy;
    proxy.setSourceModel(&src);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(proxy.index(0, c).data(Qt::TextAlignmentRole), QVariant(c == 2 ? 0x01 : 0x84));
    QCOMPARE(proxy.index(0, 3).data(), QVariant(1234567));
    const QColor expected[3] = {Qt::white, shade, Qt::white};
    for (int r = 0; r < 3; ++r)
        QCOMPARE(proxy.index(r, 1).data(Qt::BackgroundRole).value<QBrush>().color(), expected[r]);
}

void TstProxiesLookup::rowColourProxies()
{
    ValueModel src;
    src.rows = {
        {0, "A", 0, 0, 0, "A", 0, true},
        {1, "A", 0, 0, 0, "B", 0, false},
        {2, 5, 0, 0, 0, "5", 0, QVariant(QVariant::Bool)},
    };
    ChiTietThanhToanProxy pay;
    pay.setSourceModel(&src);
    const QColor payColours[3] = {QColor(204, 153, 255), Qt::white, Qt::white};
    CustomBangBaoGiaChiTietDongThungProxy body;
    body.setSourceModel(&src);
    const QColor bodyColours[3] = {Qt::white, QColor(76, 194, 255), Qt::white};
    for (int r = 0; r < 3; ++r) {
        for (int c : {0, 4}) {
            const QBrush p = pay.index(r, c).data(Qt::BackgroundRole).value<QBrush>();
            QCOMPARE(p.style(), Qt::SolidPattern);
            QCOMPARE(p.color(), payColours[r]);
            QCOMPARE(body.index(r, c).data(Qt::BackgroundRole).value<QBrush>().color(), bodyColours[r]);
        }
        QCOMPARE(pay.index(r, 1).data(), src.index(r, 1).data());
        QCOMPARE(body.index(r, 1).data(), src.index(r, 1).data());
    }
}

void TstProxiesLookup::findByText()
{
    QStandardItemModel m;
    QCOMPARE(findRowByText(&m, "a", 0), -1);
    for (const char *t : {"Hà Nội", "Huế", "Hà Nội", "huế"})
        m.appendRow(new QStandardItem(QString::fromUtf8(t)));
    QCOMPARE(findRowByText(&m, QString::fromUtf8("Hà Nội"), 0), 0);
    QCOMPARE(findRowByText(&m, QString::fromUtf8("huế"), 0), 3);
    QCOMPARE(findRowByText(&m, QString::fromUtf8("HUẾ"), 0), -1);
    QCOMPARE(findRowByText(&m, QString(), 4), 0);   // missing column reads empty
    QCOMPARE(findRowByText(nullptr, "x", 0), -1);
}

void TstProxiesLookup::findByValue()
{
    TESTDB_REQUIRE();
    TestDb::open();
    QSqlQueryModel m;
    m.setQuery("SELECT '3' AS MA, 'x' AS TEN UNION ALL SELECT '7', 'y' UNION ALL SELECT '7', 'z'");
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(findRowByValue(&m, 7, "MA"), 1);
    QCOMPARE(findRowByValue(&m, QString("3"), "MA"), 0);
    QCOMPARE(findRowByValue(&m, 9, "MA"), -1);
    QCOMPARE(findRowByValue(&m, 7, "KHONG_CO"), -1);
    QCOMPARE(findRowByValue(&m, QVariant(), "KHONG_CO"), 0);
    // Rows beyond the first fetch are searched too.
    m.setQuery("SELECT seq AS N FROM seq_1_to_1000");
    if (m.lastError().isValid())
        QSKIP("sequence engine not available");
    QCOMPARE(findRowByValue(&m, 900, "N"), 899);
}

void TstProxiesLookup::headerState()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QStandardItemModel m(2, 3);

    QTableView before;
    before.setModel(&m);
    before.horizontalHeader()->resizeSection(1, 77);
    const QByteArray untouched = before.horizontalHeader()->saveState();
    restoreHeaderState(&before, HeaderKeys::BaoGiaGeo, HeaderKeys::BaoGiaState);
    QCOMPARE(before.horizontalHeader()->saveState(), untouched);

    {
        QTableView view;
        view.setModel(&m);
        view.horizontalHeader()->resizeSection(1, 137);
        view.horizontalHeader()->moveSection(0, 2);
        saveHeaderState(&view, HeaderKeys::BaoGiaGeo, HeaderKeys::BaoGiaState);
    }
    QSettings store("Torvo", "Torvo");
    QVERIFY(store.contains("TB_BG_GEOSTATE"));
    QVERIFY(store.contains("F_BG"));

    QTableView later;
    later.setModel(&m);
    restoreHeaderState(&later, HeaderKeys::BaoGiaGeo, HeaderKeys::BaoGiaState);
    QCOMPARE(later.horizontalHeader()->sectionSize(1), 137);
    QCOMPARE(later.horizontalHeader()->visualIndex(0), 2);
}

QTEST_MAIN(TstProxiesLookup)
#include "tst_proxies_lookup.moc"
