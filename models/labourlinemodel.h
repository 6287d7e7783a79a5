#pragma once

#include "servicelinemodel.h"

#include <memory>

class Cld;
class MaSC;
class ToSC;

// Labour lines of a quotation or a repair order. Entering the code, the
// labour item or the team sets the unit price: the repair code's labour
// coefficient times the base rate its MAP_TINH_GIA_CLD picks (0 the team's
// rate, 1 the customer rate, 2 the QZT rate, else 0). A unit price the clerk
// types stays the line's: the quantity and the discount price the line with
// the unit price it holds. The amounts take the line's VAT rate (the
// system's, written into the line, on code entry). The cost is quantity times
// the team's rate. Driving cells: code 2, labour item 3, unit price 6,
// quantity 7, team 9, discount 10. Column 0 holds the document key and 1 the
// line key.
class LabourLineModel : public ServiceLineModel
{
    Q_OBJECT
public:
    ~LabourLineModel() override;

protected:
    LabourLineModel(const QString &documentKeyLabel, QObject *parent);

    bool isDrivingColumn(int column) const override;
    bool priceEdit(const QModelIndex &index, const QVariant &value) override;
    bool isEditableCell(int row, int column) const override;
    int quantityColumn() const override;
    QString headerLabel(int section) const override;

private:
    // Prices the line for the edit of `typed` with VAT rate `vat`: at the
    // code's price with `fromCode` (a line without a code yet: at `price`),
    // else at `price`; a line with neither is left as it is. False, with
    // nothing written and the clerk told, when its code or team cannot be
    // read or an amount would pass the largest amount.
    bool tinhTien(int row, const QVariant &typed, const QVariant &codeKey, const QVariant &teamKey, double quantity,
                  double discount, bool fromCode, const QVariant &price, double vat);

    QString m_documentKeyLabel;
    std::unique_ptr<MaSC> m_maSC;
    std::unique_ptr<Cld> m_cld;
    std::unique_ptr<ToSC> m_toSC;
};
