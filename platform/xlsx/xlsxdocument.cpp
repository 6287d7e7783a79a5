/*
 * Reads an .xlsx package into memory and writes it back: DocumentPrivate keeps every zip entry,
 * one Book of styles and shared strings that all worksheets point to, and the list of grid sheets
 * with the index of the current one. open() follows the package relationships to the workbook
 * part, then its sheet list and relationships, then the shared strings, the style sheet and each
 * worksheet, charging every step to shared budgets of bytes parsed, text kept and cells. writeTo()
 * replaces only the parts that changed, patches the content types and relationships as plain text,
 * drops the calculation chain after cell edits and asks for recalculation when formulas were
 * written. Document forwards each cell call to the current sheet and falls back to createNew()
 * when a file cannot be read.
 */
#include "xlsxdocument.h"
#include "xlsxlimits.h"
#include "xlsxstyles.h"
#include "xlsxworksheet.h"
#include "xlsxxmlcheck.h"
#include "xlsxzip.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <vector>

namespace QXlsx {

namespace {

// Namespace of the r:id attribute that links a sheet element of the workbook to its relationship.
const char *const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const kStylesType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// The parts of an empty package: the workbook lists one sheet "Sheet1" as rId1, and the workbook
// relationships point rId1 at worksheets/sheet1.xml and rId2 at styles.xml.
const char *const kNewContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";
const char *const kNewRootRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
    "</Relationships>";
const char *const kNewWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<bookViews><workbookView/></bookViews>"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char *const kNewWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";

// A relationship of a part as far as it is kept: its type only as the kind.
struct Relationship {
    enum Kind { Other, OfficeDocument, Worksheet, SharedStrings, Styles };
    QString id;
    Kind kind = Other;
    QString target; // resolved part name
};

// A leading "/" names a part from the package root; otherwise the target is taken relative to
// baseDir and cleaned, e.g. "xl" and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml", and
// "/xl/styles.xml" gives "xl/styles.xml".
QString resolvePart(const QString &baseDir, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(baseDir.isEmpty() ? target : baseDir + QLatin1Char('/') + target);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part without a slash gives
// "_rels/<name>.rels" at the root.
QString relsPartOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    const QString dir = slash >= 0 ? part.left(slash + 1) : QString();
    return dir + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// "xl/workbook.xml" gives "xl"; no slash gives an empty directory, which resolvePart treats as the
// root.
QString dirOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? part.left(slash) : QString();
}

// Why a part cannot go to the XML reader (see XmlShapeCheck), or empty.
QString partShapeRefusal(const QByteArray &data, const QString &part)
{
    // The same depth and piece bounds the streaming reader in open() uses, so a style sheet read
    // whole is held to the same shape rules.
    XmlShapeCheck check(Limits::maxXmlDepth, Limits::maxXmlPiece);
    check.feed(data.constData(), data.constData() + data.size());
    return check.refusal(part);
}

// The relationship the reader is at, when it is one within the package.
bool readRelationship(const QXmlStreamReader &xml, const QString &baseDir, Relationship *r)
{
    if (xml.name() != QLatin1String("Relationship"))
        return false;
    const QXmlStreamAttributes a = xml.attributes();
    // External targets are dropped so that they never turn into part names looked up in the
    // archive.
    if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
        return false;
    const QStringRef type = a.value(QLatin1String("Type"));
    // The kind is chosen only by the last segment of the Type URI; any other type becomes Other
    // and is ignored by open().
    r->kind = type.endsWith(QLatin1String("/officeDocument")) ? Relationship::OfficeDocument
        : type.endsWith(QLatin1String("/worksheet"))          ? Relationship::Worksheet
        : type.endsWith(QLatin1String("/sharedStrings"))      ? Relationship::SharedStrings
        : type.endsWith(QLatin1String("/styles"))             ? Relationship::Styles
                                                              : Relationship::Other;
    r->id = a.value(QLatin1String("Id")).toString();
    r->target = resolvePart(baseDir, a.value(QLatin1String("Target")).toString());
    return true;
}

} // namespace

class DocumentPrivate
{
public:
    // Every entry of the package; setData replaces an entry in memory and nothing reaches disk
    // until write().
    ZipArchive zip;
    QString fileName;
    QString error;
    bool loaded = false;
    // Shared by every Worksheet through the pointer they are built with, so it must outlive them.
    Book book;
    QString workbookPart;
    QString stylesPart;
    std::vector<std::unique_ptr<Worksheet>> sheets;
    // Index into sheets, not the tab number of the workbook, which also counts chart sheets.
    int current = 0;

