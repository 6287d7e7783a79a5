/*
 * Lists employees in two grids: those with a current contract (ID_HOP_DONG_HT set) and those
 * without. Both use the report query from DanhSachNhanVien with a department filter appended, or
 * cover every department when the checkbox is ticked and both rights are granted. The constructor
 * fills the department box with its signals blocked, loads the current department capped at 50
 * rows, then sets the titles and hides column 6 in both grids. Later department changes reload
 * without the cap.
 */
#include "baocaonhanvien.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_baocaonhanvien.h"

#include "danhsachnhanvien.h"
#include "permissions.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// 25 titles in the report query's column order. datTieuDe sets exactly these 25, so the count must
// match the query's columns.
const char *const kTieuDeBaoCao[] = {"Mã NV",       "Họ tên",      "Chức vụ",      "Phòng ban",    "Số điện thoại",
                               "Trình độ",    "Sổ BHXH",     "Số BHYT",      "Nơi đăng ký lần đầu",
                               "Thang Dong BH", "STK Ngân hàng", "Ngày Sinh", "Số CMND",     "Ngày Cấp",
                               "Nơi Cấp",     "Địa chỉ",     "Xã Phường",    "Quận huyện",   "Tỉnh/TP",
                               "Học việc từ", "Thử việc từ", "Thử việc đến", "Ngày Ký HĐ",   "Hết hạn HĐ",
                               "Thâm niên"};

// Prepares on the default connection. :pb is bound only when filtering, because the
// every-department queries have no placeholder. The result of Sql::exec is not checked, so a
// failed query is handed to the model as it is.
void chay(QSqlQueryModel *model, const QString &sql, const QString &phongBan, bool locPhongBan)
{
    QSqlQuery q;
    q.prepare(sql);
    if (locPhongBan)
        q.bindValue(QStringLiteral(":pb"), phongBan);
    Sql::exec(q);
    model->setQuery(q);
}

} // namespace

BaoCaoNhanVien::BaoCaoNhanVien(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BaoCaoNhanVien>()),
      m_cauLenh(DanhSachNhanVien::cauLenh(DanhSachNhanVien::Kieu::BaoCao))
{
    ui->setupUi(this);
    m_coHopDong = new SqlListModel(this);
    m_chuaHopDong = new SqlListModel(this);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tableViewChuaHD->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    {
        // Filling the box would otherwise fire the change slot and start a load. With signals
        // blocked, the constructor loads once itself below; the blocker ends with this scope.
        const QSignalBlocker chan(ui->comboBoxPhongBan);
        fillDepartmentsByRight(ui->comboBoxPhongBan, 1);
    }
    // Every department at once takes the rights that let the employee list
    // show them all.
    ui->checkBoxtatca->setEnabled(hasPermission(QStringLiteral("timvaxem"))
                                  && hasPermission(QStringLiteral("xemChiTietNV")));
    // The first load is capped at 50 rows per grid; later department changes pass no limit.
    napPhongBan(QStringLiteral(" limit 50"));
    ui->tableViewChuaHD->setModel(m_chuaHopDong);
    ui->tableView->setModel(m_coHopDong);
    datTieuDe(m_chuaHopDong);
    // Column 6 is titled Sổ BHXH in kTieuDeBaoCao.
    ui->tableViewChuaHD->hideColumn(6);
    datTieuDe(m_coHopDong);
    ui->tableView->hideColumn(6);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("báo cáo nhân viên"), {m_coHopDong, m_chuaHopDong});
}

BaoCaoNhanVien::~BaoCaoNhanVien() = default;

void BaoCaoNhanVien::napPhongBan(const QString &gioiHan)
{
    // The current entry's item data is the department key bound to :pb in both queries.
    const QString phongBan = ui->comboBoxPhongBan->currentData().toString();
    chay(m_coHopDong,
         m_cauLenh + QStringLiteral(" and PHONG_BAN.PHONGBANID = :pb and NHAN_VIEN.ID_HOP_DONG_HT is not null") +
             gioiHan,
         phongBan, true);
    chay(m_chuaHopDong,
         m_cauLenh + QStringLiteral(" and PHONG_BAN.PHONGBANID = :pb and NHAN_VIEN.ID_HOP_DONG_HT is null") + gioiHan,
         phongBan, true);
}

void BaoCaoNhanVien::datTieuDe(QSqlQueryModel *model)
{
    for (int c = 0; c < 25; ++c)
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kTieuDeBaoCao[c]));
}

void BaoCaoNhanVien::on_comboBoxPhongBan_currentIndexChanged(int)
{
    // While every department is shown, changing the department does not reload.
    if (ui->checkBoxtatca->isChecked())
        return;
    napPhongBan(QString());
}

void BaoCaoNhanVien::on_checkBoxtatca_clicked(bool checked)
{
    if (!checked) {
        // Unticking returns to the current department, now without the 50-row cap.
        on_comboBoxPhongBan_currentIndexChanged(ui->comboBoxPhongBan->currentIndex());
        return;
    }
    // The identity, insurance and bank numbers and the addresses of every
    // department: refused, the window stays on its department.
    if (!yeuCauQuyen(QStringLiteral("timvaxem"), this, QStringLiteral("xem nhân viên của mọi phòng ban"))
        || !yeuCauQuyen(QStringLiteral("xemChiTietNV"), this, QStringLiteral("xem chi tiết nhân viên"))) {
        // On refusal, the tick is undone and the department box is enabled.
        ui->checkBoxtatca->setChecked(false);
        ui->comboBoxPhongBan->setEnabled(true);
        return;
    }
    // Both grids load with no department filter and no row cap.
    chay(m_coHopDong, m_cauLenh + QStringLiteral(" and NHAN_VIEN.ID_HOP_DONG_HT is not null "), QString(), false);
    chay(m_chuaHopDong, m_cauLenh + QStringLiteral(" and NHAN_VIEN.ID_HOP_DONG_HT is null"), QString(), false);
}
