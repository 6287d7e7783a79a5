#pragma once

#include "servicelinemodel.h"

#include <QMap>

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
    // The amounts of the line from its typed unit price under its repair
    // code, into *amounts with the unit price under the key -1; empty for a
    // line without a code. False, the clerk told, when the code cannot be
    // read or an amount would pass the largest amount (the edit of `typed`
    // is refused). Writes nothing.
    bool tinhThanhTien(int row, const QVariant &typed, const QVariant &codeKey, double quantity, double discount,
                      QMap<int, qint64> *amounts);
    // Writes what tinhThanhTien gave, with the code's partner cells, and
    // tells the change; a line without a code keeps its amounts.
    void writeAmounts(int row, const QMap<int, qint64> &amounts);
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