    void createNew();
    bool open(const QString &fileName);
    // Null only when no sheet was kept; open() refuses such a file and createNew() always adds
    // one.
    Worksheet *sheet() const { return sheets.empty() ? nullptr : sheets.at(size_t(current)).get(); }
    bool writeTo(const QString &fileName);
};

void DocumentPrivate::createNew()
{
    // The styles part is saved only after createDefault() so its bytes match book.styles;
    // stylesPart is set so that writeTo() does not add a second style sheet.
    zip.clear();
    zip.setData(QStringLiteral("[Content_Types].xml"), QByteArray(kNewContentTypes));
    zip.setData(QStringLiteral("_rels/.rels"), QByteArray(kNewRootRels));
    zip.setData(QStringLiteral("xl/workbook.xml"), QByteArray(kNewWorkbook));
    zip.setData(QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(kNewWorkbookRels));
    sheets.clear();
    book.styles.createDefault();
    book.texts = TextPool();
    book.sharedStrings.clear();
    book.date1904 = false;
    zip.setData(QStringLiteral("xl/styles.xml"), book.styles.save());
    workbookPart = QStringLiteral("xl/workbook.xml");
    stylesPart = QStringLiteral("xl/styles.xml");
    sheets.emplace_back(new Worksheet(QStringLiteral("Sheet1"), QStringLiteral("xl/worksheets/sheet1.xml"), &book));
    sheets.back()->setNew();
    current = 0;
}

bool DocumentPrivate::open(const QString &name)
{
    // The parts are parsed one at a time as they are unpacked, never held
    // whole (but the style sheet, within its own bound): the cells, texts
    // and styles kept are the memory a workbook takes (see xlsxlimits.h).
    if (!zip.open(name)) {
        error = zip.errorString();
        return false;
    }
    // Only used in the error messages, with the platform's separators.
    const QString shown = QDir::toNativeSeparators(name);
    auto fail = [this, &shown](const QString &why) {
        error = Limits::readError(shown, why);
        return false;
    };
    auto unpackFailed = [this]() {
        error = zip.errorString();
        return false;
    };
    // Every part parsed counts, a part read twice twice.
    qint64 parsed = 0;
    // The limit is filled into both placeholders of the message.
    const QString tooMuch = QStringLiteral("các phần cần đọc dài hơn %1, quá giới hạn %1 cho cả sổ")
                                .arg(Limits::mebibytes(Limits::maxTotalSize));
    // Every text kept counts, from the names of the sheets on.
    qint64 textLeft = Limits::maxTextTotal;
    // Each text costs its length plus one, so even empty texts count; e.g. with 10 left, "Sheet1"
    // leaves 3, and false comes once the count falls below zero.
    auto keepText = [&textLeft](const QString &text) {
        textLeft -= text.size() + 1;
        return textLeft >= 0;
    };
    // A part read by the XML reader as it is unpacked, `element` taking
    // each start element (false: the part is refused, the error set). False,
    // with the error set, when the part cannot be unpacked, goes beyond the
    // reader's bounds, or (when `strict`) is not well-formed.
    auto readXml = [&](const QString &partName, bool strict, const std::function<bool(QXmlStreamReader &)> &element) {
        ZipArchive::Reader in(zip, partName);
        XmlPartDevice device(Limits::maxXmlDepth, Limits::maxXmlPiece,
                             [&in](char *data, qint64 max) { return in.read(data, max); });
        device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QXmlStreamReader xml(&device);
        // A start element refused by the callback returns at once, before the part is drained or
        // counted.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && !element(xml))
                return false;
        }
        // The order matters: an unpack failure is reported before the shape check, and skipRest()
        // drains the rest so that in.size() below is the whole unpacked size of the part.
        if (device.sourceFailed())
            return unpackFailed();
        if (device.check().problem() != XmlShapeCheck::None)
            return fail(device.check().refusal(partName));
        if (!in.skipRest())
            return unpackFailed();
        // When not strict, a damaged part still yields whatever elements came before the damage.
        if (strict && xml.hasError())
            return fail(QStringLiteral("phần %1 bị hỏng (%2)").arg(partName, xml.errorString()));
        parsed += in.size();
        return parsed <= Limits::maxTotalSize || fail(tooMuch);
    };

