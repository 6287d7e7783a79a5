/*
 * Test main window that stands where the HR main window will: the login hands it the user through
 * capnhatPhanQuyen, which sets the current year and pay period and then, once the event loop runs,
 * opens the window named on the command line. moCuaSo sends that name to a member opener, to the
 * moHopThoai template for dialogs taking one employee key, or to moCuaSoLuong for the payroll
 * windows, and only warns when none matches. The openers read m_thamSo, falling back to demo keys,
 * and either show a dialog deleted on close or put a form maximised in an MDI area that becomes
 * the central widget. With HR_LAUNCHER_SHOT set, every visible top-level window is grabbed two
 * seconds after the login, and the application then quits.
 */
#include "hrlauncherwindow.h"

#include "calendarstate.h"
#include "dialogcapsobhxh.h"
#include "dialogchitietchamcongnv.h"
#include "dialogchucvuphongban.h"
#include "dialognhanvien.h"
#include "dialogthenganhang.h"
#include "dialogsinhnhat.h"
#include "dialogtraso.h"
#include "dialogtuyennhanhnv.h"
#include "formnhanvienduoctuyen.h"
#include "formnhanvien.h"
#include "dialogxemngaynghiconlai.h"
#include "formchamcong.h"
#include "formquanlyluong.h"
#include "lrreportengine.h"
#include "phieuluong.h"
#include "xlsxdocument.h"
#include "nhansu.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTextStream>
#include <QTimer>

// The payroll windows (hrlauncherluong.cpp).
bool moCuaSoLuong(QMainWindow *w, const QString &ten, const QStringList &thamSo);

namespace {

// The attendance window's list: column 1 the employee key, column 2 the name.
const char kDanhSach[] =
    "select DA_CHAM,CHAMCONG.NHANVIENID, HO_VA_TEN, TEN_CHUC_VU, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA,"
    "TONG_SO_NGAY_CONG,NGAY_CONG, SO_NGAY_LE_TET,SO_NGAY_NGHI_PHEP,SO_NGAY_NGHI_BU,SO_NGAY_CONG_TAC,SO_NGAY_CHE_DO,"
    "NGHI_OM,HUONG_CHE_DO_BH,VIEC_RIENG,KHONG_PHEP,LAM_THEM_NEU_NGHI_BU,TONG_NGAY_KHONG_HUONG_CONG,"
    "NGOAI_GIO_NGAY_THUONG,NGOAI_GIO_CHU_NHAT,NGOAI_GIO_LE,TONG_NGOAI_GIO,NG_CHIUTHUE,TRUC_NOI_BO_NGAY_THUONG,"
    "TRUC_NOI_BO_CHU_NHAT,TRUC_NOI_BO_LE,SO_NGAY_QUY_DINH from CHAMCONG left join NHAN_VIEN on "
    "NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID left join PHONG_BAN on PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID "
    "left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID ";

} // namespace

// Until a window is opened, the central widget is only a label naming it; the openers that use an
// MDI area replace it.
HrLauncherWindow::HrLauncherWindow(const QString &tenCuaSo, const QStringList &thamSo, QWidget *parent)
    : QMainWindow(parent)
    , m_tenCuaSo(tenCuaSo)
    , m_thamSo(thamSo)
{
    setWindowTitle(QStringLiteral("Torvo - Nhân sự (thử): ") + tenCuaSo);
    setCentralWidget(new QLabel(QStringLiteral("Cửa sổ thử của bàn nhân sự: ") + tenCuaSo, this));
}

// Usage lines for the help text: each entry names a window, with its optional arguments in
// brackets and alternatives separated by "|".
QStringList HrLauncherWindow::danhSachCuaSo()
{
    return {QStringLiteral("chitietchamcong [KYID [PHONGBANID [dòng]]]"), QStringLiteral("chamcong"),
            QStringLiteral("ngayphep [PHONGBANID]"), QStringLiteral("nhanvien [NHANVIENID] (mọi phần mở)"),
            QStringLiteral("chucvuphongban|thenganhang|capsobhxh|traso [NHANVIENID]"),
            QStringLiteral("danhsachnv [menu] (danh sách nhân viên; menu: mở menu dòng 1 của lưới dưới)"),
            QStringLiteral("sinhnhat"),
            QStringLiteral("kichbanluong|baocaoluong|tonghopluong|thamso|thuong|thuongle|tamung|tamungdot1"),
            QStringLiteral("quydinhluong|tamungnv [NHANVIENID]"), QStringLiteral("chitieu [KYID]"),
            QStringLiteral("luong [in-phieu|in-nh|in-bh|pdf THU_MUC|xuat THU_MUC] (tính lương kỳ hiện tại trước; pdf: mọi bản in lương vào THU_MUC; xuat: chi tiết "
                           "lương và phiếu gạo vào THU_MUC, đọc lại ra màn hình)"),
            QStringLiteral("(HR_LAUNCHER_SHOT=tiền tố: đăng nhập admin, chụp các cửa sổ sau 2 giây vào tiền tố-N.png "
                           "rồi thoát)")};
}

