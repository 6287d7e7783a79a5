// The vehicle and body chooser of price proposals and the dialog of attached
// accessories, against the real database: adding and updating a line, the
// duplicate rule, VAT prices, body components, cancelling, and attached
// items with whole quantities and their amounts.
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include "noticerecorder.h"
#include "chooseitem.h"
#include "dq.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "kd_dnchitietdongthungmodel.h"
#include "kd_hddgbchitietdinhkem.h"
#include "kd_hddngbchonxe.h"
#include "loginstate.h"
#include "testdb.h"
#include "thamso.h"
#include "underclaim.h"

namespace {

// Every table that the tests seed or write; `init` empties them before each test and
// `cleanupTestCase` empties them at the end.
const QStringList kTables = {
    "HD_DNGB", "HD_DNGB_CHI_TIET", "HD_DNGB_CHI_TIET_DONG_THUNG", "HD_DNGB_CHI_TIET_DINH_KEM", "LOAI_XE",
    "MAU_SON", "LOAI_THUNG", "MODEL_XE", "MAU_DONG_THUNG", "MAU_DONG_THUNG_CHI_TIET", "CHI_TIET_THUNG", "QUY_CACH",
    "CHI_TIET_QUY_CACH_THUNG", "NHU_CAU_KHACH_HANG", "PHU_KIEN_OPTION", "PHU_KIEN_OPTION_KHUYEN_MAI", "DVT"};

// Proposal key. Its line keys are this key plus four digits, such as HD241200010000.
const char *const kKey = "HD24120001";

// Returns the first column of the first row. A failed query and an empty result both give an
// invalid QVariant, which converts to 0 or an empty string in comparisons.
QVariant scalar(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Finds a child widget by object name. A missing name stops the whole run with `qFatal`, so later
// calls never get a null pointer.
template<typename T>
T *w(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

bool chon(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    // `findText` gives -1 for an unknown text, which clears the selection. The false return lets
    // callers that need the text wrap the call in `QVERIFY`.
    combo->setCurrentIndex(i);
    return i >= 0;
}

// Item texts in combo order, so comparisons also check the order.
QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A line already in the proposal, with its grid row.
void themDongCo(HDDNGB &p, const QString &key, const QString &model, const QString &mau)
{
    // Builds a line as if loaded: key and model set, and action `NoAction`, so the proposal's save
    // does not insert it again.
    auto line = std::make_shared<HDDNGBChiTiet>();
    line->IDCHITIETXE = key;
    line->setModelXeID(model);
    line->setHanhDong(DQModel::NoAction);
    // The list and the grid get one entry each, in the same order, so grid row i stays line i.
    p.listHDDNGBChiTiet << line;
    // Grid row for the line: model in column 1 and body template in column 5, which the duplicate
    // rule and the later checks read. Quantity "1" and zero amounts are placeholders for these
    // tests.
    p.baoGiaChiTietXeModel->appendRow(p.taoDongChiTiet(QStringLiteral("Xe tải"), model, QStringLiteral("2024"),
                                                       QStringLiteral("Trắng"), QStringLiteral("Thùng lửng"), mau, 0,
                                                       QStringLiteral("0"), QStringLiteral("1"), 0, 0,
                                                       QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")));
}

} // namespace

class TestVehicleChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingPricesTheShownModel();
    void opensOnDefaultBodyType();
    void addLineAndSave();
    void duplicateRule_data();
    void duplicateRule();
    void cancelLeavesNoOrphan_data();
    void cancelLeavesNoOrphan();
    void updateKeepsYear();
    void amounts_data();
    void amounts();
    void bodyPriceAndReload();
    void specificationSwap();
    void suggestionsAndQuotedCodes();
    void accessories();

private:
    // Data layer opened on the test database in `initTestCase` and closed in `cleanupTestCase`.
    DQConnection m_layer;
};

void TestVehicleChooser::initTestCase()
{
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    QVERIFY(m_layer.open(db));
    // The global parameters are replaced for the run; every VAT figure in these tests comes from
    // this 10%.
    thamSo.reset(new ThamSo);
    // With VAT at 10%, prices are multiplied by 1.1 and rounded: 523456789 gives 575802468, 105
    // gives 116 (115.5 rounded up), 5000 gives 5500, and 500 gives 550.
    thamSo->VAT = 10;
}

void TestVehicleChooser::init()
{
    if (!TestDb::available())
        return;
    QString err = TestDb::clear(kTables);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    // Catalog for every test. 'M''3' and 'T''4' are codes holding an apostrophe. TMD, with
    // MAC_DINH = 1, is the template used when no body is chosen. HT3 is inactive. Customer KH1
    // needs model M2 with body type 2.
    err = TestDb::exec({
        "INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (1, 'Xe tải'), (2, 'Xe ben')",
        "INSERT INTO MAU_SON (MAUSONID, TEN) VALUES (1, 'Trắng'), (2, 'Xanh')",
        "INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng lửng'), (2, 'Thùng kín')",
        "INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN, GIA_NHAP, NAM_SX, TONG_TRONG_TAI, SO_CHO_NGOI, KIEU_SX)"
        " VALUES ('M1', 1, 523456789, 500000000, 2024, 8000, 3, 'CKD'), ('M2', 1, 5000, 4000, 2023, 5000, 2, 'CBU'),"
        " ('M''3', 2, 105, 100, 2022, 3000, 2, 'CKD')",
        "INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, LOAITHUNGID, MODELXEID, GIA_BAN, GIA_NHAP, MO_TA,"
        " TAI_TRONG_HH_DU_KIEN, SO_NGUOI_NGOI, TONG_TRONG_TAI, KICH_THUOC_LOT_LONG_THUNG, MAC_DINH) VALUES"
        " ('T1', 1, 'M1', 105, 90, 'Thùng lửng inox', 5000, 2, 9000, '4x2', 0),"
        " ('T2', 1, 'M1', 523456789, 400000000, 'Thùng lửng lớn', 4500, 3, 9500, '5x2', 0),"
        " ('T5', 1, 'M2', 1000, 900, 'Thùng nhỏ', 2000, 2, 5500, '3x2', 0),"
        " ('T''4', 1, 'M''3', 500, 400, 'Thùng ben', 1500, 2, 3500, NULL, 0),"
        " ('TMD', 9, 'X', 0, 0, 'Không đóng thùng', 0, 0, 0, NULL, 1)",
        "INSERT INTO CHI_TIET_THUNG (CHITIETTHUNGID, TEN) VALUES ('C1', 'Sàn'), ('C2', 'Vách')",
        "INSERT INTO QUY_CACH (QUYCACHID, TEN) VALUES ('Q1', 'Thép 3mm'), ('Q2', 'Thép 5mm'), ('Q3', 'Inox 2mm')",
        "INSERT INTO MAU_DONG_THUNG_CHI_TIET (DONGTHUNGID, CHITIETTHUNGID, QUYCACHID, TEN) VALUES"
        " ('T1', 'C1', 'Q1', 'Thép 3mm'), ('T1', 'C2', 'Q3', 'Inox 2mm'), ('T2', 'C1', 'Q2', 'Thép 5mm')",
        "INSERT INTO CHI_TIET_QUY_CACH_THUNG (CHITIETTHUNGID, QUYCACHID) VALUES ('C1', 'Q1'), ('C1', 'Q2'), ('C2', 'Q3')",
        "INSERT INTO NHU_CAU_KHACH_HANG (KHID, MODELXEID, LOAITHUNGID) VALUES ('KH1', 'M2', 2)",
        "INSERT INTO DVT (DVTID, TEN) VALUES ('CAI', 'Cái'), ('BO', 'Bộ')",
        "INSERT INTO PHU_KIEN_OPTION (PHUKIENID, DVTID, TEN, GIA_BAN, GIA_NHAP) VALUES"
        " ('P1', 'CAI', 'Bạt phủ', 250, 200), ('P2', 'BO', 'Camera lùi', 1000, 800)",
        "INSERT INTO PHU_KIEN_OPTION_KHUYEN_MAI (PKOKHUYENMAIID, TEN, IS_DANG_DUNG, NHA_MAY_QUY_DINH, IS_TINH_TIEN,"
        " IS_CHI_PHI_LIEN_QUAN) VALUES ('HT1', 'Tặng kèm', 1, 0, 0, 0), ('HT2', 'Bán kèm', 1, 1, 1, 0),"
        " ('HT3', 'Ngừng dùng', 0, 0, 1, 0)",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

void TestVehicleChooser::cleanupTestCase()
{
    // Skips clearing when there is no test database but still closes the data layer.
    if (TestDb::available())
        TestDb::clear(kTables);
    m_layer.close();
}

// The first model of the first vehicle type is shown and, once the new line
// exists, priced with VAT in exact integers; the key follows the highest
// key of the list, not the count.
void TestVehicleChooser::openingPricesTheShownModel()
{
    // The two existing lines use keys ending 0000 and 0002, so counting lines would give a new key
    // ending 0002, which would collide.
    HDDNGB p(QString::fromLatin1(kKey));
    themDongCo(p, QStringLiteral("HD241200010000"), QStringLiteral("M2"), QStringLiteral("T5"));
    themDongCo(p, QStringLiteral("HD241200010002"), QStringLiteral("M2"), QStringLiteral("TMD"));
    // Opening the chooser appends its new line to the proposal's list at once, but not to the
    // grid.
    KD_HDDNGBChonXe d(&p);
    auto *model = w<QComboBox>(&d, "comboBoxModel");
    QVERIFY(chon(model, QStringLiteral("M1")) || model->currentText() == QLatin1String("M1"));
    // Three lines but two grid rows: the new line joins the grid only when it is added.
    QCOMPARE(p.listHDDNGBChiTiet.size(), 3);
    QCOMPARE(p.baoGiaChiTietXeModel->rowCount(), 2);
    // The new key is one above the highest key: 0002 + 1 = 0003.
    QCOMPARE(d.chiTietXe()->IDCHITIETXE.get(false).toString(), QStringLiteral("HD241200010003"));
    // `dongHienTai` is the list index of the line being edited, here the new line at index 2.
    QCOMPARE(d.dongHienTai(), 2);
    QCOMPARE(w<QComboBox>(&d, "comboBoxLoaiThung")->currentText(), QStringLiteral("Thùng lửng"));
    // In add mode the button reads "Thêm xe"; in update mode it reads "Cập nhật".
    QCOMPARE(w<QPushButton>(&d, "pushButton_them")->text(), QStringLiteral("Thêm xe"));

    // A second chooser on the same proposal checks pricing at opening, without any selection.
    KD_HDDNGBChonXe d2(&p);
    auto *model2 = w<QComboBox>(&d2, "comboBoxModel");
    // Whatever model the list shows first, it is priced at opening.
    const qint64 gia = model2->currentText() == QLatin1String("M1") ? 575802468 : 5500;
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d2, "donGiadoubleSpinBox")->value()), gia);
    // With the opening quantity the line total equals the unit price.
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d2, "thanhTiendoubleSpinBox")->value()), gia);
    chon(model2, QStringLiteral("M1"));
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d2, "donGiadoubleSpinBox")->value()), qint64(575802468));
    // The year defaults to the model's NAM_SX.
    QCOMPARE(w<QSpinBox>(&d2, "spinBoxNamSanXuatXe")->value(), 2024);
    // Only templates of M1 with the selected body type (type 1) are listed, in this order.
    QCOMPARE(comboTexts(w<QComboBox>(&d2, "comboBoxMauThung")), QStringList({"T1", "T2"}));
}

