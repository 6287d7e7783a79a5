/*
 * Shows the pay slips of the chosen period and department in a grid, read into m_danhSach and
 * shown through the proxy m_hienThi, with four sums beside it from layTongLuong. napDanhSach keeps
 * the period and department as bound values, and chayLaiDanhSach reruns m_cauLenh with them, so
 * refresh, deletions and a finished batch all reload the last filter. The batch reads every
 * employee with attendance but no slip in the period, then has m_phieuLuong read, compute and
 * insert each one, sorting failures by cause into one summary. tinhLai replaces one slip inside a
 * transaction, and each print or export gets its period through kyDeXuat.
 */
#include "formquanlyluong.h"
#include "sqllistmodel.h"
#include "ui_formquanlyluong.h"

#include "calendarstate.h"
#include "chontepexcel.h"
#include "customproxymodel.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "dialogchitietluongnhanvien.h"
#include "formchitieutrongky.h"
#include "kyluong.h"
#include "notifier.h"
#include "phieuluong.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <dqreconnect.h>

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTimer>
#include <iterator>

namespace {

// The slip grid; the filter on the period and the employee's current
// department is added with bound values.
const char kDanhSachLuong[] =
    "select PHIEU_LUONG.NHANVIENID,HO_VA_TEN,FORMAT(PHIEU_LUONG.LUONG_CO_BAN,0),FORMAT(PHIEU_LUONG.LUONG_THOI_GIAN,0),"
    "FORMAT(LUONG_THUC_TE,0), NG_SN,FORMAT(NG_LUONG,0),FORMAT(NG_LDTTNCT,0),NG_SNTTNCT,FORMAT(PC_105LCB,0),"
    "FORMAT(PC_TLHDQT,0),FORMAT(PC_DOC_HAI,0),FORMAT(PHIEU_LUONG.PHU_CAP_XANG,0),FORMAT(PC_TNHIEM,0),"
    "FORMAT(PC_KHAC,0),FORMAT(PHIEU_LUONG.PC_CONG,0),FORMAT(PHIEU_LUONG.TNB_NGAY_THUONG,0) ,FORMAT(TNB_CHU_NHAT,0) ,"
    "FORMAT(TNB_LE,0) ,FORMAT(THUONG_KK,0),FORMAT(THUONG_LE,0),FORMAT(TONG_THU_NHAP,0),"
    "FORMAT(PHIEU_LUONG.CKGT_BH105LCB,0),FORMAT(CKGT_THUONG_LE,0),FORMAT(CKGT_TAM_UNG,0),FORMAT(CKGT_TUD1,0),"
    "FORMAT(CKGT_TTK,0),FORMAT(TNCN_10_PHAN_TRAM,0),FORMAT(DUOC_LANH,0),FORMAT(TNCN_TNCTCGT,0),"
    "PHIEU_LUONG.SO_NGUOI_TRONG_GIA_DINH,FORMAT(TNCN_GTGC_TNDGT,0),FORMAT(TNCN_TINH_THUE,0),FORMAT(TNCN_PHAI_DONG,0) "
    "from PHIEU_LUONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = PHIEU_LUONG.NHANVIENID ";

// One header per selected column of kDanhSachLuong, in the same order: 34 entries for 34 columns,
// and std::size of this array is the column count given to hienThiBangLuong, so adding a column to
// the statement needs a header here at the same position.
const char *const kTieuDeLuong[] = {"MS",
                               "Họ tên",
                               "Lương CB",
                               "Lương TG",
                               "Lương thực tế",
                               "NG-Số Ngày",
                               "NG-Lương",
                               "NG-Lương trừ TNCN",
                               "NG-số ngày trừ TNCN",
                               "PC-Bảo Hiểm",
                               "PC-Chế độ phúc lợi",
                               "PC-Độc Hại",
                               "PC-Xăng",
                               "PC-Trách nhiệm",
                               "PC-Khác",
                               "Cộng PC",
                               "TR-Thường",
                               "TR-Chủ Nhật",
                               "TR-Lễ",
                               "Thưởng-KKBH",
                               "Thưởng-Lễ",
                               "Tổng Thu Nhập",
                               "Giảm trừ-Bảo hiểm",
                               "Giảm Trừ-Lễ",
                               "Trừ-Tạm Ứng",
                               "Trừ tạm ứng lương",
                               "Giảm trừ- Khác",
                               "TNCN tạm tính 10.5%",
                               "Thực Lãnh",
                               "TNCN-Tổng chưa giảm trừ",
                               "TNCN-Số người giảm trừ",
                               "Số tiền giảm trừ",
                               "Số tiền tính thuế",
                               "TNCN phải đóng"};

// Employees with attendance of the period: all of them without a slip yet
// (batch), or one (recomputation).
const char kChuaCoPhieu[] =
    "select CHAMCONG.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,DIEN_GIAI from CHAMCONG "
    "left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
    "left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join KY on KY.KYID = CHAMCONG.KYID "
    "where CHAMCONG.NHANVIENID not in (select NHANVIENID from PHIEU_LUONG where KYID = :kyid) "
    "and CHAMCONG.KYID = :kyid1";
// Same columns as kChuaCoPhieu but for one employee, whether or not a slip exists; tinhLai uses it
// only to check that the employee has attendance in the period before deleting the old slip.
const char kMotNhanVien[] =
    "select CHAMCONG.NHANVIENID,HO_VA_TEN,TEN_CHUC_VU,DIEN_GIAI from CHAMCONG "
    "left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
    "left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join KY on KY.KYID = CHAMCONG.KYID "
    "where NHAN_VIEN.NHANVIENID=:nvid and KY.KYID = :kyid1";

// Milliseconds the finished progress bar stays visible before resetProcessbar hides it: 5000 ms,
// so five seconds after a batch ends.
const int kChoDongTienTrinh = 5000;

// How often the batch lets the window show its progress (milliseconds). A
// slip row another user holds is waited for as every statement of the
// program waits for one, a few seconds (DQReconnect::kRowLockWaitSeconds).
const int kVeTienTrinhMs = 100;

// Names in a failure list past this many are counted, not named.
const int kToiDaTen = 30;

} // namespace

