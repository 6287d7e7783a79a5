// The number boxes and the number prompt on their own, under the firm's
// vi_VN.UTF-8: what value() gives while a clerk is still typing (a save
// that reads the box then), and how the typing ends (Enter, an arrow step,
// the prompt's OK).
#include "celltyping.h"
#include "gridformat.h"
#include "localerun.h"
#include "noticerecorder.h"
#include "numberbox.h"
#include "numberprompt.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

class TstNumberBox : public QObject
{
    Q_OBJECT
private slots:
    void valueWhileTyping();
    void promptTakesOnlyANumber();
    void leftWithoutCommit();
    void noCharacterDropped_data();
    void noCharacterDropped();
    void saveSettlesTheTyping_data();
    void saveSettlesTheTyping();
};

// A window with a decimal box over a whole-number box, both from 0 to
// `maximum`, holding 7.
struct TwoBoxes
{
    explicit TwoBoxes(int maximum)
        : box(new DecimalBox(&window))
        , whole(new IntegerBox(&window))
    {
        box->setRange(0, maximum);
        whole->setRange(0, maximum);
        whole->move(0, 40);
        box->setValue(7);
        whole->setValue(7);
        window.show();
    }
    QWidget window;
    DecimalBox *box;
    IntegerBox *whole;
};

// value() follows the text while it stands for a number the box takes, and
// is the value the typing started from while it does not (Qt kept 2,5 of
// 2,5,5); Enter then refuses the text, once, and shows the old value.
void TstNumberBox::valueWhileTyping()
{
    TORVO_UNDER_LOCALE("vi_VN.UTF-8");
    NoticeRecorder rec;
    TwoBoxes boxes(10000000);
    DecimalBox *box = boxes.box;
    IntegerBox *whole = boxes.whole;
    box->setMaximum(1000);
    QVERIFY(QTest::qWaitForWindowExposed(&boxes.window));

    box->selectAll();
    const struct
    {
        const char *keys;
        double value;
    } steps[] = {{"2", 2}, {",", 2}, {"5", 2.5}, {",", 7}, {"5", 7}};
    for (const auto &s : steps) {
        QTest::keyClicks(box, QString::fromLatin1(s.keys));
        QVERIFY2(box->value() == s.value, qPrintable(box->text() + ' ' + QString::number(box->value())));
    }
    QCOMPARE(box->text(), QStringLiteral("2,5,5"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), 7.0);
    QCOMPARE(box->text(), QStringLiteral("7,00"));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral(
                              "Số không hợp lệ|\"2,5,5\" không đọc được thành một số: chỉ có một dấu thập phân, và "
                              "dấu phân cách hàng nghìn phải đứng trước đúng ba chữ số (viết như 1.650.000 hoặc "
                              "2,5). Ô giữ giá trị cũ: 7,00.")});

    // A keypad's decimal key, then a thousands mark out of place: an arrow
    // step does not step from a number the text does not stand for.
    whole->selectAll();
    QTest::keyClicks(whole, QStringLiteral("1.650.000"));
    QCOMPARE(whole->value(), 1650000);
    QTest::keyClick(whole, Qt::Key_Return);
    whole->selectAll();
    QTest::keyClicks(whole, QStringLiteral("16.50"));
    QCOMPARE(whole->value(), 1650000);
    QTest::keyClick(whole, Qt::Key_Up);
    QCOMPARE(whole->value(), 1650000);
    QCOMPARE(rec.count(), 2);
    QVERIFY2(rec.lastText().startsWith(QStringLiteral("\"16.50\" không phải là số nguyên")), qPrintable(rec.lastText()));
}

// The prompt's OK takes the typed number, or refuses it and stays open.
void TstNumberBox::promptTakesOnlyANumber()
{
    TORVO_UNDER_LOCALE("vi_VN.UTF-8");
    NoticeRecorder rec;
    NumberPrompt prompt(QStringLiteral("Số lượng"), QStringLiteral("Số lượng:"), 1, 0, 1000, 1);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowActive(&prompt));
    auto *box = prompt.findChild<DecimalBox *>();
    QPushButton *ok = prompt.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2.5.5"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(prompt.isVisible());
    QCOMPARE(rec.count(), 1);
    QCOMPARE(prompt.value(), 1.0);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2.5"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.result(), int(QDialog::Accepted));
    QCOMPARE(prompt.value(), 2.5);
    QCOMPARE(rec.count(), 1);
}

// A cell committed with Enter takes nothing of a refused text and says so
// once; a cell left with Escape and a dialog closed with Cancel take nothing
// and say nothing.
void TstNumberBox::leftWithoutCommit()
{
    TORVO_UNDER_LOCALE("vi_VN.UTF-8");
    useGridDateFormat();
    NoticeRecorder rec;
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 7.0);
    QTableView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    for (const Qt::Key end : {Qt::Key_Escape, Qt::Key_Return}) {
        view.edit(model.index(0, 0));
        auto *editor = view.viewport()->findChild<DecimalBox *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("2,5,5"));
        QTest::keyClick(editor, end);
        QTRY_VERIFY(!view.viewport()->findChild<DecimalBox *>());
        QCOMPARE(model.data(model.index(0, 0)).toDouble(), 7.0);
        QCOMPARE(rec.count(), end == Qt::Key_Escape ? 0 : 1);
    }

    QDialog dialog;
    auto *box = new DecimalBox(&dialog);
    box->setValue(3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2,5,5"));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(box->value(), 3.0);
    QCOMPARE(rec.count(), 1);
}

