/*
 * Builds and drives the service desk main window. The constructor loads the system parameters,
 * fills five navigation groups with the window's actions, adds the login labels to the status bar
 * and then applies the current user's rights. Each menu slot opens its window through a template:
 * a modal dialog made anew, a dialog for a new document, or a single-instance register. Registers
 * are kept in a QPointer member, so a deleted one reads back as null and is rebuilt on next use.
 * Administrative entries first pass duocQuanTri.
 */
#include "dichvumain.h"
#include "ui_dichvumain.h"

#include "actiongroup.h"

#include "calendarstate.h"
#include "connectionwatch.h"
#include "loginstate.h"
#include "nhandangnhap.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include "danhmucmasc.h"
#include "dv_baogia.h"
#include "dv_denghitt.h"
#include "dv_hosobanvt.h"
#include "dv_hosobaogia.h"
#include "dv_hosochohoadon.h"
#include "dv_hosodenghidutru.h"
#include "dv_hosodenghitt.h"
#include "dv_hosodexuathoahong.h"
#include "dv_hosonhapkho.h"
#include "dv_hosophieudahoantat.h"
#include "dv_hososuachua.h"
#include "dv_hosovtpt.h"
#include "dv_hosoxesuachua.h"
#include "dv_hosoxuatkho.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "dv_tosc.h"
#include "dv_xuattamnokhach.h"

#include "kd_bangtiendohopdong.h"
#include "kd_chitietthung.h"
#include "kd_danhmucnganhang.h"
#include "kd_danhmucnguonnganhang.h"
#include "kd_dvt.h"
#include "kd_hdchiphilienquan.h"
#include "kd_hosobaogia.h"
#include "kd_hosodathangthung.h"
#include "kd_hosodathangxe.h"
#include "kd_hosohopdongmuaban.h"
#include "kd_hosophanboxe.h"
#include "kd_hosoquanlykhoxe.h"
#include "kd_kho.h"
#include "kd_linhvuc.h"
#include "kd_loaithung.h"
#include "kd_loaixe.h"
#include "kd_maudongthung.h"
#include "kd_mauson.h"
#include "kd_modelxe.h"
#include "kd_moigioi.h"
#include "kd_mucdichsudung.h"
#include "kd_nganhnghe.h"
#include "kd_nguon.h"
#include "kd_nhacungcap.h"
#include "kd_phukienoption.h"
#include "kd_quantritiepxuckh.h"
#include "kd_quycach.h"
#include "kd_tiepxuckhachhang.h"

#include "dialog_setting.h"
#include "dialogchucvu.h"
#include "dialogdoimatkhau.h"
#include "formquyen.h"
#include "formtaikhoan.h"
#include "lrreportengine.h"
#include "stockimport.h"

#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>

