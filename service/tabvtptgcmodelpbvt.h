#pragma once

#include "servicelinemodel.h"

#include <memory>

class Vtpt;

// Lines of a parts-sale order (PHIEU_BAN_VT_CHI_TIET): a part sold at its
// sale price, without repair code, coefficient or partner. Driving cells:
// part 1, quantity 4, discount 11; the model writes name 2, unit 3, unit
// price 9, amount 12, discount amount 13 and the cost 15 (the dealer price
// times the quantity), at the line's VAT rate 10 (the system's when the line
// has none). A line is locked while column 6 or 17 is true. A part
// is on an order once: a part already on another line is refused, the clerk
// told which line holds it.
class TabVTPTGCModelPBVT : public ServiceLineModel
{
    Q_OBJECT
public:
    explicit TabVTPTGCModelPBVT(QObject *parent = nullptr);
    ~TabVTPTGCModelPBVT() override;

    // The lines (not marked for removal) that have no part yet, as row
    // numbers counted from 1, as the grid shows them.
    QList<int> dongChuaCoMa() const;

protected:
    bool isDrivingColumn(int column) const override;
    bool priceEdit(const QModelIndex &index, const QVariant &value) override;
    bool isEditableCell(int row, int column) const override;
    bool isLineLocked(int row) const override;
    int quantityColumn() const override;

private:
    // The other line (not marked for removal) holding the part, or -1.
    int dongKhacCoMa(int row, const QVariant &part) const;
    // Prices the line for the edit of `typed`; false, with nothing written
    // and the clerk told, when its part cannot be read or an amount would
    // pass the largest amount. A line without a part yet is left as it is.
    bool tinhTien(int row, const QVariant &typed, const QVariant &partKey, double quantity, double discount);

    std::unique_ptr<Vtpt> m_vtpt;
};
