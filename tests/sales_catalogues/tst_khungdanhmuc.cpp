// The catalogue dialog frame and its fourteen catalogues against the test
// database: adds and their keys, deletes, the edits written by OK, and the
// failures that keep the user's input.

#include "catalogtest.h"

#include "customproxymodel.h"
#include "documentnumbers.h"
#include "kd_chitietthung.h"
#include "kd_danhmucnganhang.h"
#include "kd_danhmucnguonnganhang.h"
#include "kd_dvt.h"
#include "kd_hdchiphilienquan.h"
#include "kd_kho.h"
#include "kd_linhvuc.h"
#include "kd_loaithung.h"
#include "kd_loaixe.h"
#include "kd_mauson.h"
#include "kd_mucdichsudung.h"
#include "kd_nganhnghe.h"
#include "kd_nguon.h"
#include "kd_quycach.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace CatalogTest;

namespace {

// One catalogue under test: a factory for its dialog, its table and its key and name columns, the
// first three keys an empty table gives, its window title, and the header of column 1.
struct Member
{
    const char *name;
    // Returns a new dialog that the caller owns. The tests hold it in a unique_ptr.
    std::function<KD_KhungDanhMuc *()> make;
    QString table, key, nameColumn;
    QStringList keys; // the first three keys an empty table gives
    QString title, header1;
};

// Numeric key series: 1, 2, 3.
QStringList soNguyen() { return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}; }

// Prefixed four-digit series. For example, ma("CT") gives CT0001, CT0002, CT0003. For quy cách the
// prefix also contains namThangHienTai(), so those expected keys follow the clock when the test
// runs.
QStringList ma(const QString &prefix)
{
    return {prefix + QStringLiteral("0001"), prefix + QStringLiteral("0002"), prefix + QStringLiteral("0003")};
}

// Built once, on the first call. The order matters: dongDangDung_data picks members by index (7
// MauSon, 11 HDChiPhiLienQuan, 12 DanhMucNguonNganHang, 13 DanhMucNganHang), and reordering the
// list would point those rows at other catalogues.
const QVector<Member> &members()
{
    static const QVector<Member> list = {
        {"Kho", [] { return new KD_Kho; }, "KHO", "KHOID", "TEN", soNguyen(), "Danh mục kho", "Tên kho"},
        {"LoaiThung", [] { return new KD_LoaiThung; }, "LOAI_THUNG", "LOAITHUNGID", "TEN", soNguyen(), "Loại thùng",
         "Loại thùng"},
        {"LoaiXe", [] { return new KD_LoaiXe; }, "LOAI_XE", "LOAIXEID", "TEN", soNguyen(), "Danh mục loại xe",
         "Loại Xe"},
        {"LinhVuc", [] { return new KD_LinhVuc; }, "LINH_VUC", "LINHVUCID", "TEN", soNguyen(), "Danh mục lĩnh vực",
         "Lĩnh vực"},
        {"Nguon", [] { return new KD_Nguon; }, "NGUON", "NGUONID", "TEN", soNguyen(), "Danh mục nguồn khách hàng",
         "Nguon"},
        {"NganhNghe", [] { return new KD_NganhNghe; }, "NGANH_NGHE", "NGANHID", "TEN", soNguyen(),
         "Danh mục ngành nghề", "Ngành nghề"},
        {"MucDichSuDung", [] { return new KD_MucDichSuDung; }, "MUC_DICH_SU_DUNG", "MUCDICHSUDUNGID", "TEN",
         soNguyen(), "Danh mục, mục đích sử dụng", "Mục đích"},
        {"MauSon", [] { return new KD_MauSon; }, "MAU_SON", "MAUSONID", "TEN", soNguyen(), "Danh mục màu sơn",
         "Màu sơn"},
        {"QuyCach", [] { return new KD_QuyCach; }, "QUY_CACH", "QUYCACHID", "TEN",
         ma(QStringLiteral("QC") + namThangHienTai()), "Danh mục quy cách", "Quy cách"},
        {"ChiTietThung", [] { return new KD_ChiTietThung; }, "CHI_TIET_THUNG", "CHITIETTHUNGID", "TEN",
         ma(QStringLiteral("CT")), "Danh mục chi tiết thùng", "Quy cách"},
        {"Dvt", [] { return new KD_Dvt; }, "DVT", "DVTID", "TEN", ma(QStringLiteral("DVT")), "Danh mục đơn vị tính",
         "ĐVT"},
        {"HDChiPhiLienQuan", [] { return new KD_HDChiPhiLienQuan; }, "BANG_CHI_PHI_TRONG_HD", "BANGCHIPHITRONGHDID",
         "TEN_CHI_PHI", soNguyen(), "Danh mục chi phí cho hợp đồng", "Tên chi phí"},
        {"DanhMucNguonNganHang", [] { return new KD_DanhMucNguonNganHang; }, "DANH_MUC_NGUON_NGAN_HANG",
         "NGUONNGANHANGID", "TEN_NGUON", soNguyen(), "Danh mục nguồn ngân hàng", "Loại hình"},
        {"DanhMucNganHang", [] { return new KD_DanhMucNganHang; }, "DANH_MUC_NGAN_HANG", "DANHMUCNGANHANGID",
         "TEN_NGAN_HANG", soNguyen(), "Danh mục ngân hàng", "Tên ngân hàng"},
    };
    return list;
}

