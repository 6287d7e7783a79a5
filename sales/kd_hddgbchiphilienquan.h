#ifndef KD_HDDGBCHIPHILIENQUAN_H
#define KD_HDDGBCHIPHILIENQUAN_H

#include <QDialog>
#include <QList>
#include <memory>

class CustomProxyModel;
class HDDNGB;
class HDDNGBChiPhiLienQuan;
class QSqlQueryModel;

namespace Ui {
class KD_HDDGBChiPhiLienQuan;
}

// Related costs of a proposal line: a cost item of the contract cost
// catalogue charged on one vehicle line, its amount the item's rate applied
// to the line's price. Nothing opens this dialog yet; an added cost is kept
// in the dialog (chiPhiDaThem) and never touches the proposal's models.
class KD_HDDGBChiPhiLienQuan : public QDialog
{
    Q_OBJECT
public:
    KD_HDDGBChiPhiLienQuan(HDDNGB *proposal, QWidget *parent = nullptr);
    ~KD_HDDGBChiPhiLienQuan() override;

    // The amount of a cost: the rate applied to unit price times quantity,
    // rounded half up to one decimal place.
    static double thanhTien(float tiLe, qint64 donGia, qint64 soLuong);

    QList<std::shared_ptr<HDDNGBChiPhiLienQuan>> chiPhiDaThem;

public slots:
    void on_treeViewPhuKienOption_doubleClicked(const QModelIndex &index);
    void on_pushButtonthem_clicked();
    void on_pushButtonCleanCombobox_clicked();
    void on_toolButtonThem_clicked();
    void on_toolButtonXoa_clicked();

private:
    void themChiPhi();

    std::unique_ptr<Ui::KD_HDDGBChiPhiLienQuan> ui;
    HDDNGB *m_deNghi;
    QSqlQueryModel *m_model;
    CustomProxyModel *m_proxy;
};

#endif
