#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QVariant>

#include <memory>

class PhieuBanVT;
class PhieuSC;
class QSqlQueryModel;

namespace Ui {
class DV_ChonPhieuDeNghiTT;
}

// Picks part lines of open repair orders and open parts-sale orders for an
// ordinary purchase request. A double-clicked order shows its customer and
// lines; each double-clicked line goes out through senData with the order's
// number. The dialog writes nothing and stays open until closed.
class DV_ChonPhieuDeNghiTT : public QDialog
{
    Q_OBJECT

public:
    explicit DV_ChonPhieuDeNghiTT(QWidget *parent = nullptr);
    ~DV_ChonPhieuDeNghiTT() override;

signals:
    // Part code, order number, requested quantity, stock on hand, part name,
    // unit name.
    void senData(QVariant vtptId, QVariant soPhieu, QVariant soLuong, float tonHt, QVariant tenVtpt,
                 QVariant tenDvt);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_lineEdit_returnPressed();
    void on_pushButton_clicked();
    void on_tableViewDsPhieu_doubleClicked(const QModelIndex &index);
    void on_tableViewDsVtptTrongPhieu_doubleClicked(const QModelIndex &index);

private:
    // Lists the open orders whose number or plate contains `text` ("%" and
    // "_" in it keep their LIKE meaning).
    // False when the list could not be read.
    bool timPhieu(const QString &text);
    template <class Phieu>
    void hienKhachHang(const Phieu &phieu);

    std::unique_ptr<Ui::DV_ChonPhieuDeNghiTT> ui;
    std::unique_ptr<QSqlQueryModel> m_dsPhieu;
    std::unique_ptr<QSqlQueryModel> m_dsVtpt;
    std::unique_ptr<PhieuSC> m_phieuSC;
    std::unique_ptr<PhieuBanVT> m_phieuBanVT;
    // Number of the order chosen last; empty until one is chosen.
    QString m_soPhieu;
};
