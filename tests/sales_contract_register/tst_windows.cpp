// The order and stock windows (read-only lists under the shared captions and
// header keys), the contract-progress list, and the attached-item models.

#include "fixture.h"
#include "hddngbchitietdinhkem.h"
#include "kd_bangtiendohopdong.h"
#include "hddngb.h"
#include "kd_hddgbchiphilienquan.h"
#include "kd_hddngbchitietdinhkemmodel.h"
#include "kd_hosodathangxe.h"
#include "kd_hosoquanlykhoxe.h"
#include "ohddngb_chitietdinhkem_model.h"
#include "underclaim.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSqlRelationalTableModel>
#include <QToolButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTreeView>
#include <QtTest>

using namespace HopDongTest;

// Tests the stock, order and contract-progress windows and the models for a proposal's attached
// items and related costs.
class TestCuaSo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        // Cleared once for the run, not per test. Each test writes only to its own table, so the
        // tests do not see each other's rows.
        QCOMPARE(TestDb::clear({QStringLiteral("XE"), QStringLiteral("HOP_DONG_MUA_XE"),
                                QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM")}),
                 QString());
    }

    void stockWindowOnlyShows()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO XE (XEID, SO_KHUNG) VALUES ('X1', 'K1')")}), QString());
        // Removes the saved header layout that the stock and order windows share, so the stock
        // window starts with every column shown.
        QSettings(QStringLiteral("Torvo"), QStringLiteral("Torvo")).remove(QStringLiteral("FDATHANGTHUNGSTATE"));
        {
            // Kept in its own block so the window is destroyed, and its layout saved, before the
            // order window is built.
            KD_HoSoQuanLyKhoXe w;
            QCOMPARE(w.objectName(), QStringLiteral("KD_HoSoQuanLyKhoXe"));
            QCOMPARE(w.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("QUẢN LÝ TỒN KHO"));
            auto *tree = w.findChild<QTreeView *>(QStringLiteral("treeView"));
            QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(w.model()->rowCount(), 1);
            QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ngày tiếp xúc"));
            QCOMPARE(w.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tên khách hàng"));
            // Hiding column 1 changes the layout that closing the window stores under the shared
            // key.
            tree->header()->hideSection(1);
            w.close();
        }
        // The order windows take over the layout the stock window left.
        KD_HoSoDatHangXe order;
        // The order window has its own caption but reads the same saved key, so column 1 comes up
        // hidden.
        QCOMPARE(order.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("QUẢN LÝ ĐẶT HÀNG XE"));
        QVERIFY(order.findChild<QTreeView *>(QStringLiteral("treeView"))->header()->isSectionHidden(1));
        // Removes the key again so later runs start from the default layout.
        QSettings(QStringLiteral("Torvo"), QStringLiteral("Torvo")).remove(QStringLiteral("FDATHANGTHUNGSTATE"));
    }

    void progressListShowsTheTable()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOP_DONG_MUA_XE (HOPDONGID) VALUES ('HD1'), ('HD2')")}),
                 QString());
        KD_BangTienDoHopDong w;
        // Both inserted contracts show, and the header is the raw column name HOPDONGID.
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(w.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("HOPDONGID"));
    }

    void attachedItemModel()
    {
        TESTDB_REQUIRE();
        // Three rows for HD1 (PK1 twice, PK2 once) and one for HD2.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HD_DNGB_CHI_TIET_DINH_KEM (DENGHIGIABANID, MODELXEID, "
                                              "PHUKIENID, SO_LUONG, DON_GIA, THANH_TIEN) VALUES "
                                              "('HD1', 'M1', 'PK1', 1, 250, 250), ('HD1', 'M1', 'PK1', 2, 9, 18), "
                                              "('HD1', 'M1', 'PK2', 1, 100, 100), ('HD2', 'M1', 'PK1', 1, 5, 5)")}),
                 QString());
        KD_HDDNGBChiTietDinhKemModel m{QString()};
        // Loading with an empty proposal id fails and leaves the model empty.
        QVERIFY(!m.loadRows(QString()));
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(m.loadRows(QStringLiteral("HD1")));
        // Of the three HD1 rows, the model holds two. The third row stays in the table through
        // both saves, which is why one HD1 row is counted at the end.
        QCOMPARE(m.rowCount(), 2);
        // Horizontal header 0 gives the number 1, and there is no vertical header text.
        QCOMPARE(m.headerData(0, Qt::Horizontal).toInt(), 1);
        QVERIFY(!m.headerData(0, Qt::Vertical).isValid());
        // Column 2 refuses edits, while column 3 (quantity) accepts them.
        QVERIFY(!m.setData(m.index(0, 2), 5));
        QVERIFY(m.setData(m.index(0, 3), 3));
        // The line total in column 5 is recomputed from the new quantity: 3 × unit price 250 =
        // 750. The row is then marked for update.
        QCOMPARE(m.index(0, 5).data().toLongLong(), 750LL);
        QCOMPARE(m.rows().at(0)->action(), int(DQModel::Update));
        // Under the proposal's version, as a save writes them.
        const auto luu = [&m] { return underClaim(QStringLiteral("HD_DNGB"), QStringLiteral("HD1"), [&m] { return m.saveRows(); }); };
        QVERIFY(luu());
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("SELECT SO_LUONG, THANH_TIEN FROM HD_DNGB_CHI_TIET_DINH_KEM WHERE "
                                      "DENGHIGIABANID = 'HD1' ORDER BY IDHDGBCTDK")));
        QVERIFY(q.next());
        // The first stored row now holds 750; the second keeps 2 × 9 = 18.
        QCOMPARE(q.value(1).toLongLong(), 750LL);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toLongLong(), 18LL);
        // Both loaded rows are marked removed. The save deletes them from the table and drops them
        // from the model, leaving rowCount 0.
        QVERIFY(m.markRowRemoved(0));
        QVERIFY(m.markRowRemoved(1));
        QVERIFY(luu());
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DINH_KEM WHERE DENGHIGIABANID = 'HD1'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);

        OHDDNGB_ChiTietDinhKem_Model all;
        // Two rows are left in the table after the deletes, and this model, built with no proposal
        // id, shows two.
        QCOMPARE(all.rowCount(), 2);
        QCOMPARE(all.data(all.index(0, 0), 259).toString(), QStringLiteral("PK1"));
        QVERIFY(!all.data(all.index(0, 0), 256).isValid());
    }

    void relatedCostsGuarded()
    {
        TESTDB_REQUIRE();
        // Rate × price × quantity, rounded: 0.1f is not exactly 0.1, yet the result is exactly
        // 45000.0. In the second case, 0.25 × 3 × 1 = 0.75 comes back as 0.8.
        QCOMPARE(KD_HDDGBChiPhiLienQuan::thanhTien(0.1f, 150000, 3), 45000.0);
        QCOMPARE(KD_HDDGBChiPhiLienQuan::thanhTien(0.25f, 3, 1), 0.8);
        HDDNGB deNghi(QStringLiteral("HD9"));
        KD_HDDGBChiPhiLienQuan d(&deNghi, nullptr);
        // The row count is taken first, so the check does not depend on what HDDNGB loads for HD9.
        const int before = deNghi.modelChiTietDinhKem->rowCount();
        // No cost item and no line chosen: nothing added, nothing appended.
        d.findChild<QPushButton *>(QStringLiteral("pushButtonCleanCombobox"))->click();
        d.findChild<QToolButton *>(QStringLiteral("toolButtonThem"))->click();
        QCOMPARE(d.chiPhiDaThem.size(), 0);
        QCOMPARE(deNghi.modelChiTietDinhKem->rowCount(), before);
    }
};

QTEST_MAIN(TestCuaSo)
#include "tst_windows.moc"
