// The contract register and the personnel-decision dialog against the real
// database.
#include "recordfixture.h"
#include "dialognghiviec.h"
#include "dialogquyetdinhnhansu.h"
#include "formquanlyhopdong.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// The contract numbers the register shows, sorted.
QStringList soHienThi(FormQuanLyHopDong &f)
{
    // Column 1 holds the contract number; registerFilters checks that its header matches.
    QAbstractItemModel *m = TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 1).data().toString();
    // Sorting makes the comparisons independent of the model's row order.
    out.sort();
    return out;
}

} // namespace

class TestContractRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void registerFilters();
    void registerDelete();
    void registerNeedsRight();
    void resignationOutcomes_data();
    void resignationOutcomes();
    void decisionSave();
};

void TestContractRegister::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestContractRegister::cleanupTestCase()
{
    // The trigger is dropped first; otherwise it would refuse the delete from HOP_DONG that clear
    // issues.
    TestDb::exec({"drop trigger if exists hd_khong_xoa"});
    TestDb::clear({"CAC_QUYET_DINH", "NGHI_VIEC", "HOP_DONG", "NHAN_VIEN"});
    danhSachQuyen.reset();
}

void TestContractRegister::init()
{
    // init runs before each test. The same order applies here: drop the trigger, then empty the
    // tables.
    QCOMPARE(TestDb::exec({"drop trigger if exists hd_khong_xoa"}), QString());
    QCOMPARE(TestDb::clear({"CAC_QUYET_DINH", "NGHI_VIEC", "HOP_DONG", "NHAN_VIEN"}), QString());
    // This is today plus one month less one day, for example day 10 of a month becomes day 9 of
    // the next. That places A2's end date inside the default range of "Xem".
    const QString den = QDate::currentDate().addMonths(1).addDays(-1).toString(Qt::ISODate);
    // E3 is marked as having left, so C1 never appears. E1 owns A1 and A2, with A2 as its current
    // contract at sequence 2. One name holds an apostrophe, doubled in the SQL.
    QCOMPARE(TestDb::exec({
                 "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, DA_NGHI, ID_HOP_DONG_HT, CO_HOP_DONG, STT_HD) values "
                 "('E1', 'Sean O''Neil', 0, 'A2', 1, 2), ('E2', 'Trần Văn Bình', 0, 'B1', 1, 1), "
                 "('E3', 'Lê Thị Cúc', 1, 'C1', 1, 1)",
                 "insert into HOP_DONG (HOPDONGID, NHANVIENID, TU_NGAY, DEN_NGAY, THU_TU_HOP_DONG, NGAY_TAO) values "
                 "('A1', 'E1', '2020-01-01', '2021-12-31', 1, '2020-01-01 08:00:00'), "
                 "('A2', 'E1', '2022-01-01', '" + den + "', 2, '2022-01-01 08:00:00'), "
                 "('B1', 'E2', '2023-01-01', '2030-12-31', 1, '2023-01-01 08:00:00'), "
                 "('C1', 'E3', '2019-01-01', NULL, 1, '2019-01-01 08:00:00')",
             }),
             QString());
    // Both rights are granted before every test; tests that need no rights clear them themselves.
    TestFixture::datQuyen({"qlHD", "qlQuyetDinh"});
}

void TestContractRegister::registerFilters()
{
    FormQuanLyHopDong f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Quản lý hợp đồng"));
    // Only contracts of employees still working, whatever the combo box shows.
    QCOMPARE(soHienThi(f), QStringList({"A1", "A2", "B1"}));
    auto *combo = TestFixture::conPhaiCo<QComboBox>(&f, "comboBox");
    // Of the three visible contracts, only A2 ends within a month of today.
    combo->setCurrentIndex(1);
    QCOMPARE(soHienThi(f), QStringList({"A2"}));
    combo->setCurrentIndex(3);
    QCOMPARE(soHienThi(f), QStringList({"A1", "A2", "B1"}));

    auto *tim = TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditTimHopDong");
    // The apostrophe must reach the search intact. It matches both of E1's contracts.
    tim->setText(QStringLiteral("O'Neil"));
    QCOMPARE(soHienThi(f), QStringList({"A1", "A2"}));
    tim->setText(QStringLiteral("%"));
    QCOMPARE(soHienThi(f), QStringList({"A1", "A2", "B1"}));
    tim->setText(QStringLiteral("B"));
    TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTimHD")->click();
    QCOMPARE(soHienThi(f), QStringList({"B1"}));

    // "Xem": the end dates within the range (by default the two days up to a month from today).
    tim->blockSignals(true);
    tim->clear();
    tim->blockSignals(false);
    TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
    QCOMPARE(soHienThi(f), QStringList({"A2"}));
    // Widening the range brings in the ended A1 and the later B1.
    TestFixture::conPhaiCo<QDateEdit>(&f, "dateEditTu")->setDate(QDate(2021, 1, 1));
    TestFixture::conPhaiCo<QDateEdit>(&f, "dateEditDen")->setDate(QDate(2031, 1, 1));
    TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
    QCOMPARE(soHienThi(f), QStringList({"A1", "A2", "B1"}));
    QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Mã HĐ"));
}

