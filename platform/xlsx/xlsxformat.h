#pragma once
// The look of a cell. A default-constructed Format is empty: writing a cell
// with it keeps whatever style the cell (or its row or column) already has in
// the workbook. Each property that is set overrides only that property of the
// existing style, so a template's fonts and widths survive a fill.

#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>

namespace QXlsx {

class Format
{
public:
    // Values follow the workbook file's own numbering of border styles.
    enum BorderStyle {
        BorderNone = 0,
        BorderThin,
        BorderMedium,
        BorderDashed,
        BorderDotted,
        BorderThick,
        BorderDouble,
        BorderHair,
        BorderMediumDashed,
        BorderDashDot,
        BorderMediumDashDot,
        BorderDashDotDot,
        BorderMediumDashDotDot,
        BorderSlantDashDot
    };
    enum HorizontalAlignment {
        AlignHGeneral = 0,
        AlignLeft,
        AlignHCenter,
        AlignRight,
        AlignHFill,
        AlignHJustify,
        AlignHMerge,
        AlignHDistributed
    };
    enum VerticalAlignment {
        AlignTop = 0,
        AlignVCenter,
        AlignBottom,
        AlignVJustify,
        AlignVDistributed
    };

    bool isEmpty() const { return m_props.isEmpty(); }

    void setNumberFormat(const QString &format);
    QString numberFormat() const;
    bool hasNumberFormat() const;

    void setFontBold(bool bold);
    bool fontBold() const;
    void setFontItalic(bool italic);
    bool fontItalic() const;
    void setFontSize(double points);
    double fontSize() const; // 0 when not set
    void setFontName(const QString &name);
    QString fontName() const;
    void setFontColor(const QColor &color);
    QColor fontColor() const;

    void setHorizontalAlignment(HorizontalAlignment align);
    HorizontalAlignment horizontalAlignment() const;
    void setVerticalAlignment(VerticalAlignment align);
    VerticalAlignment verticalAlignment() const;
    void setTextWrap(bool wrap);
    bool textWrap() const;

    // The same border on all four sides.
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const; // the left side's style
    void setBorderColor(const QColor &color);
    QColor borderColor() const;
    void setLeftBorderStyle(BorderStyle style);
    void setRightBorderStyle(BorderStyle style);
    void setTopBorderStyle(BorderStyle style);
    void setBottomBorderStyle(BorderStyle style);
    BorderStyle leftBorderStyle() const;
    BorderStyle rightBorderStyle() const;
    BorderStyle topBorderStyle() const;
    BorderStyle bottomBorderStyle() const;

    // Solid fill in this colour (its alpha is kept in the file).
    void setPatternBackgroundColor(const QColor &color);
    QColor patternBackgroundColor() const;

    bool operator==(const Format &o) const { return m_props == o.m_props; }
    bool operator!=(const Format &o) const { return !(*this == o); }

    // Internal: every property set, keyed by Property.
    enum Property {
        PNumberFormat,
        PFontBold,
        PFontItalic,
        PFontSize,
        PFontName,
        PFontColor,
        PHAlign,
        PVAlign,
        PWrap,
        PBorderLeft,
        PBorderRight,
        PBorderTop,
        PBorderBottom,
        PBorderColor,
        PFillColor
    };
    bool has(Property p) const { return m_props.contains(p); }
    QVariant property(Property p) const { return m_props.value(p); }
    void setProperty(Property p, const QVariant &v) { m_props.insert(p, v); }
    QString key() const;

private:
    QMap<int, QVariant> m_props;
};

} // namespace QXlsx
