// The salary figures dialog, the pay-slip report window, the period totals
// window and the parameters form against the real database, with the rights
// that guard them.
#include "recordfixture.h"
#include "baocaoluong.h"
#include "calendarstate.h"
#include "dialogquydinhluong.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "thamsodialog.h"
#include "tong_hop_luong_phong_ban.h"
#include "testdb.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace {

// Reads the five pay figures of one employee row as 64-bit integers in a fixed order: base pay,
// time pay, responsibility allowance, hazard allowance, fuel allowance. Values read back after a
// save can then be compared as a whole list. If the query fails or no row matches, the list is
// empty, so a missing employee never equals a stored one.
QVariantList luong(const QString &nv)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select LUONG_CO_BAN, LUONG_THOI_GIAN, PHU_CAP_TRACH_NHIEM, PHU_CAP_DOC_HAI, PHU_CAP_XANG "
                             "from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(nv);
    if (!q.exec() || !q.next())
        return {};
    QVariantList v;
    for (int i = 0; i < 5; ++i)
        v << q.value(i).toLongLong();
    return v;
}

// Counts the employee rows so a check can prove that no row was added. The sum is selected but
// never read.
int soNhanVien()
{
    QSqlQuery q(QStringLiteral("select count(*), sum(LUONG_CO_BAN) from NHAN_VIEN"));
    // Gives -1 when the query yields no row, which can never match a real count.
    return q.next() ? q.value(0).toInt() : -1;
}

// Clicks the real OK button of the dialog's button box. This goes through the same signal path as
// a user, not through accept().
void nhanOk(QDialog &d)
{
    TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Returns the column-0 keys of every model row, sorted. The checks then do not depend on the order
// in which the server returns rows.
QStringList dongCot0(const QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    out.sort();
    return out;
}

} // namespace

// Each test runs against the live database. init() rebuilds the same periods, departments,
// employees and slips before each test, and cleanup() drops the granted rights afterwards.
class TestPayrollViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void salaryFiguresRefuseBadText_data();
    void salaryFiguresRefuseBadText();
    void salaryFiguresSave();
    void salaryFiguresRights();
    void reportWindow();
    void totalsWindow();
    void withoutRight();
    void parametersForm();
};

void TestPayrollViews::initTestCase()
{
    // Skips the whole case when no test database is configured, before anything tries to open it.
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    // Fixes the current year at 2024. The period lists then hold the 2024 periods of the seed
    // data.
    namHienTai = 2024;
}

void TestPayrollViews::init()
{
    // Empties every table the views read before each test, so no test sees rows left by another.
    // An empty string back means no error text, and any text fails the test.
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "CHAMCONG", "NHAN_VIEN", "CHUC_VU", "PHONG_BAN", "KY"}), QString());
    // The periods are inserted with ids 3, 1, 2, out of id order. totalsWindow relies on this when
    // it compares the combo's first entry with the server's first row. In period 2 the net pays
    // are 1,600,000,000 + 1,400,000,000 + 7,000,000 = 3,007,000,000, which is the total that
    // window must show. Period 3 holds only NV00001's slip. The period-1 slips all have a time pay
    // of 0.
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (3, 2024, 2, 'T2/2024'), "
                           "(1, 2023, 12, 'T12/2023'), (2, 2024, 1, 'T1/2024')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Phòng Một'), "
                           "('PB00002', 'Phòng Hai')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, LUONG_CO_BAN, LUONG_THOI_GIAN, "
                           "PHU_CAP_TRACH_NHIEM, PHU_CAP_DOC_HAI, PHU_CAP_XANG) values "
                           "('NV00001', 'An', 'PB00001', 5000000, 9000000, 300000, 200000, 1200000000), "
                           "('NV00002', 'Bình', 'PB00001', 4000000, 8000000, 0, 0, 0), "
                           "('NV00003', 'Châu', 'PB00002', 4000000, 8000000, 0, 0, 0)",
                           "insert into PHIEU_LUONG (NHANVIENID, KYID, LUONG_CO_BAN, LUONG_THOI_GIAN, DUOC_LANH) values "
                           "('NV00001', 2, 5000000, 9000000, 1600000000), ('NV00002', 2, 4000000, 8000000, 1400000000), "
                           "('NV00003', 2, 4000000, 8000000, 7000000), ('NV00001', 3, 5000000, 9000000, 8000000), "
                           "('NV00001', 1, 5000000, 0, 100), ('NV00002', 1, 4000000, 0, 100)"}),
             QString());
    // Period 2 (T1/2024) is the current period, which is why the report window opens on T1/2024.
    kyHienTai = 2;
    // Grants both the viewing right and the salary-figures right, so every view opens with data
    // unless a test narrows the rights.
    TestFixture::datQuyen({"xemTinhLuong", "quyDinhLuong"});
}

