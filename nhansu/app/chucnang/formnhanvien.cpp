/*
 * Shows employees in two grids built from one base statement: those with a current contract
 * (ID_HOP_DONG_HT not null) and those without, each narrowed by the selected department unless
 * "tất cả" is checked. All loads go through chay, which does nothing without the right
 * "xemChiTietNV", so both grids stay empty then. A right click on a row header stores that row's
 * employee id in m_khoa, and the menu actions either open their dialogs for that id through
 * moHopThoai or delete that employee. The menus and buttons are enabled by permission keys when
 * the form is built.
 */
#include "formnhanvien.h"
#include "sqllistmodel.h"
#include "ui_formnhanvien.h"

#include "danhsachnhanvien.h"
#include "dataaccess.h"
#include "dialogcapsobhxh.h"
#include "dialogchucvuphongban.h"
#include "dialogcmnd.h"
#include "dialognhanvien.h"
#include "dialoghocthuviec.h"
#include "dialoghocvan.h"
#include "dialoghopdong.h"
#include "dialoghopdongexpired.h"
#include "dialogquydinhluong.h"
#include "dialogsinhnhat.h"
#include "dialogtamung.h"
#include "dialogthenganhang.h"
#include "dialogthuviec.h"
#include "dialogtraso.h"
#include "nhanvien.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "likepattern.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QSqlError>
#include <QSqlQueryModel>
#include <dqreconnect.h>

namespace {

// Titles for columns 0 to 25, written by datTieuDe; the grids also hide a column 26 that has no
// title here.
const char *const kTieuDeNhanVien[] = {"STT",         "Mã NV",        "Họ tên",        "Chức vụ",     "Phòng ban",
                               "Số điện thoại", "Trình độ",   "Sổ BHXH",       "Số BHYT",     "Nơi đăng ký lần đầu",
                               "Thang Dong BH", "STK Ngân hàng", "Ngày Sinh",   "Số CMND",     "Ngày Cấp",
                               "Nơi Cấp",     "Địa chỉ",      "Xã Phường",     "Quận huyện",  "Tỉnh/TP",
                               "Học việc từ", "Thử việc từ",  "Thử việc đến",  "Ngày Ký HĐ",  "Hết hạn HĐ",
                               "Thâm niên"};

// Both start with " and", so the base statement must end inside a WHERE clause that these and the
// department filter extend.
const QString kCoHopDong = QStringLiteral(" and NHAN_VIEN.ID_HOP_DONG_HT is not null");
const QString kChuaHopDong = QStringLiteral(" and NHAN_VIEN.ID_HOP_DONG_HT is null");

} // namespace

