/*
 * Filters the rows of a source model column by column: each column's text and type are kept in
 * m_filters, and filterAcceptsRow passes a row only when every filter on an existing column
 * accepts that cell's display text. Setters store the text or type, recompile the column's regular
 * expression through prepare, then invalidate the filter and emit filterChanged; they skip both
 * when nothing changed. Range filters compare cells as numbers, then as dates, then as folded
 * text, and keyword filters compare folded text, so case and diacritics do not count.
 */
#include "qadvancedfilterproxymodel.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace {

// Splits on any run of whitespace and drops the empty pieces that leading or trailing spaces
// leave, so "  a  b " gives "a" and "b".
QStringList words(const QString &text)
{
    QStringList result;
    for (const QString &w : text.split(QRegularExpression(QStringLiteral("\\s+")))) {
        if (!w.isEmpty())
            result << w;
    }
    return result;
}

// Reads the number first in the C locale, then in the user's locale, so "1.5" always reads and
// "1,5" reads where the locale uses a decimal comma; *out is left alone on failure.
bool toNumber(const QString &text, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale().toDouble(t, &ok);
    if (ok)
        *out = v;
    return ok;
}

// Date and date-time values are taken as they are; text is tried against the formats in order and
// the first valid date wins, so "03/04/2024" reads day first, as 3 April.
bool toDate(const QVariant &value, QDate *out)
{
    if (value.type() == QVariant::Date || value.type() == QVariant::DateTime) {
        *out = value.toDate();
        return out->isValid();
    }
    const QString t = value.toString().trimmed();
    if (t.isEmpty())
        return false;
    static const char *const formats[] = {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy",
                                          "yyyy-MM-dd", "yyyy-M-d"};
    for (const char *f : formats) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            *out = d;
            return true;
        }
    }
    return false;
}

// Compares a cell with a bound: as numbers, then as dates, then as folded text.
int compareWith(const QVariant &cell, const QString &bound)
{
    double a = 0, b = 0;
    if (toNumber(cell.toString(), &a) && toNumber(bound, &b))
        return a < b ? -1 : (a > b ? 1 : 0);
    QDate da, db;
    if (toDate(cell, &da) && toDate(QVariant(bound), &db))
        return da < db ? -1 : (da > db ? 1 : 0);
    const int c = QString::compare(QAdvancedFilterProxyModel::foldText(cell.toString()),
                                   QAdvancedFilterProxyModel::foldText(bound));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A blank cell never passes a range filter. The text is split at its first "..", and a missing
// bound is not checked: "10..20" with the cell "15" passes, since 15 is neither below 10 nor above
// 20.
bool inRange(const QVariant &cell, const QString &filter)
{
    const QString f = filter.trimmed();
    const int dots = f.indexOf(QLatin1String(".."));
    if (dots >= 0) {
        const QString lower = f.left(dots).trimmed();
        const QString upper = f.mid(dots + 2).trimmed();
        if (cell.toString().trimmed().isEmpty())
            return false;
        if (!lower.isEmpty() && compareWith(cell, lower) < 0)
            return false;
        if (!upper.isEmpty() && compareWith(cell, upper) > 0)
            return false;
        return true;
    }
    if (cell.toString().trimmed().isEmpty())
        return false;
    // ">=" and "<=" are tested before ">" and "<" so that ">=5" is not read as ">" against the
    // bound "=5".
    if (f.startsWith(QLatin1String(">=")))
        return compareWith(cell, f.mid(2).trimmed()) >= 0;
    if (f.startsWith(QLatin1String("<=")))
        return compareWith(cell, f.mid(2).trimmed()) <= 0;
    if (f.startsWith(QLatin1Char('>')))
        return compareWith(cell, f.mid(1).trimmed()) > 0;
    if (f.startsWith(QLatin1Char('<')))
        return compareWith(cell, f.mid(1).trimmed()) < 0;
    return compareWith(cell, f) == 0;
}

} // namespace

QAdvancedFilterProxyModel::QAdvancedFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

// A negative column is ignored; any other creates the column's entry. The expression is recompiled
// because it exists only for RegExpFilter, but rows are refiltered only when the column has text,
// since an empty text accepts every row.
void QAdvancedFilterProxyModel::setFilterType(int column, int type)
{
    if (column < 0)
        return;
    ColumnFilter &f = m_filters[column];
    if (f.type == type)
        return;
    f.type = type;
    prepare(f);
    if (!f.text.isEmpty()) {
        invalidateFilter();
        emit filterChanged();
    }
}

