#include "lrreportrenderer.h"
#include "lrdatamanager.h"
#include "lrlimits.h"
#include "lrreadingstatement.h"
#include "lrstatementread.h"

#include <dqreconnect.h>

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace LimeReport {

namespace {

// How far (device pixels) the area drawn of a page stays inside the page's
// edges: more than the layout's rounding (1/64), far less than a line.
const double kPageEdge = 0.5;

// The family a document prints in: the template's when this machine has it,
// else an installed family of the same kind that holds every Vietnamese
// letter (Times New Roman and Arial are rarely installed here). Without this
// the platform's stand-in lacks some letters and they come, one by one, from
// another font.
QString printFamily(const QString &wanted)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return wanted;
    const QStringList installed = QFontDatabase().families();
    const auto has = [&installed](const QString &f) { return installed.contains(f, Qt::CaseInsensitive); };
    if (!wanted.isEmpty() && has(wanted))
        return wanted;
    const QString w = wanted.toLower();
    const bool serif = w.contains(QLatin1String("times")) || w.contains(QLatin1String("roman"))
                       || w.contains(QLatin1String("georgia")) || w.contains(QLatin1String("cambria"))
                       || (w.contains(QLatin1String("serif")) && !w.contains(QLatin1String("sans")));
    const QStringList kin = serif ? QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}
                                  : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    for (const QString &f : kin)
        if (has(f))
            return f;
    return wanted;
}

QFont documentFont(const ReportTemplate *templ)
{
    QFont font(printFamily(templ ? templ->fontFamily : QString()));
    if (templ)
        font.setPointSizeF(templ->fontSize);
    return font;
}

QDateTime toDateTime(const QVariant &v)
{
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.userType() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    return dt;
}

QString onlyReadsError(const QString &source)
{
    return QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: báo cáo chỉ được đọc dữ liệu").arg(source);
}

QString timeBoundError(const QString &source, int seconds)
{
    return QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: báo cáo đọc dữ liệu quá %2, máy chủ đã dừng lệnh đọc")
        .arg(source, Limits::secondsText(seconds));
}

QString sizeBoundError(const QString &source, qint64 bytes)
{
    return QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: dữ liệu báo cáo đọc vượt quá %2, đã dừng đọc")
        .arg(source, Limits::bytesText(bytes));
}

// A count as the documents write their numbers (50.000).
QString countText(qint64 n)
{
    return ReportRenderer::formatValue(QVariant(n), QStringLiteral("n"));
}

QString rowsBoundError(qint64 rows, int bound)
{
    return QStringLiteral("Báo cáo quá lớn: %1 dòng, vượt quá %2 dòng một báo cáo được in")
        .arg(countText(rows), countText(bound));
}

QString pagesBoundError(int bound)
{
    return QStringLiteral("Báo cáo quá lớn: vượt quá %1 trang một báo cáo được in").arg(countText(bound));
}

// A page's header or footer with its number and the document's pages.
QString pageHtml(QString html, int page, int pages)
{
    html.replace(QLatin1String("$PAGES"), QString::number(pages));
    html.replace(QLatin1String("$PAGE"), QString::number(page));
    return html;
}

QString escapeHtml(const QString &text)
{
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return s;
}

} // namespace

int ReportRenderer::DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const ReportRenderer::DataSet *ReportRenderer::set(const QString &name) const
{
    auto it = m_sets.constFind(name.toLower());
    return it == m_sets.constEnd() ? nullptr : &it.value();
}