FormNhanVien::FormNhanVien(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::FormNhanVien>()),
      m_cauLenh(DanhSachNhanVien::cauLenh(DanhSachNhanVien::Kieu::CuaSo))
{
    ui->setupUi(this);
    m_hopDongModel = new SqlListModel(this);
    m_chuaHopDongModel = new SqlListModel(this);
    m_nhanVien = std::make_unique<NhanVien>();
    // Connected by hand: the slot's name differs in case from the button's object name, so
    // setupUi's name-based connection would not find it.
    connect(ui->pushButtEXportThamNien, &QPushButton::clicked, this, &FormNhanVien::on_pushButtEXportThamnien_clicked);

    // Both grids open the menu from the row number header, not from the cells.
    for (QTableView *bang : {ui->tableView, ui->tableViewChuaHD}) {
        bang->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bang->verticalHeader(), &QWidget::customContextMenuRequested, this, &FormNhanVien::customMenuRequested);
        bang->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }

    m_menu = new QMenu(this);
    m_menuThongTin = m_menu->addMenu(QStringLiteral("Thông tin chung"));
    m_menuThongTin->setObjectName(QStringLiteral("menuThongTinChung"));
    auto them = [this](QMenu *menu, const char *ten, const char *text) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(ten));
        return a;
    };
    connect(them(m_menuThongTin, "actionSuaCMND", "Sửa CMND"), &QAction::triggered, this, &FormNhanVien::capNhatCMND);
    connect(them(m_menuThongTin, "actionSuaTrinhDo", "Sửa trình độ"), &QAction::triggered, this,
            &FormNhanVien::moFormSuaTrinhDo);
    connect(them(m_menuThongTin, "actionDoiViTri", "Đổi vị trí"), &QAction::triggered, this,
            &FormNhanVien::moFormDoiChucVuPhongBan);
    connect(them(m_menuThongTin, "actionXoaThongTinNV", "Xóa Thông tin NV"), &QAction::triggered, this,
            &FormNhanVien::moFormXoaThongTin);
    // The order of this table fixes the indexes in m_hanhDong that the permission checks below
    // use: 0 contract, 1 học thử việc, 2 thử việc, 3 tạm ứng, 4 quy định lương, 5 cấp sổ, 6 trả
    // sổ, 7 số tk.
    const struct {
        const char *ten;
        const char *text;
        void (FormNhanVien::*slot)(bool);
    } cacMuc[] = {{"actionHopDong", "Hợp đồng", &FormNhanVien::moFormHopDong},
                  {"actionHocThuViec", "Học thử việc", &FormNhanVien::moFormHocThuViec},
                  {"actionThuViec", "Thử việc", &FormNhanVien::moFormThuViec},
                  {"actionTamUng", "Tạm ứng", &FormNhanVien::moFormTamUng},
                  {"actionQuyDinhLuong", "Quy định lương", &FormNhanVien::moFormQuyDinhLuong},
                  {"actionCapSoBHXH", "Cấp sổ BHXH", &FormNhanVien::moFormCapSoBHXH},
                  {"actionTraSoBHXH", "Trả sổ BHXH", &FormNhanVien::moFormTraSoBHYT},
                  {"actionCapNhatSoTk", "Cập nhật số tk", &FormNhanVien::moFormTheNganHang}};
    for (const auto &m : cacMuc) {
        QAction *a = them(m_menu, m.ten, m.text);
        connect(a, &QAction::triggered, this, m.slot);
        m_hanhDong << a;
    }

    {
        // The department slot runs once below, with the opening limit.
        const QSignalBlocker chan(ui->comboBoxPhongBan);
        fillDepartmentsByRight(ui->comboBoxPhongBan, 1);
    }

    ui->pushButtonSinhNhat->setEnabled(false);
    ui->pushButtonHopDongGanHetHan->setEnabled(false);
    m_menuThongTin->setEnabled(false);
    for (QAction *a : m_hanhDong)
        a->setEnabled(false);
    ui->checkBoxtatca->setEnabled(false);

    m_menuThongTin->setEnabled(hasPermission(QStringLiteral("xemChiTietNV")));
    ui->pushButtonSinhNhat->setEnabled(hasPermission(QStringLiteral("xemSinhNhat")));
    // The seniority export shares the birthday button's right, the same one its slot checks before
    // writing.
    ui->pushButtEXportThamNien->setEnabled(ui->pushButtonSinhNhat->isEnabled());
    ui->pushButtonHopDongGanHetHan->setEnabled(hasPermission(QStringLiteral("HDGanHetHan")));
    m_hanhDong[0]->setEnabled(hasPermission(QStringLiteral("taoHD")));
    m_hanhDong[1]->setEnabled(hasPermission(QStringLiteral("taoHDThuViec")));
    // Thử việc has no key of its own and follows the Học thử việc right.
    m_hanhDong[2]->setEnabled(m_hanhDong[1]->isEnabled());
    m_hanhDong[3]->setEnabled(hasPermission(QStringLiteral("tamUng")));
    m_hanhDong[4]->setEnabled(hasPermission(QStringLiteral("quyDinhLuong")));
    m_hanhDong[7]->setEnabled(hasPermission(QStringLiteral("thayDoiTKNH")));
    m_hanhDong[5]->setEnabled(hasPermission(QStringLiteral("capSo")));
    m_hanhDong[6]->setEnabled(hasPermission(QStringLiteral("traSo")));
    ui->checkBoxtatca->setEnabled(hasPermission(QStringLiteral("timvaxem")));
    // The search box goes with the "all" box, both under "timvaxem".
    ui->lineEdit->setEnabled(ui->checkBoxtatca->isEnabled());

    // The list is the employee details: without their right nothing loads.
    m_duocXem = yeuCauQuyen(QStringLiteral("xemChiTietNV"), this, QStringLiteral("xem danh sách nhân viên"));
    if (m_duocXem) {
        // The opening load takes at most 50 rows per grid; later department changes load without a
        // limit.
        napPhongBan(QStringLiteral(" limit 50"));
        // Empty, the list would pass for a department without employees.
        LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách nhân viên"),
                                      {m_hopDongModel, m_chuaHopDongModel});
    }

    // Headers go on after the first load, since a QSqlQueryModel takes header text only for
    // columns its query already has.
    datTieuDe(m_hopDongModel, true);
    datTieuDe(m_chuaHopDongModel, false);
    ui->tableView->setModel(m_hopDongModel);
    ui->tableViewChuaHD->setModel(m_chuaHopDongModel);
    ui->tableView->hideColumn(26);
    ui->tableViewChuaHD->hideColumn(26);
}

FormNhanVien::~FormNhanVien() = default;

