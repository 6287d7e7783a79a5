#pragma once

#include "servicelinemodel.h"

#include <QMap>

#include <memory>

class DinhMucCldDS;
class MaSC;
class ToSC;

// Body-work and paint labour lines of a quotation or a repair order (one
// table, IS_DONG 17 tells body work from paint). The unit price 9 is typed;
// amounts follow from it, the quantity, the discount and the line's VAT rate
// 10 (typed too: from 0 to 100 %; the system's when the line has none); the
// cost is the team's rate times the labour units 8 (norm or units edit) or
// times the quantity 7 (team edit). Driving cells: code 2, team 3, norm 4,
// quantity 7, labour units 8, unit price 9, VAT 10, discount 11. A line
// without a code is priced all the same; the code gives the partner cells.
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
    // The amounts of the line at unit price `price` and VAT rate `vat` under
    // its repair code, into *amounts with, under keys of their own, the unit
    // price and whether the code was read; empty for a line without its unit
    // price yet. False, the clerk told, when the code cannot be read or an
    // amount would pass the largest amount (the edit of `typed` is refused).
    // Writes nothing.
    bool tinhThanhTien(int row, const QVariant &typed, const QVariant &codeKey, double quantity, double discount,
                      const QVariant &price, double vat, QMap<int, qint64> *amounts);
    // Writes what tinhThanhTien gave and the VAT rate it took, with the
    // code's partner cells when it read the code, and tells the change; a
    // line without its unit price keeps its cells.
    void writeAmounts(int row, const QMap<int, qint64> &amounts, double vat);
    // The team's rate times the labour units, into *cost; false, the clerk
    // told, when the team cannot be read or the cost would pass the largest
    // amount. Writes nothing.
    bool priceCost(int row, const QVariant &typed, const QVariant &teamKey, double units, qint64 *cost);

    QString m_documentKeyLabel;
    bool m_labelFlagColumn;
    std::unique_ptr<MaSC> m_maSC;
    std::unique_ptr<DinhMucCldDS> m_dinhMuc;
    std::unique_ptr<ToSC> m_toSC;
};
