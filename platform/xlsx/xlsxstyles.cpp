/*
 * Holds a workbook's style sheet in two forms. The first is a compact summary of its number
 * formats, fonts, fills, borders and cell formats, built by a streaming pass in load(). The second
 * is a DOM of the whole sheet, parsed from the kept raw bytes only when something must be written.
 * formatOf, numberFormatOf and isDateStyle answer from the summary alone. resolve() clones DOM
 * entries of a base cell style, changes what a Format sets, and appends the results. appendTo then
 * re-reads each appended entry into the summary at the same index, so both forms stay aligned.
 * save() serialises the DOM.
 */
#include "xlsxstyles.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>

#include <type_traits>

namespace QXlsx {

namespace {

// Used by the constructor and, in ensureDom, in place of raw bytes that do not parse. It holds one
// font, two fills, one border and one cell format: the same defaults load() adds when a sheet
// lacks them.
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
// A border side created by resolveUncached goes before the first existing child that comes later
// in this list.
const QStringList kBorderOrder = {
    QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("left"), QStringLiteral("right"),
    QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("diagonal"),
    QStringLiteral("vertical"), QStringLiteral("horizontal")};
// The index in this list is the Format::BorderStyle value. indexOf gives -1 for a missing or
// unknown style name.
const QStringList kBorderNames = {
    QStringLiteral("none"), QStringLiteral("thin"), QStringLiteral("medium"), QStringLiteral("dashed"),
    QStringLiteral("dotted"), QStringLiteral("thick"), QStringLiteral("double"), QStringLiteral("hair"),
    QStringLiteral("mediumDashed"), QStringLiteral("dashDot"), QStringLiteral("mediumDashDot"),
    QStringLiteral("dashDotDot"), QStringLiteral("mediumDashDotDot"), QStringLiteral("slantDashDot")};
// The index is the Format::HorizontalAlignment value, so AlignHMerge is written as
// centerContinuous.
const QStringList kHAlignNames = {
    QStringLiteral("general"), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
    QStringLiteral("fill"), QStringLiteral("justify"), QStringLiteral("centerContinuous"),
    QStringLiteral("distributed")};
// The index is the Format::VerticalAlignment value.
const QStringList kVAlignNames = {
    QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom"), QStringLiteral("justify"),
    QStringLiteral("distributed")};

} // namespace

Styles::Styles()
{
    createDefault();
}

namespace {

// Strips any namespace prefix: "x:font" gives "font", and "font" stays as it is.
QStringRef styleLocalName(const QStringRef &qualified)
{
    const int colon = qualified.indexOf(QLatin1Char(':'));
    return colon >= 0 ? qualified.mid(colon + 1) : qualified;
}

// A flag is off only when val is "0" or "false". A bare <b/> with no val counts as on.
bool styleFlagOn(const QXmlStreamAttributes &a)
{
    const QStringRef v = a.value(QLatin1String("val"));
    return !(a.hasAttribute(QLatin1String("val")) && v == QLatin1String("0")) && v != QLatin1String("false");
}

// The sections whose entries are kept, with the element of an entry.
const char *const kKeptSections[][2] = {
    {"numFmts", "numFmt"}, {"fonts", "font"}, {"fills", "fill"}, {"borders", "border"}, {"cellXfs", "xf"}};

// The section's place in kKeptSections, or -1.
int styleKeptSection(const QStringRef &section)
{
    for (int i = 0; i < int(sizeof kKeptSections / sizeof kKeptSections[0]); ++i)
        if (section == QLatin1String(kKeptSections[i][0]))
            return i;
    return -1;
}

// The children of an entry that are read (of each name only the first
// counts): their place in this list, or -1 for any other child.
int styleReadChild(const QString &name)
{
    // The index doubles as a bit in keepItem's seen mask, so only the first child of each name is
    // read.
    static const char *const names[] = {"b",   "i",     "sz",  "name",   "color",    "patternFill",
                                        "left", "right", "top", "bottom", "alignment"};
    for (int i = 0; i < int(sizeof names / sizeof names[0]); ++i)
        if (name == QLatin1String(names[i]))
            return i;
    return -1;
}

} // namespace

// Resets both forms and every cache before reading, so a Styles object can be reloaded with
// another sheet.
bool Styles::load(const QByteArray &xml, QString *error)
{
    m_xfs.clear();
    m_fonts.clear();
    m_fills.clear();
    m_borders.clear();
    m_texts = TextPool();
    m_numFmts.clear();
    m_dateFormats.clear();
    m_doc = QDomDocument();
    m_domFonts.clear();
    m_domFills.clear();
    m_domBorders.clear();
    m_domXfs.clear();
    m_hasDom = false;
    m_prefix.clear();
    m_cache.clear();
    // No base index is ever -2 (resolve clamps bases to 0 or above), so the first resolve after a
    // load cannot hit the one-entry memo.
    m_lastBase = -2;
    m_modified = false;
    m_missingDefaults = false;
    // The bytes are kept so that ensureDom can build the DOM later, if a write ever needs it.
    m_raw = xml;
    QBuffer buffer(&m_raw);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    if (!readKept(reader)) {
        if (error)
            *error = QStringLiteral("%1, dòng %2").arg(reader.errorString()).arg(reader.lineNumber());
        return false;
    }
    // A style sheet without cell styles, fonts, borders or fills gets the
    // default ones (written into the file when it is saved).
    if (m_xfs.isEmpty())
        m_xfs.append(Xf());
    if (m_fonts.isEmpty()) {
        Font f;
        // The default font carries only a size, so formatOf reports size 11 and nothing else for
        // it.
        f.flags = Font::Size;
        f.size = 11;
        m_fonts.append(f);
    }
    if (m_borders.isEmpty())
        m_borders.append(Border());
    // Two fills to match the default sheet's none and gray125 pair. Neither has a colour, so
    // neither reports a fill.
    if (m_fills.isEmpty())
        m_fills << Fill() << Fill();
    // readKept set m_modified if any kept list was empty. Remembering that here lets ensureDom add
    // the same defaults to the DOM, so the indices of both forms agree.
    m_missingDefaults = m_modified;
    return true;
}

// The depth counts open elements. Depth 1 is the root, depth 2 the sections, and depth 3 their
// entries. Only entries of the expected name in the first section of each kept name reach
// keepItem. Everything else is read past without being kept.
bool Styles::readKept(QXmlStreamReader &xml)
{
    xml.setNamespaceProcessing(false);
    int depth = 0;
    QString item; // of the section being read, when it is the first of its name
    int seen = 0; // the kept sections met, one bit each
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringRef name = styleLocalName(xml.qualifiedName());
            if (depth == 1) {
                const QStringRef q = xml.qualifiedName();
                // The prefix is the qualified name minus the local one, so "x:styleSheet" gives
                // "x:". Elements created later reuse it.
                m_prefix = q.left(q.size() - name.size()).toString();
            } else if (depth == 2) {
                const int kept = styleKeptSection(name);
                // A second fonts or cellXfs section, or any section that is not kept, leaves item
                // empty, so its entries are skipped.
                item = kept >= 0 && !(seen & (1 << kept)) ? QString::fromLatin1(kKeptSections[kept][1]) : QString();
                if (kept >= 0)
                    seen |= 1 << kept;
            } else if (depth == 3 && !item.isEmpty() && name == item) {
                keepItem(xml, item);
                // keepItem consumes everything up to the entry's end tag, which this loop
                // therefore never sees, so the depth is taken back here.
                --depth;
            }
        } else if (xml.isEndElement()) {
            if (depth == 2)
                item.clear();
            --depth;
        }
    }
    // Any empty list will get defaults in load(), so the sheet counts as changed.
    if (m_xfs.isEmpty() || m_fonts.isEmpty() || m_borders.isEmpty() || m_fills.isEmpty())
        m_modified = true;
    return !xml.hasError();
}