QStringList catalogueTables()
{
    QStringList tables;
    for (const Member &m : members())
        tables << m.table;
    return tables;
}

// Tables whose rows point at catalogue rows. init passes them ahead of the catalogue tables, so
// every test starts with all of them empty.
QStringList referringTables()
{
    return {QStringLiteral("HD_DNGB_CHI_PHI_LIEN_QUAN"), QStringLiteral("HD_DNGB"),
            QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
            QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"), QStringLiteral("MAU_DONG_THUNG_CHI_TIET"),
            QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM")};
}

// Sorted by the key column. For text keys this is text order.
QStringList keysInDb(const Member &m)
{
    return cot(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(m.key, m.table));
}

int rowOfKey(QSqlTableModel *model, const QString &key)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == key)
            return r;
    }
    return -1;
}

// Types the name and calls the add slot directly, as a click on the add button would.
void addRow(KD_KhungDanhMuc *d, const QString &name)
{
    d->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(name);
    d->on_pushButton_clicked();
}

// Restores a table's name when a test that renamed it ends.
struct TableRename
{
    // ok records whether the rename succeeded. The destructor renames back only in that case.
    TableRename(const QString &from, const QString &to)
        : from(from), to(to)
    {
        ok = TestDb::exec({QStringLiteral("RENAME TABLE %1 TO %2").arg(from, to)}).isEmpty();
    }
    ~TableRename()
    {
        if (ok)
            TestDb::exec({QStringLiteral("RENAME TABLE %1 TO %2").arg(to, from)});
    }
    QString from, to;
    bool ok = false;
};

} // namespace

