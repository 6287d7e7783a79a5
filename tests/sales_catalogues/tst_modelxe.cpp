// Truck models against the test database: the list's filter and display,
// the editor's insert and update with prices above 32 bits, and the
// failures that keep the editor or the list open.

#include "catalogtest.h"

#include "kd_createupdatemodelxe.h"
#include "kd_modelxe.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

using namespace CatalogTest;

namespace {

// Looks up a child widget by object name, so the editor tests depend on the widget names in the
// form; findChild gives nullptr when no child matches.
template <typename T>
T *w(QWidget &d, const char *name)
{
    return d.findChild<T *>(QLatin1String(name));
}

// Reads column 0 from the dialog's table model rather than the view's model, and sorts the codes
// so the check does not depend on the order the database returns rows in.
QStringList listedCodes(KD_ModelXe &d)
{
    QStringList codes;
    for (int r = 0; r < d.tableModel()->rowCount(); ++r)
        codes << d.tableModel()->index(r, 0).data().toString();
    codes.sort();
    return codes;
}

} // namespace

// Every slot works on the shared test database, and init resets it before each slot, so no slot
// depends on rows left by another.
class TestModelXe : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all slots; the connection opened by moCsdl must succeed or no slot can
    // reach the database.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    // Empties the quotation and contract detail tables along with MODEL_XE and LOAI_XE before each
    // slot, then seeds two vehicle types that the slots refer to by id (1, 2) and by name.
    void init()
    {
        QCOMPARE(TestDb::clear({QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
                                QStringLiteral("MODEL_XE"), QStringLiteral("LOAI_XE")}),
                 QString());
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (1, 'Xe tải nhẹ'), (2, 'Xe tải nặng')")}),
                 QString());
    }

    // In-use and unmarked models with a known vehicle type are listed; the
    // year shows raw, prices with separators.
    void danhSach()
    {
        // A is in use and B has a NULL mark, so both are listed; C is marked 0 and D points at
        // type 99, which does not exist, so neither is listed.
        QCOMPARE(TestDb::exec({QStringLiteral(
                     "INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN, NAM_SX, IS_SU_DUNG) VALUES "
                     "('A', 2, 2350000000, 2017, 1), ('B', 1, 5, 2016, NULL), ('C', 1, 5, 2016, 0), ('D', 99, 5, 2016, 1)")}),
                 QString());
        KD_ModelXe d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Danh mục model xe"));
        QCOMPARE(listedCodes(d), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QAbstractItemModel *shown = d.tableView()->model();
        // The model's row order is not fixed, so the row holding A is found first and the display
        // checks use it.
        const int row = d.tableModel()->index(0, 0).data().toString() == QLatin1String("A") ? 0 : 1;
        // Column 1 shows the type's name: A has LOAIXEID 2, which the seed row names "Xe tải
        // nặng".
        QCOMPARE(shown->index(row, 1).data().toString(), QStringLiteral("Xe tải nặng"));
        // 2350000000 is above the 32-bit maximum of 2147483647, so this checks that the price is
        // neither cut nor wrapped and is shown with the locale's separators.
        QCOMPARE(shown->index(row, 2).data().toString(), QLocale().toString(2350000000LL));
        // The year is shown as "2017", not grouped as "2,017".
        QCOMPARE(shown->index(row, 9).data().toString(), QStringLiteral("2017"));
        QCOMPARE(d.tableModel()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Kiểu sx"));
        QVERIFY(d.tableView()->isColumnHidden(10));
        // Columns without a header stay out of the list; a price is never cut.
        for (int c = 13; c < d.tableModel()->columnCount(); ++c)
            QVERIFY2(d.tableView()->isColumnHidden(c), qPrintable(QString::number(c)));
        const QFontMetrics fm(d.tableView()->font());
        // The price column must be wider than the separated form of the largest seeded price, so
        // that price is never elided.
        QVERIFY(d.tableView()->columnWidth(2) > fm.horizontalAdvance(QStringLiteral("2,350,000,000")));
        QVERIFY(d.tableView()->horizontalHeader()->stretchLastSection());
    }

    // A new model priced above 2,147,483,647 dong is stored exactly; opened
    // again its code cannot change, the prices come back whole and an
    // update goes by the code it was opened with.
    void giaLonVaCapNhat()
    {
        {
            // An empty code opens the editor in create mode.
            KD_CreateUpdateModelXe e{QString()};
            QVERIFY(!e.isUpdateMode());
            QCOMPARE(w<QPushButton>(e, "pushButtonCreateUpdate")->text(), QStringLiteral("Thêm mới"));
            w<QLineEdit>(e, "lineEditModelXe")->setText(QStringLiteral("CYZ52L"));
            w<QComboBox>(e, "comboBoxLoaiXe")->setCurrentIndex(1);
            // Both prices are above 32 bits; the purchase price 99999999999 even needs 37 bits.
            w<QDoubleSpinBox>(e, "giaBandoubleSpinBox_2")->setValue(2350000001.0);
            w<QDoubleSpinBox>(e, "giaNhapdoubleSpinBox")->setValue(99999999999.0);
            w<QSpinBox>(e, "namSXspinBox")->setValue(2017);
            w<QComboBox>(e, "comboBoxKieuSX")->setCurrentIndex(1);
            // Calls the slot directly, so no event loop or click is needed.
            e.on_pushButtonCreateUpdate_clicked();
            QCOMPARE(e.result(), int(QDialog::Accepted));
        }
        // Combo index 1 stores type id 2, and index 1 of the kind-of-manufacture combo stores 'lắp
        // ráp'.
        QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT_WS('|', LOAIXEID, GIA_BAN, GIA_NHAP, NAM_SX, KIEU_SX) FROM MODEL_XE")).toString(),
                 QStringLiteral("2|2350000001|99999999999|2017|lắp ráp"));

        // Passing an existing code opens the editor in update mode and loads that row.
        KD_CreateUpdateModelXe e(QStringLiteral("CYZ52L"));
        QVERIFY(e.isUpdateMode());
        QVERIFY(!w<QLineEdit>(e, "lineEditModelXe")->isEnabled());
        QCOMPARE(w<QComboBox>(e, "comboBoxLoaiXe")->currentText(), QStringLiteral("Xe tải nặng"));
        QCOMPARE(qint64(w<QDoubleSpinBox>(e, "giaBandoubleSpinBox_2")->value()), Q_INT64_C(2350000001));
        // The disabled field can still be changed from code; the row kept as CYZ52L shows that the
        // update uses the code the editor was opened with.
        w<QLineEdit>(e, "lineEditModelXe")->setText(QStringLiteral("KHAC"));
        w<QDoubleSpinBox>(e, "giaBandoubleSpinBox_2")->setValue(2400000000.0);
        e.on_pushButtonCreateUpdate_clicked();
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(cot(QStringLiteral("SELECT CONCAT(MODELXEID, '|', GIA_BAN, '|', GIA_NHAP) FROM MODEL_XE")),
                 QStringList{QStringLiteral("CYZ52L|2400000000|99999999999")});
    }

    // A stored kind of manufacture other than the two offered survives an
    // update, and so do the columns the editor does not show.
    void kieuSanXuatGiuNguyen()
    {
        // The stored KIEU_SX is not one of the two values the combo offers, and MO_TA is not shown
        // by the editor.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, MO_TA, KIEU_SX, IS_SU_DUNG) "
                                              "VALUES ('FC9', 1, 'Mô tả', 'Nhập khẩu linh kiện', 1)")}),
                 QString());
        KD_CreateUpdateModelXe e(QStringLiteral("FC9"));
        QCOMPARE(w<QComboBox>(e, "comboBoxKieuSX")->currentText(), QStringLiteral("Nhập khẩu linh kiện"));
        e.on_pushButtonCreateUpdate_clicked();
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT_WS('|', KIEU_SX, MO_TA, IS_SU_DUNG) FROM MODEL_XE")).toString(),
                 QStringLiteral("Nhập khẩu linh kiện|Mô tả|1"));
    }

    // A refused insert keeps the editor open with the input; a model that
    // cannot be loaded cannot be saved.
    void loiGiuTrinhSua()
    {
        // An existing FC9 makes the editor's insert of the same code fail on a duplicate key.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID) VALUES ('FC9', 1)")}), QString());
        // Captures each notice as "title|text", so the tests check the title and the message
        // without a modal box.
        NoticeRecorder closer;
        KD_CreateUpdateModelXe e{QString()};
        e.show();
        w<QLineEdit>(e, "lineEditModelXe")->setText(QStringLiteral("FC9"));
        w<QDoubleSpinBox>(e, "giaBandoubleSpinBox_2")->setValue(3000000000.0);
        e.on_pushButtonCreateUpdate_clicked();
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Error|Không thể insert ")));
        QVERIFY(e.isVisible());
        QVERIFY(e.result() != QDialog::Accepted);
        QCOMPARE(qint64(w<QDoubleSpinBox>(e, "giaBandoubleSpinBox_2")->value()), Q_INT64_C(3000000000));

        // The code does not exist, so loading fails, the save button stays disabled and the table
        // still holds the single row.
        KD_CreateUpdateModelXe missing(QStringLiteral("KHONG_CO"));
        QVERIFY(!w<QPushButton>(missing, "pushButtonCreateUpdate")->isEnabled());
        QCOMPARE(dem(QStringLiteral("MODEL_XE")), 1);
    }

    // "Xóa" marks the row; OK deletes it. A model that a quotation line
    // uses is not marked; a refused OK keeps the list open.
    void xoaVaOk()
    {
        // C is referenced by a quotation line, so deleting C must be refused.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID) VALUES ('A', 1), ('B', 1), ('C', 1)"),
                               QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, "
                                              "LOAIXEID, XEID, DONGTHUNGID) VALUES ('C', 'BG1', 1, 1, 1, 'X', 'T')")}),
                 QString());
        NoticeRecorder closer;
        KD_ModelXe d;
        d.show();
        QSqlTableModel *model = d.tableModel();
        // When no row matches, value(0) gives an invalid index whose row() is -1.
        auto rowOf = [model](const QString &code) {
            return model->match(model->index(0, 0), Qt::DisplayRole, code).value(0).row();
        };
        // With no current row, xoa leaves the model untouched.
        d.tableView()->setCurrentIndex(QModelIndex());
        d.xoa();
        QVERIFY(!model->isDirty());

        d.tableView()->setCurrentIndex(d.tableView()->model()->index(rowOf(QStringLiteral("C")), 0));
        // The delete action is refused for C with an information notice, and nothing is marked.
        d.deleteAction()->trigger();
        QVERIFY(!model->isDirty());
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Thông tin|Không thể xóa: ")));

        d.tableView()->setCurrentIndex(d.tableView()->model()->index(rowOf(QStringLiteral("A")), 0));
        d.xoa();
        QVERIFY(model->isDirty());
        // The deletion of A is only pending, so all three rows are still in the database.
        QCOMPARE(dem(QStringLiteral("MODEL_XE")), 3);
        const int rowB = rowOf(QStringLiteral("B"));
        // Renaming B to C collides with the existing C, so the submit on OK fails and the list
        // stays open.
        QVERIFY(model->setData(model->index(rowB, 0), QStringLiteral("C")));
        d.on_buttonBox_accepted();
        QCOMPARE(closer.texts().size(), 2);
        QVERIFY(closer.texts().last().startsWith(QStringLiteral("Error|Không thể lưu thay đổi ")));
        QVERIFY(d.isVisible());

        // Reverts only B's edit; A's pending deletion survives, so the second OK deletes A and
        // leaves B and C.
        model->revertRow(rowB);
        d.on_buttonBox_accepted();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(cot(QStringLiteral("SELECT MODELXEID FROM MODEL_XE ORDER BY MODELXEID")),
                 QStringList({QStringLiteral("B"), QStringLiteral("C")}));
    }
};

// Creates the application object and runs every private slot in order, with init before each one.
QTEST_MAIN(TestModelXe)
#include "tst_modelxe.moc"
