#include "xlsxworksheet.h"
#include "xlsxcellreference.h"
#include "xlsxlimits.h"
#include "xlsxxmlcheck.h"

#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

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

// Separators of the attribute lists and formulas kept as texts: characters
// XML cannot carry, so no name or value holds them.
const QChar kAttrSep(0x0001);
const QChar kFormulaSep(0x0002);

// A list of attributes as one text: name, U+0001, value, U+0001, ...
class AttrText
{
public:
    // False once the text would be longer than `limit`.
    bool add(const QStringRef &name, const QStringRef &value, int limit)
    {
        if (m_text.size() + name.size() + value.size() + 2 > limit)
            return false;
        m_text += name;
        m_text += kAttrSep;
        m_text += value;
        m_text += kAttrSep;
        ++m_count;
        return true;
    }
    const QString &text() const { return m_text; }
    int count() const { return m_count; }

private:
    QString m_text;
    int m_count = 0;
};

// The value of the named attribute in such a text.
QString attrTextValue(const QChar *text, int size, const QString &name)
{
    int at = 0;
    while (at < size) {
        int sep = at;
        while (sep < size && text[sep] != kAttrSep)
            ++sep;
        int end = sep + 1;
        while (end < size && text[end] != kAttrSep)
            ++end;
        if (sep - at == name.size() && QStringView(text + at, sep - at) == name)
            return QString(text + sep + 1, qMax(0, end - sep - 1));
        at = end + 1;
    }
    return QString();
}

// The kinds of the "t" attribute of a cell; anything unknown reads as a number.
enum class CellType { Number, Shared, InlineString, FormulaString, Boolean, Error, IsoDate };

template <typename Text>
CellType cellTypeOf(const Text &t)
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

// The text of the element the reader is at (left at its end tag), as
// readElementText() gives it, but never more than `limit` characters: false
// (the reader stopped inside the element) once it would be longer.
// `children` takes the text of child elements too; without it a child
// element is an error of the reader.
bool readTextWithin(QXmlStreamReader &xml, QString *out, int limit, bool children)
{
    out->clear();
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (out->size() + xml.text().size() > limit)
                return false;
            out->append(xml.text());
            break;
        case QXmlStreamReader::StartElement:
            if (!children) {
                xml.raiseError(QStringLiteral("Expected character data."));
                return true;
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return true;
            break;
        default:
            break;
        }
    }
    return true;
}

// Text of an inline or shared string item (the reader at its start tag,
// left at its end tag): its <t> parts, without phonetic runs. False once it
// is longer than `limit`.
bool readStringItem(QXmlStreamReader &xml, QString *text, int limit)
{
    text->clear();
    const QString endName = xml.name().toString();
    QString part;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                if (!readTextWithin(xml, &part, limit - text->size(), false))
                    return false;
                *text += part;
            }
        }
    }
    return true;
}

// The number in a <v> element (the reader at its start tag, left at its end
// tag). The text is parsed where the reader holds it; only a value split
// into several pieces (CDATA, comments) is put together first. False when
// the pieces grow longer than a cell text.
bool readNumber(QXmlStreamReader &xml, double *number, bool *ok)
{
    *ok = false;
    *number = 0;
    int pieces = 0;
    QString joined;
    char first[64];
    int firstSize = -1; // the first piece kept in `first`, else in `joined`
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            const QStringRef text = xml.text();
            if (pieces == 0) {
                *number = text.toDouble(ok);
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
                if (joined.size() + text.size() > Limits::maxTextLength)
                    return false;
                joined += text;
                *number = joined.toDouble(ok);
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
    return true;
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

QString tooManySharedStrings()
{
    return QStringLiteral("sổ có hơn %1 chuỗi dùng chung, quá giới hạn %1 chuỗi")
        .arg(Limits::number(Limits::maxSharedStrings));
}

// Sorts the elements of `a` by key, those of one key in the order they were
// added, and folds each run of one key into one element: merge(earlier,
// later) gives the element that stands for both. The order is kept in a
// side array of 4 bytes an element; the elements move in place.
template <typename T, typename Key, typename Merge>
void sortAndFold(ChunkedArray<T> &a, Key key, Merge merge)
{
    const qint64 n = a.size();
    std::vector<quint32> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](quint32 x, quint32 y) { return key(a[x]) < key(a[y]); });
    // Position p takes the element that was at order[p], cycle by cycle.
    std::vector<bool> placed(static_cast<size_t>(n));
    for (qint64 start = 0; start < n; ++start) {
        if (placed[size_t(start)])
            continue;
        T held = a[start];
        qint64 p = start;
        for (;;) {
            placed[size_t(p)] = true;
            const qint64 q = order[size_t(p)];
            if (q == start) {
                a[p] = held;
                break;
            }
            a[p] = a[q];
            p = q;
        }
    }
    std::vector<quint32>().swap(order);
    qint64 out = 0;
    for (qint64 i = 0; i < n;) {
        T folded = a[i];
        qint64 j = i + 1;
        for (; j < n && key(a[j]) == key(folded); ++j)
            folded = merge(folded, a[j]);
        a[out++] = folded;
        i = j;
    }
    a.truncate(out);
}

} // namespace

// Where the content of a sheet part goes while it is read, by the quick
// scanner or by the XML reader alike. It takes what it keeps from the
// workbook's bounds; a refusal says which bound was passed.
class SheetBuilder
{
public:
    SheetBuilder(Worksheet *ws, qint64 *itemsLeft, qint64 *textLeft)
        : m_ws(ws), m_texts(ws->m_book->texts), m_itemsLeft(itemsLeft), m_textLeft(textLeft)
    {
    }

    QString refusal() const { return m_refusal; }
    bool refuse(const QString &why)
    {
        m_refusal = why;
        return false;
    }
    const QString &sheet() const { return m_ws->m_name; }

    // The attributes of row r other than r and spans; `style` when the row
    // has customFormat, else -1. A repeated row number adds to the first.
    bool row(int r, const AttrText &attrs, int style)
    {
        if (attrs.count() == 0)
            return true;
        ChunkedArray<Worksheet::RowInfo> &rows = m_ws->m_rows;
        if (!rows.isEmpty() && rows.last().row == r) {
            Worksheet::RowInfo &last = rows.last();
            const QString joined = m_texts.text(last.attrs) + attrs.text();
            if (joined.size() > Limits::maxTextLength)
                return refuse(textBeyondLimit(sheet(), r, 0));
            if (!spendText(joined.size() + 1))
                return false;
            last.attrs = m_texts.add(joined);
            if (style >= 0)
                last.style = style;
            return true;
        }
        if (!rows.isEmpty() && quint32(rows.last().row) > quint32(r))
            m_rowsUnsorted = true;
        if (!spendItems(rows.growth()) || !spendText(attrs.text().size() + 1))
            return false;
        rows.append({r, style, m_texts.add(attrs.text())});
        return true;
    }

