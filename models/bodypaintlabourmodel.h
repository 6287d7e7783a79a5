#pragma once

#include "servicelinemodel.h"

#include <memory>

class DinhMucCldDS;
class MaSC;
class ToSC;

// Body-work and paint labour lines of a quotation or a repair order (one
// table, IS_DONG 17 tells body work from paint). The unit price 9 is typed;
// amounts follow from it, the quantity, the discount and the VAT; the cost is
// the team's rate times the labour units 8 (norm or units edit) or times the
// quantity 7 (team edit). Driving cells: code 2, team 3, norm 4, quantity 7,
// labour units 8, unit price 9, discount 11.
class BodyPaintLabourModel : public ServiceLineModel
{
    Q_OBJECT
public:
    ~BodyPaintLabourModel() override;

protected:
    BodyPaintLabourModel(const QString &documentKeyLabel, bool labelFlagColumn, QObject *parent);

    bool isDrivingColumn(int column) const override;
    bool priceEdit(const QModelIndex &index, const QVariant &value) override;
    bool isEditableCell(int row, int column) const override;
    int quantityColumn() const override;
    QString headerLabel(int section) const override;

private:
    // Prices the line; false, with nothing written, when an amount would pass
    // the largest amount (a line that cannot be priced is left as it is).
    // With `checkOnly` nothing is written either way.
    bool tinhThanhTien(int row, const QVariant &codeKey, double quantity, double discount, bool checkOnly = false);
    // The cost of the team's rate times the units; false, nothing written,
    // when it would pass the largest amount.
    bool writeCost(int row, const QVariant &teamKey, double units);
    bool costWithin(const QVariant &teamKey, double units);

    QString m_documentKeyLabel;
    bool m_labelFlagColumn;
    std::unique_ptr<MaSC> m_maSC;
    std::unique_ptr<DinhMucCldDS> m_dinhMuc;
    std::unique_ptr<ToSC> m_toSC;
};
