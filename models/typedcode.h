#pragma once

#include <QString>
#include <QVariant>

class DQModel;
class Vtpt;

// A code the clerk types into a line (a part, a repair code, a labour item,
// a norm) is looked up in its catalogue before the line takes it. A code that
// is not there, or whose read failed, is refused with one warning that says
// why and names the code ("Không nhận mã VT9: không có trong danh mục vật tư
// phụ tùng."; a lost connection in the words every read uses, once per
// action); the record layer's own text goes to the log. An empty code is
// refused without a word: the cell keeps its value.
namespace TypedCode {

// The title of that warning.
QString title();

// The catalogues, as the warning names them.
QString partsCatalogue();
QString repairCodeCatalogue();
QString labourCatalogue();
QString normCatalogue();

// Loads `record` by `column` = `code`; false, having said why, when it
// cannot.
bool load(DQModel *record, const QString &column, const QVariant &code, const QString &catalogue);

// The part `code` of the parts catalogue with its stock row in the current
// warehouse (Vtpt::loadTheoMa). A part of the catalogue without a stock row
// there gets one and is refused this once, asking for the code again, as the
// stock lookup always has; a code that is not in the catalogue gets no stock
// row. An empty code is told by the stock lookup itself.
bool loadStocked(Vtpt *part, const QVariant &code);

} // namespace TypedCode