FormQuanLyLuong::FormQuanLyLuong(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FormQuanLyLuong>())
    , m_query(QSqlDatabase::database())
{
    // Built before the form: filling the combos already runs their slots.
    m_ky = new SqlListModel(this);
    // Parented to the form, so the three list models are deleted with it.
    m_phongBan = new SqlListModel(this);
    m_danhSach = new SqlListModel(this);
    m_phieuLuong = std::make_unique<PhieuLuong>();
    // The base statement has no where clause and ends with a space; chayLaiDanhSach appends the
    // period and department filter to it.
    m_cauLenh = QLatin1String(kDanhSachLuong);

    ui->setupUi(this);
    // Hidden until a batch run draws its first progress.
    ui->progressBar->hide();

    m_tinhLaiAction = new QAction(QStringLiteral("Tính lại"), this);
    m_xoaAction = new QAction(QStringLiteral("Xóa"), this);
    m_inPhieuXacNhanAction = new QAction(QStringLiteral("In phiếu xác nhận"), this);
    // Not parented to the form; the unique_ptr deletes it when the form goes.
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(m_tinhLaiAction);
    m_menu->addAction(m_xoaAction);
    m_menu->addAction(m_inPhieuXacNhanAction);
    // The row menu opens on a right-click over the row numbers, not over the cells.
    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &FormQuanLyLuong::customMenuRequested);
    connect(m_tinhLaiAction, &QAction::triggered, this, &FormQuanLyLuong::tinhLai);
    connect(m_xoaAction, &QAction::triggered, this, &FormQuanLyLuong::xoaMotPhieuLuong);
    connect(m_inPhieuXacNhanAction, &QAction::triggered, this, &FormQuanLyLuong::inPhieuXacNhan);

    // The button menus of the lunch list, the insurance detail and the bank
    // transfers: print or export.
    const auto taoMenu = [this](const QString &in, void (FormQuanLyLuong::*khiIn)(), const QString &xuat,
                                void (FormQuanLyLuong::*khiXuat)()) {
        // Parented to the form, so these menus live as long as it does.
        auto *menu = new QMenu(this);
        connect(menu->addAction(in), &QAction::triggered, this, khiIn);
        connect(menu->addAction(xuat), &QAction::triggered, this, khiXuat);
        return menu;
    };
    m_menuCom = taoMenu(QStringLiteral("In"), &FormQuanLyLuong::inDanhSachCom_triggered, QStringLiteral("Export Excel"),
                        &FormQuanLyLuong::exportExcelPC_triggered);
    m_menuBaoHiem = taoMenu(QStringLiteral("In"), &FormQuanLyLuong::inChiTietBaoHiem, QStringLiteral("Export excel"),
                            &FormQuanLyLuong::exportChiTietBaoHiem);
    m_menuTraLuong = taoMenu(QStringLiteral("In"), &FormQuanLyLuong::inTraluongTk, QStringLiteral("Export"),
                             &FormQuanLyLuong::exportTraLuongTk);

    // Without the right the period and department models stay empty, so the combos have no current
    // row and every load and action below returns early.
    m_duocXem = yeuCauQuyen(QStringLiteral("xemTinhLuong"), this, QStringLiteral("xem và tính lương"));
    if (m_duocXem) {
        napDanhSachKy(m_ky, namHienTai);
        napDanhSachPhongBan(m_phongBan);
    }
    // The period is chosen after the model is set, so the period combo's slot can fire with a
    // selected period.
    ui->comboBoxKy->setModel(m_ky);
    chonKy(ui->comboBoxKy, kyHienTai);
    ui->comboBoxPhongBan->setModel(m_phongBan);

    // NG_SN, NG_SNTTNCT and SO_NGUOI_TRONG_GIA_DINH come as numbers; the
    // other columns from 2 on are the server's grouped amounts.
    m_hienThi = hienThiBangLuong(ui->tableView, m_danhSach, int(std::size(kTieuDeLuong)), {5, 8, 30});
    m_query.setForwardOnly(true);
    // These buttons are hidden in this form; their slots remain public and still work when called.
    ui->pushButton->hide();
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->pushButtonDSNhanPhieuGao->hide();
    ui->toolButton->hide();
    // Sets the headers if the grid already has columns; otherwise the next load sets them.
    datTieuDe();
    // Empty, the grid would pass for a period without slips, and a batch run
    // from it would have no period.
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("bảng lương"), {m_ky, m_phongBan, neuDaDoc(m_danhSach)});
}