// Added line: grid row with numbers, line fields, stored with its
// A body type marked MAC_DINH is chosen at opening and its reaction runs:
// seats and total load of the model, no payload, no description.
void TestVehicleChooser::opensOnDefaultBodyType()
{
    // Marks body type 2 as the default, which then wins over type 1 at opening.
    QCOMPARE(TestDb::exec({"UPDATE LOAI_THUNG SET MAC_DINH = 1 WHERE LOAITHUNGID = 2"}), QString());
    HDDNGB p(QString::fromLatin1(kKey));
    KD_HDDNGBChonXe d(&p);
    QCOMPARE(w<QComboBox>(&d, "comboBoxLoaiThung")->currentText(), QStringLiteral("Thùng kín"));
    // The model code is quoted with doubled apostrophes so a code like M'3 still matches.
    const QVariant soCho = scalar(QStringLiteral("SELECT SO_CHO_NGOI FROM MODEL_XE WHERE MODELXEID = '%1'")
                                      .arg(w<QComboBox>(&d, "comboBoxModel")->currentText().replace("'", "''")));
    QCOMPARE(int(w<QDoubleSpinBox>(&d, "soChoNgoidoubleSpinBox_2")->value()), soCho.toInt());
    // No template is chosen yet, so the expected payload is 0 and the description is empty.
    QCOMPARE(w<QDoubleSpinBox>(&d, "trongTaiHHduKiendoubleSpinBox_2")->value(), 0.0);
    QVERIFY(w<QLineEdit>(&d, "lineEditMoTa")->text().isEmpty());
}

