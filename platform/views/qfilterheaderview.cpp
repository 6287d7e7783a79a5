/*
 * Draws a horizontal header whose captions use only the upper part of each section, with one line
 * edit per section laid over the bottom strip of the viewport. Section resizes, moves, count
 * changes, geometry updates and a staleness check after painting all lead to layoutEditors. That
 * method first matches the editor list to count(), then places or hides each editor. Texts and
 * placeholders set for sections that do not exist yet are stored by logical index and applied when
 * syncEditorCount creates the editor. Each editor's textChanged is re-emitted as filterTextChanged
 * with its logical index.
 */
#include "qfilterheaderview.h"

#include <QLineEdit>
#include <QPainter>
#include <QTimer>

QFilterHeaderView::QFilterHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // A never shown editor tells the height the filter row needs, also
    // before the model gives the header any section.
    m_probe = new QLineEdit(this);
    // The probe is only measured through its sizeHint in filterRowHeight, so it stays hidden and
    // takes no place in the viewport.
    m_probe->hide();
    setSectionsClickable(true);
    setHighlightSections(true);
    // These signals also create or delete editors, because layoutEditors begins with
    // syncEditorCount.
    connect(this, &QHeaderView::sectionResized, this, &QFilterHeaderView::layoutEditors);
    connect(this, &QHeaderView::sectionMoved, this, &QFilterHeaderView::layoutEditors);
    connect(this, &QHeaderView::sectionCountChanged, this, &QFilterHeaderView::layoutEditors);
}

void QFilterHeaderView::setFilterRowVisible(bool visible)
{
    if (m_filterVisible == visible)
        return;
    m_filterVisible = visible;
    // The header's height changes by filterRowHeight, so the size hint is refreshed and
    // geometriesChanged lets the owning view recompute where the header ends and the rows begin.
    layoutEditors();
    updateGeometry();
    viewport()->update();
    emit geometriesChanged();
}

bool QFilterHeaderView::isFilterRowVisible() const
{
    return m_filterVisible;
}

QLineEdit *QFilterHeaderView::filterEditor(int logicalIndex) const
{
    // Editors are indexed by logical index, so a moved section keeps its editor and its text.
    return logicalIndex >= 0 && logicalIndex < m_editors.size() ? m_editors.at(logicalIndex) : nullptr;
}

QString QFilterHeaderView::filterText(int logicalIndex) const
{
    const QLineEdit *e = filterEditor(logicalIndex);
    return e ? e->text() : QString();
}

void QFilterHeaderView::setFilterText(int logicalIndex, const QString &text)
{
    if (logicalIndex < 0)
        return;
    // Editors for sections added since the last layout are created first, so a text for an
    // existing section goes to its editor rather than to the pending list.
    syncEditorCount();
    if (QLineEdit *e = filterEditor(logicalIndex)) {
        e->setText(text); // textChanged reports it
        return;
    }
    // No such section yet: the editor starts with this text once it exists.
    if (m_pendingTexts.size() <= logicalIndex)
        m_pendingTexts.resize(logicalIndex + 1);
    // For example, setting a text for column 5 while count() is 3 grows the list to 6 entries;
    // when syncEditorCount later creates editor 5, it takes this text and clears the entry.
    m_pendingTexts[logicalIndex] = text;
}

void QFilterHeaderView::setFilterPlaceholder(int logicalIndex, const QString &text, const QString &toolTip)
{
    if (logicalIndex < 0)
        return;
    // Both vectors grow together so that m_toolTips.at(column) is in range wherever m_placeholders
    // is, which syncEditorCount relies on.
    if (m_placeholders.size() <= logicalIndex) {
        m_placeholders.resize(logicalIndex + 1);
        m_toolTips.resize(logicalIndex + 1);
    }
    m_placeholders[logicalIndex] = text;
    m_toolTips[logicalIndex] = toolTip;
    if (QLineEdit *e = filterEditor(logicalIndex)) {
        e->setPlaceholderText(text);
        e->setToolTip(toolTip);
    }
}

void QFilterHeaderView::setDefaultFilterPlaceholder(const QString &text, const QString &toolTip)
{
    m_defaultPlaceholder = text;
    m_defaultToolTip = toolTip;
    for (int i = 0; i < m_editors.size(); ++i) {
        // A section whose own placeholder is empty counts as having none and follows the default.
        if (i >= m_placeholders.size() || m_placeholders.at(i).isEmpty()) {
            m_editors.at(i)->setPlaceholderText(text);
            m_editors.at(i)->setToolTip(toolTip);
        }
    }
}

