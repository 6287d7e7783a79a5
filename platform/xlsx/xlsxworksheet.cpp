#include "xlsxworksheet.h"
#include "xlsxcellreference.h"
#include "xlsxlimits.h"
#include "xlsxstyles.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace QXlsx {

namespace {

const char *const kNewSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
    "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
    "</worksheet>";

QString readElementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Text of an inline or shared string item: its <t> parts, without phonetic runs.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    const QStringRef end = xml.name();
    const QString endName = end.toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText();
            }
        }
    }
    return text;
}

// The kinds of the "t" attribute of a cell; anything unknown reads as a number.
enum class CellType { Number, Shared, InlineString, FormulaString, Boolean, Error, IsoDate };

CellType cellTypeOf(const QStringRef &t)
{
    if (t == QLatin1String("s"))
        return CellType::Shared;
    if (t == QLatin1String("inlineStr"))
        return CellType::InlineString;
    if (t == QLatin1String("str"))
        return CellType::FormulaString;
    if (t == QLatin1String("b"))
        return CellType::Boolean;
    if (t == QLatin1String("e"))
        return CellType::Error;
    if (t == QLatin1String("d"))
        return CellType::IsoDate;
    return CellType::Number;
}

// The column of a cell reference such as "AB12"; 0 when it is not one.
int columnOfReference(const QStringRef &ref)
{
    const QChar *c = ref.constData();
    const int n = ref.size();
    int i = 0;
    int column = 0;
    while (i < n && i < 3 && ((c[i] >= QLatin1Char('A') && c[i] <= QLatin1Char('Z'))))
        column = column * 26 + (c[i++].unicode() - 'A' + 1);
    const int letters = i;
    int digits = 0;
    int row = 0;
    while (i < n && digits < 8 && c[i] >= QLatin1Char('0') && c[i] <= QLatin1Char('9')) {
        row = row * 10 + (c[i++].unicode() - '0');
        ++digits;
    }
    if (i == n && letters > 0 && digits > 0 && digits <= 7 && row > 0)
        return column;
    // Anything unusual ($, lower case...) the general parser decides.
    const CellReference general(ref.toString());
    return general.isValid() ? general.column() : 0;
}

// The number in a <v> element (the reader at its start tag, left at its end
// tag). The text is parsed where the reader holds it; only a value split
// into several pieces (CDATA, comments) is put together first.
double readNumber(QXmlStreamReader &xml, bool *ok)
{
    *ok = false;
    double number = 0;
    int pieces = 0;
    QString joined;
    char first[64];
    int firstSize = -1; // the first piece kept in `first`, else in `joined`
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            const QStringRef text = xml.text();
            if (pieces == 0) {
                number = text.toDouble(ok);
                if (text.size() <= int(sizeof first)) {
                    firstSize = text.size();
                    for (int i = 0; i < text.size() && firstSize >= 0; ++i) {
                        if (text.at(i).unicode() >= 0x80)
                            firstSize = -1;
                        else
                            first[i] = char(text.at(i).unicode());
                    }
                }
                if (firstSize < 0)
                    joined = text.toString();
            } else {
                if (pieces == 1 && firstSize >= 0)
                    joined = QString::fromLatin1(first, firstSize);
                joined += text;
                number = joined.toDouble(ok);
            }
            ++pieces;
        } else if (xml.isEndElement()) {
            break;
        } else if (xml.isStartElement()) {
            xml.raiseError(QStringLiteral("Expected character data."));
            *ok = false;
            break;
        }
    }
    return number;
}

bool truthy(const QStringRef &v)
{
    return v == QLatin1String("1") || v == QLatin1String("true");
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An element's start tag in XML bytes: the first "<name" or "<prefix:name"
// from `from` on whose name ends there.
struct Tag {
    int start = -1;       // at '<'
    int end = -1;         // after '>'
    bool empty = false;   // "<name .../>"
    QByteArray prefix;    // "x:" or empty
};

Tag findTag(const QByteArray &xml, const char *localName, int from, int until = -1)
{
    Tag tag;
    const int len = int(qstrlen(localName));
    if (until < 0)
        until = xml.size();
    int at = from;
    while ((at = xml.indexOf(localName, at)) >= 0 && at < until) {
        const int after = at + len;
        const char next = after < xml.size() ? xml.at(after) : '\0';
        if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\n' || next == '\r') {
            int lt = at - 1;
            QByteArray prefix;
            if (lt >= 0 && xml.at(lt) == ':') {
                int p = lt - 1;
                while (p >= 0 && isNameChar(xml.at(p)))
                    --p;
                if (p < lt - 1) {
                    prefix = xml.mid(p + 1, lt - p);
                    lt = p;
                }
            }
            if (lt >= 0 && xml.at(lt) == '<') {
                const int gt = xml.indexOf('>', after);
                if (gt < 0)
                    return tag;
                tag.start = lt;
                tag.end = gt + 1;
                tag.empty = xml.at(gt - 1) == '/';
                tag.prefix = prefix;
                return tag;
            }
        }
        at = after;
    }
    return tag;
}

// The end of an element whose start tag is `tag`: after its end tag, or
// after the start tag itself when that is empty; -1 when it is not closed.
int elementEnd(const QByteArray &xml, const Tag &tag, const char *localName)
{
    if (tag.empty)
        return tag.end;
    const QByteArray closeTag = "</" + tag.prefix + localName + '>';
    const int close = xml.indexOf(closeTag, tag.end);
    return close < 0 ? -1 : close + closeTag.size();
}

// Why a sheet is not read further: the messages of the bounds it checks.
QString rowBeyondLimit(const QString &sheet, qint64 row)
{
    return QStringLiteral("trang \"%1\" có hàng %2, Excel chỉ có %3 hàng")
        .arg(sheet, Limits::number(row), Limits::number(Limits::maxRows));
}

