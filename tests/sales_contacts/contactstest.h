#pragma once
// Shared bits of the contact tests: a logged-in user with or without the
// sales-admin right, the record layer on the test database, and modal boxes
// and dialogs answered while a slot waits in exec().

#include "dqconnection.h"
#include "loginstate.h"
#include "testdb.h"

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

inline void dangNhap(const QString &user, const QString &name, bool adkd)
{
    tenDangNhap = user;
    hoTenNguoiDung = name;
    auto rights = std::make_unique<QJsonArray>();
    rights->append(QJsonObject{{QStringLiteral("adkd"), adkd}});
    danhSachQuyen = std::move(rights);
}

inline bool moCsdl()
{
    if (!TestDb::available())
        return false;
    QSqlDatabase db = TestDb::open();
    static DQConnection connection;
    if (!connection.isOpen())
        connection.open(db);
    return db.isOpen();
}

inline QVariant giaTri(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Handles the next modal windows one after another while the caller sits in
// exec(): each step receives the active modal widget. Message boxes are
// answered by the button text given (empty: the escape button) and their
// titles and texts are kept.
class Modal : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;
    explicit Modal(const QList<Step> &steps)
        : m_steps(steps)
    {
        QTimer::singleShot(0, this, [this] { thu(); });
    }
    static Step nut(const QString &text, QStringList *titles = nullptr, QStringList *texts = nullptr)
    {
        return [=](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                if (auto *dlg = qobject_cast<QDialog *>(w))
                    dlg->reject();
                return;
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
        };
    }
    int done() const { return m_done; }

private:
    void thu()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != m_last && m_done < m_steps.size()) {
            m_last = w;
            m_steps.at(m_done++)(w);
            m_lan = 0;
        } else if (++m_lan > 500) {
            return;
        }
        if (m_done < m_steps.size())
            QTimer::singleShot(0, this, [this] { thu(); });
    }
    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    int m_done = 0;
    int m_lan = 0;
};

} // namespace ContactsTest