bool ReportRenderer::prepare(const ReportTemplate &templ, const DataManager &data)
{
    m_templ = &templ;
    m_data = &data;
    m_sets.clear();
    m_units.clear();
    m_runs.clear();
    m_error.clear();
    m_bounds = Limits::readBounds();
    m_bytesLeft = m_bounds.bytes;
    m_readTime.start();
    for (const ReportDataSource &ds : templ.dataSources) {
        DataSet set;
        if (QAbstractItemModel *model = data.model(ds.name)) {
            QSqlQueryModel *sqlModel = qobject_cast<QSqlQueryModel *>(model);
            while (model->canFetchMore(QModelIndex()))
                model->fetchMore(QModelIndex());
            for (int c = 0; c < model->columnCount(); ++c)
                set.fields << (sqlModel ? sqlModel->record().fieldName(c)
                                        : model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(); ++r) {
                QVector<QVariant> row;
                row.reserve(set.fields.size());
                qint64 bytes = Limits::rowBytes;
                for (int c = 0; c < set.fields.size(); ++c) {
                    row << model->index(r, c).data(Qt::EditRole);
                    bytes += Limits::heldBytes(row.last());
                }
                if (bytes > m_bytesLeft) {
                    m_error = sizeBoundError(ds.name, m_bounds.bytes);
                    return false;
                }
                m_bytesLeft -= bytes;
                set.rows << row;
            }
        } else if (ds.sql.isEmpty()) {
            m_error = QStringLiteral("Nguồn dữ liệu \"%1\" của báo cáo chưa được cung cấp").arg(ds.name);
            return false;
        } else if (!isReadingStatement(ds.sql)) {
            // Refused before anything reaches the server: a statement that
            // changes the schema would commit at once, inside the read-only
            // transaction below as well, and INTO OUTFILE writes a file.
            m_error = onlyReadsError(ds.name);
            return false;
        } else {
            QSqlDatabase db = ds.connection.isEmpty() ? QSqlDatabase::database()
                                                      : QSqlDatabase::database(ds.connection);
            if (!db.isOpen()) {
                m_error = QStringLiteral("Chưa kết nối cơ sở dữ liệu cho nguồn \"%1\"").arg(ds.name);
                return false;
            }
            // A report only reads: its statement runs in a read-only
            // transaction that is rolled back afterwards, so a template (or
            // a statement typed in the designer) cannot change data. Inside
            // a transaction of the caller a savepoint takes its place, as a
            // new transaction would commit the caller's work.
            QSqlQuery guard(db);
            bool inTransaction = false;
            bool asked = DQReconnect::prepareSession(guard) && guard.exec(QStringLiteral("SELECT @@in_transaction"));
            // A connection the server dropped is opened again first (the
            // question only reads; inside a transaction nothing is redone).
            if (!asked && !DQReconnect::inTransaction(db) && DQReconnect::recover(db, guard.lastError())) {
                guard = QSqlQuery(db);
                asked = DQReconnect::prepareSession(guard) && guard.exec(QStringLiteral("SELECT @@in_transaction"));
            }
            // Nothing is read on a session that does not talk utf8mb4.
            if (!asked && !DQReconnect::prepareSession(guard)) {
                m_error = QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: %2").arg(ds.name, guard.lastError().text());
                return false;
            }
            if (asked && guard.next())
                inTransaction = guard.value(0).toInt() != 0;
            const QString begin = inTransaction ? QStringLiteral("SAVEPOINT lr_report_read")
                                                : QStringLiteral("START TRANSACTION READ ONLY");
            const QString end = inTransaction ? QStringLiteral("ROLLBACK TO SAVEPOINT lr_report_read")
                                              : QStringLiteral("ROLLBACK");
            if (!guard.exec(begin)) {
                m_error = QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: %2").arg(ds.name, guard.lastError().text());
                return false;
            }
            if (!readStatement(db, ds, data, &set)) {
                guard.exec(end);
                return false;
            }
            if (!guard.exec(end)) {
                m_error = QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: %2").arg(ds.name, guard.lastError().text());
                return false;
            }
        }
        m_sets.insert(ds.name.toLower(), set);
    }
    // The rows the bands would lay out, against the bound on a document's
    // size: far more would lay out for minutes.
    qint64 rows = 0;
    for (const ReportSection &s : templ.body)
        if (s.kind == ReportSection::Band)
            if (const DataSet *data = set(s.dataSource))
                rows += data->rows.size();
    const int maxRows = Limits::layoutBounds().rows;
    if (rows > maxRows) {
        m_sets.clear();
        m_error = rowsBoundError(rows, maxRows);
        return false;
    }
    collectUnits();
    return true;
}

bool ReportRenderer::readStatement(QSqlDatabase &db, const ReportDataSource &ds, const DataManager &data,
                                   DataSet *set)
{
    // Values are bound, never pasted into the statement; a variable that
    // was not set is bound as NULL.
    QStringList names;
    const QString sql = positionalParameters(ds.sql, &names);
    QVariantList values;
    for (const QString &name : qAsConst(names)) {
        const QVariant v = data.variable(name);
        values << (v.isValid() ? v : QVariant(QVariant::String));
    }
    const qint64 timeLeft = qint64(m_bounds.seconds) * 1000 - m_readTime.elapsed();
    if (timeLeft <= 0) {
        m_error = timeBoundError(ds.name, m_bounds.seconds);
        return false;
    }
    StatementRows read;
    QString why;
    switch (LimeReport::readStatement(db, sql, values, timeLeft, &m_bytesLeft, &read, &why)) {
    case StatementEnd::Read:
        set->fields = read.fields;
        set->rows = std::move(read.rows);
        return true;
    case StatementEnd::NotPrepared:
        m_error = QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: %2").arg(ds.name, why);
        return false;
    case StatementEnd::Failed:
        m_error = QStringLiteral("Không lấy được dữ liệu \"%1\": %2").arg(ds.name, why);
        return false;
    case StatementEnd::NotReading:
        m_error = onlyReadsError(ds.name);
        return false;
    case StatementEnd::TimeBound:
        m_error = timeBoundError(ds.name, m_bounds.seconds);
        return false;
    case StatementEnd::SizeBound:
        m_error = sizeBoundError(ds.name, m_bounds.bytes);
        return false;
    }
    return false;
}

