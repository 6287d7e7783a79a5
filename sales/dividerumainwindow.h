#ifndef DIVIDERUMAINWINDOW_H
#define DIVIDERUMAINWINDOW_H

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QMdiArea;
class KD_TiepXucKhachHang;
class KD_HoSoBaoGia;
class KD_HoSoHopDongMuaBan;
class KD_BangTienDoHopDong;
class KD_HoSoPhanBoXe;
class KD_HoSoDatHangThung;
class KD_HoSoQuanLyKhoXe;
class KD_HoSoDatHangXe;

namespace Ui {
class DiviDeruvMainWindow;
}

// The sales desk: an action panel on the left, the registers as maximised
// sub-windows on the right (one of each at a time), the catalogues and the
// settings as modal dialogs. Rights are applied once per login.
class DiviDeruvMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DiviDeruvMainWindow(QWidget *parent = nullptr);
    ~DiviDeruvMainWindow() override;

    QMdiArea *mdiArea() const;
    QLabel *connectionLabel() const { return m_lblKetNoi; }
    QLabel *userLabel() const { return m_lblNguoiDung; }

public slots:
    // Enables the menus by the rights of the user who has just logged in.
    void capnhatPhanQuyen(const QString &userName);
    void mo_DanhSachKhachHang();

private slots:
    void on_actionXemHoSoBaoGia_triggered();
    void on_actionXemHopDong_triggered();
    void on_actionTiendohopdong_triggered();
    void on_actionPhanBoXe_triggered();
    void on_actionDatHangThung_triggered();
    void on_actionTon_kho_triggered();
    void on_actionDatHangXe_triggered();

    void on_actionC_i_t_SQL_triggered();
    void on_actionChuc_vu_triggered();
    void on_actionKho_Xe_triggered();
    void on_actionLo_i_th_ng_triggered();
    void on_actionLoai_xe_triggered();
    void on_actionChi_tiet_thung_triggered();
    void on_actionL_nh_v_c_triggered();
    void on_actionNgu_n_triggered();
    void on_actionNganhNghe_triggered();
    void on_actionMucDich_triggered();
    void on_actionMau_Son_triggered();
    void on_actionNhaCung_Cap_triggered();
    void on_actionMau_Chi_Tiet_Thung_triggered();
    void on_actionQuy_cach_triggered();
    void on_actionModel_Xe_triggered();
    void on_actionPhu_ki_n_option_triggered();
    void on_action_don_vitinh_triggered();
    void on_actionChi_ph_trong_H_triggered();
    void on_actionNgu_n_ng_n_h_ng_triggered();
    void on_actionNg_n_h_ng_triggered();
    void on_actionMoi_gioi_triggered();
    void on_actionQuy_n_triggered();
    void on_actionT_i_kho_n_triggered();
    void on_action_i_m_t_kh_u_triggered();
    void on_actionQu_n_tr_ti_p_x_c_kh_ch_h_ng_triggered();
    void on_actionS_a_m_u_b_o_c_o_triggered();
    void on_actionImport_dich_vu_triggered();

private:
    // Creates the register on first use (kept in the guarded pointer), adds
    // it to the MDI area and shows it maximised.
    template <typename W>
    void moTrongMdi(QPointer<W> &ptr, bool xoaKhiDong = true);
    // Runs a catalogue or settings dialog modally; it deletes itself on close.
    template <typename D>
    void moHopThoai(Qt::WindowFlags flags = Qt::WindowFlags());
    // Whether the user holds "adkd", the key of the menus Danh mục, Cài đặt
    // and Admin; without it the user is told that viec needs it. The entries
    // of those menus and the stock import check it where they act: an action
    // can be triggered while its menu is disabled, or sit in no menu.
    bool duocQuanTri(const QString &viec);

    std::unique_ptr<Ui::DiviDeruvMainWindow> ui;
    QPointer<KD_TiepXucKhachHang> m_tiepXucKhachHang;
    QPointer<KD_HoSoBaoGia> m_hoSoBaoGia;
    QPointer<KD_HoSoHopDongMuaBan> m_hoSoHopDong;
    QPointer<KD_BangTienDoHopDong> m_tienDoHopDong;
    QPointer<KD_HoSoPhanBoXe> m_phanBoXe;
    QPointer<KD_HoSoDatHangThung> m_datHangThung;
    QPointer<KD_HoSoQuanLyKhoXe> m_khoXe;
    QPointer<KD_HoSoDatHangXe> m_datHangXe;
    QLabel *m_lblNguoiDung;
    QLabel *m_lblKetNoi;
};

#endif