void TestContractRegister::registerDelete()
{
    // Each queued answer picks a button index for the next question shown; index 1 is the second
    // custom button.
    NoticeRecorder notices;
    FormQuanLyHopDong f;
    auto *view = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
    // This selects the row whose column 1 equals the number. A number with no match leaves the
    // selection unchanged.
    auto chon = [&](const QString &so) {
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (view->model()->index(r, 1).data().toString() == so)
                view->setCurrentIndex(view->model()->index(r, 0));
    };

    chon(QStringLiteral("A2"));
    notices.answers << 1; // "Nope"
    // invokeMethod looks the slot up by name and returns false if no such invokable method exists.
    QVERIFY(QMetaObject::invokeMethod(&f, "moFromXoaHD"));
    QCOMPARE(soHienThi(f).size(), 3);
    QCOMPARE(notices.notices.last().customButtons, QStringList({"Yeah!", "Nope"}));

    notices.answers << 0; // "Yeah!"
    QVERIFY(QMetaObject::invokeMethod(&f, "moFromXoaHD"));
    QCOMPARE(soHienThi(f), QStringList({"A1", "B1"}));
    // The employee now points at the contract that remains.
    QCOMPARE(TestFixture::giaTri("select ID_HOP_DONG_HT from NHAN_VIEN where NHANVIENID = 'E1'").toString(), QStringLiteral("A1"));
    // STT_HD falls from 2 to 1, matching A1's contract order.
    QCOMPARE(TestFixture::giaTri("select STT_HD from NHAN_VIEN where NHANVIENID = 'E1'").toInt(), 1);

    // A delete the database refuses is shown and changes nothing.
    QCOMPARE(TestDb::exec({"create trigger hd_khong_xoa before delete on HOP_DONG for each row "
                           "signal sqlstate '45000' set message_text = 'test'"}),
             QString());
    chon(QStringLiteral("B1"));
    notices.answers << 0;
    const int truoc = notices.count();
    QVERIFY(QMetaObject::invokeMethod(&f, "moFromXoaHD"));
    // The two new notices are the confirmation question and the error message.
    QCOMPARE(notices.count(), truoc + 2);
    QCOMPARE(notices.lastTitle(), QStringLiteral("Lỗi xóa hợp đồng"));
    QCOMPARE(soHienThi(f), QStringList({"A1", "B1"}));
}

void TestContractRegister::registerNeedsRight()
{
    NoticeRecorder notices;
    TestFixture::datQuyen({});
    FormQuanLyHopDong f;
    // Without rights the register loads no rows, and changing the filter loads none either.
    QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->rowCount(), 0);
    TestFixture::conPhaiCo<QComboBox>(&f, "comboBox")->setCurrentIndex(3);
    QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->rowCount(), 0);
    // The filter change added no second notice.
    QCOMPARE(notices.count(), 1);
}

void TestContractRegister::resignationOutcomes_data()
{
    // tinHieu lists the signals played on the resignation dialog: f0 and f1 stand for finished(0)
    // and finished(1). danhDau is whether the box stays ticked, and phatRa is how often the
    // decision dialog itself finishes.
    QTest::addColumn<QStringList>("tinHieu");
    QTest::addColumn<bool>("danhDau");
    QTest::addColumn<int>("phatRa");
    // The last finished code decides the outcome. Ending on finished(0) after accepted keeps the
    // tick and closes the decision dialog once.
    QTest::newRow("OK, row written") << QStringList({"f1", "accepted", "f0"}) << true << 1;
    QTest::newRow("OK, write failed") << QStringList({"f1", "accepted", "f1"}) << false << 0;
    QTest::newRow("cancel") << QStringList({"f0", "rejected"}) << false << 1;
}