DichVuMain::DichVuMain(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::DichVuMain)
{
    ui->setupUi(this);

    // Loaded before capnhatPhanQuyen runs below, so that call only resets the warehouse of the
    // record already in place.
    napThamSo();

    const QPixmap hinh(QStringLiteral(":/res/filesave.png"));
    QSint::ActionGroup *nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Bộ phận dịch vụ"), true);
    for (QAction *a : {ui->actionPhieuSC, ui->actionPhieuBanPT, ui->actionPhieuBaoGia, ui->actionPhieuDeXuatHoaHong,
                       ui->actionXHoanTatChoHD, ui->actionXeDaHoanTat})
        nhom->addAction(a, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Bộ phận phụ tùng"), true);
    for (QAction *a : {ui->actionPhieuNhapKho, ui->actionPhieuXuatKho, ui->actionTamXuatNoKhach,
                       ui->actionPhieuDeNghiDT, ui->actionPhieuDeNghiTT, ui->actionNhatKykho, ui->actionTonKhoTieuThu})
        nhom->addAction(a, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Chăm sóc khách hàng"), true);
    for (QAction *a : {ui->actionYKienKhachHang, ui->actionNhacXeBaoDuong, ui->actionThongKePhanHoi})
        nhom->addAction(a, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Báo cáo"), true);
    for (QAction *a : {ui->actionXeVaoXuong, ui->actionPhuTungNoKhach, ui->actionBaoCaoDanhThu,
                       ui->actionDanhThuTheoCongLaoDong, ui->actionNhapXuatTon})
        nhom->addAction(a, true, true);
    nhom = ui->navigationbar->createGroup(hinh, QStringLiteral("Quản lý kho"), true);
    nhom->addAction(ui->actionTon_kho, true, true);
    ui->navigationbar->addStretch(0);

    // The string-based connect is resolved at run time, so mo_DanhSachKhachHang has to stay
    // declared as a slot.
    connect(ui->actionTiepXucKhachHang, SIGNAL(triggered(bool)), this, SLOT(mo_DanhSachKhachHang()));

    // Both labels must exist before capnhatPhanQuyen at the end, which writes to both.
    const NhanDangNhap nhan = themNhanDangNhap(ui->statusbar);
    m_lblNguoiDung = nhan.nguoiDung;
    m_lblKetNoi = nhan.ketNoi;
    // Taken from the clock once, at construction.
    namHienTai = QDate::currentDate().year();

    // The name passed here is ignored; capnhatPhanQuyen reads tenDangNhap itself.
    capnhatPhanQuyen(tenDangNhap);
}

// The sales windows are children of this window: they go with it.
DichVuMain::~DichVuMain() = default;

QMdiArea *DichVuMain::mdiArea() const
{
    return ui->mdiArea;
}

void DichVuMain::napThamSo()
{
    // loadThamSo always runs. Its record is kept when the read succeeds or when there is no record
    // yet, so after the first call thamSo is never null, even if the read failed.
    std::unique_ptr<ThamSo> moi(new ThamSo());
    if (moi->loadThamSo() || !thamSo)
        thamSo = std::move(moi);
    // Set on whichever record ended up current.
    thamSo->khoHienTai = QStringLiteral("1");
}

void DichVuMain::capnhatPhanQuyen(QString userName)
{
    Q_UNUSED(userName)
    const bool daDangNhap = !tenDangNhap.isEmpty();
    // A login puts in new parameters without the desk's warehouse.
    if (thamSo)
        thamSo->khoHienTai = QStringLiteral("1");
    else
        napThamSo();

    ui->menuDanh_muc->setEnabled(false);
    ui->menuC_i_t->setEnabled(false);
    ui->menuAdmin->setEnabled(false);
    // All three menus follow Danh mục: they are enabled only when someone is logged in and holds
    // adkd, and hasPermission is not asked when nobody is.
    ui->menuDanh_muc->setEnabled(daDangNhap && hasPermission(QLatin1String(PermissionKeys::adkd)));
    ui->menuC_i_t->setEnabled(ui->menuDanh_muc->isEnabled());
    ui->menuAdmin->setEnabled(ui->menuDanh_muc->isEnabled());
    ui->menuT_i_kho_n_c_a_t_i->setEnabled(daDangNhap);
    ui->menudv->setEnabled(daDangNhap);
    ui->navigationbar->setEnabled(daDangNhap);

    // When logged out, the connection label is emptied and the user label asks for a login.
    m_lblKetNoi->setText(daDangNhap ? QStringLiteral("Đã kết nối. ") : QString());
    m_lblNguoiDung->setText(daDangNhap ? hoTenNguoiDung : QStringLiteral("Bạn chưa đăng nhập"));
}

bool DichVuMain::duocQuanTri(const QString &viec)
{
    // The task text viec is passed on so that a refusal can name the work asked for.
    return yeuCauQuyen(QLatin1String(PermissionKeys::adkd), this, viec);
}

template <typename W>
void DichVuMain::moSoDangKy(QPointer<W> &ptr, bool xoaKhiDong)
{
    // Opened while the server was down: built anew, so that it reads again.
    ConnectionWatch::dropIfReadOnLostConnection(ptr);
    // Null both on first use and after the register was deleted, since QPointer clears itself, so
    // either way a fresh one is built.
    if (ptr.isNull()) {
        // The register is made through a factory lambda handed to buildRegister, with this window
        // as parent.
        ptr = ConnectionWatch::buildRegister([this] { return new W(this); });
        if (xoaKhiDong)
            ptr->setAttribute(Qt::WA_DeleteOnClose);
        // addSubWindow wraps the register in a QMdiSubWindow, which becomes its parent widget.
        QMdiSubWindow *khung = ui->mdiArea->addSubWindow(ptr);
        // The sub-window deletes itself, and the register with it, on close
        // unless told otherwise.
        if (!xoaKhiDong)
            khung->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // A register closed without being deleted keeps a hidden sub-window.
    if (auto *khung = qobject_cast<QMdiSubWindow *>(ptr->parentWidget())) {
        if (khung->isHidden())
            khung->show();
    }
    // Runs for new and existing registers alike.
    ptr->showMaximized();
}

template <typename W>
void DichVuMain::moSoDangKyPhieu(QPointer<W> &ptr)
{
    ConnectionWatch::dropIfReadOnLostConnection(ptr);
    if (ptr.isNull()) {
        // The empty QString fills the key argument that these constructors take before the parent.
        ptr = ConnectionWatch::buildRegister([this] { return new W(QString(), this); });
        // Always deleted on close, so no hidden sub-window is left to show again.
        ptr->setAttribute(Qt::WA_DeleteOnClose);
        ui->mdiArea->addSubWindow(ptr);
    }
    ptr->showMaximized();
}

template <typename D>
void DichVuMain::moHopThoai(Qt::WindowFlags flags)
{
    auto *dlg = new D(this);
    // Empty flags keep the dialog's own window flags; only the KD_MauDongThung entry passes
    // Qt::Window.
    if (flags)
        dlg->setWindowFlags(flags);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // exec blocks until the dialog closes; with WA_DeleteOnClose it is then deleted, so dlg is not
    // used afterwards.
    dlg->exec();
}

template <typename D>
void DichVuMain::moPhieuMoi(bool modal, bool coCha)
{
    // Without a parent the dialog is its own top-level window, not closed or deleted with the main
    // window; WA_DeleteOnClose is what frees it.
    auto *dlg = new D(QString(), coCha ? this : nullptr);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        dlg->exec();
    else
        dlg->show();
}

// One text shared by every catalogue entry below, passed to the rights check as the work asked
// for.
static const QString kDanhMuc = QStringLiteral("mở danh mục");

void DichVuMain::on_actionMau_Chi_Tiet_Thung_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MauDongThung>(Qt::Window);
}
void DichVuMain::on_actionChi_tiet_thung_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_ChiTietThung>();
}
void DichVuMain::on_actionQuy_cach_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_QuyCach>();
}
void DichVuMain::on_actionLo_i_th_ng_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_LoaiThung>();
}
void DichVuMain::on_actionKho_Xe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_Kho>();
}
void DichVuMain::on_actionLoai_xe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_LoaiXe>();
}
void DichVuMain::on_actionModel_Xe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_ModelXe>();
}
void DichVuMain::on_actionPhu_ki_n_option_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_PhuKienOption>();
}
void DichVuMain::on_actionL_nh_v_c_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_LinhVuc>();
}
void DichVuMain::on_actionNgu_n_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_Nguon>();
}
void DichVuMain::on_actionNganhNghe_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_NganhNghe>();
}
void DichVuMain::on_actionMucDich_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MucDichSuDung>();
}
void DichVuMain::on_action_don_vitinh_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_Dvt>();
}
void DichVuMain::on_actionMau_Son_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MauSon>();
}
void DichVuMain::on_actionChi_ph_trong_H_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_HDChiPhiLienQuan>();
}
void DichVuMain::on_actionNhaCung_Cap_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_NhaCungCap>();
}
void DichVuMain::on_actionNgu_n_ng_n_h_ng_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_DanhMucNguonNganHang>();
}
void DichVuMain::on_actionNg_n_h_ng_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_DanhMucNganHang>();
}
void DichVuMain::on_actionMoi_gioi_triggered()
{
    if (duocQuanTri(kDanhMuc))
        moHopThoai<KD_MoiGioi>();
}