qint64 ReportRenderer::readBytes() const
{
    return m_bounds.bytes - m_bytesLeft;
}

QString ReportRenderer::formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const QString f = format.trimmed().toLower();
    static const QLocale vi(QLocale::Vietnamese, QLocale::Vietnam);
    if (f.startsWith(QLatin1Char('n')) && (f.size() == 1 || f.at(1).isDigit())) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        const int decimals = f.size() > 1 ? f.midRef(1).toInt() : 0;
        QLocale loc = vi;
        loc.setNumberOptions(QLocale::DefaultNumberOptions);
        return loc.toString(d, 'f', qBound(0, decimals, 6));
    }
    if (f == QLatin1String("d")) {
        const QDateTime dt = toDateTime(value);
        return dt.isValid() ? dt.date().toString(QStringLiteral("dd/MM/yyyy")) : value.toString();
    }
    if (f == QLatin1String("dt")) {
        const QDateTime dt = toDateTime(value);
        return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : value.toString();
    }
    if (f == QLatin1String("upper"))
        return value.toString().toUpper();
    switch (value.userType()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    default:
        return value.toString();
    }
}

QString ReportRenderer::expand(const QString &text, const QString &bandSource, int row) const
{
    static const QRegularExpression re(QStringLiteral("\\$(V|F|SUM|COUNT)\\{([^}]*)\\}|\\$(ROW|TODAY)\\b"));
    QString out;
    int last = 0;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.midRef(last, m.capturedStart() - last);
        last = m.capturedEnd();
        QString value;
        bool raw = false;
        if (m.captured(3) == QLatin1String("ROW")) {
            value = row >= 0 ? QString::number(row + 1) : QString();
        } else if (m.captured(3) == QLatin1String("TODAY")) {
            value = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        } else {
            const QString kind = m.captured(1);
            QString spec = m.captured(2).trimmed();
            QString fmt;
            const int bar = spec.indexOf(QLatin1Char('|'));
            if (bar >= 0) {
                fmt = spec.mid(bar + 1).trimmed();
                spec = spec.left(bar).trimmed();
            }
            raw = fmt.compare(QLatin1String("raw"), Qt::CaseInsensitive) == 0;
            if (kind == QLatin1String("V")) {
                value = formatValue(m_data ? m_data->variable(spec) : QVariant(), fmt);
            } else if (kind == QLatin1String("COUNT")) {
                const DataSet *s = set(spec);
                value = QString::number(s ? s->rows.size() : 0);
            } else {
                const int dot = spec.indexOf(QLatin1Char('.'));
                const QString source = dot >= 0 ? spec.left(dot) : bandSource;
                const QString field = dot >= 0 ? spec.mid(dot + 1) : spec;
                const DataSet *s = set(source);
                const int col = s ? s->fieldIndex(field) : -1;
                if (col >= 0) {
                    if (kind == QLatin1String("SUM")) {
                        double sum = 0;
                        for (const auto &r : s->rows)
                            sum += r.at(col).toDouble();
                        value = formatValue(sum, fmt);
                    } else {
                        const bool inBand = source.compare(bandSource, Qt::CaseInsensitive) == 0 && row >= 0;
                        const int r = inBand ? row : 0;
                        if (r < s->rows.size())
                            value = formatValue(s->rows.at(r).at(col), fmt);
                    }
                }
            }
        }
        out += raw ? value : escapeHtml(value);
    }
    out += text.midRef(last);
    return out;
}

QString ReportRenderer::bodyHtml() const
{
    return bodyHtml(0, m_units.size(), QSet<qint64>(), nullptr);
}

namespace {

bool bandHasTitles(const ReportSection &s)
{
    for (const ReportColumn &c : s.columns)
        if (!c.title.isEmpty())
            return true;
    return false;
}

bool bandHasFooter(const ReportSection &s)
{
    for (const ReportColumn &c : s.columns)
        if (!c.footer.isEmpty())
            return true;
    return false;
}

} // namespace

void ReportRenderer::collectUnits()
{
    m_units.clear();
    if (!m_templ)
        return;
    for (int i = 0; i < m_templ->body.size(); ++i) {
        const ReportSection &s = m_templ->body.at(i);
        const qint64 sectionStart = i * kRowsPerSection;
        if (s.kind == ReportSection::Text) {
            m_units << sectionStart;
            continue;
        }
        const DataSet *data = set(s.dataSource);
        const int rows = data ? data->rows.size() : 0;
        // Without records a band still prints its "empty" line, its titles
        // or its totals, as one unit; with none of them nothing.
        const int units = rows > 0 ? rows
                          : (!s.emptyText.isEmpty() || bandHasTitles(s) || bandHasFooter(s)) ? 1 : 0;
        for (int r = 0; r < units; ++r)
            m_units << sectionStart + r;
    }
}

