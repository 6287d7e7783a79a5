/*
 * Looks up an order by the number typed in its field, first as a repair order and then as a
 * parts-sale order, shows its customer and vehicle, and lists its part lines with stock from the
 * current warehouse. The order's version is read before its header, so every later tick is a write
 * claimed from that version. Ticking column 5 (provisional issue) or 6 (customer credit) writes
 * both flags through writeAloneAndTell and reads the list again. Looking up another order and
 * closing both call letGo first, so a write that was refused or whose outcome is not known is
 * settled before the order is put away.
 */
#include "dv_xuattamnokhach.h"
#include "sqllistmodel.h"
#include "ui_dv_xuattamnokhach.h"

#include "checkboxdelegate.h"
#include "connectionwatch.h"
#include "dataaccess.h"
#include "dqwhere.h"
#include "loginstate.h"
#include "notifier.h"
#include "pendingrows.h"
#include "phieudonhangsql.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "thamso.h"
#include "timkhachhang.h"
#include "timvtpt.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// One row per part and order table; the columns not grouped on through MAX()
// so that the statement holds under ONLY_FULL_GROUP_BY.
const char kDongSCTamNo[] =
    "SELECT G.VTPTID, MAX(G.TEN_VTPT) AS TEN_VTPT, MAX(G.TEN_DVT) AS TEN_DVT, MAX(G.SL_YEU_CAU) AS SL_YEU_CAU, "
    "MAX(TON_KHO.VI_TRI_KHO) AS VI_TRI_KHO, MAX(G.IS_TAM_XUAT) AS IS_TAM_XUAT, MAX(G.IS_NO_KHACH) AS IS_NO_KHACH, "
    "MAX(TON_KHO.SL_TON_HT) AS SL_TON_HT, true AS `TRUE` FROM PHIEU_SUA_CHUA_VTPT_GC G LEFT JOIN TON_KHO on "
    "TON_KHO.VTPTID = G.VTPTID WHERE TON_KHO.KHOID = :kho1 and G.PHIEUSUACHUAID = :ma1 GROUP BY G.VTPTID "
    "UNION SELECT D.VTPTID, MAX(D.TEN_VTPT), MAX(D.TEN_DVT), MAX(D.SO_LUONG), MAX(TON_KHO.VI_TRI_KHO), "
    "MAX(D.IS_TAM_XUAT), MAX(D.IS_NO_KHACH), MAX(TON_KHO.SL_TON_HT), false FROM PHIEU_SUA_CHUA_VT_DS D LEFT JOIN "
    "TON_KHO on TON_KHO.VTPTID = D.VTPTID where TON_KHO.KHOID = :kho2 and D.PHIEUSUACHUAID = :ma2 GROUP BY D.VTPTID";
// Sale orders have one line table, so this gives the same first eight columns as the repair query
// but no ninth column telling the line tables apart.
const char kDongBanVTTamNo[] =
    "SELECT C.VTPTID, MAX(C.TEN_VTPT) AS TEN_VTPT, MAX(C.TEN_DVT) AS TEN_DVT, MAX(C.SL_YEU_CAU) AS SL_YEU_CAU, "
    "MAX(TON_KHO.VI_TRI_KHO) AS VI_TRI_KHO, MAX(C.IS_TAM_XUAT) AS IS_TAM_XUAT, MAX(C.IS_NO_KHACH) AS IS_NO_KHACH, "
    "MAX(TON_KHO.SL_TON_HT) AS SL_TON_HT FROM PHIEU_BAN_VT_CHI_TIET C LEFT JOIN TON_KHO on TON_KHO.VTPTID = C.VTPTID "
    "WHERE TON_KHO.KHOID = :kho1 and C.PHIEUBANVTID = :ma1 GROUP BY C.VTPTID";

} // namespace

DV_XuatTamNoKhach::DV_XuatTamNoKhach(const QString &maPhieu, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_XuatTamNoKhach)
{
    ui->setupUi(this);
    m_phieuSC.reset(new PhieuSC);
    m_phieuBanVT.reset(new PhieuBanVT);
    m_dong.reset(new SqlListModel);
    m_checkBox.reset(new CheckBoxDelegate);
    ui->tableView->setModel(m_dong.get());
    // Columns 5 and 6 are IS_TAM_XUAT and IS_NO_KHACH in both queries, so one checkbox delegate
    // serves both flags.
    ui->tableView->setItemDelegateForColumn(6, m_checkBox.get());
    ui->tableView->setItemDelegateForColumn(5, m_checkBox.get());
    connect(m_checkBox.get(), &CheckBoxDelegate::toggle, this, &DV_XuatTamNoKhach::nhanDuLieuTuCheckBox);
    ui->pushButtonUpdate->setText(maPhieu.isEmpty() ? QStringLiteral("Thêm") : QStringLiteral("Cập nhật"));
}

DV_XuatTamNoKhach::~DV_XuatTamNoKhach() = default;

void DV_XuatTamNoKhach::on_pushButtonUpdate_clicked() {}
void DV_XuatTamNoKhach::loadTheoMaPhieu(QVariant) {}
void DV_XuatTamNoKhach::on_toolButtonThemVtpt_clicked() {}
void DV_XuatTamNoKhach::nhanDuMaVTPTID(QVariant) {}