QString columnBeyondLimit(const QString &sheet, int row, qint64 column)
{
    return QStringLiteral("hàng %1 của trang \"%2\" có cột thứ %3, Excel chỉ có %4 cột")
        .arg(Limits::number(row), sheet, Limits::number(column), Limits::number(Limits::maxColumns));
}

// A text of the cell (row, column), or of the row itself when column is 0.
QString textBeyondLimit(const QString &sheet, int row, int column)
{
    const QString where = column > 0 && row > 0
                              ? QStringLiteral("ô %1").arg(CellReference(row, column).toString())
                              : QStringLiteral("hàng %1").arg(Limits::number(row));
    return QStringLiteral("%1 của trang \"%2\" có chữ dài hơn %3 ký tự, giới hạn của một ô Excel")
        .arg(where, sheet, Limits::number(Limits::maxTextLength));
}

QString sharedStringMissing(const QString &sheet, int row, int column, const QString &index, int count)
{
    return QStringLiteral("ô %1 của trang \"%2\" trỏ tới chuỗi dùng chung số %3, sổ chỉ có %4 chuỗi")
        .arg(CellReference(row, column).toString(), sheet, index, Limits::number(count));
}

QString tooManyCells()
{
    return QStringLiteral("sổ có hơn %1 ô, quá giới hạn %1 ô").arg(Limits::number(Limits::maxCells));
}

} // namespace

// The rows of a sheet part in the form workbook programs write them, read
// straight from the UTF-8 bytes: <row ...><c r s t><f>..</f><v>..</v></c>
// or <c ... t="inlineStr"><is><t>..</t></is></c>, unprefixed, with the five
// XML entities and character references. Anything else (comments, CDATA,
// rich text, unknown elements, line ends that XML would normalise) makes
// scan() return false, and the caller reads the part with the XML reader.
// A part beyond the bounds of xlsxlimits.h makes it return false with
// refusal() saying why: the reader would refuse it the same way.
class RowScanner
{
public:
    RowScanner(const char *begin, const char *end, const QStringList &sharedStrings, const Styles *styles,
               const bool *date1904, const QString &sheet, qint64 *cellsLeft)
        : p(begin), m_end(end), m_sst(sharedStrings), m_styles(styles), m_date1904(date1904), m_sheet(sheet),
          m_cellsLeft(cellsLeft)
    {
    }

    QString refusal() const { return m_refusal; }

    bool scan(QMap<int, Worksheet::Row> &rows)
    {
        rows.clear();
        int currentRow = 0;
        for (;;) {
            skipSpace();
            if (p >= m_end)
                return true;
            if (!startTag("row"))
                return false;
            Attrs attrs;
            bool empty = false;
            if (!readAttributes(&attrs, &empty))
                return false;
            int r = currentRow + 1;
            m_row = r;
            m_column = 0;
            Worksheet::Row row;
            bool customFormat = false;
            QString rowStyle;
            for (const auto &a : attrs) {
                if (a.first == QLatin1String("r")) {
                    const qint64 n = a.second.toLongLong(); // as the reader: a bad number counts as 0
                    if (n > Limits::maxRows)
                        return refuse(rowBeyondLimit(m_sheet, n));
                    r = int(n);
                    continue;
                }
                if (a.first == QLatin1String("spans"))
                    continue;
                row.attributes.append(a.first, a.second);
                if (a.first == QLatin1String("customFormat"))
                    customFormat = truthy(QStringRef(&a.second));
                else if (a.first == QLatin1String("s"))
                    rowStyle = a.second;
            }
            if (customFormat)
                row.style = rowStyle.toInt();
            if (r > Limits::maxRows)
                return refuse(rowBeyondLimit(m_sheet, r));
            if (!spend(row.attributes.size()))
                return false;
            currentRow = r;
            m_row = r;
            auto it = rows.find(r);
            if (it == rows.end()) {
                it = rows.insert(rows.end(), r, row);
            } else {
                // A repeated row number: its attributes add to the first one.
                for (const QXmlStreamAttribute &a : row.attributes)
                    it->attributes.append(a);
                if (customFormat)
                    it->style = row.style;
            }
            if (empty)
                continue;
            if (!readCells(it.value()))
                return false;
        }
    }

private:
    using Attrs = QVector<QPair<QString, QString>>;

