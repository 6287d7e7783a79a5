#pragma once

// The workbook layer writes one sheet, "Sheet1"; the imports look their sheet
// up by name ("3.2017", "2016", ...). This saves a written workbook and gives
// its sheet the name an import expects.

#include <QByteArray>
#include <QString>

#include "xlsxdocument.h"
#include "xlsxzip.h"

namespace TestWorkbook {

inline bool saveWithSheetName(QXlsx::Document &doc, const QString &file, const QString &sheet)
{
    if (!doc.saveAs(file))
        return false;
    QXlsx::ZipArchive zip;
    if (!zip.read(file))
        return false;
    QByteArray wb = zip.data(QStringLiteral("xl/workbook.xml"));
    wb.replace("name=\"Sheet1\"", "name=\"" + sheet.toHtmlEscaped().toUtf8() + "\"");
    zip.setData(QStringLiteral("xl/workbook.xml"), wb);
    return zip.write(file);
}

} // namespace TestWorkbook