// components by the proposal's save.
void TestVehicleChooser::addLineAndSave()
{
    // Adds one line from scratch and then saves it through the proposal.
    HDDNGB p(QString::fromLatin1(kKey));
    KD_HDDNGBChonXe d(&p);
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxModel"), QStringLiteral("M1")));
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxMauSon"), QStringLiteral("Xanh")));
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxMauThung"), QStringLiteral("T1")));
    // Choosing template T1 fills the description from its MO_TA.
    QCOMPARE(w<QLineEdit>(&d, "lineEditMoTa")->text(), QStringLiteral("Thùng lửng inox"));
    // Loads T1's two components into the line's component model; they are what the save writes
    // below.
    w<QPushButton>(&d, "pushButtonLoaddulieu")->click();
    w<QSpinBox>(&d, "soLuongSpinbox")->setValue(2);
    // Set after the quantity, so the extra cost total is 2 × 300 = 600.
    w<QDoubleSpinBox>(&d, "doubleSpinBoxCongThem")->setValue(300);
    w<QPushButton>(&d, "pushButton_them")->click();
    // A successful add accepts the dialog.
    QCOMPARE(d.result(), int(QDialog::Accepted));

    QCOMPARE(p.listHDDNGBChiTiet.size(), 1);
    QCOMPARE(p.baoGiaChiTietXeModel->rowCount(), 1);
    auto cell = [&p](int c) { return p.baoGiaChiTietXeModel->index(0, c).data(); };
    QCOMPARE(cell(1).toString(), QStringLiteral("M1"));
    QCOMPARE(cell(3).toString(), QStringLiteral("Xanh"));
    QCOMPARE(cell(5).toString(), QStringLiteral("T1"));
    QCOMPARE(cell(8).toString(), QStringLiteral("2"));
    // Grid column 9 holds the per-vehicle price including the body, 575802468 + 116; column 10
    // holds twice that for 2 vehicles.
    QCOMPARE(cell(9).toLongLong(), qint64(575802468 + 116));
    QCOMPARE(cell(10).toLongLong(), qint64(2 * (575802468 + 116)));
    // Column 12 is the body quantity, which follows the vehicle quantity.
    QCOMPARE(cell(12).toString(), QStringLiteral("2"));

    const std::shared_ptr<HDDNGBChiTiet> line = p.listHDDNGBChiTiet.first();
    // A new line is marked `Insert`; nothing is in HD_DNGB_CHI_TIET until `luuChiTiet` runs.
    QCOMPARE(line->hanhDong(), int(DQModel::Insert));
    QVERIFY(underClaim(QStringLiteral("HD_DNGB"), QString::fromLatin1(kKey), [&] { return p.luuChiTiet(); }));
    QSqlQuery q;
    QVERIFY(q.exec("SELECT MODELXEID, DON_GIA, THANH_TIEN, GIA_THUNG_THAY_DOI, THANH_TIEN_THUNG, SO_LUONG_THUNG,"
                   " DONGTHUNGID, NAM_SAN_XUAT_XE, MAUSONID, GIA_BAN_THUNG, CONG_THEM, TONG_CHI_PHI_CONG_THEM,"
                   " GHI_CHU_THEM, VAT, IDCHITIETXE FROM HD_DNGB_CHI_TIET"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("M1"));
    // DON_GIA is the vehicle price with VAT, and THANH_TIEN is 2 × 575802468 = 1151604936, without
    // the body.
    QCOMPARE(q.value(1).toLongLong(), qint64(575802468));
    QCOMPARE(q.value(2).toLongLong(), qint64(1151604936));
    // The body is stored twice: GIA_THUNG_THAY_DOI holds the VAT price 116, and GIA_BAN_THUNG
    // (column 9) holds the template's own 105. The body total is 2 × 116 = 232.
    QCOMPARE(q.value(3).toLongLong(), qint64(116));
    QCOMPARE(q.value(4).toLongLong(), qint64(232));
    QCOMPARE(q.value(5).toInt(), 2);
    QCOMPARE(q.value(6).toString(), QStringLiteral("T1"));
    QCOMPARE(q.value(7).toInt(), 2024);
    // MAUSONID 2 is "Xanh", the paint chosen above.
    QCOMPARE(q.value(8).toInt(), 2);
    QCOMPARE(q.value(9).toLongLong(), qint64(105));
    QCOMPARE(q.value(10).toLongLong(), qint64(300));
    // CONG_THEM is the per-vehicle extra, 300; its total for 2 vehicles is 600.
    QCOMPARE(q.value(11).toLongLong(), qint64(600));
    QCOMPARE(q.value(12).toString(), QStringLiteral("Xe (cab chassis) và thùng"));
    QCOMPARE(q.value(13).toDouble(), 10.0);
    // First line of an empty proposal: kKey followed by 0000.
    QCOMPARE(q.value(14).toString(), QStringLiteral("HD241200010000"));
    // Both components of T1 are stored under the new line's key.
    QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DONG_THUNG WHERE IDCHITIETXE = 'HD241200010000'"
                    " AND DONGTHUNGID = 'T1'").toInt(), 2);
}

