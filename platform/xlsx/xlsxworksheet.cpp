#include "xlsxworksheet.h"
#include "xlsxcellreference.h"
#include "xlsxstyles.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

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

void appendEscaped(QString &out, const QString &text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        case '\n':
            if (attribute)
                out += QLatin1String("&#10;");
            else
                out += c;
            break;
        case '\t':
        case '\r':
            out += c;
            break;
        default:
            // Characters XML 1.0 cannot carry are written the workbook's way.
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                out += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("_X"), QLatin1String("_x"));
            else
                out += c;
        }
    }
}

void appendAttributes(QString &out, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        out += QLatin1Char(' ');
        out += a.qualifiedName();
        out += QLatin1String("=\"");
        appendEscaped(out, a.value().toString(), true);
        out += QLatin1Char('"');
    }
}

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

bool truthy(const QStringRef &v)
{
    return v == QLatin1String("1") || v == QLatin1String("true");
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

bool Worksheet::load(const QByteArray &data, const QStringList &sharedStrings, QString *error)
{
    m_original = data;
    m_rows.clear();
    m_merges.clear();
    m_columns.clear();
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
            const int r = attrs.hasAttribute(QLatin1String("r")) ? attrs.value(QLatin1String("r")).toInt()
                                                                  : currentRow + 1;
            currentRow = r;
            currentColumn = 0;
            row = &m_rows[r];
            for (const QXmlStreamAttribute &a : attrs) {
                if (a.qualifiedName() == QLatin1String("r") || a.qualifiedName() == QLatin1String("spans"))
                    continue;
                row->attributes.append(a);
            }
            if (truthy(attrs.value(QLatin1String("customFormat"))))
                row->style = attrs.value(QLatin1String("s")).toInt();
        } else if (name == QLatin1String("c") && row) {
            const QXmlStreamAttributes attrs = xml.attributes();
            int column = currentColumn + 1;
            if (attrs.hasAttribute(QLatin1String("r"))) {
                const CellReference ref(attrs.value(QLatin1String("r")).toString());
                if (ref.isValid())
                    column = ref.column();
            }
            currentColumn = column;
            Cell &cell = row->cells[column];
            cell.m_styles = m_styles;
            cell.m_date1904 = m_date1904;
            if (attrs.hasAttribute(QLatin1String("s")))
                cell.m_style = attrs.value(QLatin1String("s")).toInt();
            const QString type = attrs.value(QLatin1String("t")).toString();
            QString v;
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
                    v = xml.readElementText();
                    hasV = true;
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
            }
            if (type == QLatin1String("inlineStr") || hasInline) {
                cell.m_kind = Cell::InlineString;
                cell.m_text = inlineText;
            } else if (!hasV) {
                cell.m_kind = Cell::Blank;
            } else if (type == QLatin1String("s")) {
                bool ok = false;
                const int idx = v.toInt(&ok);
                if (ok && idx >= 0 && idx < sharedStrings.size()) {
                    cell.m_kind = Cell::SharedString;
                    cell.m_sst = idx;
                    cell.m_text = sharedStrings.at(idx);
                } else {
                    cell.m_kind = Cell::Blank;
                }
            } else if (type == QLatin1String("str")) {
                cell.m_kind = Cell::FormulaString;
                cell.m_text = v;
            } else if (type == QLatin1String("b")) {
                cell.m_kind = Cell::Boolean;
                cell.m_number = truthy(QStringRef(&v)) ? 1 : 0;
            } else if (type == QLatin1String("e")) {
                cell.m_kind = Cell::Error;
                cell.m_text = v;
            } else if (type == QLatin1String("d")) {
                cell.m_kind = Cell::IsoDate;
                cell.m_text = v;
            } else {
                bool ok = false;
                cell.m_number = v.toDouble(&ok);
                cell.m_kind = ok ? Cell::Number : Cell::Blank;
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
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1: %2 (line %3)").arg(m_partName, xml.errorString()).arg(xml.lineNumber());
        m_rows.clear();
        m_merges.clear();
        return false;
    }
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

QString Worksheet::cellXml(int row, int column, const Cell &cell) const
{
    QString out;
    out += QLatin1String("<c r=\"");
    out += CellReference::columnName(column);
    out += QString::number(row);
    out += QLatin1Char('"');
    if (cell.m_style >= 0) {
        out += QLatin1String(" s=\"");
        out += QString::number(cell.m_style);
        out += QLatin1Char('"');
    }
    QString body;
    if (cell.m_hasFormula) {
        body += QLatin1String("<f");
        appendAttributes(body, cell.m_formulaAttrs);
        body += QLatin1Char('>');
        appendEscaped(body, cell.m_formula, false);
        body += QLatin1String("</f>");
    }
    QString type;
    switch (cell.m_kind) {
    case Cell::Blank:
        break;
    case Cell::Number:
        body += QLatin1String("<v>") + QString::number(cell.m_number, 'g', QLocale::FloatingPointShortest)
            + QLatin1String("</v>");
        break;
    case Cell::SharedString:
        type = QStringLiteral("s");
        body += QLatin1String("<v>") + QString::number(cell.m_sst) + QLatin1String("</v>");
        break;
    case Cell::InlineString: {
        type = QStringLiteral("inlineStr");
        const bool preserve = !cell.m_text.isEmpty()
            && (cell.m_text.at(0).isSpace() || cell.m_text.at(cell.m_text.size() - 1).isSpace()
                || cell.m_text.contains(QLatin1Char('\n')));
        body += preserve ? QLatin1String("<is><t xml:space=\"preserve\">") : QLatin1String("<is><t>");
        appendEscaped(body, cell.m_text, false);
        body += QLatin1String("</t></is>");
        break;
    }
    case Cell::FormulaString:
        type = QStringLiteral("str");
        body += QLatin1String("<v>");
        appendEscaped(body, cell.m_text, false);
        body += QLatin1String("</v>");
        break;
    case Cell::Boolean:
        type = QStringLiteral("b");
        body += cell.m_number != 0 ? QLatin1String("<v>1</v>") : QLatin1String("<v>0</v>");
        break;
    case Cell::Error:
        type = QStringLiteral("e");
        body += QLatin1String("<v>");
        appendEscaped(body, cell.m_text, false);
        body += QLatin1String("</v>");
        break;
    case Cell::IsoDate:
        type = QStringLiteral("d");
        body += QLatin1String("<v>") + cell.m_text + QLatin1String("</v>");
        break;
    }
    if (!type.isEmpty())
        out += QLatin1String(" t=\"") + type + QLatin1Char('"');
    if (body.isEmpty()) {
        out += QLatin1String("/>");
    } else {
        out += QLatin1Char('>');
        out += body;
        out += QLatin1String("</c>");
    }
    return out;
}

QByteArray Worksheet::save() const
{
    if (!m_modified)
        return m_original;
    QString text = QString::fromUtf8(m_original);

    static const QRegularExpression rootRe(QStringLiteral("<(\\w+:)?worksheet[\\s>]"));
    const QRegularExpressionMatch rootMatch = rootRe.match(text);
    const QString p = rootMatch.captured(1);

    // Rows and cells.
    QString data;
    data.reserve(64 + m_rows.size() * 64);
    data += QLatin1Char('<') + p + QLatin1String("sheetData>");
    for (auto r = m_rows.constBegin(); r != m_rows.constEnd(); ++r) {
        if (r->cells.isEmpty() && r->attributes.isEmpty())
            continue;
        data += QLatin1Char('<') + p + QLatin1String("row r=\"") + QString::number(r.key()) + QLatin1Char('"');
        appendAttributes(data, r->attributes);
        if (r->cells.isEmpty()) {
            data += QLatin1String("/>");
            continue;
        }
        data += QLatin1Char('>');
        for (auto c = r->cells.constBegin(); c != r->cells.constEnd(); ++c) {
            QString cx = cellXml(r.key(), c.key(), c.value());
            if (!p.isEmpty()) {
                // Our own cell markup is unprefixed; follow the file's prefix.
                cx.replace(QLatin1String("<c "), QLatin1Char('<') + p + QLatin1String("c "));
                cx.replace(QLatin1String("</c>"), QLatin1String("</") + p + QLatin1String("c>"));
                for (const char *tag : {"v", "f", "is", "t"}) {
                    const QString t = QLatin1String(tag);
                    cx.replace(QLatin1Char('<') + t + QLatin1Char('>'), QLatin1Char('<') + p + t + QLatin1Char('>'));
                    cx.replace(QLatin1Char('<') + t + QLatin1Char(' '), QLatin1Char('<') + p + t + QLatin1Char(' '));
                    cx.replace(QLatin1String("</") + t + QLatin1Char('>'), QLatin1String("</") + p + t + QLatin1Char('>'));
                }
            }
            data += cx;
        }
        data += QLatin1String("</") + p + QLatin1String("row>");
    }
    data += QLatin1String("</") + p + QLatin1String("sheetData>");

    static const QRegularExpression sheetDataRe(QStringLiteral("<(\\w+:)?sheetData(\\s[^>]*)?(/?)>"));
    const QRegularExpressionMatch sd = sheetDataRe.match(text);
    int afterPos;
    if (!sd.hasMatch()) {
        // A sheet part without rows at all: put them before the closing tag.
        const int close = text.lastIndexOf(QLatin1String("</") + p + QLatin1String("worksheet>"));
        if (close < 0)
            return m_original;
        text.insert(close, data);
        afterPos = close + data.size();
    } else {
        int end;
        if (!sd.captured(3).isEmpty()) {
            end = sd.capturedEnd();
        } else {
            const QString closeTag = QLatin1String("</") + sd.captured(1) + QLatin1String("sheetData>");
            const int close = text.indexOf(closeTag, sd.capturedEnd());
            if (close < 0)
                return m_original;
            end = close + closeTag.size();
        }
        text.replace(sd.capturedStart(), end - sd.capturedStart(), data);
        afterPos = sd.capturedStart() + data.size();
    }

    // Merged ranges: drop the old list, write ours at its place in the order.
    static const QRegularExpression mergeRe(
        QStringLiteral("<(\\w+:)?mergeCells(\\s[^>]*)?(/>|>.*?</(\\w+:)?mergeCells>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch mm = mergeRe.match(text, afterPos);
    if (mm.hasMatch())
        text.remove(mm.capturedStart(), mm.capturedLength());
    if (!m_merges.isEmpty()) {
        QString merges = QLatin1Char('<') + p + QLatin1String("mergeCells count=\"")
            + QString::number(m_merges.size()) + QLatin1String("\">");
        for (const CellRange &m : m_merges)
            merges += QLatin1Char('<') + p + QLatin1String("mergeCell ref=\"") + m.toString() + QLatin1String("\"/>");
        merges += QLatin1String("</") + p + QLatin1String("mergeCells>");
        static const QRegularExpression laterRe(QStringLiteral(
            "<(\\w+:)?(phoneticPr|conditionalFormatting|dataValidations|hyperlinks|printOptions|pageMargins|"
            "pageSetup|headerFooter|rowBreaks|colBreaks|customProperties|cellWatches|ignoredErrors|smartTags|"
            "drawing|legacyDrawing|legacyDrawingHF|drawingHF|picture|oleObjects|controls|webPublishItems|"
            "tableParts|extLst)[\\s/>]"));
        const QRegularExpressionMatch later = laterRe.match(text, afterPos);
        int at = later.hasMatch() ? later.capturedStart()
                                  : text.lastIndexOf(QLatin1String("</") + p + QLatin1String("worksheet>"));
        if (at < 0)
            at = text.size();
        text.insert(at, merges);
    }

    // The used area.
    const CellRange dim = dimension();
    static const QRegularExpression dimRe(QStringLiteral("(<(\\w+:)?dimension\\s+ref=\")([^\"]*)(\")"));
    const QRegularExpressionMatch dm = dimRe.match(text);
    if (dm.hasMatch())
        text.replace(dm.capturedStart(3), dm.capturedLength(3), dim.isValid() ? dim.toString() : QStringLiteral("A1"));
    return text.toUtf8();
}

} // namespace QXlsx