int QFilterHeaderView::filterRowHeight() const
{
    if (!m_filterVisible)
        return 0;
    return m_probe->sizeHint().height();
}

QSize QFilterHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + filterRowHeight());
    return s;
}

void QFilterHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QRect caption = rect;
    // The filter row's height is taken off the section rect so the caption is painted only above
    // the editors; qMax keeps the height from going negative when the header is shorter than the
    // filter row.
    caption.setHeight(qMax(0, rect.height() - filterRowHeight()));
    QHeaderView::paintSection(painter, caption, logicalIndex);
}

void QFilterHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // Some header changes (restoreState, for one) report no geometry change:
    // when an editor no longer sits under its section, lay them out again
    // once painting is over.
    if (m_layoutQueued)
        return;
    // A count mismatch is stale by itself. Otherwise an editor is stale when its section should
    // show none but it is visible, or should show one but it is hidden or misplaced.
    bool stale = m_editors.size() != count();
    for (int i = 0; !stale && i < m_editors.size(); ++i) {
        const QLineEdit *e = m_editors.at(i);
        const QRect r = editorRect(i);
        stale = r.isNull() ? e->isVisibleTo(viewport()) : (!e->isVisibleTo(viewport()) || e->geometry() != r);
    }
    if (stale) {
        // The flag keeps repeated paints from queuing more than one layout, and layoutEditors
        // clears it. The zero-delay timer runs the layout after the current paint has returned.
        m_layoutQueued = true;
        QTimer::singleShot(0, this, &QFilterHeaderView::layoutEditors);
    }
}

void QFilterHeaderView::updateGeometries()
{
    QHeaderView::updateGeometries();
    // The base class runs first so section positions and sizes are current when editors are
    // placed.
    layoutEditors();
}

void QFilterHeaderView::syncEditorCount()
{
    const int n = count();
    // Editors are removed from the end, where the vanished logical indexes are. An editor that
    // held text reports an empty text so listeners can drop that filter.
    while (m_editors.size() > n) {
        QLineEdit *e = m_editors.takeLast();
        const int column = m_editors.size();
        const bool hadText = !e->text().isEmpty();
        delete e;
        if (hadText)
            emit filterTextChanged(column, QString());
    }
    while (m_editors.size() < n) {
        const int column = m_editors.size();
        // Parented to the viewport so its coordinates match sectionViewportPosition.
        auto *e = new QLineEdit(viewport());
        e->setObjectName(QStringLiteral("filterEditor%1").arg(column));
        e->setClearButtonEnabled(true);
        e->setFrame(true);
        if (column < m_placeholders.size() && !m_placeholders.at(column).isEmpty()) {
            e->setPlaceholderText(m_placeholders.at(column));
            e->setToolTip(m_toolTips.at(column));
        } else {
            e->setPlaceholderText(m_defaultPlaceholder);
            e->setToolTip(m_defaultToolTip);
        }
        if (column < m_pendingTexts.size()) {
            e->setText(m_pendingTexts.at(column));
            // The entry is cleared so that a column removed and later recreated starts empty.
            m_pendingTexts[column].clear();
        }
        // The column is captured by value; because editors are only appended or removed at the
        // end, the index stays correct for the editor's lifetime.
        connect(e, &QLineEdit::textChanged, this, [this, column](const QString &text) {
            emit filterTextChanged(column, text);
        });
        m_editors.append(e);
    }
}

QRect QFilterHeaderView::editorRect(int logicalIndex) const
{
    const int h = filterRowHeight();
    // A null rect means the editor is hidden: the filter row is off, the section does not exist or
    // is hidden, or it has no width.
    if (h == 0 || logicalIndex >= count() || isSectionHidden(logicalIndex))
        return QRect();
    const int w = sectionSize(logicalIndex);
    if (w <= 0)
        return QRect();
    // The editor fills the bottom strip. For example, with a 52-pixel viewport and a 24-pixel
    // probe, the editor sits at y 28 with height 24, leaving 28 pixels for the caption.
    return QRect(sectionViewportPosition(logicalIndex), viewport()->height() - h, w, h);
}

void QFilterHeaderView::layoutEditors()
{
    // Cleared first so a later paint can queue another layout if one is needed again.
    m_layoutQueued = false;
    syncEditorCount();
    for (int i = 0; i < m_editors.size(); ++i) {
        QLineEdit *e = m_editors.at(i);
        const QRect r = editorRect(i);
        if (r.isNull()) {
            e->hide();
        } else {
            e->setGeometry(r);
            e->show();
        }
    }
}
