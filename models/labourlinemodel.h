#pragma once

#include "servicelinemodel.h"

#include <memory>

class Cld;
class MaSC;
class ToSC;

// Labour lines of a quotation or a repair order. The unit price is the repair
// code's labour coefficient times the base rate its MAP_TINH_GIA_CLD picks
// (0 the team's rate, 1 the customer rate, 2 the QZT rate, else 0); the cost
// is quantity times the team's rate. Driving cells: code 2, labour item 3,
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
    // Prices the line for the edit of `typed`; false, with nothing written
    // and the clerk told, when its code or team cannot be read or an amount
    // would pass the largest amount. A line without a code yet is left as
    // it is.
    bool tinhTien(int row, const QVariant &typed, const QVariant &codeKey, const QVariant &teamKey, double quantity,
                  double discount);

    QString m_documentKeyLabel;
    std::unique_ptr<MaSC> m_maSC;
    std::unique_ptr<Cld> m_cld;
    std::unique_ptr<ToSC> m_toSC;
};