    bool readCells(Worksheet::Row &row)
    {
        int currentColumn = 0;
        for (;;) {
            skipSpace();
            if (endTag("row"))
                return true;
            if (!startTag("c"))
                return false;
            int column = currentColumn + 1;
            int style = -1;
            bool hasStyle = false;
            CellType type = CellType::Number;
            bool empty = false;
            m_column = column;
            // The three attributes a cell has, without building a list.
            for (;;) {
                skipSpace();
                if (p >= m_end)
                    return false;
                if (*p == '>') {
                    ++p;
                    break;
                }
                if (*p == '/') {
                    if (p + 1 >= m_end || p[1] != '>')
                        return false;
                    p += 2;
                    empty = true;
                    break;
                }
                const char *nameStart = p;
                while (p < m_end && isNameByte(*p))
                    ++p;
                const QLatin1String name(nameStart, int(p - nameStart));
                const char *vBegin, *vEnd;
                if (name.size() == 0 || !attributeValue(&vBegin, &vEnd))
                    return false;
                if (name == QLatin1String("r")) {
                    const int c = columnOf(vBegin, vEnd);
                    if (c > 0)
                        column = m_column = c;
                } else if (name == QLatin1String("s")) {
                    bool ok = false;
                    style = int(asciiInteger(vBegin, vEnd, &ok));
                    if (!ok)
                        return false;
                    hasStyle = true;
                } else if (name == QLatin1String("t")) {
                    QString t;
                    if (!decode(vBegin, vEnd, &t, true))
                        return false;
                    type = cellTypeOf(QStringRef(&t));
                }
            }
            if (column > Limits::maxColumns)
                return refuse(columnBeyondLimit(m_sheet, m_row, column));
            currentColumn = column;
            const int cellsBefore = row.cells.size();
            Cell &cell = row.cells[column];
            if (row.cells.size() != cellsBefore && !spend(1))
                return false;
            cell.m_styles = m_styles;
            cell.m_date1904 = m_date1904;
            if (hasStyle)
                cell.m_style = style;
            QString v;
            double number = 0;
            bool numberOk = false;
            bool hasV = false;
            bool hasInline = false;
            QString inlineText;
            while (!empty) {
                skipSpace();
                if (endTag("c"))
                    break;
                if (startTag("v")) {
                    bool vEmpty = false;
                    if (!expectTagEnd(&vEmpty))
                        return false;
                    hasV = true;
                    if (vEmpty)
                        continue;
                    const char *tBegin = p;
                    while (p < m_end && *p != '<')
                        ++p;
                    const char *tEnd = p;
                    if (!endTag("v"))
                        return false;
                    if (type == CellType::Number && plainNumber(tBegin, tEnd)) {
                        number = numberOf(tBegin, tEnd, &numberOk);
                    } else {
                        if (!decode(tBegin, tEnd, &v, false))
                            return false;
                        if (type == CellType::Number)
                            number = v.toDouble(&numberOk);
                    }
                } else if (startTag("f")) {
                    Attrs attrs;
                    bool fEmpty = false;
                    if (!readAttributes(&attrs, &fEmpty))
                        return false;
                    cell.m_hasFormula = true;
                    for (const auto &a : attrs)
                        cell.m_formulaAttrs.append(a.first, a.second);
                    if (!fEmpty && !readText("f", &cell.m_formula))
                        return false;
                } else if (startTag("is")) {
                    bool isEmpty = false;
                    if (!expectTagEnd(&isEmpty))
                        return false;
                    hasInline = true;
                    inlineText.clear();
                    while (!isEmpty) {
                        skipSpace();
                        if (endTag("is"))
                            break;
                        if (!startTag("t"))
                            return false;
                        Attrs tAttrs;
                        bool tEmpty = false;
                        if (!readAttributes(&tAttrs, &tEmpty))
                            return false;
                        QString part;
                        if (!tEmpty && !readText("t", &part))
                            return false;
                        if (inlineText.size() + part.size() > Limits::maxTextLength)
                            return refuse(textBeyondLimit(m_sheet, m_row, m_column));
                        inlineText += part;
                    }
                } else {
                    return false;
                }
            }
            if (type == CellType::InlineString || hasInline) {
                cell.m_kind = Cell::InlineString;
                cell.m_text = inlineText;
            } else if (!hasV) {
                cell.m_kind = Cell::Blank;
            } else if (type == CellType::Shared) {
                bool ok = false;
                const int idx = v.toInt(&ok);
                if (!ok || idx < 0 || idx >= m_sst.size())
                    return refuse(sharedStringMissing(m_sheet, m_row, column, v, m_sst.size()));
                cell.m_kind = Cell::SharedString;
                cell.m_sst = idx;
                cell.m_text = m_sst.at(idx);
            } else if (type == CellType::FormulaString) {
                cell.m_kind = Cell::FormulaString;
                cell.m_text = v;
            } else if (type == CellType::Boolean) {
                cell.m_kind = Cell::Boolean;
                cell.m_number = truthy(QStringRef(&v)) ? 1 : 0;
            } else if (type == CellType::Error) {
                cell.m_kind = Cell::Error;
                cell.m_text = v;
            } else if (type == CellType::IsoDate) {
                cell.m_kind = Cell::IsoDate;
                cell.m_text = v;
            } else {
                cell.m_number = number;
                cell.m_kind = numberOk ? Cell::Number : Cell::Blank;
            }
        }
    }

