// The employee list window and the staff report against the real database.
#include "recordfixture.h"
#include "baocaonhanvien.h"
#include "formnhanvien.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

// Builds one rights object with each given key set to true, adds a "danhSach" map from PB1 and PB2
// to their names, and replaces the global danhSachQuyen with an array holding only that object.
// init() grants every key before each test, so a test that narrows the rights affects only itself.
// The two department ids match the rows that initTestCase stores.
void datQuyen(const QStringList &keys)
{
    QJsonObject o;
    for (const QString &k : keys)
        o.insert(k, true);
    o.insert(QStringLiteral("danhSach"),
             QJsonObject{{QStringLiteral("PB1"), QStringLiteral("Kho")}, {QStringLiteral("PB2"), QStringLiteral("Xưởng")}});
    danhSachQuyen.reset(new QJsonArray{o});
}

// Counts the employees with this id, which is 1 or 0 in these tests. It returns -1 when the query
// fails to run or gives no row, so a failed query is never read as a kept or deleted employee.
int soNhanVien(const QString &id)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select count(*) from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// Reads column 1 of every row as text. The tests compare the result with employee ids such as
// "N1", so this column holds the id in the list window's grids.
QStringList cot1(QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 1).data().toString();
    return out;
}

// A right click on the grid's row header at row `hang` (-1: below the last).
void nhanPhai(QTableView *bang, int hang)
{
    QHeaderView *h = bang->verticalHeader();
    // For a row, the point is 2 pixels inside the top of its header section. For -1 it is 2 pixels
    // above the viewport's bottom edge, which the tests use as empty space past the last row of
    // short grids.
    const int y = hang >= 0 ? h->sectionViewportPosition(hang) + 2 : bang->viewport()->height() - 2;
    // Emitting the header's signal directly runs the window's handler without a real mouse event.
    emit h->customContextMenuRequested(QPoint(2, y));
}

// Every right key these tests use; granted together, rights_data's "all" row expects all 14 listed
// controls to be enabled.
const QStringList tatCaQuyen = {"xemChiTietNV", "xemSinhNhat", "HDGanHetHan", "taoHD",  "taoHDThuViec", "tamUng",
                                "quyDinhLuong", "thayDoiTKNH", "capSo",       "traSo", "timvaxem"};

} // namespace