// Existing lines are given as "model|template". A line is refused only when one existing line has
// both the same model and the same template. An empty template means the body is cleared, which
// uses TMD.
void TestVehicleChooser::duplicateRule_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("mau");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same model and template") << QStringList({"M1|T1"}) << "T1" << true;
    QTest::newRow("model and template on different lines") << QStringList({"M1|T2", "M2|T1"}) << "T1" << false;
    QTest::newRow("another template") << QStringList({"M1|T2"}) << "T1" << false;
    // Two lines without a body on the same model count as the same pair, M1 and TMD.
    QTest::newRow("no body twice") << QStringList({"M1|TMD"}) << "" << true;
}

void TestVehicleChooser::duplicateRule()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, mau);
    QFETCH(bool, refused);
    HDDNGB p(QString::fromLatin1(kKey));
    for (int i = 0; i < existing.size(); ++i) {
        const QStringList parts = existing.at(i).split(QLatin1Char('|'));
        // Keys end 0000, 0001, … in list order.
        themDongCo(p, QStringLiteral("HD24120001000%1").arg(i), parts.at(0), parts.at(1));
    }
    NoticeRecorder closer;
    KD_HDDNGBChonXe d(&p);
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxModel"), QStringLiteral("M1")));
    // This button clears the template choice, as `bodyPriceAndReload` shows, so the line gets TMD.
    if (mau.isEmpty())
        w<QPushButton>(&d, "pushButton")->click();
    else
        QVERIFY(chon(w<QComboBox>(&d, "comboBoxMauThung"), mau));
    w<QPushButton>(&d, "pushButton_them")->click();

    // A refused add leaves the list and the grid as they were and rejects the dialog. An accepted
    // add grows both by one.
    QCOMPARE(p.listHDDNGBChiTiet.size(), existing.size() + (refused ? 0 : 1));
    QCOMPARE(p.baoGiaChiTietXeModel->rowCount(), p.listHDDNGBChiTiet.size());
    QCOMPARE(d.result(), int(refused ? QDialog::Rejected : QDialog::Accepted));
    if (refused) {
        QCOMPARE(closer.texts().size(), 1);
        // The message names the model and the template, with TMD when no body was chosen.
        QCOMPARE(closer.texts().first(), QStringLiteral("Trùng thông tin |Xe đã tồn tại M1 và ") + (mau.isEmpty() ? "TMD" : mau));
    } else {
        QVERIFY(closer.texts().isEmpty());
        // The added grid row comes after the existing ones and carries the chosen template in
        // column 5.
        QCOMPARE(p.baoGiaChiTietXeModel->index(existing.size(), 5).data().toString(), mau);
    }
}

void TestVehicleChooser::cancelLeavesNoOrphan_data()
{
    QTest::addColumn<int>("how");
    // 0 calls `reject()`, 1 presses Escape, 2 closes the window.
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
}

// However an add ends without completing, the new line leaves the list, so
// row i of the grid stays line i.
void TestVehicleChooser::cancelLeavesNoOrphan()
{
    QFETCH(int, how);
    HDDNGB p(QString::fromLatin1(kKey));
    themDongCo(p, QStringLiteral("HD241200010000"), QStringLiteral("M2"), QStringLiteral("T5"));
    const auto kept = p.listHDDNGBChiTiet.first();
    // The dialog deletes itself on close. The `QPointer` below turns null once that deletion runs,
    // so the test can check it.
    auto *d = new KD_HDDNGBChonXe(&p);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<KD_HDDNGBChonXe> guard(d);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Opening added the pending new line beside the kept one.
    QCOMPARE(p.listHDDNGBChiTiet.size(), 2);
    if (how == 0)
        d->reject();
    else if (how == 1)
        QTest::keyClick(d, Qt::Key_Escape);
    else
        d->close();
    // Whatever the way out, only the pending line is removed and the kept line stays first.
    QCOMPARE(p.listHDDNGBChiTiet.size(), 1);
    QCOMPARE(p.listHDDNGBChiTiet.first(), kept);
    QCOMPARE(p.baoGiaChiTietXeModel->rowCount(), 1);
    // Deletion happens later from the event loop, so the test polls until the pointer is null.
    QTRY_VERIFY(guard.isNull());
}

