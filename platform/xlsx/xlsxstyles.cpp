#include "xlsxstyles.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

namespace QXlsx {

namespace {

const char *const kDefaultStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Order of the style sheet's sections and of a border's sides in the file.
const QStringList kSectionOrder = {
    QStringLiteral("numFmts"), QStringLiteral("fonts"), QStringLiteral("fills"),
    QStringLiteral("borders"), QStringLiteral("cellStyleXfs"), QStringLiteral("cellXfs"),
    QStringLiteral("cellStyles"), QStringLiteral("dxfs"), QStringLiteral("tableStyles"),
    QStringLiteral("colors"), QStringLiteral("extLst")};
const QStringList kBorderOrder = {
    QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("left"), QStringLiteral("right"),
    QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("diagonal"),
    QStringLiteral("vertical"), QStringLiteral("horizontal")};
const QStringList kBorderNames = {
    QStringLiteral("none"), QStringLiteral("thin"), QStringLiteral("medium"), QStringLiteral("dashed"),
    QStringLiteral("dotted"), QStringLiteral("thick"), QStringLiteral("double"), QStringLiteral("hair"),
    QStringLiteral("mediumDashed"), QStringLiteral("dashDot"), QStringLiteral("mediumDashDot"),
    QStringLiteral("dashDotDot"), QStringLiteral("mediumDashDotDot"), QStringLiteral("slantDashDot")};
const QStringList kHAlignNames = {
    QStringLiteral("general"), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
    QStringLiteral("fill"), QStringLiteral("justify"), QStringLiteral("centerContinuous"),
    QStringLiteral("distributed")};
const QStringList kVAlignNames = {
    QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom"), QStringLiteral("justify"),
    QStringLiteral("distributed")};

} // namespace

Styles::Styles()
{
    createDefault();
}

bool Styles::load(const QByteArray &xml, QString *error)
{
    QDomDocument doc;
    QString msg;
    int line = 0;
    if (!doc.setContent(xml, false, &msg, &line)) {
        if (error)
            *error = QStringLiteral("%1, dòng %2").arg(msg).arg(line);
        return false;
    }
    m_doc = doc;
    const QString root = m_doc.documentElement().tagName();
    const int colon = root.indexOf(QLatin1Char(':'));
    m_prefix = colon >= 0 ? root.left(colon + 1) : QString();
    m_cache.clear();
    m_lastBase = -2;
    m_dateCache.clear();
    m_modified = false;
    reindex();
    if (m_xfs.isEmpty()) {
        // A style sheet without cell styles: give it the default one.
        QDomElement xf = createElement(QStringLiteral("xf"));
        xf.setAttribute(QStringLiteral("numFmtId"), 0);
        xf.setAttribute(QStringLiteral("fontId"), 0);
        xf.setAttribute(QStringLiteral("fillId"), 0);
        xf.setAttribute(QStringLiteral("borderId"), 0);
        appendTo(QStringLiteral("cellXfs"), m_xfs, xf);
    }
    if (m_fonts.isEmpty()) {
        QDomElement f = createElement(QStringLiteral("font"));
        QDomElement sz = createElement(QStringLiteral("sz"));
        sz.setAttribute(QStringLiteral("val"), 11);
        f.appendChild(sz);
        appendTo(QStringLiteral("fonts"), m_fonts, f);
    }
    if (m_borders.isEmpty()) {
        QDomElement b = createElement(QStringLiteral("border"));
        appendTo(QStringLiteral("borders"), m_borders, b);
    }
    if (m_fills.isEmpty()) {
        for (const char *p : {"none", "gray125"}) {
            QDomElement f = createElement(QStringLiteral("fill"));
            QDomElement pf = createElement(QStringLiteral("patternFill"));
            pf.setAttribute(QStringLiteral("patternType"), QLatin1String(p));
            f.appendChild(pf);
            appendTo(QStringLiteral("fills"), m_fills, f);
        }
    }
    return true;
}

void Styles::createDefault()
{
    load(QByteArray(kDefaultStyles));
}

QByteArray Styles::save() const
{
    return m_doc.toByteArray(-1);
}

QString Styles::localName(const QDomElement &e) const
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon >= 0 ? t.mid(colon + 1) : t;
}

QDomElement Styles::child(const QDomElement &parent, const QString &name) const
{
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name)
            return c;
    return QDomElement();
}

QDomElement Styles::createElement(const QString &name)
{
    return m_doc.createElement(m_prefix + name);
}