void Styles::keepItem(QXmlStreamReader &xml, const QString &item)
{
    // The reader is at the item's start tag; it is left at its end tag.
    const QXmlStreamAttributes attrs = xml.attributes();
    // A missing or non-numeric attribute reads as 0.
    auto toInt = [&attrs](const char *name) { return attrs.value(QLatin1String(name)).toInt(); };
    Xf xf;
    Font font;
    Fill fill;
    // Per side of a border: style, colour given, colour valid, colour.
    struct Side {
        // A style of -1 marks a side that is absent or has an unknown style.
        int style = -1;
        bool color = false;
        QColor c;
    } sides[4];
    static const char *const sideNames[4] = {"left", "right", "top", "bottom"};
    if (item == QLatin1String("numFmt")) {
        // A repeated numFmtId replaces the earlier code.
        m_numFmts.insert(toInt("numFmtId"), attrs.value(QLatin1String("formatCode")).toString());
    } else if (item == QLatin1String("xf")) {
        // Missing ids read as 0, the first entry of each list.
        xf.numFmt = toInt("numFmtId");
        xf.font = toInt("fontId");
        xf.fill = toInt("fillId");
        xf.border = toInt("borderId");
    }
    // Child depth is counted from the entry. The entry's own end tag arrives at depth 0 and ends
    // the loop, leaving the reader on it.
    int seen = 0; // the children read, one bit each: the first of each name counts
    int depth = 0;
    int side = -1;  // of a border, the side being read
    bool solid = false;
    bool seenColor = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (depth == 0)
                break;
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        const QString name = styleLocalName(xml.qualifiedName()).toString();
        if (depth == 1) {
            // Each direct child starts afresh, so a colour is only taken from inside the child
            // that set solid or side. The children of skipped duplicates find both unset and are
            // ignored.
            side = -1;
            solid = false;
            seenColor = false;
            const int child = styleReadChild(name);
            if (child < 0 || (seen & (1 << child)))
                continue;
            seen |= 1 << child;
            const QXmlStreamAttributes a = xml.attributes();
            if (item == QLatin1String("font")) {
                if (name == QLatin1String("b") && styleFlagOn(a))
                    font.flags |= Font::Bold;
                else if (name == QLatin1String("i") && styleFlagOn(a))
                    font.flags |= Font::Italic;
                else if (name == QLatin1String("sz")) {
                    font.flags |= Font::Size;
                    font.size = a.value(QLatin1String("val")).toDouble();
                } else if (name == QLatin1String("name")) {
                    const QStringRef v = a.value(QLatin1String("val"));
                    font.flags |= Font::Name;
                    // The font name is cut to TextPool::maxLength, which keeps add()'s
                    // precondition on length.
                    font.name = m_texts.add(v.constData(), qMin(v.size(), TextPool::maxLength));
                } else if (name == QLatin1String("color") && a.hasAttribute(QLatin1String("rgb"))) {
                    // Only rgb colours are read. A theme or indexed colour leaves the font with no
                    // colour at all.
                    const QColor c = fromArgb(a.value(QLatin1String("rgb")).toString());
                    // Color records that a colour was given. ColorValid is added only when its
                    // text parses, so formatOf can report a given but unreadable colour as an
                    // invalid QColor.
                    font.flags |= Font::Color | (c.isValid() ? Font::ColorValid : 0);
                    font.color = c.rgba();
                }
            } else if (item == QLatin1String("fill")) {
                // Only solid patterns take a colour. Any other pattern leaves the fill colourless.
                solid = name == QLatin1String("patternFill")
                    && a.value(QLatin1String("patternType")) == QLatin1String("solid");
            } else if (item == QLatin1String("border")) {
                for (int s = 0; s < 4; ++s) {
                    if (name == QLatin1String(sideNames[s])) {
                        side = s;
                        sides[s].style = kBorderNames.indexOf(a.value(QLatin1String("style")).toString());
                    }
                }
            } else if (item == QLatin1String("xf") && name == QLatin1String("alignment")) {
                // A missing or unknown alignment gives -1, which formatOf does not report.
                xf.hAlign = qint8(kHAlignNames.indexOf(a.value(QLatin1String("horizontal")).toString()));
                xf.vAlign = qint8(kVAlignNames.indexOf(a.value(QLatin1String("vertical")).toString()));
                const QStringRef wrap = a.value(QLatin1String("wrapText"));
                xf.wrap = wrap == QLatin1String("1") || wrap == QLatin1String("true");
            }
        } else if (depth == 2 && !seenColor) {
            const QXmlStreamAttributes a = xml.attributes();
            if (item == QLatin1String("fill") && solid && name == QLatin1String("fgColor")) {
                seenColor = true;
                if (a.hasAttribute(QLatin1String("rgb"))) {
                    const QColor c = fromArgb(a.value(QLatin1String("rgb")).toString());
                    fill.color = true;
                    fill.valid = c.isValid();
                    fill.rgba = c.rgba();
                }
            } else if (item == QLatin1String("border") && side >= 0 && name == QLatin1String("color")) {
                seenColor = true;
                if (a.hasAttribute(QLatin1String("rgb"))) {
                    sides[side].color = true;
                    sides[side].c = fromArgb(a.value(QLatin1String("rgb")).toString());
                }
            }
        }
    }
    if (item == QLatin1String("xf")) {
        m_xfs.append(xf);
    } else if (item == QLatin1String("font")) {
        m_fonts.append(font);
    } else if (item == QLatin1String("fill")) {
        m_fills.append(fill);
    } else if (item == QLatin1String("border")) {
        // The border keeps a single colour. It is taken from the sides that have a style, and a
        // later side overwrites an earlier one: with a red thin left side and a blue thick bottom
        // side, the border's colour is blue.
        Border b;
        for (int s = 0; s < 4; ++s) {
            b.sides[s] = qint8(sides[s].style);
            if (sides[s].style > 0 && sides[s].color) {
                b.color = true;
                b.valid = sides[s].c.isValid();
                b.rgba = sides[s].c.rgba();
            }
        }
        m_borders.append(b);
    }
}

