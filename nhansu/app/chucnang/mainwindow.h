#pragma once
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class FormChamCong;
class FormNhanVien;
class FormQuanLyHocThuViec;
class FormQuanLyHopDong;
class FormQuanLyLuong;
class FormTaiKhoan;
class FormThuong;
class FormThuongLe;
class QAction;
class QLabel;

namespace Ui {
class MainWindow;
}

// The HR desk: its menus and tool bar open the registers of employees,
// attendance, payroll, contracts and recruitment. Eight registers are single
// maximised sub-windows of the MDI area; the others open as new windows or
// modal dialogs. capnhatPhanQuyen applies the rights of the user who has just
// logged in, greets the user and fixes the current pay period.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QLabel *loiChao() const { return m_loiChao; }

public slots:
    void capnhatPhanQuyen(QString userName);

private slots:
    void on_actionSQL_triggered();
    void on_actionS_a_m_u_b_o_c_o_triggered();
    void on_actionQuyen_triggered();
    void on_actionTai_Khoan_triggered();
    void on_actionHop_dong_triggered();
    void on_actionHoc_thu_viec_triggered();
    void on_actionTuy_n_nh_n_vi_n_triggered();
    void on_actionTh_ng_n_h_ng_triggered();
    void on_actionNgh_l_u_triggered();
    void on_actionT_m_ng_triggered();
    void on_actionThuong_triggered();
    void on_actionTh_ng_l_triggered();
    void on_actionNgay_phep_triggered();
    void on_actionT_m_ng_t_1_triggered();
    void on_actionH_a_n_triggered();
    void on_actionL_ng_theo_ph_ng_triggered();
    void on_actionT_ng_l_ng_triggered();
    void on_actionAbout_triggered();
    void on_actionAbout_Qt_triggered();
    void on_actionDan_nhap_triggered();
    void on_actionNhanVien_triggered();
    void on_actionNhapHang_triggered();
    void on_actionQuan_Ly_Luong_triggered();
    void on_actionQuan_ly_NKH_triggered();
    void on_actionB_o_tr_triggered();
    void on_actionImport_hop_dong_triggered();
    void on_actionMo_form_bao_tri_triggered();

private:
    // Builds the register the first time (and again once it has been
    // destroyed) as a sub-window of the MDI area; shows it maximised. False
    // when it could not read what it opens on and does not open.
    template <typename W, typename... Args>
    bool moTrongMdi(QPointer<W> &ptr, bool xoaKhiDong, Args... args);
    // A new top-level window, deleted when closed.
    template <typename W> void moCuaSoMoi();
    // The workbook the user names (existing or not); empty when cancelled.
    // Bold on the tool-bar button of the register just opened.
    void danhDauThanhCongCu(QAction *action);

    std::unique_ptr<Ui::MainWindow> ui;
    QLabel *m_trong;
    QLabel *m_loiChao;
    QPointer<FormTaiKhoan> m_taiKhoan;
    QPointer<FormQuanLyHopDong> m_hopDong;
    QPointer<FormQuanLyHocThuViec> m_hocThuViec;
    QPointer<FormThuong> m_thuong;
    QPointer<FormChamCong> m_chamCong;
    QPointer<FormQuanLyLuong> m_luong;
    QPointer<FormNhanVien> m_nhanVien;
    QPointer<FormThuongLe> m_thuongLe;
    QFont m_fontThuong;
    QFont m_fontDam;
};