QDomElement Styles::section(const QString &name, bool create)
{
    QDomElement root = m_doc.documentElement();
    QDomElement found = child(root, name);
    if (!found.isNull() || !create)
        return found;
    QDomElement sec = createElement(name);
    sec.setAttribute(QStringLiteral("count"), 0);
    const int myIndex = kSectionOrder.indexOf(name);
    for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const int idx = kSectionOrder.indexOf(localName(c));
        if (idx > myIndex || idx < 0) {
            root.insertBefore(sec, c);
            return sec;
        }
    }
    root.appendChild(sec);
    return sec;
}

void Styles::reindex()
{
    auto collect = [this](const QString &sec, const QString &item, QVector<QDomElement> &out) {
        out.clear();
        const QDomElement s = child(m_doc.documentElement(), sec);
        for (QDomElement c = s.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            if (localName(c) == item)
                out.append(c);
    };
    collect(QStringLiteral("fonts"), QStringLiteral("font"), m_fonts);
    collect(QStringLiteral("fills"), QStringLiteral("fill"), m_fills);
    collect(QStringLiteral("borders"), QStringLiteral("border"), m_borders);
    collect(QStringLiteral("cellXfs"), QStringLiteral("xf"), m_xfs);
    m_numFmts.clear();
    const QDomElement nf = child(m_doc.documentElement(), QStringLiteral("numFmts"));
    for (QDomElement c = nf.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == QLatin1String("numFmt"))
            m_numFmts.insert(c.attribute(QStringLiteral("numFmtId")).toInt(),
                             c.attribute(QStringLiteral("formatCode")));
}

int Styles::appendTo(const QString &sectionName, QVector<QDomElement> &list, const QDomElement &element)
{
    QDomElement sec = section(sectionName, true);
    sec.appendChild(element);
    list.append(element);
    sec.setAttribute(QStringLiteral("count"), list.size());
    m_modified = true;
    return list.size() - 1;
}

QString Styles::builtinNumberFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

bool Styles::isDateFormatCode(const QString &code)
{
    // Drop quoted texts, escaped characters, fill/padding markers and
    // bracketed colours or conditions (elapsed-time brackets count as time).
    QString plain;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            const int end = code.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const int end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                break;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (inner == QLatin1String("h") || inner == QLatin1String("hh") || inner == QLatin1String("m")
                || inner == QLatin1String("mm") || inner == QLatin1String("s") || inner == QLatin1String("ss"))
                return true;
            i = end;
        } else {
            plain += c.toLower();
        }
    }
    if (plain == QLatin1String("general"))
        return false;
    for (QChar c : plain)
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')
            || c == QLatin1Char('h') || c == QLatin1Char('s'))
            return true;
    return false;
}

QString Styles::numberFormatOf(int xf) const
{
    if (xf < 0 || xf >= m_xfs.size())
        return builtinNumberFormat(0);
    const int id = m_xfs.at(xf).attribute(QStringLiteral("numFmtId"), QStringLiteral("0")).toInt();
    if (m_numFmts.contains(id))
        return m_numFmts.value(id);
    return builtinNumberFormat(id);
}

bool Styles::isDateStyle(int xf) const
{
    if (xf < 0 || xf >= m_xfs.size())
        return false;
    auto it = m_dateCache.constFind(xf);
    if (it != m_dateCache.constEnd())
        return it.value();
    const int id = m_xfs.at(xf).attribute(QStringLiteral("numFmtId"), QStringLiteral("0")).toInt();
    bool date;
    if (m_numFmts.contains(id))
        date = isDateFormatCode(m_numFmts.value(id));
    else
        date = (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36)
            || (id >= 50 && id <= 58);
    m_dateCache.insert(xf, date);
    return date;
}

int Styles::numberFormatId(const QString &code)
{
    for (int id : {0, 1, 2, 3, 4, 9, 10, 11, 49})
        if (builtinNumberFormat(id) == code)
            return id;
    for (auto it = m_numFmts.constBegin(); it != m_numFmts.constEnd(); ++it)
        if (it.value() == code)
            return it.key();
    int id = 164;
    if (!m_numFmts.isEmpty())
        id = qMax(id, m_numFmts.lastKey() + 1);
    QDomElement sec = section(QStringLiteral("numFmts"), true);
    QDomElement nf = createElement(QStringLiteral("numFmt"));
    nf.setAttribute(QStringLiteral("numFmtId"), id);
    nf.setAttribute(QStringLiteral("formatCode"), code);
    sec.appendChild(nf);
    m_numFmts.insert(id, code);
    sec.setAttribute(QStringLiteral("count"), m_numFmts.size());
    m_modified = true;
    return id;
}

