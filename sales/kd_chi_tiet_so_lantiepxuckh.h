#ifndef KD_CHI_TIET_SO_LANTIEPXUCKH_H
#define KD_CHI_TIET_SO_LANTIEPXUCKH_H

#include <QDialog>
#include <QModelIndex>
#include <QPoint>
#include <QSqlRecord>
#include <QString>
#include <memory>

class QAction;
class QCloseEvent;
class QMenu;
class QSqlQueryModel;
class CustomProxyModel;
class KhachHang;

namespace Ui {
class kd_chi_tiet_so_lantiepxucKH;
}

// One customer's details and the list of the contacts with that customer.
// From here contacts are recorded and corrected, deleted by the sales admin
// ("adkd"), and quotations and price proposals are started. "Đóng" accepts,
// so the register that opened it reloads its list.
class kd_chi_tiet_so_lantiepxucKH : public QDialog
{
    Q_OBJECT

public:
    kd_chi_tiet_so_lantiepxucKH(const QString &khid, QWidget *parent = nullptr);
    ~kd_chi_tiet_so_lantiepxucKH() override;

    enum Columns {
        ColTiepXucId = 0, ColKhid, ColUsername, ColNgay, ColNoiDung, ColBaoGiaId, ColThoiGianTao, ColTenNguoiTiepXuc
    };

    QString khid() const { return m_khid; }
    QSqlQueryModel *model() const { return m_model; }
    CustomProxyModel *proxy() const { return m_proxy; }
    KhachHang *khachHang() const { return m_khachHang.get(); }
    bool duocXoa() const { return m_duocXoa; }
    // Runs the list query again.
    void taiLai();

public slots:
    void on_pushButtonThemThemBaoGia_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_pushButtonThem_clicked();
    void customMenuRequested(QPoint pos);
    void xoaNoiDungTiepXuc();
    void on_pushButtonTaoHopDong_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void hienThongTinKhachHang();
    // The list model's record of the view's current row; empty when none.
    QSqlRecord dongHienTai() const;
    // Opens the entry dialog (empty key: a new entry); reloads when stored.
    void moNoiDungTiepXuc(const QString &tiepXucId);

    std::unique_ptr<Ui::kd_chi_tiet_so_lantiepxucKH> ui;
    QString m_khid;
    QSqlQueryModel *m_model;
    CustomProxyModel *m_proxy;
    std::unique_ptr<KhachHang> m_khachHang;
    QMenu *m_menu;
    QAction *m_xoa;
    bool m_duocXoa;
};

#endif