QString ReportRenderer::bodyHtml(int first, int end, const QSet<qint64> &breaks, QVector<Piece> *pieces) const
{
    if (!m_templ)
        return QString();
    // Every section is one table (or one per part of a band broken over
    // pages), so that the laid-out document shows where each one lies. The
    // stretch begins a page: its first table needs no break.
    bool firstTable = true;
    auto open = [&breaks, &firstTable](QString &html, qint64 at) {
        if (breaks.contains(at) && !firstTable)
            html += QLatin1String("<table style=\"page-break-before: always\" ");
        else
            html += QLatin1String("<table ");
        firstTable = false;
    };
    QString html;
    html += QLatin1String("<html><body>");
    for (int u = first; u < end;) {
        const int i = int(m_units.at(u) / kRowsPerSection);
        const int row = int(m_units.at(u) % kRowsPerSection);
        const ReportSection &s = m_templ->body.at(i);
        const qint64 sectionStart = i * kRowsPerSection;
        if (s.kind == ReportSection::Text) {
            open(html, sectionStart);
            html += QLatin1String("width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\"><tr><td>");
            html += expand(s.html);
            html += QLatin1String("</td></tr></table>");
            if (pieces)
                pieces->append(Piece{i, 0, 1, false, false, true, false});
            ++u;
            continue;
        }
        // The band's rows within the stretch.
        int next = u;
        while (next < end && m_units.at(next) / kRowsPerSection == i)
            ++next;
        const int endRow = row + (next - u);
        u = next;
        const DataSet *data = set(s.dataSource);
        const int rows = data ? data->rows.size() : 0;
        const bool emptyRow = rows == 0 && !s.emptyText.isEmpty();
        const bool blank = rows == 0 && !emptyRow;
        const int units = rows > 0 ? rows : 1;
        const bool titles = bandHasTitles(s);
        const bool footer = bandHasFooter(s);
        QString head;
        if (titles) {
            head += QLatin1String("<thead><tr>");
            for (const ReportColumn &c : s.columns) {
                head += QLatin1String("<th align=\"center\"");
                if (c.width > 0)
                    head += QStringLiteral(" width=\"%1%\"").arg(c.width);
                head += QLatin1Char('>') + escapeHtml(c.title) + QLatin1String("</th>");
            }
            head += QLatin1String("</tr></thead>");
        }
        int from = row;
        while (true) {
            int to = from + 1;
            while (to < endRow && !breaks.contains(sectionStart + to))
                ++to;
            to = qMin(to, endRow);
            const bool lastPart = to >= endRow;
            const bool bandEnd = lastPart && endRow >= units;
            open(html, sectionStart + from);
            html += QStringLiteral("width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\" border=\"%2\" "
                                   "style=\"border-collapse: collapse; border-style: solid; border-color: #000000;\">")
                        .arg(3)
                        .arg(s.border ? 1 : 0);
            html += head;
            for (int r = from; r < to && rows > 0; ++r) {
                html += QLatin1String("<tr>");
                for (const ReportColumn &c : s.columns) {
                    html += QStringLiteral("<td align=\"%1\"").arg(c.align);
                    if (!titles && c.width > 0)
                        html += QStringLiteral(" width=\"%1%\"").arg(c.width);
                    html += QLatin1Char('>') + expand(c.value, s.dataSource, r) + QLatin1String("</td>");
                }
                html += QLatin1String("</tr>");
            }
            if (emptyRow)
                html += QStringLiteral("<tr><td colspan=\"%1\" align=\"center\">%2</td></tr>")
                            .arg(s.columns.size())
                            .arg(escapeHtml(s.emptyText));
            if (footer && bandEnd) {
                html += QLatin1String("<tr>");
                for (const ReportColumn &c : s.columns)
                    html += QStringLiteral("<td align=\"%1\"><b>%2</b></td>")
                                .arg(c.align, expand(c.footer, s.dataSource));
                html += QLatin1String("</tr>");
            }
            html += QLatin1String("</table>");
            if (pieces)
                pieces->append(Piece{i, from, to, titles, footer && bandEnd, false, blank});
            if (lastPart)
                break;
            from = to;
        }
    }
    html += QLatin1String("</body></html>");
    return html;
}

namespace {

// The top of the first and the bottom of the last line of a cell range,
// in document coordinates.
struct ReportExtent {
    double top = 0;
    double bottom = 0;
    bool valid = false;
    void add(const QRectF &r)
    {
        if (r.isNull())
            return;
        top = valid ? qMin(top, r.top()) : r.top();
        bottom = valid ? qMax(bottom, r.bottom()) : r.bottom();
        valid = true;
    }
};

ReportExtent reportRowExtent(QTextDocument &doc, QTextTable *table, int row)
{
    ReportExtent e;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (!cell.isValid() || cell.row() != row || cell.column() != c)
            continue; // covered by a spanning cell
        for (QTextBlock b = doc.findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
             b = b.next()) {
            const QRectF rect = layout->blockBoundingRect(b); // lays the block out first
            if (b.layout() && b.layout()->lineCount() > 0)
                e.add(rect);
        }
    }
    return e;
}

