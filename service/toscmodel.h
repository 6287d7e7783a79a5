#pragma once

#include <QSqlTableModel>

// The repair teams (TO_SUA_CHUA) as a grid model: column 4 (IS_DONG_SON,
// body-and-paint team) carries a check indicator from its value; a check
// state written to column 3 or 4 stores 1 or 0. Cells are enabled and
// editable only: neither selectable nor checkable by a click.
class ToSCModel : public QSqlTableModel
{
public:
    explicit ToSCModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
