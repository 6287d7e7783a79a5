// Accessories and options against the test database: the list with its
// unit and formatted prices, the editor's codes, insert and update, and the
// delete.

#include "catalogtest.h"

#include "kd_createupdatephukienoption.h"
#include "kd_phukienoption.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

using namespace CatalogTest;

namespace {

// Looks up a child widget of the dialog by object name and type; callers use the result at once,
// so the widget must exist under that exact name and class.
template <typename T>
T *conPk(QWidget &d, const char *name)
{
    return d.findChild<T *>(QLatin1String(name));
}

// Fills a fresh create-mode editor with a name, a sale price and a unit row, then runs the accept
// slot and reports whether the dialog ended Accepted. In these tests row 0 of the unit combo
// stored DVT0001 and row 1 stored DVT0002, and the purchase price is never set.
bool luuMoi(const QString &ten, int giaBan, int dvtRow)
{
    // The empty code makes the editor insert a new row rather than load one.
    KD_CreateUpdatePhuKienOption e{QString()};
    conPk<QLineEdit>(e, "lineEditTenPk")->setText(ten);
    conPk<QSpinBox>(e, "spinBox_GiaBan")->setValue(giaBan);
    conPk<QComboBox>(e, "comboBox")->setCurrentIndex(dvtRow);
    // Calls the accept slot directly instead of clicking OK, so the save finishes before result()
    // is read.
    e.on_buttonBox_accepted();
    return e.result() == QDialog::Accepted;
}

} // namespace