void FormNhanVien::chay(QSqlQueryModel *model, const QString &sql, const QVariantMap &gia)
{
    if (!m_duocXem)
        return;
    // Values bind by name from the map keys, such as ":pb", so each key must match a placeholder
    // in sql.
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    for (auto it = gia.cbegin(); it != gia.cend(); ++it)
        query.bindValue(it.key(), it.value());
    // A list read on a connection the server dropped is read again on the
    // reopened one.
    QString loi;
    if (!Sql::exec(query, &loi))
        qDebug() << "danh sach nhan vien:" << loi;
    // A failed read is only logged; the grid still takes the query.
    model->setQuery(query);
}

void FormNhanVien::napPhongBan(const QString &gioiHan)
{
    // With gioiHan " limit 50" each grid runs the base statement followed by " and
    // PHONG_BAN.PHONGBANID = :pb", its contract test and then " limit 50", so the limit stays
    // last.
    const QVariantMap gia{{QStringLiteral(":pb"), ui->comboBoxPhongBan->currentData().toString()}};
    const QString phong = QStringLiteral(" and PHONG_BAN.PHONGBANID = :pb");
    chay(m_hopDongModel, m_cauLenh + phong + kCoHopDong + gioiHan, gia);
    chay(m_chuaHopDongModel, m_cauLenh + phong + kChuaHopDong + gioiHan, gia);
}

void FormNhanVien::datTieuDe(QSqlQueryModel *model, bool coHopDong)
{
    for (int c = 0; c < 26; ++c)
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kTieuDeNhanVien[c]));
    // The no-contract grid reuses columns 10, 23 and 24 under its own titles.
    if (!coHopDong) {
        model->setHeaderData(10, Qt::Horizontal, QStringLiteral("Ngày bắt đầu"));
        model->setHeaderData(23, Qt::Horizontal, QStringLiteral("Mã HĐ Hiện Tại"));
        model->setHeaderData(24, Qt::Horizontal, QStringLiteral("Ngày hết hạn HĐ"));
    }
}

void FormNhanVien::customMenuRequested(const QPoint &pos)
{
    // The grid whose row header was clicked, and the row under the pointer.
    QTableView *bang = sender() == ui->tableViewChuaHD->verticalHeader() ? ui->tableViewChuaHD : ui->tableView;
    const QModelIndex o = bang->indexAt(pos);
    bang->setCurrentIndex(o);
    // The id comes from column 1 (Mã NV); a click below the last row leaves m_khoa empty and still
    // opens the menu.
    m_khoa = o.isValid() ? bang->model()->index(o.row(), 1).data().toString() : QString();
    m_menu->popup(bang->viewport()->mapToGlobal(pos));
}

void FormNhanVien::on_comboBoxPhongBan_currentIndexChanged(int)
{
    // With "all" checked the grids are not filtered by department, so a department change is
    // ignored.
    if (ui->checkBoxtatca->isChecked())
        return;
    napPhongBan(QString());
}

void FormNhanVien::on_comboBoxPhongBan_currentIndexChanged(const QString &text)
{
    qDebug() << text;
}

void FormNhanVien::on_checkBoxtatca_clicked(bool checked)
{
    // Unchecking returns to the selected department without a limit; checking drops the department
    // filter and loads both grids whole.
    if (!checked) {
        on_comboBoxPhongBan_currentIndexChanged(ui->comboBoxPhongBan->currentIndex());
        return;
    }
    chay(m_hopDongModel, m_cauLenh + kCoHopDong + QLatin1Char(' '), {});
    chay(m_chuaHopDongModel, m_cauLenh + kChuaHopDong, {});
}

void FormNhanVien::on_lineEdit_textChanged(const QString &text)
{
    static const char *const cot[] = {"HO_VA_TEN", "TRINH_DO_CHUYEN_MON", "province.name"};
    // The column name comes from this fixed list by the clamped index, e.g. index 1 gives
    // TRINH_DO_CHUYEN_MON; only the typed text is bound, and only the contract grid is reloaded.
    const int i = qBound(0, ui->comboBoxTimTheo->currentIndex(), 2);
    // A contains match: "%" and "_" typed keep their wildcard meaning.
    chay(m_hopDongModel, m_cauLenh + QStringLiteral(" and %1 like :tim").arg(QLatin1String(cot[i])),
         {{QStringLiteral(":tim"), likeContainsPattern(text)}});
}

void FormNhanVien::on_tableView_doubleClicked(const QModelIndex &index)
{
    const QString khoa = m_hopDongModel->index(index.row(), 1).data().toString();
    auto *d = new DialogNhanVien(khoa);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Opened modally for the contract grid; the no-contract grid below shows the same dialog
    // without blocking. Both are deleted on close.
    d->exec();
}

