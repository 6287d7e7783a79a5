#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// While alive, answers every modal message box as soon as the event loop
// runs: with the button whose text is next in traLoi, or, when traLoi is
// empty, with the box's escape button (its first button when it has none).
// Keeps "title|text" of each box in the order they came.
class TraLoiHop : public QObject
{
public:
    TraLoiHop()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sweep(); });
        m_timer.start();
    }

    QStringList hop;
    QStringList traLoi;

private:
    void sweep()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        hop << box->windowTitle() + QLatin1Char('|') + box->text();
        QAbstractButton *chon = nullptr;
        if (!traLoi.isEmpty()) {
            const QString text = traLoi.takeFirst();
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == text)
                    chon = b;
            }
        }
        if (!chon)
            chon = box->escapeButton();
        if (!chon && !box->buttons().isEmpty())
            chon = box->buttons().first();
        if (chon)
            chon->click();
        else
            box->done(0);
    }

    QTimer m_timer;
};
