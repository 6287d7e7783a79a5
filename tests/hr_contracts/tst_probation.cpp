// The probation agreement dialog and the agreement register against the real
// database.
#include "recordfixture.h"
#include "amountinwords.h"
#include "dialogthuviec.h"
#include "formquanlyhocthuviec.h"
#include "gridformat.h"
#include "loginstate.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

namespace {

QString mot(const QString &sql)
{
    QSqlQuery q;
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// The sorted column 0 texts of every row, so comparisons ignore the order in which rows are
// listed.
QStringList cot0(const QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    std::sort(out.begin(), out.end());
    return out;
}

// Finds the child action with exactly this text. qFatal stops the run when it is missing.
QAction *hanhDong(QWidget *w, const QString &text)
{
    for (QAction *a : w->findChildren<QAction *>())
        if (a->text() == text)
            return a;
    qFatal("missing action");
    return nullptr;
}

} // namespace

class TestProbation : public QObject
{
    Q_OBJECT

private slots:
    // The connection is opened once for every test in this class. When TESTDB_REQUIRE finds no
    // test database, no test here runs.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
    }
    void init()
    {
        // The trigger that failedEmployeeUpdateLeavesNoAgreement creates makes every update of
        // NHAN_VIEN fail. It is dropped first so that no other test inherits it.
        TestDb::exec({"drop trigger if exists CHAN_CAP_NHAT"});
        QCOMPARE(TestDb::clear({"HOC_THU_VIEC", "NHAN_VIEN"}), QString());
        // E2 has birth year 0. The two rights granted are the ones the save and the register
        // check; needsRights takes them away.
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, NAM_SINH, SO_CMND, NOI_CAP) values "
                               "('E1', 'Ngô Văn Lực', 1985, '0456', 'Công an Nam Định'), ('E2', 'Lê Bình', 0, "
                               "'0789', 'Hà Nội')"}),
                 QString());
        TestFixture::datQuyen({"taoHDThuViec", "qlThuViec"});
    }
    void cleanupTestCase()
    {
        // The trigger is also dropped after the last test, and danhSachQuyen is reset, so that
        // nothing set here outlives this test case.
        TestDb::exec({"drop trigger if exists CHAN_CAP_NHAT"});
        danhSachQuyen.reset();
    }

    void opening()
    {
        DialogThuViec d(QStringLiteral("E1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Thử Việc"));
        // The defaults for an employee with no agreement: base pay 3320000, percentage 0, and
        // therefore pay 0 with an empty amount in words.
        QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuongCoBan")->value(), 3320000);
        QCOMPARE(TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBox")->value(), 0.0);
        QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuong")->value(), 0);
        QVERIFY(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTienChuCong")->text().isEmpty());
        // The birth year comes from NAM_SINH. The issue date falls back to 2000-01-01 because E1
        // stores only the place of issue.
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNgaySinh")->text(), QStringLiteral("1985"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTenNV")->text(), QStringLiteral("Ngô Văn Lực"));
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayCap")->date(), QDate(2000, 1, 1));
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditBatDauThuViec")->date(), QDate::currentDate());
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditThuViecDen")->date(), QDate::currentDate().addMonths(2));
        // The print button stays hidden until an agreement has been saved, as save checks.
        QVERIFY(TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonIn")->isHidden());
    }

    void pay_data()
    {
        QTest::addColumn<int>("coBan");
        // The percentage of the base pay.
        QTest::addColumn<double>("phanTram");
        // The expected pay.
        QTest::addColumn<int>("luong");
        // 3320004 × 12.5 / 100 = 415000.5, and the fraction is dropped to give 415000. The other
        // rows are exact: 85 % of 3320000 is 2822000, 100 % gives the base, and 0 % gives 0.
        QTest::newRow("truncated") << 3320004 << 12.5 << 415000;
        QTest::newRow("whole") << 3320000 << 100.0 << 3320000;
        QTest::newRow("85") << 3320000 << 85.0 << 2822000;
        QTest::newRow("zero") << 3320000 << 0.0 << 0;
    }
    // A start date of 2023-12-31 plus two months falls on a day that does not exist, so
    // QDate::addMonths moves it back to 2024-02-29, a leap year. The same start in 2024 gives
    // 2025-02-28.
    void endDateFromToday()
    {
        // Two months on, clamped to the month's last day.
        const QList<QPair<QDate, QDate>> cases{{QDate(2023, 12, 31), QDate(2024, 2, 29)},
                                               {QDate(2024, 12, 31), QDate(2025, 2, 28)}};
        // A static, so the captureless lambda can read the date of the current case without
        // capturing it.
        static QDate homNay;
        for (const auto &c : cases) {
            homNay = c.first;
            DialogThuViec::homNay = [] { return homNay; };
            DialogThuViec d(QStringLiteral("E1"));
            QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditBatDauThuViec")->date(), c.first);
            QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditThuViecDen")->date(), c.second);
        }
        // Restores the real clock, so later tests and dialogs see today's date.
        DialogThuViec::homNay = &QDate::currentDate;
    }

    void pay()
    {
        QFETCH(int, coBan);
        QFETCH(double, phanTram);
        QFETCH(int, luong);
        DialogThuViec d(QStringLiteral("E1"));
        auto *pt = TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBox");
        // The percentage is first set to another value, so the final setValue always changes it
        // and emits valueChanged. Without this, the "zero" row would set 0 over the starting 0 and
        // recompute nothing.
        pt->setValue(50.0); // from another value
        // The base pay is changed between the two settings, so the recompute triggered by the
        // percentage uses the new base.
        TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuongCoBan")->setValue(coBan);
        pt->setValue(phanTram);
        QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuong")->value(), luong);
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTienChuCong")->text(), amountInWords(luong));
        // For zero pay the words must read "không" rather than stay empty.
        if (luong == 0)
            QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTienChuCong")->text(), QStringLiteral("không"));
    }

    // At 85 %, the pay of 2822000 goes to both TIEN_LUONG and MUC_LUONG, and the base of 3320000
    // goes to QUY_DINH_LUONG_CB_HT. In HOC_THU_VIEC the probation dates are text, day first, while
    // NHAN_VIEN gets them as ISO dates. The issue date keeps its default, written '2000-1-1'.
    void save()
    {
        NoticeRecorder hop;
        LimeReport::ReportRecorder rec;
        DialogThuViec d(QStringLiteral("E1"));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText("TV-01");
        TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditBatDauThuViec")->setDate(QDate(2024, 3, 5));
        TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditThuViecDen")->setDate(QDate(2024, 5, 5));
        TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBox")->setValue(85.0);
        auto *them = TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem");
        auto *in = TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonIn");
        // A successful save reveals the print button.
        them->click();
        QVERIFY(!in->isHidden());
        QCOMPARE(mot("select concat_ws('|', THU_VIEC_TU, THU_VIEC_DEN, LA_THU_VIEC, TIEN_LUONG, MUC_LUONG, "
                     "TIEN_CHU_CONG, NGANH_NLD, NGAY_CAP_CMND_NLD, NHANVIENID, QUY_DINH_LUONG_CB_HT) from "
                     "HOC_THU_VIEC where HOCTHUVIECID = 'TV-01'"),
                 "05/03/2024|05/05/2024|1|2822000|2822000|" + amountInWords(2822000) + "|0|2000-1-1|E1|3320000");
        QCOMPARE(mot("select concat(THU_VIEC_TU, '|', THU_VIEC_DEN) from NHAN_VIEN where NHANVIENID = 'E1'"),
                 QStringLiteral("2024-03-05|2024-05-05"));

        // The same number again writes nothing and shows nothing.
        TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditBatDauThuViec")->setDate(QDate(2024, 4, 1));
        // A second save under the same number 'TV-01', with a new start date, adds no row and
        // leaves the employee's dates at the first save. No message is shown, and the print button
        // stays visible.
        them->click();
        QCOMPARE(mot("select count(*) from HOC_THU_VIEC"), QStringLiteral("1"));
        QCOMPARE(mot("select THU_VIEC_TU from NHAN_VIEN where NHANVIENID = 'E1'"), QStringLiteral("2024-03-05"));
        QVERIFY(!in->isHidden());
        QCOMPARE(hop.count(), 0);

        // Printing opens one report with the agreement template and passes the saved number as the
        // thuviecid variable.
        in->click();
        QCOMPARE(rec.calls().size(), 1);
        QCOMPARE(rec.calls().first().templateName(), QStringLiteral("thu_viec.lrxml"));
        QCOMPARE(rec.calls().first().variables.value("thuviecid").toString(), QStringLiteral("TV-01"));
    }

    void failedEmployeeUpdateLeavesNoAgreement()
    {
        // From here on, every update of NHAN_VIEN fails with sqlstate 45000.
        QCOMPARE(TestDb::exec({"create trigger CHAN_CAP_NHAT before update on NHAN_VIEN for each row "
                               "signal sqlstate '45000' set message_text = 'chan'"}),
                 QString());
        NoticeRecorder hop;
        DialogThuViec d(QStringLiteral("E1"));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText("TV-02");
        // The agreement and the employee update must succeed together. When the update fails, no
        // HOC_THU_VIEC row is left, the print button stays hidden, and no message is shown.
        TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem")->click();
        QCOMPARE(mot("select count(*) from HOC_THU_VIEC"), QStringLiteral("0"));
        QVERIFY(TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonIn")->isHidden());
        QCOMPARE(hop.count(), 0);
    }

    void needsRights()
    {
        // With no rights at all, the save shows one message and writes no agreement.
        TestFixture::datQuyen({});
        NoticeRecorder hop;
        DialogThuViec d(QStringLiteral("E1"));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText("TV-03");
        TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem")->click();
        QCOMPARE(mot("select count(*) from HOC_THU_VIEC"), QStringLiteral("0"));
        QCOMPARE(hop.count(), 1);
        QCOMPARE(TestDb::exec({"insert into HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID, TEN_NLD) values ('X', 'E1', 'a')"}),
                 QString());
        // A row inserted directly is still not listed by the register without rights. Opening the
        // register shows a second message.
        FormQuanLyHocThuViec f;
        QCOMPARE(f.findChild<QTableView *>("tableView")->model()->rowCount(), 0);
        QCOMPARE(hop.count(), 2);
    }

    void register_()
    {
        const QDate homNay = QDate::currentDate();
        // Builds a quoted datetime literal at 10:00 on the day that lies this many days from
        // today. Example: luc(-60) is the date sixty days before today, as ISO text, followed by "
        // 10:00:00", in single quotes.
        auto luc = [&](int ngay) { return "'" + homNay.addDays(ngay).toString(Qt::ISODate) + " 10:00:00'"; };
        // Four agreements follow. A is dated today and is a probation agreement (LA_THU_VIEC 1). B
        // is 60 days old and its name contains a quote. C is 61 days old and its name contains a
        // '%'. D is dated yesterday and has no name.
        QCOMPARE(TestDb::exec({"insert into HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID, TEN_NLD, LA_THU_VIEC, NGAY_TAO) "
                               "values ('A', 'E1', 'Nguyen Van A', 1, " + luc(0) + "), "
                               "('B', 'E2', 'Tran O''Hara', 0, " + luc(-60) + "), "
                               "('C', 'E2', 'Le 100%', 0, " + luc(-61) + "), "
                               "('D', 'E1', NULL, 0, " + luc(-1) + ")"}),
                 QString());
        NoticeRecorder hop;
        LimeReport::ReportRecorder rec;
        FormQuanLyHocThuViec f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Học thử việc"));
        auto *bang = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
        QAbstractItemModel *m = bang->model();
        // Today and sixty days back, both included.
        QCOMPARE(cot0(m), QStringList({"A", "B", "D"}));
        QCOMPARE(m->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Lương net"));
        // The pay grouped, the dates kept as text day first.
        {
            // The row is changed behind the form, and "Tìm" reloads it so that the delegates
            // format the new values.
            QCOMPARE(TestDb::exec({"update HOC_THU_VIEC set TIEN_LUONG = 5525000, HOC_VIEC_TU_NGAY = '2022-12-9', "
                                   "NGAY_SINH_NLD = '1998' where HOCTHUVIECID = 'A'"}),
                     QString());
            TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
            const int a = cot0(m).indexOf(QStringLiteral("A"));
            QVERIFY(a >= 0);
            // The text that the column's delegate would display for row A, or an empty string when
            // the column has no QStyledItemDelegate.
            auto hien = [&](int cot) {
                auto *d = qobject_cast<QStyledItemDelegate *>(bang->itemDelegateForColumn(cot));
                return d ? d->displayText(m->index(a, cot).data(), bang->locale()) : QString();
            };
            QVERIFY(qobject_cast<MoneyDelegate *>(bang->itemDelegateForColumn(10)));
            // The pay is grouped by the default locale. The stored date '2022-12-9' is shown day
            // first with two digits, and the birth year '1998' is shown as it is.
            QCOMPARE(hien(10), QLocale().toString(5525000));
            QCOMPARE(hien(12), QStringLiteral("09/12/2022"));
            QCOMPARE(hien(5), QStringLiteral("1998"));
        }

        auto tim = [&](const QString &ten) {
            TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditTen")->setText(ten);
            TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
            return cot0(m);
        };
        // The name search uses LIKE wildcards: '_' matches the 'u' of "Nguyen", and "%" matches
        // every name. A search lists all ages, so C returns, while D's NULL name matches nothing,
        // not even "%" or an empty search. A quote in the text does not break the statement.
        QCOMPARE(tim("Ng_yen"), QStringList({"A"}));
        QCOMPARE(tim("O'Hara"), QStringList({"B"}));
        QCOMPARE(tim("%"), QStringList({"A", "B", "C"}));
        QCOMPARE(tim(""), QStringList({"A", "B", "C"}));

        // Print dispatches by the kind of agreement.
        const QList<QPair<QString, QPair<QString, QString>>> inRa = {
            {"A", {"thu_viec.lrxml", "thuviecid"}}, {"B", {"thu_hoc_viec.lrxml", "hocthuviecid"}}};
        // A has LA_THU_VIEC 1 and prints with thu_viec.lrxml, keyed by thuviecid. B has 0 and
        // prints with thu_hoc_viec.lrxml, keyed by hocthuviecid.
        for (const auto &p : inRa) {
            const QModelIndexList tim = m->match(m->index(0, 0), Qt::DisplayRole, p.first, 1, Qt::MatchExactly);
            QVERIFY(!tim.isEmpty());
            bang->setCurrentIndex(tim.first());
            hanhDong(&f, QStringLiteral("In"))->trigger();
            QCOMPARE(rec.calls().last().templateName(), p.second.first);
            QCOMPARE(rec.calls().last().variables.value(p.second.second).toString(), p.first);
        }

        // "Không" keeps the row; "Đồng ý xóa!" removes it and repeats the name listing.
        bang->setCurrentIndex(m->match(m->index(0, 0), Qt::DisplayRole, "C", 1, Qt::MatchExactly).first());
        // Each queued button text answers the next question the form asks. "Không" leaves C in the
        // database.
        hop.buttonTexts << QStringLiteral("Không");
        hanhDong(&f, QStringLiteral("Xóa"))->trigger();
        QCOMPARE(mot("select count(*) from HOC_THU_VIEC where HOCTHUVIECID = 'C'"), QStringLiteral("1"));
        hop.buttonTexts << QStringLiteral("Đồng ý xóa!");
        hanhDong(&f, QStringLiteral("Xóa"))->trigger();
        QCOMPARE(mot("select count(*) from HOC_THU_VIEC where HOCTHUVIECID = 'C'"), QStringLiteral("0"));
        // After the deletion the list is repeated with the last name search, the empty one. A and
        // B remain, and D is still not listed because of its NULL name.
        QCOMPARE(cot0(m), QStringList({"A", "B"}));

        // No current row: nothing is printed or deleted.
        bang->setCurrentIndex(QModelIndex());
        const int truoc = rec.calls().size();
        // The recorder is cleared, so the count below covers only these two triggers.
        hop.clear();
        hanhDong(&f, QStringLiteral("In"))->trigger();
        hanhDong(&f, QStringLiteral("Xóa"))->trigger();
        QCOMPARE(rec.calls().size(), truoc);
        QCOMPARE(hop.count(), 0);
        // A, B and D are still stored.
        QCOMPARE(mot("select count(*) from HOC_THU_VIEC"), QStringLiteral("3"));
    }
};

QTEST_MAIN(TestProbation)
#include "tst_probation.moc"