bool reportPieceBlank(QTextDocument &doc, QTextFrame *frame)
{
    QTextCursor c(&doc);
    c.setPosition(frame->firstPosition());
    c.setPosition(frame->lastPosition(), QTextCursor::KeepAnchor);
    for (const QChar ch : c.selectedText())
        if (!ch.isSpace() && ch != QChar::ObjectReplacementCharacter && ch != QChar(0xfdd0) && ch != QChar(0xfdd1))
            return false;
    return true;
}

} // namespace

bool ReportRenderer::findSplit(QTextDocument &body, double pageHeight, const QVector<Piece> &pieces,
                               const QSet<qint64> &breaks, qint64 *pageBreak,
                               QVector<QPair<qint64, int>> *pageStarts) const
{
    const QList<QTextFrame *> frames = body.rootFrame()->childFrames();
    if (frames.size() != pieces.size())
        return false; // not laid out as written: leave the page flow as it is
    const double eps = 0.5;
    auto pageOf = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
    auto split = [&](const ReportExtent &e) { return pageOf(e.top + eps) != pageOf(e.bottom - eps); };

    // The unit laid out last (a section or a band row), and the last one
    // that prints something (the line a signature block keeps with).
    struct Unit {
        qint64 at = -1; // where a page break before it goes
        double top = 0;
        double bottom = 0;
        bool firstOnPage = true;
    };
    Unit previous;
    Unit printed;
    // A break before `u` helps only when something precedes it on its page.
    auto breakBefore = [&](const Unit &u) {
        if (u.at < 0 || u.firstOnPage || breaks.contains(u.at))
            return false;
        *pageBreak = u.at;
        return true;
    };
    auto place = [&](qint64 at, const ReportExtent &e) {
        Unit u;
        u.at = at;
        u.top = e.top;
        u.bottom = e.bottom;
        u.firstOnPage = previous.at < 0 || pageOf(previous.bottom - eps) != pageOf(e.top + eps);
        if (previous.at >= 0 && u.firstOnPage)
            pageStarts->append(qMakePair(at, pageOf(e.top + eps)));
        return u;
    };

    for (int k = 0; k < pieces.size(); ++k) {
        const Piece &p = pieces.at(k);
        QTextTable *table = qobject_cast<QTextTable *>(frames.at(k));
        if (!table)
            return false;
        const ReportSection &s = m_templ->body.at(p.section);
        const qint64 sectionStart = p.section * kRowsPerSection;
        if (s.kind == ReportSection::Text) {
            const ReportExtent e = reportRowExtent(body, table, 0);
            if (!e.valid)
                continue;
            const Unit u = place(sectionStart, e);
            const bool blank = reportPieceBlank(body, table);
            if (s.keepWithPrevious && !blank && printed.at >= 0
                && (split(e) || pageOf(e.top + eps) != pageOf(printed.bottom - eps)) && breakBefore(printed))
                return true;
            if (split(e) && e.bottom - e.top <= pageHeight && breakBefore(u))
                return true;
            previous = u;
            if (!blank)
                printed = u;
            // A section taller than a page gives its last paragraph as the
            // line a signature block below takes along.
            if (!blank && e.bottom - e.top > pageHeight) {
                int index = 0;
                QTextBlock last;
                int lastIndex = -1;
                double above = e.top;
                double lastAbove = e.top;
                const QTextTableCell cell = table->cellAt(0, 0);
                for (QTextBlock b = body.findBlock(cell.firstPosition());
                     b.isValid() && b.position() <= cell.lastPosition(); b = b.next(), ++index) {
                    const QRectF rect = body.documentLayout()->blockBoundingRect(b);
                    if (body.frameAt(b.position()) == table && !b.text().trimmed().isEmpty()) {
                        last = b;
                        lastIndex = index;
                        lastAbove = above;
                    }
                    if (b.layout() && b.layout()->lineCount() > 0)
                        above = rect.bottom();
                }
                if (lastIndex > 0) {
                    const QRectF rect = body.documentLayout()->blockBoundingRect(last);
                    printed.at = sectionStart + lastIndex;
                    printed.top = rect.top();
                    printed.bottom = rect.bottom();
                    printed.firstOnPage = pageOf(lastAbove - eps) != pageOf(rect.top() + eps);
                }
            }
            continue;
        }
        // A band without records that prints its titles or totals: the
        // whole table is its one unit, a heading's band as any other.
        if (p.blank) {
            ReportExtent unit;
            for (int row = 0; row < table->rows(); ++row) {
                const ReportExtent e = reportRowExtent(body, table, row);
                if (e.valid)
                    unit.add(QRectF(0, e.top, 1, e.bottom - e.top));
            }
            if (!unit.valid)
                continue;
            const Unit u = place(sectionStart, unit);
            if (s.keepWithPrevious && printed.at >= 0 && pageOf(unit.top + eps) != pageOf(printed.bottom - eps)
                && breakBefore(printed))
                return true;
            if (split(unit) && unit.bottom - unit.top <= pageHeight && breakBefore(u))
                return true;
            previous = u;
            printed = u;
            continue;
        }
        // A band part: its title row (repeated on every page), its rows and,
        // on the last part, the totals row.
        double titleHeight = 0;
        int tableRow = 0;
        ReportExtent titleExtent;
        if (p.titles) {
            titleExtent = reportRowExtent(body, table, 0);
            if (titleExtent.valid)
                titleHeight = titleExtent.bottom - titleExtent.top;
            tableRow = 1;
        }
        const double room = pageHeight - titleHeight;
        for (int r = p.firstRow; r < p.endRow; ++r, ++tableRow) {
            ReportExtent e = reportRowExtent(body, table, tableRow);
            if (!e.valid)
                continue;
            ReportExtent unit = e;
            if (r == p.firstRow && titleExtent.valid)
                unit.add(QRectF(0, titleExtent.top, 1, titleExtent.bottom - titleExtent.top));
            const Unit u = place(sectionStart + r, unit);
            if (r == 0 && s.keepWithPrevious && printed.at >= 0
                && pageOf(unit.top + eps) != pageOf(printed.bottom - eps) && breakBefore(printed))
                return true;
            // The titles alone at the foot of a page go with the first row.
            const bool rowSplit = split(e) && e.bottom - e.top <= room;
            const bool titlesAlone = r == p.firstRow && split(unit) && unit.bottom - unit.top <= pageHeight;
            if ((rowSplit || titlesAlone) && breakBefore(u))
                return true;
            previous = u;
            printed = u;
        }
        if (p.footer) {
            const ReportExtent e = reportRowExtent(body, table, table->rows() - 1);
            if (e.valid && previous.at >= 0 && pageOf(e.top + eps) != pageOf(previous.bottom - eps)
                && breakBefore(previous))
                return true; // the totals row goes with the last record
            if (e.valid) {
                previous.bottom = e.bottom;
                printed = previous;
            }
        }
    }
    return false;
}

