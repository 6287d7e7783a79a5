#ifndef KD_HDDGBCHITIETDINHKEM_H
#define KD_HDDGBCHITIETDINHKEM_H

#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <memory>

class CustomProxyModel;
class HDDNGB;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class KD_HDDGBChiTietDinhKem;
}

// Accessories and options attached to a price proposal, per vehicle model of
// its lines, each under a form (charged, factory-required, related cost).
// Works on the proposal's attached-items model: every change stays pending
// there and is written with the proposal.
class KD_HDDGBChiTietDinhKem : public QDialog
{
    Q_OBJECT

public:
    KD_HDDGBChiTietDinhKem(HDDNGB *hddngb, QWidget *parent = nullptr);
    ~KD_HDDGBChiTietDinhKem() override;

    // Adds a row for the accessory current in the list, with the chosen
    // form and vehicle line; warns and adds nothing without a form.
    bool themPhuKien();
    // Sets the quantity (column 5) or unit price (column 6) of a row of the
    // attached-items model and its amount (column 10) from both, as whole
    // numbers. Other columns and values of 0 or less change nothing.
    bool suaDong(int row, int column, qint64 value);

public slots:
    void on_treeViewPhuKienOption_doubleClicked(const QModelIndex &index);
    void on_pushButtonthem_clicked();
    void on_pushButtonCleanCombobox_clicked();
    void on_toolButtonThem_clicked();
    void addPhuKien();
    void on_toolButtonXoa_clicked();
    void on_treeViewPhuKienOption_clicked(const QModelIndex &index);
    void on_tableViewChiTiet_clicked(const QModelIndex &index);

private:
    std::unique_ptr<Ui::KD_HDDGBChiTietDinhKem> ui;
    HDDNGB *hddngb;
    QSqlTableModel *modelHinhThuc;
    QSqlQueryModel *modelPhuKienOption;
    CustomProxyModel *proxyChiTiet;
};

#endif
