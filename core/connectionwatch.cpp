#include "connectionwatch.h"

#include <dqreconnect.h>

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlTableModel>

namespace {

QList<QPointer<QLabel>> &followers()
{
    static QList<QPointer<QLabel>> labels;
    return labels;
}

bool g_connectionLost = false;

// Set on a register built while a statement met a lost connection.
const char kBuiltOnLostConnection[] = "torvoBuiltOnLostConnection";
// Set on a window while it holds the outcome of a write not known yet.
const char kHoldsOwedOutcome[] = "torvoHoldsOwedOutcome";

void showConnectionState(bool lost)
{
    if (lost == g_connectionLost)
        return;
    g_connectionLost = lost;
    QList<QPointer<QLabel>> &labels = followers();
    labels.removeAll(QPointer<QLabel>());
    for (const QPointer<QLabel> &label : qAsConst(labels))
        label->setText(lost ? ConnectionWatch::lostStatusText() : QStringLiteral("Đã kết nối. "));
}

// The model a view shows, below its proxies.
const QAbstractItemModel *sourceOf(const QAbstractItemModel *model)
{
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return model;
}

bool lastReadLost(const QAbstractItemModel *model)
{
    const auto *list = qobject_cast<const QSqlQueryModel *>(sourceOf(model));
    if (!list)
        return false;
    const QSqlError error = list->lastError();
    return DQReconnect::isConnectionLost(error) || DQReconnect::saysConnectionLost(error.text());
}

// The models a window holds or shows (in its views and combo boxes).
QSet<const QAbstractItemModel *> modelsOf(const QWidget *window)
{
    QSet<const QAbstractItemModel *> models;
    for (const QAbstractItemModel *model : window->findChildren<QAbstractItemModel *>())
        models.insert(model);
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        models.insert(view->model());
    for (const QComboBox *combo : window->findChildren<QComboBox *>())
        models.insert(combo->model());
    models.remove(nullptr);
    return models;
}

} // namespace

namespace ConnectionWatch {

QString lostStatusText()
{
    return DQReconnect::lostWords() + QStringLiteral(", chương trình sẽ kết nối lại ở thao tác sau. ");
}

void follow(QLabel *label)
{
    static const bool hooked = [] {
        DQReconnect::setStateHook([](const QSqlDatabase &db, bool connected) {
            if (db.connectionName() == QLatin1String(QSqlDatabase::defaultConnection))
                showConnectionState(!connected);
        });
        return true;
    }();
    Q_UNUSED(hooked)
    followers().append(label);
    if (g_connectionLost)
        label->setText(lostStatusText());
}

LossWatch::LossWatch()
    : m_start(DQReconnect::lossCount())
{
}

bool LossWatch::seen() const
{
    return DQReconnect::lossCount() != m_start;
}

void noteBuilt(QWidget *window, const LossWatch &watch)
{
    if (watch.seen())
        window->setProperty(kBuiltOnLostConnection, true);
}

bool readOnLostConnection(const QWidget *window)
{
    if (window->property(kBuiltOnLostConnection).toBool())
        return true;
    for (const QAbstractItemModel *model : modelsOf(window))
        if (lastReadLost(model))
            return true;
    return false;
}

bool dropIfReadOnLostConnection(QWidget *window)
{
    if (!window || !readOnLostConnection(window))
        return false;
    // What a write not known yet came to is read and told before it goes.
    if (window->property(kHoldsOwedOutcome).toBool())
        return false;
    // Edits not yet saved are kept: the register is shown as it is.
    for (const QAbstractItemModel *model : modelsOf(window)) {
        const auto *table = qobject_cast<const QSqlTableModel *>(sourceOf(model));
        if (table && table->isDirty())
            return false;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        delete sub;
    else
        delete window;
    return true;
}

void holdsOwedOutcome(QWidget *window, bool holds)
{
    window->setProperty(kHoldsOwedOutcome, holds);
}

} // namespace ConnectionWatch
