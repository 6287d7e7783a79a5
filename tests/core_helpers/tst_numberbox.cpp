// The number boxes and the number prompt on their own, under the firm's
// vi_VN.UTF-8: what value() gives while a clerk is still typing (a save
// that reads the box then), and how the typing ends (Enter, an arrow step,
// the prompt's OK).
#include "gridformat.h"
#include "localerun.h"
#include "noticerecorder.h"
#include "numberbox.h"
#include "numberprompt.h"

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
};

// value() follows the text while it stands for a number the box takes, and
// is the value the typing started from while it does not (Qt kept 2,5 of
// 2,5,5); Enter then refuses the text, once, and shows the old value.
void TstNumberBox::valueWhileTyping()
{
    TORVO_UNDER_LOCALE("vi_VN.UTF-8");
    NoticeRecorder rec;
    QWidget window;
    auto *box = new DecimalBox(&window);
    box->setRange(0, 1000);
    auto *whole = new IntegerBox(&window);
    whole->setRange(0, 10000000);
    whole->move(0, 40);
    box->setValue(7);
    whole->setValue(7);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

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

QTEST_MAIN(TstNumberBox)
#include "tst_numberbox.moc"
