#pragma once
// Typing into a grid's cell as a clerk does: through the editor the cell's
// delegate opens, committed with Enter.

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

enum class CellEditor { Any, Number };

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
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->viewport()->findChild<QAbstractSpinBox *>() && !view->viewport()->findChild<QLineEdit *>());
}
