#pragma once
// The workbook's style sheet (xl/styles.xml). It is kept as a DOM so that a
// template's own fonts, fills, borders and cell styles are written back as
// they were; new formats only append entries.

#include "xlsxformat.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QVector>

namespace QXlsx {

class Styles
{
public:
    Styles();

    bool load(const QByteArray &xml, QString *error = nullptr);
    void createDefault();
    QByteArray save() const;
    bool isModified() const { return m_modified; }

    int xfCount() const { return m_xfs.size(); }
    // True when the cell style shows its number as a date or a time.
    bool isDateStyle(int xf) const;
    QString numberFormatOf(int xf) const;
    // The cell style that is `baseXf` with the properties of `format` laid
    // over it; `dateFormat` is used as the number format when the result
    // would not show a date (pass an empty text for non-dates).
    int resolve(int baseXf, const Format &format, const QString &dateFormat = QString());
    // The properties of a cell style, as a Format.
    Format formatOf(int xf) const;

    static bool isDateFormatCode(const QString &code);
    static QString builtinNumberFormat(int id);

private:
    QDomElement section(const QString &name, bool create);
    QDomElement child(const QDomElement &parent, const QString &name) const;
    QDomElement createElement(const QString &name);
    QString localName(const QDomElement &e) const;
    void reindex();
    int numberFormatId(const QString &code);
    int appendTo(const QString &sectionName, QVector<QDomElement> &list, const QDomElement &element);
    int resolveUncached(int baseXf, const Format &format, const QString &dateFormat);
    static QString argb(const QColor &c);
    static QColor fromArgb(const QString &text);

    QDomDocument m_doc;
    QString m_prefix; // namespace prefix of the file, e.g. "x:" or empty
    QVector<QDomElement> m_fonts, m_fills, m_borders, m_xfs;
    QMap<int, QString> m_numFmts;
    QHash<QString, int> m_cache;
    // The last request: a fill writes long runs of cells with one format.
    int m_lastBase = -2;
    Format m_lastFormat;
    QString m_lastDateFormat;
    int m_lastResult = -1;
    mutable QHash<int, bool> m_dateCache;
    bool m_modified = false;
};

} // namespace QXlsx
