#pragma once
#include "notifier.h"

#include <QList>
#include <QStringList>

// While alive, answers every notice of the notifier instead of a message box
// and records it. Each answer is taken from the front of `answers` (a
// StandardButton, or the index of an added button); with none left a question
// gets its first button (Yes / the first added one) and a plain notice Ok.
class NoticeRecorder
{
public:
    NoticeRecorder()
    {
        m_before = Notifier::setHandler([this](QWidget *, const Notifier::Notice &n) { return answer(n); });
    }
    ~NoticeRecorder() { Notifier::setHandler(m_before); }
    NoticeRecorder(const NoticeRecorder &) = delete;
    NoticeRecorder &operator=(const NoticeRecorder &) = delete;

    QList<Notifier::Notice> notices;
    QList<int> answers;

    // "title|text" of each notice, in order.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &n : notices)
            out << n.title + QLatin1Char('|') + n.text;
        return out;
    }
    int count() const { return notices.size(); }
    void clear() { notices.clear(); }

private:
    int answer(const Notifier::Notice &n)
    {
        notices << n;
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (!n.customButtons.isEmpty())
            return 0;
        if (n.buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        if (n.buttons & QMessageBox::Ok)
            return QMessageBox::Ok;
        return QMessageBox::NoButton;
    }

    Notifier::Handler m_before;
};
