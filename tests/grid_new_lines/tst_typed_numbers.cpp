// A number typed with marks that do not fit the machine's locale is never
// taken as another number, on every kind of numeric input: a decimal cell of
// a line added with "+" (parts sale), a decimal and a whole-amount cell of a
// loaded line (repair order, labour tab), a whole-number box of a form (the
// repair order's kilometres), a decimal box of another form (the part's
// minimum stock) and a line edit read as an amount (an advance). Each typed
// text goes through the real editor as a clerk types it, under C.UTF-8 and
// vi_VN.UTF-8, and is ended as a clerk ends it (Enter in a cell and in the
// part's dialog, a click on the save button elsewhere); the document is
// saved and the stored value read back. A text the input refuses leaves the
// old value, with one notice that says why.

#include "dialogtamung.h"
#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "dv_vtpt.h"
#include "calendarstate.h"
#include "celltyping.h"
#include "gridformat.h"
#include "localerun.h"
#include "noticerecorder.h"
#include "repairfixture.h"

#include <QAbstractProxyModel>
#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Where the number is typed.
enum class Input { NewPartsLine, LoadedLabourQuantity, LoadedLabourPrice, RepairKilometres, PartMinimum, Advance };

const struct
{
    const char *tag;
    Input input;
    bool whole; // takes whole numbers only
} kInputs[] = {
    {"parts sale, new line, quantity", Input::NewPartsLine, false},
    {"repair order, loaded labour line, quantity", Input::LoadedLabourQuantity, false},
    {"repair order, loaded labour line, unit price", Input::LoadedLabourPrice, true},
    {"repair order, kilometres", Input::RepairKilometres, true},
    {"part, minimum stock", Input::PartMinimum, false},
    {"advance, amount", Input::Advance, true},
};

const double kRefused = std::nan("");

// What a clerk types, and the number it stands for on each machine
// (kRefused: none).
const struct
{
    const char *text;
    double vi;
    double c;
} kTyped[] = {
    {"2,5", 2.5, 2.5},
    {"2.5", 2.5, 2.5}, // a keypad's decimal key on a Vietnamese machine
    {"2,5,5", kRefused, kRefused},
    {"1.650.000", 1650000, kRefused},
    {"1,650,000", kRefused, 1650000},
    {"1.650", 1650, 1.65}, // one well-placed thousands mark is one
    {"abc", kRefused, kRefused},
};

const QString kOrder = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000001");

QSqlTableModel *tableBehind(QAbstractItemModel *model)
{
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return qobject_cast<QSqlTableModel *>(model);
}

// Types into a field of an active window, then ends the typing as a clerk
// does: a click with the mouse on `button`, which takes the focus from the
// field, or with no button the Enter key, which a dialog gives to its
// default button.
void typeAndCommit(QWidget *field, const QString &text, QAbstractButton *button)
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
    QTest::keyClicks(field, text);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(field, Qt::Key_Return);
}

QPushButton *pushButton(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestTypedNumbers : public QObject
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

    void typedNumbers_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("C") << QByteArray("C.UTF-8");
        QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
    }

    void typedNumbers()
    {
        QFETCH(QByteArray, lang);
        TORVO_UNDER_LOCALE(lang);
        useGridDateFormat();
        const bool vi = lang.startsWith("vi");
        for (const auto &input : kInputs)
            for (const auto &typed : kTyped) {
                const QString text = QString::fromUtf8(typed.text);
                const double meant = vi ? typed.vi : typed.c;
                const bool taken = !std::isnan(meant) && (!input.whole || meant == std::floor(meant));
                double before = 0;
                double stored = 0;
                NoticeRecorder boxes;
                storeTyped(input.input, text, &before, &stored);
                const QString where = QStringLiteral("%1, typed \"%2\": ").arg(QLatin1String(input.tag), text);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(where + QStringLiteral("no save")));
                QVERIFY2(stored != 25 && stored != 2.55, qPrintable(where + QString::number(stored)));
                QVERIFY2(stored == (taken ? meant : before),
                         qPrintable(where + QStringLiteral("stored %1, before %2").arg(stored).arg(before)));
                // A refusal is told once; a letter a number box does not
                // take at all leaves nothing to tell.
                const bool letters = text == QLatin1String("abc");
                const int told = taken || (letters && input.input != Input::Advance) ? 0 : 1;
                QVERIFY2(boxes.count() == told, qPrintable(where + boxes.texts().join(QLatin1Char('\n'))));
                if (told)
                    QVERIFY2(boxes.lastText().contains(QLatin1Char('"') + text + QLatin1Char('"')),
                             qPrintable(where + boxes.lastText()));
            }
    }

