#pragma once

#include "materiallinemodel.h"

// Body-work or paint material lines of a repair order (PHIEU_SUA_CHUA_VT_DS):
// location 7, IS_TAM_XUAT 8 and IS_NO_KHACH 9 (either locks the line),
// NGAY_TAM_XUAT 10, stock 11, unit price 12, VAT 13, amount 14, cost 15, and
// IS_VT_DONG 16 shown as a check box that stores true or false.
class TabVtDSModelSC : public MaterialLineModel
{
    Q_OBJECT
public:
    explicit TabVtDSModelSC(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool isEditableCell(int row, int column) const override;
};