FormQuanLyLuong::~FormQuanLyLuong() = default;

int FormQuanLyLuong::kyDangChon() const
{
    // A negative value means no period is selected; every caller that queries checks for it.
    return ::kyDangChon(ui->comboBoxKy);
}

QString FormQuanLyLuong::dienGiaiKy() const
{
    // Column 0 of the period model at the combo's row: the period's description, used in titles
    // and messages.
    return m_ky->index(ui->comboBoxKy->currentIndex(), 0).data().toString();
}

QString FormQuanLyLuong::phongBanDangChon() const
{
    const int row = ui->comboBoxPhongBan->currentIndex();
    // Column 1 of the department model is the department id bound into the queries; empty when no
    // department row is selected.
    return row < 0 ? QString() : m_phongBan->index(row, 1).data().toString();
}

QString FormQuanLyLuong::nhanVienDangChon() const
{
    const QModelIndex current = ui->tableView->currentIndex();
    // The employee id from column 0 of the row under the grid's cursor; empty when the grid has no
    // current cell.
    return current.isValid() ? m_danhSach->index(current.row(), 0).data().toString() : QString();
}

void FormQuanLyLuong::datTieuDe()
{
    // Set when the grid first has its columns and kept across reloads (see
    // setHeadersOnce): the grid sizes its columns to their contents once, not
    // once per header.
    QStringList tieuDe;
    for (const char *t : kTieuDeLuong)
        tieuDe << QString::fromUtf8(t);
    // m_coTieuDe records that the headers were set, so reloads skip them until napDanhSach clears
    // the flag.
    setHeadersOnce(m_danhSach, tieuDe, m_coTieuDe);
}

void FormQuanLyLuong::napDanhSach(int kyId, const QString &phongBanId)
{
    // Clearing both flags makes chayLaiDanhSach do nothing until the next filter and lets the
    // headers be set again once the grid has columns.
    if (!m_duocXem || kyId < 0) {
        m_danhSach->clear();
        m_coTieuDe = false;
        m_coLoc = false;
        return;
    }
    // The order matches the two placeholders appended in chayLaiDanhSach: period first, then
    // department.
    m_giaTriLoc = {kyId, phongBanId};
    m_coLoc = true;
    chayLaiDanhSach();
}

void FormQuanLyLuong::chayLaiDanhSach()
{
    if (!m_coLoc)
        return;
    // A query of its own, so the shared m_query of the totals and the batch is not disturbed.
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(q, m_cauLenh + QStringLiteral("where KYID = ? and NHAN_VIEN.PHONGBANID = ?"), m_giaTriLoc, &loi))
        qDebug() << "Khong lay duoc danh sach phieu luong" << loi;
    // The model takes the query even when exec failed; the failure only reaches the debug output.
    m_danhSach->setQuery(q);
    datTieuDe();
}

