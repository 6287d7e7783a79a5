/*
 * Lets the user pick an open parts-sale or repair order, see its customer and the lines whose
 * parts are stocked in the current warehouse, and hand one line to the caller through senData. The
 * order list is searched by number or plate. A double-click loads the key as a parts sale first,
 * then as a repair order, and fills the lines grid with the query for that order type. m_soPhieu
 * carries the chosen order's number into each emitted line.
 */
#include "dv_chonphieudenghitt.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "dockhimo.h"
#include "ui_dv_chonphieudenghitt.h"

#include "notifier.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "loginstate.h"
#include "thamso.h"

#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// Open parts-sale orders and open repair orders whose number or plate
// matches the pattern.
const char kDsPhieuDeNghi[] =
    "SELECT PHIEUBANVTID, SOPHIEUID, BIEN_SO FROM PHIEU_BAN_VT "
    "WHERE HOAN_TAT = false AND (SOPHIEUID LIKE :tim OR BIEN_SO LIKE :tim) "
    "UNION "
    "SELECT PHIEUSUACHUAID, SOPHIEUID, BIEN_SO FROM PHIEU_SUA_CHUA "
    "WHERE HOAN_TAT = false AND (SOPHIEUID LIKE :tim OR BIEN_SO LIKE :tim)";

// The lines of a parts-sale order whose part has a stock row in the warehouse,
// one per part.
const char kDongBanVTDeNghi[] =
    "SELECT PHIEU_BAN_VT_CHI_TIET.VTPTID, MAX(PHIEU_BAN_VT_CHI_TIET.TEN_VTPT) AS TEN_VTPT, "
    "MAX(PHIEU_BAN_VT_CHI_TIET.TEN_DVT) AS TEN_DVT, MAX(PHIEU_BAN_VT_CHI_TIET.SL_YEU_CAU) AS SL_YEU_CAU, "
    "MAX(TON_KHO.SL_TON_HT) AS SL_TON_HT, MAX(PHIEU_BAN_VT_CHI_TIET.IS_TAM_XUAT) AS IS_TAM_XUAT "
    "FROM PHIEU_BAN_VT_CHI_TIET "
    "LEFT JOIN DC_DANH_MUC_VTPT ON DC_DANH_MUC_VTPT.VTPTID = PHIEU_BAN_VT_CHI_TIET.VTPTID "
    "LEFT JOIN TON_KHO ON TON_KHO.VTPTID = PHIEU_BAN_VT_CHI_TIET.VTPTID "
    "WHERE TON_KHO.KHOID = :kho AND PHIEU_BAN_VT_CHI_TIET.PHIEUBANVTID = :phieu "
    "GROUP BY PHIEU_BAN_VT_CHI_TIET.VTPTID";

