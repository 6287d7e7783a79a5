/*
 * Implements Format as one map from Property to value. Each setter inserts a single entry, and
 * each getter reads it back with a fallback when it is absent. An unset property reads as false,
 * zero, an empty text or an invalid colour, except the two alignments, which read as general and
 * bottom. Styles uses has() to decide which parts of a base style to override, and uses key() to
 * cache the styles it resolves.
 */
#include "xlsxformat.h"

namespace QXlsx {

void Format::setNumberFormat(const QString &format) { m_props.insert(PNumberFormat, format); }
QString Format::numberFormat() const { return m_props.value(PNumberFormat).toString(); }
// This tests presence, not content: setNumberFormat with an empty code still counts as set, and
// resolve will then look up that empty code.
bool Format::hasNumberFormat() const { return m_props.contains(PNumberFormat); }

void Format::setFontBold(bool bold) { m_props.insert(PFontBold, bold); }
bool Format::fontBold() const { return m_props.value(PFontBold).toBool(); }
void Format::setFontItalic(bool italic) { m_props.insert(PFontItalic, italic); }
bool Format::fontItalic() const { return m_props.value(PFontItalic).toBool(); }
void Format::setFontSize(double points) { m_props.insert(PFontSize, points); }
double Format::fontSize() const { return m_props.value(PFontSize).toDouble(); }
void Format::setFontName(const QString &name) { m_props.insert(PFontName, name); }
QString Format::fontName() const { return m_props.value(PFontName).toString(); }
void Format::setFontColor(const QColor &color) { m_props.insert(PFontColor, color); }
QColor Format::fontColor() const { return m_props.value(PFontColor).value<QColor>(); }

void Format::setHorizontalAlignment(HorizontalAlignment align) { m_props.insert(PHAlign, int(align)); }
Format::HorizontalAlignment Format::horizontalAlignment() const
{
    // Unset reads as AlignHGeneral (0). Styles writes that value as no horizontal attribute at
    // all.
    return HorizontalAlignment(m_props.value(PHAlign, int(AlignHGeneral)).toInt());
}
void Format::setVerticalAlignment(VerticalAlignment align) { m_props.insert(PVAlign, int(align)); }
Format::VerticalAlignment Format::verticalAlignment() const
{
    // Unset reads as AlignBottom. resolveUncached removes the vertical attribute for that value,
    // and formatOf never reports it, so bottom and unset look the same from outside.
    return VerticalAlignment(m_props.value(PVAlign, int(AlignBottom)).toInt());
}
void Format::setTextWrap(bool wrap) { m_props.insert(PWrap, wrap); }
bool Format::textWrap() const { return m_props.value(PWrap).toBool(); }

// This sets four separate entries and no combined one, so a later setLeftBorderStyle changes only
// the left side, and borderStyle() reports that side.
void Format::setBorderStyle(BorderStyle style)
{
    setLeftBorderStyle(style);
    setRightBorderStyle(style);
    setTopBorderStyle(style);
    setBottomBorderStyle(style);
}
Format::BorderStyle Format::borderStyle() const { return leftBorderStyle(); }
void Format::setBorderColor(const QColor &color) { m_props.insert(PBorderColor, color); }
QColor Format::borderColor() const { return m_props.value(PBorderColor).value<QColor>(); }
void Format::setLeftBorderStyle(BorderStyle style) { m_props.insert(PBorderLeft, int(style)); }
void Format::setRightBorderStyle(BorderStyle style) { m_props.insert(PBorderRight, int(style)); }
void Format::setTopBorderStyle(BorderStyle style) { m_props.insert(PBorderTop, int(style)); }
void Format::setBottomBorderStyle(BorderStyle style) { m_props.insert(PBorderBottom, int(style)); }
// A side never set reads as 0, which is BorderNone.
Format::BorderStyle Format::leftBorderStyle() const { return BorderStyle(m_props.value(PBorderLeft).toInt()); }
Format::BorderStyle Format::rightBorderStyle() const { return BorderStyle(m_props.value(PBorderRight).toInt()); }
Format::BorderStyle Format::topBorderStyle() const { return BorderStyle(m_props.value(PBorderTop).toInt()); }
Format::BorderStyle Format::bottomBorderStyle() const { return BorderStyle(m_props.value(PBorderBottom).toInt()); }

void Format::setPatternBackgroundColor(const QColor &color) { m_props.insert(PFillColor, color); }
QColor Format::patternBackgroundColor() const { return m_props.value(PFillColor).value<QColor>(); }

// Builds a text that equal property maps always share, for use as part of a cache key. For
// example, bold plus size 11 gives "1=true;3=11;".
QString Format::key() const
{
    QString k;
    // QMap iterates in ascending Property order, so the order in which the setters were called
    // does not change the key.
    for (auto it = m_props.constBegin(); it != m_props.constEnd(); ++it) {
        k += QString::number(it.key()) + QLatin1Char('=');
        // Colours are written as #AARRGGBB, so two colours that differ only in alpha give
        // different keys.
        if (it.value().userType() == QMetaType::QColor)
            k += it.value().value<QColor>().name(QColor::HexArgb);
        else
            k += it.value().toString();
        k += QLatin1Char(';');
    }
    return k;
}

} // namespace QXlsx