QString Styles::argb(const QColor &c)
{
    return c.name(QColor::HexArgb).mid(1).toUpper();
}

QColor Styles::fromArgb(const QString &text)
{
    if (text.size() == 8) {
        bool ok = false;
        const uint v = text.toUInt(&ok, 16);
        if (ok)
            return QColor::fromRgba(v);
    } else if (text.size() == 6) {
        return QColor(QLatin1Char('#') + text);
    }
    return QColor();
}

int Styles::resolve(int baseXf, const Format &format, const QString &dateFormat)
{
    if (baseXf < 0 || baseXf >= m_xfs.size())
        baseXf = 0;
    const bool needDate = !dateFormat.isEmpty();
    if (format.isEmpty() && (!needDate || isDateStyle(baseXf)))
        return baseXf;
    if (baseXf == m_lastBase && dateFormat == m_lastDateFormat && format == m_lastFormat)
        return m_lastResult;
    m_lastBase = baseXf;
    m_lastFormat = format;
    m_lastDateFormat = dateFormat;
    m_lastResult = resolveUncached(baseXf, format, dateFormat);
    return m_lastResult;
}

int Styles::resolveUncached(int baseXf, const Format &format, const QString &dateFormat)
{
    const bool needDate = !dateFormat.isEmpty();
    const QString cacheKey = QString::number(baseXf) + QLatin1Char('|') + format.key()
        + QLatin1Char('|') + dateFormat;
    auto cached = m_cache.constFind(cacheKey);
    if (cached != m_cache.constEnd())
        return cached.value();

    QDomElement xf = m_xfs.at(baseXf).cloneNode(true).toElement();
    auto setApply = [&xf](const char *name) { xf.setAttribute(QLatin1String(name), 1); };

    // Number format.
    if (format.hasNumberFormat()) {
        xf.setAttribute(QStringLiteral("numFmtId"), numberFormatId(format.numberFormat()));
        setApply("applyNumberFormat");
    }
    if (needDate) {
        const int id = xf.attribute(QStringLiteral("numFmtId"), QStringLiteral("0")).toInt();
        const QString code = m_numFmts.contains(id) ? m_numFmts.value(id) : builtinNumberFormat(id);
        const bool builtinDate = !m_numFmts.contains(id) && ((id >= 14 && id <= 22) || (id >= 45 && id <= 47));
        if (!builtinDate && !isDateFormatCode(code)) {
            xf.setAttribute(QStringLiteral("numFmtId"), numberFormatId(dateFormat));
            setApply("applyNumberFormat");
        }
    }

    // Font.
    if (format.has(Format::PFontBold) || format.has(Format::PFontItalic) || format.has(Format::PFontSize)
        || format.has(Format::PFontName) || format.has(Format::PFontColor)) {
        const int fontId = xf.attribute(QStringLiteral("fontId"), QStringLiteral("0")).toInt();
        QDomElement font = m_fonts.value(qBound(0, fontId, m_fonts.size() - 1)).cloneNode(true).toElement();
        auto setFlag = [&](const QString &name, bool on) {
            QDomElement old = child(font, name);
            if (!old.isNull())
                font.removeChild(old);
            if (on)
                font.insertBefore(createElement(name), font.firstChild());
        };
        auto setVal = [&](const QString &name, const QString &attr, const QString &value) {
            QDomElement e = child(font, name);
            if (e.isNull()) {
                e = createElement(name);
                font.appendChild(e);
            }
            for (const QString &a : {QStringLiteral("val"), QStringLiteral("rgb"), QStringLiteral("theme"),
                                     QStringLiteral("indexed"), QStringLiteral("tint"), QStringLiteral("auto")})
                e.removeAttribute(a);
            e.setAttribute(attr, value);
        };
        if (format.has(Format::PFontItalic))
            setFlag(QStringLiteral("i"), format.fontItalic());
        if (format.has(Format::PFontBold))
            setFlag(QStringLiteral("b"), format.fontBold());
        if (format.has(Format::PFontSize))
            setVal(QStringLiteral("sz"), QStringLiteral("val"), QString::number(format.fontSize()));
        if (format.has(Format::PFontColor))
            setVal(QStringLiteral("color"), QStringLiteral("rgb"), argb(format.fontColor()));
        if (format.has(Format::PFontName))
            setVal(QStringLiteral("name"), QStringLiteral("val"), format.fontName());
        xf.setAttribute(QStringLiteral("fontId"), appendTo(QStringLiteral("fonts"), m_fonts, font));
        setApply("applyFont");
    }

    // Fill.
    if (format.has(Format::PFillColor)) {
        QDomElement fill = createElement(QStringLiteral("fill"));
        QDomElement pf = createElement(QStringLiteral("patternFill"));
        pf.setAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
        QDomElement fg = createElement(QStringLiteral("fgColor"));
        fg.setAttribute(QStringLiteral("rgb"), argb(format.patternBackgroundColor()));
        QDomElement bg = createElement(QStringLiteral("bgColor"));
        bg.setAttribute(QStringLiteral("indexed"), 64);
        pf.appendChild(fg);
        pf.appendChild(bg);
        fill.appendChild(pf);
        xf.setAttribute(QStringLiteral("fillId"), appendTo(QStringLiteral("fills"), m_fills, fill));
        setApply("applyFill");
    }

    // Borders.
    const QList<QPair<Format::Property, QString>> sides = {
        {Format::PBorderLeft, QStringLiteral("left")}, {Format::PBorderRight, QStringLiteral("right")},
        {Format::PBorderTop, QStringLiteral("top")}, {Format::PBorderBottom, QStringLiteral("bottom")}};
    bool borderChange = format.has(Format::PBorderColor);
    for (const auto &s : sides)
        borderChange = borderChange || format.has(s.first);
    if (borderChange) {
        const int borderId = xf.attribute(QStringLiteral("borderId"), QStringLiteral("0")).toInt();
        QDomElement border = m_borders.value(qBound(0, borderId, m_borders.size() - 1)).cloneNode(true).toElement();
        for (const auto &s : sides) {
            QDomElement side = child(border, s.second);
            if (side.isNull()) {
                side = createElement(s.second);
                const int myIndex = kBorderOrder.indexOf(s.second);
                QDomElement before;
                for (QDomElement c = border.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                    if (kBorderOrder.indexOf(localName(c)) > myIndex) {
                        before = c;
                        break;
                    }
                }
                if (before.isNull())
                    border.appendChild(side);
                else
                    border.insertBefore(side, before);
            }
            if (format.has(s.first)) {
                const int style = format.property(s.first).toInt();
                if (style <= 0 || style >= kBorderNames.size()) {
                    side.removeAttribute(QStringLiteral("style"));
                    while (!side.firstChild().isNull())
                        side.removeChild(side.firstChild());
                } else {
                    side.setAttribute(QStringLiteral("style"), kBorderNames.at(style));
                }
            }
            if (side.hasAttribute(QStringLiteral("style"))) {
                QDomElement color = child(side, QStringLiteral("color"));
                if (format.has(Format::PBorderColor)) {
                    if (!color.isNull())
                        side.removeChild(color);
                    color = createElement(QStringLiteral("color"));
                    color.setAttribute(QStringLiteral("rgb"), argb(format.borderColor()));
                    side.appendChild(color);
                } else if (color.isNull()) {
                    color = createElement(QStringLiteral("color"));
                    color.setAttribute(QStringLiteral("indexed"), 64);
                    side.appendChild(color);
                }
            }
        }
        xf.setAttribute(QStringLiteral("borderId"), appendTo(QStringLiteral("borders"), m_borders, border));
        setApply("applyBorder");
    }

    // Alignment.
    if (format.has(Format::PHAlign) || format.has(Format::PVAlign) || format.has(Format::PWrap)) {
        QDomElement al = child(xf, QStringLiteral("alignment"));
        if (al.isNull()) {
            al = createElement(QStringLiteral("alignment"));
            xf.insertBefore(al, xf.firstChild());
        }
        if (format.has(Format::PHAlign)) {
            const int h = format.property(Format::PHAlign).toInt();
            if (h <= 0 || h >= kHAlignNames.size())
                al.removeAttribute(QStringLiteral("horizontal"));
            else
                al.setAttribute(QStringLiteral("horizontal"), kHAlignNames.at(h));
        }
        if (format.has(Format::PVAlign)) {
            const int v = format.property(Format::PVAlign).toInt();
            if (v < 0 || v >= kVAlignNames.size() || v == Format::AlignBottom)
                al.removeAttribute(QStringLiteral("vertical"));
            else
                al.setAttribute(QStringLiteral("vertical"), kVAlignNames.at(v));
        }
        if (format.has(Format::PWrap)) {
            if (format.textWrap())
                al.setAttribute(QStringLiteral("wrapText"), 1);
            else
                al.removeAttribute(QStringLiteral("wrapText"));
        }
        setApply("applyAlignment");
    }

    const int index = appendTo(QStringLiteral("cellXfs"), m_xfs, xf);
    m_cache.insert(cacheKey, index);
    return index;
}

