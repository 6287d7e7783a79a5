/*
 * Attendance screen for one pay period and department. The period and department combos drive
 * napDanhSach, which runs one 27-column query into m_danhSach; a proxy shows it and draws a lamp
 * from column 0. capNhatTrangThai enables the writing actions only for a current or later period
 * whose lock opens and a department on the user's attendance list. "Xử lý thô" creates a row for
 * each active employee of the department who has none, computing their leave first, and stops at
 * the first lost connection. ChamCong holds the period and the regulated day count and reports
 * progress to the bar through signals. Imports, exports and deletes go through it, and prints
 * through PhieuLuong.
 */
#include "formchamcong.h"
#include "sqllistmodel.h"
#include "ui_formchamcong.h"

#include "calendarstate.h"
#include "connectionwatch.h"
#include "chamcong.h"
#include "chontepexcel.h"
#include "dataaccess.h"
#include "dialogchitietchamcongnv.h"
#include "dialogxemngaynghiconlai.h"
#include "khoachamcong.h"
#include "formquanlyluong.h"
#include "kyluong.h"
#include "nhansu.h"
#include "notifier.h"
#include "permissions.h"
#include "phieuluong.h"
#include "qconditionaldecoration.h"
#include "qconditionaldecorationproxymodel.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <dqreconnect.h>

#include <QAction>
#include <QDate>
#include <QDebug>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTimer>
#include <iterator>

namespace {

// 27 columns, each matching a kTieuDeCong entry in order, with DA_CHAM first for the lamp. Both
// parameters are bound as text: the period id and the department key.
const char kDanhSachCong[] =
    "select DA_CHAM,CHAMCONG.NHANVIENID, HO_VA_TEN, TEN_CHUC_VU, SO_NGAY_LAM_VIEC_HUONG_COM_TRUA,TONG_SO_NGAY_CONG,"
    "NGAY_CONG, SO_NGAY_LE_TET,SO_NGAY_NGHI_PHEP,SO_NGAY_NGHI_BU,SO_NGAY_CONG_TAC,SO_NGAY_CHE_DO,NGHI_OM,"
    "HUONG_CHE_DO_BH,VIEC_RIENG,KHONG_PHEP,LAM_THEM_NEU_NGHI_BU,TONG_NGAY_KHONG_HUONG_CONG,NGOAI_GIO_NGAY_THUONG,"
    "NGOAI_GIO_CHU_NHAT,NGOAI_GIO_LE,TONG_NGOAI_GIO,NG_CHIUTHUE,TRUC_NOI_BO_NGAY_THUONG,TRUC_NOI_BO_CHU_NHAT,"
    "TRUC_NOI_BO_LE,SO_NGAY_QUY_DINH from CHAMCONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID "
    "left join PHONG_BAN on PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID left join CHUC_VU on CHUC_VU.CHUCVUID = "
    "NHAN_VIEN.CHUCVUID where CHAMCONG.KYID = ? and PHONG_BAN.PHONGBANID = ?";

// 27 headers; "TT" heads DA_CHAM, whose cell the proxy draws as a lamp.
const char *const kTieuDeCong[] = {"TT",
                               "Mã NV",
                               "Họ và tên nhân viên",
                               "Chức vụ",
                               "Số ngày hưởng cơm",
                               "Tổng ngày tính công",
                               "Số ngày công",
                               "Lễ/tết",
                               "Phép",
                               "Nghỉ bù",
                               "Công tác",
                               "Chế độ",
                               "Nghỉ ốm",
                               "CD Bảo hiểm",
                               "Việc riêng",
                               "Không phép",
                               "Làm thêm",
                               "Tổng SN không hưởng công",
                               "NG thường",
                               "NG chủ nhật",
                               "NG Lễ",
                               "NG Tổng",
                               "NG Chịu Thuế",
                               "TNB Thường",
                               "TNB Chủ Nhật",
                               "TNB Lễ",
                               "Số ngày quy định"};

} // namespace