    // The workbook part, from the package relationships.
    workbookPart.clear();
    // Not strict, so damaged package relationships still give the workbook part found before the
    // damage; with several officeDocument relationships the last one wins.
    if (!readXml(QStringLiteral("_rels/.rels"), false, [&](QXmlStreamReader &xml) {
            Relationship r;
            if (!readRelationship(xml, QString(), &r) || r.kind != Relationship::OfficeDocument)
                return true;
            workbookPart = r.target;
            return keepText(r.target) || fail(Limits::tooMuchText());
        }))
        return false;
    // Also refused when the relationship names a part the archive does not hold.
    if (workbookPart.isEmpty() || !zip.contains(workbookPart))
        return fail(QStringLiteral("tệp không phải sổ Excel (.xlsx): không có phần sổ tính"));

    // Sheets, the sheet the workbook opens on, and its date system.
    struct SheetEntry {
        QString name;
        QString id;
        QString part;
    };
    QList<SheetEntry> entries;
    // toInt() gives 0 when the attribute is missing or not a number, so the first tab is then
    // current.
    int activeTab = 0;
    if (!readXml(workbookPart, true, [&](QXmlStreamReader &xml) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("sheet")) {
                // Checked before the append, so at most maxSheets entries are kept.
                if (entries.size() >= Limits::maxSheets)
                    return fail(QStringLiteral("sổ có hơn %1 trang, quá giới hạn %1 trang")
                                    .arg(Limits::number(Limits::maxSheets)));
                entries.append({a.value(QLatin1String("name")).toString(),
                                a.value(QLatin1String(kRelNs), QLatin1String("id")).toString(), QString()});
                return (keepText(entries.last().name) && keepText(entries.last().id)) || fail(Limits::tooMuchText());
            }
            if (xml.name() == QLatin1String("workbookView")) {
                activeTab = a.value(QLatin1String("activeTab")).toInt();
            } else if (xml.name() == QLatin1String("workbookPr")) {
                const QStringRef v = a.value(QLatin1String("date1904"));
                // Only "1" or "true" select the 1904 system; any other value of the attribute sets
                // it false.
                book.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            }
            return true;
        }))
        return false;

    // The workbook's relationships: only those of its sheets, shared
    // strings and style sheet are kept.
    QString sharedStringsPart;
    stylesPart.clear();
    {
        QSet<QString> sheetIds;
        for (const SheetEntry &e : entries)
            sheetIds.insert(e.id);
        QHash<QString, Relationship> byId;
        const QString baseDir = dirOf(workbookPart);
        // The shared strings and style relationships are kept whatever their id, the last of each
        // winning; others are kept only when a sheet entry names their id.
        if (!readXml(relsPartOf(workbookPart), false, [&](QXmlStreamReader &xml) {
                Relationship r;
                if (!readRelationship(xml, baseDir, &r))
                    return true;
                const bool sheet = sheetIds.contains(r.id);
                if (r.kind == Relationship::SharedStrings)
                    sharedStringsPart = r.target;
                else if (r.kind == Relationship::Styles)
                    stylesPart = r.target;
                else if (!sheet)
                    return true;
                if (sheet)
                    byId.insert(r.id, r);
                return (keepText(r.id) && keepText(r.target)) || fail(Limits::tooMuchText());
            }))
            return false;
        for (SheetEntry &e : entries) {
            // A missing id gives a default Relationship of kind Other, so the entry's part stays
            // empty and the sheet is skipped below like a chart sheet.
            const Relationship r = byId.value(e.id);
            e.part = r.kind == Relationship::Worksheet ? r.target : QString();
        }
    }

    // Every other entry is unpacked once (and nothing kept), so that a
    // damaged or hostile entry refuses the file as if it had been read.
    {
        QSet<QString> later;
        // The parts read in full below; the set may hold empty names when the workbook has no
        // shared strings or style sheet.
        later << sharedStringsPart << stylesPart;
        for (const SheetEntry &e : entries)
            later << e.part;
        if (!zip.checkUnread(later))
            return unpackFailed();
    }

    // The shared strings draw on the same text budget as the names read so far; in.failed() tells
    // an unpack error, reported with the archive's message, from a refused content.
    if (!sharedStringsPart.isEmpty()) {
        ZipArchive::Reader in(zip, sharedStringsPart);
        QString why;
        if (!readSharedStrings(in, sharedStringsPart, &book, &textLeft, &why))
            return in.failed() ? unpackFailed() : fail(why);
        parsed += in.size();
    }

    // A style relationship naming a part that is absent counts as no style sheet: defaults are
    // built and stylesPart is cleared, so writeTo() will add one.
    if (!stylesPart.isEmpty() && zip.contains(stylesPart)) {
        // Kept whole until a write needs it: read no further than its bound.
        ZipArchive::Reader in(zip, stylesPart);
        QByteArray data;
        // readMore() appends to data and returns the bytes added, 0 at the end, negative on
        // failure; the size is checked after each append, so reading stops at most one piece past
        // the bound.
        for (;;) {
            const qint64 n = in.readMore(data);
            if (n < 0)
                return unpackFailed();
            if (data.size() > Limits::maxStylesSize)
                return fail(QStringLiteral("phần %1 dài hơn %2, quá giới hạn %2 cho bảng kiểu định dạng")
                                .arg(stylesPart, Limits::mebibytes(Limits::maxStylesSize)));
            if (n == 0)
                break;
        }
        parsed += data.size();
        // The style sheet goes to load() as bytes, not through the checking device, so its shape
        // is checked here first.
        QString why = partShapeRefusal(data, stylesPart);
        if (!why.isEmpty())
            return fail(why);
        if (!book.styles.load(data, &why))
            return fail(QStringLiteral("phần %1 bị hỏng (%2)").arg(stylesPart, why));
    } else {
        book.styles.createDefault();
        stylesPart.clear();
    }
    // Shared strings and styles were not counted through readXml, so the total is checked again
    // here.
    if (parsed > Limits::maxTotalSize)
        return fail(tooMuch);

    sheets.clear();
    // tab counts every entry, chart sheets too, to match activeTab; e.g. entries [chart, A, B]
    // with activeTab 2 make B current at index 1 of sheets. An activeTab naming a chart sheet
    // leaves the first grid sheet current.
    int tab = 0;
    current = 0;
    // One cell budget for the whole workbook, drawn on by each sheet in turn.
    qint64 itemsLeft = Limits::maxCells;
    for (const SheetEntry &e : entries) {
        if (e.part.isEmpty()) { // a chart sheet: not a grid of cells
            ++tab;
            continue;
        }
        // A part read before (named by another sheet) is not read again
        // beyond the bound.
        ZipArchive::Reader in(zip, e.part);
        if (parsed + in.sizeRead() > Limits::maxTotalSize)
            return fail(tooMuch);
        std::unique_ptr<Worksheet> ws(new Worksheet(e.name, e.part, &book));
        QString why;
        if (!ws->load(in, &itemsLeft, &textLeft, &why))
            return in.failed() ? unpackFailed() : fail(why);
        parsed += in.size();
        if (parsed > Limits::maxTotalSize)
            return fail(tooMuch);
        if (tab == activeTab)
            current = int(sheets.size());
        sheets.push_back(std::move(ws));
        ++tab;
    }
    // A workbook of chart sheets only is refused as well.
    if (sheets.empty())
        return fail(QStringLiteral("sổ không có trang tính nào"));
    return true;
}