void DichVuMain::on_actionC_i_t_SQL_triggered()
{
    if (duocQuanTri(QStringLiteral("cài đặt kết nối SQL")))
        moHopThoai<Dialog_setting>();
}

void DichVuMain::on_actionS_a_m_u_b_o_c_o_triggered()
{
    // The templates hold the statements that the reports run.
    if (!duocQuanTri(QStringLiteral("sửa mẫu báo cáo")))
        return;
    LimeReport::ReportEngine engine(this);
    engine.designReport();
}

void DichVuMain::on_actionChuc_vu_triggered()
{
    if (duocQuanTri(QStringLiteral("sửa danh mục chức vụ")))
        moHopThoai<DialogChucVu>();
}

// The group editor and the account list check their own rights.
void DichVuMain::on_actionQuy_n_triggered()
{
    moHopThoai<FormQuyen>();
}

void DichVuMain::on_actionT_i_kho_n_triggered()
{
    // With no parent, the account list is a top-level window of its own, deleted when closed.
    auto *form = new FormTaiKhoan(nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void DichVuMain::on_actionMa_SC_triggered()
{
    if (!duocQuanTri(QStringLiteral("sửa danh mục mã sửa chữa")))
        return;
    // The catalogue window asks for adkd again in its own constructor, so this check and that one
    // both run.
    auto *w = new DanhMucMaSc(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void DichVuMain::on_actionQu_n_l_phi_u_ho_n_t_t_triggered()
{
    // Undoing a completion is the administrator's.
    if (duocQuanTri(QStringLiteral("quản lý phiếu sửa chữa hoàn tất")))
        moSoDangKy(m_dvPhieuDaHoanTat);
}

void DichVuMain::on_action_i_m_t_kh_u_triggered()
{
    // On the stack: exec holds the slot here until the dialog closes, and the dialog is destroyed
    // on return. It is given the login name.
    DialogDoiMatKhau dlg(tenDangNhap, this);
    dlg.exec();
}

void DichVuMain::on_actionB_o_gi_triggered()
{
    // Modal and parented to this window; the entries below differ only in these two flags.
    moPhieuMoi<DV_BaoGia>(true, true);
}

void DichVuMain::on_actionPhi_u_SC_triggered()
{
    // Modeless, with this window as parent.
    moPhieuMoi<DV_PhieuSC>(false, true);
}

void DichVuMain::on_actionPhi_u_B_n_VT_triggered()
{
    // Modeless and without a parent, like the three entries after it.
    moPhieuMoi<DV_PhieuBanVT>(false, false);
}

void DichVuMain::on_action_ngh_d_tr_triggered()
{
    moPhieuMoi<DV_PDNDuTru>(false, false);
}

void DichVuMain::on_action_ngh_TT_triggered()
{
    moPhieuMoi<DV_DeNghiTT>(false, false);
}

void DichVuMain::on_actionPhi_u_nh_p_triggered()
{
    moPhieuMoi<DV_PhieuNhap>(false, false);
}

void DichVuMain::on_actionPhi_u_xu_t_triggered()
{
    // Modal without a parent, as is the entry after it.
    moPhieuMoi<DV_PhieuXuat>(true, false);
}

void DichVuMain::on_actionT_m_n_khach_hang_triggered()
{
    moPhieuMoi<DV_XuatTamNoKhach>(true, false);
}

void DichVuMain::on_actionT_s_a_ch_a_triggered()
{
    // A top-level window with no parent, deleted on close.
    auto *w = new DV_ToSC(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void DichVuMain::on_actionXe_s_a_ch_a_triggered() { moSoDangKy(m_dvXeSuaChua); }
void DichVuMain::on_actionV_t_t_ph_t_ng_triggered() { moSoDangKy(m_dvVtpt); }
void DichVuMain::on_actionPhieuSC_triggered() { moSoDangKy(m_dvSuaChua); }
void DichVuMain::on_actionPhieuBanPT_triggered() { moSoDangKy(m_dvBanVt); }
void DichVuMain::on_actionPhieuBaoGia_triggered() { moSoDangKy(m_dvBaoGia); }
void DichVuMain::on_actionPhieuDeXuatHoaHong_triggered() { moSoDangKy(m_dvDeXuatHoaHong); }
void DichVuMain::on_actionXHoanTatChoHD_triggered() { moSoDangKy(m_dvChoHoaDon); }
void DichVuMain::on_actionPhieuNhapKho_triggered() { moSoDangKy(m_dvNhapKho); }
void DichVuMain::on_actionPhieuXuatKho_triggered() { moSoDangKy(m_dvXuatKho); }
// The only panel entry opened through moSoDangKyPhieu, so its register is built with the empty
// key.
void DichVuMain::on_actionTamXuatNoKhach_triggered() { moSoDangKyPhieu(m_dvXuatTamNo); }
void DichVuMain::on_actionPhieuDeNghiDT_triggered() { moSoDangKy(m_dvDeNghiDuTru); }
void DichVuMain::on_actionPhieuDeNghiTT_triggered() { moSoDangKy(m_dvDeNghiTT); }
void DichVuMain::mo_DanhSachKhachHang() { moSoDangKy(m_tiepXucKhachHang); }
void DichVuMain::on_actionTon_kho_triggered() { moSoDangKy(m_khoXe); }
void DichVuMain::on_actionXemHoSoBaoGia_triggered() { moSoDangKy(m_hoSoBaoGia); }
void DichVuMain::on_actionXemHopDong_triggered() { moSoDangKy(m_hoSoHopDong); }
// Passes false: closing this register hides it and keeps it for the next call.
void DichVuMain::on_actionPhanBoXe_triggered() { moSoDangKy(m_phanBoXe, false); }
void DichVuMain::on_actionDatHangXe_triggered() { moSoDangKy(m_datHangXe); }
void DichVuMain::on_actionTiendohopdong_triggered() { moSoDangKy(m_tienDoHopDong); }
void DichVuMain::on_actionDatHangThung_triggered() { moSoDangKy(m_datHangThung); }

void DichVuMain::on_actionQu_n_tr_ti_p_x_c_kh_ch_h_ng_triggered()
{
    moHopThoai<KD_QuanTriTiepXucKH>();
}

// The stock import sits in no menu: it overwrites the stock balances, the
// administrator's work on this desk, and checks "adkd" before the file dialog.
void DichVuMain::on_actionImport_dich_vu_triggered()
{
    if (!duocQuanTri(QStringLiteral("nhập tồn kho")))
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Open File"), QStringLiteral("/home"),
                                                          tr("Excel (*.xlsx)"));
    // A cancelled dialog returns an empty name, and nothing is imported.
    if (fileName.isEmpty())
        return;
    // The import's result and a title are passed on to thongBaoNhap.
    thongBaoNhap(this, importStockSheet(fileName), QStringLiteral("Nhập tồn kho"));
}
