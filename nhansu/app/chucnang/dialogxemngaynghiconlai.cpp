/*
 * Shows each employee's remaining leave for a pay period and lets a holder of "suangayphep"
 * correct it. The constructor asks for "xemnpconlai" once, and m_duocXem then gates every load; a
 * failed first read clears it, so later period changes load nothing. The list joins CHAMCONG with
 * NHAN_VIEN and is filtered by department unless the dialog was opened for all. "Sửa ngày" on a
 * row header runs suaNgay, which checks the right, the period lock and the employee, then asks for
 * a number. suaNgayNghi then updates the balance and recomputes the attendance row in one
 * transaction.
 */
#include "dialogxemngaynghiconlai.h"
#include "sqllistmodel.h"
#include "ui_dialogxemngaynghiconlai.h"

#include "calendarstate.h"
#include "chamcong.h"
#include "dataaccess.h"
#include "khoachamcong.h"
#include "kyluong.h"
#include "nhansu.h"
#include "notifier.h"
#include "numberprompt.h"
#include "permissions.h"
#include "phieuluong.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlQueryModel>
#include <iterator>

namespace {

// "ton" is the sum of the three balance columns listed after it: 2 + 1 + 0.5 gives 3.5. The
// trailing space lets a where clause be appended directly.
const char kDanhSachNghi[] =
    "select CHAMCONG.NHANVIENID,HO_VA_TEN,M_NGAY_NGHI_CUA_THANG+M_NGAY_NGHI_THEO_TN+M_NGAY_NGHI_CHUYEN_NAM_TRUOC as "
    "ton,M_NGAY_NGHI_CUA_THANG,M_NGAY_NGHI_THEO_TN,M_NGAY_NGHI_CHUYEN_NAM_TRUOC from CHAMCONG left join NHAN_VIEN on "
    "NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID ";

// One header per selected column, in order: 6 texts for the 6 columns.
const char *const kTieuDeNghi[] = {"MS", "Họ và tên", "Tồn", "Ngày nghỉ trong kỳ", "Thâm niên", "Ngày nghỉ được chuyển"};

} // namespace

DialogXemNgayNghiConLai::DialogXemNgayNghiConLai(const QString &phongBanId, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogXemNgayNghiConLai>())
    , m_phieuLuong(std::make_unique<PhieuLuong>())
    , m_query(QSqlDatabase::database())
    , m_phongBanId(phongBanId)
{
    ui->setupUi(this);
    m_ky = new SqlListModel(this);
    m_danhSach = new SqlListModel(this);
    m_menu = new QMenu(this);
    m_suaAction = new QAction(QStringLiteral("Sửa ngày"), this);
    m_menu->addAction(m_suaAction);

    m_duocXem = yeuCauQuyen(QStringLiteral("xemnpconlai"), this, QStringLiteral("xem ngày nghỉ còn lại"));
    if (m_duocXem) {
        napDanhSachKy(m_ky, namHienTai);
        ui->comboBoxKy->setModel(m_ky);
        chonKy(ui->comboBoxKy, kyHienTai);
        // The list starts at the current period, whatever the combo shows.
        napDanhSach(kyHienTai);
        // A failed read also leaves the correction action disabled below, since that depends on
        // m_duocXem.
        if (!LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách ngày nghỉ còn lại"), {m_ky, m_danhSach}))
            m_duocXem = false;
    }
    ui->tableView->setModel(m_danhSach);

    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &DialogXemNgayNghiConLai::customMenuRequested);
    connect(m_suaAction, &QAction::triggered, this, &DialogXemNgayNghiConLai::suaNgay);
    connect(ui->comboBoxKy, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogXemNgayNghiConLai::thayDoiKy);

    m_suaAction->setEnabled(false);
    // The action needs both the viewing gate and the correction right; the header menu still opens
    // without them.
    m_suaAction->setEnabled(m_duocXem && hasPermission(QStringLiteral("suangayphep")));
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

DialogXemNgayNghiConLai::~DialogXemNgayNghiConLai() = default;

void DialogXemNgayNghiConLai::napDanhSach(int kyId)
{
    if (!m_duocXem)
        return;
    // Remembered so that suaNgayNghi reloads the period that was last shown.
    m_kyDaNap = kyId;
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    bool ok;
    // NhanSu::tatCaPhongBan selects the unfiltered query; any other id adds a department filter
    // bound as the first parameter.
    if (m_phongBanId == NhanSu::tatCaPhongBan)
        ok = Sql::exec(q, QLatin1String(kDanhSachNghi) + QStringLiteral("where KYID=?"), {kyId}, &loi);
    else
        ok = Sql::exec(q, QLatin1String(kDanhSachNghi) + QStringLiteral("where NHAN_VIEN.PHONGBANID = ? and KYID=?"),
                       {m_phongBanId, kyId}, &loi);
    // A failed query is only logged; the model still takes it below.
    if (!ok)
        qDebug() << "Khong lay duoc danh sach ngay nghi" << loi;
    m_danhSach->setQuery(q);
    // Headers are set after each load because a new query replaces the model's columns; the loop
    // stops at the smaller of the column count and the 6 texts.
    for (int i = 0; i < m_danhSach->columnCount() && i < int(std::size(kTieuDeNghi)); ++i)
        m_danhSach->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(kTieuDeNghi[i]), Qt::EditRole);
}