void FormNhanVien::on_tableViewChuaHD_doubleClicked(const QModelIndex &index)
{
    const QString khoa = m_chuaHopDongModel->index(index.row(), 1).data().toString();
    auto *d = new DialogNhanVien(khoa);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

// The two exports check, before the file dialog, the right that shows the same
// employees here: the staff list is the list's own ("xemChiTietNV"), the
// seniority list has the birthday button's ("xemSinhNhat").
void FormNhanVien::on_pushButtonExportDs_clicked()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemChiTietNV), this, QStringLiteral("xuất danh sách nhân viên")))
        return;
    const QString tenFile =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), QStringLiteral("/"), QStringLiteral("Images (*.xlsx)"));
    if (tenFile.isEmpty())
        return;
    // A failed export only shows a warning naming the file.
    if (!m_nhanVien->xuatDanhSachNhanVien(tenFile))
        Notifier::warning(this, QStringLiteral("Lỗi"), QStringLiteral("Không thể ghi tệp ") + tenFile);
}

void FormNhanVien::on_pushButtEXportThamnien_clicked()
{
    if (!yeuCauQuyen(QLatin1String(PermissionKeys::xemSinhNhat), this, QStringLiteral("xuất danh sách thâm niên")))
        return;
    const QString tenFile =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), QStringLiteral("/"), QStringLiteral("Excel (*.xlsx)"));
    if (tenFile.isEmpty())
        return;
    if (!m_nhanVien->xuatThamNien(QStringLiteral("sd"), tenFile))
        Notifier::warning(this, QStringLiteral("Lỗi"), QStringLiteral("Không thể ghi tệp ") + tenFile);
}

void FormNhanVien::on_pushButtonSinhNhat_clicked()
{
    // The birthday dialog has no parent and deletes itself on close.
    auto *d = new DialogSinhNhat;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

void FormNhanVien::on_pushButtonHopDongGanHetHan_clicked()
{
    QPointer<DialogHopDongExpired> d = new DialogHopDongExpired(nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

template <typename Dialog> void FormNhanVien::moHopThoai(bool modal)
{
    // Each dialog gets the id stored by the last row-header click, read when the action fires;
    // modal ones block in exec, the others return at once, and both kinds are deleted when closed.
    auto *d = new Dialog(m_khoa);
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        d->exec();
    else
        d->show();
}

// The argument picks modal (true) or non-modal (false) for each dialog.
void FormNhanVien::capNhatCMND(bool) { moHopThoai<DialogCMND>(true); }
void FormNhanVien::moFormSuaTrinhDo(bool) { moHopThoai<DialogHocVan>(false); }
void FormNhanVien::moFormDoiChucVuPhongBan() { moHopThoai<DialogChucVuPhongBan>(true); }
void FormNhanVien::moFormHopDong(bool) { moHopThoai<DialogHopDong>(true); }
void FormNhanVien::moFormHocThuViec(bool) { moHopThoai<DialogHocThuViec>(false); }
void FormNhanVien::moFormThuViec(bool) { moHopThoai<DialogThuViec>(false); }
void FormNhanVien::moFormTamUng(bool) { moHopThoai<DialogTamUng>(false); }
void FormNhanVien::moFormQuyDinhLuong(bool) { moHopThoai<DialogQuyDinhLuong>(false); }
void FormNhanVien::moFormCapSoBHXH(bool) { moHopThoai<DialogCapSoBHXH>(true); }
void FormNhanVien::moFormTraSoBHYT(bool) { moHopThoai<DialogTraSo>(true); }
void FormNhanVien::moFormTheNganHang(bool) { moHopThoai<DialogTheNganHang>(true); }

void FormNhanVien::moFormXoaThongTin()
{
    // Nothing is deleted unless the user picks the first button.
    if (!Notifier::ask(nullptr, QString(), QStringLiteral("Bạn có chắc xóa thông tin nhân viên này không?"),
                       {QStringLiteral("Yeah!"), QStringLiteral("Nope")}))
        return;
    if (m_nhanVien->xoa(m_khoa)) {
        // On success only the no-contract grid is rerun, and only when the right let it load.
        if (m_duocXem)
            Sql::rerun(m_chuaHopDongModel);
        return;
    }
    // The failure text comes from the last error of the NhanVien's query, passed through
    // DQReconnect::userText.
    Notifier::warning(this, QStringLiteral("Lỗi xóa"),
                      QStringLiteral("Không thể xóa nhân viên này kiểm tra lỗi \n")
                      + DQReconnect::userText(m_nhanVien->query.lastError()));
}
