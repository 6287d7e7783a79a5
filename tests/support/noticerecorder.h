#pragma once
#include "notifier.h"

#include <QCoreApplication>

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

// While alive, answers every notice of the notifier instead of a message box
// and records it. Each answer is taken from the front of `answers` (a
// StandardButton, or the index of an added button), or before that by the
// text of a button from the front of `buttonTexts` (an empty or unknown text:
// the button Escape would press); with none left a question gets its first
// button (Yes / the first added one) and a plain notice Ok, or with
// `escapeByDefault` the button Escape would press.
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
    QStringList buttonTexts;
    bool escapeByDefault = false;
    // Runs the event loop while answering, as the message box does while
    // it waits for its button (queued calls, timers and deferred deletes run
    // then in the program too).
    bool spinLikeABox = true;

    // "title|text" of each notice, in order.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &n : notices)
            out << n.title + QLatin1Char('|') + n.text;
        return out;
    }
    int count() const { return notices.size(); }
    QString lastTitle() const { return notices.isEmpty() ? QString() : notices.last().title; }
    QString lastText() const { return notices.isEmpty() ? QString() : notices.last().text; }

    // The answer of the button Escape presses in the box of this notice: of
    // added buttons the one saying no, else Cancel, No or Ok.
    static int escapeAnswer(const Notifier::Notice &n)
    {
        if (!n.customButtons.isEmpty())
            return n.customButtons.size() == 1 ? 0 : n.customButtons.size() == 2 ? 1 : -1;
        for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
            if (n.buttons & b)
                return b;
        return QMessageBox::NoButton;
    }
    // The answer of the button with this text ("Yes", "No", "OK", "Cancel"
    // for standard buttons); the Escape one when there is none.
    static int textAnswer(const Notifier::Notice &n, const QString &text)
    {
        if (text.isEmpty())
            return escapeAnswer(n);
        if (!n.customButtons.isEmpty()) {
            const int i = n.customButtons.indexOf(text);
            return i >= 0 ? i : escapeAnswer(n);
        }
        const QList<QPair<QMessageBox::StandardButton, QString>> names{
            {QMessageBox::Ok, QStringLiteral("OK")}, {QMessageBox::Yes, QStringLiteral("Yes")},
            {QMessageBox::No, QStringLiteral("No")}, {QMessageBox::Cancel, QStringLiteral("Cancel")}};
        for (const auto &b : names)
            if ((n.buttons & b.first) && b.second.compare(text, Qt::CaseInsensitive) == 0)
                return int(b.first);
        return escapeAnswer(n);
    }
    void clear() { notices.clear(); }

    // The notices that show the database driver's or the server's own
    // English words (a lost connection's "Lost connection to server during
    // query", "Server has gone away", "Can't connect to ...", "QMYSQL: Unable
    // to ...", a refusal's "Field 'X' doesn't have a default value",
    // "Duplicate entry", "Cannot add or update a child row"), the record
    // layer's ("return no result, check where clause ...") or a statement
    // where the clerk should read Vietnamese; "title|text" of each.
    QStringList driverEnglish() const
    {
        QStringList out;
        for (const QString &t : texts())
            if (hasDriverEnglish(t))
                out << t;
        return out;
    }
    // The same for one text (an error text a window would show).
    static bool hasDriverEnglish(const QString &text)
    {
        static const QRegularExpression english(
            QStringLiteral("QMYSQL|Lost connection|gone away|Can't connect|Unable to|not opened again|"
                           "connection lost|Access denied|return no result|check where clause|\\bselect\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // The server's words, as it writes them ("Error" alone is a title
        // some boxes have).
        static const QRegularExpression server(
            QStringLiteral("Field|doesn't|Duplicate entry|Cannot|error|Data too long|Out of range|Incorrect|"
                           "cannot be null|foreign key|Deadlock|Lock wait|Unhandled user-defined"));
        return english.match(text).hasMatch() || server.match(text).hasMatch();
    }

private:
    int answer(const Notifier::Notice &n)
    {
        notices << n;
        if (spinLikeABox)
            QCoreApplication::processEvents();
        if (!buttonTexts.isEmpty())
            return textAnswer(n, buttonTexts.takeFirst());
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (!n.customButtons.isEmpty())
            return escapeByDefault ? escapeAnswer(n) : 0;
        if (escapeByDefault)
            return escapeAnswer(n);
        if (n.buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        if (n.buttons & QMessageBox::Ok)
            return QMessageBox::Ok;
        return QMessageBox::NoButton;
    }

    Notifier::Handler m_before;
};
