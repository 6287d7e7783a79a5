#include "headerstate.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

void restoreHeaderState(QTableView *view, const QString &geometryKey, const QString &stateKey)
{
    if (!view)
        return;
    QSettings settings(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
    QHeaderView *header = view->horizontalHeader();
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    if (!geometry.isEmpty())
        header->restoreGeometry(geometry);
    const QByteArray state = settings.value(stateKey).toByteArray();
    if (!state.isEmpty())
        header->restoreState(state);
}

void saveHeaderState(QTableView *view, const QString &geometryKey, const QString &stateKey)
{
    if (!view)
        return;
    QSettings settings(QStringLiteral("Torvo"), QStringLiteral("Torvo"));
    QHeaderView *header = view->horizontalHeader();
    settings.setValue(geometryKey, header->saveGeometry());
    settings.setValue(stateKey, header->saveState());
}
