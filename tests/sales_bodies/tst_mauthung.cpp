// Body templates: the catalogue and the template editor.
#include "bodiestest.h"

#include "chooseitem.h"
#include "kd_mauchitietdongthung.h"
#include "kd_maudongthung.h"
#include "maudongthungchitietmodel.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

using namespace BodiesTest;

// Qt Test runs initTestCase once, then init before every test function and before every row of a
// data-driven test. Each case therefore starts from freshly loaded data: templates T1 and T2, with
// T1 holding components CT1 and CT2, T2 holding CT1, and three component rows in all.
class TestMauThung : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void danhMucCot();
    // A slot whose name ends in _data supplies the rows for the test slot of the same name, and
    // QFETCH reads them there by column name.
    void themMau_data();
    void themMau();
    void xoaMau_data();
    void xoaMau();
    void moTrinhSua();

    void napMau();
    void luuMotGiaoDich();
    void themKhongGhiThayDoiCho();
    void loiGhiChiTiet();
    void maCoDauNhay();
    void giuGiaTriLon();
    void mauKhongTonTai();

private:
    // The widget must have a child of type T with exactly this object name. Q_ASSERT checks that
    // only in debug builds, so in other builds a missing child comes back as a null pointer.
    template <typename T>
    static T *con(QWidget *w, const char *name)
    {
        T *child = w->findChild<T *>(QLatin1String(name));
        Q_ASSERT(child);
        return child;
    }
    // Scans the left-hand list of all components, matching column 0 against the component code.
    // Returns -1 when the code is absent, and index(-1, 2) then gives an invalid QModelIndex.
    static int dongChiTiet(KD_MauChiTietDongThung &d, const QString &ma)
    {
        QSqlQueryModel *m = d.danhSachChiTiet();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString() == ma)
                return r;
        return -1;
    }
    // The add button works on the current index of tableViewChiTietThung, so the component is
    // selected first (column 2 of its row) and the button is clicked after. An unknown code leaves
    // the current index invalid.
    static void them(KD_MauChiTietDongThung &d, const QString &ma)
    {
        auto *view = con<QTableView>(&d, "tableViewChiTietThung");
        view->setCurrentIndex(view->model()->index(dongChiTiet(d, ma), 2));
        con<QAbstractButton>(&d, "toolButtonAddNew")->click();
    }
    // Builds a record with the same field names the quy cách chooser emits: CHITIETTHUNGID, TEN
    // and QUYCACHID. Only the name and the quy cách id are set; field 0 stays null. The tests pass
    // it to reciveDataFromCustomDialog together with a row number, as a pending choice for that
    // row.
    static QSqlRecord quyCach(const QString &ten, const QString &ma)
    {
        QSqlRecord r;
        r.append(QSqlField(QStringLiteral("CHITIETTHUNGID"), QVariant::String));
        r.append(QSqlField(QStringLiteral("TEN"), QVariant::String));
        r.append(QSqlField(QStringLiteral("QUYCACHID"), QVariant::String));
        r.setValue(1, ten);
        r.setValue(2, ma);
        return r;
    }
    // Renders a template's component rows as code:quycach:name, comma-joined in ID order, with '-'
    // for NULL. For T1 as loaded this gives "CT1:QC1:Thép 2 ly,CT2:-:-". The template code is
    // bound as a parameter, so codes holding quotes are matched literally.
    static QString chiTietDb(const QString &mau)
    {
        return giaTri(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CHITIETTHUNGID, ':', IFNULL(QUYCACHID, '-'), ':', "
                                     "IFNULL(TEN, '-')) ORDER BY ID) FROM MAU_DONG_THUNG_CHI_TIET WHERE DONGTHUNGID = ?"),
                      {mau})
            .toString();
    }
    // Whether moCsdl succeeded. Kept so that init can fail every test, not just the first.
    bool m_db = false;
};

void TestMauThung::initTestCase()
{
    m_db = moCsdl();
}