    // The cell (r, c): new, or the one just read when the file names it
    // again, whose fields the later mention overwrites. Null when the
    // workbook holds too many cells.
    CellSlot *cell(int r, int c)
    {
        ChunkedArray<CellSlot> &cells = m_ws->m_cells;
        CellSlot s;
        s.row = r;
        s.bits = quint32(c);
        if (!cells.isEmpty()) {
            const quint64 last = cells.last().key();
            if (s.key() == last)
                return &cells.last();
            if (s.key() < last)
                m_cellsUnsorted = true;
        }
        if (!spendItems(cells.growth()))
            return nullptr;
        m_ws->noteColumn(c);
        return &cells.append(s);
    }

    void style(CellSlot *cell, int style)
    {
        cell->style = style;
        cell->bits |= CellSlot::StyleGivenBit;
    }

    // The cell's text, at most a cell's length.
    bool text(CellSlot *cell, CellSlot::Kind kind, const QString &text)
    {
        if (!spendText(text.size() + 1))
            return false;
        cell->index = m_texts.add(text);
        cell->setKind(kind);
        return true;
    }

    // What either reader found in a cell: its <v> (a number already read
    // as one, a shared string's number already read as one, or the text),
    // or its inline text.
    struct ReadValue {
        bool hasV = false;
        QString v;
        double number = 0;
        bool numberOk = false;
        int sharedIndex = -1;
        bool hasInline = false;
        QString inlineText;
    };

    // Stores in the cell (r, c) what was read, by the cell's type; a shared
    // string that does not exist among sstCount refuses.
    bool value(CellSlot *cell, CellType type, const ReadValue &read, int r, int c, int sstCount)
    {
        if (type == CellType::InlineString || read.hasInline)
            return text(cell, CellSlot::InlineString, read.inlineText);
        if (!read.hasV) {
            cell->setKind(CellSlot::Blank);
            return true;
        }
        switch (type) {
        case CellType::Shared: {
            bool isNumber = read.sharedIndex >= 0;
            const int idx = isNumber ? read.sharedIndex : read.v.toInt(&isNumber);
            if (!isNumber || idx < 0 || idx >= sstCount)
                return refuse(sharedStringMissing(
                    sheet(), r, c, read.sharedIndex >= 0 ? QString::number(read.sharedIndex) : read.v, sstCount));
            cell->setKind(CellSlot::SharedString);
            cell->index = quint32(idx);
            return true;
        }
        case CellType::FormulaString:
            return text(cell, CellSlot::FormulaString, read.v);
        case CellType::Boolean:
            cell->setKind(CellSlot::Boolean);
            cell->number = truthy(QStringRef(&read.v)) ? 1 : 0;
            return true;
        case CellType::Error:
            return text(cell, CellSlot::Error, read.v);
        case CellType::IsoDate:
            return text(cell, CellSlot::IsoDate, read.v);
        default:
            cell->number = read.number;
            cell->setKind(read.numberOk ? CellSlot::Number : CellSlot::Blank);
            return true;
        }
    }

    bool formula(CellSlot *cell, const AttrText &attrs, const QString &text)
    {
        const QString kept = attrs.text() + kFormulaSep + text;
        if (!spendText(kept.size() + 1))
            return false;
        cell->formula = m_texts.add(kept);
        cell->setHasFormula(true);
        return true;
    }

    bool merge(const CellRange &range)
    {
        if (!spendItems(m_ws->m_merges.growth()))
            return false;
        m_ws->m_merges.append(range);
        m_ws->m_mergedArea = m_ws->m_mergedArea.isValid()
            ? CellRange(qMin(m_ws->m_mergedArea.firstRow(), range.firstRow()),
                        qMin(m_ws->m_mergedArea.firstColumn(), range.firstColumn()),
                        qMax(m_ws->m_mergedArea.lastRow(), range.lastRow()),
                        qMax(m_ws->m_mergedArea.lastColumn(), range.lastColumn()))
            : range;
        return true;
    }

    bool column(int first, int last, int style)
    {
        if (!spendItems(m_ws->m_columns.growth()))
            return false;
        m_ws->m_columns.append({first, last, style});
        return true;
    }

    // Puts rows and cells that the file listed out of order in place; of a
    // cell named twice the later mention counts, with the style and formula
    // of the earlier one where it gives none.
    void finish()
    {
        if (m_rowsUnsorted) {
            // A row named again out of order keeps the attributes it was
            // first given.
            sortAndFold(
                m_ws->m_rows, [](const Worksheet::RowInfo &r) { return quint32(r.row); },
                [](const Worksheet::RowInfo &a, const Worksheet::RowInfo &b) {
                    Worksheet::RowInfo r = a;
                    if (b.style >= 0)
                        r.style = b.style;
                    return r;
                });
        }
        if (m_cellsUnsorted) {
            sortAndFold(
                m_ws->m_cells, [](const CellSlot &c) { return c.key(); },
                [](const CellSlot &a, const CellSlot &b) {
                    CellSlot c = b;
                    if (!(b.bits & CellSlot::StyleGivenBit)) {
                        c.style = a.style;
                        c.bits |= a.bits & CellSlot::StyleGivenBit;
                    }
                    if (!b.hasFormula() && a.hasFormula()) {
                        c.formula = a.formula;
                        c.setHasFormula(true);
                    }
                    return c;
                });
        }
    }

private:
    // Items are the slots the sheet's arrays set aside, a chunk at a time.
    bool spendItems(qint64 n)
    {
        *m_itemsLeft -= n;
        return *m_itemsLeft >= 0 || refuse(tooManyCells());
    }
    bool spendText(qint64 n)
    {
        *m_textLeft -= n;
        return *m_textLeft >= 0 || refuse(Limits::tooMuchText());
    }

    Worksheet *m_ws;
    TextPool &m_texts;
    qint64 *m_itemsLeft;
    qint64 *m_textLeft;
    QString m_refusal;
    bool m_rowsUnsorted = false;
    bool m_cellsUnsorted = false;
};

// Reading XML straight from its UTF-8 bytes, for the parts in the form
// workbook programs write them: the five XML entities and character
// references, no comments, CDATA or line ends that XML would normalise. A
// reader that meets anything else returns false, and the caller reads the
// part with the XML reader; one that meets a text beyond the bounds of
// xlsxlimits.h returns false with refusal() saying why, as the XML reader
// would be refused.
class ByteScanner
{
public:
    virtual ~ByteScanner() = default;

    QString refusal() const { return m_refusal; }

protected:
    // The bytes scan() reads next.
    void setWindow(const char *begin, const char *end)
    {
        p = begin;
        m_end = end;
    }

    using Attrs = QVector<QPair<QString, QString>>;

    // Why a text is too long, where the scan stands.
    virtual QString textTooLong() const = 0;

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

    // The attributes of a start tag, whose names and values together are
    // held to the length of a cell text.
    bool readAttributes(Attrs *attrs, bool *empty)
    {
        attrs->clear();
        QSet<QString> names; // used once the list is long
        int held = 0;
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
            if (!decode(vBegin, vEnd, &value))
                return false;
            held += name.size() + value.size();
            if (held > Limits::maxTextLength)
                return refuse(textTooLong());
            // A repeated attribute is an error.
            if (attrs->size() < 16) {
                for (const auto &a : *attrs)
                    if (a.first == name)
                        return false;
            } else {
                if (names.isEmpty())
                    for (const auto &a : *attrs)
                        names.insert(a.first);
                if (names.contains(name))
                    return false;
                names.insert(name);
            }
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
        return endTag(name) && decode(begin, end, out);
    }