void TestPayrollViews::cleanup()
{
    // Drops the rights after each test, so a test that narrows them cannot leak into the next one.
    danhSachQuyen.reset();
}

void TestPayrollViews::salaryFiguresRefuseBadText_data()
{
    QTest::addColumn<QString>("truong");
    QTest::addColumn<QString>("text");
    QTest::newRow("dots") << "lineEditLuongCoBan" << "5.000.000";
    QTest::newRow("commas") << "lineEditLuongThoiGian" << "5,000,000";
    // One past the largest 32-bit int (2147483647), which salaryFiguresSave shows is still
    // accepted.
    QTest::newRow("too large") << "lineEditPhuCapTN" << "2147483648";
    // An empty field counts as bad text, not as zero.
    QTest::newRow("empty") << "lineEditPhuCapDH" << "";
    QTest::newRow("negative") << "lineEditLuongCoBan" << "-5";
}

// A figure that is no whole number in range is refused with a message that
// names the field; the dialog stays open with the text and nothing is saved.
void TestPayrollViews::salaryFiguresRefuseBadText()
{
    QFETCH(QString, truong);
    QFETCH(QString, text);
    // The row is read before the dialog exists, so the final check proves that the refused OK
    // wrote nothing at all.
    const QVariantList truoc = luong("NV00001");
    NoticeRecorder rec;
    DialogQuyDinhLuong d(QStringLiteral("NV00001"));
    // The dialog is shown so that isVisible() below can tell a dialog that stayed open from one
    // that closed.
    d.show();
    auto *o = TestFixture::conPhaiCo<QLineEdit>(&d, truong.toLatin1().constData());
    o->setText(text);
    nhanOk(d);
    // Exactly one notice: the refusal message. A second notice would mean the dialog also reported
    // a failed save.
    QCOMPARE(rec.count(), 1);
    QVERIFY(d.isVisible());
    QCOMPARE(o->text(), text);
    QCOMPARE(luong("NV00001"), truoc);
}

