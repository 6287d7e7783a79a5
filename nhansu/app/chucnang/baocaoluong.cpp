/*
 * Shows, read-only, the pay-slip figures of the chosen period and department. The constructor
 * checks the right, loads the period and department lists, and binds the grid, then the combo
 * boxes. A change in either combo box reruns one prepared query with the period key and the
 * department key and hands the result to the grid. Titles and hidden columns come from kCotBaoCao
 * and are applied through setHeadersOnce. A failed query is only logged, and the grid is left with
 * no rows.
 */
#include "baocaoluong.h"
#include "sqllistmodel.h"
#include "ui_baocaoluong.h"

#include "calendarstate.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "kyluong.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDebug>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <iterator>

namespace {

// Selects 34 columns, matching kCotBaoCao entry for entry. Placeholders bind in order: KYID, then
// PHONGBANID. Because the test is on NHAN_VIEN.PHONGBANID, slips with no matching NHAN_VIEN row
// never appear despite the left join.
const char kDanhSachBaoCao[] =
    "select PHIEU_LUONG.NHANVIENID,HO_VA_TEN,FORMAT(PHIEU_LUONG.LUONG_CO_BAN,0),FORMAT(PHIEU_LUONG.LUONG_THOI_GIAN,0),"
    "FORMAT(LUONG_THUC_TE,0), NG_SN,FORMAT(NG_LDTTNCT,0),FORMAT(NG_LUONG,0),FORMAT(NG_SNTTNCT,0),FORMAT(PC_105LCB,0),"
    "FORMAT(PC_TLHDQT,0),FORMAT(PC_DOC_HAI,0),FORMAT(PHIEU_LUONG.PHU_CAP_XANG,0),FORMAT(PC_TNHIEM,0),"
    "FORMAT(PC_KHAC,0),FORMAT(PHIEU_LUONG.PC_CONG,0),FORMAT(PHIEU_LUONG.TNB_NGAY_THUONG,0) ,FORMAT(TNB_CHU_NHAT,0) ,"
    "FORMAT(TNB_LE,0) ,FORMAT(THUONG_KK,0),FORMAT(THUONG_LE,0),FORMAT(TONG_THU_NHAP,0),"
    "FORMAT(PHIEU_LUONG.CKGT_BH105LCB,0),FORMAT(CKGT_THUONG_LE,0),FORMAT(CKGT_TAM_UNG,0),FORMAT(CKGT_TUD1,0),"
    "FORMAT(CKGT_TTK,0),FORMAT(TNCN_10_PHAN_TRAM,0),FORMAT(DUOC_LANH,0),FORMAT(TNCN_TNCTCGT,0),"
    "PHIEU_LUONG.SO_NGUOI_TRONG_GIA_DINH,FORMAT(TNCN_GTGC_TNDGT,0),FORMAT(TNCN_TINH_THUE,0),FORMAT(TNCN_PHAI_DONG,0) "
    "from PHIEU_LUONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID = PHIEU_LUONG.NHANVIENID "
    "where KYID = ? and NHAN_VIEN.PHONGBANID = ?";

struct CotBaoCao
{
    const char *tieuDe;
    bool hien;
};

// Entry i titles query column i and decides whether it is shown. A column added to the select list
// needs an entry at the same position.
const CotBaoCao kCotBaoCao[] = {{"MS", true},
                    {"Họ tên", true},
                    {"Lương CB", true},
                    {"Lương TG", true},
                    {"Lương thực tế", true},
                    {"Số Ngày", true},
                    {"NG-Số Ngày", false},
                    {"NG-số ngày trừ TNCN", false},
                    {"NG-Lương", false},
                    {"PC-Bảo Hiểm", false},
                    {"PC-Chế độ phúc lợi", false},
                    {"PC-Độc Hại", false},
                    {"PC-Xăng", false},
                    {"PC-Trách nhiệm", false},
                    {"PC-Khác", false},
                    {"Cộng PC", false},
                    {"TR-Thường", false},
                    {"TR-Chủ Nhật", false},
                    {"TR-Lễ", false},
                    {"Thưởng-KKBH", false},
                    {"Thưởng-Lễ", true},
                    {"Tổng Thu Nhập", true},
                    {"Giảm trừ-Bảo hiểm", false},
                    {"Giảm Trừ-Lễ", false},
                    {"Trừ-Tạm Ứng", false},
                    {"Trừ tạm ứng lương", false},
                    {"Giảm trừ- Khác", false},
                    {"TNCN tạm tính 10.5%", false},
                    {"Thực Lãnh", true},
                    {"TNCN-Tổng chưa giảm trừ", true},
                    {"TNCN-Số người giảm trừ", true},
                    {"Số tiền giảm trừ", true},
                    {"Số tiền tính thuế", true},
                    {"TNCN phải đóng", true}};

} // namespace

