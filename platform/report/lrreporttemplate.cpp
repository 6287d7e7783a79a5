/*
 * Reads a report template from XML into the ReportTemplate's fields: page settings, data sources,
 * header and footer markup, and the body's <text> and <band> sections. load() checks that the file
 * exists and is not too large, then hands its bytes to parse(). parse() resets the object, checks
 * size and nesting depth before the DOM parse, then walks the root's child elements in file order.
 * A failure sets m_error to the origin and a reason and returns false; fields filled before the
 * failure keep their values. A <band> must name a data source declared above it, since source
 * names are collected as they are met.
 */
#include "lrreporttemplate.h"

#include "xmlnesting.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace LimeReport {

namespace {

QString templateTooBig()
{
    // maxFileSize >> 20 gives whole MiB, rounded down, and the same number fills both %1 places.
    return QStringLiteral("mẫu dài hơn %1 MiB, quá giới hạn %1 MiB của một mẫu báo cáo")
        .arg(ReportTemplate::maxFileSize >> 20);
}

// Inner markup of an element as text: the HTML of a text section may be
// written as CDATA or as plain child elements.
QString innerXml(const QDomElement &e)
{
    QString out;
    // CDATA is taken raw, plain text is HTML-escaped so it shows literally, and any other node is
    // written back as markup with indent -1, so no indentation or line breaks are added.
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection())
            out += n.toCDATASection().data();
        else if (n.isText())
            out += n.toText().data().toHtmlEscaped();
        else {
            QString s;
            QTextStream ts(&s);
            n.save(ts, -1);
            out += s;
        }
    }
    // Whitespace around the markup is dropped, so the indentation of the XML file does not reach
    // the HTML.
    return out.trimmed();
}

QString plainText(const QDomElement &e)
{
    // text() joins the text of all descendants, so any markup inside a <datasource> is dropped and
    // only its text is kept as the statement.
    return e.text().trimmed();
}

bool readKeepWithPrevious(const QDomElement &e)
{
    // Only "1" or "true" turn the flag on, in any case and with surrounding spaces ignored; a
    // missing attribute or any other value means false.
    const QString v = e.attribute(QStringLiteral("keepWithPrevious")).trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

} // namespace