private:
    // Types `text` into the input as a clerk does, saves, and gives the value
    // the input held before and the value stored.
    void storeTyped(Input input, const QString &text, double *before, double *stored)
    {
        QString loi = RepairFixture::datLai();
        if (loi.isEmpty())
            loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "TAM_UNG", "NHAN_VIEN", "KY"});
        if (loi.isEmpty())
            loi = TestDb::exec({
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, KHID, SO_KM_MOI) "
                               "VALUES ('%1', 'SC1', '29C-111.11', 'KH1', 120)")
                    .arg(kOrder),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID, TEN_CONG_LD, "
                               "DON_GIA, SO_LUONG) VALUES ('%1', 'l1', 'Thay dầu', 300000, 3)")
                    .arg(kOrder),
                QStringLiteral("UPDATE DC_DANH_MUC_VTPT SET SL_TON_TT = 4 WHERE VTPTID = 'VT1'"),
                QStringLiteral("INSERT INTO KY (KYID, NAM, THANG, DIEN_GIAI) VALUES (2, 2024, 1, 'T1/2024')"),
                QStringLiteral("INSERT INTO NHAN_VIEN (NHANVIENID, HO_VA_TEN) VALUES ('NV00002', 'Bình')"),
            });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        TestFixture::datQuyen({"tamUng"});

        switch (input) {
        case Input::NewPartsLine: {
            DV_PhieuBanVT sale{QString()};
            sale.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sale));
            QVERIFY(QMetaObject::invokeMethod(&sale, "on_toolButtonInsert_clicked"));
            auto *view = sale.findChild<QTableView *>(QStringLiteral("tableViewVTPTGC"));
            QSqlTableModel *table = tableBehind(view->model());
            const int column = table->fieldIndex(QStringLiteral("SL_YEU_CAU"));
            QVERIFY(view->model()->setData(view->model()->index(0, table->fieldIndex(QStringLiteral("VTPTID"))),
                                           QStringLiteral("VT1")));
            *before = table->index(0, column).data(Qt::EditRole).toDouble();
            typeIntoCell(view, view->model()->index(0, column), text, CellEditor::Number);
            QVERIFY(QMetaObject::invokeMethod(&sale, "on_pushButtonUpdate_clicked"));
            *stored = TestFixture::giaTri(QStringLiteral("SELECT SL_YEU_CAU FROM PHIEU_BAN_VT_CHI_TIET")).toDouble();
            break;
        }
        case Input::LoadedLabourQuantity:
        case Input::LoadedLabourPrice: {
            const char *field = input == Input::LoadedLabourPrice ? "DON_GIA" : "SO_LUONG";
            DV_PhieuSC order(kOrder);
            order.show();
            QVERIFY(QTest::qWaitForWindowExposed(&order));
            order.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
            auto *view = order.findChild<QTableView *>(QStringLiteral("tableViewCld"));
            QSqlTableModel *table = tableBehind(view->model());
            QCOMPARE(table->rowCount(), 1);
            const int column = table->fieldIndex(QLatin1String(field));
            *before = table->index(0, column).data(Qt::EditRole).toDouble();
            typeIntoCell(view, view->model()->index(0, column), text, CellEditor::Number);
            QVERIFY(QMetaObject::invokeMethod(&order, "on_pushButtonUpdate_clicked"));
            *stored = TestFixture::giaTri(QStringLiteral("SELECT %1 FROM PHIEU_SUA_CHUA_CONG_LD").arg(QLatin1String(field)))
                          .toDouble();
            break;
        }
        case Input::RepairKilometres: {
            DV_PhieuSC order(kOrder);
            order.show();
            QVERIFY(QTest::qWaitForWindowExposed(&order));
            auto *box = order.findChild<QAbstractSpinBox *>(QStringLiteral("spinBoxSoKmHt"));
            *before = box->property("value").toDouble();
            typeAndCommit(box, text, pushButton(&order, "pushButtonUpdate"));
            *stored = TestFixture::giaTri(QStringLiteral("SELECT SO_KM_MOI FROM PHIEU_SUA_CHUA")).toDouble();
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
            *stored =
                TestFixture::giaTri(QStringLiteral("SELECT SL_TON_TT FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT1'")).toDouble();
            break;
        }
        case Input::Advance: {
            DialogTamUng advance(QStringLiteral("NV00002"));
            advance.show();
            QVERIFY(QTest::qWaitForWindowExposed(&advance));
            typeAndCommit(advance.findChild<QLineEdit *>(QStringLiteral("lineEditSoTien")), text,
                          advance.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok));
            *before = 0; // no advance
            *stored = TestFixture::giaTri(QStringLiteral("SELECT COALESCE(SUM(SO_TIEN), 0) FROM TAM_UNG")).toDouble();
            break;
        }
        }
    }
};

QTEST_MAIN(TestTypedNumbers)
#include "tst_typed_numbers.moc"