    static bool isNameByte(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
            || c == '-' || c == '.';
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

    void skipSpace()
    {
        while (p < m_end && isSpace(*p))
            ++p;
    }

    // "<name" followed by the end of the name; p after the name.
    bool startTag(const char *name)
    {
        const int n = int(qstrlen(name));
        if (m_end - p < n + 2 || p[0] != '<' || memcmp(p + 1, name, size_t(n)) != 0)
            return false;
        const char next = p[n + 1];
        if (!(next == '>' || next == '/' || isSpace(next)))
            return false;
        p += n + 1;
        return true;
    }

    bool endTag(const char *name)
    {
        const int n = int(qstrlen(name));
        if (m_end - p < n + 3 || p[0] != '<' || p[1] != '/' || memcmp(p + 2, name, size_t(n)) != 0)
            return false;
        const char *q = p + n + 2;
        while (q < m_end && isSpace(*q))
            ++q;
        if (q >= m_end || *q != '>')
            return false;
        p = q + 1;
        return true;
    }

    // The end of a start tag without attributes.
    bool expectTagEnd(bool *empty)
    {
        Attrs attrs;
        return readAttributes(&attrs, empty) && attrs.isEmpty();
    }

    bool attributeValue(const char **begin, const char **end)
    {
        skipSpace();
        if (p >= m_end || *p != '=')
            return false;
        ++p;
        skipSpace();
        if (p >= m_end || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        *begin = p;
        while (p < m_end && *p != quote) {
            if (*p == '<' || *p == '\t' || *p == '\n' || *p == '\r')
                return false; // not well-formed, or normalised by XML
            ++p;
        }
        if (p >= m_end)
            return false;
        *end = p++;
        return true;
    }

    bool readAttributes(Attrs *attrs, bool *empty)
    {
        for (;;) {
            const char *before = p;
            skipSpace();
            if (p >= m_end)
                return false;
            if (*p == '>') {
                ++p;
                *empty = false;
                return true;
            }
            if (*p == '/') {
                if (p + 1 >= m_end || p[1] != '>')
                    return false;
                p += 2;
                *empty = true;
                return true;
            }
            if (p == before)
                return false; // attributes are separated by white space
            const char *nameStart = p;
            while (p < m_end && isNameByte(*p))
                ++p;
            if (p == nameStart)
                return false;
            const QString name = QString::fromLatin1(nameStart, int(p - nameStart));
            const char *vBegin, *vEnd;
            if (!attributeValue(&vBegin, &vEnd))
                return false;
            QString value;
            if (!decode(vBegin, vEnd, &value, true))
                return false;
            for (const auto &a : *attrs)
                if (a.first == name)
                    return false; // a repeated attribute is an error
            attrs->append(qMakePair(name, value));
        }
    }

    // Character data up to "</name>".
    bool readText(const char *name, QString *out)
    {
        const char *begin = p;
        while (p < m_end && *p != '<')
            ++p;
        const char *end = p;
        return endTag(name) && decode(begin, end, out, false);
    }

    // UTF-8 text with entity and character references resolved. A text
    // longer than a cell may hold is refused; one whose bytes alone show it
    // (each character takes at most ten, as a reference) before decoding.
    bool decode(const char *begin, const char *end, QString *out, bool attribute)
    {
        if (end - begin > qint64(Limits::maxTextLength) * 10)
            return refuse(textBeyondLimit(m_sheet, m_row, m_column));
        if (!decodeText(begin, end, out))
            return false;
        Q_UNUSED(attribute);
        if (out->size() > Limits::maxTextLength)
            return refuse(textBeyondLimit(m_sheet, m_row, m_column));
        return true;
    }

    bool decodeText(const char *begin, const char *end, QString *out)
    {
        const char *amp = static_cast<const char *>(memchr(begin, '&', size_t(end - begin)));
        for (const char *q = begin; q < end; ++q) {
            // Line ends XML would normalise, characters it cannot carry, "]]>".
            const uchar c = uchar(*q);
            if ((c < 0x20 && c != '\t' && c != '\n') || (c == '>' && q >= begin + 2 && q[-1] == ']' && q[-2] == ']'))
                return false;
        }
        if (!amp) {
            *out = QString::fromUtf8(begin, int(end - begin));
            return !out->contains(QChar::ReplacementCharacter) || validUtf8(begin, end);
        }
        QByteArray bytes;
        bytes.reserve(int(end - begin));
        const char *q = begin;
        while (q < end) {
            if (*q != '&') {
                bytes.append(*q++);
                continue;
            }
            const char *semi = static_cast<const char *>(memchr(q, ';', size_t(end - q)));
            if (!semi)
                return false;
            const QByteArray ref(q + 1, int(semi - q - 1));
            if (ref == "amp")
                bytes.append('&');
            else if (ref == "lt")
                bytes.append('<');
            else if (ref == "gt")
                bytes.append('>');
            else if (ref == "quot")
                bytes.append('"');
            else if (ref == "apos")
                bytes.append('\'');
            else if (ref.startsWith('#')) {
                bool ok = false;
                const uint cp = ref.startsWith("#x") ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
                if (!ok || ref.size() < 2 || ref.at(1) == '+' || ref.at(1) == '-' || cp == 0 || cp > 0x10FFFF
                    || (cp >= 0xD800 && cp <= 0xDFFF) || (cp < 0x20 && cp != 9 && cp != 10 && cp != 13)
                    || cp == 0xFFFE || cp == 0xFFFF)
                    return false;
                const char32_t c32 = char32_t(cp);
                bytes.append(QString::fromUcs4(&c32, 1).toUtf8());
            } else {
                return false; // an entity of a DTD
            }
            q = semi + 1;
        }
        *out = QString::fromUtf8(bytes);
        return !out->contains(QChar::ReplacementCharacter) || validUtf8(bytes.constData(), bytes.constData() + bytes.size());
    }

    // A text with U+FFFD is accepted only when the bytes really hold it.
    static bool validUtf8(const char *begin, const char *end)
    {
        const QByteArray bytes(begin, int(end - begin));
        return QString::fromUtf8(bytes).toUtf8() == bytes;
    }

    // "-?digits(.digits)?([eE][+-]?digits)?": parsed the same by every reader.
    static bool plainNumber(const char *b, const char *e)
    {
        const char *q = b;
        if (q < e && *q == '-')
            ++q;
        const char *digits = q;
        while (q < e && *q >= '0' && *q <= '9')
            ++q;
        if (q == digits || q - digits > 300)
            return false;
        if (q < e && *q == '.') {
            const char *frac = ++q;
            while (q < e && *q >= '0' && *q <= '9')
                ++q;
            if (q == frac)
                return false;
        }
        if (q < e && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q < e && (*q == '+' || *q == '-'))
                ++q;
            const char *ex = q;
            while (q < e && *q >= '0' && *q <= '9')
                ++q;
            if (q == ex || q - ex > 4)
                return false;
        }
        return q == e && e - b < 400;
    }

    static double numberOf(const char *b, const char *e, bool *ok)
    {
        double d = 0;
        const auto res = std::from_chars(b, e, d);
        if (res.ec == std::errc() && res.ptr == e) {
            *ok = true;
            return d;
        }
        // Out of range: the general conversion decides.
        return QString::fromLatin1(b, int(e - b)).toDouble(ok);
    }

    static qint64 asciiInteger(const char *b, const char *e, bool *ok)
    {
        qint64 v = 0;
        const auto res = std::from_chars(b, e, v);
        *ok = res.ec == std::errc() && res.ptr == e && v >= 0 && v <= INT_MAX;
        return v;
    }

    // The column of a cell reference such as "AB12"; 0 when it is not one.
    static int columnOf(const char *b, const char *e)
    {
        const char *q = b;
        int column = 0;
        while (q < e && q - b < 3 && *q >= 'A' && *q <= 'Z')
            column = column * 26 + (*q++ - 'A' + 1);
        const char *digits = q;
        int row = 0;
        while (q < e && q - digits < 8 && *q >= '0' && *q <= '9')
            row = row * 10 + (*q++ - '0');
        if (q == e && digits > b && q > digits && q - digits <= 7 && row > 0)
            return column;
        const CellReference general(QString::fromUtf8(b, int(e - b)));
        return general.isValid() ? general.column() : 0;
    }

    // Stops the scan for good: the part is beyond a bound.
    bool refuse(const QString &why)
    {
        m_refusal = why;
        return false;
    }

    // Takes n cells (or row attributes) from what the workbook may still hold.
    bool spend(qint64 n)
    {
        *m_cellsLeft -= n;
        return *m_cellsLeft >= 0 || refuse(tooManyCells());
    }

    const char *p;
    const char *m_end;
    const QStringList &m_sst;
    const Styles *m_styles;
    const bool *m_date1904;
    const QString m_sheet;
    qint64 *m_cellsLeft;
    QString m_refusal;
    int m_row = 0;
    int m_column = 0;
};

namespace {

// Where the rows of an unprefixed UTF-8 sheet part lie: the <sheetData>
// start tag from tagStart to bodyStart, the rows up to bodyEnd, the end tag
// up to tagEnd. False when the part is in another form.
bool plainSheetData(const QByteArray &data, int *tagStart, int *bodyStart, int *bodyEnd, int *tagEnd)
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return false;
    const int declEnd = data.startsWith("<?xml") ? data.indexOf("?>") : -1;
    if (declEnd > 0) {
        const QByteArray decl = data.left(declEnd).toLower();
        const int enc = decl.indexOf("encoding");
        if (enc >= 0 && !decl.mid(enc).contains("utf-8"))
            return false;
    }
    const Tag root = findTag(data, "worksheet", 0);
    if (root.start < 0 || !root.prefix.isEmpty())
        return false;
    const Tag sd = findTag(data, "sheetData", root.end);
    if (sd.start < 0 || !sd.prefix.isEmpty() || sd.empty)
        return false;
    const int close = data.indexOf("</sheetData>", sd.end);
    if (close < 0)
        return false;
    const QByteArray head = QByteArray::fromRawData(data.constData(), sd.start);
    if (head.contains("<!--") || head.contains("<![CDATA["))
        return false;
    *tagStart = sd.start;
    *bodyStart = sd.end;
    *bodyEnd = close;
    *tagEnd = close + 12;
    return true;
}

} // namespace