void FormQuanLyLuong::on_comboBoxKy_currentIndexChanged(int)
{
    // The totals stay those of the last department change.
    napDanhSach(kyDangChon(), phongBanDangChon());
}

void FormQuanLyLuong::on_comboBoxPhongBan_currentIndexChanged(int)
{
    // A department change reloads both the grid and the totals, unlike a period change.
    const QString pb = phongBanDangChon();
    napDanhSach(kyDangChon(), pb);
    layTongLuong(pb);
}

void FormQuanLyLuong::on_pushButtonLamMoi_clicked()
{
    chayLaiDanhSach();
}

void FormQuanLyLuong::layTongLuong(const QString &pbid)
{
    // The same early return as the grid: no right or no period, and the spin boxes keep their old
    // values.
    if (!m_duocXem || kyDangChon() < 0)
        return;
    // m_query is shared with the batch and tinhLai; clearing it drops any earlier statement and
    // result.
    m_query.clear();
    QString loi;
    if (!Sql::exec(m_query,
                   QStringLiteral("select sum(DUOC_LANH) as duoclanh,sum(LUONG_THUC_TE) as luongthucte,"
                                  "sum(PHIEU_LUONG.LUONG_CO_BAN) as luongcoban,sum(PHIEU_LUONG.LUONG_THOI_GIAN) as "
                                  "luongthoigian,sum(CKGT_TAM_UNG) as tamung from PHIEU_LUONG left join NHAN_VIEN on "
                                  "NHAN_VIEN.NHANVIENID = PHIEU_LUONG.NHANVIENID where KYID = ? and PHONGBANID = ?"),
                   {kyDangChon(), pbid}, &loi)) {
        Notifier::warning(nullptr, QStringLiteral("Error"), QStringLiteral("Có lỗi bất ngờ: ") + loi);
        qDebug() << "Loi" << loi;
        return;
    }
    // An aggregate without group by gives one row even with no slips; then the sums are NULL,
    // toLongLong gives 0, and all four boxes show 0.
    if (!m_query.next()) {
        qDebug() << "Khong co ket qua tra ve" << m_query.lastError().text();
        return;
    }
    // Whole dong, summed by the server and shown uncapped.
    ui->spinBoxDuocLanh->setValue(double(m_query.value(QStringLiteral("duoclanh")).toLongLong()));
    ui->spinBoxLuongCoBan->setValue(double(m_query.value(QStringLiteral("luongcoban")).toLongLong()));
    ui->spinBoxLuongThucTe->setValue(double(m_query.value(QStringLiteral("luongthucte")).toLongLong()));
    ui->spinBoxLuongTG->setValue(double(m_query.value(QStringLiteral("luongthoigian")).toLongLong()));
}

QString danhSachLoiTinhLuong(const QString &nguyenNhan, const QStringList &nhanVien)
{
    // At most kToiDaTen names are joined; for 32 employees the text is the cause, "(32 nhân viên):
    // " and 30 names, then " và 2 nhân viên khác" and a full stop. Callers only pass non-empty
    // lists.
    QStringList ten = nhanVien.mid(0, kToiDaTen);
    QString text = nguyenNhan + QStringLiteral(" (%1 nhân viên): ").arg(nhanVien.size()) + ten.join(QStringLiteral(", "));
    if (nhanVien.size() > kToiDaTen)
        text += QStringLiteral(" và %1 nhân viên khác").arg(nhanVien.size() - kToiDaTen);
    return text + QLatin1Char('.');
}

