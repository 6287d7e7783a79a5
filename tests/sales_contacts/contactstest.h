#pragma once
// Shared bits of the contact tests: a logged-in user with or without the
// sales-admin right, the record layer on the test database, and the notices
// and dialogs a slot shows answered in turn.

#include "dialogcloser.h"
#include "dqconnection.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "testdb.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QSqlQuery>

#include <functional>
#include <type_traits>

namespace ContactsTest {

using TestFixture::dangNhap;
using TestFixture::giaTri;
using TestFixture::moCsdl;

// Handles the notices and the real dialogs a slot shows, one step after
// another: a notice goes to the notifier's handler, a dialog is handed over
// while the caller sits in exec(). Notices are answered by the button text
// given (empty: the button Escape would press) and their titles and texts are
// kept. Whatever comes after the last step is answered with Escape or
// rejected.
class Modal
{
public:
    struct Step
    {
        // The answer to a notice and whether the step is done; null: the
        // step waits for a dialog and the notice gets Escape.
        std::function<int(const Notifier::Notice &, bool *done)> notice;
        // Whether the step is done with the dialog (left open, it is rejected).
        std::function<bool(QDialog *)> dialog;

        Step() = default;
        template <typename F, typename = std::enable_if_t<!std::is_same<std::decay_t<F>, Step>::value>>
        Step(F f)
            : dialog([f](QDialog *d) mutable { return f(static_cast<QWidget *>(d)); })
        {
        }
    };

    explicit Modal(const QList<Step> &steps)
        : m_steps(steps)
    {
        m_before = Notifier::setHandler([this](QWidget *, const Notifier::Notice &n) { return onNotice(n); });
        m_closer.handlers << [this](QDialog *d) { onDialog(d); };
    }
    ~Modal() { Notifier::setHandler(m_before); }
    Modal(const Modal &) = delete;
    Modal &operator=(const Modal &) = delete;

    static int escape(const Notifier::Notice &n) { return NoticeRecorder::escapeAnswer(n); }
    static void dongHop(QWidget *w)
    {
        if (auto *dlg = qobject_cast<QDialog *>(w))
            dlg->reject();
    }
    static Step nut(const QString &text, QStringList *titles = nullptr, QStringList *texts = nullptr)
    {
        Step step;
        step.notice = [=](const Notifier::Notice &n, bool *done) {
            *done = true;
            if (titles)
                *titles << n.title;
            if (texts)
                *texts << n.text;
            return NoticeRecorder::textAnswer(n, text);
        };
        step.dialog = [](QDialog *d) {
            d->reject();
            return true;
        };
        return step;
    }
    // Waits for a dialog of class T (answering notices before it with
    // Escape), tells the flag and rejects the dialog.
    template <typename T>
    static Step dong(bool *thay)
    {
        Step step;
        step.dialog = [=](QDialog *d) {
            if (!qobject_cast<T *>(d))
                return false;
            *thay = true;
            d->reject();
            return true;
        };
        return step;
    }
    int done() const { return m_done; }

private:
    int onNotice(const Notifier::Notice &n)
    {
        if (m_busy || m_done >= m_steps.size() || !m_steps.at(m_done).notice)
            return escape(n);
        bool done = false;
        const int answer = m_steps.at(m_done).notice(n, &done);
        if (done)
            ++m_done;
        return answer;
    }
    void onDialog(QDialog *d)
    {
        // The next dialog comes to this handler again.
        m_closer.handlers << [this](QDialog *next) { onDialog(next); };
        if (m_busy || m_done >= m_steps.size()) {
            d->reject();
            return;
        }
        m_busy = true;
        QPointer<QDialog> guard(d);
        const bool done = m_steps.at(m_done).dialog(d);
        m_busy = false;
        if (done)
            ++m_done;
        if (guard && guard->isVisible())
            guard->reject();
    }

    QList<Step> m_steps;
    Notifier::Handler m_before;
    DialogCloser m_closer;
    int m_done = 0;
    bool m_busy = false;
};

} // namespace ContactsTest
