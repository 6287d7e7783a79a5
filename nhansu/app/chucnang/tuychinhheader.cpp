/*
 * Lays a second horizontal header over a main header, as its child, with two sections spanning
 * main sections 0–2 and 3–4. Their labels come from CustomHeader. Resizing a span hands the
 * difference to main section 2 or 4, so the main columns stay aligned.
 */
#include "tuychinhheader.h"

#include "customheader.h"

#include <QEvent>

TuyChinhHeader::TuyChinhHeader(QHeaderView *mainHeader)
    : QHeaderView(Qt::Horizontal, mainHeader), m_mainHeader(mainHeader)
{
    setModel(new CustomHeader(this));
    // Main sections 50, 60 and 70 wide give a first span of 180.
    resizeSection(0, m_mainHeader->sectionSize(0) + m_mainHeader->sectionSize(1) + m_mainHeader->sectionSize(2));
    resizeSection(1, m_mainHeader->sectionSize(3) + m_mainHeader->sectionSize(4));
    connect(this, &QHeaderView::sectionResized, this, &TuyChinhHeader::updateSizes);
    setGeometry(0, 0, m_mainHeader->width(), m_mainHeader->height());
    syncOffset();
    m_mainHeader->installEventFilter(this);
}

void TuyChinhHeader::syncOffset() { setOffset(m_mainHeader->offset()); }

void TuyChinhHeader::updateSizes()
{
    setOffset(m_mainHeader->offset());
    const int chinh02 = m_mainHeader->sectionSize(0) + m_mainHeader->sectionSize(1) + m_mainHeader->sectionSize(2);
    // If the span above is widened to 200, main section 2 becomes 70 + 200 − 180 = 90.
    m_mainHeader->resizeSection(2, m_mainHeader->sectionSize(2) + sectionSize(0) - chinh02);
    // Section 4 takes whatever the second span leaves after section 3.
    m_mainHeader->resizeSection(4, sectionSize(1) - m_mainHeader->sectionSize(3));
}

bool TuyChinhHeader::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_mainHeader) {
        if (e->type() == QEvent::Resize) {
            setOffset(m_mainHeader->offset());
            setGeometry(0, 0, m_mainHeader->width(), m_mainHeader->height());
        }
        // Returning false lets the main header still handle its own events.
        return false;
    }
    return QHeaderView::eventFilter(o, e);
}
