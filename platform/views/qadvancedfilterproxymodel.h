#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

// Row filter behind QAdvancedTableView: every column may carry its own filter
// text, interpreted by that column's filter type. A row is shown when it
// satisfies the filters of all columns (an empty filter text always holds).
class QAdvancedFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // The kinds of filter a column can have.
    enum FilterType {
        // The cell text contains the filter text (case is ignored).
        TextFilter = 0,
        // The cell text equals one of the values of the filter text, separated
        // by ';' (case is ignored).
        ValueFilter = 1,
        // The cell lies in a range: "a..b", "a..", "..b", ">a", ">=a", "<a",
        // "<=a" or a single value. Bounds compare as numbers or dates when both
        // sides read as such, otherwise as text.
        RangeFilter = 2,
        // The cell text matches a regular expression (case is ignored). A
        // pattern that does not compile yet filters nothing.
        RegExpFilter = 3,
        // Every word of the filter text occurs in the cell text; case and
        // Vietnamese diacritics are ignored ("nguyen" finds "Nguyễn").
        KeywordFilter = 4
    };
    Q_ENUM(FilterType)

    explicit QAdvancedFilterProxyModel(QObject *parent = nullptr);

    void setFilterType(int column, int type);
    int filterType(int column) const;

    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void clearFilters();
    bool hasActiveFilter() const;

    // Whether a value passes a filter of the given type and text.
    static bool matches(int type, const QString &filterText, const QVariant &value);
    // Lower case without diacritics; 'đ' becomes 'd'.
    static QString foldText(const QString &text);

signals:
    void filterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    struct ColumnFilter {
        int type = TextFilter;
        QString text;
        QRegularExpression regExp; // compiled once for RegExpFilter
    };
    static bool matchesFilter(const ColumnFilter &filter, const QVariant &value);
    static void prepare(ColumnFilter &filter);
    QHash<int, ColumnFilter> m_filters;
};