void ReportRenderer::spaceSections(QTextDocument &body, const QVector<Piece> &pieces)
{
    const QList<QTextFrame *> frames = body.rootFrame()->childFrames();
    if (frames.size() != pieces.size())
        return;
    // The margins of neighbouring paragraphs collapse into the larger one; a
    // paragraph keeps no margin towards a band's table, and the first one of
    // the body none at its top.
    double previousBottom = 0;
    for (int k = 0; k < pieces.size(); ++k) {
        QTextTable *table = qobject_cast<QTextTable *>(frames.at(k));
        if (!table || !pieces.at(k).text) {
            previousBottom = 0;
            continue;
        }
        const QTextTableCell cell = table->cellAt(0, 0);
        const QTextBlock first = body.findBlock(cell.firstPosition());
        const QTextBlock last = body.findBlock(cell.lastPosition());
        const bool nextIsText = k + 1 < pieces.size() && pieces.at(k + 1).text;
        const double top = k == 0 ? 0 : qMax(0.0, first.blockFormat().topMargin() - previousBottom);
        const double bottom = nextIsText ? last.blockFormat().bottomMargin() : 0;
        QTextTableFormat format = table->format();
        if (!qFuzzyCompare(format.topMargin() + 1, top + 1)
            || !qFuzzyCompare(format.bottomMargin() + 1, bottom + 1)) {
            format.setTopMargin(top);
            format.setBottomMargin(bottom);
            table->setFormat(format);
        }
        previousBottom = bottom;
    }
}

void ReportRenderer::breakInsideSections(QTextDocument &body, const QVector<Piece> &pieces, const QSet<qint64> &breaks)
{
    const QList<QTextFrame *> frames = body.rootFrame()->childFrames();
    if (frames.size() != pieces.size())
        return;
    for (const qint64 at : breaks) {
        const int section = int(at / kRowsPerSection);
        const int index = int(at % kRowsPerSection);
        if (index == 0)
            continue; // before the section: written into its table
        for (int k = 0; k < pieces.size(); ++k) {
            QTextTable *table = qobject_cast<QTextTable *>(frames.at(k));
            if (!table || !pieces.at(k).text || pieces.at(k).section != section)
                continue;
            const QTextTableCell cell = table->cellAt(0, 0);
            QTextBlock b = body.findBlock(cell.firstPosition());
            for (int i = 0; i < index && b.isValid(); ++i)
                b = b.next();
            if (b.isValid() && b.position() <= cell.lastPosition()) {
                QTextBlockFormat format;
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).mergeBlockFormat(format);
            }
        }
    }
}

