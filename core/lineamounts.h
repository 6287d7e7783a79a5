#pragma once
#include <QLoggingCategory>
#include <QMap>
#include <QVariant>
#include <QtGlobal>

// The debug lines of line edits (a line added, a line priced or left
// unpriced), "torvo.lines": off unless enabled, e.g. with
// QT_LOGGING_RULES="torvo.lines.debug=true", so that adding and typing
// lines prints nothing by default.
Q_DECLARE_LOGGING_CATEGORY(lcLineEdits)

// Amounts of one priced line, whole đồng:
//   VAT per unit = floor(price * vat / 100 + 0.5)
//   gross        = floor((price + VAT per unit) * quantity + 0.5)
//   discount     = floor(gross * discount / 100 + 0.5)
//   net          = gross - discount
// Quantities and percentages are doubles, amounts 64-bit integers.
enum LineAmountKey { LineGross = 0, LineDiscount = 1, LineNet = 2 };

// The largest amount, in đồng, a line may come to: fifteen digits. Up to it
// a double holds every whole amount and the halves that the rounding
// decides on exactly, so price × quantity rounds to the right đồng; beyond it
// (or beyond 2^53, where a double no longer holds every whole number) it
// would not.
const qint64 kLargestAmount = 999999999999999;

// Map {0: gross including VAT, 1: discount, 2: net}; an empty map when an
// amount would go past kLargestAmount either way (or is not a number): such
// a line is refused, never stored with another amount.
QMap<int, qint64> computeLineAmounts(qint64 unitPrice, double quantity,
                                     double discountPercent, double vatPercent);

// floor(x + 0.5) into *result when it is within ±kLargestAmount; false (and
// *result untouched) otherwise, or when x is not a number.
bool exactAmount(double x, qint64 *result);

// True for a finite x within ±kLargestAmount (a cost kept with its fraction).
bool withinLargestAmount(double x);

// Tells the clerk that `typed`, written into a line, is refused because an
// amount of the line would go past kLargestAmount; the line keeps its values.
void refuseLineAmount(const QVariant &typed);

// floor(x + 0.5) as a whole amount into *ketQua; false (and *ketQua untouched)
// when the result is not finite or outside the 64-bit range.
bool roundDong(double x, qint64 *ketQua);
// The same for a value known to be in range (catalogue prices, costs): 0 when
// it is not finite or outside the 64-bit range, never an undefined conversion.
qint64 roundDong(double x);

// The quantity written into a service or stock line: true for a finite
// number not below zero. Anything else (a negative number, a text that is not
// a number) is refused with a warning box "Số lượng không hợp lệ", so that
// every line adds a real amount to its document's totals.
bool acceptLineQuantity(const QVariant &value);
// The labour units ("Số công") of a body or paint labour line, the same way
// ("Số công không hợp lệ").
bool acceptLineUnits(const QVariant &value);
// The unit price ("Đơn giá") typed into a labour line, the same way ("Đơn
// giá không hợp lệ"): a price below zero would lower the document's total.
// An empty price (none yet) is taken.
bool acceptLinePrice(const QVariant &value);

// The VAT rate typed into a line: true for a number from 0 to 100 (%).
// Anything else is refused with a warning box "Thuế VAT không hợp lệ" that
// names what was typed; the line keeps its rate.
bool acceptLineVat(const QVariant &value);
