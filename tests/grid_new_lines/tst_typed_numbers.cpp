// A number typed with marks that do not fit the machine's locale, a word, or
// a number too long to be held exactly is never taken as another number, and
// a negative number is never taken where a count or an amount cannot be one,
// on every kind of numeric input: a decimal cell of a line added with "+"
// (parts sale, reserve request), the quantity cells of loaded lines of every
// line model that prices from a quantity (repair order: parts, labour,
// body-work labour and its labour units, body-work materials), a
// whole-amount cell (labour unit price), a whole-number box of a form (the
// repair order's kilometres), a decimal box of another form (the part's
// minimum stock), line edits read as numbers (an advance, a pay slip's day
// count, a labour contract's other allowance, an employee's dependants, a
// recruitment period's head count) and a whole-number box saved with Ctrl+S
// while the clerk is still typing in it (an applicant's birth year). Each
// typed text goes through the real editor as a clerk types it, under
// C.UTF-8 and vi_VN.UTF-8, and is ended as a clerk ends it (Enter in a cell
// and in the part's dialog, a click on the save button or Ctrl+S
// elsewhere); the document is saved and the stored value read back. A text
// the input refuses leaves the old value (nothing stored for a new record),
// with one notice that says why; a priced line is stored with its own
// amount, never with one that stands for another quantity.
//
// Each row types every text and saves it once for each: the rows run as
// three programs (tests/grid_new_lines/CMakeLists.txt), the grids' cells,
// the forms' boxes and line edits, and the refusals of negative numbers with
// the saves while a cell is still typed in, so that none comes near its time
// bound on a busy machine.

#include "celltyping.h"
#include "dialogchitietluongnhanvien.h"
#include "dialoghopdong.h"
#include "dialognhanvien.h"
#include "dialogtamung.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "dv_vtpt.h"
#include "calendarstate.h"
#include "formtuyennhanvien.h"
#include "gridformat.h"
#include "lineamounts.h"
#include "localerun.h"
#include "noticerecorder.h"
#include "numbertext.h"
#include "phieuluong.h"
#include "repairfixture.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <iterator>
#include <memory>