FormChamCong::FormChamCong(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FormChamCong>())
    , m_query(QSqlDatabase::database())
{
    // Built before the form: filling the period combo already runs the
    // period change, which uses them.
    m_ky = new SqlListModel(this);
    m_danhSach = new SqlListModel(this);
    m_xoaAction = new QAction(QStringLiteral("Xóa"), this);
    m_dongKy = kyHienTai;
    // Created with the current period; a period change moves it later with setKy.
    m_chamCong = std::make_unique<ChamCong>(kyHienTai);
    // Forward-only: m_query is read front to back with next().
    m_query.setForwardOnly(true);
    m_phieuLuong = std::make_unique<PhieuLuong>();

    ui->setupUi(this);
    ui->tableViewdanhSach->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->doubleSpinBoxNgayCongQuiDinh->setEnabled(false);

    napDanhSachKy(m_ky, namHienTai);
    ui->comboBoxKy->setModel(m_ky);
    chonKy(ui->comboBoxKy, kyHienTai);

    // Fills the department combo from the attendance right's department list, the same list
    // capNhatTrangThai checks.
    fillDepartmentsByRight(ui->comboBoxPhongBan, 0);

    ui->pushButtonXemNgayNghi->setEnabled(false);
    ui->pushButtonXemNgayNghi->setEnabled(hasPermission(QStringLiteral("xemnpconlai")));

    ui->pushButtonIndanHCOm->hide();
    ui->pushButtonInDanhSachGao->hide();
    m_quyenLuong = hasPermission(QStringLiteral("xemTinhLuong"));
    // The pay right alone shows the two print buttons and, further down, the delete button.
    ui->pushButtonIndanHCOm->setVisible(m_quyenLuong);
    ui->pushButtonInDanhSachGao->setVisible(m_quyenLuong);

    datTieuDe();
    // Shows the regulated day count that ChamCong holds for the current period.
    ui->doubleSpinBoxNgayCongQuiDinh->setValue(m_chamCong->soNgayQuiDinh);

    connect(m_chamCong.get(), &ChamCong::setMaxSoDong, ui->progressBar, &QProgressBar::setMaximum);
    connect(m_chamCong.get(), &ChamCong::setViTriDangXuLy, ui->progressBar, &QProgressBar::setValue);
    // The end of an import schedules the bar to hide five seconds later.
    connect(m_chamCong.get(), &ChamCong::ketThucDongExcel, this, &FormChamCong::ketThucTienTrinh);

    // The menu has no parent; the unique_ptr deletes it with the form.
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(m_xoaAction);
    connect(ui->tableViewdanhSach->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &FormChamCong::customMenuRequestedBHXH);
    connect(m_xoaAction, &QAction::triggered, this, &FormChamCong::xoaCong);
    ui->progressBar->hide();
    ui->dateEditTu->setDate(QDate::currentDate());
    ui->dateEditDen->setDate(ui->dateEditTu->date());

    // The lamp: green for a row not reviewed yet, yellow once reviewed.
    m_den = new QConditionalDecorationProxyModel(this);
    auto *den = new QConditionalDecoration(0);
    // Column 0 value 0 shows a green lamp and 1 a yellow one.
    den->addCondition(QConditionalDecoration::EqualTo, QVariant(0), QStringLiteral("leds"), QStringLiteral("green (on)"));
    den->addCondition(QConditionalDecoration::EqualTo, QVariant(1), QStringLiteral("leds"),
                      QStringLiteral("yellow (on)"));
    den->setDefaultDecoration(QStringLiteral("checked"), QStringLiteral("unchecked"));
    m_den->addDecoration(0, den);
    m_den->setSourceModel(m_danhSach);
    ui->tableViewdanhSach->setModel(m_den);
    ui->tableViewdanhSach->horizontalHeader()->setStretchLastSection(false);
    ui->tableViewdanhSach->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    ui->pushButtonXoaDuLieuChamCong->setVisible(m_quyenLuong);
    // Sets the writing actions for the initial period and department.
    capNhatTrangThai();

    // These controls stay hidden; nothing in this form shows them again.
    ui->dateEditDen->hide();
    ui->dateEditTu->hide();
    ui->checkBoxNghiTheoTBiTheoTB->hide();
    ui->pushButtonSetKyHieu->hide();
    ui->label_den->hide();
    ui->label_tu->hide();
    // Empty, the list would pass for a period without attendance.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("bảng chấm công"), {m_ky, neuDaDoc(m_danhSach)});
}