// The parts lines, then the body-work and paint material lines, of a repair
// order whose part has a stock row in the warehouse, one per part and half.
const char kDongSCDeNghi[] =
    "SELECT PHIEU_SUA_CHUA_VTPT_GC.VTPTID, MAX(PHIEU_SUA_CHUA_VTPT_GC.TEN_VTPT) AS TEN_VTPT, "
    "MAX(PHIEU_SUA_CHUA_VTPT_GC.TEN_DVT) AS TEN_DVT, MAX(PHIEU_SUA_CHUA_VTPT_GC.SL_YEU_CAU) AS SL_YEU_CAU, "
    "MAX(TON_KHO.SL_TON_HT) AS SL_TON_HT, MAX(PHIEU_SUA_CHUA_VTPT_GC.IS_TAM_XUAT) AS IS_TAM_XUAT, "
    "MAX(PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG) AS IS_SU_DUNG, TRUE "
    "FROM PHIEU_SUA_CHUA_VTPT_GC "
    "LEFT JOIN DC_DANH_MUC_VTPT ON DC_DANH_MUC_VTPT.VTPTID = PHIEU_SUA_CHUA_VTPT_GC.VTPTID "
    "LEFT JOIN PHIEU_SUA_CHUA ON PHIEU_SUA_CHUA.PHIEUSUACHUAID = PHIEU_SUA_CHUA_VTPT_GC.PHIEUSUACHUAID "
    "LEFT JOIN PHK_NHAP_XUAT_CHI_TIET ON PHK_NHAP_XUAT_CHI_TIET.PHIEUSUACHUAID = PHIEU_SUA_CHUA.PHIEUSUACHUAID "
    "LEFT JOIN TON_KHO ON TON_KHO.VTPTID = PHIEU_SUA_CHUA_VTPT_GC.VTPTID "
    "WHERE TON_KHO.KHOID = :kho AND PHIEU_SUA_CHUA_VTPT_GC.PHIEUSUACHUAID = :phieu "
    "GROUP BY PHIEU_SUA_CHUA_VTPT_GC.VTPTID "
    "UNION ALL "
    "SELECT PHIEU_SUA_CHUA_VT_DS.VTPTID, MAX(PHIEU_SUA_CHUA_VT_DS.TEN_VTPT), MAX(PHIEU_SUA_CHUA_VT_DS.TEN_DVT), "
    "MAX(PHIEU_SUA_CHUA_VT_DS.SO_LUONG), MAX(TON_KHO.SL_TON_HT), MAX(PHIEU_SUA_CHUA_VT_DS.IS_TAM_XUAT), "
    "MAX(PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG), FALSE "
    "FROM PHIEU_SUA_CHUA_VT_DS "
    "LEFT JOIN DC_DANH_MUC_VTPT ON DC_DANH_MUC_VTPT.VTPTID = PHIEU_SUA_CHUA_VT_DS.VTPTID "
    "LEFT JOIN PHIEU_SUA_CHUA ON PHIEU_SUA_CHUA.PHIEUSUACHUAID = PHIEU_SUA_CHUA_VT_DS.PHIEUSUACHUAID "
    "LEFT JOIN PHK_NHAP_XUAT_CHI_TIET ON PHK_NHAP_XUAT_CHI_TIET.PHIEUSUACHUAID = PHIEU_SUA_CHUA.PHIEUSUACHUAID "
    "LEFT JOIN TON_KHO ON TON_KHO.VTPTID = PHIEU_SUA_CHUA_VT_DS.VTPTID "
    "WHERE TON_KHO.KHOID = :kho AND PHIEU_SUA_CHUA_VT_DS.PHIEUSUACHUAID = :phieu "
    "GROUP BY PHIEU_SUA_CHUA_VT_DS.VTPTID";

// Runs a statement with its bound values into a list; a failed statement
// leaves the list empty, its lastError() saying why (false).
bool chayVao(QSqlQueryModel *model, const char *sql, const QVariantMap &values)
{
    // The statement runs on the default connection.
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QString::fromUtf8(sql));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key(), it.value());
    const bool ok = Sql::exec(q);
    if (!ok)
        qDebug() << "Loi truy van " << q.lastError().text();
    // setQuery is called even when the statement failed, so the old rows are replaced.
    model->setQuery(q);
    return ok;
}

} // namespace

DV_ChonPhieuDeNghiTT::DV_ChonPhieuDeNghiTT(QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_ChonPhieuDeNghiTT), m_dsPhieu(new SqlListModel),
      m_dsVtpt(new SqlListModel), m_phieuSC(new PhieuSC), m_phieuBanVT(new PhieuBanVT)
{
    ui->setupUi(this);
    ui->tableViewDsPhieu->setModel(m_dsPhieu.get());
    ui->tableViewDsPhieu->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Nothing to pick from while the open orders cannot be read.
    DocKhiMo docKhiMo;
    // The unfiltered search's result is what DocKhiMo judges; if it failed, the dialog is refused
    // at once.
    docKhiMo.danhSach(timPhieu(QString()), m_dsPhieu.get());
    docKhiMo.tuChoi(this, QStringLiteral("danh sách phiếu chưa hoàn tất"));
    ui->tableViewDsPhieu->hideColumn(0);
    ui->tableViewDsVtptTrongPhieu->setModel(m_dsVtpt.get());
}

DV_ChonPhieuDeNghiTT::~DV_ChonPhieuDeNghiTT() = default;