Worksheet::Worksheet(const QString &name, const QString &partName, const Styles *styles, const bool *date1904)
    : m_name(name), m_partName(partName), m_styles(styles), m_date1904(date1904)
{
}

void Worksheet::setNew()
{
    m_original = QByteArray(kNewSheet);
    m_loaded = true;
    m_modified = true;
}

bool Worksheet::readPart(const QByteArray &data, const QStringList &sharedStrings, qint64 *cellsLeft,
                         QString *error)
{
    m_rows.clear();
    m_merges.clear();
    m_columns.clear();
    auto refuse = [this, error](const QString &why) {
        if (error)
            *error = why;
        m_rows.clear();
        m_merges.clear();
        return false;
    };
    QXmlStreamReader xml(data);
    int currentRow = 0;
    Row *row = nullptr;
    int currentColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("row")) {
            const QXmlStreamAttributes attrs = xml.attributes();
            const qint64 r = attrs.hasAttribute(QLatin1String("r")) ? attrs.value(QLatin1String("r")).toLongLong()
                                                                     : currentRow + 1;
            if (r > Limits::maxRows)
                return refuse(rowBeyondLimit(m_name, r));
            currentRow = int(r);
            currentColumn = 0;
            row = &m_rows[currentRow];
            for (const QXmlStreamAttribute &a : attrs) {
                if (a.qualifiedName() == QLatin1String("r") || a.qualifiedName() == QLatin1String("spans"))
                    continue;
                if (--*cellsLeft < 0)
                    return refuse(tooManyCells());
                if (a.value().size() > Limits::maxTextLength)
                    return refuse(textBeyondLimit(m_name, currentRow, 0));
                row->attributes.append(a);
            }
            if (truthy(attrs.value(QLatin1String("customFormat"))))
                row->style = attrs.value(QLatin1String("s")).toInt();
        } else if (name == QLatin1String("c") && row) {
            // Take what the cell's attributes say before reading on: holding
            // the reader's attribute list past readNext() would copy it.
            int column = currentColumn + 1;
            int style = -1;
            bool hasStyle = false;
            CellType type = CellType::Number;
            {
                const QXmlStreamAttributes attrs = xml.attributes();
                for (const QXmlStreamAttribute &a : attrs) {
                    const QStringRef an = a.qualifiedName();
                    if (an == QLatin1String("r")) {
                        const int parsed = columnOfReference(a.value());
                        if (parsed > 0)
                            column = parsed;
                    } else if (an == QLatin1String("s")) {
                        style = a.value().toInt();
                        hasStyle = true;
                    } else if (an == QLatin1String("t")) {
                        type = cellTypeOf(a.value());
                    }
                }
            }
            if (column > Limits::maxColumns)
                return refuse(columnBeyondLimit(m_name, currentRow, column));
            currentColumn = column;
            const int cellsBefore = row->cells.size();
            Cell &cell = row->cells[column];
            if (row->cells.size() != cellsBefore && --*cellsLeft < 0)
                return refuse(tooManyCells());
            cell.m_styles = m_styles;
            cell.m_date1904 = m_date1904;
            if (hasStyle)
                cell.m_style = style;
            QString v;
            double number = 0;
            bool numberOk = false;
            bool hasV = false;
            bool hasInline = false;
            QString inlineText;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    hasV = true;
                    if (type == CellType::Number) {
                        // Numbers straight from the reader's text, without a copy.
                        number = readNumber(xml, &numberOk);
                    } else {
                        v = xml.readElementText();
                    }
                } else if (xml.name() == QLatin1String("f")) {
                    cell.m_hasFormula = true;
                    cell.m_formulaAttrs = xml.attributes();
                    cell.m_formula = readElementText(xml);
                } else if (xml.name() == QLatin1String("is")) {
                    hasInline = true;
                    inlineText = readStringItem(xml);
                } else {
                    xml.skipCurrentElement();
                }
                if (v.size() > Limits::maxTextLength || cell.m_formula.size() > Limits::maxTextLength
                    || inlineText.size() > Limits::maxTextLength)
                    return refuse(textBeyondLimit(m_name, currentRow, column));
            }
            if (type == CellType::InlineString || hasInline) {
                cell.m_kind = Cell::InlineString;
                cell.m_text = inlineText;
            } else if (!hasV) {
                cell.m_kind = Cell::Blank;
            } else if (type == CellType::Shared) {
                bool ok = false;
                const int idx = v.toInt(&ok);
                if (!ok || idx < 0 || idx >= sharedStrings.size())
                    return refuse(sharedStringMissing(m_name, currentRow, column, v, sharedStrings.size()));
                cell.m_kind = Cell::SharedString;
                cell.m_sst = idx;
                cell.m_text = sharedStrings.at(idx);
            } else if (type == CellType::FormulaString) {
                cell.m_kind = Cell::FormulaString;
                cell.m_text = v;
            } else if (type == CellType::Boolean) {
                cell.m_kind = Cell::Boolean;
                cell.m_number = truthy(QStringRef(&v)) ? 1 : 0;
            } else if (type == CellType::Error) {
                cell.m_kind = Cell::Error;
                cell.m_text = v;
            } else if (type == CellType::IsoDate) {
                cell.m_kind = Cell::IsoDate;
                cell.m_text = v;
            } else {
                cell.m_number = number;
                cell.m_kind = numberOk ? Cell::Number : Cell::Blank;
            }
        } else if (name == QLatin1String("col")) {
            const QXmlStreamAttributes attrs = xml.attributes();
            if (attrs.hasAttribute(QLatin1String("style")))
                m_columns.append({attrs.value(QLatin1String("min")).toInt(), attrs.value(QLatin1String("max")).toInt(),
                                  attrs.value(QLatin1String("style")).toInt()});
        } else if (name == QLatin1String("mergeCell")) {
            const CellRange range(xml.attributes().value(QLatin1String("ref")).toString());
            if (range.isValid())
                m_merges.append(range);
        }
    }
    if (xml.hasError())
        return refuse(QStringLiteral("phần %1 của trang \"%2\" bị hỏng (%3, dòng %4)")
                          .arg(m_partName, m_name, xml.errorString())
                          .arg(xml.lineNumber()));
    return true;
}