    // UTF-8 text with entity and character references resolved. A text
    // longer than a cell may hold is refused; one whose bytes alone show it
    // (each character takes at most ten, as a reference) before decoding.
    bool decode(const char *begin, const char *end, QString *out)
    {
        if (end - begin > qint64(Limits::maxTextLength) * 10)
            return refuse(textTooLong());
        if (!decodeText(begin, end, out))
            return false;
        if (out->size() > Limits::maxTextLength)
            return refuse(textTooLong());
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

    const char *p = nullptr;
    const char *m_end = nullptr;
    QString m_refusal;
};

// The rows of a sheet part in the form workbook programs write them, read
// straight from the UTF-8 bytes: <row ...><c r s t><f>..</f><v>..</v></c>
// or <c ... t="inlineStr"><is><t>..</t></is></c>, unprefixed, with the five
// XML entities and character references. The rows come a window at a time,
// each ending between two cells or rows, as the part is unpacked.
// Anything else (comments, CDATA, rich text, unknown elements, line ends
// that XML would normalise) makes scan() return false, and the caller
// reads the part with the XML reader. A part beyond the bounds of
// xlsxlimits.h makes it return false with refusal() saying why: the reader
// would refuse it the same way.
class RowScanner : public ByteScanner
{
public:
    RowScanner(SheetBuilder &builder, int sharedStrings)
        : m_build(builder), m_sstCount(sharedStrings), m_sheet(builder.sheet())
    {
    }

    QString refusal() const { return m_refusal.isEmpty() ? m_build.refusal() : m_refusal; }
    // Whether the rows read so far end with a whole row.
    bool betweenRows() const { return !m_inRow; }

    // Reads the rows in [begin, end), which go on from the last window.
    bool scan(const char *begin, const char *end)
    {
        setWindow(begin, end);
        if (m_inRow && !readCells())
            return false;
        for (;;) {
            skipSpace();
            if (p >= m_end)
                return true;
            if (!startTag("row"))
                return false;
            m_row = m_lastRow + 1;
            m_column = 0;
            Attrs attrs;
            bool empty = false;
            if (!readAttributes(&attrs, &empty))
                return false;
            int r = m_lastRow + 1;
            AttrText kept;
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
                if (!kept.add(QStringRef(&a.first), QStringRef(&a.second), Limits::maxTextLength))
                    return refuse(textBeyondLimit(m_sheet, r, 0));
                if (a.first == QLatin1String("customFormat"))
                    customFormat = truthy(QStringRef(&a.second));
                else if (a.first == QLatin1String("s"))
                    rowStyle = a.second;
            }
            if (r > Limits::maxRows)
                return refuse(rowBeyondLimit(m_sheet, r));
            m_lastRow = r;
            m_row = r;
            if (!m_build.row(r, kept, customFormat ? rowStyle.toInt() : -1))
                return false;
            if (empty)
                continue;
            m_inRow = true;
            m_lastColumn = 0;
            if (!readCells())
                return false;
        }
    }

private:
    QString textTooLong() const override { return textBeyondLimit(m_sheet, m_row, m_column); }

    // The cells of the row m_row up to its end, or to the end of the
    // window.
    bool readCells()
    {
        const int row = m_row;
        for (;;) {
            skipSpace();
            if (p >= m_end)
                return true;
            if (endTag("row")) {
                m_inRow = false;
                return true;
            }
            if (!startTag("c"))
                return false;
            int column = m_lastColumn + 1;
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
                    if (memchr(vBegin, '&', size_t(vEnd - vBegin))) {
                        QString t;
                        if (!decode(vBegin, vEnd, &t))
                            return false;
                        type = cellTypeOf(QStringRef(&t));
                    } else {
                        type = cellTypeOf(QLatin1String(vBegin, int(vEnd - vBegin)));
                    }
                }
            }
            if (column > Limits::maxColumns)
                return refuse(columnBeyondLimit(m_sheet, m_row, column));
            m_lastColumn = column;
            CellSlot *cell = m_build.cell(row, column);
            if (!cell)
                return false;
            if (hasStyle)
                m_build.style(cell, style);
            SheetBuilder::ReadValue read;
            while (!empty) {
                skipSpace();
                if (endTag("c"))
                    break;
                if (startTag("v")) {
                    bool vEmpty = false;
                    if (!expectTagEnd(&vEmpty))
                        return false;
                    read.hasV = true;
                    if (vEmpty)
                        continue;
                    const char *tBegin = p;
                    while (p < m_end && *p != '<')
                        ++p;
                    const char *tEnd = p;
                    if (!endTag("v"))
                        return false;
                    if (type == CellType::Number && plainNumber(tBegin, tEnd)) {
                        read.number = numberOf(tBegin, tEnd, &read.numberOk);
                    } else if (type == CellType::Shared && tEnd > tBegin && tEnd - tBegin <= 9
                               && std::all_of(tBegin, tEnd, [](char c) { return c >= '0' && c <= '9'; })) {
                        // The usual shared string number, read without a copy.
                        read.sharedIndex = 0;
                        std::from_chars(tBegin, tEnd, read.sharedIndex);
                    } else {
                        if (!decode(tBegin, tEnd, &read.v))
                            return false;
                        if (type == CellType::Number)
                            read.number = read.v.toDouble(&read.numberOk);
                    }
                } else if (startTag("f")) {
                    Attrs attrs;
                    bool fEmpty = false;
                    if (!readAttributes(&attrs, &fEmpty))
                        return false;
                    AttrText kept;
                    for (const auto &a : attrs)
                        if (!kept.add(QStringRef(&a.first), QStringRef(&a.second), Limits::maxTextLength))
                            return refuse(textBeyondLimit(m_sheet, m_row, m_column));
                    QString formula;
                    if (!fEmpty && !readText("f", &formula))
                        return false;
                    if (!m_build.formula(cell, kept, formula))
                        return false;
                } else if (startTag("is")) {
                    bool isEmpty = false;
                    if (!expectTagEnd(&isEmpty))
                        return false;
                    read.hasInline = true;
                    read.inlineText.clear();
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
                        if (read.inlineText.size() + part.size() > Limits::maxTextLength)
                            return refuse(textBeyondLimit(m_sheet, m_row, m_column));
                        read.inlineText += part;
                    }
                } else {
                    return false;
                }
            }
            if (!m_build.value(cell, type, read, m_row, column, m_sstCount))
                return false;
        }
    }

    SheetBuilder &m_build;
    const int m_sstCount;
    const QString m_sheet;
    int m_lastRow = 0;    // of the row read last
    int m_lastColumn = 0; // of the cell read last in it
    bool m_inRow = false; // the window ended inside a row
    int m_row = 0;        // where the scan stands, for the messages
    int m_column = 0;
};

// The items of a shared strings part in the form workbook programs write
// them: <si><t>..</t></si>, or runs <r><rPr>..</rPr><t>..</t></r> with
// phonetic runs <rPh> and <phoneticPr/> left out, unprefixed.
class SharedStringScanner : public ByteScanner
{
public:
    SharedStringScanner(Book *book, qint64 *textLeft) : m_book(book), m_textLeft(textLeft) {}

