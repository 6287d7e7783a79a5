#pragma once
#include <QString>

// Outcome of a stock-balance import.
struct StockImportResult
{
    // True when the sheet was read and the changes were committed.
    bool ok = false;
    // Parts whose stock was written (including unchanged balances).
    int updated = 0;
    // Codes not in the parts list, or parts without a stock row.
    int notFound = 0;
    // Rows whose quantity is no number or whose statement failed.
    int failed = 0;
    // Why nothing was imported (ok false).
    QString error;

    // A Vietnamese summary for a message box.
    QString summary() const;
};

// Reads the stock balances of the sheet "TONT6" of the .xlsx workbook at the
// path: rows 2 to 112, the part's code in column B, the quantity in column
// F. Each code is looked up in dc_danh_muc_vtpt (MA -> ID) and the quantity
// written to phk_ton_kho.SL_TON of that part, all in one transaction on the
// default connection. A workbook that cannot be read or has no sheet
// "TONT6" changes nothing.
StockImportResult importStockSheet(const QString &path);