// Order: sheets first, which tells whether formulas were written; then the style sheet, the
// calculation chain and the workbook part; the archive is written last. A failure before the write
// leaves the target file as it was, but parts already replaced stay replaced in memory.
bool DocumentPrivate::writeTo(const QString &target)
{
    if (target.isEmpty()) {
        error = QStringLiteral("Chưa có tên tệp để ghi sổ Excel.");
        return false;
    }
    const QString ctName = QStringLiteral("[Content_Types].xml");
    const QString wbRels = relsPartOf(workbookPart);
    // The package parts changed below, as text; false (the error set) when
    // one cannot be unpacked from the file read.
    auto text = [this](const QString &partName, QString *out) {
        QByteArray bytes;
        if (!zip.entryData(partName, &bytes)) {
            error = zip.errorString();
            return false;
        }
        *out = QString::fromUtf8(bytes);
        return true;
    };
    bool cellsChanged = false;
    bool formulas = false;
    for (const auto &ws : sheets) {
        if (ws->isModified()) {
            cellsChanged = true;
            // The sheet is laid out as the part it was read from.
            QByteArray original;
            // A new sheet has no part in the file, so the blank layout stands in for the original.
            if (ws->isNew()) {
                original = Worksheet::newSheetPart();
            } else if (!zip.entryData(ws->partName(), &original)) {
                error = zip.errorString();
                return false;
            }
            zip.setData(ws->partName(), ws->save(original));
        }
        // Checked on every sheet, changed or not, so any formula written asks for recalculation.
        formulas = formulas || ws->hasFormulaWritten();
    }
    Styles &styles = book.styles;
    if (styles.isModified() || stylesPart.isEmpty()) {
        if (stylesPart.isEmpty()) {
            // The file had no style sheet: add one to the package.
            QString ct, rels;
            if (!text(ctName, &ct) || !text(wbRels, &rels))
                return false;
            // Placed beside the workbook part, e.g. "xl/styles.xml" for "xl/workbook.xml", which
            // matches the relative Target "styles.xml" of the relationship added below; stylesPart
            // is no longer empty, so a later save does not add it again.
            stylesPart = dirOf(workbookPart) + QLatin1String("/styles.xml");
            // Content type names need a leading "/", unlike the part names kept here.
            ct.replace(QLatin1String("</Types>"),
                       QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/></Types>")
                           .arg(stylesPart, QLatin1String(kStylesType)));
            zip.setData(ctName, ct.toUtf8());
            rels.replace(QLatin1String("</Relationships>"),
                         QStringLiteral("<Relationship Id=\"rIdTorvoStyles\" Type=\"http://schemas.openxmlformats.org/"
                                        "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>"));
            zip.setData(wbRels, rels.toUtf8());
        }
        zip.setData(stylesPart, styles.save());
    }
    if (cellsChanged) {
        // The calculation chain lists formula cells; after a change it may
        // name cells that no longer hold one, so let the program rebuild it.
        const QString calcChain = dirOf(workbookPart) + QLatin1String("/calcChain.xml");
        if (zip.contains(calcChain)) {
            QString ct, rels;
            if (!text(ctName, &ct) || !text(wbRels, &rels))
                return false;
            zip.remove(calcChain);
            // The content type and relationship naming the chain are removed with the part, so
            // that no reference to a missing part is left.
            ct.remove(QRegularExpression(QStringLiteral("<Override[^>]*calcChain\\.xml\"[^>]*/>")));
            zip.setData(ctName, ct.toUtf8());
            rels.remove(QRegularExpression(QStringLiteral("<Relationship[^>]*calcChain\\.xml\"[^>]*/>")));
            zip.setData(wbRels, rels.toUtf8());
        }
    }
    if (formulas) {
        // New formulas carry no result: ask for a full recalculation on load.
        QString wb;
        if (!text(workbookPart, &wb))
            return false;
        static const QRegularExpression calcPr(QStringLiteral("<(\\w+:)?calcPr\\b"));
        const QRegularExpressionMatch m = calcPr.match(wb);
        if (m.hasMatch()) {
            // Only the 200 characters after the element name are searched; any fullCalcOnLoad
            // already there is kept as it is.
            if (!wb.midRef(m.capturedEnd(), 200).contains(QLatin1String("fullCalcOnLoad")))
                wb.insert(m.capturedEnd(), QStringLiteral(" fullCalcOnLoad=\"1\""));
        } else {
            static const QRegularExpression root(QStringLiteral("<(\\w+:)?workbook[\\s>]"));
            // The root's namespace prefix, e.g. "x:", is reused for the new element; with no match
            // the prefix is empty.
            const QString p = root.match(wb).captured(1);
            // calcPr must come before these elements in the workbook schema, so it goes in front
            // of the first of them, otherwise before the closing tag; with neither found nothing
            // is inserted.
            static const QRegularExpression later(QStringLiteral(
                "<(\\w+:)?(oleSize|customWorkbookViews|pivotCaches|smartTagPr|smartTagTypes|webPublishing|"
                "fileRecoveryPr|webPublishObjects|extLst)[\\s/>]"));
            const QRegularExpressionMatch lm = later.match(wb);
            int at = lm.hasMatch() ? lm.capturedStart() : wb.lastIndexOf(QLatin1String("</") + p + QLatin1String("workbook>"));
            if (at >= 0)
                wb.insert(at, QLatin1Char('<') + p + QLatin1String("calcPr fullCalcOnLoad=\"1\"/>"));
        }
        zip.setData(workbookPart, wb.toUtf8());
    }
    if (!zip.write(target)) {
        error = zip.errorString();
        return false;
    }
    return true;
}