// A stored line edited: its year stays, its prices and quantities come
// back, and the update is written by the proposal's save.
void TestVehicleChooser::updateKeepsYear()
{
    // Stored line: M1 built in 2019, paint 2, T1, quantity 2, price 600000000, body price 116,
    // extra 50 with a total of 100, payload '4800', GIA_GOM_XE_THUNG 0. Its one component has a
    // changed spec, Q2 instead of the standard Q1.
    QString err = TestDb::exec({
        "INSERT INTO HD_DNGB (DENGHIGIABANID, KHID) VALUES ('HD24120001', 'KH1')",
        "INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID, LOAITHUNGID, LOAIXEID,"
        " DONGTHUNGID, NAM_SAN_XUAT_XE, SO_LUONG, DON_GIA, THANH_TIEN, VAT, SO_LUONG_THUNG, GIA_THUNG_THAY_DOI,"
        " THANH_TIEN_THUNG, GIA_GOM_XE_THUNG, TRONG_TAI_HH_DU_KIEN, SO_CHO_NGOI, TONG_TRONG_TAI, CONG_THEM,"
        " TONG_CHI_PHI_CONG_THEM) VALUES ('HD241200010000', 'HD24120001', 'M1', 2, 1, 1, 'T1', 2019, 2, 600000000,"
        " 1200000000, 10, 2, 116, 232, 0, '4800', 2, 8800, 50, 100)",
        "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, CHITIETTHUNGID, IDCHITIETXE, QUYCACHID, TEN,"
        " TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES ('T1', 'C1', 'HD241200010000', 'Q2', 'Sàn', 'Thép 5mm',"
        " 1, 'Q1')",
    });
    QVERIFY2(err.isEmpty(), qPrintable(err));
    HDDNGB p(QString::fromLatin1(kKey));
    // Loads the stored line into the list and the grid with the proposal's own loader.
    QVERIFY(p.loadBaoGiaChiTietXeModel());
    QCOMPARE(p.listHDDNGBChiTiet.size(), 1);

    KD_HDDNGBChonXe d(&p);
    d.loadChiTietXe(0);
    QCOMPARE(p.listHDDNGBChiTiet.size(), 1);
    QVERIFY(d.dangCapNhat());
    QCOMPARE(w<QPushButton>(&d, "pushButton_them")->text(), QStringLiteral("Cập nhật"));
    // In update mode the model cannot change; other fields stay editable.
    QVERIFY(!w<QComboBox>(&d, "comboBoxModel")->isEnabled());
    QCOMPARE(w<QComboBox>(&d, "comboBoxModel")->currentText(), QStringLiteral("M1"));
    QCOMPARE(w<QComboBox>(&d, "comboBoxMauSon")->currentText(), QStringLiteral("Xanh"));
    QCOMPARE(w<QComboBox>(&d, "comboBoxMauThung")->currentText(), QStringLiteral("T1"));
    // The stored year 2019 is shown, not the model's 2024.
    QCOMPARE(w<QSpinBox>(&d, "spinBoxNamSanXuatXe")->value(), 2019);
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "donGiadoubleSpinBox")->value()), qint64(600000000));
    // The body price is the stored 116, not a recomputation from the template.
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "donGiadoubleSpinBoxThung")->value()), qint64(116));
    QCOMPARE(w<QDoubleSpinBox>(&d, "trongTaiHHduKiendoubleSpinBox_2")->value(), 4800.0);
    // GIA_GOM_XE_THUNG 0 leaves the check box unchecked.
    QVERIFY(!w<QCheckBox>(&d, "checkBoxGiaGomXeTHung")->isChecked());
    QCOMPARE(w<QLineEdit>(&d, "lineEditMoTa")->text(), QStringLiteral("Thùng lửng inox"));
    // The stored components are shown.
    QCOMPARE(d.chiTietXe()->modelChiTietDongThung->rowCount(), 1);

    w<QSpinBox>(&d, "soLuongSpinbox")->setValue(3);
    // The body quantity follows the vehicle quantity.
    QCOMPARE(w<QSpinBox>(&d, "soLuongSpinboxThung")->value(), 3);
    // The extra cost total is the user's: not recomputed with the quantity.
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "thanhTienCongTHem")->value()), qint64(100));
    w<QPushButton>(&d, "pushButton_them")->click();
    // An edited stored line is marked `Update`.
    QCOMPARE(d.chiTietXe()->hanhDong(), int(DQModel::Update));
    // Grid total is 3 × 600000000 + 3 × 116 = 1800000348.
    QCOMPARE(p.baoGiaChiTietXeModel->index(0, 10).data().toLongLong(), qint64(3 * 600000000LL + 3 * 116));
    // The year column still holds 2019.
    QCOMPARE(p.baoGiaChiTietXeModel->index(0, 2).data().toString(), QStringLiteral("2019"));
    // Under the proposal's version, as its save writes its lines.
    QVERIFY(underClaim(QStringLiteral("HD_DNGB"), QString::fromLatin1(kKey), [&] { return p.luuChiTiet(); }));
    QSqlQuery q;
    QVERIFY(q.exec("SELECT NAM_SAN_XUAT_XE, SO_LUONG, THANH_TIEN, THANH_TIEN_THUNG, VAT, MAUSONID, GIA_GOM_XE_THUNG"
                   " FROM HD_DNGB_CHI_TIET WHERE IDCHITIETXE = 'HD241200010000'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2019);
    QCOMPARE(q.value(1).toInt(), 3);
    // THANH_TIEN is the vehicle part only, 3 × 600000000; THANH_TIEN_THUNG is 3 × 116 = 348.
    QCOMPARE(q.value(2).toLongLong(), qint64(1800000000));
    QCOMPARE(q.value(3).toLongLong(), qint64(348));
    QCOMPARE(q.value(4).toDouble(), 10.0);
    QCOMPARE(q.value(5).toInt(), 2);
    // GIA_GOM_XE_THUNG stays 0 as loaded.
    QCOMPARE(q.value(6).toInt(), 0);
    // Still one component row: the update neither duplicated nor dropped it.
    QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DONG_THUNG").toInt(), 1);
}

// Each row gives a unit price, a quantity and the expected total, used for the vehicle and the
// body alike.
void TestVehicleChooser::amounts_data()
{
    QTest::addColumn<double>("donGia");
    QTest::addColumn<int>("soLuong");
    QTest::addColumn<qint64>("thanhTien");
    QTest::newRow("two vehicles") << 575802468.0 << 2 << qint64(1151604936);
    // A quantity of 0 gives a total of 0.
    QTest::newRow("none") << 575802468.0 << 0 << qint64(0);
    // 90000000000 × 200 = 18000000000000 exceeds the total's range and is held at its maximum of
    // 100000000000.
    QTest::newRow("held at the maximum") << 90000000000.0 << 200 << qint64(100000000000LL);
}

void TestVehicleChooser::amounts()
{
    QFETCH(double, donGia);
    QFETCH(int, soLuong);
    QFETCH(qint64, thanhTien);
    HDDNGB p(QString::fromLatin1(kKey));
    KD_HDDNGBChonXe d(&p);
    // Set first, at the opening quantity, so its total is computed once at 1000.
    w<QDoubleSpinBox>(&d, "doubleSpinBoxCongThem")->setValue(1000);
    w<QDoubleSpinBox>(&d, "donGiadoubleSpinBox")->setValue(donGia);
    // The body price is set to the same value so both totals can be checked against one
    // expectation.
    w<QDoubleSpinBox>(&d, "donGiadoubleSpinBoxThung")->setValue(donGia);
    // Changing the quantity recomputes both totals and copies the quantity to the body.
    w<QSpinBox>(&d, "soLuongSpinbox")->setValue(soLuong);
    QCOMPARE(w<QSpinBox>(&d, "soLuongSpinboxThung")->value(), soLuong);
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "thanhTiendoubleSpinBox")->value()), thanhTien);
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "thanhTiendoubleSpinBoxThung")->value()), thanhTien);
    // Computed when the per-body cost changed (one vehicle then), not since.
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "thanhTienCongTHem")->value()), qint64(1000));
}

