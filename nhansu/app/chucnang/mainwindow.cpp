#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "about.h"
#include "baocaoluong.h"
#include "baocaonhanvien.h"
#include "calendarstate.h"
#include "chamcong.h"
#include "chontepexcel.h"
#include "connectionwatch.h"
#include "dialog_setting.h"
#include "dialogbaotri.h"
#include "dialogdoimatkhau.h"
#include "dialogxemngaynghiconlai.h"
#include "formchamcong.h"
#include "formnghiluu.h"
#include "formnhanvien.h"
#include "formquanlyhocthuviec.h"
#include "formquanlyhopdong.h"
#include "formquanlyluong.h"
#include "formquanlyquyetdinh.h"
#include "formquyen.h"
#include "formtaikhoan.h"
#include "formtamung.h"
#include "formthuong.h"
#include "formthuongle.h"
#include "formtuyennhanvien.h"
#include "hopdong.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "khoachamcong.h"
#include "nhansu.h"
#include "permissions.h"
#include "tamungdot1dialog.h"
#include "tong_hop_luong_phong_ban.h"
#include "yeucauquyen.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

namespace {
// The pay period that the hidden attendance import fills, and where its
// workbook's rows and day columns are.
const int kKyNhapCong = 8;
const int kDongCuoiNhapCong = 100;
const int kCotDauNhapCong = 25;
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>()), m_trong(new QLabel(this)),
      m_loiChao(new QLabel(this))
{
    ui->setupUi(this);
    m_loiChao->setObjectName(QStringLiteral("labelLoiChao"));
    namHienTai = QDate::currentDate().year();
    m_loiChao->setText(QStringLiteral("Bạn chưa đăng nhập"));
    ui->actionChuc_vu->setVisible(false);
    // Says so when the connection is lost and when it is back.
    m_trong->setObjectName(QStringLiteral("labelKetNoi"));
    ConnectionWatch::follow(m_trong);
    ui->statusBar->addPermanentWidget(m_trong);
    ui->statusBar->addPermanentWidget(m_loiChao);
    ui->actionH_a_n->setVisible(false);
    ui->actionQuan_Ly_Luong->setEnabled(false);
    m_fontThuong = QApplication::font();
    m_fontDam = m_fontThuong;
    m_fontDam.setWeight(75);
}

MainWindow::~MainWindow() = default;

void MainWindow::capnhatPhanQuyen(QString userName)
{
    const QList<QPair<QAction *, const char *>> theoQuyen = {
        {ui->actionTai_Khoan, "taoTK"},
        {ui->actionQuyen, "Quyen"},
        {ui->actionHop_dong, "qlHD"},
        {ui->actionT_m_ng, "qlTamUng"},
        {ui->actionNgh_l_u, "qlNghiLuu"},
        {ui->actionTuy_n_nh_n_vi_n, "qlTuyenNV"},
        {ui->actionQuan_Ly_Luong, "xemTinhLuong"},
        {ui->actionThuong, "qlthuong"},
        {ui->actionSQL, "SSQL"},
        {ui->actionHoc_thu_viec, "qlThuViec"},
        {ui->actionTh_ng_n_h_ng, "qlQuyetDinh"},
    };
    for (const auto &a : theoQuyen) {
        a.first->setEnabled(false);
        a.first->setEnabled(hasPermission(QLatin1String(a.second)));
    }
    ui->menuB_o_c_o->setEnabled(false);
    ui->menuB_o_c_o->setEnabled(ui->actionQuan_Ly_Luong->isEnabled());
    ui->actionT_m_ng_t_1->setEnabled(false);
    ui->actionT_m_ng_t_1->setEnabled(ui->actionQuan_Ly_Luong->isEnabled());
    const QList<QPair<QAction *, const char *>> sau = {
        {ui->actionS_a_m_u_b_o_c_o, "chinhmaubc"},
        {ui->actionNhanVien, "xemChiTietNV"},
        {ui->actionNgay_phep, "xemnpconlai"},
    };
    for (const auto &a : sau) {
        a.first->setEnabled(false);
        a.first->setEnabled(hasPermission(QLatin1String(a.second)));
    }

    m_loiChao->setText(QStringLiteral("Xin chào! ") + userName);

    // The current pay period. The year is today's: a program left running
    // over New Year must not keep last year's.
    namHienTai = QDate::currentDate().year();
    updateCurrentPeriod(QDate::currentDate());
}

template <typename W, typename... Args>
bool MainWindow::moTrongMdi(QPointer<W> &ptr, bool xoaKhiDong, Args... args)
{
    // Opened while the server was down: built anew, so that it reads again.
    ConnectionWatch::dropIfReadOnLostConnection(ptr);
    if (ptr.isNull()) {
        ptr = ConnectionWatch::buildRegister([&] { return new W(args..., nullptr); });
        if (xoaKhiDong)
            ptr->setAttribute(Qt::WA_DeleteOnClose);
        // The sub-window is deleted when closed, and the form with it.
        QMdiSubWindow *sub = ui->mdiArea->addSubWindow(ptr);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Shown maximised in front of the other registers.
    ptr->show();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ptr->parentWidget())) {
        ui->mdiArea->setActiveSubWindow(sub);
        sub->showMaximized();
    }
    // The focus goes with it, so that activating the main window later does
    // not bring back the register that had the focus before.
    ptr->setFocus(Qt::OtherFocusReason);
    return !LoadFailure::isRefused(ptr);
}