class TestEmployeeList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        // The database helpers report failure as error text, so an empty string means every table
        // was cleared.
        QCOMPARE(TestDb::clear({"CHAMCONG", "NHAN_VIEN", "PHONG_BAN", "CHUC_VU"}), QString());
        // The TPX province is deleted before it is inserted, so a row left by an earlier run does
        // not clash. Its name, like OB's below, doubles the quote so that the stored text reads
        // "O'Brien". In the loop each %1 takes the same padded number, so i = 7 gives id K07, name
        // "Người 07" and contract H07.
        QStringList lenh = {"insert into PHONG_BAN values ('PB1', 'Kho'), ('PB2', 'Xưởng')",
                            "delete from province where provinceid = 'TPX'",
                            "insert into province (provinceid, name, type) values ('TPX', 'Tỉnh O''Brien', '')"};
        // 51 active employees under contract in the first department.
        for (int i = 1; i <= 51; ++i)
            lenh << QStringLiteral("insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, ID_HOP_DONG_HT) values "
                                   "('K%1', 'Người %1', 'PB1', 'H%1')")
                        .arg(i, 2, 10, QLatin1Char('0'));
        // Besides the 51 K rows, N1 is active with no contract and fills the lower grid, while N2
        // has resigned. PB2 gets X1 with a contract and X2 without one.
        lenh << "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, ID_HOP_DONG_HT, DA_NGHI) values "
                "('N1', 'Chưa HĐ', 'PB1', NULL, 0), ('N2', 'Nghỉ rồi', 'PB1', 'H99', 1), "
                "('X1', 'Xưởng một', 'PB2', 'HX1', 0), ('X2', 'Xưởng hai', 'PB2', NULL, 0)";
        // OB gets no contract id in this insert and sits in PB2. "O'Brien" appears in its name,
        // its qualification and, through NCKS_TP, its province, so each of the three search modes
        // can reach it.
        lenh << "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, TRINH_DO_CHUYEN_MON, NCKS_TP) values "
                "('OB', 'Sean O''Brien', 'PB2', 'Kỹ sư O''Brien', 'TPX')";
        QCOMPARE(TestDb::exec(lenh), QString());
    }
    // Removes what initTestCase added, including the TPX province, and drops the rights list so
    // that it outlives no test.
    void cleanupTestCase()
    {
        TestDb::clear({"CHAMCONG", "NHAN_VIEN", "PHONG_BAN"});
        TestDb::exec({"delete from province where provinceid = 'TPX'"});
        danhSachQuyen.reset();
    }
    void init() { datQuyen(tatCaQuyen); }

    // With the seed data, PB1 holds 51 active employees under contract (K01 to K51). The window
    // first shows 50 of them, and a later reload of the same department shows all 51, so the cap
    // applies only to the opening load.
    void limitAtOpeningOnly()
    {
        FormNhanVien f;
        auto *tren = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
        auto *duoi = TestFixture::conPhaiCo<QTableView>(&f, "tableViewChuaHD");
        auto *phong = TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxPhongBan");
        QCOMPARE(phong->count(), 2);
        QCOMPARE(phong->currentData().toString(), QStringLiteral("PB1"));
        QCOMPARE(tren->model()->rowCount(), 50);
        QCOMPARE(cot1(duoi->model()), QStringList{"N1"});
        QCOMPARE(tren->model()->headerData(23, Qt::Horizontal).toString(), QStringLiteral("Ngày Ký HĐ"));
        QCOMPARE(duoi->model()->headerData(23, Qt::Horizontal).toString(), QStringLiteral("Mã HĐ Hiện Tại"));
        QVERIFY(tren->isColumnHidden(26) && duoi->isColumnHidden(26));
        QCOMPARE(tren->model()->index(0, 0).data().toInt(), 1);

        // Index 1 is PB2, as the order checked above shows. Only X1 appears, because X2 and OB
        // have no contract.
        phong->setCurrentIndex(1);
        QCOMPARE(cot1(tren->model()), QStringList{"X1"});
        phong->setCurrentIndex(0);
        QCOMPARE(tren->model()->rowCount(), 51);

        // A fresh window, so that the "all" box is tried from its first load and not after the
        // reloads above.
        FormNhanVien g;
        // Ticking "all" disables the department box and lists both departments. The 52 upper rows
        // are the 51 K rows plus X1, and the 3 lower rows are N1, X2 and OB; the resigned N2 is in
        // neither grid.
        QTest::mouseClick(TestFixture::conPhaiCo<QCheckBox>(&g, "checkBoxtatca"), Qt::LeftButton);
        QVERIFY(!TestFixture::conPhaiCo<QComboBox>(&g, "comboBoxPhongBan")->isEnabled());
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&g, "tableView")->model()->rowCount(), 52);
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&g, "tableViewChuaHD")->model()->rowCount(), 3);
        // Unticking goes back to the selected PB1 and shows all 51 rows, not the 50 of the opening
        // load.
        QTest::mouseClick(TestFixture::conPhaiCo<QCheckBox>(&g, "checkBoxtatca"), Qt::LeftButton);
        QVERIFY(TestFixture::conPhaiCo<QComboBox>(&g, "comboBoxPhongBan")->isEnabled());
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&g, "tableView")->model()->rowCount(), 51);
    }

    void rights_data()
    {
        // Each row gives the granted keys and the controls expected to be enabled, in the same
        // order as tat in rights(). That order matters because the collected list keeps it and
        // QCOMPARE compares lists element by element.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("enabled");
        const QStringList moi = {"menuThongTinChung", "pushButtonSinhNhat", "pushButtEXportThamNien",
                                 "pushButtonHopDongGanHetHan", "actionHopDong", "actionHocThuViec", "actionThuViec",
                                 "actionTamUng", "actionQuyDinhLuong", "actionCapNhatSoTk", "actionCapSoBHXH",
                                 "actionTraSoBHXH", "checkBoxtatca", "lineEdit"};
        QTest::newRow("all") << tatCaQuyen << moi;
        QTest::newRow("view only") << QStringList{"xemChiTietNV"} << QStringList{"menuThongTinChung"};
        // Read together, the rows show these effects: xemSinhNhat enables the birthday and
        // seniority buttons, taoHDThuViec enables both probation actions, and timvaxem enables the
        // "all" box and the search field. The book, bank and expiring-contract controls follow
        // capSo, traSo, thayDoiTKNH and HDGanHetHan.
        QTest::newRow("birthdays, probation, search")
            << QStringList{"xemChiTietNV", "xemSinhNhat", "taoHDThuViec", "timvaxem"}
            << QStringList{"menuThongTinChung", "pushButtonSinhNhat", "pushButtEXportThamNien", "actionHocThuViec",
                           "actionThuViec", "checkBoxtatca", "lineEdit"};
        QTest::newRow("books and bank")
            << QStringList{"xemChiTietNV", "capSo", "traSo", "thayDoiTKNH", "HDGanHetHan"}
            << QStringList{"menuThongTinChung", "pushButtonHopDongGanHetHan", "actionCapNhatSoTk", "actionCapSoBHXH",
                           "actionTraSoBHXH"};
    }
    void rights()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, enabled);
        datQuyen(keys);
        FormNhanVien f;
        const QStringList tat = {"menuThongTinChung", "pushButtonSinhNhat", "pushButtEXportThamNien",
                                 "pushButtonHopDongGanHetHan", "actionHopDong", "actionHocThuViec", "actionThuViec",
                                 "actionTamUng", "actionQuyDinhLuong", "actionCapNhatSoTk", "actionCapSoBHXH",
                                 "actionTraSoBHXH", "checkBoxtatca", "lineEdit"};
        QStringList bat;
        for (const QString &ten : tat) {
            // A name that is not found fails the row, with that name as the message.
            QObject *o = f.findChild<QObject *>(ten);
            QVERIFY2(o, qPrintable(ten));
            // Widgets, menus included, report through QWidget::isEnabled; any other object is read
            // as an action.
            const bool on = qobject_cast<QWidget *>(o) ? static_cast<QWidget *>(o)->isEnabled()
                          : qobject_cast<QMenu *>(o) ? static_cast<QMenu *>(o)->isEnabled()
                                                    : static_cast<QAction *>(o)->isEnabled();
            if (on)
                bat << ten;
        }
        QCOMPARE(bat, enabled);
        // These two stay enabled in every row, even "view only", so exporting the list and
        // choosing a search mode need none of the listed rights.
        QVERIFY(TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonExportDs")->isEnabled());
        QVERIFY(TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxTimTheo")->isEnabled());
    }

    void search_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Tên") << 0;
        QTest::newRow("Trình độ") << 1;
        QTest::newRow("Tỉnh/TP") << 2;
    }
    // The search text holds a single quote, and the query must carry it intact to match. OB is
    // found in every mode even though OB sits in PB2 while the department box still shows PB1.
    void search()
    {
        QFETCH(int, mode);
        FormNhanVien f;
        TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxTimTheo")->setCurrentIndex(mode);
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEdit")->setText(QStringLiteral("O'Brien"));
        QCOMPARE(cot1(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()), QStringList{"OB"});
        // The lower grid keeps its rows.
        QCOMPARE(cot1(TestFixture::conPhaiCo<QTableView>(&f, "tableViewChuaHD")->model()), QStringList{"N1"});
    }
    // The server dropped the connection while the list was open: a change of
    // department, a search and the list of all read the rows again on the
    // reopened connection.
    void listsComeBackAfterLostConnection()
    {
        // Opened on a connection the server dropped.
        QCOMPARE(TestDb::killSession(), QString());
        // Each killSession call comes just before one reload: the opening, the department change,
        // the search and ticking "all". Each still returns its full result: 50 rows, X1, OB, then
        // 52 and 3.
        FormNhanVien f;
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->rowCount(), 50);
        auto *tren = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
        auto *duoi = TestFixture::conPhaiCo<QTableView>(&f, "tableViewChuaHD");
        QCOMPARE(TestDb::killSession(), QString());
        TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxPhongBan")->setCurrentIndex(1);
        QCOMPARE(cot1(tren->model()), QStringList{"X1"});
        QCOMPARE(TestDb::killSession(), QString());
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEdit")->setText(QStringLiteral("O'Brien"));
        QCOMPARE(cot1(tren->model()), QStringList{"OB"});
        QCOMPARE(TestDb::killSession(), QString());
        QTest::mouseClick(TestFixture::conPhaiCo<QCheckBox>(&f, "checkBoxtatca"), Qt::LeftButton);
        QCOMPARE(tren->model()->rowCount(), 52);
        QCOMPARE(duoi->model()->rowCount(), 3);
    }

    void percentMatchesEveryName()
    {
        FormNhanVien f;
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEdit")->setText(QStringLiteral("%"));
        // The 55 rows are every active employee of both departments, with or without a contract:
        // the 51 K rows plus N1, X1, X2 and OB. Only the resigned N2 is left out.
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->rowCount(), 55);
    }

    void menuActsOnClickedGrid()
    {
        FormNhanVien f;
        f.show();
        auto *tren = TestFixture::conPhaiCo<QTableView>(&f, "tableView");
        auto *duoi = TestFixture::conPhaiCo<QTableView>(&f, "tableViewChuaHD");
        // The upper grid has the focus and a current row. Yet the right click on the lower grid's
        // first row sets the key to N1, so the key comes from the grid clicked, not from the
        // focused one.
        tren->setFocus();
        tren->setCurrentIndex(tren->model()->index(0, 1));
        nhanPhai(duoi, 0);
        QCOMPARE(f.khoaHienTai(), QStringLiteral("N1"));
        nhanPhai(tren, 2);
        QCOMPARE(f.khoaHienTai(), tren->model()->index(2, 1).data().toString());
        nhanPhai(duoi, -1);
        QVERIFY(f.khoaHienTai().isEmpty());
        // The delete then deletes nothing.
        NoticeRecorder rec;
        // With the key empty the delete still raises exactly one notice with the buttons "Yeah!"
        // and "Nope", and N1 remains stored.
        f.findChild<QAction *>(QStringLiteral("actionXoaThongTinNV"))->trigger();
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.notices.first().customButtons, (QStringList{"Yeah!", "Nope"}));
        QCOMPARE(soNhanVien(QStringLiteral("N1")), 1);
        // Closes every menu the right clicks may have created before the window is destroyed.
        for (QMenu *m : f.findChildren<QMenu *>())
            m->close();
    }

    void deleteEmployee()
    {
        // D1 and D2 get no contract id, so they appear in the lower grid. D2 also has a CHAMCONG
        // row, which the delete of D2 runs into.
        QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID) values "
                               "('D1', 'Xóa được', 'PB1'), ('D2', 'Có công', 'PB1')",
                               "insert into CHAMCONG (NHANVIENID, KYID) values ('D2', 1)"}),
                 QString());
        FormNhanVien f;
        auto *duoi = TestFixture::conPhaiCo<QTableView>(&f, "tableViewChuaHD");
        const QStringList truoc = cot1(duoi->model());
        NoticeRecorder rec;
        // Rows are found by id because the lower grid's order is not asserted. The lookup is
        // redone before each delete, since the grid reloads after a delete.
        nhanPhai(duoi, truoc.indexOf(QStringLiteral("D2")));
        f.findChild<QAction *>(QStringLiteral("actionXoaThongTinNV"))->trigger();
        // Two notices are recorded: the confirmation, then the refusal. The refusal's text says
        // the row is used elsewhere, and per driverEnglish it carries no English driver message.
        QCOMPARE(rec.count(), 2);
        QCOMPARE(rec.lastTitle(), QStringLiteral("Lỗi xóa"));
        QVERIFY(rec.lastText().startsWith(QStringLiteral("Không thể xóa nhân viên này kiểm tra lỗi \n")));
        QVERIFY2(rec.lastText().contains(QStringLiteral("đang được dùng ở nơi khác")), qPrintable(rec.lastText()));
        QCOMPARE(rec.driverEnglish(), QStringList());
        QCOMPARE(soNhanVien(QStringLiteral("D2")), 1);

        nhanPhai(duoi, cot1(duoi->model()).indexOf(QStringLiteral("D1")));
        f.findChild<QAction *>(QStringLiteral("actionXoaThongTinNV"))->trigger();
        // Only one more notice, the confirmation, appears, so a delete that succeeds reports
        // nothing further. The row leaves both the table and the grid.
        QCOMPARE(rec.count(), 3);
        QCOMPARE(soNhanVien(QStringLiteral("D1")), 0);
        QVERIFY(!cot1(duoi->model()).contains(QStringLiteral("D1")));
        // Answering "Nope" deletes nothing.
        rec.answers << 1;
        nhanPhai(duoi, cot1(duoi->model()).indexOf(QStringLiteral("N1")));
        f.findChild<QAction *>(QStringLiteral("actionXoaThongTinNV"))->trigger();
        QCOMPARE(soNhanVien(QStringLiteral("N1")), 1);
        for (QMenu *m : f.findChildren<QMenu *>())
            m->close();
        // This file seeds its tables only once, and staffReport expects a lower list of exactly
        // N1, OB and X2. The two extra rows are therefore removed here.
        QCOMPARE(TestDb::exec({"delete from CHAMCONG", "delete from NHAN_VIEN where NHANVIENID in ('D1', 'D2')"}),
                 QString());
    }

    void withoutRightLoadsNothing()
    {
        // The search right alone, without xemChiTietNV, gives one notice at opening and empty
        // grids. Neither a "%" search nor ticking "all" loads any rows afterwards.
        datQuyen({"timvaxem"});
        NoticeRecorder rec;
        FormNhanVien f;
        QCOMPARE(rec.count(), 1);
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->rowCount(), 0);
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableViewChuaHD")->model()->rowCount(), 0);
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEdit")->setText(QStringLiteral("%"));
        QTest::mouseClick(TestFixture::conPhaiCo<QCheckBox>(&f, "checkBoxtatca"), Qt::LeftButton);
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableView")->model()->rowCount(), 0);
    }

    void staffReport()
    {
        // The report loads like the list window: 50 of PB1's 51 at first, 52 with "all" ticked and
        // 51 after unticking. Its lower grid holds the id in column 0, not 1, so cot1 serves here
        // only for counting.
        BaoCaoNhanVien b;
        auto *tren = TestFixture::conPhaiCo<QTableView>(&b, "tableView");
        auto *duoi = TestFixture::conPhaiCo<QTableView>(&b, "tableViewChuaHD");
        QCOMPARE(tren->model()->rowCount(), 50);
        QCOMPARE(cot1(duoi->model()).size(), 1);
        QCOMPARE(duoi->model()->index(0, 0).data().toString(), QStringLiteral("N1"));
        QVERIFY(tren->isColumnHidden(6) && duoi->isColumnHidden(6));
        QCOMPARE(tren->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Sổ BHXH"));
        QCOMPARE(tren->model()->headerData(24, Qt::Horizontal).toString(), QStringLiteral("Thâm niên"));
        QTest::mouseClick(TestFixture::conPhaiCo<QCheckBox>(&b, "checkBoxtatca"), Qt::LeftButton);
        QCOMPARE(tren->model()->rowCount(), 52);
        QStringList duoiTatCa;
        for (int r = 0; r < duoi->model()->rowCount(); ++r)
            duoiTatCa << duoi->model()->index(r, 0).data().toString();
        duoiTatCa.sort();
        // Never the resigned N2; split by current contract.
        QCOMPARE(duoiTatCa, (QStringList{"N1", "OB", "X2"}));
        QTest::mouseClick(TestFixture::conPhaiCo<QCheckBox>(&b, "checkBoxtatca"), Qt::LeftButton);
        QCOMPARE(tren->model()->rowCount(), 51);
    }
};

QTEST_MAIN(TestEmployeeList)
#include "tst_employee_list.moc"