void FormQuanLyLuong::on_pushButtonTinhLaiLuong_clicked()
{
    if (!m_duocXem)
        return;
    // The batch always targets the whole selected period, whatever department the grid shows.
    const int kyId = kyDangChon();
    if (kyId < 0)
        return;
    // A plain read: on a connection the server dropped it is read again on
    // the reopened one.
    m_query.clear();
    m_query.setForwardOnly(true);
    // The two values fill :kyid and :kyid1 in order; both are the same period, once for the
    // subquery and once for the attendance filter.
    if (!Sql::exec(m_query, QLatin1String(kChuaCoPhieu), {kyId, kyId})) {
        qDebug() << "Khong tim thay nhan vien chua duoc tinh luong!" << m_query.lastError().text();
        return;
    }
    // The whole list first: the slip object runs its own statements.
    QStringList nhanVien;
    QStringList hoTen;
    while (m_query.next()) {
        nhanVien << m_query.value(0).toString();
        hoTen << m_query.value(1).toString();
    }
    // The result is released before the slip object runs its own statements on the database.
    m_query.finish();
    // Nothing missing: the progress bar is never shown and the grid is not reloaded.
    if (nhanVien.isEmpty())
        return;

    // The bar counts employees; with 250 missing slips it runs from 0 to 250.
    ui->progressBar->setMaximum(nhanVien.size());
    ui->progressBar->setValue(0);
    // The window shows how far the run is, from its start; the user's
    // clicks wait until it ends.
    const auto veTienTrinh = [this](int daTinh) {
        ui->progressBar->setValue(daTinh);
        ui->progressBar->show();
        // Excluding user input, the event loop only repaints and handles timers; clicks queue
        // until the run returns.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    veTienTrinh(0);
    // The run is one action, however often it redraws: a lost connection is
    // told once.
    const Notifier::ActionScope motViec;
    // The employees whose step ended without a slip, by cause.
    QStringList khongDoc, matKetNoi, biGiu, vuotGioiHan;
    // The name comes from a left join and may be empty; the id is listed instead.
    const auto ten = [&](int i) { return hoTen.at(i).isEmpty() ? nhanVien.at(i) : hoTen.at(i); };
    QElapsedTimer veLai;
    veLai.start();
    for (int i = 0; i < nhanVien.size(); ++i) {
        // The bar is redrawn at most every 100 ms rather than per employee: if 40 employees take
        // the first 100 ms, it jumps straight to 40.
        if (veLai.elapsed() >= kVeTienTrinhMs) {
            veTienTrinh(i);
            veLai.restart();
        }
        // A failed read that is not a lost connection only records the name; the loop moves on
        // without computing or inserting.
        if (!m_phieuLuong->layDuLieuTinhLuong(nhanVien.at(i), kyId)) {
            // Nothing of another employee may be stored under this one.
            const QSqlError loi = m_phieuLuong->loiCuoi();
            if (!DQReconnect::isConnectionLost(loi)) {
                khongDoc << ten(i);
                continue;
            }
            // The reopened session could not read it either.
        } else {
            // A slip whose figures would pass what it holds is not stored.
            if (!m_phieuLuong->tinhLuong()) {
                vuotGioiHan << ten(i) + QStringLiteral(" (") + m_phieuLuong->vuotGioiHan() + QLatin1Char(')');
                continue;
            }
            // A stored slip goes to the next employee; only a failed insert reaches the checks
            // below.
            if (m_phieuLuong->them())
                continue;
            const QSqlError loi = m_phieuLuong->loiCuoi();
            // A row held by another user is skipped and listed; the run continues with the next
            // employee.
            if (isLockWaitError(loi)) {
                biGiu << ten(i);
                continue;
            }
            // Any other insert error stops the whole run at this employee: the warning names them,
            // the grid and totals are reloaded, and no summary of earlier failures is shown.
            if (!DQReconnect::isConnectionLost(loi)) {
                Notifier::warning(this, QStringLiteral("Lỗi không thể thêm mới"),
                                  QStringLiteral("Lỗi không thể thêm dữ liệu cho nhân viên ")
                                      + m_phieuLuong->TEN_NHAN_VIEN);
                hienKetQuaTinh();
                return;
            }
            // The insert is not sent again: it may have been stored before
            // the connection went.
        }
        // The connection lost: the run stops here, without trying the
        // others; this employee and the rest wait for the next run, which
        // computes what is still missing.
        for (int j = i; j < nhanVien.size(); ++j)
            matKetNoi << ten(j);
        break;
    }
    // The bar is filled to its end even when the loop stopped early.
    ui->progressBar->setValue(nhanVien.size());

    // The summary lists causes in a fixed order (unread, over the limit, held, connection lost),
    // each as one paragraph.
    QStringList baoLoi;
    if (!khongDoc.isEmpty())
        baoLoi << danhSachLoiTinhLuong(QStringLiteral("Không đọc được dữ liệu chấm công để tính lương cho"), khongDoc);
    if (!vuotGioiHan.isEmpty())
        baoLoi << danhSachLoiTinhLuong(QStringLiteral("Lương vượt quá số lớn nhất phiếu lương giữ được, chưa tính "
                                                      "được lương cho"),
                                       vuotGioiHan);
    if (!biGiu.isEmpty())
        baoLoi << danhSachLoiTinhLuong(QStringLiteral("Người dùng khác đang giữ dòng lương của nhân viên, chưa tính "
                                                      "được lương cho"),
                                       biGiu);
    if (!matKetNoi.isEmpty())
        baoLoi << danhSachLoiTinhLuong(DQReconnect::lostWords() + QStringLiteral(", chưa tính được lương cho"),
                                       matKetNoi);
    if (!baoLoi.isEmpty()) {
        // The run's summary: shown even when the lost connection was told.
        Notifier::Notice tomTat;
        tomTat.icon = QMessageBox::Warning;
        tomTat.title = QStringLiteral("Tính lương");
        // The closing sentence points to this same button: a new run only picks employees still
        // without a slip.
        tomTat.text = baoLoi.join(QStringLiteral("\n\n"))
                      + QStringLiteral("\n\nBấm \"Tính lại lương\" để tính cho những nhân viên còn thiếu.");
        tomTat.summary = true;
        Notifier::show(this, tomTat);
    }
    hienKetQuaTinh();
}

void FormQuanLyLuong::hienKetQuaTinh()
{
    // The new slips and totals of the department shown, at once.
    chayLaiDanhSach();
    layTongLuong(phongBanDangChon());
    // Hides the bar kChoDongTienTrinh ms later, after the reload has run.
    ketThucTienTrinh();
}

void FormQuanLyLuong::customMenuRequested(QPoint pos)
{
    // The clicked row becomes current first, so Tính lại, Xóa and the confirmation slip act on it;
    // the proxy index is used because the view's model is m_hienThi. Below the last row the index
    // is -1, the current row stays, and the menu still opens.
    const int row = ui->tableView->verticalHeader()->logicalIndexAt(pos);
    if (row >= 0)
        ui->tableView->setCurrentIndex(m_hienThi->index(row, 0));
    m_menu->popup(ui->tableView->verticalHeader()->viewport()->mapToGlobal(pos));
}

bool FormQuanLyLuong::xoaPhieu()
{
    // Deletes by the employee under the cursor and the selected period; on failure the box below
    // is shown before false is returned.
    if (m_phieuLuong->xoaPhieuLuong(nhanVienDangChon(), kyDangChon()))
        return true;
    Notifier::critical(this, QStringLiteral("Lỗi khi xóa"),
                       QStringLiteral("Không thể xóa phiếu lúc này, xin thử lại sau.\n Nếu lỗi này xảy ra nhiều lần "
                                      "xin liên hệ với quản trị."));
    return false;
}

void FormQuanLyLuong::xoaMotPhieuLuong()
{
    if (!m_duocXem)
        return;
    // The grid is reloaded only after a successful delete; the totals are not.
    if (xoaPhieu())
        chayLaiDanhSach();
}

void FormQuanLyLuong::tinhLai()
{
    if (!m_duocXem)
        return;
    // With no current row nv is empty, kMotNhanVien returns no row and nothing is deleted.
    const QString nv = nhanVienDangChon();
    const int kyId = kyDangChon();
    m_query.clear();
    m_query.setForwardOnly(true);
    if (!Sql::exec(m_query, QLatin1String(kMotNhanVien), {nv, kyId}) || !m_query.next()) {
        qDebug() << "Khong the lay thong tin nhan vien de tinh lai luong. Xin thu lai sau"
                 << m_query.lastError().text();
        return;
    }

    // The old slip goes only when the new one is stored.
    Transaction tx;
    // Short-circuit order: the transaction must start, the old slip is deleted, then the
    // attendance is read; if any step fails, ok is false and the rollback below keeps the old
    // slip.
    bool ok = tx.ok() && xoaPhieu() && m_phieuLuong->layDuLieuTinhLuong(nv, kyId);
    if (ok && !m_phieuLuong->tinhLuong()) {
        // The old slip stays.
        tx.rollback();
        Notifier::warning(this, QStringLiteral("Tính lương"),
                          QStringLiteral("Không tính lại được lương của %1: %2.")
                              .arg(m_phieuLuong->TEN_NHAN_VIEN.isEmpty() ? nv : m_phieuLuong->TEN_NHAN_VIEN,
                                   m_phieuLuong->vuotGioiHan()));
        return;
    }
    if (ok) {
        qDebug() << "Truoc khi them moi " << (m_phieuLuong->DUOC_HUONG_PHIEU_GAO ? "true" : "false");
        // The commit happens only after the new slip is inserted, so the delete and the insert are
        // stored together or not at all.
        ok = m_phieuLuong->them() && tx.commit();
    }
    if (!ok) {
        // Reached on every failure path except the computation limit, which rolls back itself
        // above.
        tx.rollback();
        Notifier::warning(this, QStringLiteral("Loi"), QStringLiteral("Khong the them moi phieu luong."));
        return;
    }
    chayLaiDanhSach();
}

void FormQuanLyLuong::on_pushButtonDLTRongThangDLTRongThang_clicked()
{
    if (!m_duocXem || kyDangChon() < 0)
        return;
    // Nothing is deleted unless the user picks the first button.
    if (!Notifier::ask(nullptr, QString(), QStringLiteral("Bạn có chắc xóa dữ liệu lương tháng này không?"),
                       {QStringLiteral("Đồng ý xóa!"), QStringLiteral("Không")}))
        return;
    m_query.clear();
    QString loi;
    // Deletes only the slips of employees now in the selected department for the selected period;
    // the totals are not reloaded.
    if (Sql::exec(m_query,
                  QStringLiteral("delete from PHIEU_LUONG where KYID = ? and NHANVIENID in (select NHANVIENID from "
                                 "NHAN_VIEN where PHONGBANID = ?)"),
                  {kyDangChon(), phongBanDangChon()}, &loi)) {
        chayLaiDanhSach();
        return;
    }
    qDebug() << "Khong xoa duoc du lieu luong" << loi;
    Notifier::warning(this, QStringLiteral("Lỗi xóa dữ liệu"),
                      QStringLiteral("Không thể xóa dữ liệu của kỳ ") + dienGiaiKy() + QStringLiteral(" xin thử lại sau."));
}

void FormQuanLyLuong::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!m_duocXem || !index.isValid())
        return;
    // The view's row is read from m_danhSach by number, the same way nhanVienDangChon reads it.
    const QString nv = m_danhSach->index(index.row(), 0).data().toString();
    const QString hoTen = m_danhSach->index(index.row(), 1).data().toString();
    auto *dialog = new DialogChiTietLuongNhanVien(nv, kyDangChon(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Chi tiết lương ") + dienGiaiKy() + QStringLiteral(" của ") + hoTen);
    // exec blocks until the dialog closes; the grid is not reloaded afterwards.
    dialog->exec();
}

int FormQuanLyLuong::kyDeXuat() const
{
    // The single gate of the print and export slots: -1 without the right, or the combo's negative
    // value without a period.
    return m_duocXem ? kyDangChon() : -1;
}

QString FormQuanLyLuong::chonTepLuu(const char *boLoc)
{
    // The dialog starts at the filesystem root; boLoc passes through tr as the file-type filter.
    return QFileDialog::getSaveFileName(this, tr("Save File"), QStringLiteral("/"), tr(boLoc));
}

void FormQuanLyLuong::baoLoiXuat(bool daGhi, const QString &tenFile)
{
    baoLoiXuatExcel(this, daGhi, tenFile);
}

void FormQuanLyLuong::on_toolButtonImportKK_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    const QString tep = chonTepExcel(this);
    if (tep.isEmpty())
        return;
    // Reports what nhapThuong returns for the chosen workbook and period; nothing is done when no
    // file was picked.
    thongBaoNhap(this, m_phieuLuong->nhapThuong(tep, kyId, 34));
}

