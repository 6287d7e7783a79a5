/*
 * Qt Test suite for DichVuMain, the service desk's main window: its menus and actions, how the
 * login's rights enable them, loading the global thamSo parameter record, and how each menu entry
 * opens its window or refuses a user without "adkd". The window reads and writes globals that
 * outlive it (namHienTai, tenDangNhap, hoTenNguoiDung, thamSo). cleanup therefore logs out, drops
 * thamSo, closes every top-level widget and flushes deferred deletes, so one test's windows never
 * show up in the next test's top-level checks. NoticeRecorder counts notices and DialogCloser
 * lists the class names of modal dialogs that are run.
 */
#include "deskfixture.h"
#include "dialogcloser.h"
#include "dichvumain.h"
#include "noticerecorder.h"

#include "actionpanel.h"
#include "calendarstate.h"
#include "loginstate.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

namespace {

QMenu *menu(const DichVuMain &w, const char *name)
{
    // Menus are found by their object names, such as "menuC_i_t", not by their visible titles.
    return w.findChild<QMenu *>(QLatin1String(name));
}

void trigger(const DichVuMain &w, const QString &action)
{
    // A missing action fails the test; QVERIFY2 returns only from this helper, so the caller goes
    // on.
    QAction *a = w.findChild<QAction *>(action);
    QVERIFY2(a, qPrintable(action));
    a->trigger();
}

QStringList topLevelClasses()
{
    // Sorting the visible top-level class names lets a before/after comparison ignore window
    // order.
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            out << QString::fromLatin1(top->metaObject()->className());
    out.sort();
    return out;
}

} // namespace

class TestDichVuMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(DeskTest::moCsdl());
    }

    void cleanup()
    {
        DeskTest::dangXuat();
        // Dropping the parameters lets each test see whether the window creates them itself.
        thamSo.reset();
        for (QWidget *top : QApplication::topLevelWidgets())
            top->close();
        // Windows closed with WA_DeleteOnClose are only deleted later; flushing deferred deletes
        // removes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void structure()
    {
        // A stale year shows the constructor overwrites namHienTai with the current one.
        namHienTai = 2015;
        DichVuMain w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Kalindo dịch vụ"));
        QCOMPARE(namHienTai, QDate::currentDate().year());
        // Counts only the actions owned directly by the window.
        QCOMPARE(w.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 74);
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("Danh mục"), QStringLiteral("Cài đặt"), QStringLiteral("Admin"),
                                      QStringLiteral("Tài khoản của tôi"), QStringLiteral("Dịch vụ")}));
        QList<int> entries;
        for (QAction *m : w.menuBar()->actions()) {
            int n = 0;
            // Separators are skipped, so the counts 19, 5, 5, 1 and 11 are real entries, in
            // menu-bar order.
            for (QAction *a : m->menu()->actions())
                n += a->isSeparator() ? 0 : 1;
            entries << n;
        }
        QCOMPARE(entries, (QList<int>{19, 5, 5, 1, 11}));
        auto *panel = w.findChild<QSint::ActionPanel *>(QStringLiteral("navigationbar"));
        QCOMPARE(panel->groups().size(), 5);
        QCOMPARE(panel->width(), 200);
        QVERIFY(w.findChild<QToolBar *>(QStringLiteral("toolBar"))->actions().isEmpty());
        QVERIFY(w.styleSheet().contains(QStringLiteral("QLineEdit { background: yellow }")));
    }

    void loginState_data()
    {
        QTest::addColumn<int>("login"); // 0 none, 1 without "adkd", 2 with it
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("label");
        QTest::newRow("no login") << 0 << false << false << QStringLiteral("Bạn chưa đăng nhập");
        QTest::newRow("without adkd") << 1 << false << true << QStringLiteral("Nhân viên Một");
        QTest::newRow("with adkd") << 2 << true << true << QStringLiteral("Nhân viên Một");
    }

    void loginState()
    {
        QFETCH(int, login);
        QFETCH(bool, admin);
        QFETCH(bool, user);
        QFETCH(QString, label);
        // Rows 1 and 2 log in, differing only in "adkd"; row 0 builds the window with no login at
        // all.
        if (login > 0)
            DeskTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("Nhân viên Một"), login == 2);
        DichVuMain w;
        QCOMPARE(tenDangNhap, login > 0 ? QStringLiteral("nv1") : QString());
        QCOMPARE(hoTenNguoiDung, login > 0 ? QStringLiteral("Nhân viên Một") : QString());
        // The window creates thamSo, with warehouse "1", even when no one is logged in.
        QVERIFY(thamSo);
        QCOMPARE(thamSo->khoHienTai, QStringLiteral("1"));
        // The first three menus need "adkd"; the account menu, the service menu and the navigation
        // bar need only a login.
        QCOMPARE(menu(w, "menuDanh_muc")->isEnabled(), admin);
        QCOMPARE(menu(w, "menuC_i_t")->isEnabled(), admin);
        QCOMPARE(menu(w, "menuAdmin")->isEnabled(), admin);
        QCOMPARE(menu(w, "menuT_i_kho_n_c_a_t_i")->isEnabled(), user);
        QCOMPARE(menu(w, "menudv")->isEnabled(), user);
        QCOMPARE(w.findChild<QSint::ActionPanel *>(QStringLiteral("navigationbar"))->isEnabled(), user);
        QCOMPARE(w.userLabel()->text(), label);
        // The connection label is empty when no user is logged in.
        QCOMPARE(w.connectionLabel()->text(), user ? QStringLiteral("Đã kết nối. ") : QString());
    }

    // A later login applies that user's rights, and the desk's warehouse to
    // the parameters the login put in.
    void laterLogin()
    {
        // Built before any login, so the rights below come only from capnhatPhanQuyen.
        DichVuMain w;
        DeskTest::dangNhap(QStringLiteral("ad"), QStringLiteral("Quản trị"), true);
        // A fresh record shows that capnhatPhanQuyen sets the warehouse on the parameters the
        // login put in.
        thamSo.reset(new ThamSo());
        w.capnhatPhanQuyen(QStringLiteral("ad"));
        QVERIFY(menu(w, "menuAdmin")->isEnabled());
        QCOMPARE(w.userLabel()->text(), QStringLiteral("Quản trị"));
        QCOMPARE(thamSo->khoHienTai, QStringLiteral("1"));
        DeskTest::dangNhap(QStringLiteral("nv2"), QStringLiteral("Nhân viên Hai"), false);
        // The argument does not name the user now logged in, yet the label and rights follow nv2's
        // login.
        w.capnhatPhanQuyen(QStringLiteral("whatever"));
        QVERIFY(!menu(w, "menuAdmin")->isEnabled());
        QVERIFY(menu(w, "menudv")->isEnabled());
        QCOMPARE(w.userLabel()->text(), QStringLiteral("Nhân viên Hai"));
    }

    void parameters()
    {
        QCOMPARE(TestDb::clear({QStringLiteral("THAM_SO")}), QString());
        // One parameter row with VAT 8, so the preset 10 below can be seen being replaced.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO THAM_SO (VAT, CTY_NAME) VALUES (8, 'Torvo')")}), QString());
        DeskTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("NV"), false);
        thamSo.reset(new ThamSo());
        thamSo->VAT = 10;
        DichVuMain w;
        // The constructor reloads thamSo from THAM_SO, overwriting the preset 10 with 8.
        QCOMPARE(thamSo->VAT, 8.0f);
        QCOMPARE(thamSo->CTY_NAME, QStringLiteral("Torvo"));
        QCOMPARE(thamSo->khoHienTai, QStringLiteral("1"));

        // A failed reload keeps the record in place.
        QCOMPARE(TestDb::clear({QStringLiteral("THAM_SO")}), QString());
        thamSo.reset(new ThamSo());
        thamSo->VAT = 10;
        w.napThamSo();
        QCOMPARE(thamSo->VAT, 10.0f);
        QCOMPARE(thamSo->khoHienTai, QStringLiteral("1"));
        DichVuMain other;
        QCOMPARE(thamSo->VAT, 10.0f);
        QCOMPARE(thamSo->khoHienTai, QStringLiteral("1"));
    }

    // Registers: one sub-window each, maximised; closing deletes it (but for
    // the vehicle allocation, which is hidden and comes back).
    void registers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("deleted");
        const QList<std::tuple<const char *, const char *, bool>> rows = {
            {"actionTon_kho", "KD_HoSoQuanLyKhoXe", true},
            {"actionTiepXucKhachHang", "KD_TiepXucKhachHang", true},
            {"actionXemHoSoBaoGia", "KD_HoSoBaoGia", true},
            {"actionXemHopDong", "KD_HoSoHopDongMuaBan", true},
            {"actionPhanBoXe", "KD_HoSoPhanBoXe", false},
            {"actionDatHangXe", "KD_HoSoDatHangXe", true},
            {"actionTiendohopdong", "KD_BangTienDoHopDong", true},
            {"actionDatHangThung", "KD_HoSoDatHangThung", true},
            {"actionPhieuSC", "DV_HoSoSuaChua", true},
            {"actionPhieuBanPT", "DV_HoSoBanVt", true},
            {"actionPhieuBaoGia", "DV_HoSoBaoGia", true},
            {"actionPhieuDeXuatHoaHong", "DV_HoSoDeXuatHoaHong", true},
            {"actionXHoanTatChoHD", "DV_HoSoChoHoaDon", true},
            {"actionPhieuNhapKho", "DV_HoSoNhapKho", true},
            {"actionPhieuXuatKho", "DV_HoSoXuatKho", true},
            {"actionPhieuDeNghiDT", "DV_HoSoDeNghiDuTru", true},
            {"actionTamXuatNoKhach", "DV_XuatTamNoKhach", true},
            {"actionPhieuDeNghiTT", "DV_HoSoDeNghiTT", true},
            {"actionXe_s_a_ch_a", "DV_HoSoXeSuaChua", true},
            {"actionV_t_t_ph_t_ng", "DV_HoSoVtpt", true},
            {"actionQu_n_l_phi_u_ho_n_t_t", "DV_HoSoPhieuDaHoanTat", true},
        };
        for (const auto &r : rows)
            QTest::newRow(std::get<0>(r)) << QString::fromLatin1(std::get<0>(r)) << QString::fromLatin1(std::get<1>(r))
                                          << std::get<2>(r);
    }

    void registers()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        QFETCH(bool, deleted);
        DeskTest::dangNhap(QStringLiteral("ad"), QStringLiteral("Quản trị"), true);
        NoticeRecorder notices;
        DialogCloser closer;
        DichVuMain w;
        w.show();
        // Triggering twice must still give a single sub-window, reused rather than duplicated.
        trigger(w, action);
        trigger(w, action);
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
        QMdiSubWindow *sub = w.mdiArea()->subWindowList().first();
        QPointer<QWidget> first = sub->widget();
        QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);
        // The widget sits either directly in its sub-window or inside the main window.
        QCOMPARE(first->parent() == sub || first->window() == &w, true);
        QVERIFY(sub->isMaximized());
        QVERIFY(sub->isVisible());
        QCOMPARE(first->testAttribute(Qt::WA_DeleteOnClose), deleted);

        // Closing and then flushing deferred deletes shows whether the widget really went away.
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(first.isNull(), deleted);
        trigger(w, action);
        const auto subs = w.mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 1);
        QVERIFY(subs.first()->widget());
        // Reopening gives a new widget, except for the vehicle allocation, whose original widget
        // comes back.
        QCOMPARE(subs.first()->widget() == first.data(), !deleted);
        QVERIFY(subs.first()->isVisible());
        QVERIFY(subs.first()->widget()->isVisible());
        QVERIFY(subs.first()->isMaximized());
        // Opening a register must not run any modal dialog.
        QVERIFY2(closer.dialogs.isEmpty(), qPrintable(closer.dialogs.join(',')));
    }

    // How each entry opens: modal dialogs (seen by the closer) or top-level
    // windows of their own.
    void modes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("parented");
        QTest::newRow("Kho xe") << "actionKho_Xe" << "KD_Kho" << true << true;
        QTest::newRow("Báo giá") << "actionB_o_gi" << "DV_BaoGia" << true << true;
        QTest::newRow("Phiếu SC") << "actionPhi_u_SC" << "DV_PhieuSC" << false << true;
        QTest::newRow("Mã SC") << "actionMa_SC" << "DanhMucMaSc" << false << false;
        QTest::newRow("Tổ sửa chữa") << "actionT_s_a_ch_a" << "DV_ToSC" << false << false;
        QTest::newRow("Tài khoản") << "actionT_i_kho_n" << "FormTaiKhoan" << false << false;
        QTest::newRow("Phiếu Bán VT") << "actionPhi_u_B_n_VT" << "DV_PhieuBanVT" << false << false;
        QTest::newRow("Đề nghị dự trữ") << "action_ngh_d_tr" << "DV_PDNDuTru" << false << false;
        QTest::newRow("Đề nghị TT") << "action_ngh_TT" << "DV_DeNghiTT" << false << false;
        QTest::newRow("Phiếu nhập") << "actionPhi_u_nh_p" << "DV_PhieuNhap" << false << false;
        // Rows marked modal stop at the closer check, so their parented value is never used.
        QTest::newRow("Phiếu xuất") << "actionPhi_u_xu_t" << "DV_PhieuXuat" << true << false;
        QTest::newRow("Tạm nợ") << "actionT_m_n_khach_hang" << "DV_XuatTamNoKhach" << true << false;
    }

    void modes()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        QFETCH(bool, modal);
        QFETCH(bool, parented);
        DeskTest::dangNhap(QStringLiteral("ad"), QStringLiteral("Quản trị"), true);
        NoticeRecorder notices;
        DialogCloser closer;
        DichVuMain w;
        w.show();
        trigger(w, action);
        // A modal entry is seen only through the closer, which must have recorded exactly that one
        // class.
        if (modal) {
            QCOMPARE(closer.dialogs, QStringList{className});
            return;
        }
        QVERIFY(closer.dialogs.isEmpty());
        QWidget *opened = nullptr;
        // The window opened is found among visible top-level widgets by class name.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && QString::fromLatin1(top->metaObject()->className()) == className)
                opened = top;
        QVERIFY(opened);
        // Some windows are parented to the main window, while others have no parent.
        QCOMPARE(opened->parentWidget() == &w, parented);
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
    }

    // Every entry of the three menus "adkd" unlocks refuses a user without
    // the key even when reached from code, and opens nothing ("Quyền " and
    // "Tài khoản" check their own keys in their windows).
    void gatedEntriesRefuse_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *a :
             {"actionMau_Chi_Tiet_Thung", "actionChi_tiet_thung", "actionQuy_cach", "actionLo_i_th_ng",
              "actionKho_Xe", "actionLoai_xe", "actionModel_Xe", "actionPhu_ki_n_option", "actionL_nh_v_c",
              "actionNgu_n", "actionNganhNghe", "actionMucDich", "action_don_vitinh", "actionMau_Son",
              "actionChi_ph_trong_H", "actionNhaCung_Cap", "actionNgu_n_ng_n_h_ng", "actionNg_n_h_ng",
              "actionMoi_gioi", "actionC_i_t_SQL", "actionS_a_m_u_b_o_c_o", "actionChuc_vu", "actionMa_SC",
              "actionQu_n_l_phi_u_ho_n_t_t"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }

    void gatedEntriesRefuse()
    {
        QFETCH(QString, action);
        // A user without "adkd"; triggering from code reaches entries whose menus are disabled for
        // this user.
        DeskTest::dangNhap(QStringLiteral("nv"), QStringLiteral("Nhân viên"), false);
        NoticeRecorder notices;
        DialogCloser closer;
        DichVuMain w;
        w.show();
        const QStringList before = topLevelClasses();
        trigger(w, action);
        // Exactly one notice, titled "Không có quyền", is raised.
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.lastTitle(), QStringLiteral("Không có quyền"));
        QVERIFY(closer.dialogs.isEmpty());
        // The set of visible top-level classes is unchanged and no sub-window opened, so the
        // refusal opened nothing.
        QCOMPARE(topLevelClasses(), before);
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());
    }
};

QTEST_MAIN(TestDichVuMain)
#include "tst_dichvumain.moc"