    // Reads the items in [begin, end), which ends between two of them.
    bool scan(const char *begin, const char *end)
    {
        setWindow(begin, end);
        QVector<quint32> &strings = m_book->sharedStrings;
        QString text, part;
        for (;;) {
            skipSpace();
            if (p >= m_end)
                return true;
            if (!startTag("si"))
                return false;
            if (strings.size() >= Limits::maxSharedStrings)
                return refuse(tooManySharedStrings());
            Attrs attrs;
            bool empty = false;
            if (!readAttributes(&attrs, &empty))
                return false;
            text.clear();
            while (!empty) {
                skipSpace();
                if (endTag("si"))
                    break;
                if (startTag("t")) {
                    if (!readT(&part))
                        return false;
                    if (!append(&text, part))
                        return false;
                } else if (startTag("r")) {
                    bool rEmpty = false;
                    if (!readAttributes(&attrs, &rEmpty))
                        return false;
                    while (!rEmpty) {
                        skipSpace();
                        if (endTag("r"))
                            break;
                        if (startTag("rPr")) {
                            if (!skipProperties("rPr"))
                                return false;
                        } else if (startTag("t")) {
                            if (!readT(&part) || !append(&text, part))
                                return false;
                        } else {
                            return false;
                        }
                    }
                } else if (startTag("rPh")) {
                    bool phEmpty = false;
                    if (!readAttributes(&attrs, &phEmpty))
                        return false;
                    while (!phEmpty) {
                        skipSpace();
                        if (endTag("rPh"))
                            break;
                        if (!startTag("t") || !readT(&part))
                            return false;
                    }
                } else if (startTag("phoneticPr")) {
                    bool prEmpty = false;
                    if (!readAttributes(&attrs, &prEmpty) || !prEmpty)
                        return false;
                } else {
                    return false;
                }
            }
            *m_textLeft -= text.size() + 1;
            if (*m_textLeft < 0)
                return refuse(Limits::tooMuchText());
            strings.append(m_book->texts.add(text));
        }
    }

private:
    QString textTooLong() const override
    {
        return QStringLiteral("chuỗi dùng chung số %1 dài hơn %2 ký tự, giới hạn của một ô Excel")
            .arg(Limits::number(m_book->sharedStrings.size()), Limits::number(Limits::maxTextLength));
    }

    // A <t> element, after its name.
    bool readT(QString *out)
    {
        Attrs attrs;
        bool empty = false;
        if (!readAttributes(&attrs, &empty))
            return false;
        out->clear();
        return empty || readText("t", out);
    }

    bool append(QString *text, const QString &part)
    {
        if (text->size() + part.size() > Limits::maxTextLength)
            return refuse(textTooLong());
        *text += part;
        return true;
    }

    // The properties of a run: empty elements with attributes, up to the
    // end tag of `name`.
    bool skipProperties(const char *name)
    {
        Attrs attrs;
        bool empty = false;
        if (!readAttributes(&attrs, &empty))
            return false;
        while (!empty) {
            skipSpace();
            if (endTag(name))
                return true;
            if (p >= m_end || *p != '<')
                return false;
            ++p;
            const char *nameStart = p;
            while (p < m_end && isNameByte(*p))
                ++p;
            if (p == nameStart || p >= m_end || !(*p == '/' || *p == '>' || isSpace(*p)))
                return false;
            bool childEmpty = false;
            if (!readAttributes(&attrs, &childEmpty) || !childEmpty)
                return false;
        }
        return true;
    }

    Book *m_book;
    qint64 *m_textLeft;
};

namespace {

// Reads the part to its end, so that all its bytes are checked and
// counted: false, with *why, when it cannot.
bool readToEnd(ZipArchive::Reader &in, QString *why)
{
    if (in.skipRest())
        return true;
    *why = in.error();
    return false;
}

// Why the XML reader stopped on `part`, read through `device` as `in`
// unpacks it, when it says `why`: where the device stopped giving bytes
// (the part could not be unpacked on, or went beyond the shape check), that
// is why.
QString readerStop(const XmlPartDevice &device, const ZipArchive::Reader &in, const QString &part,
                   const QString &why)
{
    if (device.sourceFailed())
        return in.error();
    if (device.check().problem() != XmlShapeCheck::None)
        return device.check().refusal(part);
    return why;
}

// Where the last `token` in data ends, or 0.
int endOfLast(const QByteArray &data, const char *token)
{
    const int at = data.lastIndexOf(token);
    return at < 0 ? 0 : at + int(qstrlen(token));
}

bool onlySpace(const QByteArray &data)
{
    for (const char c : data)
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r'))
            return false;
    return true;
}

// How the first bytes of a part, as far as they are unpacked, begin.
enum class Head { Plain, NeedMore, Other };

// Whether a part is UTF-8: not UTF-16, and declaring no other encoding in
// a declaration that begins at `at`.
Head utf8(const QByteArray &data, int at)
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return Head::Other;
    if (data.size() < at + 5)
        return Head::NeedMore;
    if (data.mid(at, 5) != "<?xml")
        return Head::Plain;
    const int declEnd = data.indexOf("?>", at);
    if (declEnd < 0)
        return Head::NeedMore;
    const QByteArray decl = data.mid(at, declEnd - at).toLower();
    const int enc = decl.indexOf("encoding");
    return enc >= 0 && !decl.mid(enc).contains("utf-8") ? Head::Other : Head::Plain;
}

// Where the rows of an unprefixed UTF-8 sheet part begin: after its
// <sheetData> start tag, from *tagStart to *bodyStart.
Head plainSheetHead(const QByteArray &data, int *tagStart, int *bodyStart)
{
    const Head encoding = utf8(data, 0);
    if (encoding != Head::Plain)
        return encoding;
    const Tag root = findTag(data, "worksheet", 0);
    if (root.start < 0)
        return Head::NeedMore;
    if (!root.prefix.isEmpty())
        return Head::Other;
    const Tag sd = findTag(data, "sheetData", root.end);
    if (sd.start < 0)
        return Head::NeedMore;
    if (!sd.prefix.isEmpty() || sd.empty)
        return Head::Other;
    const QByteArray head = QByteArray::fromRawData(data.constData(), sd.start);
    if (head.contains("<!--") || head.contains("<![CDATA["))
        return Head::Other;
    *tagStart = sd.start;
    *bodyStart = sd.end;
    return Head::Plain;
}

// Where the items of an unprefixed UTF-8 shared strings part begin, after
// its root's start tag (*empty when that is all of it), with nothing but
// the XML declaration before the root.
Head plainSharedStringsHead(const QByteArray &data, int *bodyStart, bool *empty)
{
    int at = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const Head encoding = utf8(data, at);
    if (encoding != Head::Plain)
        return encoding;
    if (data.mid(at, 5) == "<?xml")
        at = data.indexOf("?>", at) + 2;
    while (at < data.size() && (data.at(at) == ' ' || data.at(at) == '\t' || data.at(at) == '\n' || data.at(at) == '\r'))
        ++at;
    const Tag root = findTag(data, "sst", at);
    if (root.start < 0)
        return Head::NeedMore;
    if (root.start != at || !root.prefix.isEmpty())
        return Head::Other;
    *bodyStart = root.end;
    *empty = root.empty;
    return Head::Plain;
}

