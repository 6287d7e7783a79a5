#pragma once

#include <QString>

class QWidget;

// The workbook (.xlsx) the user picks in a file dialog of parent; an empty
// text when the dialog is cancelled.
QString chonTepExcel(QWidget *parent);

// Tells the user, in a box of parent, that the workbook tenFile could not be
// written; nothing when it was (daGhi) or when no file was chosen.
void baoLoiXuatExcel(QWidget *parent, bool daGhi, const QString &tenFile);

// The ODBC connection text that opens the workbook tep through the Excel
// driver (as the connection's database name).
QString ketNoiExcelOdbc(const QString &tep);
// The statement that reads every column of the sheet named sheet (the sheet
// name followed by "$", in square brackets). The name goes into the text as
// it is: only the readers' own fixed name comes here, never a user's.
QString cauLenhDocSheet(const QString &sheet);

// Writes the first column of every row of the sheet "Sheet1" of the fixed
// workbook "c:file.xlsx" to the debug output, read through the Excel ODBC
// driver on the connection "excel conn" (left registered; a second run
// replaces it). When the connection does not open (the driver exists only on
// Windows) it returns at once, without a message. The two readers of the desk
// (HopDong::moKetNoiExcel, docExcelODBC) are this one.
void docExcelQuaOdbc();