namespace {

// Where the number is typed.
enum class Input {
    NewPartsLine,
    LoadedPartsQuantity,
    LoadedLabourQuantity,
    LoadedLabourPrice,
    LoadedBodyLabourQuantity,
    LoadedBodyLabourUnits,
    LoadedMaterialQuantity,
    NewRequestLine,
    RepairKilometres,
    PartMinimum,
    Advance,
    PaySlipDays,
    PaySlipWorkDays,
    ContractAllowance,
    EmployeeDependants,
    RecruitmentHeadCount,
    ApplicantBirthYearCtrlS,
};

// The program that types every text into an input (see the end of the
// comment above): each row of kInputs names its own, so that none is left
// to no program.
enum class RunIn {
    Cells,
    Forms,
};

// The fixture's prices are all of 100.000 đồng or more (VAT 10 % on top), so
// a line's amount passes 15 digits somewhere below a quantity of 10^10: the
// largest quantity a priced line takes here.
const double kPricedMost = 1e10;
const double kIntMost = 2147483647;

const struct
{
    const char *tag;
    RunIn runIn;    // the program that runs it
    Input input;
    bool whole;     // takes whole numbers only
    double least;   // the smallest number it takes
    double most;    // the largest
    bool priced;    // a refusal past `most` names the largest amount
} kInputs[] = {
    {"parts sale, new line, quantity", RunIn::Cells, Input::NewPartsLine, false, 0, kPricedMost, true},
    {"repair order, loaded parts line, quantity", RunIn::Cells, Input::LoadedPartsQuantity,
     false, 0, kPricedMost, true},
    {"repair order, loaded labour line, quantity", RunIn::Cells, Input::LoadedLabourQuantity,
     false, 0, kPricedMost, true},
    {"repair order, loaded labour line, unit price", RunIn::Cells, Input::LoadedLabourPrice,
     true, 0, 9007199254740991.0, false},
    {"repair order, loaded body-work labour line, quantity", RunIn::Cells, Input::LoadedBodyLabourQuantity,
     false, 0, kPricedMost, true},
    {"repair order, loaded body-work labour line, labour units", RunIn::Cells, Input::LoadedBodyLabourUnits,
     false, 0, kPricedMost, true},
    {"repair order, loaded body-work material line, quantity", RunIn::Cells, Input::LoadedMaterialQuantity,
     false, 0, kPricedMost, true},
    {"reserve request, new line, quantity", RunIn::Cells, Input::NewRequestLine, false, 0, kPricedMost, true},
    {"repair order, kilometres", RunIn::Forms, Input::RepairKilometres, true, 0, 999999999, false},
    {"part, minimum stock", RunIn::Forms, Input::PartMinimum, false, 0, 1e12, false},
    {"advance, amount", RunIn::Forms, Input::Advance, true, 1, kIntMost, false},
    {"pay slip, overtime days", RunIn::Forms, Input::PaySlipDays, false, 0, 999999, false},
    {"pay slip, working days", RunIn::Forms, Input::PaySlipWorkDays, false, 0, 999999, false},
    {"labour contract, other allowance", RunIn::Forms, Input::ContractAllowance, true, 0, kIntMost, false},
    {"employee, dependants", RunIn::Forms, Input::EmployeeDependants, true, 0, 99, false},
    {"recruitment period, head count", RunIn::Forms, Input::RecruitmentHeadCount, true, 0, kIntMost, false},
    {"applicant, birth year, Ctrl+S", RunIn::Forms, Input::ApplicantBirthYearCtrlS, true, 1880, 2100, false},
};

const double kRefused = std::nan("");

// What a clerk types, and the number it stands for on each machine
// (kRefused: none). `ambiguousIn`: the machine on which its one thousands
// mark could be a decimal mark too, so that an input taking decimals asks
// instead of reading it (an input of whole numbers takes it).
const struct
{
    const char *text;
    double vi;
    double c;
    const char *ambiguousIn;
} kTyped[] = {
    {"1985", 1985, 1985, nullptr},
    {"19.85", 19.85, 19.85, nullptr}, // a year typed with a stray mark
    {"2,5", 2.5, 2.5, nullptr},
    {"2.5", 2.5, 2.5, nullptr}, // a keypad's decimal key on a Vietnamese machine
    {"2,5,5", kRefused, kRefused, nullptr},
    {"1.650.000", 1650000, kRefused, nullptr},
    {"1,650,000", kRefused, 1650000, nullptr},
    {"1.650", 1650, 1.65, "vi"},
    {"1,650", 1.65, 1650, "C"},
    {"1.650,5", 1650.5, kRefused, nullptr},
    // Words, never 0.
    {"abc", kRefused, kRefused, nullptr},
    {"2tr", kRefused, kRefused, nullptr},
    {"5 tri\u1ec7u", kRefused, kRefused, nullptr},
    {"1e6", kRefused, kRefused, nullptr},
    // More than 15 digits (a barcode scanned into the wrong field): no
    // input holds them exactly.
    {"9007199254740991", kRefused, kRefused, nullptr},
    {"9223372036854775808", kRefused, kRefused, nullptr},
    {"99999999999999999999", kRefused, kRefused, nullptr},
    // Twelve digits: held exactly, but a priced line's amount would pass 15.
    {"100000000000", 1e11, 1e11, nullptr},
    // Only 0-9 are digits, and no mark is dropped on the way.
    {"10\u00b2", kRefused, kRefused, nullptr},
    {"\u2460\u2461", kRefused, kRefused, nullptr},
    {"1\u00a0650\u00a0000", kRefused, kRefused, nullptr},
    {"5\u066b5", kRefused, kRefused, nullptr},
};

// Both not a number (nothing stored), or equal; a single-precision column
// is compared as single precision.
bool sameNumber(double a, double b, bool single)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return single ? float(a) == float(b) : a == b;
}

// The inputs whose column holds single precision (a pay slip's day counts).
bool singlePrecision(Input input)
{
    return input == Input::PaySlipDays || input == Input::PaySlipWorkDays;
}

const QString kOrder = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000001");

// Types into a field of an active window, then ends the typing as a clerk
// does: a click with the mouse on `button`, which takes the focus from the
// field, with no button the Enter key, which a dialog gives to its default
// button, or with `ctrlS` the save shortcut, which leaves the focus in the
// field.
void typeAndCommit(QWidget *field, const QString &text, QAbstractButton *button, bool ctrlS = false)
{
    QWidget *window = field->window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        box->selectAll();
    else
        static_cast<QLineEdit *>(field)->selectAll();
    typeText(field, text);
    if (ctrlS)
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    else if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(field, Qt::Key_Return);
}