bool Worksheet::load(const QByteArray &data, const QStringList &sharedStrings, qint64 *cellsLeft, QString *error)
{
    m_original = data;
    bool ok;
    int tagStart = 0, bodyStart = 0, bodyEnd = 0, tagEnd = 0;
    if (plainSheetData(data, &tagStart, &bodyStart, &bodyEnd, &tagEnd)) {
        // The rows are read by the quick scanner, the rest of the part (a
        // few elements around them) by the XML reader. Rows in a form the
        // scanner does not take make the reader read the whole part.
        QByteArray rest = data.left(tagStart);
        rest += "<sheetData/>";
        rest += QByteArray::fromRawData(data.constData() + tagEnd, data.size() - tagEnd);
        ok = readPart(rest, sharedStrings, cellsLeft, error);
        if (ok) {
            const qint64 before = *cellsLeft;
            RowScanner scanner(data.constData() + bodyStart, data.constData() + bodyEnd, sharedStrings, m_styles,
                               m_date1904, m_name, cellsLeft);
            if (!scanner.scan(m_rows)) {
                if (!scanner.refusal().isEmpty()) {
                    m_rows.clear();
                    if (error)
                        *error = scanner.refusal();
                    return false;
                }
                *cellsLeft = before;
                ok = readPart(data, sharedStrings, cellsLeft, error);
            }
        }
    } else {
        ok = readPart(data, sharedStrings, cellsLeft, error);
    }
    if (!ok)
        return false;
    m_loaded = true;
    m_modified = false;
    return true;
}

Cell *Worksheet::cellAt(int row, int column)
{
    auto r = m_rows.find(row);
    if (r == m_rows.end())
        return nullptr;
    auto c = r->cells.find(column);
    if (c == r->cells.end())
        return nullptr;
    return &c.value();
}

int Worksheet::defaultStyle(int row, int column) const
{
    auto r = m_rows.constFind(row);
    if (r != m_rows.constEnd() && r->style >= 0)
        return r->style;
    for (const ColumnStyle &c : m_columns)
        if (column >= c.first && column <= c.last)
            return c.style;
    return -1;
}

Cell *Worksheet::cellForWrite(int row, int column)
{
    m_modified = true;
    Row &r = m_rows[row];
    auto it = r.cells.find(column);
    if (it == r.cells.end()) {
        Cell cell;
        cell.m_styles = m_styles;
        cell.m_date1904 = m_date1904;
        cell.m_style = defaultStyle(row, column);
        it = r.cells.insert(column, cell);
    }
    return &it.value();
}

void Worksheet::detachSharedFormula(const Cell *master)
{
    if (!master || !master->m_hasFormula
        || master->m_formulaAttrs.value(QLatin1String("t")) != QLatin1String("shared")
        || !master->m_formulaAttrs.hasAttribute(QLatin1String("ref")))
        return;
    const QString si = master->m_formulaAttrs.value(QLatin1String("si")).toString();
    for (auto r = m_rows.begin(); r != m_rows.end(); ++r) {
        for (auto c = r->cells.begin(); c != r->cells.end(); ++c) {
            Cell &cell = c.value();
            if (&cell == master || !cell.m_hasFormula
                || cell.m_formulaAttrs.value(QLatin1String("t")) != QLatin1String("shared")
                || cell.m_formulaAttrs.value(QLatin1String("si")) != si)
                continue;
            cell.m_hasFormula = false;
            cell.m_formula.clear();
            cell.m_formulaAttrs.clear();
            if (cell.m_kind == Cell::FormulaString)
                cell.m_kind = Cell::InlineString;
        }
    }
    m_modified = true;
}

