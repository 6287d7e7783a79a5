// Allowed quy cách per body component and the quy cách chooser.
#include "bodiestest.h"

#include "chooseitem.h"
#include "kd_quydinhquycach.h"
#include "quycachchophepmodel.h"

#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Lets QSqlRecord travel inside a QVariant. The chooser tests need this for value<QSqlRecord>() on
// the arguments QSignalSpy records.
Q_DECLARE_METATYPE(QSqlRecord)

using namespace BodiesTest;

// Same per-test reload as the template tests. Per the expectations below, CT1 allows QC1 and QC2,
// CT2 allows QC3, CT3 allows none, and three allowed rows are stored in all.
class TestQuyCach : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void danhSachChoPhep();
    void choPhepQuyCach_data();
    void choPhepQuyCach();
    void xoaChoDenChapNhan();
    void xoaKhongCoDong();
    void datMacDinh();
    void khongCoChiTiet();

    void chooseItemLoc();
    void chooseItemChon();

private:
    // Column 0 of the quy cách list holds the code, and the list view shows column 1. Returns -1
    // when the code is absent.
    static int rowOf(QSqlTableModel *model, const QString &quyCach)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->data(model->index(r, 0)).toString() == quyCach)
                return r;
        return -1;
    }
    // Double-clicking an entry of the full quy cách list allows that quy cách for the dialog's
    // component. Column 1 is used because it is the column the list shows.
    static void choPhep(KD_QuyDinhQuyCach &d, const QString &quyCach)
    {
        d.on_listViewQuyCach_doubleClicked(d.quyCachModel()->index(rowOf(d.quyCachModel(), quyCach), 1));
    }
    bool m_db = false;
};

void TestQuyCach::initTestCase()
{
    // QSignalSpy can record a setReturnData argument of type QSqlRecord only once the type is
    // registered at runtime.
    qRegisterMetaType<QSqlRecord>();
    m_db = moCsdl();
}

