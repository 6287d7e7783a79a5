#pragma once

#include "servicelinemodel.h"

#include <QStringList>

#include <memory>

class Vtpt;

// Body-work and paint material lines of a quotation or a repair order (one
// table, the body-work flag tells the tabs apart). Code entry (3) fills the
// line from the parts catalogue and prices it; quantity entry (6) prices it
// again; both with the line's GIAM_GIA and VAT rate (the system's when the
// line has none). The unit price is the catalogue's sale price, the cost its
// dealer price times the quantity. The signal always carries 0.
class MaterialLineModel : public ServiceLineModel
{
    Q_OBJECT
public:
    ~MaterialLineModel() override;

protected:
    struct Columns
    {
        bool order;   // repair order: lock on 8/9, check box on the flag column
        int unitPrice;
        int amount;
        int cost;
        int bodyFlag;
        int vat;
    };
    MaterialLineModel(const Columns &columns, const QStringList &labels, QObject *parent);

    bool isDrivingColumn(int column) const override;
    bool priceEdit(const QModelIndex &index, const QVariant &value) override;
    bool isEditableCell(int row, int column) const override;
    bool isLineLocked(int row) const override;
    int quantityColumn() const override;
    QString headerLabel(int section) const override;

    const Columns &columns() const { return m_cols; }

private:
    // Whether the amount and cost of the part read last stay within the
    // largest amount; false, refusing the edit of `typed` and saying so,
    // when one would not.
    bool amountsFit(const QVariant &typed, double quantity, double discount, double vat) const;
    // Prices the line from the part read last (amountsFit said yes).
    void tinhTien(int row, double quantity, double discount, double vat);

    Columns m_cols;
    QStringList m_labels;
    std::unique_ptr<Vtpt> m_vtpt;
};
