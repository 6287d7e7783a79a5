#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// While alive, closes every modal message box (by its first button) and every
// other modal dialog (rejected) as soon as the event loop runs, keeping
// "title|text" of each box in the order they came.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sweep(); });
        m_timer.start();
    }

    QStringList boxes;
    QStringList dialogs;

private:
    void sweep()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            if (!box->isVisible())
                return;
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            const auto buttons = box->buttons();
            if (!buttons.isEmpty())
                buttons.first()->click();
            else
                box->done(0);
        } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialogs << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    }

    QTimer m_timer;
};