void ReportRenderer::layoutRun(QTextDocument &doc, const Run &run, const QSizeF &page, QPrinter *printer,
                               QVector<Piece> *pieces) const
{
    // Without a page size nothing is laid out: the document is built and
    // spaced first and then laid out once, on the printer, in pages.
    doc.setPageSize(QSizeF(0, 0));
    setupDocument(doc, printer);
    pieces->clear();
    doc.setHtml(bodyHtml(run.first, run.end, run.breaks, pieces));
    spaceSections(doc, *pieces);
    breakInsideSections(doc, *pieces, run.breaks);
    doc.setPageSize(page);
    doc.pageCount(); // the whole layout, not only its first part
}

bool ReportRenderer::layoutBody(const QSizeF &page, QPrinter *printer)
{
    m_runs.clear();
    m_laidOutOn = printer;
    m_laidOutPage = page;
    // A stretch is laid out a page and a few units long (as many units as
    // the last page held): Qt lays out and draws a table in time that grows
    // faster than its rows, so short stretches are the quickest, and a page
    // that needs breaks of its own is laid out again alone.
    const int firstStretch = 64; // units
    const int overlap = 4;
    // Rounds of one stretch after which its breaks are taken as they stand
    // (each round adds one; a stretch would need this many only for
    // hundreds of units on one page each too tall to move).
    const int maxRounds = 200;
    // Stretches kept laid out for drawing, up to this many of their pages
    // (some 40 MiB, the payroll lists of 10,000 employees whole); the rest
    // is laid out again when drawn.
    const int keptPages = 1000;
    const int n = m_units.size();
    const int maxPages = Limits::layoutBounds().pages;
    std::set<qint64> breaks; // every forced break so far
    int stretchUnits = firstStretch;
    int pages = 0;
    int kept = 0;
    int first = 0;
    while (first < n || m_runs.isEmpty()) {
        Run run;
        run.first = first;
        run.end = qMin(n, first + stretchUnits);
        QSharedPointer<QTextDocument> doc;
        for (int round = 0;; ++round) {
            const qint64 from = run.first < n ? m_units.at(run.first) : 0;
            const qint64 to = run.end < n ? m_units.at(run.end) : std::numeric_limits<qint64>::max();
            run.breaks.clear();
            for (auto it = breaks.lower_bound(from); it != breaks.end() && *it < to; ++it)
                run.breaks.insert(*it);
            doc.reset(new QTextDocument);
            QVector<Piece> pieces;
            layoutRun(*doc, run, page, printer, &pieces);
            qint64 at = -1;
            QVector<QPair<qint64, int>> starts;
            const bool split = findSplit(*doc, page.height(), pieces, run.breaks, &at, &starts) && round < maxRounds;
            while (split && !starts.isEmpty() && starts.last().first >= at)
                starts.removeLast();
            if (!split && run.end == n) {
                run.pages = doc->pageCount();
                first = n;
                break;
            }
            if (!starts.isEmpty()) {
                // The pages before the last one that begins untouched are
                // laid out for good; the next stretch begins with it.
                const qint64 start = starts.last().first;
                run.pages = starts.last().second;
                const int next = int(std::lower_bound(m_units.cbegin(), m_units.cend(), start) - m_units.cbegin());
                stretchUnits = (next - first) / run.pages + overlap;
                first = next;
                breaks.insert(start);
                break;
            }
            if (split) {
                // Breaks found after this one were found on the pages as they
                // were before it (a band's first row moved down before its
                // heading was moved down with it): they go.
                breaks.erase(breaks.upper_bound(at), breaks.end());
                breaks.insert(at);
                continue;
            }
            // No page of the stretch ends before it does: a longer one.
            run.end = qMin(n, run.first + 2 * (run.end - run.first));
        }
        if (kept + doc->pageCount() <= keptPages) {
            kept += doc->pageCount();
            run.doc = doc;
        }
        m_runs << run;
        pages += run.pages;
        if (pages > maxPages) {
            m_runs.clear();
            m_error = pagesBoundError(maxPages);
            return false;
        }
    }
    return true;
}

QStringList ReportRenderer::textsByPage(QTextDocument &body, double pageHeight, int pages)
{
    QStringList texts;
    for (int i = 0; i < pages; ++i)
        texts << QString();
    QAbstractTextDocumentLayout *layout = body.documentLayout();
    for (QTextBlock b = body.begin(); b.isValid(); b = b.next()) {
        QTextLayout *lines = b.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const QRectF rect = layout->blockBoundingRect(b);
        const double first = lines->lineAt(0).y();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double middle = rect.top() + line.y() - first + line.height() / 2;
            // Lines past the pages asked for belong to the next stretch.
            const int page = qMax(0, int(std::floor(middle / pageHeight)));
            if (page >= pages)
                continue;
            const QString text = b.text().mid(line.textStart(), line.textLength()).trimmed();
            if (text.isEmpty())
                continue;
            if (!texts[page].isEmpty())
                texts[page] += QLatin1Char('\n');
            texts[page] += text;
        }
    }
    return texts;
}

QString ReportRenderer::plainText() const
{
    QTextDocument doc;
    doc.setDefaultFont(documentFont(m_templ));
    doc.setHtml(bodyHtml());
    return doc.toPlainText();
}

