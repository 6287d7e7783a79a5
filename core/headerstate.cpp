/*
 * Keeps a table view's horizontal header layout (geometry and state) between runs in the
 * application's settings store, and sizes columns to their contents. Restore and save share the
 * same pair of keys, so a save made when a view closes is what the next restore reads.
 * fitColumnsOnce marks the view with a dynamic property, so fitting happens once per view and
 * later reloads keep the user's widths.
 */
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
    // A missing key reads back as an empty array, so a table that has never been saved keeps its
    // default header.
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

void fitColumnsToContents(QTableView *view, int maxWidth)
{
    if (!view || !view->model())
        return;
    QHeaderView *header = view->horizontalHeader();
    // Interactive mode lets the user drag widths afterwards; resizeColumnsToContents only sets the
    // starting widths.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    view->resizeColumnsToContents();
    // Hidden columns are skipped. With the default cap, a column fitted to 600 px is cut to 420 px
    // and a 90 px one stays as it is.
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) > maxWidth)
            header->resizeSection(c, maxWidth);
}

void fitColumnsOnce(QTableView *view)
{
    static const char *const daCanCot = "torvoColumnsFitted";
    // An empty model does not set the flag, so the first load that has rows is the one that gets
    // fitted.
    if (!view || !view->model() || view->model()->rowCount() == 0 || view->property(daCanCot).toBool())
        return;
    view->setProperty(daCanCot, true);
    fitColumnsToContents(view);
}
