// A stock document, a purchase request or a commission payout stored
// without its date (a kept database, a row written by hand) opens on today
// and, saved without touching the date, is stored dated today: never the
// date edit's placeholder (1 January 2000).
#include "newdocument.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "testdb.h"

#include <QDateEdit>
#include <QtTest>

using NewDocument::Family;

namespace {

// The family's date: its column and the date edit that shows it; the
// form's save button's slot.
struct DatedFamily
{
    const char *name;
    const char *dateColumn;
    const char *dateEdit;
    const char *save;
};

const DatedFamily kDated[] = {
    {"stock-receipt", "NGAY_PHIEU", "dateEdit", "on_pushButtonUpdate_clicked"},
    {"stock-issue", "NGAY_PHIEU", "dateEdit", "on_pushButtonUpdate_clicked"},
    {"reserve-request", "NGAY_LAP", "dateEditNgayDeNghi", "on_pushButtonUpdate_clicked"},
    {"ordinary-request", "NGAY_LAP", "dateEdit", "on_pushButtonUpdate_clicked"},
    {"commission-proposal", "NGAY_CHI", "dateEditNgayChi", "on_buttonBox_accepted"},
};

// The stored document `key` of the family opened in its form.
std::unique_ptr<QDialog> openStored(const QString &name, const QString &key)
{
    if (name == QLatin1String("stock-receipt"))
        return std::make_unique<DV_PhieuNhap>(key);
    if (name == QLatin1String("stock-issue"))
        return std::make_unique<DV_PhieuXuat>(key);
    if (name == QLatin1String("reserve-request"))
        return std::make_unique<DV_PDNDuTru>(key);
    if (name == QLatin1String("ordinary-request"))
        return std::make_unique<DV_DeNghiTT>(key);
    return std::make_unique<DV_PhieuDXHoaHong>(key, 0);
}

QVariant storedDate(const Family &f, const char *column, const QString &key)
{
    return TestFixture::giaTri(QStringLiteral("SELECT `%1` FROM `%2` WHERE `%3` = ?")
                                   .arg(QLatin1String(column), QLatin1String(f.table), QLatin1String(f.keyColumn)),
                               {key});
}

} // namespace

class TstDocumentDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(NewDocument::signIn(QStringLiteral("nv1")));
    }

    void storedWithoutItsDate_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(sizeof kDated / sizeof kDated[0]); ++i)
            QTest::newRow(kDated[i].name) << i;
    }

    void storedWithoutItsDate()
    {
        QFETCH(int, which);
        const DatedFamily &d = kDated[which];
        const Family &f = *NewDocument::family(QLatin1String(d.name));
        QStringList tables{QLatin1String(f.table)};
        if (*f.lineTable)
            tables << QLatin1String(f.lineTable);
        QCOMPARE(TestDb::clear(tables), QString());

        NoticeRecorder notices;
        QString key;
        {
            NewDocument::Open doc = NewDocument::open(f, QStringLiteral("Người nhận"));
            doc.press(doc.save);
            key = doc.key();
        }
        QCOMPARE(notices.texts(), QStringList());
        QVERIFY(!key.isEmpty());
        QCOMPARE(TestDb::exec({QStringLiteral("UPDATE `%1` SET `%2` = NULL WHERE `%3` = '%4'")
                                   .arg(QLatin1String(f.table), QLatin1String(d.dateColumn),
                                        QLatin1String(f.keyColumn), key)}),
                 QString());

        std::unique_ptr<QDialog> form = openStored(QLatin1String(d.name), key);
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(form.get(), d.dateEdit)->date(), QDate::currentDate());
        QVERIFY(QMetaObject::invokeMethod(form.get(), d.save));
        QCOMPARE(notices.texts(), QStringList());
        QCOMPARE(storedDate(f, d.dateColumn, key).toDate(), QDate::currentDate());
    }
};

QTEST_MAIN(TstDocumentDates)
#include "tst_document_dates.moc"