// A row for a bare (C) machine and one for the firm's Vietnamese ones.
static void numberBoxLocales()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::newRow("C") << QByteArray("C.UTF-8");
    QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
}

void TstNumberBox::noCharacterDropped_data()
{
    numberBoxLocales();
}

// A character no number of the machine has is neither dropped as it is typed
// (a no-break space left 1 of "1 650 000", an Arabic decimal mark 55 of
// "5٫5") nor read as a digit ("10²" was 102): typed key by key or pasted, the
// text stays as it is and the typing's end refuses it, once, with the old
// value back.
void TstNumberBox::noCharacterDropped()
{
    QFETCH(QByteArray, lang);
    TORVO_UNDER_LOCALE(lang);
    NoticeRecorder rec;
    TwoBoxes boxes(100000000);
    QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
    const QStringList texts{QStringLiteral("1\u00a0650\u00a0000"), QStringLiteral("5\u066b5"),
                            QStringLiteral("10\u00b2"),            QStringLiteral("\u2460\u2461"),
                            QStringLiteral("5 tri\u1ec7u"),         QStringLiteral("2tr"),
                            QStringLiteral("1e6"),                  QStringLiteral("abc")};
    for (QAbstractSpinBox *b : {static_cast<QAbstractSpinBox *>(boxes.box), static_cast<QAbstractSpinBox *>(boxes.whole)})
        for (const QString &text : texts)
            for (const bool pasted : {false, true}) {
                const QString where = QStringLiteral("%1 %2 \"%3\": ")
                                          .arg(QLatin1String(b->metaObject()->className()),
                                               QLatin1String(pasted ? "pasted" : "typed"), text);
                b->setProperty("value", 7);
                b->setFocus();
                b->selectAll();
                if (pasted) {
                    QApplication::clipboard()->setText(text);
                    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
                } else {
                    typeText(b, text);
                }
                QVERIFY2(b->text().startsWith(text.left(2)), qPrintable(where + b->text()));
                QCOMPARE(b->property("value").toDouble(), 7.0);
                QTest::keyClick(b, Qt::Key_Return);
                QCOMPARE(b->property("value").toDouble(), 7.0);
                QVERIFY2(rec.count() == 1, qPrintable(where + rec.texts().join(QLatin1Char('\n'))));
                QVERIFY2(rec.lastText().startsWith(QLatin1Char('"') + text + QLatin1Char('"')),
                         qPrintable(where + rec.lastText()));
                rec.clear();
            }
}

void TstNumberBox::saveSettlesTheTyping_data()
{
    numberBoxLocales();
}

// A save reached without the focus leaving the input (a shortcut, a tool
// button, the closing question) first settles the box being typed in and
// commits a grid's open editor: a refused text stops the save, told once,
// the old value back; a taken one is what the save reads.
void TstNumberBox::saveSettlesTheTyping()
{
    QFETCH(QByteArray, lang);
    TORVO_UNDER_LOCALE(lang);
    const bool vi = lang.startsWith("vi");
    useGridDateFormat();
    NoticeRecorder rec;
    QWidget window;
    auto *year = new IntegerBox(&window);
    year->setRange(1900, 2100);
    year->setValue(1992);
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), 7.0);
    model.setData(model.index(0, 1), QStringLiteral("ghi chú"));
    auto *view = new QTableView(&window);
    view->setModel(&model);
    view->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Nothing typed: nothing to settle.
    QVERIFY(settleTyping(&window));
    QCOMPARE(rec.count(), 0);

    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("19.85"));
    QVERIFY(!settleTyping(&window));
    QCOMPARE(year->value(), 1992);
    QCOMPARE(year->text(), QStringLiteral("1992"));
    QCOMPARE(rec.count(), 1);
    QVERIFY2(rec.lastText().startsWith(QStringLiteral("\"19.85\"")), qPrintable(rec.lastText()));
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("1985"));
    QVERIFY(settleTyping(&window));
    QCOMPARE(year->value(), 1985);
    QCOMPARE(rec.count(), 1);

    const QString twoAndAHalf = vi ? QStringLiteral("2,5") : QStringLiteral("2.5");
    const struct
    {
        int column;
        QString typed;
        bool taken;
        QVariant stored;
    } cells[] = {
        {0, vi ? QStringLiteral("2,5,5") : QStringLiteral("2.5.5"), false, 7.0},
        {0, twoAndAHalf, true, 2.5},
        {1, QStringLiteral("đã sửa"), true, QStringLiteral("đã sửa")},
    };
    for (const auto &c : cells) {
        rec.clear();
        const QModelIndex cell = model.index(0, c.column);
        view->setFocus();
        view->setCurrentIndex(cell);
        view->edit(cell);
        QWidget *editor = nullptr;
        if (auto *box = view->viewport()->findChild<QAbstractSpinBox *>()) {
            box->selectAll();
            editor = box;
        } else if (auto *line = view->viewport()->findChild<QLineEdit *>()) {
            line->selectAll();
            editor = line;
        }
        QVERIFY(editor);
        typeText(editor, c.typed);
        QCOMPARE(settleTyping(&window), c.taken);
        QCOMPARE(model.data(cell, Qt::EditRole), c.stored);
        QCOMPARE(rec.count(), c.taken ? 0 : 1);
        // The editor is closed: nothing typed waits in it any more.
        QTRY_VERIFY(!view->viewport()->findChild<QAbstractSpinBox *>()
                    && !view->viewport()->findChild<QLineEdit *>());
    }
}

QTEST_MAIN(TstNumberBox)
#include "tst_numberbox.moc"