QPushButton *pushButton(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// Shows `form`, types `text` into its line edit `field` and saves with its
// button `button`, as a clerk does.
void typeIntoForm(QWidget *form, const char *field, const char *button, const QString &text)
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    typeAndCommit(form->findChild<QLineEdit *>(QLatin1String(field)), text, pushButton(form, button));
}

// A stored number, or not a number when no row holds one.
double storedNumber(const QString &sql)
{
    const QVariant v = TestFixture::giaTri(sql);
    return v.isNull() ? kRefused : v.toDouble();
}

// A priced line as stored: its quantity, and whether its amount is the
// one its price, quantity, discount and VAT give, and its cost (when it has
// one) is within the largest amount. Empty `why` when it is.
struct StoredLine
{
    double quantity = kRefused;
    QString why;
};

StoredLine storedLine(const QString &table, const QString &quantity, const QString &price, const QString &discount,
                      const QString &cost)
{
    StoredLine line;
    QSqlQuery q;
    if (!q.exec(QStringLiteral("SELECT %1, %2, %3, VAT, THANH_TIEN%4 FROM %5")
                    .arg(quantity, price, discount.isEmpty() ? QStringLiteral("0") : discount,
                         cost.isEmpty() ? QString() : QStringLiteral(", ") + cost, table))
        || !q.next()) {
        line.why = QStringLiteral("no line: ") + q.lastError().text();
        return line;
    }
    line.quantity = q.value(0).toDouble();
    const QMap<int, qint64> own =
        computeLineAmounts(roundDong(q.value(1).toDouble()), line.quantity, q.value(2).toDouble(), q.value(3).toDouble());
    if (own.isEmpty() || own.value(LineNet) != q.value(4).toLongLong())
        line.why = QStringLiteral("amount %1 is not the line's own (%2)")
                       .arg(q.value(4).toString(), own.isEmpty() ? QStringLiteral("none") : QString::number(own.value(LineNet)));
    if (!cost.isEmpty() && std::fabs(q.value(5).toDouble()) > double(kLargestAmount))
        line.why += QStringLiteral(" cost %1").arg(q.value(5).toString());
    return line;
}

} // namespace

// What the programs below share: the fixture, the rows of typed texts, and
// a text typed into an input and saved.
class TypedNumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(RepairFixture::moCsdl());
        namHienTai = 2024;
        kyHienTai = 2;
    }

protected:
    // One row per input the program runs and machine: each runs every
    // typed text.
    static void addTypedRows(RunIn program)
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("input");
        for (const char *lang : {"C.UTF-8", "vi_VN.UTF-8"})
            for (int i = 0; i < int(std::size(kInputs)); ++i)
                if (kInputs[i].runIn == program)
                    QTest::addRow("%s %s", lang, kInputs[i].tag) << QByteArray(lang) << i;
    }

    void typesEveryText()
    {
        QFETCH(QByteArray, lang);
        QFETCH(int, input);
        TORVO_UNDER_LOCALE(lang);
        useGridDateFormat();
        const bool vi = lang.startsWith("vi");
        const auto &in = kInputs[input];
        for (const auto &typed : kTyped) {
            const QString text = QString::fromUtf8(typed.text);
            const double meant = vi ? typed.vi : typed.c;
            const bool asks = typed.ambiguousIn && QByteArray(typed.ambiguousIn) == (vi ? "vi" : "C") && !in.whole;
            const bool taken = !std::isnan(meant) && (!in.whole || meant == std::floor(meant)) && !asks
                               && meant >= in.least && meant <= in.most;
            double before = 0;
            double stored = 0;
            NoticeRecorder boxes;
            storeTyped(in.input, text, &before, &stored);
            const QString where = QStringLiteral("%1, typed \"%2\": ").arg(QLatin1String(in.tag), text);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(where + QStringLiteral("no save")));
            QVERIFY2(stored != 25 && stored != 2.55, qPrintable(where + QString::number(stored)));
            QVERIFY2(sameNumber(stored, taken ? meant : before, singlePrecision(in.input)),
                     qPrintable(where + QStringLiteral("stored %1, before %2").arg(stored).arg(before)));
            // A refusal is told once, naming what was typed; a priced line
            // refused for its amount names the largest amount.
            const int told = taken ? 0 : 1;
            QVERIFY2(boxes.count() == told, qPrintable(where + boxes.texts().join(QLatin1Char('\n'))));
            if (!told)
                continue;
            if (in.priced && !std::isnan(meant) && meant > in.most)
                QVERIFY2(boxes.lastText().contains(NumberText().whole(kLargestAmount)), qPrintable(where + boxes.lastText()));
            else
                QVERIFY2(boxes.lastText().contains(QLatin1Char('"') + text + QLatin1Char('"')),
                         qPrintable(where + boxes.lastText()));
        }
    }

    // Types `text` into the input as a clerk does, saves, and gives the value
    // the input held before and the value stored (not a number: nothing).
    void storeTyped(Input input, const QString &text, double *before, double *stored);
};

