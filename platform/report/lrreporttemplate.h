#pragma once
// A report template (.lrxml) read into memory. The format is described in
// README.md of this folder.

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace LimeReport {

struct ReportColumn {
    QString title;
    double width = 0;  // percent of the table width; 0 = automatic
    QString align;     // left, center, right
    QString value;     // expression for each row
    QString footer;    // expression for the totals row
};

struct ReportSection {
    enum Kind { Text, Band };
    Kind kind = Text;
    QString html;        // Text: HTML with expressions
    QString dataSource;  // Band: one row per record of this source
    QList<ReportColumn> columns;
    QString emptyText;   // Band: shown when the source has no record
    bool border = true;
    // Never begins a page alone: when it has to go to the next page, the
    // last line above it goes along (signature blocks, headings of bands).
    bool keepWithPrevious = false;
};

struct ReportDataSource {
    QString name;
    QString sql;         // empty: served by a model given to the data manager
    QString connection;  // database connection name; empty = default
};

class ReportTemplate
{
public:
    // Bounds no real template comes near (the largest shipped is about
    // 10 KB, nested a dozen levels). A template beyond them is refused
    // before it is parsed into a document tree, which a deep nesting would
    // crash and a huge file would take minutes and gigabytes to build.
    static constexpr qint64 maxFileSize = qint64(8) << 20;
    static constexpr int maxDepth = 256;

    bool load(const QString &fileName);
    bool parse(const QByteArray &xml, const QString &origin = QString());
    QString errorString() const { return m_error; }

    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(15, 12, 15, 12); // millimetres: left, top, right, bottom
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;
    QList<ReportDataSource> dataSources;
    QString pageHeader;
    QString pageFooter;
    QList<ReportSection> body;

    const ReportDataSource *dataSource(const QString &name) const;

private:
    QString m_error;
};

} // namespace LimeReport
