// The recruitment window and the quick hire against the real database.
#include "recordfixture.h"
#include "dialogtuyennhanhnv.h"
#include "formtuyennhanvien.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

namespace {

// Finds the child action with exactly this text. qFatal stops the run when it is missing.
QAction *hanhDongTuyen(QWidget *w, const QString &text)
{
    for (QAction *a : w->findChildren<QAction *>())
        if (a->text() == text)
            return a;
    qFatal("missing action");
    return nullptr;
}

// The item texts in combo order, unsorted, so the checks also fix the order and any leading blank
// item.
QStringList mucCombo(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The fifteen line edits that newFiles fills with "x" and then expects to find cleared after a
// save.
const char *const DongO[] = {"lineEditCMNDNoiCap", "lineEditCMNDSo", "lineEditDanToc", "lineEditDienThoai",
                             "lineEditGhiChu", "lineEditHoTen", "lineEditLoaiHinh", "lineEditNganh",
                             "lineEditNoiDung", "lineEditNoiO", "lineEditSoLuong", "lineEditTonGiao",
                             "lineEditTrinhDoChuyenMon", "lineEditYeuCau", "lineEditKinhNghiem"};

} // namespace

class TestRecruitment : public QObject
{
    Q_OBJECT

private slots:
    // The trigger left by quickHire is dropped first. The tables are cleared with the tables that
    // refer to others first.
    void init()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        TestDb::exec({"drop trigger if exists CHAN_HO_SO"});
        QCOMPARE(TestDb::clear({"HOC_THU_VIEC", "HO_SO", "NHAN_VIEN", "KY_TUYEN_NHAN_VIEN", "CHUC_VU", "PHONG_BAN",
                                "ward", "district", "province"}),
                 QString());
        // Period 3 sorts first and becomes the default. District 'Q''1' holds a quote, so the
        // wards of a district are looked up with a key that contains a quote. Positions 7 and 8
        // carry base pays for the quick hire.
        QCOMPARE(TestDb::exec({"insert into KY_TUYEN_NHAN_VIEN (KYTUYENNVID, NOI_DUNG_TUYEN, SO_LUONG) values "
                               "(3, 'Kỳ ba', 2), (4, 'Kỳ bốn', 1)",
                               "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU, LUONG_CO_BAN) values "
                               "(7, 'Thợ máy', 5000000), (8, 'Kế toán', 6000000)",
                               "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB01', 'Xưởng'), "
                               "('PB02', 'Văn phòng')",
                               "insert into province (provinceid, name) values ('01', 'Hà Nội'), ('92', 'Cần Thơ')",
                               "insert into district (districtid, name, provinceid) values ('916', 'Ninh Kiều', "
                               "'92'), ('Q''1', 'Quận nháy', '92'), ('001', 'Ba Đình', '01')",
                               "insert into ward (wardid, name, districtid) values ('W1', 'Cái Khế', '916'), "
                               "('W2', 'Nháy một', 'Q''1'), ('W3', 'Phúc Xá', '001')"}),
                 QString());
        // Only qlTuyenNV is granted, which is the right the recruitment window checks.
        TestFixture::datQuyen({QStringLiteral("qlTuyenNV")});
    }