// Has no file name, so save() fails until saveAs() gives one.
Document::Document() : d(new DocumentPrivate)
{
    d->createNew();
}

Document::Document(const QString &fileName) : d(new DocumentPrivate)
{
    d->fileName = fileName;
    // On failure the file name is kept, so save() writes the empty workbook to that name, and the
    // reason from open() stays readable.
    if (d->open(fileName)) {
        d->loaded = true;
    } else {
        const QString error = d->error;
        d->createNew();
        d->error = error;
    }
}

Document::~Document() = default;

bool Document::isLoadPackage() const { return d->loaded; }
QString Document::errorString() const { return d->error; }
QString Document::fileName() const { return d->fileName; }

QStringList Document::sheetNames() const
{
    QStringList names;
    for (const auto &ws : d->sheets)
        names << ws->name();
    return names;
}

bool Document::selectSheet(const QString &name)
{
    // With duplicate names the first sheet wins.
    for (size_t i = 0; i < d->sheets.size(); ++i) {
        if (d->sheets.at(i)->name() == name) {
            d->current = int(i);
            return true;
        }
    }
    return false;
}

QString Document::currentSheetName() const
{
    return d->sheet() ? d->sheet()->name() : QString();
}

Cell *Document::cellAt(int row, int column) const
{
    return d->sheet() ? d->sheet()->cellAt(row, column) : nullptr;
}

