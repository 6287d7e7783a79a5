#pragma once
// Turns a template and the data manager's inputs into pages: fetches every
// data source (statements run with the report variables bound as
// parameters, never pasted into the text), expands the expressions and lays
// the document out with QTextDocument on the target device.

#include "lrreporttemplate.h"

#include <QHash>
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

    // Fetches the data. False (with errorString) when a source fails.
    bool prepare(const ReportTemplate &templ, const DataManager &data);
    // Paints every page on the printer (its page layout is set from the
    // template). `progress` gets (page, pageCount) after each page.
    bool paint(QPrinter *printer, const std::function<void(int, int)> &progress = {});
    int pageCount() const { return m_pageCount; }
    // The body as plain text (for checks and searching).
    QString plainText() const;
    // Sizes in the HTML are screen pixels; the layout scales them to the device.
    QString bodyHtml() const;
    QString errorString() const { return m_error; }

    // Expands $V{..}, $F{..}, $SUM{..}, $COUNT{..}, $ROW, $TODAY in `text`.
    QString expand(const QString &text, const QString &bandSource = QString(), int row = -1) const;
    static QString formatValue(const QVariant &value, const QString &format);

private:
    const DataSet *set(const QString &name) const;
    // Runs one source's statement into *set (the caller holds the
    // read-only transaction). False with m_error set.
    bool readStatement(QSqlDatabase &db, const ReportDataSource &ds, const DataManager &data, DataSet *set);
    void setupDocument(QTextDocument &doc, QPrinter *printer) const;

    const ReportTemplate *m_templ = nullptr;
    const DataManager *m_data = nullptr;
    QHash<QString, DataSet> m_sets; // by lower-case name
    int m_pageCount = 0;
    QString m_error;
};

} // namespace LimeReport
