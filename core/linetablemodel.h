#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

// The table model of a document's lines (manual submit), which keeps at hand
// between edits what its document asks of every line on each edit, so that
// an edit or an added line costs the same on a document of 60 lines and on
// one of 2,000:
//
// - Its row count. Qt 5's QSqlTableModel::rowCount() walks the model's whole
//   cache of pending changes on every call, and index() asks for it (and
//   flags() and setData() through index()): a new document's every line is
//   in that cache. The count is read once and then follows the rows
//   inserted and removed; it is read again after the model is read again or
//   its rows are reordered. It relies on the model's own signals: they must
//   not be blocked while its rows change.
// - Sums of chosen columns over the rows not marked for removal, brought up
//   to date by each edit, row insertion or removal the model reports, instead
//   of adding up every row again on each edit.
// - The rows holding each value of one key column (a part code), so that a
//   line of that part is found without reading the others.
//
// What it keeps is read from the model's display and edit values as a loop
// over the rows would read them, and read afresh (once, when next asked)
// after the model is read again or its rows are reordered.
class LineTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    explicit LineTableModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
    ~LineTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool selectRow(int row) override;

    // How one cell of a summed column counts, from its display value.
    using CellValue = qint64 (*)(const QVariant &display);
    // Keeps the sum of `column` over the rows not marked for removal, each
    // cell counted as `value` makes it; the number to ask sum() with.
    int keepSum(int column, CellValue value);
    qint64 sum(int kept) const;

    // Keeps which rows hold each text of `column` (its edit value as text;
    // an empty or null cell is the empty text).
    void keepKeys(int column);
    // How many rows hold `key`: those marked for removal counted or not.
    int rowsWithKey(const QString &key, bool withRemoved = false) const;
    // The first row but `row`, not marked for removal, that holds `key`; -1
    // when there is none.
    int otherRowWithKey(int row, const QString &key) const;

private:
    struct Line
    {
        bool removed = false;
        QString key;
        QVarLengthArray<qint64, 2> values;
    };
    struct KeyRows
    {
        int all = 0;
        int kept = 0; // not marked for removal
    };

    Line readLine(int row) const;
    void count(const Line &line, int sign) const;
    void rebuild() const;
    void ready() const;
    void forget() const;
    void rowsChanging(int rows);
    void rowsChanged();
    void linesInserted(int first, int last);
    void linesRemoved(int first, int last);
    void linesEdited(int first, int last, int firstColumn, int lastColumn);
    bool watches(int firstColumn, int lastColumn) const;

    struct Summed
    {
        int column;
        CellValue value;
    };
    QVector<Summed> m_summed;
    int m_keyColumn = -1;

    // Between a change's "about to" signal and its "done" signal nothing is
    // kept; an insertion or removal of rows tells the count before it and
    // the rows it moves (+ inserted, - removed).
    int m_changing = 0;
    mutable int m_rowCount = -1;
    int m_countBefore = -1;
    int m_moving = 0;
    int m_primed = 0;

    mutable bool m_valid = false;
    mutable QVector<Line> m_lines;
    mutable QVector<quint64> m_sums;
    mutable QHash<QString, KeyRows> m_keys;
};