void Styles::createDefault()
{
    load(QByteArray(kDefaultStyles));
}

void Styles::ensureDom()
{
    if (m_hasDom)
        return;
    QDomDocument doc;
    // Parsed without namespace processing, so tag names keep their prefixes, just as in the
    // streaming pass.
    if (!doc.setContent(m_raw, false))
        doc.setContent(QByteArray(kDefaultStyles), false);
    m_doc = doc;
    m_hasDom = true;
    // From here on the DOM is the only full copy of the sheet.
    m_raw.clear();
    const QString root = m_doc.documentElement().tagName();
    const int colon = root.indexOf(QLatin1Char(':'));
    // The prefix includes the colon ("x:"), as in readKept.
    m_prefix = colon >= 0 ? root.left(colon + 1) : QString();
    reindex();
    // These defaults exist only in the summary until now. Adding them here puts them at the same
    // indices in the DOM.
    if (m_missingDefaults)
        addMissingDefaults();
}

// Appends a default entry to each DOM list that is empty, creating its section if needed and
// keeping its count attribute equal to the list's size.
void Styles::addMissingDefaults()
{
    // The entries load() added to what it keeps, now into the DOM itself.
    auto add = [this](const QString &sectionName, QVector<QDomElement> &list, const QDomElement &element) {
        QDomElement sec = section(sectionName, true);
        sec.appendChild(element);
        list.append(element);
        sec.setAttribute(QStringLiteral("count"), list.size());
    };
    if (m_domXfs.isEmpty()) {
        QDomElement xf = createElement(QStringLiteral("xf"));
        xf.setAttribute(QStringLiteral("numFmtId"), 0);
        xf.setAttribute(QStringLiteral("fontId"), 0);
        xf.setAttribute(QStringLiteral("fillId"), 0);
        xf.setAttribute(QStringLiteral("borderId"), 0);
        add(QStringLiteral("cellXfs"), m_domXfs, xf);
    }
    if (m_domFonts.isEmpty()) {
        QDomElement f = createElement(QStringLiteral("font"));
        QDomElement sz = createElement(QStringLiteral("sz"));
        sz.setAttribute(QStringLiteral("val"), 11);
        f.appendChild(sz);
        add(QStringLiteral("fonts"), m_domFonts, f);
    }
    if (m_domBorders.isEmpty()) {
        QDomElement b = createElement(QStringLiteral("border"));
        add(QStringLiteral("borders"), m_domBorders, b);
    }
    if (m_domFills.isEmpty()) {
        for (const char *p : {"none", "gray125"}) {
            QDomElement f = createElement(QStringLiteral("fill"));
            QDomElement pf = createElement(QStringLiteral("patternFill"));
            pf.setAttribute(QStringLiteral("patternType"), QLatin1String(p));
            f.appendChild(pf);
            add(QStringLiteral("fills"), m_domFills, f);
        }
    }
}