void FormQuanLyLuong::on_pushButtonInPhieuLuong_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inBaoHiem(kyId);
}

void FormQuanLyLuong::on_pushButtonBaoCaoKimChiLuong_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inKiemChiLuong(kyId);
}

void FormQuanLyLuong::on_pushButtonTraLuongQuaTK_clicked()
{
    m_menuTraLuong->popup(QCursor::pos());
}

void FormQuanLyLuong::inPhieuXacNhan()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inPhieuXacNhanLuong(nhanVienDangChon(), kyId);
}

void FormQuanLyLuong::on_pushButton_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    qDebug() << printer.printerName();
    // One confirmation slip per grid row, so only the department shown; the loop stops at the
    // first slip that fails to print.
    for (int r = 0; r < m_danhSach->rowCount(); ++r)
        if (!m_phieuLuong->inPhieuXacNhanLuongMayIn(m_danhSach->index(r, 0).data().toString(), kyId, &printer))
            break;
}

void FormQuanLyLuong::on_pushButton_2_clicked()
{
    m_menuBaoHiem->popup(QCursor::pos());
}

void FormQuanLyLuong::on_pushButtonChiTieu_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    // No parent: a top-level window that deletes itself on close and does not close with this
    // form.
    auto *form = new FormChiTieuTrongKy(kyId);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void FormQuanLyLuong::on_pushButtonDSNhanPhieuGao_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inDanhSachPhieuGao(kyId);
}