template <class P>
void DV_XuatTamNoKhach::hienThi(P &p)
{
    ui->lineEditMaKh->setText(p.KHID->toString());
    ui->lineEditTenkh->setText(p.TEN_KH->toString());
    ui->lineEditMstKh->setText(p.MST_KH->toString());
    ui->lineEditEmailKh->setText(p.EMAIL_KH->toString());
    ui->textEditDiaChiKh->setText(p.DIA_CHI_KH->toString());
    ui->lineEditTelKh->setText(p.DIEN_THOAI_KH->toString());
    ui->lineEditFaxKh->setText(p.FAX_KH->toString());
    ui->lineEditMaPhieuBienSo->setText(p.BIEN_SO->toString());
    ui->lineEditMaPhieuSoKhung->setText(p.BIEN_SO.get()->SO_KHUNG->toString());
    ui->lineEditMaPhieuCoVanDV->setText(p.TEN_CVDV->toString());
}

void DV_XuatTamNoKhach::on_lineEditMaPhieu_returnPressed()
{
    // The order on screen is put away only once what a mark of it owes is
    // known, or given up.
    if (m_cho && !m_cho->letGo(this, QStringLiteral("Tạm nợ khách"), &m_chuaLuu))
        return;
    // Whatever the previous order owed was settled by letGo, so its unstored edits are dropped and
    // the window no longer holds an owed outcome.
    m_chuaLuu = UnstoredEdits();
    ConnectionWatch::holdsOwedOutcome(this, false);
    const QString so = ui->lineEditMaPhieu->text();
    const QString cotSo = QStringLiteral("SOPHIEUID");
    // The same number condition is used for both kinds of order; only the table it is run against
    // differs.
    const DQWhere where(cotSo, QStringLiteral("="), so);
    // Each kind's version before its order is read.
    auto choSC = std::make_unique<PendingTables>(PhieuSC::staticTableName(), QStringLiteral("PHIEUSUACHUAID"));
    std::unique_ptr<PhieuSC> sc(new PhieuSC);
    // The version is read before the header. If either step fails, the lookup moves on to sale
    // orders, and the members are replaced only once the order is found.
    if (choSC->readToWrite(cotSo, so) && sc->load(where)) {
        m_phieuSC = std::move(sc);
        m_cho = std::move(choSC);
        hienThi(*m_phieuSC);
        m_loai = LoaiPhieu::SuaChua;
        m_khoaPhieu = m_phieuSC->PHIEUSUACHUAID->toString();
        napDanhSach();
        return;
    }
    auto choBan = std::make_unique<PendingTables>(PhieuBanVT::staticTableName(), QStringLiteral("PHIEUBANVTID"));
    std::unique_ptr<PhieuBanVT> ban(new PhieuBanVT);
    if (choBan->readToWrite(cotSo, so) && ban->load(where)) {
        m_phieuBanVT = std::move(ban);
        m_cho = std::move(choBan);
        hienThi(*m_phieuBanVT);
        m_loai = LoaiPhieu::BanVT;
        m_khoaPhieu = m_phieuBanVT->PHIEUBANVTID->toString();
        napDanhSach();
        return;
    }
    // Neither kind was found: the order already on screen, its version and its list stay as they
    // were.
    Notifier::warning(this, QStringLiteral("Không tìm thấy phiếu"),
                      QStringLiteral("Chúng tôi không thể tìm thấy phiếu ") + so + QStringLiteral(". Xin hãy kiểm tra lại"));
}

void DV_XuatTamNoKhach::napDanhSach()
{
    const bool sc = m_loai == LoaiPhieu::SuaChua;
    // With no parameters loaded, the warehouse is bound as an empty string.
    const QString kho = thamSo ? thamSo->khoHienTai : QString();
    QSqlQuery q;
    q.prepare(QString::fromUtf8(sc ? kDongSCTamNo : kDongBanVTTamNo));
    q.bindValue(QStringLiteral(":kho1"), kho);
    q.bindValue(QStringLiteral(":ma1"), m_khoaPhieu);
    // The repair query names the warehouse and the order twice, once in each half of the UNION, so
    // the second pair of placeholders is bound as well.
    if (sc) {
        q.bindValue(QStringLiteral(":kho2"), kho);
        q.bindValue(QStringLiteral(":ma2"), m_khoaPhieu);
    }
    // A failed read is only logged; the model is still given the query.
    if (!Sql::exec(q))
        qDebug() << "Khong the lay danh sach vtpt" << q.lastError().text();
    m_dong->setQuery(q);
}