BaoCaoLuong::BaoCaoLuong(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BaoCaoLuong>())
{
    // The three models are children of this widget and are deleted with it.
    m_ky = new SqlListModel(this);
    m_phongBan = new SqlListModel(this);
    m_danhSach = new SqlListModel(this);
    m_cauLenh = QLatin1String(kDanhSachBaoCao);
    ui->setupUi(this);
    // No action belongs to these buttons in this window.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->pushButtonExportLuong, ui->pushButtonInPhieuLuong,
                                                       ui->pushButton_2, ui->pushButtonBaoCaoKimChiLuong,
                                                       ui->pushButtonTraLuongQuaTK})
        w->setEnabled(false);

    // When the right is refused, no list is loaded and both slots return at once, so the combo
    // boxes and the grid stay empty.
    m_duocXem = yeuCauQuyen(QStringLiteral("xemTinhLuong"), this, QStringLiteral("xem báo cáo lương"));
    if (m_duocXem) {
        napDanhSachKy(m_ky, namHienTai);
        napDanhSachPhongBan(m_phongBan);
    }
    // The grid before the lists: giving the department list its model runs
    // the first refresh, which names and hides the grid's columns.
    // NG_SN and SO_NGUOI_TRONG_GIA_DINH come as numbers; the other columns
    // from 2 on are the server's grouped amounts.
    hienThiBangLuong(ui->tableView, m_danhSach, int(std::size(kCotBaoCao)), {5, 30});
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->comboBoxKy->setModel(m_ky);
    chonKy(ui->comboBoxKy, kyHienTai);
    ui->comboBoxPhongBan->setModel(m_phongBan);
    if (m_duocXem)
        LoadFailure::refuseUnlessRead(this, QStringLiteral("báo cáo lương"),
                                      {m_ky, m_phongBan, neuDaDoc(m_danhSach)});
}

BaoCaoLuong::~BaoCaoLuong() = default;

void BaoCaoLuong::datTieuDe()
{
    // Once, when the grid first has its columns: a reload keeps the texts
    // and the hidden columns, and setting them again would have the grid
    // size its columns to their contents once more per column.
    QStringList tieuDe;
    for (const CotBaoCao &c : kCotBaoCao)
        tieuDe << QString::fromUtf8(c.tieuDe);
    if (!setHeadersOnce(m_danhSach, tieuDe, m_coTieuDe))
        return;
    // Columns are hidden by position, which relies on the query and kCotBaoCao listing them in the
    // same order.
    for (int i = 0; i < int(std::size(kCotBaoCao)); ++i)
        ui->tableView->setColumnHidden(i, !kCotBaoCao[i].hien);
}

void BaoCaoLuong::on_comboBoxPhongBan_currentIndexChanged(int index)
{
    if (!m_duocXem)
        return;
    // Column 1 of the department list holds the value compared with PHONGBANID. With no department
    // selected, a null QString is bound instead.
    const QString pb = index < 0 ? QString() : m_phongBan->index(index, 1).data().toString();
    // No period chosen: a key no period has, so the grid comes out empty.
    const int ky = kyDangChon(ui->comboBoxKy);
    QSqlQuery q(QSqlDatabase::database());
    QString loi;
    // Arguments are bound in placeholder order: period, then department.
    if (!Sql::exec(q, m_cauLenh, {ky, pb}, &loi))
        qDebug() << "Khong lay duoc bao cao luong" << loi;
    // The grid takes the query even when it failed, so an error shows as an empty grid rather than
    // the previous rows.
    m_danhSach->setQuery(q);
    datTieuDe();
}

void BaoCaoLuong::on_comboBoxKy_currentIndexChanged(int)
{
    // The period index is ignored, because the department slot reads the period itself through
    // kyDangChon.
    on_comboBoxPhongBan_currentIndexChanged(ui->comboBoxPhongBan->currentIndex());
}
