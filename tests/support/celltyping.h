#pragma once
// Typing into a grid's cell as a clerk does: through the editor the cell's
// delegate opens, committed with Enter.

#include <QAbstractProxyModel>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

enum class CellEditor { Any, Number };

// Types `text` key by key as a keyboard does. QTest::keyClicks takes ASCII
// only; any other character comes as a key of its own with its text, as a
// keyboard layout or an input method sends it.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Types `text` into `cell` and commits it. With CellEditor::Number the cell
// must open a number box (a spin box); otherwise a line edit does too.
inline void typeIntoCell(QTableView *view, const QModelIndex &cell, const QString &text,
                         CellEditor expected = CellEditor::Any)
{
    view->setCurrentIndex(cell);
    view->edit(cell);
    QWidget *editor = view->viewport()->findChild<QAbstractSpinBox *>();
    if (!editor && expected == CellEditor::Any)
        editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY2(editor, expected == CellEditor::Number ? "no number editor opened" : "no editor opened");
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        spin->selectAll();
    else
        static_cast<QLineEdit *>(editor)->selectAll();
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->viewport()->findChild<QAbstractSpinBox *>() && !view->viewport()->findChild<QLineEdit *>());
}

// Chooses, in a cell whose editor is a list of choices, the one shown as
// `shown`, and commits it with Enter.
inline void chooseInCell(QTableView *view, const QModelIndex &cell, const QString &shown)
{
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *combo = view->viewport()->findChild<QComboBox *>();
    QVERIFY2(combo, "no list opened");
    const int found = combo->findText(shown);
    QVERIFY2(found >= 0, qPrintable(shown));
    combo->setCurrentIndex(found);
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_VERIFY(!view->viewport()->findChild<QComboBox *>());
}

// The table model behind a grid's model (proxies keep its columns).
inline QSqlTableModel *gridLineTable(QAbstractItemModel *model)
{
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return qobject_cast<QSqlTableModel *>(model);
}

// Shows the tab that holds the grid, if any.
inline void showGridTab(QTableView *view)
{
    for (QWidget *w = view; w; w = w->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
            return;
        }
    }
}