// Unpacks the beginning of a part into buf until `head` finds it plain
// (Read) or in another form, or it grows beyond what a quick scanner
// holds.
PartScan unpackHead(ZipArchive::Reader &in, QByteArray &buf, const std::function<Head(const QByteArray &)> &head,
                    QString *why)
{
    for (;;) {
        const Head h = head(buf);
        if (h != Head::NeedMore)
            return h == Head::Plain ? PartScan::Read : PartScan::OtherForm;
        if (buf.size() > Limits::maxScanWindow)
            return PartScan::OtherForm;
        const qint64 n = in.readMore(buf);
        if (n < 0) {
            *why = in.error();
            return PartScan::Refused;
        }
        if (n == 0)
            return PartScan::OtherForm;
    }
}

// Gives `scan` the body of a part a window at a time as `in` unpacks it;
// `window` holds the bytes unpacked and not yet scanned, at first the
// beginning of the body. A window ends where the last `cut` or `otherCut`
// in it ends (where the scanner stands between two items), the last one
// where `close`, the end of the body, begins; `window` then holds what
// follows `close` (Read). `scan(begin, end, last)` returns false when it
// stops (OtherForm): the caller knows whether it refused the part.
PartScan scanBody(ZipArchive::Reader &in, QByteArray &window, const char *close, const char *cut,
                  const char *otherCut, const std::function<bool(const char *, const char *, bool)> &scan,
                  QString *why)
{
    const int closeLength = int(qstrlen(close));
    int searched = 0; // bytes of the window looked through for `close`
    for (;;) {
        const int end = window.indexOf(close, qMax(0, searched - closeLength + 1));
        if (end >= 0) {
            if (!scan(window.constData(), window.constData() + end, true))
                return PartScan::OtherForm;
            window.remove(0, end + closeLength);
            return PartScan::Read;
        }
        const int at = qMax(endOfLast(window, cut), endOfLast(window, otherCut));
        if (at > 0) {
            if (!scan(window.constData(), window.constData() + at, false))
                return PartScan::OtherForm;
            window.remove(0, at);
        }
        if (window.size() > Limits::maxScanWindow)
            return PartScan::OtherForm;
        searched = window.size();
        const qint64 n = in.readMore(window);
        if (n < 0) {
            *why = in.error();
            return PartScan::Refused;
        }
        if (n == 0)
            return PartScan::OtherForm;
    }
}

} // namespace

Worksheet::Worksheet(const QString &name, const QString &partName, Book *book)
    : m_name(name), m_partName(partName), m_book(book)
{
}

Worksheet::~Worksheet() = default;

QByteArray Worksheet::newSheetPart()
{
    return QByteArray(kNewSheet);
}

void Worksheet::setNew()
{
    clearContent();
    m_loaded = true;
    m_new = true;
    m_modified = true;
}

void Worksheet::clearContent()
{
    m_views.clear();
    m_cells.clear();
    m_added.clear();
    m_rows.clear();
    m_merges.clear();
    m_columns.clear();
    m_firstColumn = 0;
    m_lastColumn = 0;
    m_mergedArea = CellRange();
}

void Worksheet::noteColumn(int column)
{
    if (!m_firstColumn || column < m_firstColumn)
        m_firstColumn = column;
    if (column > m_lastColumn)
        m_lastColumn = column;
}

bool Worksheet::readPart(XmlPartDevice &device, ZipArchive::Reader &in, bool withRows, SheetBuilder &build,
                         QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = readerStop(device, in, m_partName, why);
        return false;
    };
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QXmlStreamReader xml(&device);
    const int sstCount = m_book->sharedStrings.size();
    int currentRow = 0;
    bool haveRow = false;
    int currentColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("row") && withRows) {
            const QXmlStreamAttributes attrs = xml.attributes();
            const qint64 r = attrs.hasAttribute(QLatin1String("r")) ? attrs.value(QLatin1String("r")).toLongLong()
                                                                     : currentRow + 1;
            if (r > Limits::maxRows)
                return refuse(rowBeyondLimit(m_name, r));
            currentRow = int(r);
            currentColumn = 0;
            haveRow = true;
            AttrText kept;
            for (const QXmlStreamAttribute &a : attrs) {
                if (a.qualifiedName() == QLatin1String("r") || a.qualifiedName() == QLatin1String("spans"))
                    continue;
                if (!kept.add(a.qualifiedName(), a.value(), Limits::maxTextLength))
                    return refuse(textBeyondLimit(m_name, currentRow, 0));
            }
            const int style = truthy(attrs.value(QLatin1String("customFormat")))
                                  ? attrs.value(QLatin1String("s")).toInt() : -1;
            if (!build.row(currentRow, kept, style))
                return refuse(build.refusal());
        } else if (name == QLatin1String("c") && haveRow) {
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
            CellSlot *cell = build.cell(currentRow, column);
            if (!cell)
                return refuse(build.refusal());
            if (hasStyle)
                build.style(cell, style);
            SheetBuilder::ReadValue read;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                bool within = true;
                if (xml.name() == QLatin1String("v")) {
                    read.hasV = true;
                    // Numbers straight from the reader's text, without a copy.
                    within = type == CellType::Number ? readNumber(xml, &read.number, &read.numberOk)
                                                      : readTextWithin(xml, &read.v, Limits::maxTextLength, false);
                } else if (xml.name() == QLatin1String("f")) {
                    AttrText kept;
                    for (const QXmlStreamAttribute &a : xml.attributes())
                        within = within && kept.add(a.qualifiedName(), a.value(), Limits::maxTextLength);
                    QString formula;
                    within = within && readTextWithin(xml, &formula, Limits::maxTextLength, true);
                    if (within && !build.formula(cell, kept, formula))
                        return refuse(build.refusal());
                } else if (xml.name() == QLatin1String("is")) {
                    read.hasInline = true;
                    within = readStringItem(xml, &read.inlineText, Limits::maxTextLength);
                } else {
                    xml.skipCurrentElement();
                }
                if (!within)
                    return refuse(textBeyondLimit(m_name, currentRow, column));
            }
            if (!build.value(cell, type, read, currentRow, column, sstCount))
                return refuse(build.refusal());
        } else if (name == QLatin1String("col")) {
            const QXmlStreamAttributes attrs = xml.attributes();
            if (attrs.hasAttribute(QLatin1String("style"))
                && !build.column(attrs.value(QLatin1String("min")).toInt(), attrs.value(QLatin1String("max")).toInt(),
                                 attrs.value(QLatin1String("style")).toInt()))
                return refuse(build.refusal());
        } else if (name == QLatin1String("mergeCell")) {
            const CellRange range(xml.attributes().value(QLatin1String("ref")).toString());
            if (range.isValid() && !build.merge(range))
                return refuse(build.refusal());
        }
    }
    if (xml.hasError())
        return refuse(QStringLiteral("phần %1 của trang \"%2\" bị hỏng (%3, dòng %4)")
                          .arg(m_partName, m_name, xml.errorString())
                          .arg(xml.lineNumber()));
    return true;
}