void ReportRenderer::setupDocument(QTextDocument &doc, QPrinter *printer) const
{
    doc.documentLayout()->setPaintDevice(printer);
    doc.setDefaultFont(documentFont(m_templ));
    doc.setDocumentMargin(0);
}

ReportRenderer::Frame ReportRenderer::frameOn(QPrinter *printer) const
{
    printer->setPageLayout(QPageLayout(QPageSize(m_templ->pageSize), m_templ->orientation, m_templ->margins,
                                       QPageLayout::Millimeter));
    if (printer->docName().isEmpty())
        printer->setDocName(m_templ->title);
    Frame f;
    const QSizeF area = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    f.width = area.width();
    f.height = area.height();
    f.gap = printer->resolution() * 3 / 25.4; // 3 mm
    f.header = expand(m_templ->pageHeader);
    f.footer = expand(m_templ->pageFooter);
    auto heightOf = [&](const QString &html) -> double {
        if (html.isEmpty())
            return 0;
        QTextDocument d;
        setupDocument(d, printer);
        d.setHtml(pageHtml(html, 999, 999));
        d.setTextWidth(f.width);
        return d.size().height() + f.gap;
    };
    f.headerHeight = heightOf(f.header);
    f.footerHeight = heightOf(f.footer);
    f.bodyHeight = qMax(f.height / 3, f.height - f.headerHeight - f.footerHeight);
    return f;
}

bool ReportRenderer::layout(QPrinter *printer)
{
    m_runs.clear();
    if (!m_templ || !printer) {
        m_error = QStringLiteral("Báo cáo chưa được chuẩn bị");
        return false;
    }
    const Frame f = frameOn(printer);
    return layoutBody(QSizeF(f.width, f.bodyHeight), printer);
}

bool ReportRenderer::paint(QPrinter *printer, const std::function<void(int, int)> &progress)
{
    m_pageCount = 0;
    m_pageTexts.clear();
    if (!m_templ || !printer) {
        m_error = QStringLiteral("Báo cáo chưa được chuẩn bị");
        return false;
    }
    const Frame f = frameOn(printer);
    const QSizeF bodySize(f.width, f.bodyHeight);
    // Every page is placed before the first is drawn ($PAGES), and a
    // document beyond the bound is refused before anything is printed: by
    // layout() (its pages are drawn when they were placed on this printer
    // in pages of this size) or here.
    if ((m_runs.isEmpty() || m_laidOutOn != printer || m_laidOutPage != bodySize)
        && !layoutBody(bodySize, printer))
        return false;
    int pages = 0;
    for (const Run &run : qAsConst(m_runs))
        pages += run.pages;

    QPainter painter;
    if (!painter.begin(printer)) {
        m_error = QStringLiteral("Không mở được máy in hoặc tệp để in báo cáo");
        return false;
    }
    auto drawSmall = [&](const QString &html, double y, int page) {
        if (html.isEmpty())
            return;
        QTextDocument d;
        setupDocument(d, printer);
        d.setHtml(pageHtml(html, page, pages));
        d.setTextWidth(f.width);
        painter.save();
        painter.translate(0, y);
        d.drawContents(&painter);
        painter.restore();
    };

    int page = 0;
    for (Run &run : m_runs) {
        // Each stretch is drawn as it was laid out when its pages were
        // placed (laid out again alike when it was not kept), and only
        // those pages are drawn from it.
        QSharedPointer<QTextDocument> doc = run.doc;
        if (!doc) {
            doc.reset(new QTextDocument);
            QVector<Piece> pieces;
            layoutRun(*doc, run, bodySize, printer, &pieces);
        }
        QTextDocument &body = *doc;
        m_pageTexts << textsByPage(body, f.bodyHeight, run.pages);
        for (int i = 0; i < run.pages; ++i, ++page) {
            if (page > 0 && !printer->newPage()) {
                m_error = QStringLiteral("Không sang được trang mới khi in báo cáo");
                painter.end();
                return false;
            }
            drawSmall(f.header, 0, page + 1);
            painter.save();
            painter.translate(0, f.headerHeight - i * f.bodyHeight);
            // The layout moves a line that does not fit on a page to the top
            // of the next one, so a line lies on one page; one that begins
            // where a page ends, or ends where it begins, only touches that
            // page and is not drawn there (drawn and clipped away, its text
            // would still be in the page, read and copied twice).
            body.drawContents(&painter, QRectF(0, i * f.bodyHeight + kPageEdge, f.width, f.bodyHeight - 2 * kPageEdge));
            painter.restore();
            drawSmall(f.footer, f.height - f.footerHeight + f.gap, page + 1);
            if (progress)
                progress(page + 1, pages);
        }
        run.doc.reset();
    }
    painter.end();
    m_runs.clear();
    m_pageCount = pages;
    return true;
}

} // namespace LimeReport
