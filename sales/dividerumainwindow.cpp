/*
 * Builds the sales main window. The constructor fills the navigation bar with action groups, wires
 * the customer-contact action and puts the login labels in the status bar. Register actions go
 * through moTrongMdi, which keeps one sub-window per guarded pointer and rebuilds it when
 * ConnectionWatch drops one. Catalogue and settings actions first pass duocQuanTri, then
 * moHopThoai runs a new modal dialog. capnhatPhanQuyen runs after a login and sets the menus and
 * the status labels.
 */
#include "dividerumainwindow.h"
#include "ui_dividerumainwindow.h"

#include "actiongroup.h"

#include "calendarstate.h"
#include "connectionwatch.h"
#include "loginstate.h"
#include "nhandangnhap.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include "kd_tiepxuckhachhang.h"
#include "kd_hosobaogia.h"
#include "kd_hosohopdongmuaban.h"
#include "kd_bangtiendohopdong.h"
#include "kd_hosophanboxe.h"
#include "kd_hosodathangthung.h"
#include "kd_hosoquanlykhoxe.h"
#include "kd_hosodathangxe.h"
#include "kd_kho.h"
#include "kd_loaithung.h"
#include "kd_loaixe.h"
#include "kd_chitietthung.h"
#include "kd_linhvuc.h"
#include "kd_nguon.h"
#include "kd_nganhnghe.h"
#include "kd_mucdichsudung.h"
#include "kd_mauson.h"
#include "kd_nhacungcap.h"
#include "kd_maudongthung.h"
#include "kd_quycach.h"
#include "kd_modelxe.h"
#include "kd_phukienoption.h"
#include "kd_dvt.h"
#include "kd_hdchiphilienquan.h"
#include "kd_danhmucnguonnganhang.h"
#include "kd_danhmucnganhang.h"
#include "kd_moigioi.h"
#include "kd_quantritiepxuckh.h"
#include "dialogchucvu.h"
#include "dialog_setting.h"
#include "formquyen.h"
#include "formtaikhoan.h"
#include "dialogdoimatkhau.h"
#include "lrreportengine.h"
#include "stockimport.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>