bool Worksheet::addMerge(const CellRange &range)
{
    if (!range.isValid() || (range.rowCount() == 1 && range.columnCount() == 1))
        return false;
    for (const CellRange &m : m_merges)
        if (m.intersects(range))
            return false;
    m_merges.append(range);
    m_modified = true;
    return true;
}

CellRange Worksheet::dimension() const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    for (auto r = m_rows.constBegin(); r != m_rows.constEnd(); ++r) {
        if (r->cells.isEmpty())
            continue;
        if (!top)
            top = r.key();
        bottom = r.key();
        const int first = r->cells.firstKey();
        const int last = r->cells.lastKey();
        left = left ? qMin(left, first) : first;
        right = qMax(right, last);
    }
    for (const CellRange &m : m_merges) {
        top = top ? qMin(top, m.firstRow()) : m.firstRow();
        left = left ? qMin(left, m.firstColumn()) : m.firstColumn();
        bottom = qMax(bottom, m.lastRow());
        right = qMax(right, m.lastColumn());
    }
    if (!top)
        return CellRange();
    return CellRange(top, left, bottom, right);
}

namespace {

// The sheet's markup is written as UTF-8 bytes straight into the buffer that
// becomes the zip entry: no intermediate UTF-16 text of the whole sheet.
class Utf8Out
{
public:
    explicit Utf8Out(QByteArray &out) : m_out(out) {}

    void raw(const char *text, int size) { m_out.append(text, size); }
    template <int N>
    void lit(const char (&text)[N]) { m_out.append(text, N - 1); }
    void raw(const QByteArray &bytes) { m_out.append(bytes); }
    void ch(char c) { m_out.append(c); }

    void integer(qint64 v)
    {
        char buf[24];
        char *end = buf + sizeof buf;
        char *p = end;
        const bool negative = v < 0;
        quint64 u = negative ? quint64(0) - quint64(v) : quint64(v);
        do {
            *--p = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (negative)
            *--p = '-';
        m_out.append(p, int(end - p));
    }

    // A number as the shortest text that reads back as the same double;
    // whole numbers as plain digits.
    void number(double d)
    {
        if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0 && std::signbit(d))) {
            integer(qint64(d));
            return;
        }
        m_out.append(QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
    }

    void columnName(int column)
    {
        char buf[8];
        int n = 0;
        while (column > 0 && n < 8) {
            const int rem = (column - 1) % 26;
            buf[n++] = char('A' + rem);
            column = (column - 1) / 26;
        }
        while (n > 0)
            m_out.append(buf[--n]);
    }

    // Text escaped for XML content or an attribute value, as UTF-8.
    void escaped(const QString &text, bool attribute)
    {
        const ushort *u = reinterpret_cast<const ushort *>(text.constData());
        const ushort *const end = u + text.size();
        while (u < end) {
            // Runs of plain ASCII in one piece.
            const ushort *run = u;
            while (u < end && *u < 0x80 && *u >= 0x20 && *u != '&' && *u != '<' && *u != '>' && *u != '"')
                ++u;
            if (u > run) {
                const int n = int(u - run);
                const int at = m_out.size();
                m_out.resize(at + n);
                char *dst = m_out.data() + at;
                for (int i = 0; i < n; ++i)
                    dst[i] = char(run[i]);
            }
            if (u >= end)
                break;
            const ushort c = *u++;
            switch (c) {
            case '&': lit("&amp;"); continue;
            case '<': lit("&lt;"); continue;
            case '>': lit("&gt;"); continue;
            case '"':
                if (attribute)
                    lit("&quot;");
                else
                    ch('"');
                continue;
            case '\n':
                if (attribute)
                    lit("&#10;");
                else
                    ch('\n');
                continue;
            case '\t':
            case '\r':
                ch(char(c));
                continue;
            default:
                break;
            }
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
                // Characters XML 1.0 cannot carry are written the workbook's way.
                static const char hex[] = "0123456789ABCDEF";
                const char esc[] = {'_', 'x', hex[(c >> 12) & 15], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15], '_'};
                raw(esc, 7);
            } else if (c < 0x80) {
                ch(char(c));
            } else if (c < 0x800) {
                const char b[] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
                raw(b, 2);
            } else if (QChar::isHighSurrogate(c) && u < end && QChar::isLowSurrogate(*u)) {
                const uint cp = QChar::surrogateToUcs4(c, *u++);
                const char b[] = {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)),
                                  char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
                raw(b, 4);
            } else {
                // A lone surrogate is not a character: write the replacement character.
                const uint cp = QChar::isSurrogate(c) ? 0xFFFD : c;
                const char b[] = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
                raw(b, 3);
            }
        }
    }

    void attributes(const QXmlStreamAttributes &attrs)
    {
        for (const QXmlStreamAttribute &a : attrs) {
            ch(' ');
            escaped(a.qualifiedName().toString(), false);
            lit("=\"");
            escaped(a.value().toString(), true);
            ch('"');
        }
    }

    // Start or end tag of an element of the sheet's namespace, with the
    // file's prefix: "<" prefix name, "</" prefix name.
    void open(const QByteArray &prefix, const char *name, int size)
    {
        ch('<');
        m_out.append(prefix);
        m_out.append(name, size);
    }
    void close(const QByteArray &prefix, const char *name, int size)
    {
        lit("</");
        m_out.append(prefix);
        m_out.append(name, size);
        ch('>');
    }

private:
    QByteArray &m_out;
};

} // namespace

