#pragma once
// Shared bits of the contact tests: a logged-in user with or without the
// sales-admin right, the record layer on the test database, and modal boxes
// and dialogs answered while a slot waits in exec().

#include "recordfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>

#include <functional>

namespace ContactsTest {

using TestFixture::dangNhap;
using TestFixture::giaTri;
using TestFixture::moCsdl;

// Handles the next modal windows one after another while the caller sits in
// exec(): each step receives the active modal widget and returns whether it
// is done with it (false: wait for the next window, same step). Message boxes
// are answered by the button text given (empty: the escape button) and their
// titles and texts are kept. Boxes that come after the last step are closed.
class Modal : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;
    explicit Modal(const QList<Step> &steps)
        : m_steps(steps)
    {
        QTimer::singleShot(0, this, [this] { thu(); });
    }
    static void dongHop(QWidget *w)
    {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            QAbstractButton *b = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
            if (b)
                b->click();
            else
                box->reject();
        } else if (auto *dlg = qobject_cast<QDialog *>(w)) {
            dlg->reject();
        }
    }
    static Step nut(const QString &text, QStringList *titles = nullptr, QStringList *texts = nullptr)
    {
        return [=](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                dongHop(w);
                return true;
            }
            if (titles)
                *titles << box->windowTitle();
            if (texts)
                *texts << box->text();
            QAbstractButton *chosen = box->escapeButton();
            for (QAbstractButton *b : box->buttons())
                if (!text.isEmpty() && b->text() == text)
                    chosen = b;
            if (!chosen)
                chosen = box->buttons().value(0);
            chosen->click();
            return true;
        };
    }
    // Waits for a dialog of class T (closing message boxes before it), tells
    // the flag and rejects the dialog.
    template <typename T>
    static Step dong(bool *thay)
    {
        return [=](QWidget *w) {
            if (!qobject_cast<T *>(w)) {
                dongHop(w);
                return false;
            }
            *thay = true;
            static_cast<QDialog *>(w)->reject();
            return true;
        };
    }
    int done() const { return m_done; }

private:
    void thu()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != m_last) {
            m_last = w;
            m_lan = 0;
            if (m_done < m_steps.size()) {
                if (m_steps.at(m_done)(w))
                    ++m_done;
            } else {
                dongHop(w);
            }
        } else if (++m_lan > 500) {
            return;
        }
        QTimer::singleShot(0, this, [this] { thu(); });
    }
    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    int m_done = 0;
    int m_lan = 0;
};

} // namespace ContactsTest
