#pragma once

#include <QSortFilterProxyModel>

// Keeps the rows whose flag column holds true: a bool true, a non-zero
// number or the text "true"; null, false, 0 and any other text are rejected.
// Without a flag column (-1) no row is kept.
class FilterByTrueFalseProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FilterByTrueFalseProxyModel(QObject *parent = nullptr);

    void setCheckColumn(int column);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_checkColumn = -1;
};