Format Styles::formatOf(int xf) const
{
    Format f;
    if (xf < 0 || xf >= m_xfs.size())
        return f;
    const QDomElement x = m_xfs.at(xf);
    const int numFmtId = x.attribute(QStringLiteral("numFmtId"), QStringLiteral("0")).toInt();
    if (numFmtId != 0)
        f.setNumberFormat(numberFormatOf(xf));

    const QDomElement font = m_fonts.value(x.attribute(QStringLiteral("fontId"), QStringLiteral("0")).toInt());
    if (!font.isNull()) {
        auto flagOn = [this](const QDomElement &e) {
            return !e.isNull() && e.attribute(QStringLiteral("val"), QStringLiteral("1")) != QLatin1String("0")
                && e.attribute(QStringLiteral("val")) != QLatin1String("false");
        };
        if (flagOn(child(font, QStringLiteral("b"))))
            f.setFontBold(true);
        if (flagOn(child(font, QStringLiteral("i"))))
            f.setFontItalic(true);
        const QDomElement sz = child(font, QStringLiteral("sz"));
        if (!sz.isNull())
            f.setFontSize(sz.attribute(QStringLiteral("val")).toDouble());
        const QDomElement name = child(font, QStringLiteral("name"));
        if (!name.isNull())
            f.setFontName(name.attribute(QStringLiteral("val")));
        const QDomElement color = child(font, QStringLiteral("color"));
        if (!color.isNull() && color.hasAttribute(QStringLiteral("rgb")))
            f.setFontColor(fromArgb(color.attribute(QStringLiteral("rgb"))));
    }

    const QDomElement fill = m_fills.value(x.attribute(QStringLiteral("fillId"), QStringLiteral("0")).toInt());
    const QDomElement pf = child(fill, QStringLiteral("patternFill"));
    if (!pf.isNull() && pf.attribute(QStringLiteral("patternType")) == QLatin1String("solid")) {
        const QDomElement fg = child(pf, QStringLiteral("fgColor"));
        if (fg.hasAttribute(QStringLiteral("rgb")))
            f.setPatternBackgroundColor(fromArgb(fg.attribute(QStringLiteral("rgb"))));
    }

    const QDomElement border = m_borders.value(x.attribute(QStringLiteral("borderId"), QStringLiteral("0")).toInt());
    if (!border.isNull()) {
        const QList<QPair<Format::Property, QString>> sides = {
            {Format::PBorderLeft, QStringLiteral("left")}, {Format::PBorderRight, QStringLiteral("right")},
            {Format::PBorderTop, QStringLiteral("top")}, {Format::PBorderBottom, QStringLiteral("bottom")}};
        for (const auto &s : sides) {
            const QDomElement side = child(border, s.second);
            const int style = kBorderNames.indexOf(side.attribute(QStringLiteral("style")));
            if (style > 0)
                f.setProperty(s.first, style);
            const QDomElement color = child(side, QStringLiteral("color"));
            if (style > 0 && color.hasAttribute(QStringLiteral("rgb")))
                f.setBorderColor(fromArgb(color.attribute(QStringLiteral("rgb"))));
        }
    }

    const QDomElement al = child(x, QStringLiteral("alignment"));
    if (!al.isNull()) {
        const int h = kHAlignNames.indexOf(al.attribute(QStringLiteral("horizontal")));
        if (h > 0)
            f.setHorizontalAlignment(Format::HorizontalAlignment(h));
        const int v = kVAlignNames.indexOf(al.attribute(QStringLiteral("vertical")));
        if (v >= 0 && v != Format::AlignBottom)
            f.setVerticalAlignment(Format::VerticalAlignment(v));
        const QString wrap = al.attribute(QStringLiteral("wrapText"));
        if (wrap == QLatin1String("1") || wrap == QLatin1String("true"))
            f.setTextWrap(true);
    }
    return f;
}

} // namespace QXlsx
