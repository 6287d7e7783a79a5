// The accessory picker on a quotation's accessories model.

#include "baogiafixture.h"
#include "bangbaogia.h"
#include "noticerecorder.h"
#include "kd_bangbaogiakemphukien.h"
#include "sqlrelationaltablemodel.h"

#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace BaoGiaTest;

namespace {

// Key of the quotation that the seeded vehicle line and accessory row belong to.
const QString kBaoGiaPk = QStringLiteral("BG26120001");

// Test wrapper around the accessory dialog built on a quotation. It finds widgets by object name
// on each call, so a renamed widget gives a null pointer.
struct Picker {
    explicit Picker(BangBaoGia *bg) : dialog(bg) {}
    KD_BangBaoGiaKemPhuKien dialog;
    QComboBox *xe() { return dialog.findChild<QComboBox *>(QStringLiteral("comboBoxModelXe")); }
    QComboBox *hinhThuc() { return dialog.findChild<QComboBox *>(QStringLiteral("comboBoxKhuyenMai")); }
    QTreeView *tree() { return dialog.findChild<QTreeView *>(QStringLiteral("treeViewPhuKienOption")); }
    // Selects column 2 of a row in the accessory tree; the add button acts on the current tree
    // index.
    void chonPhuKien(int row) { tree()->setCurrentIndex(tree()->model()->index(row, 2)); }
    // Clicks the add button, which adds the current accessory for the chosen vehicle and form.
    void them() { dialog.findChild<QToolButton *>(QStringLiteral("toolButtonThem"))->click(); }
};

} // namespace

