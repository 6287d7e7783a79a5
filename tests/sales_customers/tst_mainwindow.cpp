/*
 * Tests the sales main window DiviDeruvMainWindow in four areas. It checks the menus, actions and
 * navigation panel the constructor builds, and how capnhatPhanQuyen turns the logged-in user's
 * rights objects into enabled menus and actions. It also checks how each action opens its window.
 * Rights are set through SalesTest::dangNhap before capnhatPhanQuyen is called, and cleanup logs
 * out after every case so no case inherits a user. Cases that open registers, catalogue windows or
 * account windows need the test database. Notices, dialogs and report calls are caught by recorder
 * objects created before the action fires.
 */
#include "dividerumainwindow.h"
#include "kd_hosobaogia.h"
#include "kd_hosophanboxe.h"
#include "salestesthelpers.h"

#include "actionpanel.h"
#include "calendarstate.h"
#include "clickable.h"
#include "formtaikhoan.h"
#include "lrreportrecorder.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SalesTest::dangXuat(); }

    void builtState()
    {
        // namHienTai is set to a past year first, so the check below shows that the constructor
        // overwrites it with the current year.
        namHienTai = 2015;
        DiviDeruvMainWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Kalindo Kinh Doanh"));
        QCOMPARE(namHienTai, QDate::currentDate().year());
        // The stylesheet is set on the whole application, and its first line must be the yellow
        // QLineEdit rule.
        QCOMPARE(qApp->styleSheet().section(QLatin1Char('\n'), 0, 0), QStringLiteral("QLineEdit { background-color: yellow }"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QComboBox QAbstractItemView {")));
        // With nobody logged in, the user label shows the not-logged-in text and the connection
        // label is empty.
        QCOMPARE(w.userLabel()->text(), QStringLiteral("Bạn chưa đăng nhập"));
        QCOMPARE(w.connectionLabel()->text(), QString());
        // Counts only actions owned directly by the window: there must be 36.
        QCOMPARE(w.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 36);

        const QStringList menus = {QStringLiteral("Danh mục"), QStringLiteral("Cài đặt"), QStringLiteral("Admin"),
                                   QStringLiteral("Tài khoản của tôi")};
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, menus);
        auto *danhMuc = w.findChild<QMenu *>(QStringLiteral("menuDanh_muc"));
        int entries = 0;
        for (QAction *a : danhMuc->actions())
            entries += a->isSeparator() ? 0 : 1;
        // menuDanh_muc holds 19 real entries; separators are not counted.
        QCOMPARE(entries, 19);
        // Before capnhatPhanQuyen runs, every top-level menu is enabled.
        for (QAction *a : w.menuBar()->actions())
            QVERIFY(a->menu()->isEnabled());

        auto *panel = w.findChild<QSint::ActionPanel *>(QStringLiteral("navigationbar"));
        QVERIFY(panel);
        // The navigation panel has five groups.
        QCOMPARE(panel->groups().size(), 5);
    }

    // Only a boolean true for "adkd" in the first rights object opens the admin menus. A false in
    // the first object wins over a true in the second, and the integer 1 does not count.
    void rights_data()
    {
        QTest::addColumn<QList<QJsonObject>>("groups");
        QTest::addColumn<bool>("admin");
        QTest::newRow("adkd true") << QList<QJsonObject>{QJsonObject{{"adkd", true}}} << true;
        QTest::newRow("no adkd") << QList<QJsonObject>{QJsonObject{{"xemTinhLuong", true}}} << false;
        QTest::newRow("first group false decides")
            << QList<QJsonObject>{QJsonObject{{"adkd", false}}, QJsonObject{{"adkd", true}}} << false;
        QTest::newRow("not a boolean") << QList<QJsonObject>{QJsonObject{{"adkd", 1}}} << false;
    }

    void rights()
    {
        QFETCH(QList<QJsonObject>, groups);
        QFETCH(bool, admin);
        // Logs in before the window is built, so capnhatPhanQuyen reads this user's rights
        // objects.
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("Nhân viên Một"), groups);
        DiviDeruvMainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("nv1"));
        QCOMPARE(w.findChild<QMenu *>(QStringLiteral("menuDanh_muc"))->isEnabled(), admin);
        QCOMPARE(w.findChild<QMenu *>(QStringLiteral("menuC_i_t"))->isEnabled(), admin);
        QCOMPARE(w.findChild<QMenu *>(QStringLiteral("menuAdmin"))->isEnabled(), admin);
        // Whatever the rights, the account menu, the customer-contact action and the password
        // action stay enabled. After capnhatPhanQuyen, the labels show the connection text and the
        // user's display name.
        QVERIFY(w.findChild<QMenu *>(QStringLiteral("menuT_i_kho_n_c_a_t_i"))->isEnabled());
        QVERIFY(w.findChild<QAction *>(QStringLiteral("actionTiepXucKhachHang"))->isEnabled());
        QVERIFY(w.findChild<QAction *>(QStringLiteral("action_i_m_t_kh_u"))->isEnabled());
        QCOMPARE(w.connectionLabel()->text(), QStringLiteral("Đã kết nối. "));
        QCOMPARE(w.userLabel()->text(), QStringLiteral("Nhân viên Một"));
    }

    // The sales-admin key opens the menus, but the account and group windows
    // need their own keys.
    void accountWindowsNeedTheirOwnKeys()
    {
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("NV"), {QJsonObject{{"adkd", true}}});
        DiviDeruvMainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("nv1"));
        QVERIFY(w.findChild<QMenu *>(QStringLiteral("menuC_i_t"))->isEnabled());
        // "adkd" alone enables menuC_i_t but leaves actionQuy_n and actionT_i_kho_n disabled.
        QVERIFY(!w.findChild<QAction *>(QStringLiteral("actionQuy_n"))->isEnabled());
        QVERIFY(!w.findChild<QAction *>(QStringLiteral("actionT_i_kho_n"))->isEnabled());

        // Logs in as a user with phanQuyen and taoTK and calls capnhatPhanQuyen again on the same
        // window. Both actions turn on, so the window recomputes the rights on each call, not only
        // when it is built.
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"),
                            {QJsonObject{{"adkd", true}, {"phanQuyen", true}, {"taoTK", true}}});
        w.capnhatPhanQuyen(QStringLiteral("ad"));
        QVERIFY(w.findChild<QAction *>(QStringLiteral("actionQuy_n"))->isEnabled());
        QVERIFY(w.findChild<QAction *>(QStringLiteral("actionT_i_kho_n"))->isEnabled());
    }

    // There are four rows: each of the two actions, with and without "adkd".
    void settingsAndDesignerNeedAdkd_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("admin");
        for (const bool co : {false, true}) {
            QTest::addRow("connection settings %s", co ? "with adkd" : "without adkd") << "actionC_i_t_SQL" << co;
            QTest::addRow("report designer %s", co ? "with adkd" : "without adkd") << "actionS_a_m_u_b_o_c_o" << co;
        }
    }
    // The connection settings and the report designer check the key of their
    // menu where they open, also when triggered while the menu is disabled:
    // without "adkd" the user is told why and nothing opens.
    void settingsAndDesignerNeedAdkd()
    {
        QFETCH(QString, action);
        QFETCH(bool, admin);
        NoticeRecorder hop;
        DialogCloser closer;
        LimeReport::ReportRecorder baoCao;
        // The user without "adkd" still gets phanQuyen and taoTK, so any refusal can only come
        // from the missing "adkd".
        SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("NV"),
                            {admin ? QJsonObject{{"adkd", true}} : QJsonObject{{"phanQuyen", true}, {"taoTK", true}}});
        DiviDeruvMainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("nv1"));
        auto *a = w.findChild<QAction *>(action);
        QCOMPARE(w.findChild<QMenu *>(QStringLiteral("menuC_i_t"))->isEnabled(), admin);
        // Launcher::clickable follows the disabled menu. trigger() below still fires the action,
        // so the slot's own check is what must stop it.
        QCOMPARE(Launcher::clickable(a), admin);
        a->trigger();
        // qWait lets any queued opening run before the recorders are read.
        QTest::qWait(50);
        const bool thietKe = action == QLatin1String("actionS_a_m_u_b_o_c_o");
        // Without "adkd" there must be exactly one notice, titled "Không có quyền" and naming
        // "adkd", and no dialog or report call. With "adkd" there is no notice. The settings
        // action then opens one Dialog_setting, and the designer makes one report call and no
        // dialog.
        if (!admin) {
            QCOMPARE(hop.count(), 1);
            QCOMPARE(hop.lastTitle(), QStringLiteral("Không có quyền"));
            QVERIFY2(hop.lastText().contains(QStringLiteral("\"adkd\"")), qPrintable(hop.lastText()));
            QVERIFY(closer.dialogs.isEmpty());
            QVERIFY(baoCao.calls().isEmpty());
        } else {
            QCOMPARE(hop.count(), 0);
            QCOMPARE(closer.dialogs, thietKe ? QStringList() : QStringList{"Dialog_setting"});
            QCOMPARE(baoCao.calls().size(), thietKe ? 1 : 0);
        }
    }

    // A launcher clicks what a user can reach: the panel's rows, not the
    // stock import that sits in no menu, panel or button.
    void launcherReachesThePanelOnly()
    {
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"), {QJsonObject{{"adkd", true}}});
        DiviDeruvMainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("ad"));
        QVERIFY(Launcher::clickable(w.findChild<QAction *>(QStringLiteral("actionXemHoSoBaoGia"))));
        QAction *nhapKho = w.findChild<QAction *>(QStringLiteral("actionImport_dich_vu"));
        QVERIFY(nhapKho->isEnabled());
        // actionImport_dich_vu is enabled, yet whyNotClickable gives NoPlace. Being enabled does
        // not make an action reachable.
        QVERIFY(!Launcher::clickable(nhapKho));
        QCOMPARE(Launcher::whyNotClickable(nhapKho), Launcher::NoPlace);
    }

    // A register that reads its list opens (one that cannot does not: see
    // tst_opening_reads_sales).
    void oneRegisterInstance()
    {
        TESTDB_REQUIRE();
        QVERIFY(SalesTest::moCsdl());
        DiviDeruvMainWindow w;
        auto *action = w.findChild<QAction *>(QStringLiteral("actionXemHoSoBaoGia"));
        // Two triggers give one MDI subwindow, so the action reuses an open register instead of
        // adding another.
        action->trigger();
        action->trigger();
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
        QPointer<KD_HoSoBaoGia> first = w.findChild<KD_HoSoBaoGia *>();
        QVERIFY(first);
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        // The maximized state may be on the register itself or on the QMdiSubWindow frame around
        // it.
        QVERIFY(first->isMaximized() || first->parentWidget()->isMaximized());

        // Closing deletes it; the next trigger makes a new one.
        w.mdiArea()->subWindowList().first()->close();
        // With WA_DeleteOnClose, close() only posts a deferred delete. Sending the DeferredDelete
        // events here makes the deletion happen before the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        action->trigger();
        QVERIFY(w.findChild<KD_HoSoBaoGia *>());

        // The allocation window is not deleted on close.
        w.findChild<QAction *>(QStringLiteral("actionPhanBoXe"))->trigger();
        auto *phanBo = w.findChild<KD_HoSoPhanBoXe *>();
        QVERIFY(phanBo);
        // KD_HoSoPhanBoXe has no WA_DeleteOnClose, so unlike the register it outlives being
        // closed.
        QVERIFY(!phanBo->testAttribute(Qt::WA_DeleteOnClose));
    }

    // Each trigger of "Tài khoản" opens its own top-level account window.
    void accountWindowsAreIndependent()
    {
        TESTDB_REQUIRE();
        QVERIFY(SalesTest::moCsdl());
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"),
                            {QJsonObject{{"adkd", true}, {"phanQuyen", true}, {"taoTK", true}}});
        DiviDeruvMainWindow w;
        w.capnhatPhanQuyen(QStringLiteral("ad"));
        auto *action = w.findChild<QAction *>(QStringLiteral("actionT_i_kho_n"));
        // Two triggers must give two parentless FormTaiKhoan windows, found among the
        // application's top-level widgets. Each one is closed at the end so it does not carry over
        // into later cases.
        action->trigger();
        action->trigger();
        QList<FormTaiKhoan *> forms;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *f = qobject_cast<FormTaiKhoan *>(top))
                forms << f;
        }
        QCOMPARE(forms.size(), 2);
        for (FormTaiKhoan *f : forms) {
            QVERIFY(!f->parentWidget());
            QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
            f->close();
        }
    }

    void statisticsDoesNothing()
    {
        DiviDeruvMainWindow w;
        const int before = w.mdiArea()->subWindowList().size();
        // actionThongke must open no subwindow and leave no modal dialog active.
        w.findChild<QAction *>(QStringLiteral("actionThongke"))->trigger();
        QCOMPARE(w.mdiArea()->subWindowList().size(), before);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void catalogueIsModal()
    {
        TESTDB_REQUIRE();
        QVERIFY(SalesTest::moCsdl());
        SalesTest::dangNhap(QStringLiteral("ad"), QStringLiteral("AD"), {QJsonObject{{"adkd", true}}});
        DiviDeruvMainWindow w;
        QPointer<QWidget> seen;
        QByteArray seenClass;
        bool modal = false;
        DialogCloser closer;
        // The handler records the dialog's class and whether it is modal, then closes it. The
        // QPointer turns null after the deferred delete, which shows that the closed KD_Kho dialog
        // is deleted.
        closer.handlers << [&](QDialog *dialog) {
            seen = dialog;
            seenClass = dialog->metaObject()->className();
            modal = dialog->isModal();
            dialog->close();
        };
        w.findChild<QAction *>(QStringLiteral("actionKho_Xe"))->trigger();
        QCOMPARE(seenClass, QByteArray("KD_Kho"));
        QVERIFY(modal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(seen.isNull());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