void FormQuanLyLuong::inDanhSachCom_triggered()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inThanhToanTienCom(kyId);
}

void FormQuanLyLuong::inChiTietBaoHiem()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inChiTietBaoHiemKy(kyId);
}

void FormQuanLyLuong::exportExcelPC_triggered()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    const QString tenFile = chonTepLuu("Images (*.xlsx)");
    // The export gets the period description for the sheet; a cancelled save dialog gives an empty
    // name, passed on to the report as is.
    baoLoiXuat(m_phieuLuong->xuatDanhSachCom(kyId, tenFile, dienGiaiKy()), tenFile);
}

void FormQuanLyLuong::on_pushButtonExportLuong_clicked()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    const QString tenFile = chonTepLuu("Excel (*.xlsx)");
    baoLoiXuat(m_phieuLuong->xuatChiTietLuong(kyId, tenFile), tenFile);
}

void FormQuanLyLuong::on_toolButton_clicked()
{
    m_menuCom->popup(QCursor::pos());
}

void FormQuanLyLuong::exportChiTietBaoHiem()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    const QString tenFile = chonTepLuu("Excel (*.xlsx)");
    baoLoiXuat(m_phieuLuong->xuatBaoHiem(kyId, tenFile), tenFile);
}

void FormQuanLyLuong::exportTraLuongTk()
{
    const int kyId = kyDeXuat();
    if (kyId < 0)
        return;
    const QString tenFile = chonTepLuu("Excel (*.xlsx)");
    baoLoiXuat(m_phieuLuong->xuatTraLuongNganHang(kyId, tenFile), tenFile);
}