// Each test builds its own `BangBaoGia` on the reseeded data; the login from `initTestCase` stays
// for the whole run.
class TestPhuKien : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        // All tests run as admin 'an'.
        dangNhap(QStringLiteral("an"), true);
    }

    // Reseeds before each test: one unit, one accessory PK0001 (sale 1500000, cost 1000000), two
    // forms of which only HT1 is active, a vehicle line FVR34 with quantity 2, and one stored
    // accessory row for that line.
    void init()
    {
        if (!TestDb::available())
            return;
        QCOMPARE(xoaDuLieu(), QString());
        // `taoDanhMuc` fills the catalog tables that the seeded vehicle line refers to; an empty
        // string means success.
        QCOMPARE(taoDanhMuc(), QString());
        QCOMPARE(TestDb::exec({
                     QStringLiteral("INSERT INTO DVT (DVTID, TEN) VALUES ('DVT0001', 'Bộ')"),
                     QStringLiteral("INSERT INTO PHU_KIEN_OPTION (PHUKIENID, DVTID, TEN, GIA_BAN, GIA_NHAP) VALUES "
                                    "('PK0001', 'DVT0001', 'Camera lùi', 1500000, 1000000)"),
                     QStringLiteral("INSERT INTO PHU_KIEN_OPTION_KHUYEN_MAI (PKOKHUYENMAIID, TEN, IS_DANG_DUNG, "
                                    "NHA_MAY_QUY_DINH, IS_TINH_TIEN, IS_CHI_PHI_LIEN_QUAN) VALUES "
                                    "('HT1', 'Bán kèm', 1, 0, 1, 0), ('HT2', 'Ngừng dùng', 0, 0, 0, 0)"),
                     QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, "
                                    "LOAIXEID, DONGTHUNGID, SO_LUONG) VALUES ('FVR34', 'BG26120001', 1, 1, 1, 'TK01', 2)"),
                     QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM (BAOGIAID, MODELXEID, "
                                    "PHUKIENID, DIEN_GIAI, SO_LUONG, GIA_BAN, THANH_TIEN) VALUES "
                                    "('BG26120001', 'FVR34', 'PK0001', 'Camera lùi', 1, 1500000, 1500000)"),
                 }),
                 QString());
    }

    // With the vehicle line chosen, a new row takes the line's model and quantity: 2 × 1500000 =
    // 3000000. After clearing the vehicle box, the model is null and quantity and amount are 0.
    void addItem_data()
    {
        QTest::addColumn<bool>("withVehicle");
        QTest::addColumn<QVariant>("model");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<qlonglong>("amount");
        QTest::newRow("for the vehicle line") << true << QVariant(QStringLiteral("FVR34")) << 2 << 3000000LL;
        QTest::newRow("after clear") << false << QVariant() << 0 << 0LL;
    }

    void addItem()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, withVehicle);
        QFETCH(QVariant, model);
        QFETCH(int, quantity);
        QFETCH(qlonglong, amount);
        BangBaoGia bg(kBaoGiaPk);
        // Loads the quotation's detail lines so the dialog's vehicle box has FVR34 to offer.
        QVERIFY(bg.loadChiTiet());
        Picker p(&bg);
        // Only the active form HT1 is offered; HT2 has IS_DANG_DUNG = 0.
        QCOMPARE(p.hinhThuc()->count(), 1);
        // No form is preselected, which is why the first add below is refused.
        QCOMPARE(p.hinhThuc()->currentIndex(), -1);
        // The vehicle box opens on the quotation's only line.
        QCOMPARE(p.xe()->currentText(), QStringLiteral("FVR34"));
        if (!withVehicle)
            p.dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCleanCombobox"))->click();
        p.chonPhuKien(0);

        {   // No promotion form chosen: warned, nothing added.
            // Kept in its own scope so only the warning from this one add is checked.
            NoticeRecorder closer;
            p.them();
            QCOMPARE(closer.texts(), QStringList{QStringLiteral("Thiếu thông tin hình thức|Xin hãy chọn một hình thức cho xe")});
        }
        SqlRelationalTableModel *pk = bg.modelPhuKien;
        // The refused add left only the stored row.
        QCOMPARE(pk->rowCount(), 1);

        // Index 0 is HT1, the only form listed.
        p.hinhThuc()->setCurrentIndex(0);
        p.them();
        p.them(); // twice: two rows, never merged
        // The stored row plus the two added rows; row 1 is the first added row.
        QCOMPARE(pk->rowCount(), 3);
        // Expected row layout by column: quotation, model, accessory, description, quantity, unit
        // id, unit name, cost, sale price, 10.0, amount, form name, form id, then HT1's three
        // flags NHA_MAY_QUY_DINH, IS_TINH_TIEN and IS_CHI_PHI_LIEN_QUAN (0, 1, 0).
        const QVariantList expected = {kBaoGiaPk, model, QStringLiteral("PK0001"), QStringLiteral("Camera lùi"),
                                       quantity, QStringLiteral("DVT0001"), QStringLiteral("Bộ"), 1000000, 1500000,
                                       10.0, amount, QStringLiteral("Bán kèm"), QStringLiteral("HT1"), 0, 1, 0};
        for (int c = 0; c < expected.size(); ++c) {
            const QVariant v = pk->index(1, c).data(Qt::EditRole);
            // A null expected value must be null. Other values pass on equal variants or equal
            // text, because a number may be held as an int, a qlonglong or a string.
            if (expected.at(c).isNull())
                QVERIFY2(v.isNull(), qPrintable(QString::number(c)));
            else
                QVERIFY2(v == expected.at(c) || v.toString() == expected.at(c).toString(),
                         qPrintable(QStringLiteral("column %1: %2").arg(c).arg(v.toString())));
        }
    }

    // `datSoLuong` edits the quantity of a row and recomputes its amount. It returns false and
    // leaves the row as it was for 0, negatives and values above 1000.
    void quantityEdit()
    {
        TESTDB_REQUIRE();
        BangBaoGia bg(kBaoGiaPk);
        Picker p(&bg);
        SqlRelationalTableModel *pk = bg.modelPhuKien;
        // Row 0 is the stored accessory row; fractional quantities are accepted here.
        QVERIFY(p.dialog.datSoLuong(0, 2.5));
        QCOMPARE(pk->index(0, 4).data(Qt::EditRole).toDouble(), 2.5);
        // Amount is quantity × sale price: 2.5 × 1500000 = 3750000.
        QCOMPARE(pk->index(0, 10).data(Qt::EditRole).toLongLong(), 3750000LL);
        for (double refused : {0.0, -1.0, 1000.5}) {
            QVERIFY(!p.dialog.datSoLuong(0, refused));
            QCOMPARE(pk->index(0, 4).data(Qt::EditRole).toDouble(), 2.5);
        }
        // 1000 is the upper bound and is still accepted: 1000 × 1500000 = 1500000000.
        QVERIFY(p.dialog.datSoLuong(0, 1000));
        QCOMPARE(pk->index(0, 10).data(Qt::EditRole).toLongLong(), 1500000000LL);
    }

    // However the picker is closed, what was done in it stays pending in the
    // quotation's model for the quotation's save.
    void everyCloseKeeps_data()
    {
        // Each row names one way to close the picker: its close button, its add-and-close button,
        // Escape, or the window's close.
        QTest::addColumn<QString>("way");
        QTest::newRow("Đóng") << QStringLiteral("Đóng");
        QTest::newRow("Thêm") << QStringLiteral("Thêm");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("close button") << QStringLiteral("close");
    }

    void everyCloseKeeps()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, way);
        BangBaoGia bg(kBaoGiaPk);
        QVERIFY(bg.loadChiTiet());
        SqlRelationalTableModel *pk = bg.modelPhuKien;
        // A row added earlier and kept, pending when the picker opens.
        pk->insertRow(1);
        // Only the quotation key and description are set; the quantity stays null, which would
        // show as '-' in the final query.
        pk->setData(pk->index(1, 0), kBaoGiaPk);
        pk->setData(pk->index(1, 3), QStringLiteral("Bạt phủ"));
        {
            // The dialog lives only in this scope, so the model is checked after the dialog is
            // destroyed.
            Picker p(&bg);
            p.dialog.show();
            // Escape and close act on a shown window, so the test waits until it is exposed.
            QVERIFY(QTest::qWaitForWindowExposed(&p.dialog));
            p.hinhThuc()->setCurrentIndex(0);
            p.chonPhuKien(0);
            // Adds a Camera row for FVR34; with the line's quantity of 2 it becomes the third
            // model row.
            p.them();
            // The stored row's quantity becomes 3.
            QVERIFY(p.dialog.datSoLuong(0, 3));
            auto *table = p.dialog.findChild<QTableView *>(QStringLiteral("tableViewChiTiet"));
            // Row 1 is the pending "Bạt phủ" row; the delete acts on the current row of the detail
            // table.
            table->setCurrentIndex(table->model()->index(1, 3));
            // A row that was never stored is removed from the model outright, not kept for a later
            // delete.
            p.dialog.findChild<QToolButton *>(QStringLiteral("toolButtonXoa"))->click();
            if (way == QStringLiteral("Đóng"))
                p.dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
            else if (way == QStringLiteral("Thêm"))
                p.dialog.findChild<QPushButton *>(QStringLiteral("pushButtonthem"))->click();
            else if (way == QStringLiteral("Escape"))
                QTest::keyClick(&p.dialog, Qt::Key_Escape);
            else
                QVERIFY(p.dialog.close());
            // Every way of closing hides the dialog.
            QVERIFY(!p.dialog.isVisible());
        }
        // Left are the stored row, edited to quantity 3, and the added Camera row; "Bạt phủ" is
        // gone.
        QCOMPARE(pk->rowCount(), 2);
        // The pending edits reach the table only through the model's `submitAll`, here inside a
        // transaction like a save.
        QVERIFY(QSqlDatabase::database().transaction());
        QVERIFY(pk->submitAll());
        QVERIFY(QSqlDatabase::database().commit());
        // Lists each stored row as description and quantity in id order, with '-' for a null
        // quantity. The stored row comes first with 3, then the added row with 2.
        QCOMPARE(giaTri(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(DIEN_GIAI, ' ', IFNULL(SO_LUONG, '-')) "
                                       "ORDER BY id SEPARATOR '|') FROM BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"))
                     .toString(),
                 QStringLiteral("Camera lùi 3|Camera lùi 2"));
    }
};

// Creates the application object that the dialogs need and runs every private slot.
QTEST_MAIN(TestPhuKien)
#include "tst_phukien.moc"