// Serialised with indent -1, so no whitespace is added between elements.
QByteArray Styles::save()
{
    ensureDom();
    return m_doc.toByteArray(-1);
}

QString Styles::localName(const QDomElement &e) const
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon >= 0 ? t.mid(colon + 1) : t;
}

// Returns the first child element with that local name, or a null element when there is none.
QDomElement Styles::child(const QDomElement &parent, const QString &name) const
{
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name)
            return c;
    return QDomElement();
}

// Uses the root's prefix so that new elements match the rest of the file.
QDomElement Styles::createElement(const QString &name)
{
    return m_doc.createElement(m_prefix + name);
}

// Finds a section of the root, or with create set adds an empty one. The new section goes before
// the first existing section that comes later in kSectionOrder or is not in it at all, otherwise
// at the end. For example, numFmts created in a sheet that starts with fonts becomes the first
// section.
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

// Lists the entries of the first section of each name in document order, so a list index is the id
// cells use. Number formats are not listed; they are looked up by id in m_numFmts.
void Styles::reindex()
{
    auto collect = [this](const QString &sec, const QString &item, QVector<QDomElement> &out) {
        out.clear();
        const QDomElement s = child(m_doc.documentElement(), sec);
        for (QDomElement c = s.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            if (localName(c) == item)
                out.append(c);
    };
    collect(QStringLiteral("fonts"), QStringLiteral("font"), m_domFonts);
    collect(QStringLiteral("fills"), QStringLiteral("fill"), m_domFills);
    collect(QStringLiteral("borders"), QStringLiteral("border"), m_domBorders);
    collect(QStringLiteral("cellXfs"), QStringLiteral("xf"), m_domXfs);
}

// Appends an entry to its section and its DOM list, and returns its index. The matching summary
// list is first cut or padded with defaults to exactly that index. keepItem's append then lands on
// the same index, whatever the summary held before.
int Styles::appendTo(const QString &sectionName, QVector<QDomElement> &list, const QDomElement &element)
{
    QDomElement sec = section(sectionName, true);
    sec.appendChild(element);
    list.append(element);
    sec.setAttribute(QStringLiteral("count"), list.size());
    m_modified = true;
    // What reading keeps of the new entry, read from its own text, at the
    // same index as in the DOM.
    const int index = list.size() - 1;
    const QString item = localName(element);
    auto pad = [index](auto &kept) {
        kept.resize(qMin(kept.size(), index));
        while (kept.size() < index)
            kept.append(typename std::decay_t<decltype(kept)>::value_type());
    };
    if (item == QLatin1String("xf"))
        pad(m_xfs);
    else if (item == QLatin1String("font"))
        pad(m_fonts);
    else if (item == QLatin1String("fill"))
        pad(m_fills);
    else if (item == QLatin1String("border"))
        pad(m_borders);
    // The new entry is re-read from its own serialised text through keepItem, so the summary
    // describes it exactly as load() would.
    QString text;
    QTextStream out(&text);
    element.save(out, -1);
    out.flush();
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        // The first start element is the entry itself, and keepItem consumes the rest of it.
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            keepItem(xml, item);
            break;
        }
    }
    return index;
}

