#pragma once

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
class DV_XuatTamNoKhach;
class DV_HoSoBaoGia;
class DV_HoSoSuaChua;
class DV_HoSoBanVt;
class DV_HoSoNhapKho;
class DV_HoSoXuatKho;
class DV_HoSoDeNghiDuTru;
class DV_HoSoDeNghiTT;
class DV_HoSoDeXuatHoaHong;
class DV_HoSoChoHoaDon;
class DV_HoSoXeSuaChua;
class DV_HoSoVtpt;
class DV_HoSoPhieuDaHoanTat;

namespace Ui {
class DichVuMain;
}

// The service desk: an action panel of the workshop's daily work on the left,
// the registers as maximised sub-windows (one of each at a time) on the right,
// the sales catalogues, settings, administration, the user's own password and
// the service documents in the menus.
//
// It takes the login state as the login left it and never writes it: until a
// user is logged in every menu and the panel are disabled; capnhatPhanQuyen
// (run at the end of the constructor and after each login) enables the panel,
// "Tài khoản của tôi" and "Dịch vụ", and "Danh mục", "Cài đặt" and "Admin"
// only for a user with "adkd", which the entries of those menus check again
// when they run. The service desk works in warehouse "1" (khoHienTai).
class DichVuMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit DichVuMain(QWidget *parent = nullptr);
    ~DichVuMain() override;

    QMdiArea *mdiArea() const;
    QLabel *connectionLabel() const { return m_lblKetNoi; }
    QLabel *userLabel() const { return m_lblNguoiDung; }

    // Reads the system parameters into a new record and makes it the current
    // thamSo when that succeeded (otherwise the record in place stays); either
    // way the current warehouse becomes "1".
    void napThamSo();

public slots:
    // Applies the rights of the user logged in now; the argument is not used.
    void capnhatPhanQuyen(QString userName);
    void mo_DanhSachKhachHang();

private slots:
    // Danh mục
    void on_actionMau_Chi_Tiet_Thung_triggered();
    void on_actionChi_tiet_thung_triggered();
    void on_actionQuy_cach_triggered();
    void on_actionLo_i_th_ng_triggered();
    void on_actionKho_Xe_triggered();
    void on_actionLoai_xe_triggered();
    void on_actionModel_Xe_triggered();
    void on_actionPhu_ki_n_option_triggered();
    void on_actionL_nh_v_c_triggered();
    void on_actionNgu_n_triggered();
    void on_actionNganhNghe_triggered();
    void on_actionMucDich_triggered();
    void on_action_don_vitinh_triggered();
    void on_actionMau_Son_triggered();
    void on_actionChi_ph_trong_H_triggered();
    void on_actionNhaCung_Cap_triggered();
    void on_actionNgu_n_ng_n_h_ng_triggered();
    void on_actionNg_n_h_ng_triggered();
    void on_actionMoi_gioi_triggered();
    // Cài đặt
    void on_actionC_i_t_SQL_triggered();
    void on_actionS_a_m_u_b_o_c_o_triggered();
    void on_actionChuc_vu_triggered();
    void on_actionQuy_n_triggered();
    void on_actionT_i_kho_n_triggered();
    // Admin
    void on_actionMa_SC_triggered();
    void on_actionQu_n_l_phi_u_ho_n_t_t_triggered();
    // Tài khoản của tôi
    void on_action_i_m_t_kh_u_triggered();
    // Dịch vụ
    void on_actionB_o_gi_triggered();
    void on_actionPhi_u_SC_triggered();
    void on_actionPhi_u_B_n_VT_triggered();
    void on_action_ngh_d_tr_triggered();
    void on_action_ngh_TT_triggered();
    void on_actionPhi_u_nh_p_triggered();
    void on_actionPhi_u_xu_t_triggered();
    void on_actionT_m_n_khach_hang_triggered();
    void on_actionXe_s_a_ch_a_triggered();
    void on_actionV_t_t_ph_t_ng_triggered();
    void on_actionT_s_a_ch_a_triggered();
    // Bộ phận dịch vụ
    void on_actionPhieuSC_triggered();
    void on_actionPhieuBanPT_triggered();
    void on_actionPhieuBaoGia_triggered();
    void on_actionPhieuDeXuatHoaHong_triggered();
    void on_actionXHoanTatChoHD_triggered();
    // Bộ phận phụ tùng
    void on_actionPhieuNhapKho_triggered();
    void on_actionPhieuXuatKho_triggered();
    void on_actionTamXuatNoKhach_triggered();
    void on_actionPhieuDeNghiDT_triggered();
    void on_actionPhieuDeNghiTT_triggered();
    // Quản lý kho
    void on_actionTon_kho_triggered();
    // Placed nowhere
    void on_actionXemHoSoBaoGia_triggered();
    void on_actionXemHopDong_triggered();
    void on_actionPhanBoXe_triggered();
    void on_actionDatHangXe_triggered();
    void on_actionTiendohopdong_triggered();
    void on_actionDatHangThung_triggered();
    void on_actionImport_dich_vu_triggered();
    void on_actionQu_n_tr_ti_p_x_c_kh_ch_h_ng_triggered();