PartScan Worksheet::quickRead(ZipArchive::Reader &in, SheetBuilder &build, QString *why)
{
    // The part's beginning, up to its rows.
    QByteArray buf;
    int tagStart = 0, bodyStart = 0;
    PartScan scanned = unpackHead(
        in, buf, [&](const QByteArray &data) { return plainSheetHead(data, &tagStart, &bodyStart); }, why);
    if (scanned != PartScan::Read)
        return scanned;
    const QByteArray head = buf.left(tagStart);
    buf.remove(0, bodyStart);

    // The rows, by the quick scanner, a window of whole cells at a time.
    RowScanner scanner(build, m_book->sharedStrings.size());
    scanned = scanBody(
        in, buf, "</sheetData>", "</c>", "</row>",
        [&scanner](const char *begin, const char *end, bool last) {
            return scanner.scan(begin, end) && (!last || scanner.betweenRows());
        },
        why);
    if (scanned != PartScan::Read) {
        if (!scanner.refusal().isEmpty()) {
            *why = scanner.refusal();
            return PartScan::Refused;
        }
        return scanned;
    }

    // The rest of the part around the rows (widths, merged ranges, page
    // setup...) by the XML reader, as it is unpacked.
    XmlPartDevice device(Limits::maxXmlDepth, Limits::maxXmlPiece,
                         [&in](char *data, qint64 max) { return in.read(data, max); });
    device.addPiece(head);
    device.addPiece(QByteArrayLiteral("<sheetData/>"));
    device.addPiece(buf);
    buf = QByteArray();
    if (!readPart(device, in, false, build, why) || !readToEnd(in, why))
        return PartScan::Refused;
    return PartScan::Read;
}

bool Worksheet::load(ZipArchive::Reader &in, qint64 *itemsLeft, qint64 *textLeft, QString *error)
{
    clearContent();
    const qint64 itemsBefore = *itemsLeft;
    const qint64 textBefore = *textLeft;
    const TextPool::Mark mark = m_book->texts.mark();
    auto undo = [&]() {
        clearContent();
        m_book->texts.rollBack(mark);
        *itemsLeft = itemsBefore;
        *textLeft = textBefore;
    };
    QString why;
    bool ok;
    {
        std::unique_ptr<SheetBuilder> build(new SheetBuilder(this, itemsLeft, textLeft));
        const PartScan scanned = quickRead(in, *build, &why);
        ok = scanned == PartScan::Read;
        if (scanned == PartScan::OtherForm) {
            // Rows in a form the scanner does not take: the XML reader
            // reads the whole part, unpacked again.
            undo();
            in.rewind();
            build.reset(new SheetBuilder(this, itemsLeft, textLeft));
            XmlPartDevice device(Limits::maxXmlDepth, Limits::maxXmlPiece,
                                 [&in](char *data, qint64 max) { return in.read(data, max); });
            ok = readPart(device, in, true, *build, &why) && readToEnd(in, &why);
        }
        // The part's bytes are let go by now, before the rows that came
        // out of order are sorted.
        if (ok)
            build->finish();
    }
    if (!ok) {
        undo();
        if (error)
            *error = why;
        return false;
    }
    m_loaded = true;
    m_modified = false;
    return true;
}

const CellSlot *Worksheet::find(int row, int column) const
{
    if (column < 1 || column > Limits::maxColumns)
        return nullptr;
    CellSlot probe;
    probe.row = row;
    probe.bits = quint32(column);
    const quint64 key = probe.key();
    const qint64 at = lowerBound(key);
    if (at < m_cells.size() && m_cells[at].key() == key)
        return &m_cells[at];
    if (!m_added.empty()) {
        const auto it = m_added.find(key);
        if (it != m_added.end())
            return &it->second;
    }
    return nullptr;
}

qint64 Worksheet::lowerBound(quint64 key) const
{
    qint64 lo = 0, hi = m_cells.size();
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (m_cells[mid].key() < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The cells of the array and of the map in one order (row, then column),
// from a key on: both are walked in step, the lower key first.
class Worksheet::CellWalk
{
public:
    CellWalk(const Worksheet &ws, quint64 from)
        : m_ws(ws)
        , m_i(ws.lowerBound(from))
        , m_added(ws.m_added.lower_bound(from))
    {
    }
    // The next cell, nullptr after the last.
    const CellSlot *peek() const
    {
        const CellSlot *a = m_i < m_ws.m_cells.size() ? &m_ws.m_cells[m_i] : nullptr;
        const CellSlot *b = m_added != m_ws.m_added.cend() ? &m_added->second : nullptr;
        return a && (!b || a->key() < b->key()) ? a : b;
    }
    // Goes past the cell peek() gave.
    void take(const CellSlot *c)
    {
        if (m_i < m_ws.m_cells.size() && c == &m_ws.m_cells[m_i])
            ++m_i;
        else
            ++m_added;
    }

private:
    const Worksheet &m_ws;
    qint64 m_i;
    std::map<quint64, CellSlot>::const_iterator m_added;
};

void Worksheet::forEachCell(const CellRange &range, const std::function<bool(const CellSlot &)> &visit) const
{
    if (!range.isValid() || range.firstColumn() > Limits::maxColumns)
        return;
    CellSlot first;
    first.row = range.firstRow();
    first.bits = quint32(range.firstColumn());
    CellWalk walk(*this, first.key());
    for (const CellSlot *c = walk.peek(); c && c->row <= range.lastRow(); walk.take(c), c = walk.peek())
        if (c->column() >= range.firstColumn() && c->column() <= range.lastColumn() && !visit(*c))
            return;
}

Cell *Worksheet::cellAt(int row, int column) const
{
    const CellSlot *slot = find(row, column);
    if (!slot)
        return nullptr;
    std::unique_ptr<Cell> &view = m_views[slot];
    if (!view)
        view.reset(new Cell(this, slot));
    return view.get();
}

const Worksheet::RowInfo *Worksheet::rowInfo(int row) const
{
    qint64 lo = 0, hi = m_rows.size();
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (quint32(m_rows[mid].row) < quint32(row))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < m_rows.size() && m_rows[lo].row == row ? &m_rows[lo] : nullptr;
}

int Worksheet::defaultStyle(int row, int column) const
{
    const RowInfo *r = rowInfo(row);
    if (r && r->style >= 0)
        return r->style;
    for (qint64 i = 0; i < m_columns.size(); ++i) {
        const ColumnStyle &c = m_columns[i];
        if (column >= c.first && column <= c.last)
            return c.style;
    }
    return -1;
}

CellSlot *Worksheet::slotForWrite(int row, int column)
{
    m_modified = true;
    if (const CellSlot *found = find(row, column))
        return const_cast<CellSlot *>(found);
    CellSlot slot;
    slot.row = row;
    slot.bits = quint32(column);
    slot.style = defaultStyle(row, column);
    noteColumn(column);
    // Cells written in row and column order go on at the end of the array.
    if (m_cells.isEmpty() || slot.key() > m_cells.last().key())
        return &m_cells.append(slot);
    return &m_added.emplace(slot.key(), slot).first->second;
}

bool Worksheet::isDateTime(const CellSlot &cell) const
{
    return cell.kind() == CellSlot::IsoDate
        || (cell.kind() == CellSlot::Number && m_book->styles.isDateStyle(cell.style));
}

QVariant Worksheet::value(const CellSlot &cell) const
{
    const TextPool &texts = m_book->texts;
    switch (cell.kind()) {
    case CellSlot::Blank:
        if (cell.hasFormula())
            return QVariant(QLatin1Char('=') + formula(cell));
        return QVariant();
    case CellSlot::Number:
        if (isDateTime(cell)) {
            // Whole days are dates; only a time of day needs a QDateTime.
            QDate date;
            int msOfDay;
            serialToDate(cell.number, m_book->date1904, &date, &msOfDay);
            if (msOfDay == 0)
                return date;
            return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msOfDay));
        }
        return cell.number;
    case CellSlot::IsoDate: {
        const QString text = texts.text(cell.index);
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (dt.isValid() && dt.time() == QTime(0, 0))
            return dt.date();
        if (dt.isValid())
            return dt;
        return QDate::fromString(text, Qt::ISODate);
    }
    case CellSlot::SharedString:
        if (cell.index < quint32(m_book->sharedStrings.size()))
            return texts.text(m_book->sharedStrings.at(int(cell.index)));
        return QString();
    case CellSlot::InlineString:
    case CellSlot::FormulaString:
    case CellSlot::Error:
        return texts.text(cell.index);
    case CellSlot::Boolean:
        return cell.number != 0;
    }
    return QVariant();
}