// Returns the code of a built-in id that a file need not list, and an empty text for any other id,
// which isDateFormatCode reads as no date.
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

// Treats a code as a date or time when, outside quotes, escapes and brackets, it has d, m, y, h or
// s. For example, "yyyy-mm-dd" is a date, while "[Red]0.00" and "\"Days\"0" are not. The E of
// "0.00E+00" does not count.
bool Styles::isDateFormatCode(const QString &code)
{
    // Drop quoted texts, escaped characters, fill/padding markers and
    // bracketed colours or conditions (elapsed-time brackets count as time).
    QString plain;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            const int end = code.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote or bracket ends the scan, and only what came before it is judged.
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after a backslash, underscore or star is skipped, so "0.0_)"
            // contributes only "0.0".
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

// An index out of range reads as "General". A code listed in the file wins over a built-in one
// with the same id, and an unknown id gives an empty text.
QString Styles::numberFormatOf(int xf) const
{
    if (xf < 0 || xf >= m_xfs.size())
        return builtinNumberFormat(0);
    const int id = m_xfs.at(xf).numFmt;
    if (m_numFmts.contains(id))
        return m_numFmts.value(id);
    return builtinNumberFormat(id);
}

bool Styles::isDateStyle(int xf) const
{
    if (xf < 0 || xf >= m_xfs.size())
        return false;
    const Xf &x = m_xfs.at(xf);
    // The answer is cached in the Xf itself; -1 means it has not yet been worked out.
    // numberFormatId resets the cache.
    if (x.date < 0)
        x.date = isDateNumberFormat(x.numFmt);
    return x.date;
}

bool Styles::isDateNumberFormat(int id) const
{
    const auto code = m_numFmts.constFind(id);
    if (code == m_numFmts.constEnd())
        return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
    // A format may be as long as a tag may be (a million characters) and
    // named by every cell style: each is gone through once.
    auto known = m_dateFormats.constFind(id);
    if (known == m_dateFormats.constEnd())
        known = m_dateFormats.insert(id, isDateFormatCode(code.value()));
    return known.value();
}

// Returns the id of a code: first one of these built-in ones, then any code the file already
// lists, otherwise a new id. Other built-in codes, such as "mm-dd-yy", get a custom id. The new id
// is at least 164 and one past the highest listed id, so with 164 and 170 listed it is 171.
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
    ensureDom();
    // A cached answer of "not a date" could now be stale for any cell style, so all of them are
    // worked out again.
    for (const Xf &x : qAsConst(m_xfs))
        x.date = -1; // a cell style may name the new number format
    m_dateFormats.remove(id);
    QDomElement sec = section(QStringLiteral("numFmts"), true);
    QDomElement nf = createElement(QStringLiteral("numFmt"));
    nf.setAttribute(QStringLiteral("numFmtId"), id);
    nf.setAttribute(QStringLiteral("formatCode"), code);
    sec.appendChild(nf);
    m_numFmts.insert(id, code);
    // The count attribute follows the map, which holds every listed id once.
    sec.setAttribute(QStringLiteral("count"), m_numFmts.size());
    m_modified = true;
    return id;
}

