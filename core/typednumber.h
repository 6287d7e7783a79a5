#pragma once
// How a number the clerk typed is read, the same on every numeric input of
// the three desks (grid cells, number boxes, line edits read as numbers).
//
// The machine's locale gives the decimal mark and the thousands mark: "," and
// "." on a Vietnamese machine, "." and "," on an English or C one. A typed
// text is taken when it can stand for one number only:
//  - digits, with at most one decimal mark: 2,5 (vi) / 2.5 (C);
//  - thousands marks that each stand before exactly three digits, all before
//    the decimal mark, after a first group that does not begin with 0:
//    1.650.000 and 1.650.000,5 (vi), 1,650,000 (C); a single well-placed
//    thousands mark is a thousands mark too (1.650 is one thousand six
//    hundred and fifty on a Vietnamese machine);
//  - one "." or "," that is not the locale's decimal mark and does not stand
//    before exactly three digits, with no other mark: the decimal key of a
//    numeric keypad, or another machine's habit, so 2.5 on a Vietnamese
//    machine is 2,5, 0.125 is 0,125, and 2,5 on a C one is 2.5;
//  - a leading minus or plus sign.
// Digits are 0-9 and the locale's own ten digits, nothing else ("10²" and
// "①②" are no numbers); a character no number of the locale has is never
// skipped (a no-break space, an Arabic decimal mark on a Vietnamese machine).
// Anything else made of digits and marks (2,5,5; 2.5.5; 1.65.000; 1,650,000
// on a Vietnamese machine; a thousands mark after the decimal mark) is
// refused: it is never read as some other number.
//
// One thousands mark alone (1.650 on a Vietnamese machine, 1,650 on a C one)
// is read as a thousands mark and marked `ambiguous`: it could as well be a
// keypad's decimal key. An input that takes whole numbers only takes it
// (1650); one that takes decimals refuses it and asks for 1650 or 1,65.
//
// A number is held exactly when it has at most 15 digits (leading zeros and
// trailing zeros after the decimal mark left out): every such number comes
// back from a double as typed. Inputs refuse longer ones.

#include <QLocale>
#include <QString>

namespace TypedNumber {

enum class Kind {
    Number,     // one number, in `value`
    Empty,      // nothing but blanks
    Malformed,  // digits, marks and signs that make no single number ("2,5,5", ",", "-")
    NotANumber, // a character no number has ("abc", "12a")
};

struct Reading
{
    Kind kind = Kind::Empty;
    double value = 0;
    int decimals = 0; // digits after the decimal mark, trailing zeros left out
    int digits = 0;   // significant digits (leading zeros, trailing fraction zeros left out)
    // One thousands mark alone, which a decimal mark could also be: `value`
    // reads it as a thousands mark, `decimalValue` as a decimal mark.
    bool ambiguous = false;
    double decimalValue = 0;
};

// The most digits a typed number may have (see above).
constexpr int kMostDigits = 15;

Reading read(const QString &text, const QLocale &locale = QLocale());

// Why `text`, read as `reading`, cannot go into an input that holds numbers
// from `minimum` to `maximum` with at most `decimals` digits after the
// decimal mark: one Vietnamese sentence, empty when it can. An empty text is
// refused here; inputs where empty means something decide that before.
QString refusal(const QString &text, const Reading &reading, double minimum, double maximum, int decimals,
                const QLocale &locale = QLocale());

// The title of the notice that tells a refused number.
QString refusalTitle();

} // namespace TypedNumber
