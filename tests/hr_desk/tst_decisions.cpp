// The decisions register, the resignation dialog, the archive of
// resignations and the transition test dialog against the real database.
#include "recordfixture.h"
#include "dialogcloser.h"
#include "dialognghiviec.h"
#include "dialognhanvienhieuung.h"
#include "formnghiluu.h"
#include "formquanlyquyetdinh.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

// Collects the display text of column c for every row, top to bottom. Comparing the result with a
// list therefore checks the row count, the order and the values together; an empty model gives an
// empty list.
QStringList cot(const QAbstractItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

QString mot(const QString &sql)
{
    QSqlQuery q;
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Returns an ISO date string that is the given number of months and then days away from today. For
// example, ngay(-6, -1) goes six months back and then one more day back. The months are added
// before the days, which matters near the end of a month.
QString ngay(int thang, int ngayThem = 0)
{
    return QDate::currentDate().addMonths(thang).addDays(ngayThem).toString(Qt::ISODate);
}

} // namespace

// Every slot runs against the real database. The init slot reseeds the tables before each test
// function and each data row, so no test sees another test's rows.
class TestDecisions : public QObject
{
    Q_OBJECT

private slots:
    // Seeds five employees: E1 and E2 are active (DA_NGHI 0), and E3 to E5 have resigned (DA_NGHI
    // 1). It also seeds one decision each for E1 (QD0) and E2 (QDX). E1's name holds an
    // apostrophe, doubled in the SQL, so the searches can check quoting.
    void init()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        // TestDb::clear and TestDb::exec are expected to return an empty string. Any returned text
        // fails the comparison and shows up in the failure output.
        QCOMPARE(TestDb::clear({"CAC_QUYET_DINH", "NGHI_VIEC", "NHAN_VIEN"}), QString());
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, DA_NGHI) values "
                               "('E1', 'Sean O''Brien', 0), ('E2', 'Lê An', 0), ('E3', 'Vũ Nghỉ', 1), "
                               "('E4', 'Trần Bốn', 1), ('E5', 'Đỗ Năm', 1)",
                               "insert into CAC_QUYET_DINH (CACQUYETDINHID, NHANVIENID, NGAY_CO_HIEU_LUC, NOI_DUNG) "
                               "values ('QD0', 'E1', '2010-01-01', 'cũ'), ('QDX', 'E2', '2011-01-01', 'khác')"}),
                 QString());
    }
    // Drops the rights set by datQuyen, so a key granted in one test does not reach the next.
    void cleanup() { danhSachQuyen.reset(); }

    // Without the qlQuyetDinh key, building the form raises exactly one notice and lists no
    // employees. A later search still lists nothing.
    void decisionsNeedTheRight()
    {
        NoticeRecorder hop;
        FormQuanLyQuyetDinh f;
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableViewNhanVien")->model()->rowCount(), 0);
        QCOMPARE(hop.count(), 1);
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableViewNhanVien")->model()->rowCount(), 0);
    }

    // With the key there is no notice. The list holds only E1 and E2, the employees not marked as
    // resigned, in that order. The effective date starts at today.
    void decisions()
    {
        NoticeRecorder hop;
        TestFixture::datQuyen({"qlQuyetDinh"});
        FormQuanLyQuyetDinh f;
        QCOMPARE(hop.count(), 0);
        auto *nv = TestFixture::conPhaiCo<QTableView>(&f, "tableViewNhanVien");
        auto *qd = TestFixture::conPhaiCo<QTableView>(&f, "tableViewQuyetDinh");
        QCOMPARE(cot(nv->model(), 0), QStringList({"E1", "E2"}));
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&f, "dateEditNgayCoHL")->date(), QDate::currentDate());

        // Nothing without a selected employee.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditSoQD")->setText("QD1");
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonluong")->click();
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonQDCongViec")->click();
        // Each of the three buttons, clicked with no employee selected, raises its own notice, so
        // the count is 3. The table keeps its two seeded decisions.
        QCOMPARE(hop.count(), 3);
        QCOMPARE(mot("select count(*) from CAC_QUYET_DINH"), QStringLiteral("2"));

        // A quote is plain text in the search.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditTimTen")->setText("O'Brien");
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
        // The apostrophe is matched literally, so only E1 is found.
        QCOMPARE(cot(nv->model(), 0), QStringList({"E1"}));

        // Selecting the row makes E1 the current employee and loads only E1's decision into the
        // second table.
        nv->selectRow(0);
        QCOMPARE(f.nhanVienHienTai(), QStringLiteral("E1"));
        QCOMPARE(cot(qd->model(), 0), QStringList({"QD0"}));
        TestFixture::conPhaiCo<QDateEdit>(&f, "dateEditNgayCoHL")->setDate(QDate(2017, 3, 5));
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditNoiDungQD")->setText("Điều chuyển");
        // Clearing here makes the following counts measure only the insert and what comes after
        // it.
        hop.clear();
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
        QCOMPARE(hop.count(), 0);
        // The fields are joined with '|' so one string checks them all. A decision made with
        // "pushButton" stores 0 in NGHI_VIEC.
        QCOMPARE(mot("select concat(NHANVIENID, '|', NGAY_CO_HIEU_LUC, '|', NOI_DUNG, '|', NGHI_VIEC) from "
                     "CAC_QUYET_DINH where CACQUYETDINHID = 'QD1'"),
                 QStringLiteral("E1|2017-03-05|Điều chuyển|0"));
        // After the insert, the decisions table is reloaded with QD1 after QD0.
        QCOMPARE(cot(qd->model(), 0), QStringList({"QD0", "QD1"}));

        // The same number again is refused with the message.
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
        // The count is 1 because the first insert of QD1 raised no notice after the clear. This
        // one notice is the refusal.
        QCOMPARE(hop.count(), 1);
        QVERIFY(hop.lastText().startsWith(QStringLiteral("Không thể tạo quyết định")));

        // Another employee lists that employee's decisions.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditTimTen")->clear();
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
        // A new search drops the current employee, so the next selection starts from nothing.
        QVERIFY(f.nhanVienHienTai().isEmpty());
        nv->selectRow(1);
        // The second row is E2, and only E2's seeded decision is listed.
        QCOMPARE(cot(qd->model(), 0), QStringList({"QDX"}));
    }

    // Each row gives an employee id, whether OK (true) or Cancel is clicked, the expected order of
    // emitted signals and the expected number of notices.
    void resignationSignals_data()
    {
        QTest::addColumn<QString>("nhanVien");
        QTest::addColumn<bool>("dongY");
        QTest::addColumn<QStringList>("tinHieu");
        QTest::addColumn<int>("canhBao");
        // The standard accept and reject of Qt 5.15 emit accepted() or
        // rejected() before finished(); the outcome of the insert follows.
        QTest::newRow("stored") << "E2" << true << QStringList({"accepted", "finished(1)", "finished(0)"}) << 0;
        // "KHONG" is not among the seeded employees. Nothing is stored, and the third entry is a
        // second finished carrying 1 where the stored row carries 0.
        QTest::newRow("refused") << "KHONG" << true << QStringList({"accepted", "finished(1)", "finished(1)"}) << 1;
        QTest::newRow("cancel") << "E2" << false << QStringList({"rejected", "finished(0)"}) << 0;
    }
    // Records each finished, accepted and rejected emission in order. It then clicks one button
    // and checks the sequence, the notices and that the dialog is hidden.
    void resignationSignals()
    {
        QFETCH(QString, nhanVien);
        QFETCH(bool, dongY);
        QFETCH(QStringList, tinHieu);
        QFETCH(int, canhBao);
        NoticeRecorder hop;
        DialogNghiviec d(nhanVien);
        QCOMPARE(d.windowTitle(), QStringLiteral("Quyết định nghỉ việc"));
        QStringList thay;
        connect(&d, &QDialog::finished, [&](int r) { thay << QStringLiteral("finished(%1)").arg(r); });
        connect(&d, &QDialog::accepted, [&] { thay << "accepted"; });
        connect(&d, &QDialog::rejected, [&] { thay << "rejected"; });
        d.show();
        auto *nut = TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox");
        nut->button(dongY ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        QCOMPARE(thay, tinHieu);
        QCOMPARE(hop.count(), canhBao);
        QVERIFY(!d.isVisible());
        // The table gains one row only when OK was clicked and no notice appeared. Cancel and the
        // refused id both leave it empty.
        QCOMPARE(mot("select count(*) from NGHI_VIEC"), QString(dongY && canhBao == 0 ? "1" : "0"));
    }

    // An invalid QDate means the test leaves the date editor alone. The expected stored day is
    // then today, written as yyyy-MM-dd.
    void resignationDates_data()
    {
        QTest::addColumn<QDate>("ngay");
        QTest::addColumn<QString>("luu");
        // The leave starts today unless the clerk sets another day.
        QTest::newRow("untouched") << QDate() << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("1/3/2017") << QDate(2017, 3, 1) << "2017-03-01";
    }
    void resignationDates()
    {
        QFETCH(QDate, ngay);
        QFETCH(QString, luu);
        DialogNghiviec d(QStringLiteral("E1"));
        // The date is set only when the row's value is valid, so the "untouched" row checks the
        // dialog's own default.
        if (ngay.isValid())
            TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayBatDauNghi")->setDate(ngay);
        // The reason spans two lines, so the stored value must keep the newline unchanged.
        TestFixture::conPhaiCo<QPlainTextEdit>(&d, "plainTextEditlyDo")->setPlainText("Lý do\nhai dòng");
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditGhiChu")->setText("ghi chú");
        d.show();
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(mot("select concat(NHANVIENID, '|', NGAY_NGHI, '|', LY_DO, '|', GHI_CHU) from NGHI_VIEC"),
                 "E1|" + luu + "|Lý do\nhai dòng|ghi chú");
    }

    // A resigned employee with a resignation dated today exists. Without the qlNghiLuu key the
    // tree still shows no rows and one notice appears.
    void archiveNeedsTheRight()
    {
        QCOMPARE(TestDb::exec({"insert into NGHI_VIEC (NHANVIENID, NGAY_NGHI) values ('E3', '" + ngay(0) + "')"}),
                 QString());
        NoticeRecorder hop;
        FormNghiLuu f;
        QCOMPARE(TestFixture::conPhaiCo<QTreeView>(&f, "treeView")->model()->rowCount(), 0);
        QCOMPARE(hop.count(), 1);
    }

    void archive()
    {
        // E3 resigned exactly six months ago and E4 today. E5 has one row a day before the
        // six-month mark and one tomorrow, so E5's rows fall one day outside each end of the
        // default listing.
        QCOMPARE(TestDb::exec({"insert into NGHI_VIEC (NHANVIENID, NGAY_NGHI, LY_DO) values "
                               "('E3', '" + ngay(-6) + "', 'đầu'), ('E4', '" + ngay(0) + "', 'cuối'), "
                               "('E5', '" + ngay(-6, -1) + "', 'trước'), ('E5', '" + ngay(0, 1) + "', 'sau')"}),
                 QString());
        NoticeRecorder hop;
        TestFixture::datQuyen({"qlNghiLuu"});
        FormNghiLuu f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Quản lý hồ sơ nghỉ việc"));
        auto *tv = TestFixture::conPhaiCo<QTreeView>(&f, "treeView");
        QAbstractItemModel *m = tv->model();
        // Column 3 holds the reason. Only the rows from six months back to today appear, earlier
        // first.
        QCOMPARE(cot(m, 3), QStringList({"đầu", "cuối"}));
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("MS"));
        // Dates are shown as dd/MM/yyyy, not as stored.
        QCOMPARE(m->index(1, 2).data().toString(), QDate::currentDate().toString("dd/MM/yyyy"));

        // A quote is plain text in the search, which covers every date.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditten")->setText("O'Brien");
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
        QCOMPARE(m->rowCount(), 0);
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditten")->setText("Năm");
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
        // A search by name ignores the default date range, so both E5 rows appear, the earlier one
        // first.
        QCOMPARE(cot(m, 3), QStringList({"trước", "sau"}));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Họ và tên"));

        // Restoring E5 clears the resignation and reloads the search.
        tv->setCurrentIndex(m->index(0, 0));
        QAction *phucHoi = nullptr;
        QAction *doiMa = nullptr;
        // The two context actions are found by their visible text, and both must exist before they
        // are triggered.
        for (QAction *a : f.findChildren<QAction *>()) {
            if (a->text() == QStringLiteral("Phục hồi"))
                phucHoi = a;
            else if (a->text() == QStringLiteral("Đổi mã số"))
                doiMa = a;
        }
        QVERIFY(phucHoi && doiMa);
        // The first E5 row was made current. Restoring raises no notice, clears DA_NGHI, deletes
        // every E5 resignation and reruns the search, which is now empty.
        phucHoi->trigger();
        QCOMPARE(hop.count(), 0);
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(mot("select DA_NGHI from NHAN_VIEN where NHANVIENID = 'E5'"), QStringLiteral("0"));
        QCOMPARE(mot("select count(*) from NGHI_VIEC where NHANVIENID = 'E5'"), QStringLiteral("0"));

        // A code in use changes nothing; a free one carries the rows.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditten")->clear();
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonTim")->click();
        // With E5's rows gone, the empty search lists only E3 and E4.
        QCOMPARE(cot(m, 0), QStringList({"E3", "E4"}));
        tv->setCurrentIndex(m->index(0, 0));
        DialogCloser dong;
        // The handlers answer the two input dialogs in turn. The first answer is "E2", a code
        // already in use; the second is "E30", which is free.
        for (const char *ma : {"E2", "E30"})
            dong.handlers << [ma](QDialog *d) {
                auto *nhap = qobject_cast<QInputDialog *>(d);
                QVERIFY(nhap);
                nhap->setTextValue(QLatin1String(ma));
                nhap->accept();
            };
        doiMa->trigger();
        // After the refused code, E3 still exists under its old code.
        QCOMPARE(mot("select count(*) from NHAN_VIEN where NHANVIENID = 'E3'"), QStringLiteral("1"));
        doiMa->trigger();
        QCOMPARE(mot("select count(*) from NHAN_VIEN where NHANVIENID = 'E3'"), QStringLiteral("0"));
        // The free code moves the employee row, keeping the name and resigned flag, and moves its
        // resignation row with the reason "đầu".
        QCOMPARE(mot("select concat(HO_VA_TEN, '|', DA_NGHI) from NHAN_VIEN where NHANVIENID = 'E30'"),
                 QStringLiteral("Vũ Nghỉ|1"));
        QCOMPARE(mot("select LY_DO from NGHI_VIEC where NHANVIENID = 'E30'"), QStringLiteral("đầu"));
        // Both input dialogs were shown, and even the refused code raised no notice.
        QCOMPARE(dong.dialogs.size(), 2);
        QCOMPARE(hop.count(), 0);
    }

    // The flag decides whether the button is clicked before the dialog is closed.
    void transitionDialog_data()
    {
        QTest::addColumn<bool>("bam");
        QTest::newRow("closed before a click") << false;
        QTest::newRow("closed after a click") << true;
    }
    // The dialog lives on the heap with WA_DeleteOnClose. QPointers and destroyed counters then
    // show that the dialog and both of its animations are freed.
    void transitionDialog()
    {
        QFETCH(bool, bam);
        auto *d = new DialogNhanVienHieuUng(QStringLiteral("001"));
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        // A QPointer becomes null when its object is destroyed, which the checks below rely on.
        QPointer<QPropertyAnimation> nut = d->hieuUngNut();
        QPointer<QPropertyAnimation> form = d->hieuUngForm();
        int huy = 0;
        connect(nut, &QObject::destroyed, [&] { ++huy; });
        connect(form, &QObject::destroyed, [&] { ++huy; });
        if (bam) {
            TestFixture::conPhaiCo<QPushButton>(d, "pushButton")->click();
            QCOMPARE(nut->state(), QAbstractAnimation::Running);
            QCOMPARE(form->targetObject()->metaObject()->className(), "FormDanhSachTuyen");
            // A short wait lets the running animation advance before the close, so deletion is
            // also checked mid-animation.
            QTest::qWait(50);
        }
        QPointer<QDialog> conSong = d;
        d->close();
        // Closing queues the deletion. Sending the DeferredDelete events runs it now, without an
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(conSong.isNull());
        QVERIFY(nut.isNull() && form.isNull());
        // Each animation is destroyed exactly once, in both rows.
        QCOMPARE(huy, 2);
    }
};

// Creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestDecisions)
#include "tst_decisions.moc"
