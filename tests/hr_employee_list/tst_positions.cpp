// The positions and departments catalogues against the real database.
#include "recordfixture.h"
#include "danhmucphongban.h"
#include "dialogchucvu.h"
#include "dialogcloser.h"
#include "dialogphongban.h"
#include "dividerumainwindow.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QMenu>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

namespace {

// Runs the literal SQL and returns its first column as text, in result order. A query that fails
// yields an empty list.
QStringList cot(const char *sql)
{
    QStringList out;
    QSqlQuery q(QString::fromUtf8(sql));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

class TestPositions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
    }
    void init()
    {
        // Each test starts from positions 1 "Kế toán" and 2 "Lái xe", with no departments or
        // employees.
        QCOMPARE(TestDb::clear({"NHAN_VIEN", "CHUC_VU", "PHONG_BAN"}), QString());
        QCOMPARE(TestDb::exec({"insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (1, 'Kế toán'), (2, 'Lái xe')"}),
                 QString());
    }

    void addDropsUnsavedEdit()
    {
        NoticeRecorder rec;
        DialogChucVu d;
        auto *grid = TestFixture::conPhaiCo<QTableView>(&d, "tableView");
        // The grid is disabled until the edit box is ticked, but setData on its model still works,
        // and the steps below rely on that.
        QVERIFY(!grid->isEnabled());
        QVERIFY(grid->isColumnHidden(0) && grid->isColumnHidden(2) && !grid->isColumnHidden(1));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tên chức vụ"));
        // Unsaved edit, then an add: the row is inserted, the edit dropped.
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("Sửa dở")));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEdit")->setText(QStringLiteral("Bảo vệ"));
        TestFixture::conPhaiCo<QPushButton>(&d, "pushButton")->click();
        // "Bảo vệ" is stored third and the model reloads with 3 rows. Row 0 reads "Kế toán" again,
        // so the pending edit was thrown away, while the text box keeps its text and no notice
        // appears.
        QCOMPARE(cot("select TEN_CHUC_VU from CHUC_VU order by CHUCVUID"),
                 (QStringList{"Kế toán", "Lái xe", "Bảo vệ"}));
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Kế toán"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEdit")->text(), QStringLiteral("Bảo vệ"));
        QCOMPARE(rec.count(), 0);

        // An edit kept until OK, which writes it and accepts.
        QSignalSpy accepted(&d, &QDialog::accepted);
        QVERIFY(grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("Tài xế")));
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(cot("select TEN_CHUC_VU from CHUC_VU where CHUCVUID = 2"), QStringList{"Tài xế"});
    }

    void refusedOkStaysOpen()
    {
        NoticeRecorder rec;
        DialogChucVu d;
        d.show();
        auto *grid = TestFixture::conPhaiCo<QTableView>(&d, "tableView");
        // A 300-character name that the write does not store. OK then raises one notice, does not
        // accept, leaves the dialog open and leaves position 1 unchanged.
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), QString(300, QLatin1Char('x'))));
        QSignalSpy accepted(&d, &QDialog::accepted);
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(accepted.count(), 0);
        QVERIFY(d.isVisible());
        QCOMPARE(rec.count(), 1);
        QCOMPARE(cot("select TEN_CHUC_VU from CHUC_VU where CHUCVUID = 1"), QStringList{"Kế toán"});
    }

    void editSwitchAndDelete()
    {
        NoticeRecorder rec;
        DialogChucVu d;
        d.show();
        auto *grid = TestFixture::conPhaiCo<QTableView>(&d, "tableView");
        auto *sua = TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxChoPhepSua");
        // Unticked: a click on a cell does not reach the grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        QVERIFY(!grid->currentIndex().isValid());
        sua->click();
        QVERIFY(grid->isEnabled());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        QCOMPARE(grid->currentIndex().row(), 1);

        // Delete through the row menu: the row under the pointer.
        auto *xoa = d.findChild<QAction *>(QStringLiteral("actionXoa"));
        QVERIFY(xoa);
        // The header signal at row 0 targets "Kế toán", the row under the pointer, even though row
        // 1 is current. The delete that follows raises no notice.
        const int y = grid->verticalHeader()->sectionViewportPosition(0) + 2;
        emit grid->verticalHeader()->customContextMenuRequested(QPoint(2, y));
        xoa->trigger();
        QCOMPARE(cot("select TEN_CHUC_VU from CHUC_VU"), QStringList{"Lái xe"});
        // Below the last row: nothing is removed, and the user is told.
        emit grid->verticalHeader()->customContextMenuRequested(QPoint(2, grid->viewport()->height() - 2));
        xoa->trigger();
        QCOMPARE(cot("select TEN_CHUC_VU from CHUC_VU"), QStringList{"Lái xe"});
        // The one notice belongs to the click on empty space below the rows.
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Không có dòng nào để xóa !")));
        // Closes every menu the header signals may have created before the dialog is destroyed.
        const auto menus = d.findChildren<QMenu *>();
        for (QMenu *m : menus)
            m->close();
    }

    void salesWindowOpensIt()
    {
        // "Chức vụ" sits in the menu "Cài đặt", which "adkd" unlocks.
        TestFixture::dangNhap(QStringLiteral("ad"), true);
        DiviDeruvMainWindow w;
        DialogCloser closer;
        QString lop;
        // The closer hands each dialog that opens to this handler, which records the dialog's
        // class name and rejects it.
        closer.handlers << [&](QDialog *dialog) {
            lop = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        };
        w.findChild<QAction *>(QStringLiteral("actionChuc_vu"))->trigger();
        // Logs out before the comparison, because a failing QCOMPARE returns at once and would
        // leave the login in place for later tests.
        TestFixture::dangXuat();
        QCOMPARE(lop, QStringLiteral("DialogChucVu"));
    }

    void departmentKeys()
    {
        QCOMPARE(TestDb::clear({"PHONG_BAN"}), QString());
        {
            DialogPhongBan d;
            TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTenPB")->setText(QStringLiteral("Kho"));
            TestFixture::conPhaiCo<QPushButton>(&d, "pushButton")->click();
            // Keys are "PB" plus a five-digit number, and an empty table gives PB00001. After
            // PB00041 is stored by hand, the next add gives PB00042 rather than PB00003, so the
            // number follows PB00041 and not the row count.
            QCOMPARE(cot("select PHONGBANID from PHONG_BAN"), QStringList{"PB00001"});
            QCOMPARE(TestDb::exec({"insert into PHONG_BAN values ('PB00041', 'Xưởng')"}), QString());
            TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTenPB")->setText(QStringLiteral("Bán hàng"));
            TestFixture::conPhaiCo<QPushButton>(&d, "pushButton")->click();
            QCOMPARE(cot("select TEN_PHONG_BAN from PHONG_BAN where PHONGBANID = 'PB00042'"),
                     QStringList{"Bán hàng"});
            QCOMPARE(TestFixture::conPhaiCo<QTableView>(&d, "tableView")->model()->rowCount(), 3);
        }
        NoticeRecorder rec;
        // The catalogue window adds PB00043 and empties its field. A grid edit stays unwritten
        // until OK accepts the dialog and stores it, and no notice is raised along the way.
        DanhMucPhongBan m;
        TestFixture::conPhaiCo<QLineEdit>(&m, "lineEdit")->setText(QStringLiteral("Kế toán"));
        TestFixture::conPhaiCo<QPushButton>(&m, "pushButtonThemphongBan")->click();
        QCOMPARE(cot("select TEN_PHONG_BAN from PHONG_BAN where PHONGBANID = 'PB00043'"), QStringList{"Kế toán"});
        QVERIFY(TestFixture::conPhaiCo<QLineEdit>(&m, "lineEdit")->text().isEmpty());
        auto *grid = TestFixture::conPhaiCo<QTableView>(&m, "tableView");
        QVERIFY(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("Kho vật tư")));
        QCOMPARE(cot("select TEN_PHONG_BAN from PHONG_BAN where PHONGBANID = 'PB00001'"), QStringList{"Kho"});
        TestFixture::conPhaiCo<QDialogButtonBox>(&m, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(m.result(), int(QDialog::Accepted));
        QCOMPARE(cot("select TEN_PHONG_BAN from PHONG_BAN where PHONGBANID = 'PB00001'"), QStringList{"Kho vật tư"});
        QCOMPARE(rec.count(), 0);
    }
};

QTEST_MAIN(TestPositions)
#include "tst_positions.moc"