// Drops the leading '#', so opaque red gives "FFFF0000".
QString Styles::argb(const QColor &c)
{
    return c.name(QColor::HexArgb).mid(1).toUpper();
}

// Eight hex digits are read as ARGB. Six digits are read as an opaque RGB colour. Anything else,
// including non-hex text, gives an invalid QColor.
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
    // Nothing to change: an empty Format with no date wanted, or a base that already shows dates,
    // keeps the base index, and no entry is added.
    if (format.isEmpty() && (!needDate || isDateStyle(baseXf)))
        return baseXf;
    // A one-entry memo for runs of cells written with the same style, which skips building the
    // cache key.
    if (baseXf == m_lastBase && dateFormat == m_lastDateFormat && format == m_lastFormat)
        return m_lastResult;
    m_lastBase = baseXf;
    m_lastFormat = format;
    m_lastDateFormat = dateFormat;
    m_lastResult = resolveUncached(baseXf, format, dateFormat);
    return m_lastResult;
}

// Builds a new cell format from a copy of the base one, overriding only what the Format sets. It
// adds new font, fill and border entries as needed and appends the result. The full cache returns
// the same index for the same base, Format and date format, so repeated calls add nothing.
int Styles::resolveUncached(int baseXf, const Format &format, const QString &dateFormat)
{
    const bool needDate = !dateFormat.isEmpty();
    const QString cacheKey = QString::number(baseXf) + QLatin1Char('|') + format.key()
        + QLatin1Char('|') + dateFormat;
    auto cached = m_cache.constFind(cacheKey);
    if (cached != m_cache.constEnd())
        return cached.value();

    ensureDom();
    // A base beyond the DOM's list falls back to the first cell format.
    if (baseXf >= m_domXfs.size())
        baseXf = 0;
    QDomElement xf = m_domXfs.at(baseXf).cloneNode(true).toElement();
    auto setApply = [&xf](const char *name) { xf.setAttribute(QLatin1String(name), 1); };

    // Number format.
    if (format.hasNumberFormat()) {
        // The number format is set before the date check, so that check sees it. If the Format
        // sets "0.00" and a date format is wanted, id 2 is not a date, and the date format
        // replaces it.
        xf.setAttribute(QStringLiteral("numFmtId"), numberFormatId(format.numberFormat()));
        setApply("applyNumberFormat");
    }
    if (needDate) {
        const int id = xf.attribute(QStringLiteral("numFmtId"), QStringLiteral("0")).toInt();
        // Ids the file does not list count as dates in these two ranges, or when their built-in
        // code reads as a date.
        const bool date = m_numFmts.contains(id)
            ? isDateNumberFormat(id)
            : (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || isDateFormatCode(builtinNumberFormat(id));
        if (!date) {
            xf.setAttribute(QStringLiteral("numFmtId"), numberFormatId(dateFormat));
            setApply("applyNumberFormat");
        }
    }

    // Font.
    if (format.has(Format::PFontBold) || format.has(Format::PFontItalic) || format.has(Format::PFontSize)
        || format.has(Format::PFontName) || format.has(Format::PFontColor)) {
        const int fontId = xf.attribute(QStringLiteral("fontId"), QStringLiteral("0")).toInt();
        // The base font's id is clamped into the list. The copy is then changed and appended as a
        // new entry, leaving the base font as it was.
        QDomElement font = m_domFonts.value(qBound(0, fontId, m_domFonts.size() - 1)).cloneNode(true).toElement();
        auto setFlag = [&](const QString &name, bool on) {
            QDomElement old = child(font, name);
            if (!old.isNull())
                font.removeChild(old);
            // A flag that is on goes first in the font. Italic is set before bold, so a bold
            // italic font lists b before i.
            if (on)
                font.insertBefore(createElement(name), font.firstChild());
        };
        auto setVal = [&](const QString &name, const QString &attr, const QString &value) {
            QDomElement e = child(font, name);
            if (e.isNull()) {
                e = createElement(name);
                font.appendChild(e);
            }
            // Every value and colour attribute is cleared first, so a theme colour or tint does
            // not survive next to the new rgb.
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
        xf.setAttribute(QStringLiteral("fontId"), appendTo(QStringLiteral("fonts"), m_domFonts, font));
        setApply("applyFont");
    }

    // Fill.
    if (format.has(Format::PFillColor)) {
        // The fill is built afresh, not copied, so the base fill's pattern is replaced by a solid
        // one in the given colour.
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
        xf.setAttribute(QStringLiteral("fillId"), appendTo(QStringLiteral("fills"), m_domFills, fill));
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
        // The base border is copied, so the sides the Format does not set keep their style and
        // colour.
        QDomElement border = m_domBorders.value(qBound(0, borderId, m_domBorders.size() - 1)).cloneNode(true).toElement();
        for (const auto &s : sides) {
            QDomElement side = child(border, s.second);
            // Each of the four sides is created if absent, in the order kBorderOrder gives the
            // file.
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
                // BorderNone, or a value with no name, clears the side of its style and its
                // colour.
                if (style <= 0 || style >= kBorderNames.size()) {
                    side.removeAttribute(QStringLiteral("style"));
                    while (!side.firstChild().isNull())
                        side.removeChild(side.firstChild());
                } else {
                    side.setAttribute(QStringLiteral("style"), kBorderNames.at(style));
                }
            }
            // Only sides that have a style get a colour. A border colour set alone recolours every
            // side that already has a style. A styled side with no colour gets the indexed one.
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
        xf.setAttribute(QStringLiteral("borderId"), appendTo(QStringLiteral("borders"), m_domBorders, border));
        setApply("applyBorder");
    }

    // Alignment.
    if (format.has(Format::PHAlign) || format.has(Format::PVAlign) || format.has(Format::PWrap)) {
        QDomElement al = child(xf, QStringLiteral("alignment"));
        if (al.isNull()) {
            al = createElement(QStringLiteral("alignment"));
            // Alignment goes first among the format's children.
            xf.insertBefore(al, xf.firstChild());
        }
        if (format.has(Format::PHAlign)) {
            const int h = format.property(Format::PHAlign).toInt();
            // General, the default, is written as no attribute.
            if (h <= 0 || h >= kHAlignNames.size())
                al.removeAttribute(QStringLiteral("horizontal"));
            else
                al.setAttribute(QStringLiteral("horizontal"), kHAlignNames.at(h));
        }
        if (format.has(Format::PVAlign)) {
            const int v = format.property(Format::PVAlign).toInt();
            // Bottom, the default, is written as no attribute, like unknown values.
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

    const int index = appendTo(QStringLiteral("cellXfs"), m_domXfs, xf);
    m_cache.insert(cacheKey, index);
    return index;
}

// Rebuilds a Format from the summary, setting only what differs from the defaults: number format
// 0, unset font flags, colourless fills, unstyled sides, general and bottom alignment and no wrap
// are all left out. An index out of range gives an empty Format.
Format Styles::formatOf(int xf) const
{
    Format f;
    if (xf < 0 || xf >= m_xfs.size())
        return f;
    const Xf &x = m_xfs.at(xf);
    // An unknown non-zero id sets an empty code, which still counts as set.
    if (x.numFmt != 0)
        f.setNumberFormat(numberFormatOf(xf));

    if (x.font >= 0 && x.font < m_fonts.size()) {
        const Font &font = m_fonts.at(x.font);
        if (font.flags & Font::Bold)
            f.setFontBold(true);
        if (font.flags & Font::Italic)
            f.setFontItalic(true);
        if (font.flags & Font::Size)
            f.setFontSize(font.size);
        if (font.flags & Font::Name)
            f.setFontName(m_texts.text(font.name));
        if (font.flags & Font::Color)
            f.setFontColor((font.flags & Font::ColorValid) ? QColor::fromRgba(font.color) : QColor());
    }

    if (x.fill >= 0 && x.fill < m_fills.size() && m_fills.at(x.fill).color) {
        const Fill &fill = m_fills.at(x.fill);
        f.setPatternBackgroundColor(fill.valid ? QColor::fromRgba(fill.rgba) : QColor());
    }

    if (x.border >= 0 && x.border < m_borders.size()) {
        const Border &b = m_borders.at(x.border);
        const Format::Property sides[4] = {Format::PBorderLeft, Format::PBorderRight, Format::PBorderTop,
                                           Format::PBorderBottom};
        for (int s = 0; s < 4; ++s)
            if (b.sides[s] > 0)
                f.setProperty(sides[s], int(b.sides[s]));
        // The border's single colour is reported for all of its sides.
        if (b.color)
            f.setBorderColor(b.valid ? QColor::fromRgba(b.rgba) : QColor());
    }

    if (x.hAlign > 0)
        f.setHorizontalAlignment(Format::HorizontalAlignment(x.hAlign));
    if (x.vAlign >= 0 && x.vAlign != Format::AlignBottom)
        f.setVerticalAlignment(Format::VerticalAlignment(x.vAlign));
    if (x.wrap)
        f.setTextWrap(true);
    return f;
}

} // namespace QXlsx