Cell *Document::cellAt(const QString &cell) const
{
    // An address that does not parse gives nullptr rather than a cell.
    const CellReference ref(cell);
    return ref.isValid() ? cellAt(ref.row(), ref.column()) : nullptr;
}

QVariant Document::read(int row, int column) const
{
    const Worksheet *ws = d->sheet();
    // find() does not create a slot, so reading never adds cells.
    const CellSlot *c = ws ? ws->find(row, column) : nullptr;
    return c ? ws->value(*c) : QVariant();
}

void Document::readCells(const CellRange &range,
                         const std::function<bool(int row, int column, const QVariant &value)> &visit) const
{
    if (const Worksheet *ws = d->sheet())
        ws->forEachCell(range, [&](const CellSlot &c) { return visit(c.row, c.column(), ws->value(c)); });
}

QVariant Document::read(const QString &cell) const
{
    const CellReference ref(cell);
    return ref.isValid() ? read(ref.row(), ref.column()) : QVariant();
}

bool Document::write(int row, int column, const QVariant &value, const Format &format)
{
    Worksheet *ws = d->sheet();
    // Checked before any slot is made, so a refused write leaves the sheet untouched.
    if (!ws || row < 1 || row > Limits::maxRows || column < 1 || column > Limits::maxColumns)
        return false;

    // Decide the stored kind first so a refused value changes nothing.
    CellSlot::Kind kind = CellSlot::Blank;
    double number = 0;
    QString text;
    QString dateFormat;
    bool formula = false;
    // Every numeric type is stored as a double; dates and times become serial numbers, e.g. 12:00
    // is 43200000 / 86400000 = 0.5 of a day. An invalid date or time leaves the cell blank with no
    // date format.
    switch (value.userType()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Bool:
        kind = CellSlot::Boolean;
        number = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        kind = CellSlot::Number;
        number = value.toDouble();
        break;
    case QMetaType::QDate:
        if (value.toDate().isValid()) {
            kind = CellSlot::Number;
            number = dateTimeToSerial(value.toDate(), QTime(0, 0), d->book.date1904);
            dateFormat = QStringLiteral("dd/mm/yyyy");
        }
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid()) {
            kind = CellSlot::Number;
            number = dateTimeToSerial(value.toDateTime(), d->book.date1904);
            dateFormat = QStringLiteral("dd/mm/yyyy hh:mm");
        }
        break;
    case QMetaType::QTime:
        if (value.toTime().isValid()) {
            kind = CellSlot::Number;
            number = value.toTime().msecsSinceStartOfDay() / 86400000.0;
            dateFormat = QStringLiteral("hh:mm:ss");
        }
        break;
    default:
        text = value.toString();
        if (text.size() > Limits::maxTextLength)
            return false; // more than a cell can hold
        // A lone "=" stays text; a formula is stored without its "=" and leaves the kind Blank
        // with number 0.
        if (text.size() > 1 && text.startsWith(QLatin1Char('='))) {
            formula = true;
            text = text.mid(1);
        } else if (!text.isEmpty()) {
            kind = CellSlot::InlineString;
        }
        break;
    }

    // The slot is created only now, after the value was accepted; an empty formula text clears any
    // earlier formula of the cell.
    CellSlot *cell = ws->slotForWrite(row, column);
    ws->detachSharedFormula(cell);
    cell->setKind(kind);
    cell->number = number;
    ws->setFormula(cell, formula ? text : QString());
    if (kind == CellSlot::InlineString)
        ws->setText(cell, text);
    if (formula)
        ws->setFormulaWritten();
    if (!format.isEmpty() || !dateFormat.isEmpty()) {
        // The cell's current style is combined with the format and any date format; style 0 is not
        // set on a cell with no style, e.g. style -1 stays -1 when resolve() gives 0.
        const int style = d->book.styles.resolve(cell->style, format, dateFormat);
        if (style != cell->style && !(cell->style < 0 && style == 0))
            cell->style = style;
    }
    return true;
}