void TestPayrollViews::salaryFiguresSave()
{
    NoticeRecorder rec;
    {
        // The dialog loads the employee's figures when it is constructed, before it is shown. The
        // fields are therefore checked first.
        DialogQuyDinhLuong d(QStringLiteral("NV00001"));
        QCOMPARE(d.windowTitle(), QString("Cập nhật lương cho nhân viên: An"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLuongCoBan")->text(), QString("5000000"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditPhuCapTN")->text(), QString("300000"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditPhuCapDH")->text(), QString("200000"));
        // A fuel allowance above the old cap of 999,999,999 shows and is kept.
        QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxPhuCapXang")->value(), 1200000000);
        d.show();
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLuongCoBan")->setText(QStringLiteral("6000000"));
        // The largest 32-bit int is accepted in the time-pay field.
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLuongThoiGian")->setText(QStringLiteral("2147483647"));
        nhanOk(d);
        // A valid OK closes the dialog and accepts it.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    // The check runs after the block, so the dialog has been destroyed. The three untouched
    // allowances and the 1,200,000,000 fuel allowance are stored unchanged next to the two edited
    // figures.
    QCOMPARE(luong("NV00001"), (QVariantList{6000000, 2147483647, 300000, 200000, 1200000000}));

    // Cancel writes nothing.
    {
        DialogQuyDinhLuong d(QStringLiteral("NV00002"));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLuongCoBan")->setText(QStringLiteral("1"));
        // The dialog is never shown here. Cancel still has to discard the edited base pay.
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }
    QCOMPARE(luong("NV00002"), (QVariantList{4000000, 8000000, 0, 0, 0}));

    // An id without an employee row: said, not opened; its OK changes no row.
    {
        // Opening the dialog for an id with no employee row posts the load notice at once, from
        // the constructor.
        DialogQuyDinhLuong d(QStringLiteral("NV09999"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Không tải được dữ liệu|Không tải được nhân viên NV09999: "
                                                         "không có trong cơ sở dữ liệu (có thể đã bị xóa).")});
        // exec() returns Rejected without any click, so the dialog never stays open for a missing
        // employee.
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(d.windowTitle(), QString("Cập nhật lương cho nhân viên: "));
        // The fields keep zero defaults and the title keeps an empty name.
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLuongCoBan")->text(), QString("0"));
        QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxPhuCapXang")->value(), 0);
        // Clicking OK on this dialog still accepts it. The checks after the block prove that this
        // creates no row and changes no other employee.
        nhanOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(soNhanVien(), 3);
    QCOMPARE(luong("NV00002"), (QVariantList{4000000, 8000000, 0, 0, 0}));
    QCOMPARE(luong("NV00003"), (QVariantList{4000000, 8000000, 0, 0, 0}));
    // The single notice over the whole test is the load notice. Neither the save nor the cancel
    // posts one.
    QCOMPARE(rec.count(), 1);
}

// The two routes: "quyDinhLuong" (employee list) or "qlQuyetDinh" (decisions
// register); with neither nothing is saved.
void TestPayrollViews::salaryFiguresRights()
{
    struct Ca
    {
        QStringList quyen;
        bool luu;
    };
    // The case order matters. The first two cases each store a new base pay, and the third case,
    // which has neither right, must leave the value from the second.
    const Ca ca[] = {{{"qlQuyetDinh"}, true}, {{"quyDinhLuong"}, true}, {{"xemTinhLuong"}, false}};
    // Each case writes the next value: 101, then 102, then 103. With the third case refused, the
    // stored base pay stays at 102, which is luongMoi - 1.
    int luongMoi = 100;
    for (const Ca &c : ca) {
        TestFixture::datQuyen(c.quyen);
        NoticeRecorder rec;
        DialogQuyDinhLuong d(QStringLiteral("NV00002"));
        // Without either right the dialog posts its refusal notice at construction. With either
        // right it posts none.
        QCOMPARE(rec.count(), c.luu ? 0 : 1);
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLuongCoBan")->setText(QString::number(++luongMoi));
        nhanOk(d);
        // When saving is refused, the expected value is the one stored by the previous case.
        QCOMPARE(luong("NV00002").value(0).toInt(), c.luu ? luongMoi : luongMoi - 1);
    }
}

void TestPayrollViews::reportWindow()
{
    NoticeRecorder rec;
    BaoCaoLuong w;
    auto *view = TestFixture::conPhaiCo<QTableView>(&w, "tableView");
    // The window opens on the first department and the current period.
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&w, "comboBoxPhongBan")->currentText(), QString("Phòng Một"));
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&w, "comboBoxKy")->currentText(), QString("T1/2024"));
    // Only the period-2 slips of department PB00001 are listed. NV00003's slip belongs to PB00002.
    QCOMPARE(dongCot0(w.danhSach()), (QStringList{"NV00001", "NV00002"}));
    // The model keeps all 34 statement columns. The grid only hides some of them, so column
    // numbers such as 28 stay valid.
    QCOMPARE(w.danhSach()->columnCount(), 34);
    QStringList hien;
    for (int c = 0; c < 34; ++c)
        if (!view->isColumnHidden(c))
            hien << w.danhSach()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(hien, (QStringList{"MS", "Họ tên", "Lương CB", "Lương TG", "Lương thực tế", "Số Ngày", "Thưởng-Lễ",
                                "Tổng Thu Nhập", "Thực Lãnh", "TNCN-Tổng chưa giảm trừ", "TNCN-Số người giảm trừ",
                                "Số tiền giảm trừ", "Số tiền tính thuế", "TNCN phải đóng"}));
    // Finds NV00001's row, because the model does not guarantee row order.
    const int an = w.danhSach()->index(0, 0).data().toString() == "NV00001" ? 0 : 1;
    // Column 28 holds the net pay, grouped with commas: 1600000000 reads as "1,600,000,000".
    QCOMPARE(w.danhSach()->index(an, 28).data().toString(), QString("1,600,000,000"));

    // A change of period alone refreshes the grid. The refreshes keep the
    // column texts and the hidden columns and do not set them again (each
    // text set would have the grid measure its rows anew).
    QSignalSpy tieuDeDoi(w.danhSach(), &QAbstractItemModel::headerDataChanged);
    TestFixture::conPhaiCo<QComboBox>(&w, "comboBoxKy")->setCurrentText(QStringLiteral("T2/2024"));
    // In period 3 only NV00001 has a slip.
    QCOMPARE(dongCot0(w.danhSach()), QStringList{"NV00001"});
    QVERIFY(!view->isColumnHidden(28));
    QVERIFY(view->isColumnHidden(6));
    // Index 1 is PB00002, which has no slip in period 3.
    TestFixture::conPhaiCo<QComboBox>(&w, "comboBoxPhongBan")->setCurrentIndex(1);
    // An empty result keeps the full set of 34 columns with their texts, as the next checks show.
    QCOMPARE(w.danhSach()->rowCount(), 0);
    QCOMPARE(w.danhSach()->columnCount(), 34);
    // No header text was set again across both refreshes.
    QCOMPARE(tieuDeDoi.count(), 0);
    QCOMPARE(w.danhSach()->headerData(33, Qt::Horizontal).toString(), QStringLiteral("TNCN phải đóng"));
    QVERIFY(view->isColumnHidden(6));
    QCOMPARE(rec.count(), 0);
}

