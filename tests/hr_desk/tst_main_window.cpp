// The HR main window: actions by rights, greeting, current pay period and
// the opening of its sub-windows, against the real database.
#include "recordfixture.h"
#include "calendarstate.h"
#include "chamcong.h"
#include "clickable.h"
#include "dialogbaotri.h"
#include "dialogcloser.h"
#include "formnhanvien.h"
#include "formchamcong.h"
#include "formquanlyquyetdinh.h"
#include "loginstate.h"
#include "lrreportrecorder.h"
#include "mainwindow.h"
#include "namedsheet.h"
#include "noticerecorder.h"
#include "testdb.h"
#include "xlsxdocument.h"

#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include <functional>

namespace {

// The gated actions and the menu "Báo cáo" (object names).
const QStringList kCoKhoa = {"actionTai_Khoan",    "actionQuyen",           "actionHop_dong",
                             "actionT_m_ng",       "actionNgh_l_u",         "actionTuy_n_nh_n_vi_n",
                             "actionQuan_Ly_Luong", "actionThuong",          "actionSQL",
                             "actionHoc_thu_viec", "actionTh_ng_n_h_ng",    "menuB_o_c_o",
                             "actionT_m_ng_t_1",   "actionS_a_m_u_b_o_c_o", "actionNhanVien",
                             "actionNgay_phep"};

// Returns the enabled state of a menu or action by object name. Menus are looked up first because
// "menuB_o_c_o" is a QMenu. A name that is not found aborts the whole run through qFatal, so a
// renamed object cannot pass silently.
bool batTat(MainWindow &w, const QString &ten)
{
    if (auto *m = w.findChild<QMenu *>(ten))
        return m->isEnabled();
    auto *a = w.findChild<QAction *>(ten);
    if (!a)
        qFatal("missing %s", qPrintable(ten));
    return a->isEnabled();
}

// Runs the deletions queued by deleteLater, such as windows closed with WA_DeleteOnClose. Later
// QPointer checks then see them gone without an event loop.
void xoaHoan() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every key the HR desk tests.
const QStringList kMoiQuyen = {"taoTK",     "Quyen",     "qlHD",       "qlTamUng",     "qlNghiLuu",
                               "qlTuyenNV", "xemTinhLuong", "qlthuong", "SSQL",         "qlThuViec",
                               "qlQuyetDinh", "chinhmaubc", "xemChiTietNV", "xemnpconlai", "quyDinhLuong"};

// Logs a user in with these keys and, unless without it, the attendance list
// of the department PB1.
void dangNhapVoi(const QStringList &keys, bool coChamCong)
{
    // Each key is set to true. The attendance entry maps department PB1 to "Kho". The object is
    // passed as a one-element list for user "a".
    QJsonObject o;
    for (const QString &k : keys)
        o.insert(k, true);
    if (coChamCong)
        o.insert(QStringLiteral("chamCong"), QJsonObject{{"PB1", "Kho"}});
    TestFixture::dangNhap(QStringLiteral("a"), QStringLiteral("A"), {o});
}

// One of the imports that sit outside the menus: where it is started (an
// action of the window, or a button of the maintenance dialog), the right it
// takes, a workbook that changes employee NV1, and the value it changes.
struct NhapAn {
    // Object name of the window action that is triggered first.
    QString hanhDong;
    QString nut; // empty: the action itself imports
    // The key removed from the full set to test the refusal.
    QString quyen;
    // Writes the workbook to the given path and reports whether every write and the save
    // succeeded.
    std::function<bool(const QString &)> taoSo;
    // A query for one value of NV1, read before and after the import.
    QString cauDoc;
    // The value expected after a successful import. The seed data gives a different value, so a
    // skipped import cannot pass.
    QString giaTriMoi;
};

// Any name other than the three checked returns the salary import, started from the maintenance
// dialog's "pushButton" with the quyDinhLuong key.
NhapAn nhapAnTheoTen(const QString &ten)
{
    if (ten == QLatin1String("attendance"))
        return {"actionB_o_tr", QString(), "chamCong",
                [](const QString &tep) {
                    // Row 9 holds NV1 in column 2 and a lower-case mark in column 25, which is
                    // expected back in CONGCHINH as "P" for period 8.
                    QXlsx::Document so;
                    // Period 8 is August 2025: its first day, 26/7, in Y.
                    return so.write(9, 2, QStringLiteral("NV1")) && so.write(9, 25, QStringLiteral("p"))
                           && TestWorkbook::saveWithSheetName(so, tep, QStringLiteral("8.2025"));
                },
                "select JSON_VALUE(N1, '$.CONGCHINH') from CHAMCONG where NHANVIENID = 'NV1' and KYID = 8", "P"};
    if (ten == QLatin1String("contracts"))
        return {"actionImport_hop_dong", QString(), "qlHD",
                [](const QString &tep) {
                    QXlsx::Document so;
                    // The sheet must be named "2016". One row carries the employee, a contract id
                    // in column 6 and a salary in column 21. The read-back joins HOP_DONG and
                    // NHAN_VIEN, so both tables must change.
                    return so.write(2, 2, QStringLiteral("NV1")) && so.write(2, 6, QStringLiteral("HD-MOI"))
                           && so.write(2, 21, 1000001) && TestWorkbook::saveWithSheetName(so, tep, QStringLiteral("2016"));
                },
                "select concat(h.HOPDONGID, ' ', n.LUONG_CO_BAN) from NHAN_VIEN n left join HOP_DONG h "
                "on h.NHANVIENID = n.NHANVIENID where n.NHANVIENID = 'NV1'",
                "HD-MOI 1000001"};
    if (ten == QLatin1String("dates"))
        return {"actionMo_form_bao_tri", "pushButtonNgaySinhVaolam", "xemChiTietNV",
                [](const QString &tep) {
                    QXlsx::Document so;
                    // Column 7 carries the start date and column 8 the birth date. The query reads
                    // birth date first, so the expected string lists them in reverse column order.
                    return so.write(4, 2, QStringLiteral("NV1")) && so.write(4, 7, QDate(2012, 4, 2))
                           && so.write(4, 8, QDate(1990, 5, 3))
                           && TestWorkbook::saveWithSheetName(so, tep, QStringLiteral("Goc"));
                },
                "select concat(NGAY_SINH, ' ', NGAY_VAO) from NHAN_VIEN where NHANVIENID = 'NV1'",
                "1990-05-03 2012-04-02"};
    return {"actionMo_form_bao_tri", "pushButton", "quyDinhLuong",
            [](const QString &tep) {
                QXlsx::Document so;
                // This workbook keeps the default sheet name and is saved with saveAs, unlike the
                // three that need a named sheet.
                return so.write(7, 2, QStringLiteral("NV1")) && so.write(7, 5, 1000001) && so.saveAs(tep);
            },
            "select LUONG_CO_BAN from NHAN_VIEN where NHANVIENID = 'NV1'", "1000001"};
}

// Counts the visible top-level widgets of type W. Hidden ones are skipped, so windows that are
// closed but not yet deleted are not counted.
template <typename W> int soCuaSo()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<W *>(w) && w->isVisible())
            ++n;
    return n;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests and empties KY, so no period row exists at the start.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        QCOMPARE(TestDb::clear({"KY"}), QString());
    }
    // Resets the rights and closes every visible top-level window, including those opened outside
    // the main window. It then runs the queued deletions and empties KY, which currentPeriod and
    // the import tests fill.
    void cleanup()
    {
        danhSachQuyen.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        xoaHoan();
        TestDb::clear({"KY"});
    }

    // Checks the window as built, before any login or rights update.
    void asBuilt()
    {
        MainWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Nhân Sự"));
        QCOMPARE(w.size(), QSize(814, 399));
        QCOMPARE(w.loiChao()->text(), QStringLiteral("Bạn chưa đăng nhập"));
        QCOMPARE(namHienTai, QDate::currentDate().year());
        const QList<QAction *> hanhDong = w.findChildren<QAction *>(QRegularExpression("^action"));
        // Only the QActions whose object names start with "action" are counted.
        QCOMPARE(hanhDong.size(), 37);
        // Qt reports a hidden action as disabled.
        for (QAction *a : hanhDong)
            QVERIFY2(a->isEnabled() == (a->isVisible() && a->objectName() != QLatin1String("actionQuan_Ly_Luong")),
                     qPrintable(a->objectName()));
        QVERIFY(!w.findChild<QAction *>("actionChuc_vu")->isVisible());
        QVERIFY(!w.findChild<QAction *>("actionH_a_n")->isVisible());
        // The tool bar and the menus in order.
        QStringList thanhCongCu;
        for (QAction *a : w.findChild<QToolBar *>("toolBar")->actions())
            thanhCongCu << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Separators appear as "-", so the comparison also checks where they sit.
        QCOMPARE(thanhCongCu, QStringList({"Đổi mật khâu", "-", "DS Nhân viên", "Chấm công", "-", "Tính lương"}));
        QStringList menu;
        for (QAction *a : w.menuBar()->actions())
            menu << a->text();
        QCOMPARE(menu, QStringList({"&Cài đặt", "Hệ thố&ng", "Quản lý", "Báo cáo", "Th&ông tin"}));
    }

    // Each row gives the keys granted and the entries of kCoKhoa that should end up enabled. Every
    // other entry of kCoKhoa must be disabled.
    void rights_data()
    {
        QTest::addColumn<QStringList>("quyen");
        QTest::addColumn<QStringList>("bat");
        QTest::newRow("none") << QStringList() << QStringList();
        // Payroll alone opens three entries, but not the template editor, which takes chinhmaubc.
        QTest::newRow("payroll without templates")
            << QStringList({"xemTinhLuong"})
            << QStringList({"actionQuan_Ly_Luong", "menuB_o_c_o", "actionT_m_ng_t_1"});
        QTest::newRow("templates and decisions")
            << QStringList({"chinhmaubc", "qlQuyetDinh", "qlthuong"})
            << QStringList({"actionS_a_m_u_b_o_c_o", "actionTh_ng_n_h_ng", "actionThuong"});
        // Keys that differ only in letter case enable nothing, so matching is case-sensitive.
        QTest::newRow("case matters") << QStringList({"QLthuong", "quyen", "ssql"}) << QStringList();
        // All 14 keys together enable all 16 gated entries.
        QTest::newRow("all") << QStringList({"taoTK", "Quyen", "qlHD", "qlTamUng", "qlNghiLuu", "qlTuyenNV",
                                             "xemTinhLuong", "qlthuong", "SSQL", "qlThuViec", "qlQuyetDinh",
                                             "chinhmaubc", "xemChiTietNV", "xemnpconlai"})
                             << kCoKhoa;
    }
    // Both lists are sorted, so the order of kCoKhoa does not matter. The five ungated actions
    // must stay enabled in every row, including the row with no keys.
    void rights()
    {
        QFETCH(QStringList, quyen);
        QFETCH(QStringList, bat);
        MainWindow w;
        TestFixture::datQuyen(quyen);
        w.capnhatPhanQuyen(QStringLiteral("admin"));
        QStringList thuc;
        for (const QString &ten : kCoKhoa)
            if (batTat(w, ten))
                thuc << ten;
        QStringList mongDoi = bat;
        std::sort(thuc.begin(), thuc.end());
        std::sort(mongDoi.begin(), mongDoi.end());
        QCOMPARE(thuc, mongDoi);
        for (const char *ten : {"actionNhapHang", "actionTh_ng_l", "actionDan_nhap", "actionAbout", "actionAbout_Qt"})
            QVERIFY2(batTat(w, QLatin1String(ten)), ten);
        QCOMPARE(w.loiChao()->text(), QStringLiteral("Xin chào! admin"));
    }

    // Row 500 carries the year and month that currentPeriodMonth gives for today. Row 501 has the
    // same month as today but the year before row 500's, so only 500 should be picked.
    void currentPeriod()
    {
        const QDate homNay = QDate::currentDate();
        const QDate thang = currentPeriodMonth(homNay);
        MainWindow w;
        // Without a row the period stays as it was.
        kyHienTai = 77;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        QCOMPARE(kyHienTai, 77);

        QCOMPARE(TestDb::exec({QStringLiteral("insert into KY (KYID, NAM, THANG) values (500, %1, %2), (501, %3, %4)")
                                   .arg(thang.year())
                                   .arg(thang.month())
                                   .arg(thang.year() - 1)
                                   .arg(homNay.month())}),
                 QString());
        w.capnhatPhanQuyen(QStringLiteral("a"));
        QCOMPARE(kyHienTai, 500);

        // A year left over from before New Year is replaced by today's.
        kyHienTai = 1;
        // Setting last year checks that namHienTai is refreshed from today before the period is
        // looked up. Otherwise 500 would not be found.
        namHienTai = homNay.year() - 1;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        QCOMPARE(namHienTai, homNay.year());
        QCOMPARE(kyHienTai, 500);
    }

    // Both actions reuse an existing sub-window instead of opening a second one. The rights are
    // granted through datQuyen.
    void singleSubWindows()
    {
        NoticeRecorder hop;
        TestFixture::datQuyen({"xemChiTietNV", "chamCong"});
        MainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        w.show();
        auto *mdi = w.findChild<QMdiArea *>("mdiArea");
        QAction *nhanVien = w.findChild<QAction *>("actionNhanVien");
        nhanVien->trigger();
        nhanVien->trigger();
        // The second trigger finds the open sub-window, so only one exists.
        QCOMPARE(mdi->subWindowList().size(), 1);
        QPointer<FormNhanVien> form = qobject_cast<FormNhanVien *>(mdi->subWindowList().first()->widget());
        QVERIFY(form);
        QVERIFY(mdi->subWindowList().first()->isMaximized());
        mdi->subWindowList().first()->close();
        xoaHoan();
        // Closing the sub-window and running the queued deletions destroys the form, so the next
        // trigger builds a new one.
        QVERIFY(form.isNull());
        QCOMPARE(mdi->subWindowList().size(), 0);
        nhanVien->trigger();
        QCOMPARE(mdi->subWindowList().size(), 1);
        QPointer<FormNhanVien> form2 = qobject_cast<FormNhanVien *>(mdi->subWindowList().first()->widget());
        QVERIFY(form2);

        // The attendance form is not deleted on close, its sub-window is.
        QAction *chamCong = w.findChild<QAction *>("actionNhapHang");
        chamCong->trigger();
        QCOMPARE(mdi->subWindowList().size(), 2);
        QMdiSubWindow *sub = mdi->activeSubWindow();
        QPointer<FormChamCong> cc = qobject_cast<FormChamCong *>(sub->widget());
        QVERIFY(cc);
        QVERIFY(!cc->testAttribute(Qt::WA_DeleteOnClose));
        nhanVien->trigger();
        // Triggering the employee action again activates form2 instead of creating a form.
        QCOMPARE(qobject_cast<FormNhanVien *>(mdi->activeSubWindow()->widget()), form2.data());
        chamCong->trigger();
        QCOMPARE(mdi->subWindowList().size(), 2);
        QCOMPARE(mdi->activeSubWindow(), sub);
        // Still in front once the main window has become active.
        QTest::qWait(300);
        QCOMPARE(mdi->activeSubWindow(), sub);
        QVERIFY(sub->isMaximized());
        // The action whose sub-window is active is bold in its menu and on the tool bar, and the
        // other actions are not.
        QVERIFY(chamCong->font().bold());
        QVERIFY(!nhanVien->font().bold());
        QVERIFY(!w.findChild<QAction *>("actionQuan_Ly_Luong")->font().bold());
        auto *thanh = w.findChild<QToolBar *>("toolBar");
        QVERIFY(thanh->widgetForAction(chamCong)->font().bold());
        QVERIFY(!thanh->widgetForAction(nhanVien)->font().bold());
        sub->close();
        xoaHoan();
        // The form lacks WA_DeleteOnClose but is still destroyed as a child of its deleted
        // sub-window. The next trigger opens a fresh one, back to two.
        QVERIFY(cc.isNull());
        chamCong->trigger();
        QCOMPARE(mdi->subWindowList().size(), 2);
    }

    // Four rows: each guarded action with and without its key.
    void guardedSlots_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withKey");
        for (const bool co : {false, true}) {
            QTest::addRow("connection settings %s", co ? "with SSQL" : "without SSQL")
                << "actionSQL" << "SSQL" << co;
            QTest::addRow("report designer %s", co ? "with chinhmaubc" : "without chinhmaubc")
                << "actionS_a_m_u_b_o_c_o" << "chinhmaubc" << co;
        }
    }
    // The connection settings and the report designer check their key where
    // they open, also when their action is triggered while disabled: a user
    // without it gets the refusal and nothing opens.
    void guardedSlots()
    {
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(bool, withKey);
        NoticeRecorder hop;
        DialogCloser closer;
        LimeReport::ReportRecorder baoCao;
        // The base set holds both keys, so removing one leaves the other action unaffected.
        QStringList quyen = {"taoTK", "Quyen", "qlHD", "xemTinhLuong", "SSQL", "chinhmaubc", "xemChiTietNV"};
        if (!withKey)
            quyen.removeAll(key);
        TestFixture::datQuyen(quyen);
        MainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        w.show();
        QAction *a = w.findChild<QAction *>(action);
        // The enabled state follows the key. The trigger is still sent while the action is
        // disabled, so the slot's own check is what is tested.
        QCOMPARE(a->isEnabled(), withKey);
        a->trigger();
        QTest::qWait(50);
        // The designer is reached through the report library, seen as one recorded call. The
        // settings open the "Dialog_setting" dialog.
        const bool moThietKe = action == QLatin1String("actionS_a_m_u_b_o_c_o");
        if (!withKey) {
            QCOMPARE(hop.count(), 1);
            QCOMPARE(hop.lastTitle(), QStringLiteral("Không có quyền"));
            // The refusal quotes the missing key in double quotes.
            QVERIFY2(hop.lastText().contains(QLatin1Char('"') + key + QLatin1Char('"')), qPrintable(hop.lastText()));
            QVERIFY(closer.dialogs.isEmpty());
            QVERIFY(baoCao.calls().isEmpty());
        } else {
            QCOMPARE(hop.count(), 0);
            QCOMPARE(closer.dialogs, moThietKe ? QStringList() : QStringList{"Dialog_setting"});
            QCOMPARE(baoCao.calls().size(), moThietKe ? 1 : 0);
        }
        // Neither action opens an MDI sub-window in any row.
        QVERIFY(w.findChild<QMdiArea *>("mdiArea")->subWindowList().isEmpty());
    }

    // Each trigger creates another decisions window that has no parent and is deleted on close, so
    // two triggers give two visible windows.
    void newWindows()
    {
        NoticeRecorder hop;
        TestFixture::datQuyen({"qlQuyetDinh"});
        MainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        QAction *quyetDinh = w.findChild<QAction *>("actionTh_ng_n_h_ng");
        quyetDinh->trigger();
        quyetDinh->trigger();
        QCOMPARE(soCuaSo<FormQuanLyQuyetDinh>(), 2);
        for (QWidget *c : QApplication::topLevelWidgets())
            if (qobject_cast<FormQuanLyQuyetDinh *>(c))
                QVERIFY(c->testAttribute(Qt::WA_DeleteOnClose) && !c->parent());
        QCOMPARE(hop.count(), 0);
    }

    // A launcher triggers only what a user can reach: the actions in no
    // menu, tool bar or button never, whatever the rights; the others as the
    // rights and their menus leave them.
    void launcherReach_data()
    {
        // The Launcher value is stored as an int so it can be a test data column.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("quyen");
        QTest::addColumn<int>("reach");
        // These four stay unreachable even with every key.
        for (const char *a : {"actionB_o_tr", "actionImport_hop_dong", "actionMo_form_bao_tri", "actionQuan_ly_NKH"})
            QTest::addRow("%s, every right", a) << a << kMoiQuyen << int(Launcher::NoPlace);
        QTest::newRow("employee list with its right") << "actionNhanVien" << QStringList{"xemChiTietNV"}
                                                      << int(Launcher::Clickable);
        QTest::newRow("employee list without") << "actionNhanVien" << QStringList() << int(Launcher::Disabled);
        // dangNhapVoi always grants the PB1 attendance list in this test, so an empty key list
        // still leaves attendance clickable.
        QTest::newRow("attendance, no key") << "actionNhapHang" << QStringList() << int(Launcher::Clickable);
        // A hidden action is reported as disabled, even with every key.
        QTest::newRow("position, hidden") << "actionChuc_vu" << kMoiQuyen << int(Launcher::Disabled);
        // The salary report sits in a menu that stays locked without xemTinhLuong.
        QTest::newRow("salary report, menu locked") << "actionL_ng_theo_ph_ng" << QStringList()
                                                    << int(Launcher::InDisabledPlace);
        QTest::newRow("salary report, menu open") << "actionL_ng_theo_ph_ng" << QStringList{"xemTinhLuong"}
                                                  << int(Launcher::Clickable);
    }
    void launcherReach()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, quyen);
        QFETCH(int, reach);
        dangNhapVoi(quyen, true);
        MainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        QCOMPARE(int(Launcher::whyNotClickable(w.findChild<QAction *>(action))), reach);
    }

    // The actions no user reaches are the four with slots and the nine
    // without.
    void actionsInNoPlace()
    {
        // Every key plus the attendance list is granted, so anything still unreachable has no
        // place at all. Both lists are sorted before the comparison.
        dangNhapVoi(kMoiQuyen, true);
        MainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        QStringList khongCho;
        for (QAction *a : w.findChildren<QAction *>(QRegularExpression("^action")))
            if (Launcher::whyNotClickable(a) == Launcher::NoPlace)
                khongCho << a->objectName();
        khongCho.sort();
        QStringList mongDoi = {"actionQuan_ly_NKH", "actionB_o_tr",         "actionImport_hop_dong",
                               "actionMo_form_bao_tri", "actionNhap_thuoc", "actionTC_cho_tre_em",
                               "actionBenh_truyen_nhiem", "actionNhap_Hang", "actionPhieu_chi",
                               "actionKhach_Hang", "actionGia",             "actionNhom_Hang_Hoa",
                               "actionHang_Hoa"};
        mongDoi.sort();
        QCOMPARE(khongCho, mongDoi);
    }

    void hiddenImportsNeedTheirRight_data()
    {
        // Eight rows: each of the four imports with and without its key.
        QTest::addColumn<QString>("nhap");
        QTest::addColumn<bool>("coQuyen");
        for (const char *n : {"attendance", "contracts", "dates", "salaries"}) {
            QTest::addRow("%s without its right", n) << n << false;
            QTest::addRow("%s with its right", n) << n << true;
        }
    }
    // The attendance and contract imports of the window and the two imports
    // of the maintenance dialog check their right before the file dialog: a
    // user without it is told why, sees no file dialog and NV1 keeps its
    // data; a user with it imports the workbook.
    void hiddenImportsNeedTheirRight()
    {
        QFETCH(QString, nhap);
        QFETCH(bool, coQuyen);
        const NhapAn n = nhapAnTheoTen(nhap);
        // The tables are cleared for each row, so NV1 starts from the same seed. KY is emptied by
        // cleanup.
        QCOMPARE(TestDb::clear({"CHAMCONG", "HOP_DONG", "NHAN_VIEN", "PHONG_BAN"}), QString());
        // The seeded salary and dates differ from the workbook values, so the before and after
        // reads can tell an import apart from no change.
        QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (8, 2025, 8, 'T8')",
                               "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB1', 'Kho')",
                               "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, LUONG_CO_BAN, NGAY_SINH, "
                               "NGAY_VAO) values ('NV1', 'An', 'PB1', 15000000, '1980-01-01', '2010-01-01')"}),
                 QString());
        {
            // NV1 gets an attendance row for period 8 beforehand, so the attendance read has a
            // value before the import.
            ChamCong c(8);
            c.taoCongMacDinh();
            c.nhanVienId = QStringLiteral("NV1");
            c.tinhToan();
            QVERIFY(c.them());
        }
        QTemporaryDir dir;
        const QString tep = dir.filePath(QStringLiteral("so.xlsx"));
        QVERIFY(n.taoSo(tep));
        const QString truoc = TestFixture::giaTri(n.cauDoc).toString();
        QVERIFY(truoc != n.giaTriMoi);

        // Every other right: only the one this import takes is missing.
        QStringList quyen = kMoiQuyen;
        if (!coQuyen)
            quyen.removeAll(n.quyen);
        // The attendance list is withheld only when the chamCong import is tested without its key.
        // The other imports keep it, so exactly one right is missing.
        dangNhapVoi(quyen, coQuyen || n.quyen != QLatin1String("chamCong"));
        MainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("a"));
        w.show();
        NoticeRecorder hop;
        DialogCloser dong;
        // A single handler answers the file dialog with the workbook path. A refused import must
        // open no dialog at all.
        dong.handlers << DialogCloser::fileChosen(tep);
        w.findChild<QAction *>(n.hanhDong)->trigger();
        // The maintenance imports start from a button of the DialogBaoTri opened by the action.
        if (!n.nut.isEmpty()) {
            auto *baoTri = w.findChild<DialogBaoTri *>();
            QVERIFY(baoTri);
            TestFixture::conPhaiCo<QPushButton>(baoTri, qPrintable(n.nut))->click();
        }
        // The short wait lets queued work finish before the after value is read.
        QTest::qWait(50);

        const QString sau = TestFixture::giaTri(n.cauDoc).toString();
        if (!coQuyen) {
            QCOMPARE(hop.count(), 1);
            QCOMPARE(hop.lastTitle(), QStringLiteral("Không có quyền"));
            QVERIFY2(hop.lastText().contains(QLatin1Char('"') + n.quyen + QLatin1Char('"')), qPrintable(hop.lastText()));
            QVERIFY(dong.dialogs.isEmpty());
            QCOMPARE(sau, truoc);
        } else {
            QCOMPARE(dong.dialogs, QStringList{"QFileDialog"});
            // The one notice here is the import's summary, not a refusal.
            QCOMPARE(hop.count(), 1); // the import's summary
            QVERIFY(hop.lastTitle() != QStringLiteral("Không có quyền"));
            QCOMPARE(sau, n.giaTriMoi);
        }
    }

    // The hidden attendance import (period 8) and the contract import end
    // with the import's summary, as the other imports do.
    void hiddenImportsShowTheirSummary()
    {
        // Only period 8 is seeded here. The workbook has no sheet named "8.2025", so the
        // attendance import has nothing to take.
        QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (8, 2025, 8, 'T8')"}), QString());
        // The pay right opens the attendance lock of period 8 on any day.
        dangNhapVoi({"qlHD", "xemTinhLuong"}, true);
        QTemporaryDir dir;
        const QString tep = dir.filePath(QStringLiteral("khac.xlsx"));
        QXlsx::Document so;
        QVERIFY(so.write(9, 2, QStringLiteral("NV00001")));
        QVERIFY(so.saveAs(tep));
        // The same file answer is queued twice, one for each import's file dialog.
        const auto chon = DialogCloser::fileChosen(tep);
        // Neither show nor capnhatPhanQuyen is called here; the actions are triggered directly
        // with the rights from dangNhapVoi.
        MainWindow w;
        NoticeRecorder hop;
        DialogCloser dong;
        dong.handlers << chon << chon;
        w.findChild<QAction *>("actionB_o_tr")->trigger();
        w.findChild<QAction *>("actionImport_hop_dong")->trigger();
        QCOMPARE(dong.dialogs, QStringList({"QFileDialog", "QFileDialog"}));
        QCOMPARE(hop.count(), 2);
        QCOMPARE(hop.notices.at(0).title, QStringLiteral("Nhập chấm công"));
        // The attendance summary carries a warning icon and names the sheet it could not find.
        QCOMPARE(hop.notices.at(0).icon, QMessageBox::Warning);
        QVERIFY2(hop.notices.at(0).text.contains(QStringLiteral("không có trang \"8.2025\"")),
                 qPrintable(hop.notices.at(0).text));
        QCOMPARE(hop.notices.at(1).title, QStringLiteral("Nhập hợp đồng"));
        // The contract summary quotes "2016", "HD2" and "HD3" in its text.
        QVERIFY2(hop.notices.at(1).text.contains(QStringLiteral("\"2016\", \"HD2\", \"HD3\"")),
                 qPrintable(hop.notices.at(1).text));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
