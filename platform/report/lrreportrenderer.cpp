#include "lrreportrenderer.h"
#include "lrdatamanager.h"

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
#include <QTextDocument>

namespace LimeReport {

namespace {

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

// Named parameters (":name") of a statement, outside quoted texts.
QStringList placeholders(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size()
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
                   && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char(':')))) {
            int j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names.contains(name))
                names << name;
            i = j - 1;
        }
    }
    return names;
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
    m_error.clear();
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
                for (int c = 0; c < set.fields.size(); ++c)
                    row << model->index(r, c).data(Qt::EditRole);
                set.rows << row;
            }
        } else if (ds.sql.isEmpty()) {
            m_error = QStringLiteral("Nguồn dữ liệu \"%1\" của báo cáo chưa được cung cấp").arg(ds.name);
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
            bool asked = guard.exec(QStringLiteral("SELECT @@in_transaction"));
            // A connection the server dropped is opened again first (the
            // question only reads; inside a transaction nothing is redone).
            if (!asked && !DQReconnect::inTransaction(db) && DQReconnect::recover(db, guard.lastError())) {
                guard = QSqlQuery(db);
                asked = guard.exec(QStringLiteral("SELECT @@in_transaction"));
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
    return true;
}

bool ReportRenderer::readStatement(QSqlDatabase &db, const ReportDataSource &ds, const DataManager &data,
                                   DataSet *set)
{
    {
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.prepare(ds.sql)) {
                m_error = QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: %2").arg(ds.name, q.lastError().text());
                return false;
            }
            for (const QString &p : placeholders(ds.sql)) {
                const QVariant v = data.variable(p);
                q.bindValue(QLatin1Char(':') + p, v.isValid() ? v : QVariant(QVariant::String));
            }
            if (!q.exec()) {
                m_error = QStringLiteral("Không lấy được dữ liệu \"%1\": %2").arg(ds.name, q.lastError().text());
                return false;
            }
            if (!q.isSelect()) {
                m_error = QStringLiteral("Nguồn dữ liệu \"%1\" lỗi: báo cáo chỉ được đọc dữ liệu").arg(ds.name);
                return false;
            }
            const QSqlRecord rec = q.record();
            for (int c = 0; c < rec.count(); ++c)
                set->fields << rec.fieldName(c);
            while (q.next()) {
                QVector<QVariant> row;
                row.reserve(rec.count());
                for (int c = 0; c < rec.count(); ++c)
                    row << q.value(c);
                set->rows << row;
            }
        }
    }
    return true;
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
    if (!m_templ)
        return QString();
    QString html;
    html += QLatin1String("<html><body>");
    for (const ReportSection &s : m_templ->body) {
        if (s.kind == ReportSection::Text) {
            html += expand(s.html);
            continue;
        }
        const DataSet *data = set(s.dataSource);
        const int rows = data ? data->rows.size() : 0;
        html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\" border=\"%2\" "
                               "style=\"border-collapse: collapse; border-style: solid; border-color: #000000;\">")
                    .arg(3)
                    .arg(s.border ? 1 : 0);
        bool titles = false;
        bool footer = false;
        for (const ReportColumn &c : s.columns) {
            titles = titles || !c.title.isEmpty();
            footer = footer || !c.footer.isEmpty();
        }
        if (titles) {
            html += QLatin1String("<thead><tr>");
            for (const ReportColumn &c : s.columns) {
                html += QLatin1String("<th align=\"center\"");
                if (c.width > 0)
                    html += QStringLiteral(" width=\"%1%\"").arg(c.width);
                html += QLatin1Char('>') + escapeHtml(c.title) + QLatin1String("</th>");
            }
            html += QLatin1String("</tr></thead>");
        }
        for (int r = 0; r < rows; ++r) {
            html += QLatin1String("<tr>");
            for (const ReportColumn &c : s.columns) {
                html += QStringLiteral("<td align=\"%1\"").arg(c.align);
                if (!titles && c.width > 0)
                    html += QStringLiteral(" width=\"%1%\"").arg(c.width);
                html += QLatin1Char('>') + expand(c.value, s.dataSource, r) + QLatin1String("</td>");
            }
            html += QLatin1String("</tr>");
        }
        if (rows == 0 && !s.emptyText.isEmpty())
            html += QStringLiteral("<tr><td colspan=\"%1\" align=\"center\">%2</td></tr>")
                        .arg(s.columns.size())
                        .arg(escapeHtml(s.emptyText));
        if (footer) {
            html += QLatin1String("<tr>");
            for (const ReportColumn &c : s.columns)
                html += QStringLiteral("<td align=\"%1\"><b>%2</b></td>").arg(c.align, expand(c.footer, s.dataSource));
            html += QLatin1String("</tr>");
        }
        html += QLatin1String("</table>");
    }
    html += QLatin1String("</body></html>");
    return html;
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

bool ReportRenderer::paint(QPrinter *printer, const std::function<void(int, int)> &progress)
{
    m_pageCount = 0;
    if (!m_templ || !printer) {
        m_error = QStringLiteral("Báo cáo chưa được chuẩn bị");
        return false;
    }
    printer->setPageLayout(QPageLayout(QPageSize(m_templ->pageSize), m_templ->orientation, m_templ->margins,
                                       QPageLayout::Millimeter));
    if (printer->docName().isEmpty())
        printer->setDocName(m_templ->title);
    QPainter painter;
    if (!painter.begin(printer)) {
        m_error = QStringLiteral("Không mở được máy in hoặc tệp để in báo cáo");
        return false;
    }
    const QSizeF area = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    const double w = area.width();
    const double h = area.height();
    const double gap = printer->resolution() * 3 / 25.4; // 3 mm

    const QString header = expand(m_templ->pageHeader);
    const QString footer = expand(m_templ->pageFooter);
    auto pageHtml = [](QString html, int page, int pages) {
        html.replace(QLatin1String("$PAGES"), QString::number(pages));
        html.replace(QLatin1String("$PAGE"), QString::number(page));
        return html;
    };
    auto heightOf = [&](const QString &html) -> double {
        if (html.isEmpty())
            return 0;
        QTextDocument d;
        setupDocument(d, printer);
        d.setHtml(pageHtml(html, 999, 999));
        d.setTextWidth(w);
        return d.size().height() + gap;
    };
    const double headerH = heightOf(header);
    const double footerH = heightOf(footer);
    const double bodyH = qMax(h / 3, h - headerH - footerH);

    QTextDocument body;
    setupDocument(body, printer);
    body.setHtml(bodyHtml());
    body.setPageSize(QSizeF(w, bodyH));
    const int pages = body.pageCount();

    auto drawSmall = [&](const QString &html, double y, int page) {
        if (html.isEmpty())
            return;
        QTextDocument d;
        setupDocument(d, printer);
        d.setHtml(pageHtml(html, page, pages));
        d.setTextWidth(w);
        painter.save();
        painter.translate(0, y);
        d.drawContents(&painter);
        painter.restore();
    };

    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer->newPage()) {
            m_error = QStringLiteral("Không sang được trang mới khi in báo cáo");
            painter.end();
            return false;
        }
        drawSmall(header, 0, i + 1);
        painter.save();
        painter.translate(0, headerH - i * bodyH);
        body.drawContents(&painter, QRectF(0, i * bodyH, w, bodyH));
        painter.restore();
        drawSmall(footer, h - footerH + gap, i + 1);
        if (progress)
            progress(i + 1, pages);
    }
    painter.end();
    m_pageCount = pages;
    return true;
}

} // namespace LimeReport