void DialogXemNgayNghiConLai::thayDoiKy(int index)
{
    if (index < 0)
        return;
    // Column 1 of the period model holds the period id; index -1 comes from a cleared combo and
    // loads nothing.
    napDanhSach(m_ky->index(index, 1).data().toInt());
}

void DialogXemNgayNghiConLai::customMenuRequested(QPoint pos)
{
    // The row under the cursor becomes current, so suaNgay edits the row the menu was opened on; a
    // point below the last row gives an invalid index.
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(pos));
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
}

void DialogXemNgayNghiConLai::suaNgay()
{
    const int kyId = kyDangChon(ui->comboBoxKy);
    // The correction recomputes and rewrites the period's attendance row: it
    // is under the attendance lock as well as its own right.
    if (!yeuCauQuyen(QStringLiteral("suangayphep"), this, QStringLiteral("sửa ngày nghỉ"))
        || !KhoaChamCong::yeuCauMoKhoa(kyId, this))
        return;
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    // Only an employee of a department on the user's attendance list.
    const QString nhanVienId = m_danhSach->index(current.row(), 0).data().toString();
    if (!KhoaChamCong::yeuCauNhanVien(nhanVienId, this, QStringLiteral("sửa ngày nghỉ của nhân viên này")))
        return;
    // Column 3 is M_NGAY_NGHI_CUA_THANG; the prompt starts from it, with 0 and 20 as its bounds.
    double soNgay = m_danhSach->index(current.row(), 3).data().toDouble();
    if (!NumberPrompt::ask(this, QStringLiteral("Chỉnh số ngày nghỉ"),
                           QStringLiteral("Số ngày nghỉ còn lại của kỳ trước: "), &soNgay, 0, 20, 1))
        return;
    qDebug() << soNgay;
    suaNgayNghi(nhanVienId, kyId, soNgay);
}

bool DialogXemNgayNghiConLai::suaNgayNghi(const QString &nhanVienId, int kyId, double soNgay)
{
    // The slot has told a missing right already. The employee's department
    // is checked where the row is written, as on every attendance road.
    if (!hasPermission(QStringLiteral("suangayphep")) || !KhoaChamCong::yeuCauMoKhoa(kyId, this)
        || !KhoaChamCong::yeuCauNhanVien(nhanVienId, this, QStringLiteral("sửa ngày nghỉ của nhân viên này")))
        return false;
    // Cleared so that numRowsAffected refers only to the update below.
    m_query.clear();
    // The new start balance and the recomputed row go together or not at all.
    Transaction tx;
    if (!tx.ok()) {
        qDebug() << "Co kha nang loi o server or mang " << tx.errorText();
        return false;
    }
    QString loi;
    if (!Sql::exec(m_query,
                   QStringLiteral("update CHAMCONG set M_NGAY_NGHI_CUA_THANG = ? where KYID=? and "
                                  "CHAMCONG.NHANVIENID = ?"),
                   {soNgay, kyId, nhanVienId}, &loi)) {
        qDebug() << "Co kha nang loi o server or mang " << loi;
        return false;
    }
    // -1 means the count is unknown and stops before commit; zero affected rows still goes on to
    // the recomputation.
    if (m_query.numRowsAffected() == -1)
        return false;
    // The row is read back after the update, so tinhToan works from the new balance inside the
    // same transaction.
    ChamCong chamCong(kyId);
    if (!chamCong.layChamCong(nhanVienId, kyId)) {
        qDebug() << "Khong tai duoc cham cong de tinh lai" << nhanVienId << kyId;
        return false;
    }
    chamCong.tinhToan();
    if (!chamCong.capNhat(nhanVienId, kyId)) {
        qDebug() << "Khong luu duoc cham cong da tinh lai" << chamCong.loiCuoi().text();
        return false;
    }
    if (!tx.commit()) {
        qDebug() << "Co kha nang loi o server or mang " << tx.errorText();
        return false;
    }
    // Reloads only after commit, with the period last loaded.
    napDanhSach(m_kyDaNap);
    return true;
}

void DialogXemNgayNghiConLai::on_toolButtonin_clicked()
{
    // The print shows every department's remaining leave: the right of the list.
    if (!yeuCauQuyen(QStringLiteral("xemnpconlai"), this, QStringLiteral("in ngày nghỉ còn lại")))
        return;
    // The print covers every department whatever m_phongBanId is; tatCaPhongBan is passed as a
    // number.
    m_phieuLuong->inNgayNghi(kyDangChon(ui->comboBoxKy), NhanSu::tatCaPhongBan.toInt());
}
