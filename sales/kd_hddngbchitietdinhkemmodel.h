#ifndef KD_HDDNGBCHITIETDINHKEMMODEL_H
#define KD_HDDNGBCHITIETDINHKEMMODEL_H

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <memory>

class HDDNGBChiTietDinhKem;

// The attached items of one proposal as records: seven columns (model,
// accessory, unit, quantity, unit price, amount, form); quantity and unit
// price may be changed, the amount follows. saveRows writes every row's
// pending action in order and stops at the first failure. No window uses it
// yet.
class KD_HDDNGBChiTietDinhKemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit KD_HDDNGBChiTietDinhKemModel(const QString &maDeNghi, QObject *parent = nullptr);
    ~KD_HDDNGBChiTietDinhKemModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Loads the proposal's rows (one per accessory and model); false for an
    // empty key or a failed statement, the list then empty.
    bool loadRows(const QString &maDeNghi);
    bool saveRows();
    bool markRowRemoved(int row);
    bool setRowValue(int row, const QString &column, const QVariant &value);
    QVariant rowValue(int row, const QString &column) const;
    void appendRow(const std::shared_ptr<HDDNGBChiTietDinhKem> &record);
    QList<std::shared_ptr<HDDNGBChiTietDinhKem>> rows() const { return danhSachDinhKem; }
    QList<std::shared_ptr<HDDNGBChiTietDinhKem>> &rowList() { return danhSachDinhKem; }

    QString maDeNghi;
    QList<std::shared_ptr<HDDNGBChiTietDinhKem>> danhSachDinhKem;

private:
    void datDieuKienDong(HDDNGBChiTietDinhKem *record);
};

#endif