// Loading a template's components prices the body with VAT, takes its
// figures, and replaces the rows of an earlier load.
void TestVehicleChooser::bodyPriceAndReload()
{
    // Checks the warning for a load without a template, then the body price with VAT, seats from
    // the template, and that a reload replaces rows.
    HDDNGB p(QString::fromLatin1(kKey));
    NoticeRecorder closer;
    KD_HDDNGBChonXe d(&p);
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxModel"), QStringLiteral("M1")));
    // Clears the template: no selection and no payload.
    w<QPushButton>(&d, "pushButton")->click();
    QCOMPARE(w<QComboBox>(&d, "comboBoxMauThung")->currentIndex(), -1);
    QCOMPARE(w<QDoubleSpinBox>(&d, "trongTaiHHduKiendoubleSpinBox_2")->value(), 0.0);
    // Loading without a template gives one warning and loads nothing.
    w<QPushButton>(&d, "pushButtonLoaddulieu")->click();
    QCOMPARE(closer.texts(), QStringList({"Thiếu thông tin|Bạn hãy chọn một mẫu đóng thùng trước khi load"}));

    struct Case { const char *mau; qint64 gia; int rows; double seats; };
    // T2 has 1 component and 3 seats and costs 523456789 × 1.1 = 575802468. T1 has 2 components
    // and 2 seats and costs 105 × 1.1 = 116. Loading T1 twice must still give 2 rows, not 4.
    for (const Case &c : {Case{"T2", 575802468, 1, 3}, Case{"T1", 116, 2, 2}, Case{"T1", 116, 2, 2}}) {
        QVERIFY(chon(w<QComboBox>(&d, "comboBoxMauThung"), QString::fromLatin1(c.mau)));
        w<QPushButton>(&d, "pushButtonLoaddulieu")->click();
        QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "donGiadoubleSpinBoxThung")->value()), c.gia);
        QCOMPARE(d.chiTietXe()->modelChiTietDongThung->rowCount(), c.rows);
        QCOMPARE(w<QDoubleSpinBox>(&d, "soChoNgoidoubleSpinBox_2")->value(), c.seats);
        // The line's template follows the last load.
        QCOMPARE(d.chiTietXe()->DONGTHUNGID.get(false).toString(), QString::fromLatin1(c.mau));
    }
    // Component columns used below: 2 holds the line key, 4 the component name and 5 the spec
    // name; for the second T1 row, column 10 holds Q3.
    KD_DNChiTietDongThungModel *m = d.chiTietXe()->modelChiTietDongThung;
    QCOMPARE(m->index(0, 2).data().toString(), d.chiTietXe()->IDCHITIETXE.get(false).toString());
    QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral("Sàn"));
    QCOMPARE(m->index(1, 5).data().toString(), QStringLiteral("Inox 2mm"));
    QCOMPARE(m->index(1, 10).data().toString(), QStringLiteral("Q3"));
    // Only the component and quy cách names are seen.
    auto *view = w<QTableView>(&d, "tableViewChiTietMauDongThung");
    QStringList seen;
    // Only columns 4 and 5 stay visible in the component table.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            seen << QString::number(c);
    QCOMPARE(seen, QStringList({"4", "5"}));
}

