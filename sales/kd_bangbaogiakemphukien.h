#ifndef KD_BANGBAOGIAKEMPHUKIEN_H
#define KD_BANGBAOGIAKEMPHUKIEN_H

#include <QDialog>
#include <QModelIndex>
#include <memory>

#include "bangbaogia.h"

class CustomProxyModel;
class QSqlQueryModel;
class QSqlTableModel;

namespace Ui {
class KD_BangBaoGiaKemPhuKien;
}

// Attaches accessories and options of the catalogue to the vehicles of a
// quotation. It edits the quotation's accessories model in memory; the
// quotation's save writes the rows. Every change made here stays in that
// model however the picker is closed ("Đóng", "Thêm", Escape or the window's
// close button); nothing is undone here.
class KD_BangBaoGiaKemPhuKien : public QDialog
{
    Q_OBJECT
public:
    // Positions of the accessories table (BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM).
    enum Cot {
        CotBaoGiaId = 0,
        CotModelXe = 1,
        CotPhuKienId = 2,
        CotTen = 3,
        CotSoLuong = 4,
        CotDvtId = 5,
        CotTenDvt = 6,
        CotGiaNhap = 7,
        CotGiaBan = 8,
        CotVat = 9,
        CotThanhTien = 10,
        CotTenHinhThuc = 11,
        CotHinhThucId = 12,
        CotNhaMayQuyDinh = 13,
        CotTinhTien = 14,
        CotChiPhiLienQuan = 15
    };

    KD_BangBaoGiaKemPhuKien(BangBaoGia *baoGia, QWidget *parent = nullptr);
    ~KD_BangBaoGiaKemPhuKien() override;

    // Sets the quantity of one attached item and recomputes its amount from
    // its stored sale price; false (nothing changed) for q <= 0, q > 1000 or
    // an amount out of range.
    bool datSoLuong(int row, double soLuong);

public slots:
    void on_treeViewPhuKienOption_doubleClicked(const QModelIndex &index);
    void on_pushButtonthem_clicked();
    void on_pushButtonCleanCombobox_clicked();
    void on_toolButtonThem_clicked();
    void addPhuKien();
    void on_toolButtonXoa_clicked();
    void on_treeViewPhuKienOption_clicked(const QModelIndex &index);
    void on_tableViewChiTiet_clicked(const QModelIndex &index);
    void on_KD_BangBaoGiaKemPhuKien_accepted();

private:
    void themPhuKien();

    std::unique_ptr<Ui::KD_BangBaoGiaKemPhuKien> ui;
    BangBaoGia *m_baoGia;
    QSqlTableModel *m_modelKhuyenMai;
    QSqlQueryModel *m_modelPhuKienOption;
    CustomProxyModel *m_proxy;
};

#endif