bool DV_ChonPhieuDeNghiTT::timPhieu(const QString &text)
{
    // The text is wrapped in percent signs so it matches anywhere: "29A" becomes "%29A%", and
    // empty text gives "%%", which lists the open orders.
    const bool ok = chayVao(m_dsPhieu.get(), kDsPhieuDeNghi,
                            {{QStringLiteral(":tim"), QString(QLatin1Char('%') + text + QLatin1Char('%'))}});
    // Column 0 holds the order's key, which the double-click reads but the user does not see.
    ui->tableViewDsPhieu->hideColumn(0);
    return ok;
}

void DV_ChonPhieuDeNghiTT::on_lineEdit_returnPressed()
{
    timPhieu(ui->lineEdit->text());
}

void DV_ChonPhieuDeNghiTT::on_pushButton_clicked()
{
    timPhieu(ui->lineEdit->text());
}

template <class Phieu>
void DV_ChonPhieuDeNghiTT::hienKhachHang(const Phieu &p)
{
    ui->lineEditMaKh->setText(p.KHID->toString());
    ui->lineEditTenKh->setText(p.TEN_KH->toString());
    ui->lineEditDienThoaiKh->setText(p.DIEN_THOAI_KH->toString());
    ui->lineEditEMailKh->setText(p.EMAIL_KH->toString());
    ui->lineEditFaxKh->setText(p.FAX_KH->toString());
    ui->lineEditMstKh->setText(p.MST_KH->toString());
    ui->textEditDiaChiKh->setPlainText(p.DIA_CHI_KH->toString());
    // Moving the cursor to 0 makes long values show from their start.
    for (QLineEdit *e : {ui->lineEditMaKh, ui->lineEditTenKh, ui->lineEditDienThoaiKh, ui->lineEditEMailKh,
                         ui->lineEditFaxKh, ui->lineEditMstKh})
        e->setCursorPosition(0);
}

void DV_ChonPhieuDeNghiTT::on_tableViewDsPhieu_doubleClicked(const QModelIndex &index)
{
    const QString key = m_dsPhieu->index(index.row(), 0).data().toString();
    // Fresh records for each choice: nothing of an order chosen before stays.
    m_phieuBanVT.reset(new PhieuBanVT);
    m_phieuSC.reset(new PhieuSC);
    m_phieuBanVT->PHIEUBANVTID = key;
    m_phieuSC->PHIEUSUACHUAID = key;
    // The warehouse is empty when thamSo is not set.
    const QString kho = thamSo ? thamSo->khoHienTai : QString();
    // The key is tried as a parts sale first; a key not found there is tried as a repair order.
    if (m_phieuBanVT->load(DQWhere(QStringLiteral("PHIEUBANVTID"), QStringLiteral("="), key))) {
        hienKhachHang(*m_phieuBanVT);
        chayVao(m_dsVtpt.get(), kDongBanVTDeNghi, {{QStringLiteral(":kho"), kho}, {QStringLiteral(":phieu"), key}});
        m_soPhieu = m_phieuBanVT->SOPHIEUID->toString();
    } else if (m_phieuSC->load(DQWhere(QStringLiteral("PHIEUSUACHUAID"), QStringLiteral("="), key))) {
        hienKhachHang(*m_phieuSC);
        chayVao(m_dsVtpt.get(), kDongSCDeNghi, {{QStringLiteral(":kho"), kho}, {QStringLiteral(":phieu"), key}});
        m_soPhieu = m_phieuSC->SOPHIEUID->toString();
    } else {
        // Clearing the number stops later emitted lines from carrying the previous order's number.
        m_soPhieu.clear();
        Notifier::warning(this, QStringLiteral("Không tìm thấy"), QStringLiteral("Không tìm thấy số phiếu này ") + key);
    }
}

void DV_ChonPhieuDeNghiTT::on_tableViewDsVtptTrongPhieu_doubleClicked(const QModelIndex &index)
{
    const int row = index.row();
    const auto cot = [this, row](int c) { return m_dsVtpt->index(row, c).data(); };
    // The columns follow the SELECT lists: 0 part id, 1 name, 2 unit, 3 requested quantity, 4
    // stock on hand, sent as a float.
    emit senData(cot(0), m_soPhieu, cot(3), cot(4).toFloat(), cot(1), cot(2));
}

void DV_ChonPhieuDeNghiTT::keyPressEvent(QKeyEvent *event)
{
    // Enter in a field does not press the button box's OK: closing stays a
    // click on OK or Cancel (or Esc).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