void TestVehicleChooser::specificationSwap()
{
    // Swaps the spec of the first T1 component (C1 with Q1) to Q2 and back, checking the change
    // flag and the row colour.
    HDDNGB p(QString::fromLatin1(kKey));
    KD_HDDNGBChonXe d(&p);
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxModel"), QStringLiteral("M1")));
    QVERIFY(chon(w<QComboBox>(&d, "comboBoxMauThung"), QStringLiteral("T1")));
    w<QPushButton>(&d, "pushButtonLoaddulieu")->click();
    KD_DNChiTietDongThungModel *m = d.chiTietXe()->modelChiTietDongThung;
    // Popup used to pick another spec for a component cell.
    ChooseItem *popup = d.chooseItemPopup();

    struct Case { const char *quyCach; const char *ten; bool changed; };
    for (const Case &c : {Case{"Q2", "Thép 5mm", true}, Case{"Q1", "Thép 3mm", false}}) {
        // Targets the spec-name cell of row 0, passing the component id from column 1 (C1), so
        // only specs allowed for C1 are offered.
        popup->setTarget(m->index(0, 5), m->index(0, 1).data().toString());
        // CHI_TIET_QUY_CACH_THUNG allows Q1 and Q2 for C1.
        QCOMPARE(popup->comboBox()->count(), 2);
        const int row = popup->comboBox()->findText(QString::fromUtf8(c.ten));
        QVERIFY(row >= 0);
        popup->comboBox()->setCurrentIndex(row);
        // Picking a name writes its spec id to column 3 and the name to column 5.
        QCOMPARE(m->index(0, 3).data().toString(), QString::fromLatin1(c.quyCach));
        QCOMPARE(m->index(0, 5).data().toString(), QString::fromUtf8(c.ten));
        // Column 8 is true only while the spec differs from the template's own, so Q2 sets it and
        // returning to Q1 clears it.
        QCOMPARE(m->index(0, 8).data().toBool(), c.changed);
        const QColor background = m->index(0, 4).data(Qt::BackgroundRole).value<QBrush>().color();
        // A changed component's name cell turns light blue (76, 194, 255); an unchanged one is
        // white.
        QCOMPARE(background, c.changed ? QColor(76, 194, 255) : QColor(Qt::white));
    }
}

// Suggestions limit the lists to the customer's needs; codes with an
// apostrophe list and load like any other.
void TestVehicleChooser::suggestionsAndQuotedCodes()
{
    HDDNGB p(QString::fromLatin1(kKey));
    // KH1 needs M2 with body type 2; that need drives the suggestions.
    p.KHID = QStringLiteral("KH1");
    KD_HDDNGBChonXe d(&p);
    auto *loaiXe = w<QComboBox>(&d, "comboBoxLoaiXe");
    auto *model = w<QComboBox>(&d, "comboBoxModel");
    auto *loaiThung = w<QComboBox>(&d, "comboBoxLoaiThung");
    // Without suggestions every vehicle type is listed, and "Xe ben" offers only M'3.
    QVERIFY(chon(loaiXe, QStringLiteral("Xe ben")));
    QCOMPARE(comboTexts(model), QStringList({"M'3"}));
    QVERIFY(chon(loaiThung, QStringLiteral("Thùng lửng")));
    // The template with an apostrophe is listed for its model and body type.
    QCOMPARE(comboTexts(w<QComboBox>(&d, "comboBoxMauThung")), QStringList({"T'4"}));
    w<QPushButton>(&d, "pushButtonLoaddulieu")->click();
    // 'T''4' loads and is priced 500 × 1.1 = 550.
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "donGiadoubleSpinBoxThung")->value()), qint64(550));

    // Checking the box narrows every list to KH1's need: "Xe tải", M2 and "Thùng kín".
    w<QCheckBox>(&d, "checkBoxBoGoiY")->setChecked(true);
    QCOMPARE(comboTexts(loaiXe), QStringList({"Xe tải"}));
    QCOMPARE(comboTexts(model), QStringList({"M2"}));
    QCOMPARE(comboTexts(loaiThung), QStringList({"Thùng kín"}));
    // The switch to M2 reprices the vehicle at 5000 × 1.1 = 5500.
    QCOMPARE(qint64(w<QDoubleSpinBox>(&d, "donGiadoubleSpinBox")->value()), qint64(5500));

    // Unchecking restores the full lists; "Xe tải" again offers M1 and M2.
    w<QCheckBox>(&d, "checkBoxBoGoiY")->setChecked(false);
    QCOMPARE(comboTexts(loaiXe), QStringList({"Xe tải", "Xe ben"}));
    QCOMPARE(comboTexts(loaiThung), QStringList({"Thùng lửng", "Thùng kín"}));
    QCOMPARE(model->count(), 2);
}