FormChamCong::~FormChamCong() = default;

bool FormChamCong::yeuCauKyConMo(int ky)
{
    // A current or later period may be written if its lock opens. An earlier one is reported as
    // closed and refused without asking the lock.
    if (ky >= kyHienTai)
        return KhoaChamCong::yeuCauMoKhoa(ky, this);
    KhoaChamCong::baoDaChot(this);
    return false;
}

void FormChamCong::capNhatTrangThai()
{
    const int ky = kyDangChon();
    // With current period 12, period 11 disables all three actions. Period 12 enables them only if
    // its lock opens and the chosen department is among the user's attendance departments.
    const bool duoc =
        ky >= kyHienTai && KhoaChamCong::moKhoa(ky) && departmentsByRight(0).contains(phongBanDangChon());
    ui->pushButtonXuLyTho->setEnabled(duoc);
    ui->pushButtonXoaDuLieuChamCong->setEnabled(duoc);
    m_xoaAction->setEnabled(duoc);
}

int FormChamCong::kyDangChon() const
{
    // The global helper on the combo; the leading :: keeps the call from resolving to this member.
    return ::kyDangChon(ui->comboBoxKy);
}

QString FormChamCong::phongBanDangChon() const
{
    // The department key comes from the combo's item data, not its text.
    return ui->comboBoxPhongBan->currentData().toString();
}

void FormChamCong::napDanhSach()
{
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    // The key is compared as text: department keys are text.
    if (!Sql::exec(q, QLatin1String(kDanhSachCong), {QString::number(kyDangChon()), phongBanDangChon()}, &loi))
        qDebug() << "Khong lay duoc danh sach cham cong" << loi;
    // A failed query is only logged; the model still takes it and the headers are set again.
    m_danhSach->setQuery(q);
    datTieuDe();
}

void FormChamCong::datTieuDe()
{
    // A model without columns keeps no header texts; set them on every load.
    for (int i = 0; i < m_danhSach->columnCount() && i < int(std::size(kTieuDeCong)); ++i)
        m_danhSach->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(kTieuDeCong[i]), Qt::EditRole);
}

// The workbook imports, exports, deletes and prints check their right where
// they act, before any file dialog: a button hidden or disabled by a right can
// still be reached from code. The attendance right is the department list
// ("chamCong"); the pay right ("xemTinhLuong") shows "Xóa DL", "DS Phiếu gạo"
// and "DS Cơm" and widens the export to every department. Every road that
// writes attendance checks the lock of the period too.
void FormChamCong::on_pushButtonExcelImport_clicked()
{
    // The import writes only the employees of the user's attendance list.
    if (!yeuCauPhongBan(0, this, QStringLiteral("nhập chấm công"))
        || !KhoaChamCong::yeuCauMoKhoa(kyDangChon(), this))
        return;
    // The bar is shown before the file choice so the import's progress signals are visible.
    ui->progressBar->show();
    const QString tep = chonTepExcel(this);
    if (!tep.isEmpty())
        nhapTuFile(tep);
}

void FormChamCong::nhapTuFile(const QString &tenFile)
{
    // Checked again because nhapTuFile can be called without the button.
    if (!yeuCauPhongBan(0, this, QStringLiteral("nhập chấm công"))
        || !KhoaChamCong::yeuCauMoKhoa(kyDangChon(), this))
        return;
    ui->progressBar->show();
    // The import uses the day count currently shown, which the disabled spin box takes from
    // ChamCong.
    m_chamCong->soNgayQuiDinh = float(ui->doubleSpinBoxNgayCongQuiDinh->value());
    thongBaoNhap(this, m_chamCong->nhapExcel(tenFile, kyDangChon(), 100, 27), QStringLiteral("Import từ excel"));
}

