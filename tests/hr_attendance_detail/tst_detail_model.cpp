// The grid model of the attendance detail: edits go into the day cells.
#include "bangcong.h"
#include "chamcong.h"
#include "chamcongabtractmodel.h"

#include <QBrush>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

class TestDetailModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void codesAreTrimmedAndUpperCased_data();
    void codesAreTrimmedAndUpperCased();
    void dateIsStoredAsTypedWithoutSignal();
    void shape();
    void refusedEdits();
    void rowColours_data();
    void rowColours();

private:
    ChamCong *m_cong = nullptr;
    ChamCongAbtractModel *m_model = nullptr;
};

void TestDetailModel::init()
{
    // No database: the period lookup fails and the span stays empty; the
    // model works on the cells alone.
    m_cong = new ChamCong(0);
    m_cong->danhSachCong = {BangCong::congMacDinh(QDate(2017, 2, 26)), BangCong::congMacDinh(QDate(2017, 2, 27)),
                            BangCong::congMacDinh(QDate(2017, 3, 4))};
    m_model = new ChamCongAbtractModel(m_cong);
}

void TestDetailModel::cleanup()
{
    delete m_model;
    delete m_cong;
}

void TestDetailModel::codesAreTrimmedAndUpperCased_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("main code") << 1 << "CONGCHINH" << " x/2 " << "X/2";
    QTest::newRow("overtime hours") << 2 << "NG" << " 2.5 " << "2.5";
    QTest::newRow("overtime code") << 2 << "NG" << "tr" << "TR";
    // Hours as the machine writes them (2,5 on a Vietnamese one), or with
    // the keypad's full stop there, are stored with the full stop the totals
    // read; a text that makes no number stays a text, as a code does.
    const bool comma = QLocale().decimalPoint() == QLatin1Char(',');
    QTest::newRow("overtime hours, the machine's decimal mark") << 2 << "NG" << QLocale().toString(2.5) << "2.5";
    QTest::newRow("overtime hours, the other mark") << 2 << "NG" << (comma ? "2.5" : "2,5") << "2.5";
    QTest::newRow("overtime, no number") << 2 << "NG" << "2,5,5" << "2,5,5";
    QTest::newRow("cleared") << 1 << "CONGCHINH" << "  " << "";
}

void TestDetailModel::codesAreTrimmedAndUpperCased()
{
    QFETCH(int, column);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QSignalSpy spy(m_model, &ChamCongAbtractModel::thayDoiHeSo);
    QVERIFY(m_model->setData(m_model->index(1, column), typed, Qt::EditRole));
    QCOMPARE(m_cong->danhSachCong.at(1).value(key).toString(), stored);
    QVERIFY(m_cong->danhSachCong.at(1).value(key).isString());
    QCOMPARE(m_model->data(m_model->index(1, column)).toString(), stored);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    // The other keys of the cell stay.
    QCOMPARE(m_cong->danhSachCong.at(1).value("NGAY").toString(), QString("27/2"));
    QCOMPARE(m_cong->danhSachCong.at(1).value("THU").toInt(), 1);
}

void TestDetailModel::dateIsStoredAsTypedWithoutSignal()
{
    QSignalSpy spy(m_model, &ChamCongAbtractModel::thayDoiHeSo);
    QVERIFY(m_model->setData(m_model->index(0, 0), " 1/3 x", Qt::EditRole));
    QCOMPARE(m_cong->danhSachCong.at(0).value("NGAY").toString(), QString(" 1/3 x"));
    QCOMPARE(spy.count(), 0);
}

void TestDetailModel::shape()
{
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QString("NGÀY"));
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(), QString("CHÍNH"));
    QCOMPARE(m_model->headerData(2, Qt::Horizontal).toString(), QString("NGOÀI GIỜ"));
    QCOMPARE(m_model->headerData(3, Qt::Horizontal).toString(), QString("HỆ SỐ"));
    QVERIFY(!m_model->headerData(0, Qt::Vertical).isValid());
    // The day weight is never reached through the model's indexes.
    QVERIFY(!m_model->index(0, 3).isValid());
    // The editor opens empty: no value for the edit role.
    QVERIFY(!m_model->data(m_model->index(1, 1), Qt::EditRole).isValid());
    QCOMPARE(m_model->data(m_model->index(1, 1)).toString(), QString("X"));
    // A Sunday default cell has no code: an empty text.
    QCOMPARE(m_model->data(m_model->index(0, 1)).toString(), QString());
    QVERIFY(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable);
    QCOMPARE(m_model->flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsEnabled));
}

void TestDetailModel::refusedEdits()
{
    QSignalSpy spy(m_model, &ChamCongAbtractModel::thayDoiHeSo);
    QVERIFY(!m_model->setData(QModelIndex(), "P", Qt::EditRole));
    QVERIFY(!m_model->setData(m_model->index(1, 1), "P", Qt::DisplayRole));
    QCOMPARE(m_cong->danhSachCong.at(1).value("CONGCHINH").toString(), QString("X"));
    QCOMPARE(spy.count(), 0);
}

void TestDetailModel::rowColours_data()
{
    QTest::addColumn<int>("le");
    QTest::addColumn<int>("thu");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("L 2 on a Sunday") << 2 << 7 << QColor(204, 153, 255);
    QTest::newRow("L 1") << 1 << 3 << QColor(102, 153, 255);
    QTest::newRow("L 1 on a Sunday") << 1 << 7 << QColor(102, 153, 255);
    QTest::newRow("Sunday") << 0 << 7 << QColor(240, 168, 204);
    QTest::newRow("Saturday") << 0 << 6 << QColor(Qt::white);
    QTest::newRow("Monday") << 0 << 1 << QColor(Qt::white);
}

void TestDetailModel::rowColours()
{
    QFETCH(int, le);
    QFETCH(int, thu);
    QFETCH(QColor, colour);
    QJsonObject cong{{"NGAY", "01/3"}, {"THU", thu}};
    if (le)
        cong.insert("L", le);
    m_cong->danhSachCong[0] = cong;
    const QBrush brush = m_model->data(m_model->index(0, 2), Qt::BackgroundRole).value<QBrush>();
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QCOMPARE(brush.color(), colour);
}

QTEST_MAIN(TestDetailModel)
#include "tst_detail_model.moc"