// The year and period are set here, before moCuaSo runs from the zero-delay timer, so the opened
// window starts from them.
void HrLauncherWindow::capnhatPhanQuyen(QString userName)
{
    qDebug() << "hr_launcher: dang nhap" << userName;
    // As the HR main window does: the current year and pay period.
    namHienTai = QDate::currentDate().year();
    updateCurrentPeriod(QDate::currentDate());
    // After the login has closed and this window is shown.
    QTimer::singleShot(0, this, &HrLauncherWindow::moCuaSo);
    const QString chup = qEnvironmentVariable("HR_LAUNCHER_SHOT");
    if (!chup.isEmpty())
        QTimer::singleShot(2000, this, [chup] {
            // Pictures are numbered from 1 in the order topLevelWidgets lists them; hidden windows
            // are skipped and take no number.
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    w->grab().save(QStringLiteral("%1-%2.png").arg(chup).arg(++n));
            // Quits with code 0 after the pictures, whatever windows are still open.
            QApplication::exit(0);
        });
}

// Names not matched here are tried by moCuaSoLuong, and a warning is logged only when that also
// returns false.
void HrLauncherWindow::moCuaSo()
{
    if (m_tenCuaSo == QLatin1String("chitietchamcong"))
        moChiTietChamCong();
    else if (m_tenCuaSo == QLatin1String("chamcong"))
        moChamCong();
    else if (m_tenCuaSo == QLatin1String("ngayphep"))
        moNgayPhep();
    else if (m_tenCuaSo == QLatin1String("nhanvien"))
        moNhanVien();
    else if (m_tenCuaSo == QLatin1String("danhsachnv"))
        moDanhSachNhanVien();
    else if (m_tenCuaSo == QLatin1String("luong"))
        moLuong();
    else if (m_tenCuaSo == QLatin1String("sinhnhat")) {
        auto *d = new DialogSinhNhat(this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
    } else if (m_tenCuaSo == QLatin1String("chucvuphongban"))
        moHopThoai<DialogChucVuPhongBan>();
    else if (m_tenCuaSo == QLatin1String("thenganhang"))
        moHopThoai<DialogTheNganHang>();
    else if (m_tenCuaSo == QLatin1String("capsobhxh"))
        moHopThoai<DialogCapSoBHXH>();
    else if (m_tenCuaSo == QLatin1String("traso"))
        moHopThoai<DialogTraSo>();
    else if (m_tenCuaSo == QLatin1String("tuyennhanh")) {
        // The quick hire of an applicant file (code in the first argument).
        auto *d = new DialogTuyenNhanhNV(m_thamSo.value(0, QStringLiteral("HS00001")), this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
    } else if (m_tenCuaSo == QLatin1String("duoctuyen")) {
        // The employees hired in a recruitment period (key in the first argument).
        auto *f = new FormNhanVienDuocTuyen(m_thamSo.value(0, QStringLiteral("1")), nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    } else if (!moCuaSoLuong(this, m_tenCuaSo, m_thamSo))
        qWarning() << "hr_launcher: khong co cua so" << m_tenCuaSo;
}

// Arguments: period key, department key, row to open; each one is optional.
void HrLauncherWindow::moChiTietChamCong()
{
    // The period: given, or the latest one with attendance rows.
    int kyId = m_thamSo.value(0).toInt();
    // Zero, negative or non-numeric input (toInt gives 0) falls back to the latest period. For
    // example "24" keeps 24 and "abc" uses max(KYID). With no attendance rows the maximum is null
    // and toInt gives 0.
    if (kyId <= 0) {
        QSqlQuery q(QStringLiteral("select max(KYID) from CHAMCONG"));
        kyId = q.next() ? q.value(0).toInt() : 0;
    }
    const QString phongBan = m_thamSo.value(1);
    // Row handed to the dialog; 0 when it is missing or not a number.
    const int dong = m_thamSo.value(2).toInt();

    // kDanhSach ends in a space, so the where clause can follow it directly.
    QString sql = QLatin1String(kDanhSach) + QStringLiteral("where CHAMCONG.KYID = :kyid");
    // The department clause and its binding depend on the same test, so the placeholders always
    // match the bound values.
    if (!phongBan.isEmpty())
        sql += QStringLiteral(" and NHAN_VIEN.PHONGBANID = :pb");
    sql += QStringLiteral(" order by CHAMCONG.NHANVIENID");
    QSqlQuery q;
    q.prepare(sql);
    q.bindValue(QStringLiteral(":kyid"), kyId);
    if (!phongBan.isEmpty())
        q.bindValue(QStringLiteral(":pb"), phongBan);
    // A failed query is only logged; the model is still set from it and the dialog opens anyway.
    if (!q.exec())
        qWarning() << "hr_launcher:" << q.lastError().text();
    auto *danhSach = new QSqlQueryModel(this);
    danhSach->setQuery(q);

    // Unparented and modal: exec blocks until the dialog closes, and WA_DeleteOnClose then deletes
    // it. The model belongs to this window, so it outlives the dialog.
    auto *dialog = new DialogChiTietChamCongNV(dong, kyId);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDanhSach(danhSach);
    dialog->exec();
}

void HrLauncherWindow::moChamCong()
{
    // As the HR main window does: a maximised sub-window of an MDI area.
    auto *mdi = new QMdiArea(this);
    setCentralWidget(mdi);
    resize(1400, 700);
    QMdiSubWindow *sub = mdi->addSubWindow(new FormChamCong);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void HrLauncherWindow::moNgayPhep()
{
    // All departments when no department key is given; the dialog lives on the stack and is
    // destroyed when exec returns.
    const QString phongBan = m_thamSo.value(0, NhanSu::tatCaPhongBan);
    DialogXemNgayNghiConLai dialog(phongBan);
    dialog.exec();
}

void HrLauncherWindow::moNhanVien()
{
    // The employee with family, two contracts and a decision in the demo.
    auto *dialog = new DialogNhanVien(m_thamSo.value(0, QStringLiteral("NV00001")), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Every folded section opened, as a user would: the "+" before a hidden
    // section shows it.
    const QList<QPair<const char *, const char *>> phan = {{"toolButton", "groupBoxHoKhau"},
                                                           {"toolButton_3", "groupBoxViecLam"},
                                                           {"toolButton_4", "groupBoxHopDong"},
                                                           {"toolButton_2", "groupBoxGd"}};
    // Clicks a toggle only when both the button and its group exist and the group is hidden, so a
    // section that is already shown is not folded by a second click.
    for (const auto &p : phan) {
        auto *nut = dialog->findChild<QToolButton *>(QLatin1String(p.first));
        auto *nhom = dialog->findChild<QGroupBox *>(QLatin1String(p.second));
        if (nut && nhom && nhom->isHidden())
            nut->click();
    }
    // Checks every group box of the dialog, not only the four above, and logs each one still
    // hidden by its object name.
    for (QGroupBox *g : dialog->findChildren<QGroupBox *>())
        if (g->isHidden())
            qWarning() << "hr_launcher: phan van dong" << g->objectName();
}

// For dialogs whose constructor takes an employee key and a parent: the first argument, or NV00001
// when none is given.
template <typename Dialog> void HrLauncherWindow::moHopThoai()
{
    auto *dialog = new Dialog(m_thamSo.value(0, QStringLiteral("NV00001")), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void HrLauncherWindow::moDanhSachNhanVien()
{
    // As the HR main window does: a maximised sub-window of an MDI area.
    auto *mdi = new QMdiArea(this);
    setCentralWidget(mdi);
    resize(1400, 800);
    auto *form = new FormNhanVien;
    QMdiSubWindow *sub = mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    // With "menu", after 500 ms the vertical header's context-menu signal is emitted at a point 4
    // pixels inside the first row's section, as a right click on row 1 would be. The timer belongs
    // to the form, so nothing runs if the form is gone.
    if (m_thamSo.value(0) == QLatin1String("menu")) {
        auto *bang = form->findChild<QTableView *>(QStringLiteral("tableView"));
        QTimer::singleShot(500, form, [bang] {
            QHeaderView *h = bang->verticalHeader();
            emit h->customContextMenuRequested(QPoint(4, h->sectionViewportPosition(0) + 4));
        });
    }
}

void HrLauncherWindow::moLuong()
{
    // As the HR main window does: a maximised sub-window of an MDI area.
    auto *mdi = new QMdiArea(this);
    setCentralWidget(mdi);
    resize(1500, 850);
    auto *form = new FormQuanLyLuong;
    QMdiSubWindow *sub = mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    const QString viec = m_thamSo.value(0);
    const QString thuMuc = m_thamSo.value(1);
    // The lambda copies viec and thuMuc because they are locals; it runs 300 ms later on the
    // form's timer.
    QTimer::singleShot(300, form, [form, viec, thuMuc] {
        // The period's missing slips first, as the user would.
        form->findChild<QAbstractButton *>(QStringLiteral("pushButtonTinhLaiLuong"))->click();
        form->on_pushButtonLamMoi_clicked();
        if (viec == QLatin1String("in-phieu")) {
            // The first row is made current before the confirmation print.
            auto *bang = form->findChild<QTableView *>(QStringLiteral("tableView"));
            bang->setCurrentIndex(bang->model()->index(0, 0));
            form->inPhieuXacNhan();
        } else if (viec == QLatin1String("in-nh")) {
            form->inTraluongTk();
        } else if (viec == QLatin1String("in-bh")) {
            form->on_pushButtonInPhieuLuong_clicked();
        } else if (viec == QLatin1String("pdf")) {
            // Every payroll print of the period into THU_MUC as PDF, named
            // after its template, instead of the preview.
            // The hook is set again after each print: the engine's own PDF
            // output runs without it.
            static QString pdfThuMuc;
            // The hook lambda captures nothing, so it reaches the folder and itself through these
            // statics; the folder is reassigned on each run.
            pdfThuMuc = thuMuc;
            static LimeReport::ReportEngine::OutputHook luuPdf;
            luuPdf = [](LimeReport::ReportEngine &e, LimeReport::ReportEngine::Output) {
                LimeReport::ReportEngine::setOutputHook(nullptr);
                // The PDF takes the template's name without its last suffix: a template
                // "phieu.luong.lrxml" gives "phieu.luong.pdf". The hook's return value reports
                // whether printToPDF succeeded.
                const QString ten = QFileInfo(e.reportFileName()).completeBaseName();
                const bool ok = e.printToPDF(pdfThuMuc + QLatin1Char('/') + ten + QStringLiteral(".pdf"));
                qDebug() << "hr_launcher: pdf" << ten << ok << e.lastError();
                LimeReport::ReportEngine::setOutputHook(luuPdf);
                return ok;
            };
            // Installed once before the seven prints and cleared after the last, so that later
            // prints preview normally.
            LimeReport::ReportEngine::setOutputHook(luuPdf);
            auto *bang = form->findChild<QTableView *>(QStringLiteral("tableView"));
            bang->setCurrentIndex(bang->model()->index(0, 0));
            form->inPhieuXacNhan();
            form->inTraluongTk();
            form->on_pushButtonInPhieuLuong_clicked();
            form->on_pushButtonBaoCaoKimChiLuong_clicked();
            form->inChiTietBaoHiem();
            form->inDanhSachCom_triggered();
            form->on_pushButtonDSNhanPhieuGao_clicked();
            LimeReport::ReportEngine::setOutputHook(nullptr);
        } else if (viec == QLatin1String("xuat")) {
            PhieuLuong p;
            const QString ct = thuMuc + QStringLiteral("/chi_tiet_luong.xlsx");
            const QString pg = thuMuc + QStringLiteral("/phieu_gao.xlsx");
            QSqlQuery ky;
            ky.prepare(QStringLiteral("select DIEN_GIAI from KY where KYID = ?"));
            ky.addBindValue(kyHienTai);
            // Period description for the rice-slip export; empty when the query fails or the
            // period row does not exist.
            const QString dienGiai = ky.exec() && ky.next() ? ky.value(0).toString() : QString();
            qDebug() << "hr_launcher: xuat" << p.xuatChiTietLuong(kyHienTai, ct)
                     << p.xuatDanhSachPhieuGao(kyHienTai, pg, dienGiai);
            // Reads each written file back and prints every row from 1 to the last row of its
            // dimension, with cells from column 1 joined by '|'. For a range A1:C2 this prints "1:
            // a|b|c" and then "2: …".
            for (const QString &tep : {ct, pg}) {
                QXlsx::Document doc(tep);
                const QXlsx::CellRange vung = doc.dimension();
                QTextStream out(stdout);
                out << "== " << tep << " " << vung.toString() << "\n";
                for (int r = 1; r <= vung.lastRow(); ++r) {
                    QStringList o;
                    for (int c = 1; c <= vung.lastColumn(); ++c)
                        o << doc.read(r, c).toString();
                    out << r << ": " << o.join(QLatin1Char('|')) << "\n";
                }
            }
        }
    });
}