void TestContractRegister::resignationOutcomes()
{
    QFETCH(QStringList, tinHieu);
    QFETCH(bool, danhDau);
    QFETCH(int, phatRa);
    DialogQuyetDinhNhanSu d(QStringLiteral("E1"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Quyết định nhân sự"));
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayVoHL")->date(), QDate::currentDate());
    // The decision dialog is shown before the click that opens the modal child.
    d.show();
    QSignalSpy finished(&d, &QDialog::finished);
    bool moRa = false;
    // The resignation dialog runs modally: play its signals, then end its loop.
    QTimer::singleShot(0, [&]() {
        // The zero-delay timer fires inside the modal loop that the click starts. If no
        // resignation dialog is active, moRa stays false and the check after the click fails.
        auto *nv = qobject_cast<DialogNghiviec *>(QApplication::activeModalWidget());
        if (!nv)
            return;
        moRa = nv->nhanVienId() == QStringLiteral("E1");
        for (const QString &s : tinHieu) {
            if (s == QLatin1String("f0"))
                emit nv->finished(0);
            else if (s == QLatin1String("f1"))
                emit nv->finished(1);
            else if (s == QLatin1String("accepted"))
                emit nv->accepted();
            else
                emit nv->rejected();
        }
        // Hiding the modal dialog ends its loop, so the click below returns.
        nv->hide();
    });
    // The click does not return until the modal dialog has closed.
    TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxNghiViec")->click();
    QVERIFY(moRa);
    QCOMPARE(TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxNghiViec")->isChecked(), danhDau);
    QCOMPARE(finished.count(), phatRa);
    if (phatRa)
        QCOMPARE(finished.first().first().toInt(), 0);
}

void TestContractRegister::decisionSave()
{
    NoticeRecorder notices;
    DialogQuyetDinhNhanSu d(QStringLiteral("E2"));
    // Ticked by the program: no resignation dialog opens.
    d.datNghiViec(true);
    QVERIFY(TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxNghiViec")->isChecked());
    // chonNghiViec changes the box as well, and the check after it shows that no modal dialog
    // opened.
    d.chonNghiViec(false);
    QVERIFY(!TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxNghiViec")->isChecked());
    d.chonNghiViec(true);
    QVERIFY(TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxNghiViec")->isChecked());
    QVERIFY(!QApplication::activeModalWidget());

    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditQDSo")->setText(QStringLiteral("QĐ-01"));
    TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxHinhThuc")->setCurrentIndex(3);
    TestFixture::conPhaiCo<QTextEdit>(&d, "textEditNoiDung")->setPlainText(QStringLiteral("Chấm dứt hợp đồng"));
    TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayVoHL")->setDate(QDate(2026, 3, 5));
    QSignalSpy finished(&d, &QDialog::finished);
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButton")->click();
    QCOMPARE(finished.count(), 1);
    // A successful save closes the dialog once and shows no notice.
    QCOMPARE(notices.count(), 0);
    // The text typed into textEditNoiDung is stored in LY_DO, while NOI_DUNG stays NULL.
    QSqlQuery q(QStringLiteral("select LY_DO, NOI_DUNG is null, NGHI_VIEC, NGAY_CO_HIEU_LUC, NHANVIENID from "
                               "CAC_QUYET_DINH where CACQUYETDINHID = 'QĐ-01'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Chấm dứt hợp đồng"));
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toDate(), QDate(2026, 3, 5));
    QCOMPARE(q.value(4).toString(), QStringLiteral("E2"));

    // The same number again fails with the warning.
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButton")->click();
    // A failed save leaves the dialog open, so the finished count stays at 1.
    QCOMPARE(finished.count(), 1);
    // This is the only notice recorded so far in this test.
    QCOMPARE(notices.texts(), QStringList({"LOi|Khong the tao quyet dinh xin thu lai sau"}));

    // Without the right nothing is written.
    TestFixture::datQuyen({});
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditQDSo")->setText(QStringLiteral("QĐ-02"));
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButton")->click();
    // Only the first decision exists, and the dialog stays open.
    QCOMPARE(TestFixture::giaTri("select count(*) from CAC_QUYET_DINH").toInt(), 1);
    QCOMPARE(finished.count(), 1);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class lives in this
// .cpp file.
QTEST_MAIN(TestContractRegister)
#include "tst_contract_register.moc"
