#pragma once
#include "nhapexcel.h"

#include <QString>

// Reads the stock balances of the sheet "TONT6" of the .xlsx workbook at the
// path: rows 2 to 112, the part's code in column B, the quantity in column
// F. Each code is looked up in dc_danh_muc_vtpt (MA -> ID) and the quantity
// written to phk_ton_kho.SL_TON of that part, all in one transaction on the
// default connection. Rows stored count the parts whose stock was written
// (an unchanged balance included); a code not in the parts list, a part
// without a stock row, or a quantity that is no number or negative skips
// the row with its reason. A workbook that cannot be read or has no sheet
// "TONT6" changes nothing.
KetQuaNhap importStockSheet(const QString &path);