void Worksheet::writeCell(QByteArray &buffer, const QByteArray &p, int row, int column, const Cell &cell) const
{
    Utf8Out out(buffer);
    out.open(p, "c r=\"", 5);
    out.columnName(column);
    out.integer(row);
    out.ch('"');
    if (cell.m_style >= 0) {
        out.lit(" s=\"");
        out.integer(cell.m_style);
        out.ch('"');
    }
    switch (cell.m_kind) {
    case Cell::SharedString: out.lit(" t=\"s\""); break;
    case Cell::InlineString: out.lit(" t=\"inlineStr\""); break;
    case Cell::FormulaString: out.lit(" t=\"str\""); break;
    case Cell::Boolean: out.lit(" t=\"b\""); break;
    case Cell::Error: out.lit(" t=\"e\""); break;
    case Cell::IsoDate: out.lit(" t=\"d\""); break;
    case Cell::Blank:
    case Cell::Number: break;
    }
    if (!cell.m_hasFormula && cell.m_kind == Cell::Blank) {
        out.lit("/>");
        return;
    }
    out.ch('>');
    if (cell.m_hasFormula) {
        out.open(p, "f", 1);
        out.attributes(cell.m_formulaAttrs);
        out.ch('>');
        out.escaped(cell.m_formula, false);
        out.close(p, "f", 1);
    }
    switch (cell.m_kind) {
    case Cell::Blank:
        break;
    case Cell::Number:
        out.open(p, "v>", 2);
        out.number(cell.m_number);
        out.close(p, "v", 1);
        break;
    case Cell::SharedString:
        out.open(p, "v>", 2);
        out.integer(cell.m_sst);
        out.close(p, "v", 1);
        break;
    case Cell::InlineString: {
        const bool preserve = !cell.m_text.isEmpty()
            && (cell.m_text.at(0).isSpace() || cell.m_text.at(cell.m_text.size() - 1).isSpace()
                || cell.m_text.contains(QLatin1Char('\n')));
        out.open(p, "is>", 3);
        if (preserve)
            out.open(p, "t xml:space=\"preserve\">", 23);
        else
            out.open(p, "t>", 2);
        out.escaped(cell.m_text, false);
        out.close(p, "t", 1);
        out.close(p, "is", 2);
        break;
    }
    case Cell::FormulaString:
    case Cell::Error:
    case Cell::IsoDate:
        out.open(p, "v>", 2);
        out.escaped(cell.m_text, false);
        out.close(p, "v", 1);
        break;
    case Cell::Boolean:
        out.open(p, "v>", 2);
        out.ch(cell.m_number != 0 ? '1' : '0');
        out.close(p, "v", 1);
        break;
    }
    out.close(p, "c", 1);
}

QByteArray Worksheet::save() const
{
    if (!m_modified)
        return m_original;
    const QByteArray &original = m_original;

    // The part around the rows: everything before and after sheetData.
    const Tag root = findTag(original, "worksheet", 0);
    const QByteArray p = root.prefix;
    const Tag sd = findTag(original, "sheetData", qMax(0, root.end));
    int headEnd, tailStart;
    if (sd.start < 0) {
        // A sheet part without rows at all: put them before the closing tag.
        const int close = original.lastIndexOf("</" + p + "worksheet>");
        if (close < 0)
            return m_original;
        headEnd = tailStart = close;
    } else {
        const int end = elementEnd(original, sd, "sheetData");
        if (end < 0)
            return m_original;
        headEnd = sd.start;
        tailStart = end;
    }

    // The used area, in the head.
    QByteArray head = original.left(headEnd);
    const Tag dimTag = findTag(head, "dimension", 0);
    if (dimTag.start >= 0) {
        const int ref = head.indexOf("ref=\"", dimTag.start);
        if (ref >= 0 && ref < dimTag.end) {
            const int valueStart = ref + 5;
            const int valueEnd = head.indexOf('"', valueStart);
            const CellRange dim = dimension();
            head.replace(valueStart, valueEnd - valueStart,
                         dim.isValid() ? dim.toString().toLatin1() : QByteArray("A1"));
        }
    }

    // Merged ranges: drop the old list, write ours at its place in the order.
    QByteArray tail = original.mid(tailStart);
    const Tag oldMerges = findTag(tail, "mergeCells", 0);
    if (oldMerges.start >= 0) {
        const int end = elementEnd(tail, oldMerges, "mergeCells");
        if (end > 0)
            tail.remove(oldMerges.start, end - oldMerges.start);
    }
    if (!m_merges.isEmpty()) {
        QByteArray merges;
        Utf8Out m(merges);
        m.open(p, "mergeCells count=\"", 18);
        m.integer(m_merges.size());
        m.lit("\">");
        for (const CellRange &range : m_merges) {
            m.open(p, "mergeCell ref=\"", 15);
            m.raw(range.toString().toLatin1());
            m.lit("\"/>");
        }
        m.close(p, "mergeCells", 10);
        static const char *const later[] = {
            "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
            "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches",
            "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "drawingHF", "picture",
            "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};
        int at = -1;
        for (const char *name : later) {
            const Tag t = findTag(tail, name, 0, at);
            if (t.start >= 0 && (at < 0 || t.start < at))
                at = t.start;
        }
        if (at < 0)
            at = tail.lastIndexOf("</" + p + "worksheet>");
        if (at < 0)
            at = tail.size();
        tail.insert(at, merges);
    }

    // Rows and cells, written into the entry's buffer.
    QByteArray buffer;
    buffer.reserve(head.size() + tail.size() + 64 + m_rows.size() * 48 * (m_rows.isEmpty() ? 1 : qMax(1, m_rows.first().cells.size())));
    buffer.append(head);
    Utf8Out out(buffer);
    out.open(p, "sheetData>", 10);
    for (auto r = m_rows.constBegin(); r != m_rows.constEnd(); ++r) {
        if (r->cells.isEmpty() && r->attributes.isEmpty())
            continue;
        out.open(p, "row r=\"", 7);
        out.integer(r.key());
        out.ch('"');
        out.attributes(r->attributes);
        if (r->cells.isEmpty()) {
            out.lit("/>");
            continue;
        }
        out.ch('>');
        for (auto c = r->cells.constBegin(); c != r->cells.constEnd(); ++c)
            writeCell(buffer, p, r.key(), c.key(), c.value());
        out.close(p, "row", 3);
    }
    out.close(p, "sheetData", 9);
    buffer.append(tail);
    return buffer;
}

} // namespace QXlsx