private:
    // A register: created on first use with the window as parent (kept in the
    // guarded pointer, deleted on close unless xoaKhiDong is false) and added
    // to the MDI area; then shown maximised, its sub-window shown again when
    // it was closed without being deleted.
    template <typename W>
    void moSoDangKy(QPointer<W> &ptr, bool xoaKhiDong = true);
    // The same for a register made from a document dialog (with an empty key).
    template <typename W>
    void moSoDangKyPhieu(QPointer<W> &ptr);
    // A catalogue or settings dialog, modal, a new one each time; it deletes
    // itself on close.
    template <typename D>
    void moHopThoai(Qt::WindowFlags flags = Qt::WindowFlags());
    // A document dialog for a new document (key ""): modal, or shown modeless
    // (parent: the window when coCha, none otherwise).
    template <typename D>
    void moPhieuMoi(bool modal, bool coCha);
    // Whether the user holds "adkd"; says so in a box when not.
    bool duocQuanTri(const QString &viec);

    std::unique_ptr<Ui::DichVuMain> ui;
    QPointer<KD_TiepXucKhachHang> m_tiepXucKhachHang;
    QPointer<KD_HoSoBaoGia> m_hoSoBaoGia;
    QPointer<KD_HoSoHopDongMuaBan> m_hoSoHopDong;
    QPointer<KD_BangTienDoHopDong> m_tienDoHopDong;
    QPointer<KD_HoSoPhanBoXe> m_phanBoXe;
    QPointer<KD_HoSoDatHangThung> m_datHangThung;
    QPointer<KD_HoSoQuanLyKhoXe> m_khoXe;
    QPointer<KD_HoSoDatHangXe> m_datHangXe;
    QPointer<DV_XuatTamNoKhach> m_dvXuatTamNo;
    QPointer<DV_HoSoBaoGia> m_dvBaoGia;
    QPointer<DV_HoSoSuaChua> m_dvSuaChua;
    QPointer<DV_HoSoBanVt> m_dvBanVt;
    QPointer<DV_HoSoNhapKho> m_dvNhapKho;
    QPointer<DV_HoSoXuatKho> m_dvXuatKho;
    QPointer<DV_HoSoDeNghiDuTru> m_dvDeNghiDuTru;
    QPointer<DV_HoSoDeNghiTT> m_dvDeNghiTT;
    QPointer<DV_HoSoDeXuatHoaHong> m_dvDeXuatHoaHong;
    QPointer<DV_HoSoChoHoaDon> m_dvChoHoaDon;
    QPointer<DV_HoSoXeSuaChua> m_dvXeSuaChua;
    QPointer<DV_HoSoVtpt> m_dvVtpt;
    QPointer<DV_HoSoPhieuDaHoanTat> m_dvPhieuDaHoanTat;
    QLabel *m_lblNguoiDung;
    QLabel *m_lblKetNoi;
};