QString Worksheet::formula(const CellSlot &cell) const
{
    if (!cell.hasFormula())
        return QString();
    const TextPool &texts = m_book->texts;
    const QChar *text = texts.chars(cell.formula);
    const int size = texts.length(cell.formula);
    int sep = 0;
    while (sep < size && text[sep] != kFormulaSep)
        ++sep;
    return sep < size ? QString(text + sep + 1, size - sep - 1) : QString();
}

QString Worksheet::formulaAttribute(const CellSlot &cell, const QString &name) const
{
    if (!cell.hasFormula())
        return QString();
    const TextPool &texts = m_book->texts;
    const QChar *text = texts.chars(cell.formula);
    const int size = texts.length(cell.formula);
    int sep = 0;
    while (sep < size && text[sep] != kFormulaSep)
        ++sep;
    return attrTextValue(text, sep, name);
}

void Worksheet::setText(CellSlot *cell, const QString &text)
{
    cell->index = m_book->texts.add(text);
}

void Worksheet::setFormula(CellSlot *cell, const QString &text)
{
    if (text.isEmpty()) {
        cell->setHasFormula(false);
        return;
    }
    cell->formula = m_book->texts.add(kFormulaSep + text);
    cell->setHasFormula(true);
}

void Worksheet::detachSharedFormula(const CellSlot *master)
{
    if (!master || !master->hasFormula() || formulaAttribute(*master, QStringLiteral("t")) != QLatin1String("shared")
        || formulaAttribute(*master, QStringLiteral("ref")).isNull())
        return;
    const QString si = formulaAttribute(*master, QStringLiteral("si"));
    auto detach = [&](CellSlot &cell) {
        if (&cell == master || !cell.hasFormula() || formulaAttribute(cell, QStringLiteral("t")) != QLatin1String("shared")
            || formulaAttribute(cell, QStringLiteral("si")) != si)
            return;
        cell.setHasFormula(false);
        if (cell.kind() == CellSlot::FormulaString)
            cell.setKind(CellSlot::InlineString);
    };
    for (qint64 i = 0; i < m_cells.size(); ++i)
        detach(m_cells[i]);
    for (auto &added : m_added)
        detach(added.second);
    m_modified = true;
}

QList<CellRange> Worksheet::merges() const
{
    QList<CellRange> list;
    list.reserve(int(qMin<qint64>(m_merges.size(), INT_MAX / 2)));
    for (qint64 i = 0; i < m_merges.size(); ++i)
        list.append(m_merges[i]);
    return list;
}

bool Worksheet::addMerge(const CellRange &range)
{
    if (!range.isValid() || (range.rowCount() == 1 && range.columnCount() == 1))
        return false;
    for (qint64 i = 0; i < m_merges.size(); ++i)
        if (m_merges[i].intersects(range))
            return false;
    m_merges.append(range);
    m_mergedArea = m_mergedArea.isValid()
        ? CellRange(qMin(m_mergedArea.firstRow(), range.firstRow()), qMin(m_mergedArea.firstColumn(), range.firstColumn()),
                    qMax(m_mergedArea.lastRow(), range.lastRow()), qMax(m_mergedArea.lastColumn(), range.lastColumn()))
        : range;
    m_modified = true;
    return true;
}

