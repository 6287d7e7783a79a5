// The identity card, household and education dialogs against the real
// database.
#include "dialogcmnd.h"
#include "dialoghocvan.h"
#include "dialoghokhau.h"
#include "dialogthenganhang.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

QVariant cot(const QString &nv, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

template <typename T> T *con(QWidget *w, const char *ten)
{
    T *c = w->findChild<T *>(QLatin1String(ten));
    if (!c)
        qFatal("missing widget %s", ten);
    return c;
}

void bamOk(QWidget *d)
{
    con<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

const QStringList hopCo = {"checkBoxKhongQuaDaoTao", "checkBoxCNKTKhongQuaTayNghe", "checkBoxChungChiNgheDuoi3Thang",
                           "checkBoxSC3d12t",        "checkBoxTrungCap",             "checkBoxCaoDang",
                           "checkBoxDH"};
const QStringList cotCo = {"KHONG_QUA_DAO_TAO", "CNKTKCN", "CNNHD3T", "SC3D12", "TRUNG_CAP", "CAO_DANG", "DAI_HOC"};

} // namespace

class TestEmployeeSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void identityCard();
    void educationFlags_data();
    void educationFlags();
    void refusedSavesStayOpen();
    void bankCardKeepsNote();
};

void TestEmployeeSmallDialogs::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestEmployeeSmallDialogs::cleanupTestCase()
{
    TestDb::clear({"NHAN_VIEN"});
}

void TestEmployeeSmallDialogs::init()
{
    QCOMPARE(TestDb::clear({"THE_BAO_HIEM", "NGHI_VIEC", "CAC_QUYET_DINH", "HOP_DONG", "CHAMCONG", "NHAN_VIEN"}),
             QString());
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGANH, KINH_NGHIEM, GHI_CHU_KN, CAO_DANG) "
                           "values ('C1', 'Lê Văn C', 'Cơ khí', '5 năm', 'ghi', 1), ('C2', 'Khác', NULL, NULL, NULL, 0)"}),
             QString());
}

void TestEmployeeSmallDialogs::identityCard()
{
    DialogCMND d(QStringLiteral("C1"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Cập nhật CMND cho: Lê Văn C"));
    QCOMPARE(con<QDateEdit>(&d, "dateEditNgayCap")->date(), QDate(2000, 1, 1));
    con<QLineEdit>(&d, "lineEditSoCMND")->setText(QStringLiteral("0123"));
    con<QDateEdit>(&d, "dateEditNgayCap")->setDate(QDate(2015, 3, 5));
    bamOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(cot("C1", "NGAY_CAP").toDate(), QDate(2015, 3, 5));
    QCOMPARE(cot("C1", "SO_CMND").toString(), QStringLiteral("0123"));

    DialogCMND lai(QStringLiteral("C1"));
    QCOMPARE(con<QDateEdit>(&lai, "dateEditNgayCap")->date(), QDate(2015, 3, 5));
}

void TestEmployeeSmallDialogs::educationFlags_data()
{
    QTest::addColumn<bool>("tick");
    QTest::newRow("all seven") << true;
    QTest::newRow("none") << false;
}

void TestEmployeeSmallDialogs::educationFlags()
{
    QFETCH(bool, tick);
    DialogHocVan d(QStringLiteral("C1"));
    QVERIFY(con<QLineEdit>(&d, "lineEditMaNV")->isReadOnly());
    QCOMPARE(con<QLineEdit>(&d, "lineEditNganh")->text(), QStringLiteral("Cơ khí"));
    QVERIFY(con<QCheckBox>(&d, "checkBoxCaoDang")->isChecked());
    for (const QString &n : hopCo)
        con<QCheckBox>(&d, n.toLatin1().constData())->setChecked(tick);
    bamOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    for (const QString &c : cotCo)
        QCOMPARE(cot("C1", c).toInt(), tick ? 1 : 0);
    QCOMPARE(cot("C1", "KINH_NGHIEM").toString(), QStringLiteral("5 năm"));
    QVERIFY(cot("C1", "GHI_CHU_KN").isNull());
    QCOMPARE(cot("C2", "CAO_DANG").toInt(), 0);
}

void TestEmployeeSmallDialogs::refusedSavesStayOpen()
{
    NoticeRecorder rec;
    DialogHoKhau h(QStringLiteral("C1"));
    h.show();
    QVERIFY(con<QLineEdit>(&h, "lineEditMaNV")->isReadOnly());
    con<QLineEdit>(&h, "lineEditHoKhau")->setText(QString(300, QLatin1Char('x')));
    bamOk(&h);
    QVERIFY(h.isVisible());
    QCOMPARE(rec.count(), 1);
    con<QLineEdit>(&h, "lineEditHoKhau")->setText(QStringLiteral("HK-1"));
    con<QLineEdit>(&h, "lineEditDiaChiHk")->setText(QStringLiteral("Địa chỉ"));
    bamOk(&h);
    QVERIFY(!h.isVisible());
    QCOMPARE(cot("C1", "HO_KHAU").toString(), QStringLiteral("HK-1"));
    QVERIFY(cot("C2", "HO_KHAU").isNull());

    DialogHocVan v(QStringLiteral("C1"));
    v.show();
    con<QLineEdit>(&v, "lineEditNganh")->setText(QString(300, QLatin1Char('x')));
    bamOk(&v);
    QVERIFY(v.isVisible());
    QCOMPARE(rec.count(), 2);
    QCOMPARE(cot("C1", "NGANH").toString(), QStringLiteral("Cơ khí"));
}

void TestEmployeeSmallDialogs::bankCardKeepsNote()
{
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set SO_TAI_KHOAN_NGAN_HANG = '111', TEN_NGAN_HANG = 'ACB', "
                           "GHI_CHU_NGAN_HANG = 'Chi nhánh 1' where NHANVIENID = 'C1'"}),
             QString());
    DialogTheNganHang d(QStringLiteral("C1"));
    QCOMPARE(con<QLineEdit>(&d, "lineEditGhiChuNganHang")->text(), QStringLiteral("Chi nhánh 1"));
    con<QLineEdit>(&d, "lineEditSoTk")->setText(QStringLiteral("222"));
    bamOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(cot("C1", "SO_TAI_KHOAN_NGAN_HANG").toString(), QStringLiteral("222"));
    QCOMPARE(cot("C1", "GHI_CHU_NGAN_HANG").toString(), QStringLiteral("Chi nhánh 1"));
}

QTEST_MAIN(TestEmployeeSmallDialogs)
#include "tst_employee_small_dialogs.moc"