const ReportDataSource *ReportTemplate::dataSource(const QString &name) const
{
    // The match ignores case, like parse()'s duplicate check on lower-case names, so at most one
    // source matches.
    for (const ReportDataSource &d : dataSources)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

bool ReportTemplate::load(const QString &fileName)
{
    QFile f(fileName);
    // A directory or a missing path gets the not-found message instead of an open attempt.
    if (!QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Không tìm thấy mẫu báo cáo: %1").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    // The size is checked before readAll(), so an oversized file is never read into memory; the
    // reset keeps an earlier template from remaining beside the error.
    if (f.size() > ReportTemplate::maxFileSize) {
        *this = ReportTemplate();
        m_error = QStringLiteral("Mẫu báo cáo hỏng (%1): %2").arg(QDir::toNativeSeparators(fileName), templateTooBig());
        return false;
    }
    return parse(f.readAll(), fileName);
}

bool ReportTemplate::parse(const QByteArray &xml, const QString &origin)
{
    *this = ReportTemplate();
    const QString where = origin.isEmpty() ? QStringLiteral("mẫu báo cáo") : QDir::toNativeSeparators(origin);
    auto fail = [this, &where](const QString &why) {
        m_error = QStringLiteral("Mẫu báo cáo hỏng (%1): %2").arg(where, why);
        return false;
    };

    // This repeats the size check for bytes passed to parse() directly, without load().
    if (xml.size() > ReportTemplate::maxFileSize)
        return fail(templateTooBig());
    // Nesting depth is measured on the raw bytes, so a too-deep document is refused before
    // QDomDocument builds its tree.
    if (!xmlNestingWithin(xml, ReportTemplate::maxDepth))
        return fail(QStringLiteral("các phần tử lồng sâu hơn %1 cấp, quá giới hạn %1 cấp của một mẫu báo cáo")
                        .arg(ReportTemplate::maxDepth));
    QDomDocument doc;
    QString msg;
    int line = 0, column = 0;
    // Namespace processing is off, so tag names are compared exactly as written, prefix included.
    if (!doc.setContent(xml, false, &msg, &line, &column))
        return fail(QStringLiteral("%1, dòng %2 cột %3").arg(msg).arg(line).arg(column));
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("report"))
        return fail(QStringLiteral("phần tử gốc phải là <report>"));

    title = root.attribute(QStringLiteral("title"));
    // The size is upper-cased, so "a4" or "Letter" are accepted; a missing attribute means A4.
    const QString page = root.attribute(QStringLiteral("page"), QStringLiteral("A4")).toUpper();
    if (page == QLatin1String("A4"))
        pageSize = QPageSize::A4;
    else if (page == QLatin1String("A5"))
        pageSize = QPageSize::A5;
    else if (page == QLatin1String("A3"))
        pageSize = QPageSize::A3;
    else if (page == QLatin1String("LETTER"))
        pageSize = QPageSize::Letter;
    else
        return fail(QStringLiteral("khổ giấy không biết: %1").arg(page));
    // Orientation is case-sensitive: only "portrait" (the default, leaving orientation unchanged)
    // or "landscape" pass.
    const QString orient = root.attribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
    if (orient == QLatin1String("landscape"))
        orientation = QPageLayout::Landscape;
    else if (orient != QLatin1String("portrait"))
        return fail(QStringLiteral("hướng giấy không biết: %1").arg(orient));
    if (root.hasAttribute(QStringLiteral("margins"))) {
        // Values are split on spaces only, with empty parts skipped. One value sets all four
        // sides; "10 20" gives two values and fails. Zero is allowed, negatives are not.
        const QStringList m = root.attribute(QStringLiteral("margins")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<double> v;
        for (const QString &s : m) {
            bool ok = false;
            v << s.toDouble(&ok);
            if (!ok || v.last() < 0)
                return fail(QStringLiteral("lề không hợp lệ: %1").arg(root.attribute(QStringLiteral("margins"))));
        }
        if (v.size() == 1)
            margins = QMarginsF(v[0], v[0], v[0], v[0]);
        else if (v.size() == 4)
            margins = QMarginsF(v[0], v[1], v[2], v[3]);
        else
            return fail(QStringLiteral("lề cần 1 hoặc 4 số (trái trên phải dưới)"));
    }
    if (root.hasAttribute(QStringLiteral("font")))
        fontFamily = root.attribute(QStringLiteral("font"));
    if (root.hasAttribute(QStringLiteral("fontSize"))) {
        bool ok = false;
        fontSize = root.attribute(QStringLiteral("fontSize")).toDouble(&ok);
        if (!ok || fontSize <= 0)
            return fail(QStringLiteral("cỡ chữ không hợp lệ"));
    }

    // Names are stored lower-case, so "Orders" and "orders" count as duplicates.
    QSet<QString> names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("datasource")) {
            ReportDataSource ds;
            ds.name = e.attribute(QStringLiteral("name"));
            ds.connection = e.attribute(QStringLiteral("connection"));
            ds.sql = plainText(e);
            if (ds.name.isEmpty())
                return fail(QStringLiteral("nguồn dữ liệu không có tên"));
            if (names.contains(ds.name.toLower()))
                return fail(QStringLiteral("nguồn dữ liệu trùng tên: %1").arg(ds.name));
            names.insert(ds.name.toLower());
            dataSources.append(ds);
        } else if (tag == QLatin1String("pageHeader")) {
            pageHeader = innerXml(e);
        } else if (tag == QLatin1String("pageFooter")) {
            pageFooter = innerXml(e);
        } else if (tag == QLatin1String("text")) {
            ReportSection s;
            s.kind = ReportSection::Text;
            s.html = innerXml(e);
            s.keepWithPrevious = readKeepWithPrevious(e);
            body.append(s);
        } else if (tag == QLatin1String("band")) {
            ReportSection s;
            s.kind = ReportSection::Band;
            s.dataSource = e.attribute(QStringLiteral("datasource"));
            s.emptyText = e.attribute(QStringLiteral("empty"));
            // The border is on unless the attribute is exactly "0"; a missing attribute counts as
            // "1".
            s.border = e.attribute(QStringLiteral("border"), QStringLiteral("1")) != QLatin1String("0");
            s.keepWithPrevious = readKeepWithPrevious(e);
            if (s.dataSource.isEmpty())
                return fail(QStringLiteral("<band> thiếu thuộc tính datasource"));
            // Only sources declared above this band are in names, so a band placed before its
            // <datasource> fails.
            if (!names.contains(s.dataSource.toLower()))
                return fail(QStringLiteral("<band> dùng nguồn dữ liệu chưa khai báo: %1").arg(s.dataSource));
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                if (c.tagName() != QLatin1String("column"))
                    return fail(QStringLiteral("<band> chỉ chứa <column>, gặp <%1>").arg(c.tagName()));
                ReportColumn col;
                col.title = c.attribute(QStringLiteral("title"));
                col.width = c.attribute(QStringLiteral("width")).toDouble();
                col.align = c.attribute(QStringLiteral("align"), QStringLiteral("left"));
                col.footer = c.attribute(QStringLiteral("footer"));
                col.value = innerXml(c);
                if (col.align != QLatin1String("left") && col.align != QLatin1String("center")
                    && col.align != QLatin1String("right"))
                    return fail(QStringLiteral("căn lề cột không biết: %1").arg(col.align));
                s.columns.append(col);
            }
            if (s.columns.isEmpty())
                return fail(QStringLiteral("<band> không có cột nào"));
            body.append(s);
        } else {
            return fail(QStringLiteral("phần tử không biết: <%1>").arg(tag));
        }
    }
    // A template with only sources, a header or a footer is refused.
    if (body.isEmpty())
        return fail(QStringLiteral("mẫu không có nội dung (<text> hoặc <band>)"));
    return true;
}

} // namespace LimeReport