void FormChamCong::on_pushButtonXuLyTho_clicked()
{
    const int ky = kyDangChon();
    // Checks the chosen department itself, where the import checks the attendance right as a
    // whole.
    if (!yeuCauPhongBan(0, phongBanDangChon(), this, QStringLiteral("tạo chấm công của phòng này"))
        || !yeuCauKyConMo(ky))
        return;
    ui->progressBar->show();
    // An unknown period creates nothing, and the bar is hidden five seconds later.
    if (!m_chamCong->setKy(ky)) {
        Notifier::warning(this, QStringLiteral("Xử lý thô"),
                          QStringLiteral("Không tìm thấy kỳ chấm công đã chọn, chưa tạo được dữ liệu chấm công."));
        QTimer::singleShot(5000, this, &FormChamCong::resetProcessbar);
        return;
    }
    // The run uses the day count shown for the period.
    m_chamCong->soNgayQuiDinh = float(ui->doubleSpinBoxNgayCongQuiDinh->value());
    m_chamCong->taoCongMacDinh();

    QStringList nhanViens;
    QString loi;
    // Only active employees of the department without a row for this period, so a second run after
    // a partial one adds just the missing ones.
    if (Sql::exec(m_query,
                  QStringLiteral("select NHANVIENID from NHAN_VIEN where DA_NGHI = false and PHONGBANID = ? and "
                                 "NHANVIENID not in (select NHANVIENID from CHAMCONG where KYID = ?)"),
                  {phongBanDangChon(), ky}, &loi)) {
        while (m_query.next())
            nhanViens << m_query.value(0).toString();
    } else {
        // A failed read leaves nhanViens empty, so the run creates nothing.
        qDebug() << "Khong lay duoc danh sach nhan vien" << loi;
    }
    m_query.clear();

    QStringList khongTinhDuoc;
    // The employees not reached when the connection was lost: the run stops
    // at the first one.
    QStringList chuaTao;
    int dem = 1;
    ui->progressBar->setMaximum(nhanViens.size());
    for (int i = 0; i < nhanViens.size(); ++i) {
        const QString &nv = nhanViens.at(i);
        // A fresh watch for each employee: seen() tells whether the connection was lost during
        // this employee's calls.
        const ConnectionWatch::LossWatch mat;
        m_chamCong->nhanVienId = nv;
        // Every row carries its own employee's balances.
        m_chamCong->xoaSoDuNghi();
        if (!m_chamCong->tinhNgayNghi(nv)) {
            // A lost connection stops the run and keeps this and every later employee for the
            // notice: with 10 employees, a loss at i = 3 lists 7.
            if (mat.seen()) {
                chuaTao = nhanViens.mid(i);
                break;
            }
            // Any other failure to compute leave skips this employee, and the run goes on.
            khongTinhDuoc << nv;
            continue;
        }
        m_chamCong->tinhToan();
        // Every new row is marked as entitled to the rice coupon before it is added.
        m_chamCong->duocHuongPhieuGao = true;
        if (m_chamCong->them()) {
            ui->progressBar->setValue(++dem);
            continue;
        }
        // Another user created the row meanwhile.
        if (isDuplicateKeyError(m_chamCong->loiCuoi()))
            continue;
        if (mat.seen()) {
            chuaTao = nhanViens.mid(i);
            break;
        }
        // An unexplained error stops the run after the warning; later employees are neither
        // created nor listed.
        Notifier::warning(this, QString(), QStringLiteral("Da xay ra loi khong kiem soat. Xin thu lai"));
        break;
    }
    if (!chuaTao.isEmpty()) {
        // What the run left undone: shown even when the loss was told.
        Notifier::Notice n;
        n.icon = QMessageBox::Warning;
        n.title = QStringLiteral("Xử lý thô");
        // The employees left undone are listed after the lost-connection words.
        n.text = danhSachLoiTinhLuong(DQReconnect::lostWords() + QStringLiteral(", chưa tạo được chấm công cho"),
                                      chuaTao)
                 + QStringLiteral("\n\nBấm \"Xử lý thô\" lại sau giây lát để tạo cho những nhân viên còn thiếu.");
        n.summary = true;
        Notifier::show(this, n);
    }
    if (!khongTinhDuoc.isEmpty())
        Notifier::warning(this, QStringLiteral("Xử lý thô"),
                          QStringLiteral("Không tính được ngày nghỉ nên chưa tạo chấm công cho các nhân viên: ")
                              + khongTinhDuoc.join(QStringLiteral(", "))
                              + QStringLiteral(". Hãy chạy lại \"Xử lý thô\" sau khi sửa thông tin của họ."));
    // The bar hides five seconds later, while the list reloads right away to show the new rows.
    QTimer::singleShot(5000, this, &FormChamCong::resetProcessbar);
    on_pushButtonlamMoi_clicked();
}

