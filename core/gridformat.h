#pragma once
// How the grids of every desk show money and dates.
//
// Dates: useGridDateFormat() (run once by the start-up, wireLogin) makes
// every item view show a date as dd/MM/yyyy and a date with a time as
// dd/MM/yyyy HH:mm, whatever the machine's locale. Numbers stay with the
// machine's locale: a grid shows them, and its editors read them, as the rest
// of the machine does (2,5 on a Vietnamese machine). A decimal number shows
// grouped with its fraction and never with an exponent (numbertext.h:
// 1.650.000, 2,5); a whole number of an integer column as Qt shows it,
// ungrouped (a year stays 2017).
//
// Money: a column of whole đồng shows grouped in the machine's locale
// (2.500.000 on a Vietnamese machine, 2,500,000 on an English or C one, as the
// totals and printed documents group it) and right-aligned, the grouping of
// CustomProxyModel; an amount the server grouped itself with FORMAT(x, 0) is
// grouped again the same way. Lists behind a CustomProxyModel already
// group their numbers and right-align money through columnAlignment; other
// grids (editable line tables, plain query models) give their money columns
// to showMoneyColumns(). Only what is painted changes: the models' display
// and edit values stay as they are.
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

class QAbstractItemView;

void useGridDateFormat();

// The delegate of every grid once useGridDateFormat() has run: dates as
// dd/MM/yyyy, dates with a time as dd/MM/yyyy HH:mm, decimal numbers as
// NumberText writes them, everything else as the plain delegate shows it in
// the view's locale. A cell of a number column is
// edited with the number box of its column's type (numberbox.h) whatever
// value the cell holds now: a column the database holds as a floating-point
// number (DOUBLE, FLOAT) with a decimal box, so a line added with an integer
// seed (quantity 1, discount 0) or none takes 2,5 as a line loaded from the
// database does; an integer column with a whole-number box (BIGINT amounts
// too, which Qt would edit as free text). A typed number the box refuses
// leaves the cell as it was, and the clerk is told when the cell is
// committed. A value the model refuses (telling the clerk why) leaves the
// cell as it was too: the editor shows the cell's value again and closes,
// and committed again as it is it writes nothing. The delegates below build on it, so a date keeps that form and
// a number that editor in their columns too.
class GridDateDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridDateDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

class MoneyDelegate : public GridDateDelegate
{
    Q_OBJECT
public:
    explicit MoneyDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// Paints the given columns of the view as money (one MoneyDelegate owned by
// the view); the view's other columns keep their delegates.
void showMoneyColumns(QAbstractItemView *view, const QList<int> &columns);

// Dates kept as text in the ISO order ("2022-12-9", as the probation and
// apprenticeship records hold them) shown as dd/MM/yyyy in the given
// columns; any other text (a year alone, a date already day first) shows as
// stored.
class TextDateDelegate : public GridDateDelegate
{
    Q_OBJECT
public:
    explicit TextDateDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
void showTextDateColumns(QAbstractItemView *view, const QList<int> &columns);

// The money columns of the service and stock documents: prices, amounts,
// discounts in đồng, costs, partner amounts, stock values and totals.
QStringList moneyFieldNames();
// Paints as money the columns of a query or table model (behind the view's
// model, through proxies) named by these fields, found again whenever the
// model is reset (a new statement). A column that has a delegate of its own
// keeps it.
void showMoneyFields(QAbstractItemView *view, const QStringList &fields = moneyFieldNames());

// Header texts of a list's columns, set when its model first has columns and
// kept across reloads. A reload that gives the same columns keeps both the
// model's header texts and the view's hidden columns; setting the texts
// again would only make a view whose columns size to their contents measure
// every row once more per text. They are set all at once and the view hears
// of them in one signal. A model left without columns (a refused statement)
// loses them, and `done` is cleared; the next statement with columns sets
// them again. headers[c] is the text of column c; a null text leaves that
// column's own. Returns true when it has just set them: the caller sets up
// its columns (hidden ones, resize modes) at the same time.
class QAbstractItemModel;
bool setHeadersOnce(QAbstractItemModel *model, const QStringList &headers, bool &done);