void DV_XuatTamNoKhach::nhanDuLieuTuCheckBox(int row, int column)
{
    // Only the two flag columns write; clicks on other columns are ignored.
    if (column != 5 && column != 6)
        return;
    if (row < 0 || row >= m_dong->rowCount())
        return;
    const QSqlRecord r = m_dong->record(row);
    const QString vtpt = r.value(0).toString();
    const bool sc = m_loai == LoaiPhieu::SuaChua;
    // Column 8 is true for a line of PHIEU_SUA_CHUA_VTPT_GC and false for one of
    // PHIEU_SUA_CHUA_VT_DS, and it picks the table the setter writes. Sale orders have no column
    // 8, and sc being false keeps vatTuDS false for them.
    const bool vatTuDS = sc && !r.value(8).toBool();
    // The provisional-issue mark is refused, whether it is being set or cleared, when stock
    // (column 7) is below the requested quantity (column 3). For example, stock 2 and request 5 is
    // only logged, and nothing is written.
    if (column == 5 && r.value(7).toFloat() < r.value(3).toFloat()) {
        qDebug() << "So luong xuat nhieu hon sl ton";
        return;
    }
    // The value written is the inverse of what the cell shows now.
    const bool giaTri = !r.value(column).toBool();
    if (!m_cho)
        return;
    // Both marks change together or not at all, as a write of the order
    // claimed from the version read with it. A write that changes no row is
    // no failure (the flag held that value already).
    const auto ghi = [&](bool tamXuat, bool dat, QString *loi) {
        if (sc) {
            const bool doi = tamXuat ? m_phieuSC->setTamXuat(vtpt, m_khoaPhieu, dat, vatTuDS)
                                     : m_phieuSC->setNoKhach(vtpt, m_khoaPhieu, dat, vatTuDS);
            return PhieuDonHangSql::daChay(doi, m_phieuSC->query, loi);
        }
        const bool doi = tamXuat ? m_phieuBanVT->setTamXuat(vtpt, m_khoaPhieu, dat)
                                 : m_phieuBanVT->setNoKhach(vtpt, m_khoaPhieu, dat);
        return PhieuDonHangSql::daChay(doi, m_phieuBanVT->query, loi);
    };
    // The write sets the clicked mark to giaTri and always clears the other, so the two are never
    // both true. For example, ticking column 6 writes customer credit true and provisional issue
    // false, and unticking writes both false.
    const bool tamXuat = column == 5;
    // Its outcome not known as it is written, it is told once it is read;
    // the same mark asked for again, found stored, is not written again.
    const QString dau = QStringLiteral("%1 \"%2\" của phụ tùng %3 ghi trước đó (lúc đó chưa biết đã được lưu hay "
                                       "chưa) ")
                            .arg(giaTri ? QStringLiteral("Dấu") : QStringLiteral("Việc bỏ dấu"),
                                 tamXuat ? QStringLiteral("Tạm xuất") : QStringLiteral("Nợ khách"), vtpt);
    // The list is read again from the server after each mark: found not
    // stored, nothing of it is left on screen to give up; it is told.
    OwedWrite noiLai{QStringLiteral("%1|%2|%3").arg(vtpt).arg(column).arg(giaTri),
                     dau + QStringLiteral("đã được lưu."),
                     dau + QStringLiteral("chưa được lưu: máy chủ không nhận được."), QStringLiteral("Tạm nợ khách")};
    noiLai.nothingLeftOnScreen = true;
    // A mark not stored is said in one box.
    if (!writeAloneAndTell(
            this, *m_cho, QStringLiteral("Tạm nợ khách"), QStringLiteral("Chưa đánh dấu được phụ tùng %1: ").arg(vtpt),
            [&](QString *loi) { return ghi(tamXuat, giaTri, loi) && ghi(!tamXuat, false, loi); },
            OtherRefusal::Warning, &m_chuaLuu, noiLai))
        qDebug() << "Khong the ghi dau tam xuat / no khach" << vtpt;
    // Its outcome not known yet, the dialog is kept, not built anew, until
    // it is read.
    ConnectionWatch::holdsOwedOutcome(this, m_cho->owed());
    // The list is read again whatever the outcome, so the boxes show what the server holds.
    napDanhSach();
}

void DV_XuatTamNoKhach::done(int r)
{
    // letGo returning false means the user chose to stay, so the dialog remains open.
    if (m_cho && !m_cho->letGo(this, QStringLiteral("Tạm nợ khách"), &m_chuaLuu))
        return;
    QDialog::done(r);
}

void DV_XuatTamNoKhach::keyPressEvent(QKeyEvent *event)
{
    // Only the Find shortcut is handled here; no other key reaches the QDialog base handler.
    if (event->type() != QEvent::KeyPress || !event->matches(QKeySequence::Find))
        return;
    // With the customer code focused, the customer finder opens. WA_DeleteOnClose makes it delete
    // itself on close, and the QPointer then turns null instead of dangling.
    if (ui->lineEditMaKh->hasFocus()) {
        QPointer<TimKhachHang> tim = new TimKhachHang(this);
        tim->setAttribute(Qt::WA_DeleteOnClose);
        tim->exec();
    } else if (ui->tableView->hasFocus() && ui->tableView->currentIndex().column() == 3) {
        QPointer<TimVtpt> tim = new TimVtpt(this);
        tim->setAttribute(Qt::WA_DeleteOnClose);
        connect(tim, &BaseFind::sendData, this, &DV_XuatTamNoKhach::nhanDuMaVTPTID);
        tim->exec();
    }
}
