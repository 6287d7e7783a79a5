#pragma once

#include "linetablemodel.h"

#include <QtGlobal>

class DQModel;
class MaSC;
class ToSC;

// Common ground of the editable line tables of service documents (quotation,
// repair order, parts sale): each is a table model over one line table on the
// default connection that prices a line itself as soon as one of its driving
// cells is written through setData(EditRole). Dependent cells are written
// through QSqlTableModel::setData, so they never re-enter the pricing.
//
// Owners set the table, OnManualSubmit and their document filter, and recompute
// their totals on thanhTienThayDoi (its value is only a trigger). The totals
// are kept up to date line by line (LineTableModel), not added up again.
class ServiceLineModel : public LineTableModel
{
    Q_OBJECT
public:
    // amountColumn / costColumn: the cells tinhTongTien adds up.
    ServiceLineModel(int amountColumn, int costColumn, QObject *parent = nullptr);
    ~ServiceLineModel() override;

    // Sum of the amount column over the rows not marked for removal; also
    // takes the cost total (each cost cell rounded to whole đồng).
    qint64 tinhTongTien();
    // Cost total of the last tinhTongTien.
    qint64 tongGiaVon() const { return m_tongGiaVon; }

    // Re-prices the line on an EditRole write of a driving column; anything
    // else is stored as it comes.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Enabled and editable where the member allows editing, editable alone
    // (shown disabled) elsewhere; never selectable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The member's labels for horizontal display headers, else the base's.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int amountColumn() const { return m_amountColumn; }
    int costColumn() const { return m_costColumn; }
    // True when the row is marked for removal and waits for the submit.
    bool isRowRemoved(int row) const;

signals:
    void thanhTienThayDoi(int);

protected:
    // Driving columns reach this with the EditRole; it applies the member's
    // refusals and pricing and stores the value last (storeCell).
    virtual bool isDrivingColumn(int column) const = 0;
    virtual bool priceEdit(const QModelIndex &index, const QVariant &value) = 0;
    virtual bool isEditableCell(int row, int column) const = 0;
    // A locked line shows every cell disabled.
    virtual bool isLineLocked(int row) const;
    // The line's quantity cell (a driving cell): setData refuses, with a
    // message, a value that is not a number or below zero before the
    // member prices anything. -1 when the member has none.
    virtual int quantityColumn() const;
    // Label of a section; an empty text leaves the column name.
    virtual QString headerLabel(int section) const;

    // Writes through the base class (no pricing).
    bool storeCell(int row, int column, const QVariant &value);
    QVariant cell(int row, int column) const;
    QVariant named(int row, const QString &column) const;
    // True when either cell of the row converts to true.
    bool anyFlagSet(int row, int first, int second) const;

    // Loads `record` by one column, silently; an empty key finds nothing.
    static bool loadBy(DQModel *record, const QString &column, const QVariant &key);
    // What a read for pricing found.
    enum class Lookup { Read, NoKey, Refused };
    // Reads `record` where `column` equals `key`, for the pricing of `row`.
    // An empty key is NoKey: the line lacks it yet, and is priced once it is
    // entered. A record that cannot be read refuses the edit (Refused), the
    // clerk told why, naming `what` with the key: the connection lost, in
    // the words every read uses (once per action), or the record no longer
    // in the database. So no line keeps amounts worked out from another
    // code, part, team or figure than its own.
    static Lookup readForPricing(int row, DQModel *record, const QString &column, const QVariant &key,
                                 const QString &what);
    // Discount check of the parts and labour lines: not a number or above 100
    // is refused; above DV_MUC_GIAM_TOI_DA too when the line's repair code
    // charges the sale price. Uses `code` as the lookup.
    static bool discountAllowed(const QVariant &value, MaSC *code, const QVariant &codeKey);
    // Labour rate of the line's repair team into *rate: the body/paint rate
    // when IS_DONG_SON, else the IS_TQ rate when IS_TQ, else 0; 0 for a line
    // without a team. False when the team cannot be read (readForPricing:
    // refused, the clerk told).
    static bool readTeamRate(int row, ToSC *team, const QVariant &teamKey, qint64 *rate);

    // The VAT rate the line in `row` is priced with: its own, in `column`;
    // the system's when it has none yet (the pricing writes it into the line
    // with the amounts, so the line shows the rate its amount holds).
    double lineVat(int row, int column) const;

    // System parameters read by the pricing (0 before any login).
    static double vatPercent();
    static double maxDiscount();
    static qint64 rateBodyPaint();
    static qint64 rateTq();
    static qint64 rateCustomer();
    static qint64 rateQzt();

    // The debug line of a line that lacks what prices it yet.
    static void cannotPrice();
    // Refuses an edit whose line amounts would pass the largest amount
    // (lineamounts.h), telling the clerk; false.
    static bool refuseAmount(const QVariant &typed);

private:
    int m_amountColumn;
    int m_costColumn;
    int m_amountSum;
    int m_costSum;
    qint64 m_tongGiaVon = 0;
};