void TestPayrollViews::totalsWindow()
{
    NoticeRecorder rec;
    // The window fills its period combo on construction.
    tong_hop_luong_phong_ban d;
    auto *ky = TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxKy");
    // The first period the server returns, not the current one.
    QSqlQuery dau(QStringLiteral("select DIEN_GIAI from KY"));
    QVERIFY(dau.next());
    QCOMPARE(ky->currentIndex(), 0);
    QCOMPARE(ky->currentText(), dau.value(0).toString());

    ky->setCurrentText(QStringLiteral("T1/2024"));
    // The totals come back as a single row for the whole period.
    QCOMPARE(d.tongHop()->rowCount(), 1);
    QCOMPARE(d.tongHop()->headerData(0, Qt::Horizontal).toString(), QString("Tổng NV"));
    QCOMPARE(d.tongHop()->index(0, 0).data().toInt(), 3);
    // The net-pay column is looked up by its name. indexOf gives -1 when the name is missing, and
    // > 0 also shows that the column is not the head count.
    const int duocLanh = d.tongHop()->record().indexOf(QStringLiteral("Được lãnh"));
    QVERIFY(duocLanh > 0);
    // The sum over the three period-2 slips: 1,600,000,000 + 1,400,000,000 + 7,000,000.
    QCOMPARE(d.tongHop()->index(0, duocLanh).data().toString(), QString("3,007,000,000"));

    // Every slip with a time pay of 0: headers, no row.
    ky->setCurrentText(QStringLiteral("T12/2023"));
    // Every slip in T12/2023 has a time pay of 0. The result is no row, yet the 34 column headers
    // are still present.
    QCOMPARE(d.tongHop()->rowCount(), 0);
    QCOMPARE(d.tongHop()->columnCount(), 34);
    QCOMPARE(rec.count(), 0);
}

void TestPayrollViews::withoutRight()
{
    // Only the salary-figures right is granted here, not the viewing right.
    TestFixture::datQuyen({"quyDinhLuong"});
    NoticeRecorder rec;
    BaoCaoLuong w;
    // Without the viewing right both windows stay empty. They fill neither the grid nor the period
    // combo.
    QCOMPARE(w.danhSach()->rowCount(), 0);
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&w, "comboBoxKy")->count(), 0);
    tong_hop_luong_phong_ban d;
    QCOMPARE(d.tongHop()->rowCount(), 0);
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxKy")->count(), 0);
    // Each window posts exactly one refusal notice when it is constructed.
    QCOMPARE(rec.count(), 2);
    QCOMPARE(rec.notices.first().title, QString("Không có quyền"));
}

void TestPayrollViews::parametersForm()
{
    ThamSoDialog d;
    // The parameters form opens at a fixed size, and its widgets carry the limits and suffixes
    // checked below.
    QCOMPARE(d.size(), QSize(702, 450));
    QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBox_15")->value(), 0);
    QCOMPARE(TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBox_7")->suffix(), QString("%"));
    QCOMPARE(TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBoxTONGBHLd")->maximum(), 100.0);
    QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxTrucLe")->maximum(), 999999999);
}

QTEST_MAIN(TestPayrollViews)
#include "tst_payroll_views.moc"