void FormQuanLyLuong::inTraluongTk()
{
    const int kyId = kyDeXuat();
    if (kyId >= 0)
        m_phieuLuong->inTraLuongQuaTaiKhoan(kyId);
}

void FormQuanLyLuong::ketThucTienTrinh()
{
    // Delayed so the user can see the full bar before it disappears.
    QTimer::singleShot(kChoDongTienTrinh, this, &FormQuanLyLuong::resetProcessbar);
}

void FormQuanLyLuong::resetProcessbar()
{
    // Hidden and zeroed, so the next batch starts from an empty bar.
    ui->progressBar->hide();
    ui->progressBar->setValue(0);
}

void FormQuanLyLuong::BuildHeaderModel(QStandardItemModel &model)
{
    // Builds a nested header tree at cell (0, 0): a root with three columns, the first marked 1 in
    // Qt::UserRole, the second holding two level-3 columns; the model owns every item once setItem
    // places the root.
    auto *root = new QStandardItem(QStringLiteral("root"));
    QList<QStandardItem *> cot;
    auto *xoay = new QStandardItem(QStringLiteral("Rotated text"));
    xoay->setData(1, Qt::UserRole);
    cot << xoay;
    root->appendColumn(cot);
    cot.clear();
    auto *cap2 = new QStandardItem(QStringLiteral("level 2"));
    cot << cap2;
    root->appendColumn(cot);
    cot.clear();
    cot << new QStandardItem(QStringLiteral("level 3"));
    cap2->appendColumn(cot);
    cot.clear();
    cot << new QStandardItem(QStringLiteral("level 3"));
    cap2->appendColumn(cot);
    cot.clear();
    cot << new QStandardItem(QStringLiteral("level 2"));
    root->appendColumn(cot);
    model.setItem(0, 0, root);
}

void FormQuanLyLuong::BuildDataModel(QStandardItemModel &model)
{
    // Fills four rows of four cells whose text is their coordinates, such as "cell(2, 3)".
    for (int row = 0; row < 4; ++row) {
        QList<QStandardItem *> items;
        for (int col = 0; col < 4; ++col)
            items << new QStandardItem(QStringLiteral("cell(%1, %2)").arg(row).arg(col));
        model.appendRow(items);
    }
}

void docExcelODBC()
{
    // Forwards to docExcelQuaOdbc with no arguments.
    docExcelQuaOdbc();
}
