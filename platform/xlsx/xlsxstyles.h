#pragma once
// The workbook's style sheet (xl/styles.xml). Reading keeps of each cell
// style, font, fill and border only what a Format shows, a few bytes each.
// The first write of a new format builds a DOM of the file's bytes, so that
// a template's own fonts, fills, borders and cell styles are written back as
// they were; new formats only append entries.

#include "xlsxformat.h"
#include "xlsxstore.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QVector>

class QXmlStreamReader;

namespace QXlsx {

class Styles
{
public:
    Styles();

    // Reads the style sheet; false with *error saying why when it is not
    // well-formed. The text is checked against the reader's bounds first.
    bool load(const QByteArray &xml, QString *error = nullptr);
    void createDefault();
    QByteArray save();
    bool isModified() const { return m_modified; }

    int xfCount() const { return m_xfs.size(); }
    // True when the cell style shows its number as a date or a time.
    bool isDateStyle(int xf) const;
    // True when the number format shows a date or a time. A format the file
    // gives is examined once, however many cell styles name it.
    bool isDateNumberFormat(int id) const;
    QString numberFormatOf(int xf) const;
    // The cell style that is `baseXf` with the properties of `format` laid
    // over it; `dateFormat` is used as the number format when the result
    // would not show a date (pass an empty text for non-dates).
    int resolve(int baseXf, const Format &format, const QString &dateFormat = QString());
    // The properties of a cell style, as a Format.
    Format formatOf(int xf) const;

    static bool isDateFormatCode(const QString &code);
    static QString builtinNumberFormat(int id);

    // What is kept of the entries a Format shows.
    struct Xf {
        qint32 numFmt = 0;
        qint32 font = 0;
        qint32 fill = 0;
        qint32 border = 0;
        qint8 hAlign = -1; // index in the names of horizontal alignments
        qint8 vAlign = -1;
        bool wrap = false;
        mutable qint8 date = -1; // unknown until asked
    };
    struct Font {
        enum Flag { Bold = 1, Italic = 2, Size = 4, Name = 8, Color = 16, ColorValid = 32 };
        double size = 0;
        quint32 color = 0;
        quint32 name = 0; // in m_texts, with the Name flag
        quint8 flags = 0;
    };
    struct Fill {
        bool color = false; // a solid fill with its colour given
        bool valid = false;
        quint32 rgba = 0;
    };
    struct Border {
        qint8 sides[4] = {-1, -1, -1, -1}; // left, right, top, bottom
        bool color = false;
        bool valid = false;
        quint32 rgba = 0;
    };

private:
    // The style sheet as a DOM, built from m_raw when a write first needs it.
    void ensureDom();
    QDomElement section(const QString &name, bool create);
    QDomElement child(const QDomElement &parent, const QString &name) const;
    QDomElement createElement(const QString &name);
    QString localName(const QDomElement &e) const;
    void reindex();
    void addMissingDefaults();
    int numberFormatId(const QString &code);
    int appendTo(const QString &sectionName, QVector<QDomElement> &list, const QDomElement &element);
    int resolveUncached(int baseXf, const Format &format, const QString &dateFormat);
    static QString argb(const QColor &c);
    static QColor fromArgb(const QString &text);

    // Reads the entries of the style sheet into the kept forms.
    bool readKept(QXmlStreamReader &xml);
    void keepItem(QXmlStreamReader &xml, const QString &sectionName);

    QByteArray m_raw; // the file's bytes, until the DOM is built
    bool m_hasDom = false;
    QDomDocument m_doc;
    QString m_prefix; // namespace prefix of the file, e.g. "x:" or empty
    QVector<QDomElement> m_domFonts, m_domFills, m_domBorders, m_domXfs;
    QVector<Xf> m_xfs;
    QVector<Font> m_fonts;
    QVector<Fill> m_fills;
    QVector<Border> m_borders;
    TextPool m_texts; // font names
    QMap<int, QString> m_numFmts;
    mutable QHash<int, bool> m_dateFormats; // of the formats in m_numFmts examined so far
    bool m_missingDefaults = false;
    QHash<QString, int> m_cache;
    // The last request: a fill writes long runs of cells with one format.
    int m_lastBase = -2;
    Format m_lastFormat;
    QString m_lastDateFormat;
    int m_lastResult = -1;
    bool m_modified = false;
};

} // namespace QXlsx