CellRange Worksheet::dimension() const
{
    int top = 0, left = m_firstColumn, bottom = 0, right = m_lastColumn;
    if (!m_cells.isEmpty()) {
        top = m_cells[0].row;
        bottom = m_cells.last().row;
    }
    if (!m_added.empty()) {
        const int first = m_added.begin()->second.row;
        const int last = m_added.rbegin()->second.row;
        top = top ? qMin(top, first) : first;
        bottom = qMax(bottom, last);
    }
    if (m_mergedArea.isValid()) {
        const CellRange &m = m_mergedArea;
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
    void escaped(const QString &text, bool attribute) { escaped(text.constData(), text.size(), attribute); }
    void escaped(const QChar *text, int size, bool attribute)
    {
        const ushort *u = reinterpret_cast<const ushort *>(text);
        const ushort *const end = u + size;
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

    // Attributes kept as one text: name, U+0001, value, U+0001, ...
    void attributes(const QChar *text, int size)
    {
        int at = 0;
        while (at < size) {
            int sep = at;
            while (sep < size && text[sep] != kAttrSep)
                ++sep;
            int end = sep + 1;
            while (end < size && text[end] != kAttrSep)
                ++end;
            ch(' ');
            escaped(text + at, sep - at, false);
            lit("=\"");
            if (sep < size)
                escaped(text + sep + 1, qMin(end, size) - sep - 1, true);
            ch('"');
            at = end + 1;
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

void Worksheet::writeCell(QByteArray &buffer, const QByteArray &p, const CellSlot &cell) const
{
    const TextPool &texts = m_book->texts;
    Utf8Out out(buffer);
    out.open(p, "c r=\"", 5);
    out.columnName(cell.column());
    out.integer(cell.row);
    out.ch('"');
    if (cell.style >= 0) {
        out.lit(" s=\"");
        out.integer(cell.style);
        out.ch('"');
    }
    switch (cell.kind()) {
    case CellSlot::SharedString: out.lit(" t=\"s\""); break;
    case CellSlot::InlineString: out.lit(" t=\"inlineStr\""); break;
    case CellSlot::FormulaString: out.lit(" t=\"str\""); break;
    case CellSlot::Boolean: out.lit(" t=\"b\""); break;
    case CellSlot::Error: out.lit(" t=\"e\""); break;
    case CellSlot::IsoDate: out.lit(" t=\"d\""); break;
    case CellSlot::Blank:
    case CellSlot::Number: break;
    }
    if (!cell.hasFormula() && cell.kind() == CellSlot::Blank) {
        out.lit("/>");
        return;
    }
    out.ch('>');
    if (cell.hasFormula()) {
        const QChar *f = texts.chars(cell.formula);
        const int size = texts.length(cell.formula);
        int sep = 0;
        while (sep < size && f[sep] != kFormulaSep)
            ++sep;
        out.open(p, "f", 1);
        out.attributes(f, sep);
        out.ch('>');
        if (sep < size)
            out.escaped(f + sep + 1, size - sep - 1, false);
        out.close(p, "f", 1);
    }
    switch (cell.kind()) {
    case CellSlot::Blank:
        break;
    case CellSlot::Number:
        out.open(p, "v>", 2);
        out.number(cell.number);
        out.close(p, "v", 1);
        break;
    case CellSlot::SharedString:
        out.open(p, "v>", 2);
        out.integer(cell.index);
        out.close(p, "v", 1);
        break;
    case CellSlot::InlineString: {
        const QChar *text = texts.chars(cell.index);
        const int size = texts.length(cell.index);
        const bool preserve = size > 0
            && (text[0].isSpace() || text[size - 1].isSpace() || QStringView(text, size).contains(QLatin1Char('\n')));
        out.open(p, "is>", 3);
        if (preserve)
            out.open(p, "t xml:space=\"preserve\">", 23);
        else
            out.open(p, "t>", 2);
        out.escaped(text, size, false);
        out.close(p, "t", 1);
        out.close(p, "is", 2);
        break;
    }
    case CellSlot::FormulaString:
    case CellSlot::Error:
    case CellSlot::IsoDate:
        out.open(p, "v>", 2);
        out.escaped(texts.chars(cell.index), texts.length(cell.index), false);
        out.close(p, "v", 1);
        break;
    case CellSlot::Boolean:
        out.open(p, "v>", 2);
        out.ch(cell.number != 0 ? '1' : '0');
        out.close(p, "v", 1);
        break;
    }
    out.close(p, "c", 1);
}

QByteArray Worksheet::save(const QByteArray &original) const
{
    // The part around the rows: everything before and after sheetData.
    const Tag root = findTag(original, "worksheet", 0);
    const QByteArray p = root.prefix;
    const Tag sd = findTag(original, "sheetData", qMax(0, root.end));
    int headEnd, tailStart;
    if (sd.start < 0) {
        // A sheet part without rows at all: put them before the closing tag.
        const int close = original.lastIndexOf("</" + p + "worksheet>");
        if (close < 0)
            return original;
        headEnd = tailStart = close;
    } else {
        const int end = elementEnd(original, sd, "sheetData");
        if (end < 0)
            return original;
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
        for (qint64 i = 0; i < m_merges.size(); ++i) {
            m.open(p, "mergeCell ref=\"", 15);
            m.raw(m_merges[i].toString().toLatin1());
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

    // Rows and cells, written into the entry's buffer: the cells of the
    // array and of the map in one order, with the rows that carry
    // attributes.
    const TextPool &texts = m_book->texts;
    const qint64 cellCount = m_cells.size() + qint64(m_added.size());
    QByteArray buffer;
    buffer.reserve(int(qMin<qint64>(head.size() + tail.size() + 64 + cellCount * 48, INT_MAX / 2)));
    buffer.append(head);
    Utf8Out out(buffer);
    out.open(p, "sheetData>", 10);
    qint64 r = 0;
    CellWalk walk(*this, 0);
    for (;;) {
        const CellSlot *c = walk.peek();
        const RowInfo *info = r < m_rows.size() ? &m_rows[r] : nullptr;
        if (!c && !info)
            break;
        const qint32 row = c && (!info || quint32(c->row) <= quint32(info->row)) ? c->row : info->row;
        out.open(p, "row r=\"", 7);
        out.integer(row);
        out.ch('"');
        if (info && info->row == row) {
            out.attributes(texts.chars(info->attrs), texts.length(info->attrs));
            ++r;
        }
        if (!c || c->row != row) {
            out.lit("/>");
            continue;
        }
        out.ch('>');
        while (c && c->row == row) {
            writeCell(buffer, p, *c);
            walk.take(c);
            c = walk.peek();
        }
        out.close(p, "row", 3);
    }
    out.close(p, "sheetData", 9);
    buffer.append(tail);
    return buffer;
}

namespace {

// The shared strings by the quick scanner, a window of whole items at a
// time as the part is unpacked.
PartScan scanSharedStrings(ZipArchive::Reader &in, Book *book, qint64 *textLeft, QString *why)
{
    QByteArray window;
    int bodyStart = 0;
    bool empty = false;
    PartScan scanned = unpackHead(
        in, window, [&](const QByteArray &data) { return plainSharedStringsHead(data, &bodyStart, &empty); }, why);
    if (scanned != PartScan::Read)
        return scanned;
    window.remove(0, bodyStart);
    if (!empty) {
        SharedStringScanner scanner(book, textLeft);
        scanned = scanBody(
            in, window, "</sst>", "</si>", "<si/>",
            [&scanner](const char *begin, const char *end, bool) { return scanner.scan(begin, end); }, why);
        if (scanned != PartScan::Read) {
            if (!scanner.refusal().isEmpty()) {
                *why = scanner.refusal();
                return PartScan::Refused;
            }
            return scanned;
        }
    }
    // Nothing but white space after the root.
    for (;;) {
        if (!onlySpace(window))
            return PartScan::OtherForm;
        window.clear();
        const qint64 n = in.readMore(window);
        if (n < 0) {
            *why = in.error();
            return PartScan::Refused;
        }
        if (n == 0)
            return PartScan::Read;
    }
}

} // namespace

bool readSharedStrings(ZipArchive::Reader &in, const QString &partName, Book *book, qint64 *textLeft, QString *error)
{
    auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const qint64 textBefore = *textLeft;
    const TextPool::Mark mark = book->texts.mark();
    QString why;
    switch (scanSharedStrings(in, book, textLeft, &why)) {
    case PartScan::Read:
        return true;
    case PartScan::Refused:
        return refuse(why);
    case PartScan::OtherForm:
        break;
    }
    // In another form: the XML reader reads it all, unpacked again.
    book->sharedStrings.clear();
    book->texts.rollBack(mark);
    *textLeft = textBefore;
    in.rewind();
    XmlPartDevice device(Limits::maxXmlDepth, Limits::maxXmlPiece,
                         [&in](char *data, qint64 max) { return in.read(data, max); });
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    auto stop = [&](const QString &why) { return refuse(readerStop(device, in, partName, why)); };
    QXmlStreamReader xml(&device);
    QVector<quint32> &strings = book->sharedStrings;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("si"))
            continue;
        if (strings.size() >= Limits::maxSharedStrings)
            return stop(tooManySharedStrings());
        if (!readStringItem(xml, &text, Limits::maxTextLength))
            return stop(QStringLiteral("chuỗi dùng chung số %1 dài hơn %2 ký tự, giới hạn của một ô Excel")
                            .arg(Limits::number(strings.size()), Limits::number(Limits::maxTextLength)));
        *textLeft -= text.size() + 1;
        if (*textLeft < 0)
            return stop(Limits::tooMuchText());
        strings.append(book->texts.add(text));
    }
    if (xml.hasError())
        return stop(QStringLiteral("phần %1 bị hỏng (%2)").arg(partName, xml.errorString()));
    return readToEnd(in, &why) || refuse(why);
}

} // namespace QXlsx