DiviDeruvMainWindow::DiviDeruvMainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::DiviDeruvMainWindow)
{
    // setupUi must come first, because everything below uses its widgets. The style sheet set next
    // applies to every widget of the application, not only this window.
    ui->setupUi(this);
    // The current item of a combo box's list in the platform's selection
    // colours: the forms' combo style sheets would otherwise draw it white
    // on light grey.
    qApp->setStyleSheet(QStringLiteral("QLineEdit { background-color: yellow }\n"
                                       "QComboBox QAbstractItemView { background-color: white; color: black;"
                                       " selection-background-color: rgb(48, 140, 198); selection-color: white; }\n"
                                       "QComboBox::item:selected { background-color: rgb(48, 140, 198); color: white; }"));

    const QPixmap hinh(QStringLiteral(":/res/filesave.png"));
    // Each createGroup starts a new group, and the actions added after it land in the group just
    // returned.
    QSint::ActionGroup *nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Khách hàng tiềm năng"), true);
    nhom->addAction(ui->actionTiepXucKhachHang, true, true);
    nhom->addAction(ui->actionThongke, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Quản lý Báo giá"), true);
    nhom->addAction(ui->actionXemHoSoBaoGia, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Quản lý hợp đồng"), true);
    nhom->addAction(ui->actionXemHopDong, true, true);
    nhom->addAction(ui->actionTiendohopdong, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Phân bổ xe - Đặt hàng"), true);
    nhom->addAction(ui->actionPhanBoXe, true, true);
    nhom->addAction(ui->actionDatHangXe, true, true);
    nhom->addAction(ui->actionDatHangThung, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Quản lý kho"), true);
    nhom->addAction(ui->actionTon_kho, true, true);
    ui->navigationbar->addStretch(0);

    // Only this action is connected by hand, because its slot does not follow the
    // on_<object>_<signal> naming that the form's automatic connection relies on.
    connect(ui->actionTiepXucKhachHang, SIGNAL(triggered(bool)), this, SLOT(mo_DanhSachKhachHang()));

    // The labels are kept so that capnhatPhanQuyen and the getters can reach them.
    const NhanDangNhap nhan = themNhanDangNhap(ui->statusbar);
    m_lblNguoiDung = nhan.nguoiDung;
    m_lblKetNoi = nhan.ketNoi;
    // namHienTai is read once at start-up, so it does not follow a change of year while the
    // program runs.
    namHienTai = QDate::currentDate().year();
}

DiviDeruvMainWindow::~DiviDeruvMainWindow()
{
}

QMdiArea *DiviDeruvMainWindow::mdiArea() const
{
    return ui->mdiArea;
}

void DiviDeruvMainWindow::capnhatPhanQuyen(const QString &userName)
{
    // The user name plays no part; hasPermission decides from the current login.
    Q_UNUSED(userName)
    ui->menuDanh_muc->setEnabled(false);
    ui->menuC_i_t->setEnabled(false);
    ui->menuAdmin->setEnabled(false);

    ui->menuDanh_muc->setEnabled(hasPermission(QLatin1String(PermissionKeys::adkd)));
    // Cài đặt and Admin simply copy the state of Danh mục, so all three menus follow the one adkd
    // right.
    ui->menuC_i_t->setEnabled(ui->menuDanh_muc->isEnabled());
    ui->menuAdmin->setEnabled(ui->menuDanh_muc->isEnabled());

    // The account and group windows hand out rights themselves: they need
    // their own keys, the sales-admin key alone is not enough.
    ui->actionQuy_n->setEnabled(hasPermission(QLatin1String(PermissionKeys::phanQuyen)));
    ui->actionT_i_kho_n->setEnabled(hasPermission(QLatin1String(PermissionKeys::taoTK)));

    // The status text is set here, after a successful login, not in the constructor.
    m_lblKetNoi->setText(QStringLiteral("Đã kết nối. "));
    m_lblNguoiDung->setText(hoTenNguoiDung);
}

template <typename W>
void DiviDeruvMainWindow::moTrongMdi(QPointer<W> &ptr, bool xoaKhiDong)
{
    // Opened while the server was down: built anew, so that it reads again.
    ConnectionWatch::dropIfReadOnLostConnection(ptr);
    // The window is built when it was never opened, when it was deleted on close (the guarded
    // pointer turns null) or when ConnectionWatch dropped it.
    if (ptr.isNull()) {
        // The lambda builds the window with the main window as parent, and the pointer keeps
        // whatever buildRegister returns.
        ptr = ConnectionWatch::buildRegister([this] { return new W(this); });
        // Without deletion on close, closing only hides the window, and the next trigger shows it
        // again with its state intact.
        if (xoaKhiDong)
            ptr->setAttribute(Qt::WA_DeleteOnClose);
        ui->mdiArea->addSubWindow(ptr);
    }
    // An existing window is reused and only shown maximised again.
    ptr->showMaximized();
}

template <typename D>
void DiviDeruvMainWindow::moHopThoai(Qt::WindowFlags flags)
{
    // A new dialog is made at every call, and nothing of it is kept afterwards.
    QPointer<D> dlg = new D(this);
    // Empty flags keep the dialog's defaults; only the body-component template dialog asks for
    // Qt::Window.
    if (flags)
        dlg->setWindowFlags(flags);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // exec blocks until the dialog is closed, and deletion on close then frees it.
    dlg->exec();
}

void DiviDeruvMainWindow::mo_DanhSachKhachHang() { moTrongMdi(m_tiepXucKhachHang); }
void DiviDeruvMainWindow::on_actionXemHoSoBaoGia_triggered() { moTrongMdi(m_hoSoBaoGia); }
void DiviDeruvMainWindow::on_actionXemHopDong_triggered() { moTrongMdi(m_hoSoHopDong); }
void DiviDeruvMainWindow::on_actionTiendohopdong_triggered() { moTrongMdi(m_tienDoHopDong); }
// This register is kept alive between openings, unlike the others.
void DiviDeruvMainWindow::on_actionPhanBoXe_triggered() { moTrongMdi(m_phanBoXe, false); }
void DiviDeruvMainWindow::on_actionDatHangThung_triggered() { moTrongMdi(m_datHangThung); }
void DiviDeruvMainWindow::on_actionTon_kho_triggered() { moTrongMdi(m_khoXe); }
void DiviDeruvMainWindow::on_actionDatHangXe_triggered() { moTrongMdi(m_datHangXe); }

bool DiviDeruvMainWindow::duocQuanTri(const QString &viec)
{
    // One key, adkd, guards every administrative action; viec names the task in the refusal.
    return yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, viec);
}

void DiviDeruvMainWindow::on_actionC_i_t_SQL_triggered()
{
    if (duocQuanTri(QStringLiteral("cài đặt kết nối SQL")))
        moHopThoai<Dialog_setting>();
}

void DiviDeruvMainWindow::on_actionChuc_vu_triggered()
{
    if (duocQuanTri(QStringLiteral("sửa danh mục chức vụ")))
        moHopThoai<DialogChucVu>();
}

// This is the task text shared by every catalogue entry.
static const QString kDanhMuc = QStringLiteral("mở danh mục");

void DiviDeruvMainWindow::on_actionKho_Xe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_Kho>();
}
void DiviDeruvMainWindow::on_actionLo_i_th_ng_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_LoaiThung>();
}
void DiviDeruvMainWindow::on_actionLoai_xe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_LoaiXe>();
}
void DiviDeruvMainWindow::on_actionChi_tiet_thung_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_ChiTietThung>();
}
void DiviDeruvMainWindow::on_actionL_nh_v_c_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_LinhVuc>();
}
void DiviDeruvMainWindow::on_actionNgu_n_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_Nguon>();
}
void DiviDeruvMainWindow::on_actionNganhNghe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_NganhNghe>();
}
void DiviDeruvMainWindow::on_actionMucDich_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MucDichSuDung>();
}
void DiviDeruvMainWindow::on_actionMau_Son_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MauSon>();
}
void DiviDeruvMainWindow::on_actionNhaCung_Cap_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_NhaCungCap>();
}
void DiviDeruvMainWindow::on_actionMau_Chi_Tiet_Thung_triggered()
{
    // Qt::Window replaces the dialog's flags, so this one opens with an ordinary window frame.
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MauDongThung>(Qt::Window);
}
void DiviDeruvMainWindow::on_actionQuy_cach_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_QuyCach>();
}
void DiviDeruvMainWindow::on_actionModel_Xe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_ModelXe>();
}
void DiviDeruvMainWindow::on_actionPhu_ki_n_option_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_PhuKienOption>();
}
void DiviDeruvMainWindow::on_action_don_vitinh_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_Dvt>();
}
void DiviDeruvMainWindow::on_actionChi_ph_trong_H_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_HDChiPhiLienQuan>();
}
void DiviDeruvMainWindow::on_actionNgu_n_ng_n_h_ng_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_DanhMucNguonNganHang>();
}
void DiviDeruvMainWindow::on_actionNg_n_h_ng_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_DanhMucNganHang>();
}
void DiviDeruvMainWindow::on_actionMoi_gioi_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MoiGioi>();
}

