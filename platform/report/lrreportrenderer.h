#pragma once
// Turns a template and the data manager's inputs into pages: fetches every
// data source (statements run with the report variables bound as
// parameters, never pasted into the text, within the time and size bounds
// of lrlimits.h), expands the expressions and lays the document out with
// QTextDocument on the target device.
//
// Keep-together: a <text> section and each row of a <band> that fit on a
// page are never split over two pages; they begin the next page instead. A
// band's totals row stays with its last record, and a section marked
// keepWithPrevious (a signature block, a band after its heading) that goes
// to the next page takes the last line above it along.
//
// The pages are placed one by one, each from a short stretch of the body
// laid out on its own, so a document's time follows its pages; a document
// beyond the bounds on rows or pages of lrlimits.h is refused.

#include "lrlimits.h"
#include "lrreporttemplate.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QPrinter;
class QSqlDatabase;
class QTextDocument;

namespace LimeReport {

class DataManager;

class ReportRenderer
{
public:
    struct DataSet {
        QStringList fields;
        QVector<QVector<QVariant>> rows;
        int fieldIndex(const QString &name) const;
    };

    // Fetches the data. False (with errorString) when a source fails or the
    // read passes a bound of lrlimits.h.
    bool prepare(const ReportTemplate &templ, const DataManager &data);
    // What the rows fetched by prepare() hold, as the size bound counts it.
    qint64 readBytes() const;
    // Places every page on the printer (its page layout is set from the
    // template) and draws none: false (with errorString) when the document
    // passes the bound on pages. So a window that shows the pages can refuse
    // before it opens; the next paint() on this printer draws these pages.
    bool layout(QPrinter *printer);
    // Paints every page on the printer (its page layout is set from the
    // template), placed by layout() or now. `progress` gets (page,
    // pageCount) after each page.
    bool paint(QPrinter *printer, const std::function<void(int, int)> &progress = {});
    int pageCount() const { return m_pageCount; }
    // The text of each page painted by paint(), line by line (for checks).
    QStringList pageTexts() const { return m_pageTexts; }
    // The body as plain text (for checks and searching).
    QString plainText() const;
    // Sizes in the HTML are screen pixels; the layout scales them to the device.
    QString bodyHtml() const;
    QString errorString() const { return m_error; }

    // Expands $V{..}, $F{..}, $SUM{..}, $COUNT{..}, $ROW, $TODAY in `text`.
    QString expand(const QString &text, const QString &bandSource = QString(), int row = -1) const;
    static QString formatValue(const QVariant &value, const QString &format);

private:
    // What one table of the body shows: a whole <text> section, or the rows
    // [firstRow, endRow) of a <band> (a band broken over pages is written as
    // one table per part). A band without records that still prints (its
    // titles or totals) counts as one row of its own, `blank`, shown by the
    // whole table.
    struct Piece {
        int section = 0;
        int firstRow = 0;
        int endRow = 0;
        bool titles = false;
        bool footer = false;
        bool text = false; // a <text> section
        bool blank = false;
    };
    // A forced page break before row `row` of a section (0: before the
    // section; in a <text> taller than a page, before its paragraph number
    // `row`), as section * kRowsPerSection + row.
    static constexpr qint64 kRowsPerSection = qint64(1) << 32;
    // A stretch of the body laid out as one document: the units
    // [first, end) of m_units, with the forced breaks among them. It begins
    // a page; the first `pages` pages are the document's (the rest of the
    // stretch was laid out only to see where they end).
    struct Run {
        int first = 0;
        int end = 0;
        int pages = 0;
        QSet<qint64> breaks;
        QSharedPointer<QTextDocument> doc; // as laid out, while few pages are kept
    };
    // The body's units in order: a <text> section, a row of a <band>. Each
    // is kept on one page when it fits; pages begin only before one (or
    // inside a <text> taller than a page).
    void collectUnits();
    QString bodyHtml(int first, int end, const QSet<qint64> &breaks, QVector<Piece> *pieces) const;
    // Lays the stretch out on the printer in pages of `page`.
    void layoutRun(QTextDocument &doc, const Run &run, const QSizeF &page, QPrinter *printer,
                   QVector<Piece> *pieces) const;
    // The page as the template sets it on the printer (in device pixels):
    // its printed area, the header and the footer, and the body between.
    struct Frame {
        double width = 0;
        double height = 0;
        double gap = 0; // between the body and the header or footer
        QString header;
        QString footer;
        double headerHeight = 0;
        double footerHeight = 0;
        double bodyHeight = 0;
    };
    // Sets the printer's page layout from the template and measures it.
    Frame frameOn(QPrinter *printer) const;
    // Cuts the body into runs, page by page: a stretch a page and a few
    // units long is laid out and its pages kept up to the last one that
    // begins untouched; where a section or row would be split, a page break
    // goes before it and the stretch is laid out again. So the time follows
    // the pages made. False (with m_error) beyond the bound on pages.
    bool layoutBody(const QSizeF &page, QPrinter *printer);
    // Gives the table of each <text> section the outer margins of its first
    // and last paragraph, which a table cell drops, so that the sections are
    // spaced as the same paragraphs in one flow.
    static void spaceSections(QTextDocument &body, const QVector<Piece> &pieces);
    // Breaks written inside a <text> section taller than a page: before
    // its paragraph number `row` (counted from the section's first).
    static void breakInsideSections(QTextDocument &body, const QVector<Piece> &pieces, const QSet<qint64> &breaks);
    // The first place where the laid-out body splits what it should keep
    // together; false when there is none. *pageStarts gets, in order, the
    // units before it that begin a page (not the first one), with their page.
    bool findSplit(QTextDocument &body, double pageHeight, const QVector<Piece> &pieces,
                   const QSet<qint64> &breaks, qint64 *pageBreak, QVector<QPair<qint64, int>> *pageStarts) const;
    static QStringList textsByPage(QTextDocument &body, double pageHeight, int pages);
    const DataSet *set(const QString &name) const;
    // Runs one source's statement into *set within what is left of the
    // read's bounds (the caller holds the read-only transaction). False with
    // m_error set.
    bool readStatement(QSqlDatabase &db, const ReportDataSource &ds, const DataManager &data, DataSet *set);
    void setupDocument(QTextDocument &doc, QPrinter *printer) const;

    const ReportTemplate *m_templ = nullptr;
    const DataManager *m_data = nullptr;
    QHash<QString, DataSet> m_sets; // by lower-case name
    Limits::ReadBounds m_bounds;
    qint64 m_bytesLeft = 0;
    QElapsedTimer m_readTime;
    QVector<qint64> m_units;
    QVector<Run> m_runs;
    // Where m_runs were placed.
    const QPrinter *m_laidOutOn = nullptr;
    QSizeF m_laidOutPage;
    int m_pageCount = 0;
    QStringList m_pageTexts;
    QString m_error;
};

} // namespace LimeReport
