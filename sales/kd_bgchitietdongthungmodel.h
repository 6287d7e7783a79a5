#ifndef KD_BGCHITIETDONGTHUNGMODEL_H
#define KD_BGCHITIETDONGTHUNGMODEL_H

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <memory>

#include "maudongthungbaogiachitiet.h"

// The quoted body components of one line as records: a flat, read-only item
// model over MauDongThungBaoGiaChiTiet rows, loaded by quotation, truck model
// and body template and written row by row through their pending actions.
// Columns: 0 component name, 1 quy cách name, 2 CHITIETTHUNGID,
// 3 QUYCACHID, 4 IS_THAYDOI, 5 TEN, 6 MODELXEID (7 to 9 empty).
class KD_BGChiTietDongThungModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit KD_BGChiTietDongThungModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Column 1 sets the quy cách name (and the changed flag against the
    // standard name), column 3 the quy cách key; both mark the row for
    // update.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Reads the rows of one line (values bound); false when the quotation or
    // model key is empty or the statement fails.
    bool loadChiTiet(const QString &baoGiaId, const QString &modelXeId, const QString &dongThungId);
    // customUpdate of every row, stopping at the first failure.
    bool luuChiTiet();
    void capNhatHienThi();

    QVariant giaTriCot(int row, const QString &column) const;
    bool datGiaTriCot(int row, const QString &column, const QVariant &value);

    QList<std::shared_ptr<MauDongThungBaoGiaChiTiet>> &danhSach() { return m_list; }
    QList<std::shared_ptr<MauDongThungBaoGiaChiTiet>> danhSachBanSao() const { return m_list; }

private:
    QList<std::shared_ptr<MauDongThungBaoGiaChiTiet>> m_list;
    QString m_baoGiaId;
    QString m_modelXeId;
    QString m_dongThungId;
};

#endif