class TestPhuKienOption : public QObject
{
    Q_OBJECT

private slots:
    // Needs the test database and fails the whole class if moCsdl cannot open the connection that
    // every test uses.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        // Empties the two quotation-attachment tables before PHU_KIEN_OPTION, the table they refer
        // to, and then the units. An empty returned string counts as success.
        QCOMPARE(TestDb::clear({QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"),
                                QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM"), QStringLiteral("PHU_KIEN_OPTION"),
                                QStringLiteral("DVT")}),
                 QString());
        // Two units give the combo rows 0 and 1. 'Cái' is the name the list is expected to show
        // for DVT0001.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO DVT (DVTID, TEN) VALUES ('DVT0001', 'Cái'), ('DVT0002', 'Bộ')")}),
                 QString());
    }

    // New accessories get PK0001, PK0002 with the chosen unit; the list shows
    // the unit's name (empty for an unknown unit) and prices formatted by
    // the database; deleting the highest code lets the next add reuse it.
    void themDanhSachXoa()
    {
        // Records every notice shown during the test; the last check expects none.
        NoticeRecorder closer;
        QVERIFY(luuMoi(QStringLiteral("Camera lùi"), 3500000, 0));
        // An empty name and a nine-digit price still save. Codes are handed out in save order, so
        // this becomes PK0002.
        QVERIFY(luuMoi(QString(), 999999999, 1));
        // IFNULL turns a null name into an empty field. GIA_NHAP reads 0 because luuMoi never sets
        // it.
        QCOMPARE(cot(QStringLiteral("SELECT CONCAT_WS('|', PHUKIENID, IFNULL(TEN, ''), DVTID, GIA_BAN, GIA_NHAP) "
                                    "FROM PHU_KIEN_OPTION ORDER BY PHUKIENID")),
                 QStringList({QStringLiteral("PK0001|Camera lùi|DVT0001|3500000|0"),
                              QStringLiteral("PK0002||DVT0002|999999999|0")}));
        // Written directly to bypass the editor: DVT9 has no DVT row, and 2500000000 is beyond the
        // range of a 32-bit int.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO PHU_KIEN_OPTION (PHUKIENID, DVTID, TEN, GIA_BAN) "
                                              "VALUES ('PK0010', 'DVT9', 'Bạt', 2500000000)")}),
                 QString());

        KD_PhuKienOption d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Danh mục phụ kiện option"));
        QSqlQueryModel *list = d.listModel();
        // The three rows are PK0001, PK0002 and the directly inserted PK0010.
        QCOMPARE(list->rowCount(), 3);
        // Keyed by code because the list order is not asserted. Columns 1 to 4 hold name, unit
        // name, sale price and purchase price.
        QMap<QString, QStringList> rows;
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < 5; ++c)
                cells << list->index(r, c).data().toString();
            rows.insert(list->index(r, 0).data().toString(), cells);
        }
        // Prices come back with comma thousands separators, for example 3500000 becomes
        // "3,500,000".
        QCOMPARE(rows.value(QStringLiteral("PK0001")),
                 QStringList({QStringLiteral("Camera lùi"), QStringLiteral("Cái"), QStringLiteral("3,500,000"),
                              QStringLiteral("0")}));
        // mid(1, 2) takes unit name and sale price. The unknown unit shows empty, and 2500000000
        // is formatted whole with no wrap-around.
        QCOMPARE(rows.value(QStringLiteral("PK0010")).mid(1, 2),
                 QStringList({QString(), QStringLiteral("2,500,000,000")}));

        // Finds PK0010's row because the order is not fixed. It stays -1 if the code is missing,
        // which makes the index below invalid.
        int rowOf10 = -1;
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->index(r, 0).data().toString() == QLatin1String("PK0010"))
                rowOf10 = r;
        }
        // With no current row, xoa() must delete nothing, so the count stays at 3.
        d.tableView()->setCurrentIndex(QModelIndex());
        d.xoa();
        QCOMPARE(dem(QStringLiteral("PHU_KIEN_OPTION")), 3);
        // Selecting PK0010 and firing the delete action removes it from the table and from the
        // list model.
        d.tableView()->setCurrentIndex(d.tableView()->model()->index(rowOf10, 0));
        d.deleteAction()->trigger();
        QCOMPARE(dem(QStringLiteral("PHU_KIEN_OPTION")), 2);
        QCOMPARE(list->rowCount(), 2);
        // Once PK0010 is gone the highest code is PK0002, so the next insert gets PK0003. The next
        // code follows the current maximum, not the number of inserts made so far.
        QVERIFY(luuMoi(QStringLiteral("Mới"), 1, 0));
        QCOMPARE(giaTri(QStringLiteral("SELECT PHUKIENID FROM PHU_KIEN_OPTION WHERE TEN = 'Mới'")).toString(),
                 QStringLiteral("PK0003"));
        QCOMPARE(closer.texts(), QStringList());
    }

    // Editing keeps a unit that the list of units lacks, and goes by the
    // code it was opened with; a stored price the box cannot hold is not
    // written back.
    void capNhat()
    {
        // PK0001 points at a unit missing from DVT. PK0002 stores 5000000000, more than an int
        // spin box can hold.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO PHU_KIEN_OPTION (PHUKIENID, DVTID, TEN, GIA_BAN, GIA_NHAP) "
                                              "VALUES ('PK0001', 'DVT9', 'Bạt', 100, 50), ('PK0002', 'DVT0001', 'Lớn', 5000000000, 1)")}),
                 QString());
        NoticeRecorder closer;
        {
            KD_CreateUpdatePhuKienOption e(QStringLiteral("PK0001"));
            QVERIFY(e.isUpdateMode());
            // The combo shows no selection because DVT9 has no row. Saving still keeps DVT9, so an
            // unselected combo does not overwrite the stored unit.
            QCOMPARE(conPk<QComboBox>(e, "comboBox")->currentIndex(), -1);
            QCOMPARE(conPk<QSpinBox>(e, "spinBox_giaNhap")->value(), 50);
            conPk<QLineEdit>(e, "lineEditTenPk")->setText(QStringLiteral("Bạt mới"));
            conPk<QSpinBox>(e, "spinBox_GiaBan")->setValue(200);
            e.on_buttonBox_accepted();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        }
        // Name and sale price changed. Unit and purchase price stayed as stored.
        QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT_WS('|', TEN, DVTID, GIA_BAN, GIA_NHAP) FROM PHU_KIEN_OPTION "
                                       "WHERE PHUKIENID = 'PK0001'")).toString(),
                 QStringLiteral("Bạt mới|DVT9|200|50"));
        QCOMPARE(closer.texts(), QStringList());

        // Opening PK0002 raises exactly one notice and disables OK, so the price that does not fit
        // cannot be saved back truncated.
        KD_CreateUpdatePhuKienOption big(QStringLiteral("PK0002"));
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(!big.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    // An accessory attached to a quotation is not deleted; the user is told.
    void dangDung()
    {
        // The attachment row for quotation BG1 references PK0001, which blocks the delete below.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO PHU_KIEN_OPTION (PHUKIENID, TEN) VALUES ('PK0001', 'Camera')"),
                               QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM (BAOGIAID, PHUKIENID) "
                                              "VALUES ('BG1', 'PK0001')")}),
                 QString());
        NoticeRecorder closer;
        KD_PhuKienOption d;
        // Row 0 is the only accessory in the list.
        d.tableView()->setCurrentIndex(d.tableView()->model()->index(0, 0));
        d.xoa();
        QCOMPARE(dem(QStringLiteral("PHU_KIEN_OPTION")), 1);
        QCOMPARE(closer.texts().size(), 1);
        // The single recorded entry starts with the title 'Thông tin', a '|' and the start of the
        // cannot-delete message.
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Thông tin|Không thể xóa: ")));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order, calling init before each
// test slot.
QTEST_MAIN(TestPhuKienOption)
#include "tst_phukienoption.moc"