void FormChamCong::on_pushButtonSetKyHieu_clicked()
{
    m_chamCong->setKy(kyDangChon());
    ui->progressBar->show();
    ui->progressBar->setMaximum(m_danhSach->rowCount());
    for (int i = 0; i < m_danhSach->rowCount(); ++i)
        m_chamCong->nhanVienId = m_danhSach->index(i, 1).data().toString();
}

void FormChamCong::ketThucTienTrinh()
{
    // The delay keeps the final progress visible before the bar hides.
    QTimer::singleShot(5000, this, &FormChamCong::resetProcessbar);
}

void FormChamCong::resetProcessbar()
{
    ui->progressBar->hide();
    // Resets the value so the next run starts from zero.
    ui->progressBar->setValue(0);
}

void FormChamCong::on_pushButtonlamMoi_clicked()
{
    napDanhSach();
}

void FormChamCong::on_comboBoxKy_currentIndexChanged(int index)
{
    m_dongKy = index;
    if (index < 0)
        return;
    // Column 1 holds the period id. The list reloads, ChamCong moves to the period, and its day
    // count replaces the value shown.
    const int ky = m_ky->index(index, 1).data().toInt();
    napDanhSach();
    m_chamCong->setKy(ky);
    ui->doubleSpinBoxNgayCongQuiDinh->setValue(m_chamCong->soNgayQuiDinh);
    // Which actions are enabled is recomputed after every period change.
    capNhatTrangThai();
}

void FormChamCong::customMenuRequestedBHXH(QPoint pos)
{
    // The row under the cursor becomes current, so xoaCong deletes the row the menu was opened on.
    ui->tableViewdanhSach->setCurrentIndex(ui->tableViewdanhSach->indexAt(pos));
    m_menu->popup(ui->tableViewdanhSach->viewport()->mapToGlobal(pos));
}

void FormChamCong::xoaCong()
{
    const int ky = kyDangChon();
    const QModelIndex current = ui->tableViewdanhSach->currentIndex();
    // With no current row the id is empty: the period check still runs, and the employee check is
    // skipped.
    const QString nv = current.isValid() ? m_danhSach->index(current.row(), 1).data().toString() : QString();
    // No current row deletes nothing; a row is the user's to delete only in
    // a department of the user's attendance list.
    if (!yeuCauKyConMo(ky))
        return;
    if (!nv.isEmpty() && !KhoaChamCong::yeuCauNhanVien(nv, this, QStringLiteral("xóa chấm công của nhân viên này")))
        return;
    if (!Notifier::ask(nullptr, QString(),
                       QStringLiteral("Bạn có chắc xóa dữ liệu chấm công NV tháng này để làm lại không?"),
                       {QStringLiteral("Đồng ý xóa!"), QStringLiteral("Không")}))
        return;
    // The period goes to xoa as text, next to the employee id taken from column 1.
    if (m_chamCong->xoa(nv, QString::number(ky)))
        on_pushButtonlamMoi_clicked();
    else
        Notifier::warning(this, QStringLiteral("Lỗi xóa dữ liệu"), QStringLiteral("Không thể xóa dữ liệu xin thử lại sau."));
}

void FormChamCong::on_comboBoxPhongBan_currentIndexChanged(int)
{
    // A department change reloads the list and reevaluates which writing actions are allowed.
    napDanhSach();
    capNhatTrangThai();
}

void FormChamCong::on_checkBoxTheoPhong_toggled(bool checked)
{
    // Only ticking the box reloads; clearing it leaves the list as it is.
    if (checked)
        napDanhSach();
}