void TestQuyCach::init()
{
    TESTDB_REQUIRE();
    QVERIFY(m_db);
    const QString err = napDuLieu();
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

// Allowed-list model columns: 0 component name, 1 component code, 2 quy cách name, 3 quy cách
// code. The table hides both code columns. The full list holds three quy cách and shows their
// names.
void TestQuyCach::danhSachChoPhep()
{
    KD_QuyDinhQuyCach d(QStringLiteral("CT1"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Bảng quy định quy cách cho chi tiết thùng"));
    QuyCachChoPhepModel *m = d.choPhepModel();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("Sàn thùng"));
    QCOMPARE(m->data(m->index(0, 1)).toString(), QStringLiteral("CT1"));
    QCOMPARE(m->data(m->index(1, 2)).toString(), QStringLiteral("Inox 304"));
    QCOMPARE(m->data(m->index(1, 3)).toString(), QStringLiteral("QC2"));
    auto *table = d.findChild<QTableView *>(QStringLiteral("tableViewChon"));
    QVERIFY(table->isColumnHidden(1) && table->isColumnHidden(3));
    QVERIFY(!table->isColumnHidden(0) && !table->isColumnHidden(2));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tên quy cách"));
    auto *list = d.findChild<QListView *>(QStringLiteral("listViewQuyCach"));
    QCOMPARE(list->modelColumn(), 1);
    QCOMPARE(list->model()->rowCount(), 3);
}

// Allowing QC1 again must not add a duplicate, so the count stays 2. Allowing QC3 is written
// immediately, so the count is 3.
void TestQuyCach::choPhepQuyCach_data()
{
    QTest::addColumn<QString>("quyCach");
    QTest::addColumn<int>("soDongSau");
    QTest::newRow("already allowed adds nothing") << "QC1" << 2;
    QTest::newRow("another is stored at once") << "QC3" << 3;
}

void TestQuyCach::choPhepQuyCach()
{
    QFETCH(QString, quyCach);
    QFETCH(int, soDongSau);
    KD_QuyDinhQuyCach d(QStringLiteral("CT1"));
    choPhep(d, quyCach);
    QCOMPARE(d.choPhepModel()->rowCount(), soDongSau);
    // The model and the table must agree, and exactly one row must exist for the pair. That proves
    // the add is immediate and never duplicates.
    QCOMPARE(soDong(QStringLiteral("CHI_TIET_QUY_CACH_THUNG"), QStringLiteral("CHITIETTHUNGID = 'CT1'")), soDongSau);
    QCOMPARE(soDong(QStringLiteral("CHI_TIET_QUY_CACH_THUNG"),
                    QStringLiteral("CHITIETTHUNGID = 'CT1' AND QUYCACHID = ?"), {quyCach}),
             1);
}

// Three phases. A marked removal is only flagged, shown by a "!" vertical header, and is dropped
// on reject. With Chấp nhận it is written. Allowing another quy cách also writes any pending
// removal.
void TestQuyCach::xoaChoDenChapNhan()
{
    const QString ct1 = QStringLiteral("CHITIETTHUNGID = 'CT1'");
    {
        // A marked removal waits; closing without "Chấp nhận" keeps the row.
        KD_QuyDinhQuyCach d(QStringLiteral("CT1"));
        auto *table = d.findChild<QTableView *>(QStringLiteral("tableViewChon"));
        table->setCurrentIndex(d.choPhepModel()->index(0, 0));
        d.actionXoa()->trigger();
        QVERIFY(d.choPhepModel()->isMarkedRemoved(0));
        QCOMPARE(d.choPhepModel()->headerData(0, Qt::Vertical).toString(), QStringLiteral("!"));
        QCOMPARE(soDong(QStringLiteral("CHI_TIET_QUY_CACH_THUNG"), ct1), 2);
        d.reject();
    }
    QCOMPARE(soDong(QStringLiteral("CHI_TIET_QUY_CACH_THUNG"), ct1), 2);
    {
        KD_QuyDinhQuyCach d(QStringLiteral("CT1"));
        auto *table = d.findChild<QTableView *>(QStringLiteral("tableViewChon"));
        table->setCurrentIndex(d.choPhepModel()->index(0, 0));
        d.xoadong();
        d.findChild<QPushButton *>(QStringLiteral("pushButtonChapNhan"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(soDong(QStringLiteral("CHI_TIET_QUY_CACH_THUNG"), ct1), 1);
    QCOMPARE(giaTri(QStringLiteral("SELECT QUYCACHID FROM CHI_TIET_QUY_CACH_THUNG WHERE CHITIETTHUNGID = 'CT1'")).toString(),
             QStringLiteral("QC2"));
    {
        // Allowing another quy cách writes the pending removal with it.
        KD_QuyDinhQuyCach d(QStringLiteral("CT1"));
        auto *table = d.findChild<QTableView *>(QStringLiteral("tableViewChon"));
        table->setCurrentIndex(d.choPhepModel()->index(0, 0));
        d.xoadong();
        // Row 0 is QC2, the only row left after the previous phase. Once QC3 is allowed, the model
        // holds just QC3 with no marks, and the database matches.
        choPhep(d, QStringLiteral("QC3"));
        QCOMPARE(d.choPhepModel()->rowCount(), 1);
        QCOMPARE(d.choPhepModel()->markedCount(), 0);
    }
    QCOMPARE(giaTri(QStringLiteral("SELECT GROUP_CONCAT(QUYCACHID) FROM CHI_TIET_QUY_CACH_THUNG WHERE CHITIETTHUNGID = 'CT1'"))
                 .toString(),
             QStringLiteral("QC3"));
}

// With no current row, the removal shows this exact text (trailing space included, since the
// comparison is exact) and marks nothing.
void TestQuyCach::xoaKhongCoDong()
{
    KD_QuyDinhQuyCach d(QStringLiteral("CT1"));
    DongHopThoai dong;
    d.xoadong();
    QCOMPARE(dong.titles(), QStringList{QStringLiteral("Error")});
    QCOMPARE(dong.texts(), QStringList{QStringLiteral("Khong the remove row ")});
    QCOMPARE(d.choPhepModel()->markedCount(), 0);
}

// Setting a default writes QUYCACHID on CT2's row only and leaves its name as it was. CT1 keeps
// QC1 and CT3 stays NULL. QC2 is not among CT2's allowed entries, and setting it as default does
// not add it, so the allowed list stays at one row.
void TestQuyCach::datMacDinh()
{
    KD_QuyDinhQuyCach d(QStringLiteral("CT2"));
    auto *list = d.findChild<QListView *>(QStringLiteral("listViewQuyCach"));
    // Any quy cách may be the default, allowed or not.
    list->setCurrentIndex(d.quyCachModel()->index(rowOf(d.quyCachModel(), QStringLiteral("QC2")), 1));
    d.actionSetDefault()->trigger();
    QCOMPARE(giaTri(QStringLiteral("SELECT QUYCACHID FROM CHI_TIET_THUNG WHERE CHITIETTHUNGID = 'CT2'")).toString(),
             QStringLiteral("QC2"));
    QCOMPARE(giaTri(QStringLiteral("SELECT TEN FROM CHI_TIET_THUNG WHERE CHITIETTHUNGID = 'CT2'")).toString(),
             QStringLiteral("Vách thùng"));
    QCOMPARE(giaTri(QStringLiteral("SELECT QUYCACHID FROM CHI_TIET_THUNG WHERE CHITIETTHUNGID = 'CT1'")).toString(),
             QStringLiteral("QC1"));
    QVERIFY(giaTri(QStringLiteral("SELECT QUYCACHID FROM CHI_TIET_THUNG WHERE CHITIETTHUNGID = 'CT3'")).isNull());
    QCOMPARE(d.choPhepModel()->rowCount(), 1);
}

void TestQuyCach::khongCoChiTiet()
{
    // Opened without a component: nothing is stored for "no component".
    KD_QuyDinhQuyCach d{QString()};
    QCOMPARE(d.choPhepModel()->rowCount(), 0);
    choPhep(d, QStringLiteral("QC1"));
    auto *list = d.findChild<QListView *>(QStringLiteral("listViewQuyCach"));
    list->setCurrentIndex(d.quyCachModel()->index(0, 1));
    d.setDefaultQuyCach();
    // Three allowed rows and two components with no default are exactly the counts loaded, so
    // neither action wrote anything.
    QCOMPARE(soDong(QStringLiteral("CHI_TIET_QUY_CACH_THUNG")), 3);
    QCOMPARE(soDong(QStringLiteral("CHI_TIET_THUNG"), QStringLiteral("QUYCACHID IS NULL")), 2);
}

// Before any target is set, the chooser's combo box lists three entries. Each setTarget then
// refills it with the names allowed for the given component and selects nothing. A value holding
// quotes is matched literally and lists nothing. Filling the list never emits setReturnData.
void TestQuyCach::chooseItemLoc()
{
    QStandardItemModel owner(3, 5);
    QTableView view;
    view.setModel(&owner);
    ChooseItem chooser(&view, &owner, &view);
    QSignalSpy spy(&chooser, &ChooseItem::setReturnData);
    chooser.setSource(QStringLiteral("QUY_CACH"), QStringLiteral("CHITIETTHUNGID"));
    QCOMPARE(chooser.windowFlags() & Qt::Popup, Qt::Popup);
    QCOMPARE(chooser.comboBox()->count(), 3);
    QCOMPARE(chooser.comboBox()->currentIndex(), -1);

    struct Case { QString value; QStringList names; };
    const QList<Case> cases = {
        {QStringLiteral("CT1"), {QStringLiteral("Thép 2 ly"), QStringLiteral("Inox 304")}},
        {QStringLiteral("CT2"), {QStringLiteral("Bạt PVC")}},
        {QStringLiteral("CT3"), {}},
        {QStringLiteral("CT1' OR '1'='1"), {}},
    };
    for (const Case &c : cases) {
        chooser.setTarget(owner.index(1, 4), c.value);
        QStringList names;
        for (int i = 0; i < chooser.comboBox()->count(); ++i)
            names << chooser.comboBox()->itemText(i);
        QCOMPARE(names, c.names);
        QCOMPARE(chooser.comboBox()->currentIndex(), -1);
    }
    QCOMPARE(spy.count(), 0);
}

// For each case, picking an entry emits setReturnData exactly once. It carries the target's row
// and a record whose first field is CHITIETTHUNGID, followed by the picked name and quy cách id,
// and the chooser's result becomes Accepted.
void TestQuyCach::chooseItemChon()
{
    QStandardItemModel owner(3, 5);
    QTableView view;
    view.setModel(&owner);
    ChooseItem chooser(&view, &owner, &view);
    QSignalSpy spy(&chooser, &ChooseItem::setReturnData);
    chooser.setSource(QStringLiteral("QUY_CACH"), QStringLiteral("CHITIETTHUNGID"));

    struct Case { int row; QString value; int pick; QString ten, quyCach; };
    const QList<Case> cases = {
        {0, QStringLiteral("CT1"), 0, QStringLiteral("Thép 2 ly"), QStringLiteral("QC1")},
        {2, QStringLiteral("CT1"), 1, QStringLiteral("Inox 304"), QStringLiteral("QC2")},
        {1, QStringLiteral("CT2"), 0, QStringLiteral("Bạt PVC"), QStringLiteral("QC3")},
    };
    for (const Case &c : cases) {
        spy.clear();
        // Resets the result, so each case proves its own acceptance instead of inheriting the
        // previous one.
        chooser.setResult(0);
        chooser.setTarget(owner.index(c.row, 4), c.value);
        QCOMPARE(chooser.target().row(), c.row);
        chooser.comboBox()->setCurrentIndex(c.pick);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), c.row);
        const QSqlRecord record = spy.at(0).at(1).value<QSqlRecord>();
        QCOMPARE(record.fieldName(0), QStringLiteral("CHITIETTHUNGID"));
        QCOMPARE(record.value(QStringLiteral("CHITIETTHUNGID")).toString(), c.value);
        QCOMPARE(record.value(QStringLiteral("TEN")).toString(), c.ten);
        QCOMPARE(record.value(QStringLiteral("QUYCACHID")).toString(), c.quyCach);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
    }
}

QTEST_MAIN(TestQuyCach)
#include "tst_quycach.moc"