// No data is loaded here. init empties every catalogue and referring table before each test, and
// each test inserts only the rows it needs.
class TestKhungDanhMuc : public QObject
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
        // clear returns an empty string on success. Otherwise the message becomes the failure
        // shown.
        QCOMPARE(TestDb::clear(referringTables() + catalogueTables()), QString());
    }

    // One row per catalogue, named after the member and carrying its index into members().
    void themVaKhoa_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < members().size(); ++i)
            QTest::newRow(members().at(i).name) << i;
    }

    // Empty name: nothing. A name is stored as typed (spaces too), the same
    // name twice gives two keys, and the first key of an empty table is the
    // first of its series.
    void themVaKhoa()
    {
        QFETCH(int, i);
        const Member &m = members().at(i);
        NoticeRecorder closer;
        std::unique_ptr<KD_KhungDanhMuc> d(m.make());
        QCOMPARE(d->windowTitle(), m.title);
        QCOMPARE(d->tableModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mã"));
        QCOMPARE(d->tableModel()->headerData(1, Qt::Horizontal).toString(), m.header1);
        // The list view starts disabled, and clicking checkBoxChoPhepSua enables it, as xoa shows.
        QVERIFY(!d->findChild<QTableView *>(QStringLiteral("tableView"))->isEnabled());

        addRow(d.get(), QString());
        QCOMPARE(dem(m.table), 0);
        addRow(d.get(), QStringLiteral("Mục A"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QString());
        addRow(d.get(), QStringLiteral("Mục A"));
        // Adding "Mục A" twice gives two rows, and the spaces-only name is kept, so three keys
        // exist.
        addRow(d.get(), QStringLiteral("   "));

        QCOMPARE(keysInDb(m), m.keys);
        QCOMPARE(cot(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(m.nameColumn, m.table, m.key)),
                 QStringList({QStringLiteral("Mục A"), QStringLiteral("Mục A"), QStringLiteral("   ")}));
        QCOMPARE(d->tableModel()->rowCount(), 3);
        QCOMPARE(closer.texts(), QStringList());
    }

    void xoa_data() { themVaKhoa_data(); }

    // The row menu's delete removes the stored row under the pointer, even
    // when its key cell carries an edit not yet written; with no row under
    // the pointer nothing is deleted and nothing is shown.
    void xoa()
    {
        QFETCH(int, i);
        const Member &m = members().at(i);
        NoticeRecorder closer;
        std::unique_ptr<KD_KhungDanhMuc> d(m.make());
        addRow(d.get(), QStringLiteral("Một"));
        addRow(d.get(), QStringLiteral("Hai"));
        auto *view = d->findChild<QTableView *>(QStringLiteral("tableView"));
        d->findChild<QCheckBox *>(QStringLiteral("checkBoxChoPhepSua"))->click();
        QVERIFY(view->isEnabled());

        QSqlTableModel *model = d->tableModel();
        // The rows are key 1 "Một" and key 2 "Hai". Key 1's cell is then edited to key 2 without
        // being written. The delete must still remove the stored key-1 row, leaving only key 2 in
        // the database and one row in the model.
        const int row = rowOfKey(model, m.keys.at(0));
        QVERIFY(row >= 0);
        QVERIFY(model->setData(model->index(row, 0), m.keys.at(1)));
        view->setCurrentIndex(view->model()->index(row, 0));
        d->deleteAction()->trigger();
        QCOMPARE(keysInDb(m), QStringList{m.keys.at(1)});
        QCOMPARE(model->rowCount(), 1);

        // A point far below the last row has no row under it. The menu request clears the current
        // index, so the xoa call after it deletes nothing.
        d->customMenuRequested(QPoint(4, view->viewport()->height() + 500));
        d->rowMenu()->close();
        QVERIFY(!view->currentIndex().isValid());
        d->xoa();
        QCOMPARE(keysInDb(m), QStringList{m.keys.at(1)});
        QCOMPARE(closer.texts(), QStringList());
    }

    // A row keyed 0 is not touched by a delete with no current row.
    void xoaKhongDongHienTai()
    {
        // Both rows must survive. A delete with no current row must not end up removing the row
        // whose key is 0.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (0, 'Không'), (1, 'Một')")}),
                 QString());
        NoticeRecorder closer;
        KD_LoaiXe d;
        d.xoa();
        QCOMPARE(dem(QStringLiteral("LOAI_XE")), 2);
        QCOMPARE(closer.texts(), QStringList());
    }

    // Only catalogues whose series starts at 1, that is, those with numeric keys.
    void khoaSauMuoiDong_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < members().size(); ++i) {
            if (members().at(i).keys.first() == QLatin1String("1"))
                QTest::newRow(members().at(i).name) << i;
        }
    }

    // With keys 1 to 10 stored the next key is 11, also in key columns that
    // hold text (where "9" sorts above "10").
    void khoaSauMuoiDong()
    {
        // Keys are inserted as quoted text, for example ('1', 'Dòng 1'), up to '10'. Taking the
        // text maximum "9" plus one would give 10, but 11 is required, so the next key must come
        // from the numeric maximum.
        QFETCH(int, i);
        const Member &m = members().at(i);
        QStringList rows;
        for (int k = 1; k <= 10; ++k)
            rows << QStringLiteral("('%1', 'Dòng %1')").arg(k);
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO %1 (%2, %3) VALUES %4")
                                   .arg(m.table, m.key, m.nameColumn, rows.join(QLatin1Char(',')))}),
                 QString());
        NoticeRecorder closer;
        std::unique_ptr<KD_KhungDanhMuc> d(m.make());
        addRow(d.get(), QStringLiteral("Mới"));
        QCOMPARE(giaTri(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'Mới'").arg(m.key, m.table, m.nameColumn))
                     .toString(),
                 QStringLiteral("11"));
        QCOMPARE(closer.texts(), QStringList());
    }

    // OK writes the list's edits; when the write fails the dialog stays open
    // with the edits pending and says why, and a corrected OK closes it.
    void okLoiGhiGiuHopThoai()
    {
        // Editing key 1 to 2 collides with the stored row 2, so OK fails. The dialog gets one
        // Error notice, stays visible and unaccepted, and keeps its edits dirty. Changing the key
        // to 3 and the name to Kho C then lets OK close the dialog and write both.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO KHO (KHOID, TEN) VALUES ('1', 'Kho A'), ('2', 'Kho B')")}),
                 QString());
        NoticeRecorder closer;
        KD_Kho d;
        // Shown, so that isVisible below tells whether the failed OK closed the dialog.
        d.show();
        QSqlTableModel *model = d.tableModel();
        const int row = rowOfKey(model, QStringLiteral("1"));
        QVERIFY(model->setData(model->index(row, 0), QStringLiteral("2")));
        d.on_buttonBox_accepted();
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Error|Không thể lưu thay đổi ")));
        QVERIFY(d.isVisible());
        QVERIFY(d.result() != QDialog::Accepted);
        QVERIFY(model->isDirty());

        QVERIFY(model->setData(model->index(row, 0), QStringLiteral("3")));
        QVERIFY(model->setData(model->index(row, 1), QStringLiteral("Kho C")));
        d.on_buttonBox_accepted();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(cot(QStringLiteral("SELECT CONCAT(KHOID, TEN) FROM KHO ORDER BY KHOID")),
                 QStringList({QStringLiteral("2Kho B"), QStringLiteral("3Kho C")}));
    }

    // A refused add and an add whose key cannot be made both tell the user
    // and keep the typed name; nothing is written.
    void themLoi()
    {
        NoticeRecorder closer;
        KD_Kho d;
        auto *line = d.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        // 300 characters exceed the name column, so the database refuses the add.
        const QString tooLong(300, QLatin1Char('x'));
        addRow(&d, tooLong);
        QCOMPARE(line->text(), tooLong);
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Error|Khong the them moi ")));
        QCOMPARE(dem(QStringLiteral("KHO")), 0);

        {
            // With KHO renamed, no new key can be made. The scope ends here, so the destructor has
            // renamed the table back before KHO is counted below.
            TableRename rename(QStringLiteral("KHO"), QStringLiteral("KHO_TAM"));
            QVERIFY(rename.ok);
            addRow(&d, QStringLiteral("Kho mới"));
        }
        QCOMPARE(line->text(), QStringLiteral("Kho mới"));
        QCOMPARE(closer.texts().size(), 2);
        QVERIFY(closer.texts().last().startsWith(QStringLiteral("Error|Không thể tạo mã mới ")));
        QCOMPARE(dem(QStringLiteral("KHO")), 0);
    }

    // The first add into an empty table gets key 1. Each refer statement inserts a row pointing at
    // key 1 of the chosen catalogue, so the row added in the test is the one in use.
    void dongDangDung_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("refer");
        QTest::newRow("chi phí") << 11
                                 << "INSERT INTO HD_DNGB_CHI_PHI_LIEN_QUAN (BANGCHIPHITRONGHDID, IDCHITIETXE) VALUES ('1', 'x')";
        QTest::newRow("ngân hàng") << 13 << "INSERT INTO HD_DNGB (DENGHIGIABANID, DANHMUCNGANHANGID) VALUES ('DN1', '1')";
        QTest::newRow("nguồn ngân hàng")
            << 12 << "INSERT INTO HD_DNGB (DENGHIGIABANID, NGUONNGANHANGID) VALUES ('DN1', '1')";
        QTest::newRow("màu sơn") << 7
                                 << "INSERT INTO HD_DNGB_CHI_TIET (MODELXEID, DENGHIGIABANID, MAUSONID, LOAITHUNGID, "
                                    "LOAIXEID, XEID, DONGTHUNGID, IDCHITIETXE) VALUES ('M', 'DN1', 1, 1, 1, 'X', 'T', 'L1')";
    }

    // A row that a proposal refers to is not deleted; the user is told.
    void dongDangDung()
    {
        QFETCH(int, i);
        QFETCH(QString, refer);
        const Member &m = members().at(i);
        QCOMPARE(TestDb::exec({refer}), QString());
        NoticeRecorder closer;
        std::unique_ptr<KD_KhungDanhMuc> d(m.make());
        addRow(d.get(), QStringLiteral("Đang dùng"));
        auto *view = d->findChild<QTableView *>(QStringLiteral("tableView"));
        // Row 0 is the only row, the one just added under key 1.
        view->setCurrentIndex(view->model()->index(0, 0));
        d->xoa();
        QCOMPARE(dem(m.table), 1);
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Thông tin|Không thể xóa: ")));
    }

    // Cost items carry a unit price (rate 1), shown right-aligned with
    // separators; banks carry an address that the add writes and clears.
    void chiPhiVaNganHang()
    {
        // The cost item is written with DON_GIA 1500000 and TI_LE 1, and the spin box resets to 0.
        // Column 3 shows the price grouped and right-aligned, and column 2 is hidden. The bank's
        // address is written with the add, then cleared from the form.
        NoticeRecorder closer;
        KD_HDChiPhiLienQuan chiPhi;
        auto *spin = chiPhi.findChild<QSpinBox *>(QStringLiteral("spinBox"));
        // The spin box range tops out at 999999999 and steps by 50000.
        QCOMPARE(spin->maximum(), 999999999);
        QCOMPARE(spin->singleStep(), 50000);
        spin->setValue(1500000);
        addRow(&chiPhi, QStringLiteral("Phí trước bạ"));
        QCOMPARE(spin->value(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT CONCAT(DON_GIA, '/', TI_LE) FROM BANG_CHI_PHI_TRONG_HD")).toString(),
                 QStringLiteral("1500000/1"));
        QAbstractItemModel *shown = chiPhi.findChild<QTableView *>(QStringLiteral("tableView"))->model();
        QCOMPARE(shown->index(0, 3).data().toString(), QLocale().toString(1500000)); // grouped as the machine groups
        QCOMPARE(shown->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(chiPhi.findChild<QTableView *>(QStringLiteral("tableView"))->isColumnHidden(2));

        KD_DanhMucNganHang nganHang;
        auto *diaChi = nganHang.findChild<QLineEdit *>(QStringLiteral("lineEditDiaChi"));
        diaChi->setText(QStringLiteral("198 Trần Quang Khải"));
        addRow(&nganHang, QStringLiteral("Vietcombank"));
        QCOMPARE(diaChi->text(), QString());
        QCOMPARE(giaTri(QStringLiteral("SELECT DIA_CHI FROM DANH_MUC_NGAN_HANG")).toString(),
                 QStringLiteral("198 Trần Quang Khải"));
        QCOMPARE(closer.texts(), QStringList());
    }

    // Components are listed with their default quy cách through a left
    // join, so a new component without one is listed too.
    void chiTietThungQuanHe()
    {
        // One component, CT0001 with QC1, is stored first. Adding "Vách" continues the series to
        // CT0002 with a NULL QUYCACHID. The model lists both rows and shows CT0001's quy cách name
        // in hidden column 1.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO QUY_CACH (QUYCACHID, TEN) VALUES ('QC1', 'Thép 2 ly')"),
                               QStringLiteral("INSERT INTO CHI_TIET_THUNG (CHITIETTHUNGID, QUYCACHID, TEN) "
                                              "VALUES ('CT0001', 'QC1', 'Sàn')")}),
                 QString());
        KD_ChiTietThung d;
        addRow(&d, QStringLiteral("Vách"));
        QSqlTableModel *model = d.tableModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(rowOfKey(model, QStringLiteral("CT0001")), 1).data().toString(),
                 QStringLiteral("Thép 2 ly"));
        QVERIFY(giaTri(QStringLiteral("SELECT QUYCACHID FROM CHI_TIET_THUNG WHERE CHITIETTHUNGID = 'CT0002'")).isNull());
        auto *view = d.findChild<QTableView *>(QStringLiteral("tableView"));
        QVERIFY(view->isColumnHidden(1));
        for (int c : {0, 2, 3})
            QVERIFY(!view->isColumnHidden(c));
    }
};

// Creates the application object that widgets need and runs every private slot of
// TestKhungDanhMuc.
QTEST_MAIN(TestKhungDanhMuc)
#include "tst_khungdanhmuc.moc"