int QAdvancedFilterProxyModel::filterType(int column) const
{
    return m_filters.value(column).type;
}

void QAdvancedFilterProxyModel::setFilterText(int column, const QString &text)
{
    if (column < 0)
        return;
    ColumnFilter &f = m_filters[column];
    // Setting the same text returns here, with no refiltering and no signal.
    if (f.text == text)
        return;
    f.text = text;
    prepare(f);
    invalidateFilter();
    emit filterChanged();
}

QString QAdvancedFilterProxyModel::filterText(int column) const
{
    return m_filters.value(column).text;
}

// Only texts are cleared; each column keeps its filter type.
void QAdvancedFilterProxyModel::clearFilters()
{
    bool changed = false;
    for (auto it = m_filters.begin(); it != m_filters.end(); ++it) {
        if (!it->text.isEmpty()) {
            it->text.clear();
            prepare(*it);
            changed = true;
        }
    }
    if (changed) {
        invalidateFilter();
        emit filterChanged();
    }
}

bool QAdvancedFilterProxyModel::hasActiveFilter() const
{
    for (const ColumnFilter &f : m_filters) {
        if (!f.text.trimmed().isEmpty())
            return true;
    }
    return false;
}

QString QAdvancedFilterProxyModel::foldText(const QString &text)
{
    // Decomposition splits a letter such as "ễ" into "e" and its non-spacing marks, which are then
    // dropped; đ and Đ do not decompose, so they are mapped to 'd' by hand.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x0111) || c == QChar(0x0110)) // đ, Đ
            out += QLatin1Char('d');
        else
            out += c.toLower();
    }
    return out;
}

void QAdvancedFilterProxyModel::prepare(ColumnFilter &filter)
{
    if (filter.type == RegExpFilter && !filter.text.isEmpty())
        filter.regExp = QRegularExpression(filter.text, QRegularExpression::CaseInsensitiveOption);
    else
        filter.regExp = QRegularExpression();
}

// Builds and compiles a throwaway filter on every call, so a regular expression is rebuilt each
// time.
bool QAdvancedFilterProxyModel::matches(int type, const QString &filterText, const QVariant &value)
{
    ColumnFilter f;
    f.type = type;
    f.text = filterText;
    prepare(f);
    return matchesFilter(f, value);
}

bool QAdvancedFilterProxyModel::matchesFilter(const ColumnFilter &filter, const QVariant &value)
{
    // A blank filter text accepts every value, whatever the type.
    if (filter.text.trimmed().isEmpty())
        return true;
    const QString cell = value.toString();
    switch (filter.type) {
    case ValueFilter: {
        const QString folded = cell.trimmed().toCaseFolded();
        // The cell is trimmed and case-folded once, and each ';'-separated value likewise, so "a;
        // B" accepts the cell "b".
        for (const QString &v : filter.text.split(QLatin1Char(';'))) {
            if (v.trimmed().toCaseFolded() == folded)
                return true;
        }
        return false;
    }
    case RangeFilter:
        return inRange(value, filter.text);
    case RegExpFilter:
        // A pattern that does not compile accepts every value instead of hiding every row.
        if (!filter.regExp.isValid())
            return true;
        return filter.regExp.match(cell).hasMatch();
    case KeywordFilter: {
        const QString folded = foldText(cell);
        for (const QString &w : words(foldText(filter.text))) {
            if (!folded.contains(w))
                return false;
        }
        return true;
    }
    // A type with no case of its own falls back to this case-insensitive substring test of the
    // trimmed filter text.
    case TextFilter:
    default:
        return cell.contains(filter.text.trimmed(), Qt::CaseInsensitive);
    }
}

// Without a source model every row passes; otherwise the column filters are combined with AND over
// each cell's display text.
bool QAdvancedFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *src = sourceModel();
    if (!src)
        return true;
    const int columns = src->columnCount(sourceParent);
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it) {
        // A filter left over on a column the model no longer has is ignored.
        if (it.key() >= columns || it->text.trimmed().isEmpty())
            continue;
        const QModelIndex idx = src->index(sourceRow, it.key(), sourceParent);
        if (!matchesFilter(*it, src->data(idx, Qt::DisplayRole)))
            return false;
    }
    return true;
}
