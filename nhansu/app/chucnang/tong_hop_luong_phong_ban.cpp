/*
 * Shows totals over PHIEU_LUONG for one pay period, counting only slips with a positive
 * LUONG_THOI_GIAN. Most figures are formatted with FORMAT(...,0). The constructor checks the right
 * "xemTinhLuong" and loads the periods into the combo: description in column 0, key in column 1.
 * It then loads the totals for the combo's current row and hands both models to LoadFailure.
 * Changing the period reloads only the totals. Without the right, both models stay empty and the
 * slot returns at once.
 */
#include "tong_hop_luong_phong_ban.h"
#include "sqllistmodel.h"
#include "ui_tong_hop_luong_phong_ban.h"

#include "dataaccess.h"
#include "gridformat.h"
#include "yeucauquyen.h"
#include "loadfailure.h"

#include <QDebug>
#include <QHeaderView>
#include <QSqlQueryModel>

namespace {

// KYID is fixed by the parameter, so grouping by it gives one row, or none when no slip qualifies.
// The joined NHAN_VIEN, CHUC_VU and PHONG_BAN tables add no column and no filter. The quoted
// aliases become the column headers.
const char kTongHop[] =
    "select  COUNT(PHIEU_LUONG.NHANVIENID) AS 'Tổng NV',format(sum(PHIEU_LUONG.LUONG_CO_BAN),0) as 'Lương CB',"
    "format(sum(PHIEU_LUONG.LUONG_THOI_GIAN),0) as 'Lương NET',format(SUM(TONG_SO_NGAY_CONG),0) as 'Tổng ngày công',"
    "format(sum(LUONG_THUC_TE),0) as 'Thực tế', format(SUM(NG_SN),0) as 'Số ngày NG',format(SUM(NG_LDTTNCT),0) as "
    "'Lương chịu thuế', format(SUM(NG_LUONG),0) as 'Ngoài giờ',format(SUM(NG_SNTTNCT),0) as 'NG chịu thuế',"
    "format(SUM(PC_105LCB),0) as 'Bảo hiểm',format(SUM(PC_TLHDQT),0) as 'PC Công đoàn',format(SUM(PC_DOC_HAI),0) as "
    "'PC độc hại',format(SUM(PHIEU_LUONG.PHU_CAP_XANG),0) as 'PC Xăng',format(SUM(PC_TNHIEM),0) as 'PC Trách nhiệm',"
    "format(SUM(PC_KHAC),0) as 'PC Khác',format(SUM(PHIEU_LUONG.PC_CONG),0) as 'Tổng PC',"
    "format(SUM(PHIEU_LUONG.TNB_NGAY_THUONG),0) as 'TNB ngày thường' ,format(SUM(TNB_CHU_NHAT),0) as 'TNB Chủ nhật' ,"
    "format(SUM(TNB_LE),0) as 'TNB lễ' ,format(SUM(THUONG_KK),0) as 'Thưởng KK', format(SUM(THUONG_LE),0) as "
    "'Thưởng lễ',format(SUM(TONG_THU_NHAP),0) as 'Tổng thu nhập', format(SUM(PHIEU_LUONG.CKGT_BH105LCB),0) as "
    "'GT bảo hiểm',format(SUM(CKGT_THUONG_LE),0) as 'GT thưởng lễ',format(SUM(CKGT_TUD1),0) as 'GT tạm ứng D1', "
    "format(sum(CKGT_TAM_UNG),0) as 'GT tạm ứng',format(SUM(CKGT_TTK),0) as 'GT khác',format(sum(TNCN_10_PHAN_TRAM),0) "
    "as 'TNCN trong tháng',format(SUM(DUOC_LANH),0) as 'Được lãnh',format(SUM(TNCN_TNCTCGT),0) as "
    "'Tổng TNCN chưa giảm trừ', format(SUM(PHIEU_LUONG.SO_NGUOI_TRONG_GIA_DINH),0) as 'Số người trong gia đình', "
    "format(SUM(TNCN_GTGC_TNDGT),0) as 'Giảm trừ GC',format(SUM(TNCN_TINH_THUE),0) as 'TNCN Tính thuế',"
    "format(SUM(TNCN_PHAI_DONG),0) as 'TNCN phải đóng' from PHIEU_LUONG left join NHAN_VIEN on NHAN_VIEN.NHANVIENID "
    "= PHIEU_LUONG.NHANVIENID left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID left join PHONG_BAN on "
    "PHONG_BAN.PHONGBANID = NHAN_VIEN.PHONGBANID  where PHIEU_LUONG.KYID = ?  and PHIEU_LUONG.LUONG_THOI_GIAN > 0 "
    "group by PHIEU_LUONG.KYID";

} // namespace

tong_hop_luong_phong_ban::tong_hop_luong_phong_ban(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::tong_hop_luong_phong_ban>())
{
    ui->setupUi(this);
    // Read-only: the totals cannot be edited.
    m_tongHop = new SqlListModel(this);
    m_ky = new SqlListModel(this);
    // Sets m_duocXem, which decides whether any query runs here or in the slot.
    m_duocXem = yeuCauQuyen(QStringLiteral("xemTinhLuong"), this, QStringLiteral("xem tổng hợp lương"));
    if (m_duocXem) {
        QSqlQuery q(QSqlDatabase::database());
        QString loi;
        // A failure is only logged, and m_ky still takes q.
        if (!Sql::exec(q, QStringLiteral("select DIEN_GIAI, KYID from KY"), {}, &loi))
            qDebug() << "Khong lay duoc danh sach ky" << loi;
        m_ky->setQuery(q);
    }
    ui->comboBoxKy->setModel(m_ky);
    QString loi;
    if (m_duocXem) {
        // With no periods the current row is -1, which napTongHop turns into key -1. The error
        // text lands in loi.
        napTongHop(ui->comboBoxKy->currentIndex(), &loi);
        // Its result is not used here, so m_duocXem stays true even when it refuses.
        LoadFailure::refuseUnlessRead(this, QStringLiteral("tổng hợp lương"), {m_ky, m_tongHop});
    }
    ui->tableView->setModel(m_tongHop);
    // Every column is a count or an amount.
    QList<int> cot;
    // Money formatting is applied to columns 0 through 28.
    for (int c = 0; c < 29; ++c)
        cot << c;
    showMoneyColumns(ui->tableView, cot);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // loi stays empty when the load succeeded or the right was refused.
    qDebug() << loi;
}

tong_hop_luong_phong_ban::~tong_hop_luong_phong_ban() = default;

bool tong_hop_luong_phong_ban::napTongHop(int row, QString *loi)
{
    // No period listed: a key no period has.
    const QVariant ky = row < 0 ? QVariant(-1) : QVariant(m_ky->index(row, 1).data().toInt());
    QSqlQuery q(QSqlDatabase::database());
    // The model takes q even when the statement failed.
    const bool ok = Sql::exec(q, QString::fromUtf8(kTongHop), {ky}, loi);
    m_tongHop->setQuery(q);
    return ok;
}

void tong_hop_luong_phong_ban::on_comboBoxKy_currentIndexChanged(int row)
{
    if (!m_duocXem)
        return;
    QString loi;
    // The error text is collected but not shown or logged.
    napTongHop(row, &loi);
}