// Numbers typed into the cells of line grids.
class TestTypedNumbersInCells : public TypedNumbersTest
{
    Q_OBJECT

private slots:
    void typedNumbers_data() { addTypedRows(RunIn::Cells); }
    void typedNumbers() { typesEveryText(); }
};

// Numbers typed into the boxes and line edits of forms.
class TestTypedNumbersInForms : public TypedNumbersTest
{
    Q_OBJECT

private slots:
    void typedNumbers_data() { addTypedRows(RunIn::Forms); }
    void typedNumbers() { typesEveryText(); }
};

// Negative numbers refused, and saves while a cell is still typed in.
class TestTypedNumbersRefused : public TypedNumbersTest
{
    Q_OBJECT

private slots:

    // A count or an amount that cannot be negative, typed into a line edit
    // read as one (the HR desk's), refuses a negative number: told once,
    // naming what was typed and the lowest the field takes, the old value
    // kept (nothing stored for a new record).
    void negativeRefused_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("text");
        const Input counts[] = {Input::PaySlipDays, Input::PaySlipWorkDays, Input::ContractAllowance,
                                Input::EmployeeDependants, Input::RecruitmentHeadCount};
        for (const char *lang : {"C.UTF-8", "vi_VN.UTF-8"})
            for (const Input input : counts)
                for (const char *text : {"-3", "-5000000", "-999999"})
                    QTest::addRow("%s %s %s", lang, kInputs[int(input)].tag, text)
                        << QByteArray(lang) << int(input) << QString::fromLatin1(text);
    }

    void negativeRefused()
    {
        QFETCH(QByteArray, lang);
        QFETCH(int, input);
        QFETCH(QString, text);
        TORVO_UNDER_LOCALE(lang);
        QCOMPARE(int(kInputs[input].input), input);
        double before = 0;
        double stored = 0;
        NoticeRecorder boxes;
        storeTyped(Input(input), text, &before, &stored);
        QVERIFY2(sameNumber(stored, before, singlePrecision(Input(input))),
                 qPrintable(QStringLiteral("stored %1, before %2").arg(stored).arg(before)));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Số không hợp lệ"));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("\"%1\" nhỏ hơn mức thấp nhất ô này nhận (0)").arg(text)),
                 qPrintable(boxes.lastText()));
    }

    void saveTakesTheOpenCell_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("C") << QByteArray("C.UTF-8");
        QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
    }

    // Ctrl+S while a grid's cell is still being typed in (its editor open,
    // no Enter): the cell is taken first, as Enter would take it, or the
    // save stops on a refused number; the edit is never lost in a reload
    // nor stored behind the clerk's back.
    void saveTakesTheOpenCell()
    {
        QFETCH(QByteArray, lang);
        TORVO_UNDER_LOCALE(lang);
        useGridDateFormat();
        // The recruitment form's applicant grid (birth year), with a new
        // applicant typed in beside it: the unsaved grid is asked about
        // ("Lưu") and stored, then the new file.
        const struct
        {
            const char *typed;
            int year;  // HS00001's year afterwards
            int files; // applicant files afterwards
        } years[] = {{"1985", 1985, 2}, {"19.85", 1990, 1}};
        for (const auto &y : years) {
            const QString where = QStringLiteral("applicant grid, typed \"%1\": ").arg(QLatin1String(y.typed));
            QCOMPARE(TestDb::clear({"HO_SO", "KY_TUYEN_NHAN_VIEN", "CHUC_VU"}), QString());
            QCOMPARE(TestDb::exec({"INSERT INTO KY_TUYEN_NHAN_VIEN (KYTUYENNVID, NOI_DUNG_TUYEN, SO_LUONG) VALUES "
                                   "(3, 'Kỳ ba', 2)",
                                   "INSERT INTO CHUC_VU (CHUCVUID, TEN_CHUC_VU) VALUES (1, 'Kỹ thuật viên')",
                                   "INSERT INTO HO_SO (HOSOID, KYTUYENNVID, HO_VA_TEN, NAM_SINH) VALUES "
                                   "('HS00001', 3, 'An', 1990)"}),
                     QString());
            TestFixture::datQuyen({"qlTuyenNV"});
            NoticeRecorder boxes;
            FormTuyenNhanVien f;
            f.show();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.findChild<QLineEdit *>(QStringLiteral("lineEditHoTen"))->setText(QStringLiteral("Bình"));
            auto *view = f.findChild<QTableView *>(QStringLiteral("tableViewHoso"));
            QSqlTableModel *table = gridLineTable(view->model());
            const QModelIndex cell = view->model()->index(0, table->fieldIndex(QStringLiteral("NAM_SINH")));
            view->setFocus();
            view->setCurrentIndex(cell);
            view->edit(cell);
            auto *editor = view->viewport()->findChild<QAbstractSpinBox *>();
            QVERIFY(editor);
            editor->selectAll();
            typeText(editor, QLatin1String(y.typed));
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(TestFixture::giaTri(QStringLiteral("SELECT NAM_SINH FROM HO_SO WHERE HOSOID = 'HS00001'")).toInt()
                         == y.year,
                     qPrintable(where + boxes.texts().join(QLatin1Char('\n'))));
            QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM HO_SO")).toInt(), y.files);
            QCOMPARE(boxes.count(), 1); // the question, or the refusal
            QCOMPARE(boxes.lastTitle(), QString(y.files == 2 ? "Thay đổi chưa lưu" : "Số không hợp lệ"));
        }

        // The employee dialog's family grid: a name typed over, Ctrl+S.
        QCOMPARE(TestDb::clear({"NHAN_VIEN"}), QString());
        QCOMPARE(TestDb::exec({"INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGAY_SINH, GIA_DINH) VALUES "
                               "('NV00002', 'Bình', '1990-07-02', '[{\"QH\":\"Vợ\",\"NgaySinh\":\"1992-02-03\","
                               "\"Ten\":\"Lê Thị B\",\"Nghe\":\"GV\",\"SDT\":\"09\"}]')"}),
                 QString());
        NoticeRecorder boxes;
        DialogNhanVien d(QStringLiteral("NV00002"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *family = d.findChild<QTableView *>(QStringLiteral("tableViewQHGiaDinh"));
        const QModelIndex name = family->model()->index(0, 2);
        QCOMPARE(name.data().toString(), QStringLiteral("Lê Thị B"));
        family->setFocus();
        family->setCurrentIndex(name);
        family->edit(name);
        auto *line = family->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        line->selectAll();
        typeText(line, QStringLiteral("Lê Thị E"));
        QTest::keyClick(line, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(boxes.count(), 0);
        const QString stored = TestFixture::giaTri(QStringLiteral("SELECT GIA_DINH FROM NHAN_VIEN")).toString();
        QVERIFY2(stored.contains(QStringLiteral("Lê Thị E")), qPrintable(stored));
    }

};

void TypedNumbersTest::storeTyped(Input input, const QString &text, double *before, double *stored)
{
    QString loi = RepairFixture::datLai();
    if (loi.isEmpty())
        loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "TAM_UNG", "KY", "TO_SUA_CHUA",
                             "PHK_DN_DU_TRU", "PHK_DN_DU_TRU_CHI_TIET", "PHIEU_LUONG", "HOP_DONG", "HO_SO",
                             "KY_TUYEN_NHAN_VIEN", "CHUC_VU", "PHONG_BAN", "NHAN_VIEN"});
    if (loi.isEmpty())
        loi = TestDb::exec({
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, KHID, SO_KM_MOI) "
                           "VALUES ('%1', 'SC1', '29C-111.11', 'KH1', 120)")
                .arg(kOrder),
            QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO, TINH_TRANG, IS_TQ, IS_DONG_SON) VALUES "
                           "('TQ', 'Máy', 1, 1, 0), ('DS', 'Đồng sơn', 1, 0, 1)"),
            // Priced lines of each kind: a code, a team, a part.
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID, MASCID, "
                           "TOSUACHUAID, TEN_CONG_LD, DON_GIA, SO_LUONG, VAT, GIAM, THANH_TIEN, GIA_VON) VALUES "
                           "('%1', 'l1', 'SC01', 'TQ', 'Thay dầu', 300000, 3, 10, 0, 990000, 450000)")
                .arg(kOrder),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, MASCID, "
                           "VTPTID, TEN_VTPT, SL_YEU_CAU, DON_GIA, VAT, GIAM_GIA, THANH_TIEN) VALUES "
                           "('p1', '%1', 'SC01', 'VT1', 'Lọc dầu', 3, 100000, 10, 0, 330000)")
                .arg(kOrder),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CLD_DONG_SON (PHIEUSUACHUACLDDONGSONID, PHIEUSUACHUAID, "
                           "MASCID, TOSUACHUAID, DIEN_GIAI, SO_LUONG, SO_CONG, DON_GIA, VAT, GIAM, THANH_TIEN, "
                           "GIA_VON, IS_DONG) VALUES ('d1', '%1', 'SC01', 'DS', 'Gò cửa', 3, 2, 200000, 10, 0, "
                           "660000, 240000, 1)")
                .arg(kOrder),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, "
                           "TEN_VTPT, SO_LUONG, DON_GIA, VAT, GIAM_GIA, THANH_TIEN, IS_VT_DONG) VALUES "
                           "('m1', '%1', 'VT3', 'Sơn trắng', 3, 200000, 10, 0, 660000, 1)")
                .arg(kOrder),
            QStringLiteral("UPDATE DC_DANH_MUC_VTPT SET SL_TON_TT = 4 WHERE VTPTID = 'VT1'"),
            QStringLiteral("INSERT INTO KY (KYID, NAM, THANG, DIEN_GIAI) VALUES (2, 2024, 1, 'T1/2024')"),
            QStringLiteral("INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGAY_SINH, SO_NGUOI_TRONG_GIA_DINH) "
                           "VALUES ('NV00002', 'Bình', '1990-07-02', 1)"),
            QStringLiteral("INSERT INTO CHUC_VU (CHUCVUID, TEN_CHUC_VU) VALUES (1, 'Kỹ thuật viên')"),
            QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES ('PB1', 'Xưởng dịch vụ')"),
            QStringLiteral("INSERT INTO KY_TUYEN_NHAN_VIEN (KYTUYENNVID, NOI_DUNG_TUYEN, SO_LUONG) VALUES "
                           "(3, 'Kỳ ba', 2)"),
        });
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
    thamSo->DV_DON_GIA_CONG_KTV_TQ = 150000;
    thamSo->DV_DON_GIA_CONG_KTV_DS = 120000;
    TestFixture::datQuyen({"tamUng", "taoHD", "qlTuyenNV"});

    switch (input) {
    case Input::NewPartsLine: {
        DV_PhieuBanVT sale{QString()};
        sale.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sale));
        QVERIFY(QMetaObject::invokeMethod(&sale, "on_toolButtonInsert_clicked"));
        auto *view = sale.findChild<QTableView *>(QStringLiteral("tableViewVTPTGC"));
        QSqlTableModel *table = gridLineTable(view->model());
        const int column = table->fieldIndex(QStringLiteral("SL_YEU_CAU"));
        QVERIFY(view->model()->setData(view->model()->index(0, table->fieldIndex(QStringLiteral("VTPTID"))),
                                       QStringLiteral("VT1")));
        *before = table->index(0, column).data(Qt::EditRole).toDouble();
        typeIntoCell(view, view->model()->index(0, column), text, CellEditor::Number);
        QVERIFY(QMetaObject::invokeMethod(&sale, "on_pushButtonUpdate_clicked"));
        const StoredLine line = storedLine(QStringLiteral("PHIEU_BAN_VT_CHI_TIET"), QStringLiteral("SL_YEU_CAU"),
                                           QStringLiteral("DON_GIA"), QStringLiteral("GIAM_GIA"),
                                           QStringLiteral("GIA_VON"));
        QVERIFY2(line.why.isEmpty(), qPrintable(line.why));
        *stored = line.quantity;
        break;
    }
    case Input::LoadedPartsQuantity:
    case Input::LoadedLabourQuantity:
    case Input::LoadedLabourPrice:
    case Input::LoadedBodyLabourQuantity:
    case Input::LoadedBodyLabourUnits:
    case Input::LoadedMaterialQuantity: {
        // Tab, line table, typed field, and the line's price, discount
        // and cost fields.
        const struct
        {
            Input input;
            int tab;
            const char *view, *table, *field, *price, *discount, *cost;
        } lines[] = {
            {Input::LoadedPartsQuantity, 0, "tableViewVTPTGC", "PHIEU_SUA_CHUA_VTPT_GC", "SL_YEU_CAU", "DON_GIA",
             "GIAM_GIA", "GIA_VON"},
            {Input::LoadedLabourQuantity, 1, "tableViewCld", "PHIEU_SUA_CHUA_CONG_LD", "SO_LUONG", "DON_GIA", "GIAM",
             "GIA_VON"},
            {Input::LoadedLabourPrice, 1, "tableViewCld", "PHIEU_SUA_CHUA_CONG_LD", "DON_GIA", nullptr, nullptr,
             nullptr},
            {Input::LoadedBodyLabourQuantity, 2, "tableViewCldDong", "PHIEU_SUA_CHUA_CLD_DONG_SON", "SO_LUONG",
             "DON_GIA", "GIAM", "GIA_VON"},
            {Input::LoadedBodyLabourUnits, 2, "tableViewCldDong", "PHIEU_SUA_CHUA_CLD_DONG_SON", "SO_CONG", nullptr,
             nullptr, "GIA_VON"},
            {Input::LoadedMaterialQuantity, 3, "tableViewVtDong", "PHIEU_SUA_CHUA_VT_DS", "SO_LUONG", "DON_GIA",
             "GIAM_GIA", "GIA_VON"},
        };
        const auto *l = std::find_if(std::begin(lines), std::end(lines), [input](const auto &x) { return x.input == input; });
        DV_PhieuSC order(kOrder);
        order.show();
        QVERIFY(QTest::qWaitForWindowExposed(&order));
        order.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(l->tab);
        auto *view = order.findChild<QTableView *>(QLatin1String(l->view));
        QSqlTableModel *table = gridLineTable(view->model());
        QCOMPARE(table->rowCount(), 1);
        const int column = table->fieldIndex(QLatin1String(l->field));
        *before = table->index(0, column).data(Qt::EditRole).toDouble();
        typeIntoCell(view, view->model()->index(0, column), text, CellEditor::Number);
        QVERIFY(QMetaObject::invokeMethod(&order, "on_pushButtonUpdate_clicked"));
        const QString table0 = QLatin1String(l->table);
        *stored = storedNumber(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(l->field), table0));
        if (l->price) {
            const StoredLine line = storedLine(table0, QLatin1String(l->field), QLatin1String(l->price),
                                               QLatin1String(l->discount), QLatin1String(l->cost));
            QVERIFY2(line.why.isEmpty(), qPrintable(line.why));
        } else if (l->cost) {
            const double cost = storedNumber(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(l->cost), table0));
            QVERIFY2(std::fabs(cost) <= double(kLargestAmount), qPrintable(QString::number(cost)));
        }
        break;
    }
    case Input::NewRequestLine: {
        DV_PDNDuTru request{QString()};
        request.show();
        QVERIFY(QTest::qWaitForWindowExposed(&request));
        request.findChild<QToolButton *>(QStringLiteral("toolButtonThemVtpt"))->click();
        auto *view = request.findChild<QTableView *>(QStringLiteral("tableViewDs"));
        QSqlTableModel *table = gridLineTable(view->model());
        QVERIFY(view->model()->setData(view->model()->index(0, table->fieldIndex(QStringLiteral("VTPTID"))),
                                       QStringLiteral("VT1")));
        const int column = table->fieldIndex(QStringLiteral("SO_LUONG"));
        *before = table->index(0, column).data(Qt::EditRole).toDouble();
        typeIntoCell(view, view->model()->index(0, column), text, CellEditor::Number);
        QVERIFY(QMetaObject::invokeMethod(&request, "on_pushButtonUpdate_clicked"));
        const StoredLine line = storedLine(QStringLiteral("PHK_DN_DU_TRU_CHI_TIET"), QStringLiteral("SO_LUONG"),
                                           QStringLiteral("DON_GIA"), QStringLiteral("GIAM_GIA"), QString());
        QVERIFY2(line.why.isEmpty(), qPrintable(line.why));
        *stored = line.quantity;
        break;
    }
    case Input::RepairKilometres: {
        DV_PhieuSC order(kOrder);
        order.show();
        QVERIFY(QTest::qWaitForWindowExposed(&order));
        auto *box = order.findChild<QAbstractSpinBox *>(QStringLiteral("spinBoxSoKmHt"));
        *before = box->property("value").toDouble();
        typeAndCommit(box, text, pushButton(&order, "pushButtonUpdate"));
        *stored = storedNumber(QStringLiteral("SELECT SO_KM_MOI FROM PHIEU_SUA_CHUA"));
        break;
    }
    case Input::PartMinimum: {
        DV_Vtpt part(QStringLiteral("VT1"));
        part.show();
        QVERIFY(QTest::qWaitForWindowExposed(&part));
        auto *box = part.findChild<QAbstractSpinBox *>(QStringLiteral("doubleSpinBoxSLToiTHieu"));
        *before = box->property("value").toDouble();
        // Enter: Save is the dialog's default button; a refused number
        // keeps the dialog open.
        typeAndCommit(box, text, nullptr);
        *stored = storedNumber(QStringLiteral("SELECT SL_TON_TT FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT1'"));
        break;
    }
    case Input::Advance: {
        DialogTamUng advance(QStringLiteral("NV00002"));
        advance.show();
        QVERIFY(QTest::qWaitForWindowExposed(&advance));
        typeAndCommit(advance.findChild<QLineEdit *>(QStringLiteral("lineEditSoTien")), text,
                      advance.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok));
        *before = 0; // no advance
        *stored = storedNumber(QStringLiteral("SELECT COALESCE(SUM(SO_TIEN), 0) FROM TAM_UNG"));
        break;
    }
    case Input::PaySlipDays:
    case Input::PaySlipWorkDays: {
        PhieuLuong slip;
        slip.nhanVienIdPhieu = QStringLiteral("NV00002");
        slip.kyIdPhieu = 2;
        slip.NG_SN = 2.5f;
        slip.SO_NGAY_QUY_DINH = 26;
        QVERIFY(slip.them());
        DialogChiTietLuongNhanVien d(QStringLiteral("NV00002"), 2);
        if (input == Input::PaySlipDays) {
            *before = 2.5;
            typeIntoForm(&d, "lineEditNgoaiGioSoNgay", "pushButtonGhi", text);
            *stored = storedNumber(QStringLiteral("SELECT NG_SN FROM PHIEU_LUONG"));
        } else {
            *before = 26;
            typeIntoForm(&d, "lineEditChungSoNgayQuyDinh", "pushButtonGhi", text);
            *stored = storedNumber(QStringLiteral("SELECT SO_NGAY_QUY_DINH FROM PHIEU_LUONG"));
        }
        break;
    }
    case Input::ContractAllowance: {
        DialogHopDong d(QStringLiteral("NV00002"));
        d.findChild<QLineEdit *>(QStringLiteral("lineEditSoHD"))->setText(QStringLiteral("HD-PC"));
        *before = kRefused; // no contract
        typeIntoForm(&d, "lineEditPhuCapKhac", "pushButtonLuu", text);
        *stored = storedNumber(QStringLiteral("SELECT PHU_CAP_KHAC FROM HOP_DONG"));
        break;
    }
    case Input::EmployeeDependants: {
        DialogNhanVien d(QStringLiteral("NV00002"));
        *before = 1;
        typeIntoForm(&d, "lineEditSoNguoiGiamTru", "pushButtonTaoHS", text);
        *stored = storedNumber(QStringLiteral("SELECT SO_NGUOI_TRONG_GIA_DINH FROM NHAN_VIEN"));
        break;
    }
    case Input::RecruitmentHeadCount:
    case Input::ApplicantBirthYearCtrlS: {
        FormTuyenNhanVien f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        *before = kRefused; // nothing stored yet
        if (input == Input::RecruitmentHeadCount) {
            f.findChild<QLineEdit *>(QStringLiteral("lineEditNoiDung"))->setText(QStringLiteral("Kỳ mới"));
            typeIntoForm(&f, "lineEditSoLuong", "pushButtonThemKy", text);
            *stored = storedNumber(
                QStringLiteral("SELECT SO_LUONG FROM KY_TUYEN_NHAN_VIEN WHERE NOI_DUNG_TUYEN = 'Kỳ mới'"));
            break;
        }
        f.findChild<QLineEdit *>(QStringLiteral("lineEditHoTen"))->setText(QStringLiteral("Trần Văn An"));
        f.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        auto *year = f.findChild<QAbstractSpinBox *>(QStringLiteral("spinBoxNamSinh"));
        QVERIFY(year->isEnabled());
        typeAndCommit(year, text, nullptr, true);
        *stored = storedNumber(QStringLiteral("SELECT NAM_SINH FROM HO_SO"));
        // Refused, the box shows the year it keeps, not the typed text.
        if (std::isnan(*stored))
            QCOMPARE(year->property("value").toInt(), 1992);
        break;
    }
    }
}

QTEST_MAIN(TestTypedNumbersInCells)
QTEST_MAIN(TestTypedNumbersInForms)
QTEST_MAIN(TestTypedNumbersRefused)
#include "tst_typed_numbers.moc"
