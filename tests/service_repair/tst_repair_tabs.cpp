// The six line tabs of the repair-order dialog: Ctrl+I and Ctrl+F, the parts
// finder's receivers and the deletion of lines with the part check.

#include "dialogcloser.h"
#include "dv_phieusc.h"
#include "noticerecorder.h"
#include "repairfixture.h"

#include <QApplication>
#include <QMenu>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace RepairFixture;

namespace {

const QString kTabA = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");

const char *const kViews[6] = {"tableViewVTPTGC", "tableViewCld", "tableViewCldDong",
                               "tableViewVtDong", "tableViewCldSon", "tableViewVts"};

QTableView *view(DV_PhieuSC &dlg, int tab)
{
    return con<QTableView>(&dlg, kViews[tab]);
}

QAbstractItemModel *model(DV_PhieuSC &dlg, int tab)
{
    return view(dlg, tab)->model();
}

// Puts the focus into the view of a tab (the tab shown, the window active).
void focus(DV_PhieuSC &dlg, int tab)
{
    con<QTabWidget>(&dlg, "tabWidget")->setCurrentIndex(tab);
    QApplication::setActiveWindow(&dlg);
    view(dlg, tab)->setFocus();
}

void nhan(DV_PhieuSC &dlg, int tab, const QString &vtpt)
{
    const char *slot = tab == 0 ? "nhanDuLieuVtptID" : tab == 3 ? "nhanDuLieuVtptDong" : "nhanDuLieuVtptSon";
    QVERIFY(QMetaObject::invokeMethod(&dlg, slot, Q_ARG(QVariant, QVariant(vtpt))));
}

// Right-click on the vertical header at a row, as the user opens "Xóa".
void moMenu(DV_PhieuSC &dlg, int tab, int row)
{
    const char *slot[6] = {"customMenuVtptRequested",     "customMenuCldRequested",
                           "customMenuCldDongtRequested", "customMenuVtdRequested",
                           "customMenuCldSonRequested",   "customMenuVtsRequested"};
    con<QTabWidget>(&dlg, "tabWidget")->setCurrentIndex(tab);
    QTableView *v = view(dlg, tab);
    const QPoint pos(2, v->rowViewportPosition(row) + 2);
    QVERIFY(QMetaObject::invokeMethod(&dlg, slot[tab], Q_ARG(QPoint, pos)));
    for (QMenu *menu : dlg.findChildren<QMenu *>())
        menu->hide();
}

const char *const kXoa[6] = {"clickXoaVtpt", "clickXoaCld", "clickXoaCldDong",
                             "clickXoaVtd", "clickXoaCldSon", "clickXoaVts"};

void luuTab(DV_PhieuSC &dlg)
{
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
}

// An order with two parts lines of VT1 and one of VT2 (VT2 on the
// customer's credit), a labour line and body-work materials VT3 (one
// provisionally issued) and VT1.
QString donHang()
{
    return TestDb::exec({
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID) VALUES ('%1', 'SC1')").arg(kTabA),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, VTPTID, IS_NO_KHACH, "
                       "IS_TAM_XUAT, IS_VT_PHU_TUNG) VALUES ('g1', '%1', 'VT2', 1, 0, 1), ('g2', '%1', 'VT2', 0, 0, 1), "
                       "('g3', '%1', 'VT1', 0, 0, 1)")
            .arg(kTabA),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID) VALUES ('%1', 'l1')")
            .arg(kTabA),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, IS_NO_KHACH, "
                       "IS_TAM_XUAT, IS_VT_DONG) VALUES ('d1', '%1', 'VT3', 0, 1, 1), ('d2', '%1', 'VT1', 0, 0, 1)")
            .arg(kTabA),
    });
}

int dongCua(int tab, const QAbstractItemModel *m, const QString &khoa)
{
    // The line key is column 0 on every tab but the labour one.
    return cot(m, tab == 1 ? 1 : 0).indexOf(khoa);
}

} // namespace

class TestRepairTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        const QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void ctrlI_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("parts") << 0;
        QTest::newRow("labour") << 1;
        QTest::newRow("paint materials") << 5;
        QTest::newRow("focus outside the views") << -1;
    }

    // Ctrl+I adds a line to the focused view's tab only.
    void ctrlI()
    {
        QFETCH(int, tab);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        if (tab >= 0) {
            focus(dlg, tab);
            QVERIFY(view(dlg, tab)->hasFocus());
        } else {
            QApplication::setActiveWindow(&dlg);
            con<QWidget>(&dlg, "lineEditBienSoXe")->setFocus();
        }
        QTest::keyClick(&dlg, Qt::Key_I, Qt::ControlModifier);
        for (int t = 0; t < 6; ++t)
            QCOMPARE(model(dlg, t)->rowCount(), t == tab ? 1 : 0);
        if (tab == 1) {
            QAbstractItemModel *m = model(dlg, 1);
            QCOMPARE(m->data(m->index(0, 7)).toDouble(), 1.0);
            QCOMPARE(m->data(m->index(0, 10)).toDouble(), 0.0);
        }
        // Esc and Return do not close the dialog.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(boxes.count(), 0);
    }

    void ctrlF_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("opens");
        QTest::newRow("parts, column 3") << 0 << 3 << true;
        QTest::newRow("parts, column 2") << 0 << 2 << false;
        QTest::newRow("body materials, column 3") << 3 << 3 << true;
        QTest::newRow("paint materials, column 3") << 5 << 3 << true;
        QTest::newRow("labour, column 3") << 1 << 3 << false;
        QTest::newRow("paint labour, column 3") << 4 << 3 << false;
    }

    // Ctrl+F opens the parts finder from the part column of tabs 1, 4 and 6.
    void ctrlF()
    {
        QFETCH(int, tab);
        QFETCH(int, column);
        QFETCH(bool, opens);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const char *add[6] = {"on_toolButtonInsert_clicked",     "on_toolButtonThemCongLd_clicked",
                              "on_toolButtonThemCldDong_clicked", "on_toolButtonThemVtd_clicked",
                              "on_toolButtonThemCldSon_clicked",  "on_toolButtonThemVts_clicked"};
        QVERIFY(QMetaObject::invokeMethod(&dlg, add[tab]));
        focus(dlg, tab);
        view(dlg, tab)->setCurrentIndex(model(dlg, tab)->index(0, column));
        DialogCloser closer;
        QTest::keyClick(&dlg, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(closer.dialogs, opens ? QStringList{"TimVtpt"} : QStringList());
        // Closed without a choice: nothing changes.
        QCOMPARE(model(dlg, tab)->rowCount(), 1);
        QCOMPARE(boxes.count(), 0);
    }

    // The finder's receivers: an empty current part cell takes the part even
    // when another line holds it; a part already on the tab adds nothing;
    // another part adds a line with the tab's defaults.
    void finderReceivers_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("parts") << 0;
        QTest::newRow("body materials") << 3;
        QTest::newRow("paint materials") << 5;
    }

    void finderReceivers()
    {
        QFETCH(int, tab);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        const QString key = dlg.maPhieu();
        QAbstractItemModel *m = model(dlg, tab);
        QTableView *v = view(dlg, tab);

        nhan(dlg, tab, QStringLiteral("VT1"));
        QCOMPARE(cot(m, 3), QStringList{"VT1"});
        nhan(dlg, tab, QStringLiteral("VT1")); // no current cell: already on the tab
        QCOMPARE(m->rowCount(), 1);
        v->setCurrentIndex(m->index(0, 3));
        nhan(dlg, tab, QStringLiteral("VT1")); // current cell filled: already on the tab
        QCOMPARE(m->rowCount(), 1);

        const char *add = tab == 0 ? "on_toolButtonInsert_clicked"
                                   : tab == 3 ? "on_toolButtonThemVtd_clicked" : "on_toolButtonThemVts_clicked";
        QVERIFY(QMetaObject::invokeMethod(&dlg, add));
        v->setCurrentIndex(m->index(1, 3));
        nhan(dlg, tab, QStringLiteral("VT1")); // empty current cell: filled
        QCOMPARE(cot(m, 3), (QStringList{"VT1", "VT1"}));
        QCOMPARE(m->data(m->index(1, 4)).toString(), QStringLiteral("Lọc dầu"));

        nhan(dlg, tab, QStringLiteral("VT2")); // new part: new line
        QCOMPARE(cot(m, 3), (QStringList{"VT1", "VT1", "VT2"}));
        const int flag = tab == 0 ? 21 : 16;
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(m->data(m->index(r, 1)).toString(), key);
            QCOMPARE(m->data(m->index(r, flag)).toBool(), tab != 5);
            QCOMPARE(m->data(m->index(r, 0)).toString().size(), 36);
        }
        QCOMPARE(boxes.count(), 0);

        // The lines stay on their tab once saved and read again.
        luuTab(dlg);
        QCOMPARE(boxes.count(), 0);
        DV_PhieuSC lai(key);
        for (int t = 0; t < 6; ++t)
            QCOMPARE(model(lai, t)->rowCount(), t == tab ? 3 : 0);
    }

    void deletion_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("khoa");
        QTest::addColumn<bool>("xoa");
        QTest::newRow("labour line: no check") << 1 << "l1" << true;
        QTest::newRow("parts line on credit") << 0 << "g1" << false;
        QTest::newRow("other line of a part on credit") << 0 << "g2" << false;
        QTest::newRow("parts line free") << 0 << "g3" << true;
        QTest::newRow("material provisionally issued") << 3 << "d1" << false;
        QTest::newRow("material free") << 3 << "d2" << true;
    }

    // "Xóa" from the menu of a row removes that line at the next save unless
    // its part is on the customer's credit or provisionally issued on this
    // order; another line that was current is never touched.
    void deletion()
    {
        QFETCH(int, tab);
        QFETCH(QString, khoa);
        QFETCH(bool, xoa);
        QVERIFY(donHang().isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kTabA);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QAbstractItemModel *m = model(dlg, tab);
        const int truoc = m->rowCount();
        const int row = dongCua(tab, m, khoa);
        QVERIFY(row >= 0);
        // Another row is current when the menu opens on this one.
        const int khac = row == 0 ? truoc - 1 : 0;
        if (khac != row)
            view(dlg, tab)->setCurrentIndex(m->index(khac, 3));
        moMenu(dlg, tab, row);
        QVERIFY(QMetaObject::invokeMethod(&dlg, kXoa[tab]));
        luuTab(dlg);
        QCOMPARE(boxes.count(), 0);
        const char *bang = tab == 0 ? "PHIEU_SUA_CHUA_VTPT_GC" : tab == 1 ? "PHIEU_SUA_CHUA_CONG_LD" : "PHIEU_SUA_CHUA_VT_DS";
        const char *cotKhoa = tab == 0 ? "PHIEUSUACHUAVTPTGCID" : tab == 1 ? "PHIEUSUACHUACONGLDID" : "PHIEUSUACHUAVTDSID";
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(bang), QLatin1String(cotKhoa)),
                        {khoa})
                     .toInt(),
                 xoa ? 0 : 1);
        QCOMPARE(m->rowCount(), xoa ? truoc - 1 : truoc);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(bang))).toInt(), xoa ? truoc - 1 : truoc);
    }

    // A line added and removed before any save leaves no trace; a line of a
    // parts tab removed before it has its part goes without a word.
    void addThenRemove_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("withPart");
        for (int t = 0; t < 6; ++t) {
            const bool parts = t == 0 || t == 3 || t == 5;
            QTest::newRow(kViews[t]) << t << parts;
            if (parts)
                QTest::addRow("%s, no part yet", kViews[t]) << t << false;
        }
    }

    void addThenRemove()
    {
        QFETCH(int, tab);
        QFETCH(bool, withPart);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        const char *add[6] = {"on_toolButtonInsert_clicked",     "on_toolButtonThemCongLd_clicked",
                              "on_toolButtonThemCldDong_clicked", "on_toolButtonThemVtd_clicked",
                              "on_toolButtonThemCldSon_clicked",  "on_toolButtonThemVts_clicked"};
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(QMetaObject::invokeMethod(&dlg, add[tab]));
        QAbstractItemModel *m = model(dlg, tab);
        if (withPart)
            m->setData(m->index(0, 3), QStringLiteral("VT1"));
        moMenu(dlg, tab, 0);
        QVERIFY(QMetaObject::invokeMethod(&dlg, kXoa[tab]));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m->rowCount(), 0);
        luuTab(dlg);
        QCOMPARE(boxes.count(), 0);
        for (const char *bang : {"PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA_CONG_LD", "PHIEU_SUA_CHUA_CLD_DONG_SON",
                                 "PHIEU_SUA_CHUA_VT_DS"})
            QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(bang))).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA")).toInt(), 1);
    }
};

QTEST_MAIN(TestRepairTabs)
#include "tst_repair_tabs.moc"