void TestMauThung::init()
{
    TESTDB_REQUIRE();
    QVERIFY(m_db);
    // Reloads the test data before every case and returns error text, empty on success. Writes
    // made by one test are therefore never seen by the next.
    const QString err = napDuLieu();
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

// Checks the catalogue dialog: the column order of its table model, which columns the view hides,
// that the view is read-only, and that prices are shown with locale grouping.
void TestMauThung::danhMucCot()
{
    KD_MauDongThung d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Danh mục mẫu đóng thùng"));
    QSqlTableModel *m = d.tableModel();
    QCOMPARE(m->rowCount(), 2);
    // The list heads the table's columns by position.
    const QStringList names = {"DONGTHUNGID", "NCCID", "LOAITHUNGID", "MO_TA", "TRONG_LUONG_THUNG",
                               "TAI_TRONG_HH_DU_KIEN", "GIA_NHAP", "GIA_BAN", "TONG_TRONG_TAI",
                               "KICH_THUOC_LOT_LONG_THUNG", "KICH_THUOC_PHU_BI", "SO_NGUOI_NGOI", "MODELXEID"};
    for (int c = 0; c < names.size(); ++c)
        QCOMPARE(m->record().fieldName(c), names.at(c));
    QCOMPARE(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Giá bán"));
    auto *view = con<QTableView>(&d, "tableView");
    // Columns 1, 2, 11 and 12 are NCCID, LOAITHUNGID, SO_NGUOI_NGOI and MODELXEID in the order
    // checked above. The sale price in column 7 stays visible.
    for (int c : {1, 2, 11, 12, 13})
        QVERIFY(view->isColumnHidden(c));
    QVERIFY(!view->isColumnHidden(7));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The stored sale price 60000000 must be shown as QLocale() formats it, for example 60,000,000
    // under an English locale, rather than as raw digits.
    QCOMPARE(view->model()->data(view->model()->index(0, 7)).toString(), QLocale().toString(60000000));
}

// Columns: the code and description typed, the template count expected afterwards, the title of
// the one message box expected (empty for none), and whether the code field keeps its text. A
// missing code, a missing description and a taken code (T1) add nothing. Only the last two rows
// add a template.
void TestMauThung::themMau_data()
{
    QTest::addColumn<QString>("ma");
    QTest::addColumn<QString>("moTa");
    QTest::addColumn<int>("soMau");
    QTest::addColumn<QString>("hop");
    QTest::addColumn<bool>("giuChu");
    QTest::newRow("no code") << "" << "Thùng kín" << 2 << "Thiếu thông tin" << true;
    QTest::newRow("no description") << "T3" << "" << 2 << "" << true;
    QTest::newRow("new") << "T3" << "Thùng kín" << 3 << "" << false;
    QTest::newRow("code taken") << "T1" << "Thùng kín" << 2 << "Error" << true;
    // A code holding single quotes is added as one new template like any other, and the field is
    // cleared.
    QTest::newRow("quote in code") << "T' OR '1'='1" << "Thùng kín" << 3 << "" << false;
}

void TestMauThung::themMau()
{
    QFETCH(QString, ma);
    QFETCH(QString, moTa);
    QFETCH(int, soMau);
    QFETCH(QString, hop);
    QFETCH(bool, giuChu);
    KD_MauDongThung d;
    DongHopThoai dong;
    con<QLineEdit>(&d, "lineEdit_Ma")->setText(ma);
    con<QLineEdit>(&d, "lineEdit")->setText(moTa);
    con<QPushButton>(&d, "pushButton")->click();
    // Both the database count and the model's row count are compared below, so a successful add
    // must also refresh the list.
    QCOMPARE(dong.titles(), hop.isEmpty() ? QStringList() : QStringList{hop});
    QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG")), soMau);
    QCOMPARE(d.tableModel()->rowCount(), soMau);
    // The field is empty after a successful add, or when nothing was typed. For "code taken",
    // giuChu is true and ma is "T1", so the field must still hold T1.
    QCOMPARE(con<QLineEdit>(&d, "lineEdit_Ma")->text().isEmpty(), !giuChu || ma.isEmpty());
    // A count of 3 only arises from a successful add. A new template stores the description and
    // leaves GIA_BAN NULL.
    if (soMau == 3) {
        // Code and description only; the editor fills the rest.
        QCOMPARE(giaTri(QStringLiteral("SELECT MO_TA FROM MAU_DONG_THUNG WHERE DONGTHUNGID = ?"), {ma}).toString(), moTa);
        QVERIFY(giaTri(QStringLiteral("SELECT GIA_BAN FROM MAU_DONG_THUNG WHERE DONGTHUNGID = ?"), {ma}).isNull());
    }
}

// thamChieu is SQL run first to make T1 referenced elsewhere, and is empty when nothing refers to
// it. conLai lists the template codes left in model order. soChiTiet counts the component rows
// left out of the three loaded. hop is the expected box title.
void TestMauThung::xoaMau_data()
{
    QTest::addColumn<QString>("thamChieu");
    QTest::addColumn<QStringList>("conLai");
    QTest::addColumn<int>("soChiTiet");
    QTest::addColumn<QString>("hop");
    // An unreferenced T1 is deleted together with its two component rows, which leaves T2's one.
    QTest::newRow("with its components") << "" << QStringList{"T2"} << 1 << "";
    // A quotation row pointing at T1 blocks the delete: both templates and all three component
    // rows stay, and one box is shown.
    QTest::newRow("used by a quotation")
        << "INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, LOAIXEID, XEID, DONGTHUNGID) "
           "VALUES ('M2', 'BG1', 1, 2, 1, 'X1', 'T1')"
        << QStringList{"T1", "T2"} << 3 << "Thông tin";
    QTest::newRow("used by a proposal body")
        << "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, IDCHITIETXE) VALUES ('T1', 'L1')"
        << QStringList{"T1", "T2"} << 3 << "Thông tin";
}

void TestMauThung::xoaMau()
{
    QFETCH(QString, thamChieu);
    QFETCH(QStringList, conLai);
    QFETCH(int, soChiTiet);
    QFETCH(QString, hop);
    if (!thamChieu.isEmpty())
        QVERIFY(TestDb::exec({thamChieu}).isEmpty());
    KD_MauDongThung d;
    DongHopThoai dong;
    auto *view = con<QTableView>(&d, "tableView");
    // No current row: nothing is deleted.
    d.deleteAction()->trigger();
    QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG")), 2);
    view->setCurrentIndex(view->model()->index(0, 0));
    // Confirms that row 0 of the list is T1 before deleting it, so the expectations below are
    // about T1.
    QCOMPARE(d.tableModel()->data(d.tableModel()->index(0, 0)).toString(), QStringLiteral("T1"));
    d.deleteAction()->trigger();
    QCOMPARE(dong.titles(), hop.isEmpty() ? QStringList() : QStringList{hop});
    QStringList left;
    // The codes are read back from the model rather than the database, which checks that the list
    // is refreshed after a delete or a refusal.
    for (int r = 0; r < d.tableModel()->rowCount(); ++r)
        left << d.tableModel()->data(d.tableModel()->index(r, 0)).toString();
    QCOMPARE(left, conLai);
    QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG")), conLai.size());
    QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG_CHI_TIET")), soChiTiet);
}

// A double-click on a row of the catalogue opens the template editor. classes() holds the class
// name of each dialog recorded, and exactly one is expected.
void TestMauThung::moTrinhSua()
{
    KD_MauDongThung d;
    DongHopThoai dong;
    d.on_tableView_doubleClicked(d.tableModel()->index(1, 3));
    QCOMPARE(dong.classes(), QStringList{QStringLiteral("KD_MauChiTietDongThung")});
}

// Opening T1 fills the form from the stored row. Combo boxes show the names belonging to the
// stored ids, and the code field is read-only. The component table shows only column 1 (component
// name) and column 4 (quy cách).
void TestMauThung::napMau()
{
    KD_MauChiTietDongThung d(QStringLiteral("T1"));
    QVERIFY(d.daTaiMau());
    // chooseItem() is non-null once a template has loaded. mauKhongTonTai shows it null when
    // loading fails.
    QVERIFY(d.chooseItem());
    QVERIFY(con<QLineEdit>(&d, "lineEditMaMauDongThung")->isReadOnly());
    QCOMPARE(con<QLineEdit>(&d, "lineEditMaMauDongThung")->text(), QStringLiteral("T1"));
    QCOMPARE(con<QComboBox>(&d, "nhaCungCapcomboBox")->currentText(), QStringLiteral("Sài Gòn"));
    QCOMPARE(con<QComboBox>(&d, "comboBoxLoaiThung")->currentText(), QStringLiteral("Thùng mui bạt"));
    QCOMPARE(con<QComboBox>(&d, "comboBoxModelXe")->currentText(), QStringLiteral("M2"));
    QCOMPARE(con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->value(), 60000000.0);
    QCOMPARE(con<QDoubleSpinBox>(&d, "giaNhapDoubleSpinBox")->value(), 52000000.0);
    QCOMPARE(con<QSpinBox>(&d, "taiTrongDuKienspinBox")->value(), 6300);
    QCOMPARE(con<QSpinBox>(&d, "tongTaiTrong")->value(), 11000);
    QCOMPARE(con<QLineEdit>(&d, "lineEditKichThuocPhuBi")->text(), QStringLiteral("8600x2500x3400"));
    MauDongThungChiTietModel *m = d.chiTietModel();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->data(m->index(0, MauDongThungChiTietModel::TenChiTiet)).toString(), QStringLiteral("Sàn thùng"));
    QCOMPARE(m->data(m->index(0, MauDongThungChiTietModel::TenQuyCach)).toString(), QStringLiteral("Thép 2 ly"));
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Quy cách"));
    auto *view = con<QTableView>(&d, "tableViewChiTietThungDuocChon");
    for (int c : {0, 2, 3, 5, 6, 7})
        QVERIFY(view->isColumnHidden(c));
    QVERIFY(!view->isColumnHidden(1) && !view->isColumnHidden(4));
}

// An add is written at once. The quy cách choice, the removal and the field edits wait for
// pushButtonThemMoi, which writes them together and accepts. Traced for T1: CT1, CT2, CT3 become
// "CT2:QC3:Bạt PVC,CT3:-:-", because CT2 (row 1) takes QC3 and CT1 (row 0) is removed.
void TestMauThung::luuMotGiaoDich()
{
    {
        KD_MauChiTietDongThung d(QStringLiteral("T1"));
        them(d, QStringLiteral("CT3"));
        // The added row is written at once, with the key the database gave.
        QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT1:QC1:Thép 2 ly,CT2:-:-,CT3:-:-"));
        // The Id column of the new row (row 2) holds a positive key, so the model carries the
        // database's key rather than a placeholder.
        QVERIFY(d.chiTietModel()->data(d.chiTietModel()->index(2, MauDongThungChiTietModel::Id)).toInt() > 0);
        QCOMPARE(con<QLabel>(&d, "label_4")->text(), QStringLiteral("Mui"));

        d.reciveDataFromCustomDialog(1, quyCach(QStringLiteral("Bạt PVC"), QStringLiteral("QC3")));
        auto *view = con<QTableView>(&d, "tableViewChiTietThungDuocChon");
        view->setCurrentIndex(view->model()->index(0, 1));
        con<QAbstractButton>(&d, "toolButtonRemove")->click();
        QVERIFY(d.chiTietModel()->isMarkedRemoved(0));
        // Index 0 of each combo box is the first entry, which is saved as NCC1 and M1 below.
        con<QComboBox>(&d, "nhaCungCapcomboBox")->setCurrentIndex(0);
        con<QComboBox>(&d, "comboBoxModelXe")->setCurrentIndex(0);
        con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->setValue(61000000);
        con<QSpinBox>(&d, "soChoNgoi")->setValue(2);
        con<QLineEdit>(&d, "lineEditKichThuocLotLong")->setText(QStringLiteral("6800x2350x2150"));
        // Nothing but the add has reached the database yet.
        QCOMPARE(giaTri(QStringLiteral("SELECT GIA_BAN FROM MAU_DONG_THUNG WHERE DONGTHUNGID = 'T1'")).toLongLong(),
                 60000000LL);
        QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT1:QC1:Thép 2 ly,CT2:-:-,CT3:-:-"));

        DongHopThoai dong;
        con<QPushButton>(&d, "pushButtonThemMoi")->click();
        QCOMPARE(dong.titles(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT2:QC3:Bạt PVC,CT3:-:-"));
    // T2 also uses component CT1, and its row survives. The removal is therefore of T1's own row,
    // not of every row for that component code.
    QCOMPARE(chiTietDb(QStringLiteral("T2")), QStringLiteral("CT1:QC1:Thép 2 ly"));
    // Fields the test never touched are written back exactly as loaded: LOAITHUNGID 2, GIA_NHAP
    // 52000000, the description and TRONG_LUONG_THUNG 1350.
    QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT_WS('|', NCCID, LOAITHUNGID, MODELXEID, GIA_BAN, GIA_NHAP, SO_NGUOI_NGOI, "
                                   "KICH_THUOC_LOT_LONG_THUNG, MO_TA, TRONG_LUONG_THUNG) FROM MAU_DONG_THUNG "
                                   "WHERE DONGTHUNGID = 'T1'"))
                 .toString(),
             QStringLiteral("NCC1|2|M1|61000000|52000000|2|6800x2350x2150|Mui bạt|1350"));

    // Read back by a new editor.
    KD_MauChiTietDongThung d(QStringLiteral("T1"));
    QCOMPARE(d.chiTietModel()->rowCount(), 2);
    QCOMPARE(d.chiTietModel()->data(d.chiTietModel()->index(0, MauDongThungChiTietModel::TenQuyCach)).toString(),
             QStringLiteral("Bạt PVC"));
    QCOMPARE(con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->value(), 61000000.0);
    QCOMPARE(con<QComboBox>(&d, "nhaCungCapcomboBox")->currentText(), QStringLiteral("Việt Phát"));
}

// An add writes only its own row. It neither saves nor clears the pending removal of row 0 or the
// quy cách choice for row 1, and pushButtonDong then rejects and discards both.
void TestMauThung::themKhongGhiThayDoiCho()
{
    {
        KD_MauChiTietDongThung d(QStringLiteral("T1"));
        auto *view = con<QTableView>(&d, "tableViewChiTietThungDuocChon");
        view->setCurrentIndex(view->model()->index(0, 1));
        d.on_toolButtonRemove_clicked();
        d.reciveDataFromCustomDialog(1, quyCach(QStringLiteral("Bạt PVC"), QStringLiteral("QC3")));
        them(d, QStringLiteral("CT3"));
        QVERIFY(d.chiTietModel()->isMarkedRemoved(0));
        QVERIFY(d.chiTietModel()->isChanged(1));
        // Nothing chosen on the left: no row without a component.
        con<QTableView>(&d, "tableViewChiTietThung")->setCurrentIndex(QModelIndex());
        d.addNewItem();
        QCOMPARE(d.chiTietModel()->rowCount(), 3);
        con<QPushButton>(&d, "pushButtonDong")->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    // "Đóng" drops the removal and the choice; the added row stays.
    QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT1:QC1:Thép 2 ly,CT2:-:-,CT3:-:-"));
}

// A failed component write rolls back the template fields in the same save, keeps every pending
// change in the editor, and shows one Error box. A second save from the same editor then writes
// all of it.
void TestMauThung::loiGhiChiTiet()
{
    KD_MauChiTietDongThung d(QStringLiteral("T1"));
    con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->setValue(99000000);
    auto *view = con<QTableView>(&d, "tableViewChiTietThungDuocChon");
    view->setCurrentIndex(view->model()->index(0, 1));
    d.on_toolButtonRemove_clicked();
    // A name longer than the column: the database refuses the component write.
    d.reciveDataFromCustomDialog(1, quyCach(QString(300, QLatin1Char('x')), QStringLiteral("QC3")));
    {
        DongHopThoai dong;
        con<QPushButton>(&d, "pushButtonThemMoi")->click();
        QCOMPARE(dong.titles(), QStringList{QStringLiteral("Error")});
        QVERIFY(dong.texts().value(0).startsWith(QStringLiteral("Loi cap nhat chi tiet dong thung")));
    }
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(d.isVisible() || d.result() != QDialog::Accepted);
    // Nothing half-written: neither the fields nor the removal.
    QCOMPARE(giaTri(QStringLiteral("SELECT GIA_BAN FROM MAU_DONG_THUNG WHERE DONGTHUNGID = 'T1'")).toLongLong(), 60000000LL);
    // GIA_BAN is still 60000000 and CT1 is still stored, so neither the price edit nor the removal
    // reached the database.
    QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT1:QC1:Thép 2 ly,CT2:-:-"));
    QVERIFY(d.chiTietModel()->isMarkedRemoved(0));

    // The same editor retries with every pending change.
    d.reciveDataFromCustomDialog(1, quyCach(QStringLiteral("Bạt PVC"), QStringLiteral("QC3")));
    DongHopThoai dong;
    con<QPushButton>(&d, "pushButtonThemMoi")->click();
    QCOMPARE(dong.titles(), QStringList());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(giaTri(QStringLiteral("SELECT GIA_BAN FROM MAU_DONG_THUNG WHERE DONGTHUNGID = 'T1'")).toLongLong(), 99000000LL);
    QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT2:QC3:Bạt PVC"));
}

// A template whose code holds single quotes must be loaded, given components and saved as that
// exact code, leaving T1 and T2 untouched.
void TestMauThung::maCoDauNhay()
{
    const QString ma = QStringLiteral("x' OR '1'='1");
    // The quotes are doubled inside the SQL literal, so the stored code is exactly the value of
    // ma.
    QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, MO_TA) VALUES ('x'' OR ''1''=''1', 'Lạ')")})
                .isEmpty());
    {
        KD_MauChiTietDongThung d(ma);
        QVERIFY(d.daTaiMau());
        QCOMPARE(d.chiTietModel()->rowCount(), 0);
        them(d, QStringLiteral("CT1"));
        con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->setValue(1);
        con<QPushButton>(&d, "pushButtonThemMoi")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    // Exactly one row has GIA_BAN = 1, so the save updated only the quoted template and not T1 or
    // T2.
    QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG"), QStringLiteral("GIA_BAN = 1")), 1);
    QCOMPARE(giaTri(QStringLiteral("SELECT GIA_BAN FROM MAU_DONG_THUNG WHERE DONGTHUNGID = ?"), {ma}).toLongLong(), 1LL);
    QCOMPARE(chiTietDb(ma), QStringLiteral("CT1:-:-"));
    QCOMPARE(chiTietDb(QStringLiteral("T1")), QStringLiteral("CT1:QC1:Thép 2 ly,CT2:-:-"));
}

// The form must show and save back stored values that lie outside its usual ranges. The supplier
// id NCC9 matches no combo entry, and a save must keep it rather than clear or replace it.
void TestMauThung::giuGiaTriLon()
{
    // Stored values beyond the form's usual ranges, and a supplier that no
    // list entry matches.
    QVERIFY(TestDb::exec({QStringLiteral("UPDATE MAU_DONG_THUNG SET SO_NGUOI_NGOI = 150, GIA_BAN = 5000000000000, "
                                         "GIA_NHAP = 4000000000000, TONG_TRONG_TAI = 3000000000, NCCID = 'NCC9' "
                                         "WHERE DONGTHUNGID = 'T1'")})
                .isEmpty());
    // A negative giaBan means the price spin box is left as loaded, and the test checks that it
    // holds 5000000000000. Otherwise that price is set, and only GIA_BAN changes in the saved row.
    struct Case { double giaBan; QString ketQua; };
    const QList<Case> cases = {
        {-1, QStringLiteral("150|5000000000000|4000000000000|3000000000|NCC9")},
        {4500000000000.0, QStringLiteral("150|4500000000000|4000000000000|3000000000|NCC9")},
    };
    for (const Case &c : cases) {
        KD_MauChiTietDongThung d(QStringLiteral("T1"));
        QCOMPARE(con<QSpinBox>(&d, "soChoNgoi")->value(), 150);
        // Index -1 means no entry is selected, because no list entry matches NCC9.
        QCOMPARE(con<QComboBox>(&d, "nhaCungCapcomboBox")->currentIndex(), -1);
        if (c.giaBan >= 0)
            con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->setValue(c.giaBan);
        else
            QCOMPARE(con<QDoubleSpinBox>(&d, "giaBandoubleSpinBox")->value(), 5000000000000.0);
        con<QPushButton>(&d, "pushButtonThemMoi")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT_WS('|', SO_NGUOI_NGOI, GIA_BAN, GIA_NHAP, TONG_TRONG_TAI, NCCID) "
                                       "FROM MAU_DONG_THUNG WHERE DONGTHUNGID = 'T1'"))
                     .toString(),
                 c.ketQua);
    }
}

// A code with no stored template: one box at construction, exec ending Rejected, no chooser, and a
// save that shows Error and inserts nothing, so the template count stays at 2.
void TestMauThung::mauKhongTonTai()
{
    DongHopThoai dong;
    KD_MauChiTietDongThung d(QStringLiteral("T9"));
    // Said, and not opened as a blank template.
    QCOMPARE(dong.titles(), QStringList{QStringLiteral("Không tải được dữ liệu")});
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    QVERIFY(!d.daTaiMau());
    QVERIFY(!d.chooseItem());
    // The seat count is 3, a value that did not come from any stored row, since nothing was
    // loaded.
    QCOMPARE(con<QSpinBox>(&d, "soChoNgoi")->value(), 3);
    // A click on the quy cách column opens nothing without a chooser.
    d.on_tableViewChiTietThungDuocChon_clicked(QModelIndex());
    con<QPushButton>(&d, "pushButtonThemMoi")->click();
    QCOMPARE(dong.titles(), (QStringList{QStringLiteral("Không tải được dữ liệu"), QStringLiteral("Error")}));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG")), 2);
}

QTEST_MAIN(TestMauThung)
#include "tst_mauthung.moc"
