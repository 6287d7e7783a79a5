#pragma once

#include "servicelinemodel.h"

#include <memory>

class MaSC;
class Vtpt;

// Parts lines of a quotation or a repair order: priced from the line's repair
// code (sale or dealer price, times the code's parts coefficient) and part,
// with the line's own VAT rate. Driving cells: repair code 2, part 3,
// quantity 6 and the discount.
class PartsLineModel : public ServiceLineModel
{
    Q_OBJECT
public:
    ~PartsLineModel() override;

protected:
    struct Columns
    {
        bool order;       // repair order: warehouse lookup, line lock, location/stock
        int unitPrice;
        int discount;
        int amount;
        int discountAmount;
        int cost;
        int partnerAmount;
        int partnerName;
        int vat;
    };
    PartsLineModel(const Columns &columns, QObject *parent);

    bool isDrivingColumn(int column) const override;
    bool priceEdit(const QModelIndex &index, const QVariant &value) override;
    bool isEditableCell(int row, int column) const override;
    bool isLineLocked(int row) const override;
    int quantityColumn() const override;

private:
    // Prices the line for the edit of `typed`; false, with nothing written
    // and the clerk told, when its code or part cannot be read or an amount
    // would pass the largest amount. A line without a code or a part yet is
    // left as it is.
    bool tinhTien(int row, const QVariant &typed, const QVariant &codeKey, const QVariant &partKey, double quantity,
                  double discount);

    Columns m_cols;
    std::unique_ptr<MaSC> m_maSC;
    std::unique_ptr<Vtpt> m_vtpt;
};