// Attached items: only active forms are offered; a row takes the chosen
// line's quantity (1 without a line); quantities stay whole numbers and
// amounts follow quantity and unit price; rows reach the database with the
// model's submit.
void TestVehicleChooser::accessories()
{
    // One existing M1 line, whose grid quantity is set to 2 in column 8 so added accessories take
    // that quantity.
    HDDNGB p(QString::fromLatin1(kKey));
    themDongCo(p, QStringLiteral("HD241200010000"), QStringLiteral("M1"), QStringLiteral("T1"));
    p.baoGiaChiTietXeModel->setData(p.baoGiaChiTietXeModel->index(0, 8), QStringLiteral("2"));
    NoticeRecorder closer;
    KD_HDDGBChiTietDinhKem d(&p);
    // Only the active forms HT1 and HT2 are offered, and none is selected at opening.
    auto *hinhThuc = w<QComboBox>(&d, "comboBoxKhuyenMai");
    auto *xe = w<QComboBox>(&d, "comboBoxModelXe");
    auto *list = w<QTreeView>(&d, "treeViewPhuKienOption");
    QCOMPARE(comboTexts(hinhThuc), QStringList({"Tặng kèm", "Bán kèm"}));
    QCOMPARE(hinhThuc->currentIndex(), -1);
    // The vehicle box opens on the proposal's only line.
    QCOMPARE(xe->currentText(), QStringLiteral("M1"));
    QSqlRelationalTableModel *m = p.modelChiTietDinhKem;

    // No form: a warning, nothing added.
    list->setCurrentIndex(list->model()->index(0, 2));
    // The add is refused because no form is chosen.
    w<QToolButton>(&d, "toolButtonThem")->click();
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(closer.texts(), QStringList({"Thiếu thông tin hình thức|Xin hãy chọn một hình thức cho xe"}));

    QVERIFY(chon(hinhThuc, QStringLiteral("Bán kèm")));
    // Adds P1, row 0 of the tree, for M1 with HT2: quantity 2, unit price 250, amount 500.
    w<QToolButton>(&d, "toolButtonThem")->click();
    // Clears the vehicle, so the next row belongs to no line and gets quantity 1.
    w<QPushButton>(&d, "pushButtonCleanCombobox")->click();
    list->setCurrentIndex(list->model()->index(1, 2));
    // `themPhuKien` is the add behind the button; it returns true when a row was added. P2 gives 1
    // × 1000 = 1000.
    QVERIFY(d.themPhuKien());
    QCOMPARE(m->rowCount(), 2);
    auto cell = [m](int r, int c) { return m->data(m->index(r, c), Qt::EditRole); };
    QCOMPARE(cell(0, 1).toString(), QStringLiteral("M1"));
    QCOMPARE(cell(0, 2).toString(), QStringLiteral("P1"));
    QCOMPARE(cell(0, 5).toLongLong(), qint64(2));
    QCOMPARE(cell(0, 6).toLongLong(), qint64(250));
    QCOMPARE(cell(0, 10).toLongLong(), qint64(500));
    QCOMPARE(cell(0, 11).toString(), QStringLiteral("HT2"));
    // The second row has no model.
    QVERIFY(cell(1, 1).isNull());
    QCOMPARE(cell(1, 5).toLongLong(), qint64(1));
    QCOMPARE(cell(1, 10).toLongLong(), qint64(1000));

    // Quantity then price: the amount always from both, as whole numbers.
    QVERIFY(d.suaDong(0, 5, 3));
    // `suaDong(row, column, value)` edits a cell and recomputes the amount: 3 × 250 = 750.
    QCOMPARE(cell(0, 10).toLongLong(), qint64(750));
    // Editing the unit price also recomputes the amount: 3 × 300 = 900.
    QVERIFY(d.suaDong(0, 6, 300));
    QCOMPARE(cell(0, 10).toLongLong(), qint64(900));
    // A quantity of 0 and any column outside quantity and price (here 3) are refused, leaving the
    // row unchanged.
    QVERIFY(!d.suaDong(0, 5, 0));
    QVERIFY(!d.suaDong(0, 3, 7));
    QCOMPARE(cell(0, 5).toLongLong(), qint64(3));

    // Seen columns: model, name, unit, quantity, unit price, amount, form.
    auto *grid = w<QTableView>(&d, "tableViewChiTiet");
    QStringList seen;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            seen << QString::number(c);
    // Visible columns by index; every other column stays hidden.
    QCOMPARE(seen, QStringList({"1", "3", "4", "5", "6", "10", "11"}));

    // Rows are written only by the model's submit, under the proposal's key.
    QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));
    QSqlQuery q;
    QVERIFY(q.exec("SELECT PHUKIENID, MODELXEID, SO_LUONG, DON_GIA, GIA_BAN, THANH_TIEN, IS_TINH_TIEN, VAT, DVTID"
                   " FROM HD_DNGB_CHI_TIET_DINH_KEM WHERE DENGHIGIABANID = 'HD24120001' ORDER BY PHUKIENID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("P1"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("M1"));
    QCOMPARE(q.value(2).toInt(), 3);
    // DON_GIA holds the edited price 300, while GIA_BAN keeps the catalog price 250.
    QCOMPARE(q.value(3).toLongLong(), qint64(300));
    QCOMPARE(q.value(4).toLongLong(), qint64(250));
    QCOMPARE(q.value(5).toLongLong(), qint64(900));
    // IS_TINH_TIEN comes from form HT2, and VAT from the global 10%.
    QCOMPARE(q.value(6).toInt(), 1);
    QCOMPARE(q.value(7).toDouble(), 10.0);
    QCOMPARE(q.value(8).toString(), QStringLiteral("CAI"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("P2"));
    QVERIFY(q.value(1).isNull());
    // The row added without a line is stored with a null model and its 1000 amount.
    QCOMPARE(q.value(5).toLongLong(), qint64(1000));

    // Removing a stored row keeps it until the proposal's save.
    grid->setCurrentIndex(grid->model()->index(1, 3));
    // Grid row 1 is P2 in the model's current order; the delete is held in the model.
    w<QToolButton>(&d, "toolButtonXoa")->click();
    // The delete has not reached the table, so both rows are still stored.
    QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DINH_KEM").toInt(), 2);
    QVERIFY(m->submitAll());
    // The held delete is written by the next submit.
    QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DINH_KEM").toInt(), 1);
}

// Creates the application object that the dialogs need and runs every private slot with its data
// rows.
QTEST_MAIN(TestVehicleChooser)
#include "tst_vehicle_chooser.moc"