bool Document::write(const QString &cell, const QVariant &value, const Format &format)
{
    const CellReference ref(cell);
    return ref.isValid() && write(ref.row(), ref.column(), value, format);
}

bool Document::mergeCells(const CellRange &range, const Format &format)
{
    Worksheet *ws = d->sheet();
    if (!ws || !range.isValid() || range.lastRow() > Limits::maxRows || range.lastColumn() > Limits::maxColumns)
        return false;
    // The merge is added before any style changes, so a refused merge leaves the cells as they
    // were.
    if (!ws->addMerge(range))
        return false;
    if (!format.isEmpty()) {
        for (int r = range.firstRow(); r <= range.lastRow(); ++r) {
            for (int c = range.firstColumn(); c <= range.lastColumn(); ++c) {
                // Creates a slot for every cell of the range, even empty ones, so that each
                // carries the format.
                CellSlot *cell = ws->slotForWrite(r, c);
                cell->style = d->book.styles.resolve(cell->style, format);
            }
        }
    }
    return true;
}

QList<CellRange> Document::mergedCells() const
{
    return d->sheet() ? d->sheet()->merges() : QList<CellRange>();
}

CellRange Document::dimension() const
{
    return d->sheet() ? d->sheet()->dimension() : CellRange();
}

bool Document::save()
{
    // An empty file name makes writeTo() fail with its message.
    return d->writeTo(d->fileName);
}

bool Document::saveAs(const QString &fileName)
{
    // The file name changes only after a successful write.
    if (!d->writeTo(fileName))
        return false;
    d->fileName = fileName;
    return true;
}

} // namespace QXlsx