    // Without qlTuyenNV the window reports that it did not open and shows one message. The grid
    // never gets a model.
    void rights()
    {
        TestFixture::datQuyen({});
        NoticeRecorder hop;
        FormTuyenNhanVien f;
        QVERIFY(!f.duocMo());
        QCOMPARE(hop.count(), 1);
        QVERIFY(!TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso")->model());
    }

    // The first save takes the code HS00001, the default period 3 and the position at combo index
    // 1, which is id 8. Because checkBox is ticked, only the birth year is stored (the spin box
    // default 1992) and NGAY_SINH stays NULL. An unticked checkBoxGioiTinh stores "Nữ".
    void newFiles()
    {
        NoticeRecorder hop;
        FormTuyenNhanVien f;
        QVERIFY(f.duocMo());
        QCOMPARE(f.windowTitle(), QStringLiteral("Tuyển nhân viên"));
        QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxky")->currentText(), QStringLiteral("Kỳ ba"));
        for (const char *n : DongO)
            TestFixture::conPhaiCo<QLineEdit>(&f, n)->setText(QStringLiteral("x"));
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Trần Văn An"));
        TestFixture::conPhaiCo<QPlainTextEdit>(&f, "plainTextEditGhiChu")->setPlainText(QStringLiteral("ghi chú"));
        TestFixture::conPhaiCo<QCheckBox>(&f, "checkBox")->setChecked(true);
        QVERIFY(TestFixture::conPhaiCo<QSpinBox>(&f, "spinBoxNamSinh")->isEnabled());
        TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxChucVu")->setCurrentIndex(1);
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
        QCOMPARE(hop.count(), 0);
        QSqlQuery q(QStringLiteral("select HOSOID, KYTUYENNVID, CHUCVUID, NAM_SINH, NGAY_SINH, GIOI_TINH, GHI_CHU, "
                                   "NCKS_TP, NCKS_QH, NCKS_XP from HO_SO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("HS00001"));
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toInt(), 8);
        QCOMPARE(q.value(3).toInt(), 1992);
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toString(), QStringLiteral("Nữ"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("ghi chú"));
        // The province is the default Cần Thơ ('92'). The district and ward stay empty because
        // their combos start on the blank item.
        QCOMPARE(q.value(7).toString(), QStringLiteral("92"));
        QCOMPARE(q.value(8).toString(), QString());
        QCOMPARE(q.value(9).toString(), QString());
        // Cleared: the fifteen line edits and the note; the rest keeps its value.
        for (const char *n : DongO)
            QVERIFY2(TestFixture::conPhaiCo<QLineEdit>(&f, n)->text().isEmpty(), n);
        QVERIFY(TestFixture::conPhaiCo<QPlainTextEdit>(&f, "plainTextEditGhiChu")->toPlainText().isEmpty());
        QVERIFY(TestFixture::conPhaiCo<QCheckBox>(&f, "checkBox")->isChecked());
        QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxChucVu")->currentIndex(), 1);
        QCOMPARE(TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso")->model()->rowCount(), 1);

        // Full date and Ctrl+S; the code follows the highest stored one.
        QCOMPARE(TestDb::exec({"insert into HO_SO (HOSOID, KYTUYENNVID, HO_VA_TEN) values ('HS00009', 4, 'Chín')"}),
                 QString());
        TestFixture::conPhaiCo<QCheckBox>(&f, "checkBox")->setChecked(false);
        TestFixture::conPhaiCo<QCheckBox>(&f, "checkBoxGioiTinh")->setChecked(true);
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Lê Thị Bình"));
        // Ctrl+S saves just as the button does.
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(hop.count(), 0);
        q.exec(QStringLiteral("select NAM_SINH, NGAY_SINH, GIOI_TINH from HO_SO where HOSOID = 'HS00010'"));
        QVERIFY(q.next());
        // With checkBox unticked, the full date 1992-01-01 is stored and NAM_SINH stays NULL. A
        // ticked checkBoxGioiTinh stores "Nam".
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toDate(), QDate(1992, 1, 1));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Nam"));

        // A name that exists in another period is refused, nothing stored.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Chín"));
        // "Chín" already exists under period 4, so the save is refused with the title "Tồn tại".
        // The count stays at 3, and the name is kept in the field.
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
        QCOMPARE(hop.lastTitle(), QStringLiteral("Tồn tại"));
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select count(*) from HO_SO")).toInt(), 3);
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditHoTen")->text(), QStringLiteral("Chín"));
    }

    void periods()
    {
        NoticeRecorder hop;
        FormTuyenNhanVien f;
        auto *ky = TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxky");
        // A count that is not a number, "abc", is stored as 0. The new period joins the combo at
        // the end, and its text stays in the field after the save.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditNoiDung")->setText(QStringLiteral("Kỳ năm"));
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditSoLuong")->setText(QStringLiteral("abc"));
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonThemKy")->click();
        QCOMPARE(hop.count(), 0);
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select SO_LUONG from KY_TUYEN_NHAN_VIEN where NOI_DUNG_TUYEN = 'Kỳ năm'")),
                 QVariant(0));
        QCOMPARE(mucCombo(ky), QStringList({"Kỳ ba", "Kỳ bốn", "Kỳ năm"}));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditNoiDung")->text(), QStringLiteral("Kỳ năm"));

        // Refused by the database: its text is shown and the input stays.
        TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditNoiDung")->setText(QString(300, QLatin1Char('a')));
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButtonThemKy")->click();
        QCOMPARE(hop.count(), 1);
        QVERIFY2(hop.lastText().contains(QLatin1String("NOI_DUNG_TUYEN")), qPrintable(hop.lastText()));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditNoiDung")->text().size(), 300);
        QCOMPARE(ky->count(), 3);
    }

    // The grid lists only the files of the current period, which is 1 of the 2. setData only edits
    // the grid and writes nothing until the edits are saved.
    void gridEdits()
    {
        QCOMPARE(TestDb::exec({"insert into HO_SO (HOSOID, KYTUYENNVID, HO_VA_TEN) values ('HS00001', 3, 'An'), "
                               "('HS00002', 4, 'Bình')"}),
                 QString());
        NoticeRecorder hop;
        FormTuyenNhanVien f;
        auto *ky = TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxky");
        QAbstractItemModel *m = TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso")->model();
        QCOMPARE(m->rowCount(), 1);
        QVERIFY(m->setData(m->index(0, 3), QStringLiteral("An sửa")));

        // "Ở lại" keeps the period and the edit; "Bỏ thay đổi" drops it.
        hop.buttonTexts << QStringLiteral("Ở lại");
        // "Ở lại" answers the question about unsaved edits. The combo goes back to index 0, and
        // the edit stays in the grid.
        ky->setCurrentIndex(1);
        QCOMPARE(hop.count(), 1);
        QCOMPARE(ky->currentIndex(), 0);
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("An sửa"));
        hop.buttonTexts << QStringLiteral("Bỏ thay đổi");
        // "Bỏ thay đổi" switches to period 4 and shows Bình. The edit to An is never written.
        ky->setCurrentIndex(1);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("Bình"));
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select HO_VA_TEN from HO_SO where HOSOID = 'HS00001'")).toString(),
                 QStringLiteral("An"));

        // A refused "Lưu thay đổi" shows the database's text and keeps the edit.
        QVERIFY(m->setData(m->index(0, 3), QString(300, QLatin1Char('b'))));
        // The save is refused for a HO_VA_TEN that is too long. This is the third message, after
        // the two questions, and the 300-character edit stays in the grid.
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton_2")->click();
        QCOMPARE(hop.count(), 3);
        QVERIFY2(hop.lastText().contains(QLatin1String("HO_VA_TEN")), qPrintable(hop.lastText()));
        QCOMPARE(m->index(0, 3).data().toString().size(), 300);
        QVERIFY(m->setData(m->index(0, 3), QStringLiteral("Bình mới")));
        // A valid name saves with no new message.
        TestFixture::conPhaiCo<QPushButton>(&f, "pushButton_2")->click();
        QCOMPARE(hop.count(), 3);
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select HO_VA_TEN from HO_SO where HOSOID = 'HS00002'")).toString(),
                 QStringLiteral("Bình mới"));

        // Double-click copies the row by position.
        QCOMPARE(TestDb::exec({"update HO_SO set TEL = '0901', NGANH = 'Cơ khí', TRINH_DO_CHUYEN_MON = 'Cao đẳng', "
                               "LOAI_HINH_DAO_TAO = 'Chính quy', KINH_NGHIEM = '2 năm', NGAY_SINH = '1990-05-06', "
                               "DIA_CHI_LD = 'Ninh Kiều', GIOI_TINH = 'Nam', SO_CMND = '0922', NOI_CAP = 'CA', "
                               "NGAY_CAP = '2015-07-08', GHI_CHU = 'gc' where HOSOID = 'HS00002'"}),
                 QString());
        // select() reloads the row changed behind the model, so the double-click copies the new
        // values.
        auto *model = qobject_cast<QSqlTableModel *>(m);
        model->select();
        // The double-click copies the row's values into the form fields. Each entry of mong
        // belongs to the field at the same position in o, and the dates and the gender tick are
        // filled as well.
        emit TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso")->doubleClicked(m->index(0, 0));
        const QStringList mong{"0901", "Bình mới", "Ninh Kiều", "0922", "CA", "Cao đẳng", "Cơ khí", "Chính quy",
                               "2 năm"};
        const char *const o[] = {"lineEditDienThoai", "lineEditHoTen", "lineEditNoiO", "lineEditCMNDSo",
                                 "lineEditCMNDNoiCap", "lineEditTrinhDoChuyenMon", "lineEditNganh",
                                 "lineEditLoaiHinh", "lineEditKinhNghiem"};
        for (int i = 0; i < mong.size(); ++i)
            QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&f, o[i])->text(), mong[i]);
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&f, "dateEditNgaySinh")->date(), QDate(1990, 5, 6));
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&f, "dateEditCMNDNgayCap")->date(), QDate(2015, 7, 8));
        QVERIFY(TestFixture::conPhaiCo<QCheckBox>(&f, "checkBoxGioiTinh")->isChecked());
        QCOMPARE(TestFixture::conPhaiCo<QPlainTextEdit>(&f, "plainTextEditGhiChu")->toPlainText(), QStringLiteral("gc"));

        // "Xóa" removes the current file at once; "Tuyển" with no current row
        // opens nothing.
        TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso")->setCurrentIndex(QModelIndex());
        // With no current row, "Tuyển" opens nothing, and "In bang danh gia" stays disabled.
        hanhDongTuyen(&f, QStringLiteral("Tuyển"))->trigger();
        QVERIFY(!hanhDongTuyen(&f, QStringLiteral("In bang danh gia"))->isEnabled());
        TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso")->setCurrentIndex(m->index(0, 0));
        // "Xóa" deletes the current file at once, with no question. The grid of period 4 empties,
        // and only HS00001 remains stored.
        hanhDongTuyen(&f, QStringLiteral("Xóa"))->trigger();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select count(*) from HO_SO")).toInt(), 1);
    }

    // Adding a file or deleting one reloads the grid: unsaved edits are
    // asked about first, as when the period changes.
    void unsavedEditsAsked_data()
    {
        // When true, HS00001 is deleted; when false, a new file named Cường is added.
        QTest::addColumn<bool>("xoa");        // delete HS00001, else add a new file
        QTest::addColumn<QString>("traLoi");
        QTest::addColumn<QString>("tenLuu");  // HS00002's stored name afterwards
        QTest::addColumn<int>("soHoSo");      // files stored afterwards
        // Each row gives one answer to the question. "Ở lại" writes nothing, so 2 files remain and
        // Bình keeps its name. "Lưu" saves the edit and then performs the action. "Bỏ thay đổi"
        // drops the edit and then performs the action, so a new file makes 3 and a deletion leaves
        // 1.
        QTest::newRow("new file, stay") << false << "Ở lại" << "Bình" << 2;
        QTest::newRow("new file, save") << false << "Lưu" << "Bình sửa" << 3;
        QTest::newRow("new file, discard") << false << "Bỏ thay đổi" << "Bình" << 3;
        QTest::newRow("delete, stay") << true << "Ở lại" << "Bình" << 2;
        QTest::newRow("delete, save") << true << "Lưu" << "Bình sửa" << 1;
        QTest::newRow("delete, discard") << true << "Bỏ thay đổi" << "Bình" << 1;
    }

    void unsavedEditsAsked()
    {
        QFETCH(bool, xoa);
        QFETCH(QString, traLoi);
        QFETCH(QString, tenLuu);
        QFETCH(int, soHoSo);
        QCOMPARE(TestDb::exec({"insert into HO_SO (HOSOID, KYTUYENNVID, HO_VA_TEN) values ('HS00001', 3, 'An'), "
                               "('HS00002', 3, 'Bình')"}),
                 QString());
        NoticeRecorder hop;
        // The answer is queued before the form opens, so it meets the first question asked.
        hop.buttonTexts << traLoi;
        FormTuyenNhanVien f;
        auto *bang = TestFixture::conPhaiCo<QTableView>(&f, "tableViewHoso");
        QAbstractItemModel *m = bang->model();
        QCOMPARE(m->rowCount(), 2);
        // The row that holds HS00002, since the grid does not promise any order.
        const int binh = m->index(0, 0).data().toString() == QLatin1String("HS00002") ? 0 : 1;
        QVERIFY(m->setData(m->index(binh, 3), QStringLiteral("Bình sửa")));
        if (xoa) {
            // The other row, HS00001, becomes the current row to delete.
            bang->setCurrentIndex(m->index(1 - binh, 0));
            hanhDongTuyen(&f, QStringLiteral("Xóa"))->trigger();
        } else {
            TestFixture::conPhaiCo<QLineEdit>(&f, "lineEditHoTen")->setText(QStringLiteral("Cường"));
            TestFixture::conPhaiCo<QPushButton>(&f, "pushButton")->click();
        }
        // Exactly one question is asked, recorded as "title|text", and its text names the action
        // that is waiting.
        QCOMPARE(hop.texts(), QStringList{QStringLiteral("Thay đổi chưa lưu|Danh sách hồ sơ có thay đổi chưa lưu. "
                                                         "Lưu trước khi %1?")
                                              .arg(xoa ? "xóa hồ sơ" : "thêm hồ sơ mới")});
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select count(*) from HO_SO")).toInt(), soHoSo);
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select HO_VA_TEN from HO_SO where HOSOID = 'HS00002'")).toString(),
                 tenLuu);
        // Staying keeps the edit in the grid.
        if (traLoi == QStringLiteral("Ở lại"))
            QCOMPARE(m->index(binh, 3).data().toString(), QStringLiteral("Bình sửa"));
    }

    void address()
    {
        FormTuyenNhanVien f;
        auto *tp = TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxDiaChiNVTP");
        auto *qh = TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxDiaChiNVQH");
        auto *xp = TestFixture::conPhaiCo<QComboBox>(&f, "comboBoxXP");
        // The default province is Cần Thơ. Its district combo holds a blank item and its two
        // districts, with the blank selected, and the ward combo holds only a blank until a
        // district is chosen.
        QCOMPARE(tp->currentText(), QStringLiteral("Cần Thơ"));
        QCOMPARE(qh->currentIndex(), 0);
        QCOMPARE(qh->count(), 3);
        QCOMPARE(mucCombo(xp), QStringList({QString()}));
        qh->setCurrentIndex(qh->findText(QStringLiteral("Quận nháy")));
        // The district with a quote in its key lists its one ward.
        QCOMPARE(mucCombo(xp), QStringList({QString(), "Nháy một"}));
        xp->setCurrentIndex(1);
        // A new province resets the district to blank and empties the wards again, even though a
        // ward was chosen.
        tp->setCurrentIndex(tp->findText(QStringLiteral("Hà Nội")));
        QCOMPARE(mucCombo(qh), QStringList({QString(), "Ba Đình"}));
        QCOMPARE(qh->currentIndex(), 0);
        QCOMPARE(mucCombo(xp), QStringList({QString()}));
    }

    void quickHire()
    {
        // HS00001 is in period 3 and has a phone number, a birth year and an ID number; HS00002
        // has almost nothing. The employees '9', '10' and 'NV99' exist, and the hire must get the
        // id "11".
        QCOMPARE(TestDb::exec({"insert into HO_SO (HOSOID, KYTUYENNVID, HO_VA_TEN, TEL, NAM_SINH, GIOI_TINH, SO_CMND) "
                               "values ('HS00001', 3, 'An', '0901', 1992, 'Nam', '0922'), "
                               "('HS00002', 4, 'Bình', NULL, NULL, 'Nữ', NULL)",
                               "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN) values ('9', 'Chín'), ('10', 'Mười'), "
                               "('NV99', 'Chữ')"}),
                 QString());
        NoticeRecorder hop;
        {
            DialogTuyenNhanhNV d(QStringLiteral("HS00001"));
            // The defaults are today and the first position and department.
            QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditBatDauLam")->date(), QDate::currentDate());
            QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxChucVu")->currentText(), QStringLiteral("Thợ máy"));
            QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxPhongBan")->currentText(), QStringLiteral("Xưởng"));
            TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditBatDauLam")->setDate(QDate(2024, 3, 5));
            // Index 1 selects position 8 and department PB02.
            TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxChucVu")->setCurrentIndex(1);
            TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxPhongBan")->setCurrentIndex(1);
            TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditGhiChu")->setText(QStringLiteral("không lưu"));
            // Emitting accepted runs the hire without showing the dialog.
            emit TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->accepted();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(hop.count(), 0);
        }
        QSqlQuery q(QStringLiteral("select NHANVIENID, NGAY_VAO, KYTUYENNVID, CHUCVUID, PHONGBANID, GHI_CHU_CHUC_VU, "
                                   "GHI_CHU_PHONG_BAN, HO_VA_TEN, TEL, SO_CMND, GIOI_TINH, GHI_CHU from NHAN_VIEN "
                                   "where HO_VA_TEN = 'An'"));
        QVERIFY(q.next());
        // Besides CHUCVUID and PHONGBANID, the position id and the department id also fill
        // GHI_CHU_CHUC_VU and GHI_CHU_PHONG_BAN. The period, phone, ID number and gender come from
        // the file, and GHI_CHU stays NULL: the "không lưu" typed in the dialog is not stored.
        const QVariantList mong{"11", QDate(2024, 3, 5), 3, 8, "PB02", "8", "PB02", "An", "0901", "0922", "Nam",
                                QVariant()};
        for (int i = 0; i < mong.size(); ++i)
            QVERIFY2(q.value(i).toString() == mong[i].toString(), qPrintable(QString::number(i)));
        QVERIFY(!q.next());
        // The file is marked as hired, and its code never becomes an employee id.
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select DUOC_TUYEN from HO_SO where HOSOID = 'HS00001'")).toInt(), 1);
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select count(*) from NHAN_VIEN where NHANVIENID like 'HS%'")).toInt(), 0);

        // Hired already: refused, no second employee, the dialog stays open.
        {
            DialogTuyenNhanhNV d(QStringLiteral("HS00001"));
            d.show();
            // A second hire of the same file is refused with one message. The dialog stays
            // visible, and no fifth employee is stored.
            emit TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->accepted();
            QCOMPARE(hop.count(), 1);
            QVERIFY(d.isVisible());
            QCOMPARE(TestFixture::giaTri(QStringLiteral("select count(*) from NHAN_VIEN")).toInt(), 4);
        }
        // A failing hire says what the database refused (its own words go to
        // the log) and leaves nothing behind.
        QCOMPARE(TestDb::exec({"create trigger CHAN_HO_SO before update on HO_SO for each row "
                               "signal sqlstate '45000' set message_text = 'ho so bi khoa'"}),
                 QString());
        {
            DialogTuyenNhanhNV d(QStringLiteral("HS00002"));
            d.show();
            emit TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->accepted();
            // The trigger makes the update of HO_SO fail. The dialog shows a Vietnamese message
            // about the database's check rule, driverEnglish() stays empty, and the dialog stays
            // open.
            QCOMPARE(hop.count(), 2);
            QVERIFY2(hop.lastText().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")), qPrintable(hop.lastText()));
            QCOMPARE(hop.driverEnglish(), QStringList());
            QVERIFY(d.isVisible());
        }
        TestDb::exec({"drop trigger if exists CHAN_HO_SO"});
        // The failed hire leaves no employee behind, and HS00002 stays unhired.
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select count(*) from NHAN_VIEN")).toInt(), 4);
        QCOMPARE(TestFixture::giaTri(QStringLiteral("select DUOC_TUYEN from HO_SO where HOSOID = 'HS00002'")).toInt(), 0);
        // No file: nothing happens.
        {
            // With an empty file code, accepting does nothing: no message, no write, and the
            // dialog stays open.
            DialogTuyenNhanhNV d{QString()};
            d.show();
            emit TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->accepted();
            QVERIFY(d.isVisible());
            QCOMPARE(hop.count(), 2);
        }
    }
};

QTEST_MAIN(TestRecruitment)
#include "tst_recruitment.moc"