// The group editor, the account window and the contact administration check
// their own rights.
void DiviDeruvMainWindow::on_actionQuy_n_triggered() { moHopThoai<FormQuyen>(); }
void DiviDeruvMainWindow::on_actionQu_n_tr_ti_p_x_c_kh_ch_h_ng_triggered() { moHopThoai<KD_QuanTriTiepXucKH>(); }

void DiviDeruvMainWindow::on_actionT_i_kho_n_triggered()
{
    // A separate top-level window, a new one at each trigger.
    auto *form = new FormTaiKhoan(nullptr);
    // With no parent, the main window does not own it, so deletion on close is the only thing that
    // frees it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void DiviDeruvMainWindow::on_action_i_m_t_kh_u_triggered()
{
    // A stack dialog for the logged-in name, gone once exec returns.
    DialogDoiMatKhau dlg(tenDangNhap, this);
    dlg.exec();
}

void DiviDeruvMainWindow::on_actionS_a_m_u_b_o_c_o_triggered()
{
    // The templates hold the statements that the reports run.
    if (!duocQuanTri(QStringLiteral("sửa mẫu báo cáo")))
        return;
    // The engine is local, parented to this window, and lives only for the designer call.
    LimeReport::ReportEngine engine(this);
    engine.designReport();
}

// The stock import overwrites the stock balances: the administrator's work.
void DiviDeruvMainWindow::on_actionImport_dich_vu_triggered()
{
    if (!duocQuanTri(QStringLiteral("nhập tồn kho")))
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("/home"),
                                                          tr("Excel (*.xlsx)"));
    // A cancelled file dialog returns an empty name, and nothing is imported.
    if (fileName.isEmpty())
        return;
    // The outcome of importStockSheet goes straight to thongBaoNhap with the title Nhập tồn kho.
    thongBaoNhap(this, importStockSheet(fileName), QStringLiteral("Nhập tồn kho"));
}
