#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>

// For the few tests that open a real modal dialog (a window a button runs
// with exec()): while alive, hands each modal dialog shortly after it shows
// to the next of `handlers` (which must close it) or, with none left, rejects
// it, and keeps its class name. Message boxes belong to the notifier and a
// NoticeRecorder; one that still shows is closed by its first button and kept
// as "title|text" in `boxes`, so that a stray box fails the test instead of
// hanging it.
class DialogCloser : public QObject
{
public:
    DialogCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { sweep(); });
        m_timer.start();
    }

    QList<std::function<void(QDialog *)>> handlers;

    // A handler that chooses `path` in a file dialog, as a clerk typing its
    // name does.
    static std::function<void(QDialog *)> fileChosen(const QString &path)
    {
        return [path](QDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY2(name && d->inherits("QFileDialog"), d->metaObject()->className());
            name->setText(path);
            d->done(QDialog::Accepted);
        };
    }
    QStringList dialogs;
    QStringList boxes;

private:
    void sweep()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            const auto buttons = box->buttons();
            if (!buttons.isEmpty())
                buttons.first()->click();
            else
                box->done(0);
        } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialogs << QString::fromLatin1(dialog->metaObject()->className());
            if (!handlers.isEmpty())
                handlers.takeFirst()(dialog);
            else
                dialog->reject();
        }
    }

    QTimer m_timer;
};