void FormChamCong::on_tableViewdanhSach_doubleClicked(const QModelIndex &index)
{
    // The dialog checks the lock and the right again at each save.
    if (!KhoaChamCong::yeuCauMoKhoa(kyDangChon(), this))
        return;
    // The dialog gets the view's row and the live list model; WA_DeleteOnClose frees it when it
    // closes.
    auto *dialog = new DialogChiTietChamCongNV(index.row(), kyDangChon());
    dialog->setDanhSach(m_danhSach);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

QString FormChamCong::phongBanXuat() const
{
    // The pay right exports every department; otherwise only the chosen one.
    return m_quyenLuong ? NhanSu::tatCaPhongBan : phongBanDangChon();
}

void FormChamCong::on_pushButtonExportChiTiet_clicked()
{
    // Holders of the pay right export without the attendance-right check; everyone else needs it.
    if (!hasPermission(QLatin1String(PermissionKeys::xemTinhLuong))
        && !yeuCauPhongBan(0, this, QStringLiteral("xuất chấm công")))
        return;
    xuatFile(QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), QStringLiteral("/"),
                                          QStringLiteral("Excel (*.xlsx)")));
}

void FormChamCong::xuatFile(const QString &tenFile)
{
    // A cancelled file dialog writes nothing; a file that cannot be written
    // is told.
    if (tenFile.isEmpty())
        return;
    // The result of xuatChiTietCong goes to baoLoiXuatExcel, which reports it with the file name.
    baoLoiXuatExcel(this, m_chamCong->xuatChiTietCong(kyDangChon(), tenFile, phongBanXuat()), tenFile);
}

void FormChamCong::on_pushButtonXemNgayNghi_clicked()
{
    // Opens modally for the chosen department; the leave dialog asks for its own right when built.
    DialogXemNgayNghiConLai dialog(phongBanDangChon());
    dialog.exec();
}

void FormChamCong::on_pushButtonXoaDuLieuChamCong_clicked()
{
    const int ky = kyDangChon();
    // Three gates in order: the pay right, the department on the attendance list, then the period.
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemTinhLuong), this, QStringLiteral("xóa dữ liệu chấm công"))
        || !yeuCauPhongBan(0, phongBanDangChon(), this, QStringLiteral("xóa dữ liệu chấm công của phòng này"))
        || !yeuCauKyConMo(ky))
        return;
    if (!Notifier::ask(nullptr, QString(), QStringLiteral("Bạn có chắc xóa dữ liệu chấm công tháng này để làm lại không?"),
                       {QStringLiteral("Đồng ý xóa!"), QStringLiteral("Không")}))
        return;
    QString loi;
    // Deletes the period's rows for every employee now in the department, those who have left
    // included.
    if (Sql::exec(m_query,
                  QStringLiteral("delete from CHAMCONG where KYID = ? and NHANVIENID in (select NHANVIENID from "
                                 "NHAN_VIEN where PHONGBANID = ?)"),
                  {ky, phongBanDangChon()}, &loi)) {
        on_pushButtonlamMoi_clicked();
        return;
    }
    qDebug() << "Khong xoa duoc du lieu cham cong" << loi;
    // The warning names the period by its combo text in column 0.
    const int row = ui->comboBoxKy->currentIndex();
    Notifier::warning(this, QStringLiteral("Lỗi xóa dữ liệu"),
                      QStringLiteral("Không thể xóa dữ liệu của kỳ ") + m_ky->index(row, 0).data().toString()
                          + QStringLiteral(" xin thử lại sau."));
}

void FormChamCong::on_pushButtonInDanhSachGao_clicked()
{
    // Prints for the chosen period whatever the department.
    if (yeuCauQuyen(QLatin1String(PermissionKeys::xemTinhLuong), this, QStringLiteral("in danh sách phiếu gạo")))
        m_phieuLuong->inDanhSachPhieuGao(kyDangChon());
}

void FormChamCong::on_pushButtonIndanHCOm_clicked()
{
    // Prints for the chosen period whatever the department, behind the same pay right.
    if (yeuCauQuyen(QLatin1String(PermissionKeys::xemTinhLuong), this, QStringLiteral("in danh sách tiền cơm")))
        m_phieuLuong->inThanhToanTienCom(kyDangChon());
}