template <typename W> void MainWindow::moCuaSoMoi()
{
    auto *w = new W(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void MainWindow::danhDauThanhCongCu(QAction *action)
{
    for (QAction *a : {ui->actionNhanVien, ui->actionNhapHang, ui->actionQuan_Ly_Luong})
        a->setFont(m_fontThuong);
    action->setFont(m_fontDam);
}

// The connection settings and the report designer check their right here as
// well: an action can be triggered while disabled.
void MainWindow::on_actionSQL_triggered()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::SSQL), this, QStringLiteral("cài đặt kết nối SQL")))
        return;
    Dialog_setting d;
    d.exec();
}

void MainWindow::on_actionS_a_m_u_b_o_c_o_triggered()
{
    // The templates hold the statements that the reports run.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::chinhmaubc), this, QStringLiteral("sửa mẫu báo cáo")))
        return;
    LimeReport::ReportEngine engine(this);
    engine.designReport();
}

void MainWindow::on_actionQuyen_triggered()
{
    auto *d = new FormQuyen(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

void MainWindow::on_actionTai_Khoan_triggered() { moTrongMdi(m_taiKhoan, true); }
void MainWindow::on_actionHop_dong_triggered() { moTrongMdi(m_hopDong, true); }
void MainWindow::on_actionHoc_thu_viec_triggered() { moTrongMdi(m_hocThuViec, false); }
void MainWindow::on_actionTuy_n_nh_n_vi_n_triggered()
{
    // The window itself checks the right and stays unshown without it.
    auto *w = new FormTuyenNhanVien(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!w->duocMo()) {
        w->deleteLater();
        return;
    }
    w->show();
}
void MainWindow::on_actionTh_ng_n_h_ng_triggered() { moCuaSoMoi<FormQuanLyQuyetDinh>(); }
void MainWindow::on_actionNgh_l_u_triggered() { moCuaSoMoi<FormNghiLuu>(); }
void MainWindow::on_actionT_m_ng_triggered() { moCuaSoMoi<FormTamUng>(); }
void MainWindow::on_actionThuong_triggered() { moTrongMdi(m_thuong, true, kyHienTai); }
void MainWindow::on_actionTh_ng_l_triggered() { moTrongMdi(m_thuongLe, true, kyHienTai); }

void MainWindow::on_actionNgay_phep_triggered()
{
    // 99999: every employee of the current period.
    DialogXemNgayNghiConLai d(NhanSu::tatCaPhongBan);
    d.exec();
}

void MainWindow::on_actionT_m_ng_t_1_triggered()
{
    TamUngDot1Dialog d;
    d.exec();
}

void MainWindow::on_actionH_a_n_triggered() { moCuaSoMoi<BaoCaoNhanVien>(); }
void MainWindow::on_actionL_ng_theo_ph_ng_triggered() { moCuaSoMoi<BaoCaoLuong>(); }

void MainWindow::on_actionT_ng_l_ng_triggered()
{
    auto *d = new tong_hop_luong_phong_ban(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->exec();
}

void MainWindow::on_actionAbout_triggered() { moCuaSoMoi<about>(); }

void MainWindow::on_actionAbout_Qt_triggered() { QMessageBox::aboutQt(this, QStringLiteral("Thong tin ve Qt")); }

void MainWindow::on_actionDan_nhap_triggered()
{
    DialogDoiMatKhau d(tenDangNhap);
    d.exec();
}

void MainWindow::on_actionNhanVien_triggered()
{
    if (moTrongMdi(m_nhanVien, true))
        danhDauThanhCongCu(ui->actionNhanVien);
}

void MainWindow::on_actionNhapHang_triggered()
{
    if (moTrongMdi(m_chamCong, false))
        danhDauThanhCongCu(ui->actionNhapHang);
}

void MainWindow::on_actionQuan_Ly_Luong_triggered()
{
    if (moTrongMdi(m_luong, true))
        danhDauThanhCongCu(ui->actionQuan_Ly_Luong);
}

void MainWindow::on_actionQuan_ly_NKH_triggered()
{
    // A test page: preview, then print on the default printer. The engine
    // stays a child of the window. It sits in no menu; like the report
    // designer, the other window onto the report engine and its templates, it
    // takes "chinhmaubc".
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::chinhmaubc), this, QStringLiteral("in trang thử báo cáo")))
        return;
    auto *engine = new LimeReport::ReportEngine(this);
    engine->loadFromFile(QApplication::applicationDirPath() + QStringLiteral("/demo_reports/test.lrxml"), false);
    engine->previewReport(8);
    engine->printReport();
}

// The two imports sit in no menu, but they write HR data: each checks the
// right of the register that keeps the same data before it asks for a file.
void MainWindow::on_actionB_o_tr_triggered()
{
    // The attendance right is a department list: the import writes only the
    // employees of those departments, and a user without one may write none.
    // Its period is under the attendance lock like the window's import.
    if (!yeuCauPhongBan(0, this, QStringLiteral("nhập chấm công")) || !KhoaChamCong::yeuCauMoKhoa(kKyNhapCong, this))
        return;
    ChamCong chamCong(kKyNhapCong);
    const QString file = chonTepExcel(this);
    if (!file.isEmpty())
        thongBaoNhap(this, chamCong.nhapExcel(file, kKyNhapCong, kDongCuoiNhapCong, kCotDauNhapCong),
                     QStringLiteral("Nhập chấm công"));
}

void MainWindow::on_actionImport_hop_dong_triggered()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::qlHD), this, QStringLiteral("nhập hợp đồng")))
        return;
    const QString file = chonTepExcel(this);
    if (file.isEmpty())
        return;
    HopDong hopDong;
    thongBaoNhap(this, hopDong.nhapExcel(file), QStringLiteral("Nhập hợp đồng"));
}

void MainWindow::on_actionMo_form_bao_tri_triggered()
{
    auto *d = new DialogBaoTri(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}
