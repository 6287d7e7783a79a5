/*
 * Edits a stock issue in PHK_NHAP_XUAT, numbered in the "PX." series, and ties it to one sale or
 * repair order whose stock is not issued yet. The constructor loads the warehouse and operation
 * lists and the open orders, then opens the issue for the given key or starts a new one.
 * m_dangDung keeps order selection off until construction ends, and m_daLuu keeps it off for an
 * opened or stored issue. Choosing an order reads its version into m_choDonHang, fills the
 * customer and replaces the grid with the order's provisionally issued lines. Saving hands the
 * issue, its lines and the order's issued mark to PhieuChung::luuPhieuKho as one transaction, and
 * done() waits on m_cho for a save still owed.
 */
#include "dv_phieuxuat.h"
#include "calendarstate.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dv_phieuxuat.h"

#include "documentnumbers.h"
#include "dv_phieuchung.h"
#include "dqwhere.h"
#include "gridformat.h"
#include "khachhang.h"
#include "loginstate.h"
#include "modellookup.h"
#include "notifier.h"
#include "phieubanvt.h"
#include "phieusc.h"
#include "phieudonhangsql.h"
#include "phknhapxuat.h"
#include "phknhapxuatmodel.h"
#include "thamso.h"
#include "timkhachhang.h"
#include "timvtpt.h"
#include "loadfailure.h"
#include "dockhimo.h"

#include <QComboBox>
#include <QDebug>
#include <QKeyEvent>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTextDocument>
#include <dqreconnect.h>

namespace {

// The orders still to issue are sale orders and repair orders with DA_XUAT_KHO false, each as key,
// number and plate. The combo shows column 1, and the selection handler reads the key from column
// 0.
const char kDsPhieu[] =
    "SELECT PHIEU_BAN_VT.PHIEUBANVTID,PHIEU_BAN_VT.SOPHIEUID,PHIEU_BAN_VT.BIEN_SO FROM PHIEU_BAN_VT where DA_XUAT_KHO "
    "=false UNION SELECT PHIEU_SUA_CHUA.PHIEUSUACHUAID,PHIEU_SUA_CHUA.SOPHIEUID,PHIEU_SUA_CHUA.BIEN_SO FROM "
    "PHIEU_SUA_CHUA where DA_XUAT_KHO = false";

// One row per part and order table (the other columns through MAX(), valid
// under ONLY_FULL_GROUP_BY); only parts stocked in the current warehouse.
const char kDongSC[] =
    "SELECT G.VTPTID, MAX(G.TEN_VTPT), MAX(G.TEN_DVT), MAX(G.SL_YEU_CAU), MAX(TON_KHO.SL_TON_HT), MAX(G.IS_TAM_XUAT) "
    "AS IS_TAM_XUAT, MAX(PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG), TRUE FROM PHIEU_SUA_CHUA_VTPT_GC G LEFT JOIN "
    "DC_DANH_MUC_VTPT on DC_DANH_MUC_VTPT.VTPTID = G.VTPTID LEFT JOIN PHIEU_SUA_CHUA on PHIEU_SUA_CHUA.PHIEUSUACHUAID "
    "= G.PHIEUSUACHUAID LEFT JOIN PHK_NHAP_XUAT_CHI_TIET on PHK_NHAP_XUAT_CHI_TIET.PHIEUSUACHUAID = "
    "PHIEU_SUA_CHUA.PHIEUSUACHUAID LEFT JOIN TON_KHO on TON_KHO.VTPTID = G.VTPTID WHERE TON_KHO.KHOID = :kho1 and "
    "G.PHIEUSUACHUAID = :ma1 GROUP BY G.VTPTID UNION ALL SELECT D.VTPTID, MAX(D.TEN_VTPT), MAX(D.TEN_DVT), "
    "MAX(D.SO_LUONG), MAX(TON_KHO.SL_TON_HT), MAX(D.IS_TAM_XUAT), MAX(PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG), False FROM "
    "PHIEU_SUA_CHUA_VT_DS D LEFT JOIN DC_DANH_MUC_VTPT on DC_DANH_MUC_VTPT.VTPTID = D.VTPTID LEFT JOIN PHIEU_SUA_CHUA "
    "on PHIEU_SUA_CHUA.PHIEUSUACHUAID = D.PHIEUSUACHUAID LEFT JOIN PHK_NHAP_XUAT_CHI_TIET on "
    "PHK_NHAP_XUAT_CHI_TIET.PHIEUSUACHUAID = PHIEU_SUA_CHUA.PHIEUSUACHUAID LEFT JOIN TON_KHO on TON_KHO.VTPTID = "
    "D.VTPTID WHERE TON_KHO.KHOID = :kho2 and D.PHIEUSUACHUAID = :ma2 GROUP BY D.VTPTID";
// Has the same first six columns as the repair query: part key, name, unit, requested quantity,
// stock on hand and the provisional-issue flag. layDong reads only indexes 0, 3 and 5 by position,
// so both queries must keep those places.
const char kDongBanVT[] =
    "SELECT C.VTPTID, MAX(C.TEN_VTPT), MAX(C.TEN_DVT), MAX(C.SL_YEU_CAU), MAX(TON_KHO.SL_TON_HT), MAX(C.IS_TAM_XUAT) "
    "AS IS_TAM_XUAT FROM PHIEU_BAN_VT_CHI_TIET C LEFT JOIN DC_DANH_MUC_VTPT on DC_DANH_MUC_VTPT.VTPTID = C.VTPTID "
    "left join TON_KHO on TON_KHO.VTPTID = C.VTPTID WHERE TON_KHO.KHOID = :kho1 and C.PHIEUBANVTID = :ma1 "
    "GROUP BY C.VTPTID";

// The issue's table and key column, given to each PendingTables that tracks the issue.
const QString kBangPhieu = QStringLiteral("PHK_NHAP_XUAT");
const QString kKhoaPhieu = QStringLiteral("PHIEUNXID");

float vatHienTai()
{
    // The VAT rate new lines take; it is 0 when no parameters are loaded (thamSo null).
    return thamSo ? float(thamSo->VAT) : 0.0f;
}

} // namespace

DV_PhieuXuat::DV_PhieuXuat(const QString &maPhieu, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PhieuXuat)
{
    ui->setupUi(this);
    m_dsPhieu.reset(new SqlListModel);
    m_kho.reset(new QSqlTableModel);
    m_nghiepVu.reset(new QSqlTableModel);
    m_phieuBanVT.reset(new PhieuBanVT);
    m_phieuSC.reset(new PhieuSC);
    m_phieu.reset(new PHKNhapXuat);
    // m_cho watches the issue's line model so a rolled-back save can put pending edits back.
    // loadTheoMaPhieu replaces it with one bound to the loaded issue's model.
    m_cho.reset(new PendingTables(kBangPhieu, kKhoaPhieu, {m_phieu->model.get()}));
    DocKhiMo docKhiMo;
    // docKhiMo is passed to each list read and is asked through tuChoi below whether to go on.
    PhieuChung::napKhoVaNghiepVu(ui.get(), m_kho.get(), m_nghiepVu.get(), docKhiMo);
    docKhiMo.cot(m_phieu->model.get());
    ui->tableView->setModel(m_phieu->model.get());
    showMoneyFields(ui->tableView);

    docKhiMo.danhSach(Sql::setQuery(m_dsPhieu.get(), QString::fromUtf8(kDsPhieu)), m_dsPhieu.get());
    // Fetches every row now, so the combo lists all open orders rather than only the first batch
    // the model reads.
    while (m_dsPhieu->canFetchMore())
        m_dsPhieu->fetchMore();
    ui->comboBoxDsPhieuDeNghi->setModel(m_dsPhieu.get());
    ui->comboBoxDsPhieuDeNghi->setModelColumn(1);

    // An existing issue that tuChoi refuses is marked saved, which keeps order selection off.
    if (!maPhieu.isEmpty() && docKhiMo.tuChoi(this, QStringLiteral("phiếu xuất ") + maPhieu)) {
        m_daLuu = true;
    } else if (!maPhieu.isEmpty()) {
        // On a failed load the dialog is refused with the reason left in m_loiTai. The line filter
        // and select below still run.
        if (!loadTheoMaPhieu(maPhieu))
            LoadFailure::refuse(this, QStringLiteral("phiếu xuất ") + maPhieu, m_loiTai);
        m_phieu->locChiTiet();
        Sql::select(m_phieu->model.get());
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
        m_daLuu = true;
    } else {
        ui->pushButtonUpdate->setText(QStringLiteral("Thêm"));
        PHKNhapXuat &p = *m_phieu;
        QString loi;
        // Gives the blank issue the next number of the "PX." series in SOPHIEUID. A failure to get
        // one leaves its message in loi for docKhiMo.
        PhieuChung::moiPhieuKho(p, false,
                                nextDocumentCode(QStringLiteral("PHK_NHAP_XUAT"), QStringLiteral("PX."),
                                                 QStringLiteral("SOPHIEUID"), false, &loi));
        docKhiMo.so(p.SOPHIEUID->toString(), loi);
        // A refused new issue returns here with m_dangDung still true, so choosing an order then
        // does nothing.
        if (docKhiMo.tuChoi(this, QStringLiteral("phiếu xuất kho mới")))
            return;
        ui->dateEdit->setDate(QDate::currentDate());
        // An issue, not the purchase receipt the list may begin with.
        ui->comboBoxNghiepVu->setCurrentIndex(PhieuChung::dongNghiepVuChoPhieuXuat(m_nghiepVu.get()));
        // The filter on the new key: the lines of no other issue show.
        m_phieu->locChiTiet();
        Sql::select(m_phieu->model.get());
        // With m_daLuu false, the first save inserts and order selection is allowed.
        m_daLuu = false;
    }
    // Shows no order as chosen. The signal this fires is ignored because m_dangDung is still true.
    ui->comboBoxDsPhieuDeNghi->setCurrentIndex(-1);
    m_dangDung = false;
}

DV_PhieuXuat::~DV_PhieuXuat() = default;

void DV_PhieuXuat::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the
    // document stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu xuất kho")))
        return;
    QDialog::done(r);
}

QString DV_PhieuXuat::maPhieu() const
{
    // The issue's key (PHIEUNXID), also written into each line taken over from an order.
    return m_phieu->PHIEUNXID->toString();
}

QVariant DV_PhieuXuat::cotChon(const QComboBox *combo, int column) const
{
    // Returns the edit-role data at the given column of the combo's current row. It is an invalid
    // QVariant when nothing is chosen (index -1).
    const int row = combo->currentIndex();
    if (row < 0)
        return QVariant();
    return combo->model()->index(row, column).data(Qt::EditRole);
}

bool DV_PhieuXuat::loadTheoMaPhieu(QVariant maPhieu)
{
    // Its version before anything of it is read.
    std::unique_ptr<PendingTables> cho(new PendingTables(kBangPhieu, kKhoaPhieu));
    QString loi;
    // A false return with an empty message does not stop the load; only a reported error does.
    if (!cho->readVersion(kKhoaPhieu, maPhieu, &loi) && !loi.isEmpty()) {
        m_loiTai = loi;
        return false;
    }
    // The issue is loaded into a fresh object, so a failure leaves the current issue and m_cho
    // untouched.
    std::unique_ptr<PHKNhapXuat> phieu(new PHKNhapXuat);
    if (!phieu->load(DQWhere(kKhoaPhieu, QStringLiteral("="), maPhieu.toString()))) {
        m_loiTai = LoadFailure::reason(*phieu);
        return false;
    }
    // The old issue and its model are released here. The tracker and the grid are then rebound to
    // the new model, and m_cho takes over the version read above.
    m_phieu = std::move(phieu);
    cho->setGrids({PendingTables::Grid{m_phieu->model.get(), {}}});
    cho->shown(*m_phieu);
    m_cho = std::move(cho);
    ui->tableView->setModel(m_phieu->model.get());
    showMoneyFields(ui->tableView);
    const PHKNhapXuat &p = *m_phieu;
    ui->lineEditTenkh->setText(p.TEN_KH->toString());
    ui->lineEditMaKh->setText(p.KHID->toString());
    ui->lineEditMstKh->setText(p.MST_KH->toString());
    ui->lineEditEmailKh->setText(p.EMAIL_KH->toString());
    ui->textEditDiaChiKh->setPlainText(p.DIA_CHI_KH->toString());
    ui->lineEditTelKh->setText(p.DIEN_THOAI_KH->toString());
    ui->lineEditFaxKh->setText(p.FAX_KH->toString());
    ui->lineEditMaPhieu->setText(p.SOPHIEUID->toString());
    ui->textEditGhiChu->setPlainText(p.GHI_CHU->toString());
    ui->dateEdit->setDate(storedDateOrToday(p.NGAY_PHIEU));
    // Selects the operation and the warehouse whose key column matches the stored value, by a row
    // lookup in each list model.
    ui->comboBoxNghiepVu->setCurrentIndex(
        findRowByValue(m_nghiepVu.get(), p.NGHIEPVUID->toString(), QStringLiteral("NGHIEPVUID")));
    ui->comboBoxKho->setCurrentIndex(findRowByValue(m_kho.get(), p.KHOID->toString(), QStringLiteral("KHOID")));
    return true;
}

void DV_PhieuXuat::loadKHTheoMa(QVariant khId)
{
    // The customer record read below comes through KHID once the key is assigned. This slot serves
    // both order selection and the customer finder.
    m_phieu->KHID = khId;
    ui->lineEditMaKh->setText(khId.toString());
    KhachHang *kh = m_phieu->KHID.get();
    ui->lineEditTenkh->setText(kh->TEN->toString());
    ui->lineEditMstKh->setText(kh->MST->toString());
    ui->lineEditEmailKh->setText(kh->MAIL->toString());
    ui->textEditDiaChiKh->setPlainText(kh->diaChiDayDu());
    ui->lineEditTelKh->setText(kh->DIEN_THOAI->toString());
    ui->lineEditFaxKh->setText(kh->FAX->toString());
}

void DV_PhieuXuat::on_comboBoxDsPhieuDeNghi_currentIndexChanged(int index)
{
    // Ignored during construction and for an opened or stored issue: an issue's order is chosen
    // only before its first save.
    if (m_dangDung || m_daLuu)
        return;
    // Column 0 holds the order key; index -1 (a cleared combo) gives an empty key.
    const QString khoa = index < 0 ? QString() : m_dsPhieu->index(index, 0).data().toString();
    // Only the order read now is marked, from its own version: one that
    // cannot be read marks none (not the one chosen before).
    m_choDonHang.reset();
    // The key goes into both order objects because the list mixes both kinds. The repair order is
    // tried first, so a key that loads as a repair order is never read as a sale.
    m_phieuSC->PHIEUSUACHUAID = khoa;
    m_phieuBanVT->PHIEUBANVTID = khoa;
    // The order's version before the order and its lines are read: the
    // issue's save marks it issued from that version.
    const QString cotSC = QStringLiteral("PHIEUSUACHUAID");
    const QString cotBan = QStringLiteral("PHIEUBANVTID");
    auto choSC = std::make_unique<PendingTables>(PhieuSC::staticTableName(), cotSC);
    auto choBan = std::make_unique<PendingTables>(PhieuBanVT::staticTableName(), cotBan);
    // If neither kind reads and loads, m_choDonHang stays empty and the grid and m_loai keep what
    // they had, so the save marks no order.
    if (choSC->readToWrite(cotSC, khoa) && m_phieuSC->load(DQWhere(cotSC, QStringLiteral("="), khoa))) {
        m_choDonHang = std::move(choSC);
        loadKHTheoMa(m_phieuSC->KHID->toString());
        layDong(QString::fromUtf8(kDongSC), khoa, true);
        m_loai = LoaiPhieu::SuaChua;
    } else if (index != -1 && choBan->readToWrite(cotBan, khoa)
               && m_phieuBanVT->load(DQWhere(cotBan, QStringLiteral("="), khoa))) {
        m_choDonHang = std::move(choBan);
        loadKHTheoMa(m_phieuBanVT->KHID->toString());
        layDong(QString::fromUtf8(kDongBanVT), khoa, false);
        m_loai = LoaiPhieu::BanVT;
    }
}

void DV_PhieuXuat::layDong(const QString &sql, const QString &khoaPhieu, bool suaChua)
{
    PHKNhapXuatModel *m = m_phieu->model.get();
    m->removeRows(0, m->rowCount());
    // Rows added since the last submit go at once; saved rows wait for it.
    const QString kho = thamSo ? thamSo->khoHienTai : QString();
    QSqlQuery q;
    q.prepare(sql);
    q.bindValue(QStringLiteral(":kho1"), kho);
    q.bindValue(QStringLiteral(":ma1"), khoaPhieu);
    // The repair query's two halves have their own placeholders, and each is bound to the same
    // warehouse and order.
    if (suaChua) {
        q.bindValue(QStringLiteral(":kho2"), kho);
        q.bindValue(QStringLiteral(":ma2"), khoaPhieu);
    }
    // Only a sale order's failure is reported. In either case the grid stays empty, since its rows
    // were removed above.
    if (!Sql::exec(q)) {
        if (!suaChua)
            Notifier::critical(this, QStringLiteral("Lỗi lấy dữ liệu"),
                               QStringLiteral("Không thể lấy dữ liệu ") + DQReconnect::userText(q.lastError()));
        return;
    }
    if (!suaChua)
        qDebug() << q.lastQuery();
    // Every line taken over gets the warehouse chosen in the combo, read once before the loop.
    const QVariant kho0 = cotChon(ui->comboBoxKho, 0);
    while (q.next()) {
        const bool tamXuat = q.value(5).toBool();
        if (!suaChua)
            qDebug() << "tam xuat " << (tamXuat ? "true" : "false");
        // Only lines flagged provisionally issued (column 5) are taken. For example, an order with
        // three parts, one of them flagged, gives one grid line.
        if (!tamXuat)
            continue;
        const int row = m->rowCount();
        // Adds a line at the end with the order's requested quantity (column 3) and the current
        // VAT.
        m_phieu->themDong(row, q.value(3).toFloat(), vatHienTai());
        m->setData(m->index(row, PHKNhapXuatModel::ColVtpt), q.value(0));
        m->setData(m->index(row, PHKNhapXuatModel::ColPhieuNX), maPhieu());
        m->setData(m->index(row, PHKNhapXuatModel::ColKho), kho0);
        // Repair lines also get today's date and the repair order key; sale lines get only the
        // sale order key.
        if (suaChua) {
            m->setData(m->index(row, PHKNhapXuatModel::ColNgay), QDate::currentDate());
            m->setData(m->index(row, PHKNhapXuatModel::ColPhieuSC), khoaPhieu);
        } else {
            m->setData(m->index(row, PHKNhapXuatModel::ColPhieuBanVT), khoaPhieu);
        }
        m->setData(m->index(row, PHKNhapXuatModel::ColSuDung), true);
    }
}

void DV_PhieuXuat::on_pushButtonUpdate_clicked()
{
    // Goods going out are never stored as goods coming in.
    const QString nghiepVu = cotChon(ui->comboBoxNghiepVu, 1).toString();
    // laNghiepVuNhap judges column 1 of the operation list. An import operation stops the save
    // with a warning and puts focus on the combo.
    if (PhieuChung::laNghiepVuNhap(nghiepVu)) {
        Notifier::warning(this, QStringLiteral("Nghiệp vụ không hợp lệ"),
                          QStringLiteral("Phiếu xuất không thể lưu với nghiệp vụ nhập \"%1\". "
                                         "Xin chọn một nghiệp vụ xuất.")
                              .arg(nghiepVu));
        ui->comboBoxNghiepVu->setFocus();
        return;
    }
    PHKNhapXuat &p = *m_phieu;
    // The warehouse and operation keys come from column 0 of their lists; an unchosen combo gives
    // an invalid value.
    p.KHOID = cotChon(ui->comboBoxKho, 0);
    p.NGAY_PHIEU = ui->dateEdit->date();
    p.NGHIEPVUID = cotChon(ui->comboBoxNghiepVu, 0);
    p.GHI_CHU = ui->textEditGhiChu->document()->toRawText();
    p.TEN_KH = ui->lineEditTenkh->text();
    p.MST_KH = ui->lineEditMstKh->text();
    p.EMAIL_KH = ui->lineEditEmailKh->text();
    p.DIA_CHI_KH = ui->textEditDiaChiKh->document()->toRawText();
    p.DIEN_THOAI_KH = ui->lineEditTelKh->text();
    p.FAX_KH = ui->lineEditFaxKh->text();
    const QVariant soPhieuNX = cotChon(ui->comboBoxDsPhieuDeNghi, 1);
    // SOPHIEUNX is set from the chosen order's number (column 1). With no order chosen it keeps
    // its value.
    if (soPhieuNX.isValid())
        p.SOPHIEUNX = soPhieuNX;

    // The issue, its lines and, with a new issue, the mark that the chosen
    // order's parts are issued, in one transaction: all of it or nothing.
    PhieuChung::GhiThem danhDau;
    // Only the first save of an issue with an order chosen carries the mark; later updates never
    // touch the order.
    if (!m_daLuu && m_loai != LoaiPhieu::Khong)
        danhDau = [this](QString *loi) { return danhDauDaXuat(loi); };
    // On a false return the dialog stays as it is, with everything typed.
    if (!PhieuChung::luuPhieuKho(this, p, p.SOPHIEUID, m_daLuu, maPhieu(),
                                 DocumentSeries{QStringLiteral("PHK_NHAP_XUAT"), QStringLiteral("PX."),
                                                QStringLiteral("SOPHIEUID")},
                                 *m_cho, PhieuChung::tongCacDong(p), danhDau))
        return;
    // An update changes nothing on screen. A first save switches the button to update mode and
    // shows the number as it stands after the save.
    if (m_daLuu)
        return;
    m_daLuu = true;
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    ui->lineEditMaPhieu->setText(p.SOPHIEUID->toString());
}

bool DV_PhieuXuat::danhDauDaXuat(QString *loi)
{
    // With no order read (m_choDonHang empty) there is nothing to mark, and that counts as
    // success.
    if (!m_choDonHang)
        return true;
    // The order's number, used only in the failure message.
    const QString so = m_loai == LoaiPhieu::SuaChua ? m_phieuSC->SOPHIEUID->toString()
                                                    : m_phieuBanVT->SOPHIEUID->toString();
    // Under the issue's own mark, in its transaction. An order marked
    // already changes no row: no failure.
    QString why;
    // Both kinds are marked through setDaNhapKho(true), and daChay reports whether the statement
    // ran; a false result makes the whole save fail.
    if (m_choDonHang->writeWithin(m_cho->journal().mark(),
                                  [this](QString *e) {
                                      if (m_loai == LoaiPhieu::SuaChua)
                                          return PhieuDonHangSql::daChay(m_phieuSC->setDaNhapKho(true), m_phieuSC->query, e);
                                      return PhieuDonHangSql::daChay(m_phieuBanVT->setDaNhapKho(true),
                                                                     m_phieuBanVT->query, e);
                                  },
                                  &why))
        return true;
    *loi = QStringLiteral("Không đánh dấu được phiếu %1 đã xuất kho: ").arg(so) + why;
    return false;
}

void DV_PhieuXuat::on_toolButtonThemVtpt_clicked()
{
    // Adds a blank line at the end with quantity 1 and the current VAT.
    m_phieu->themDong(m_phieu->model->rowCount(), 1, vatHienTai());
}

void DV_PhieuXuat::nhanDuMaVTPTID(QVariant vtptId)
{
    PHKNhapXuatModel *m = m_phieu->model.get();
    const int row = m->rowCount();
    // Called by the part finder: adds a new line at the end with quantity 1 and the found part's
    // key.
    m_phieu->themDong(row, 1, vatHienTai());
    m->setData(m->index(row, PHKNhapXuatModel::ColVtpt), vtptId);
}

void DV_PhieuXuat::keyPressEvent(QKeyEvent *event)
{
    // Only the Find shortcut is handled. Every other key is swallowed rather than passed to
    // QDialog, so Escape and Enter neither close nor accept.
    if (event->type() != QEvent::KeyPress || !event->matches(QKeySequence::Find))
        return;
    // The finder depends on focus: customers from the customer code field, parts from column 3 of
    // the grid. WA_DeleteOnClose frees each finder after its modal run.
    if (ui->lineEditMaKh->hasFocus()) {
        QPointer<TimKhachHang> tim = new TimKhachHang(this);
        tim->setAttribute(Qt::WA_DeleteOnClose);
        connect(tim, &BaseFind::sendData, this, &DV_PhieuXuat::loadKHTheoMa);
        tim->exec();
    } else if (ui->tableView->hasFocus() && ui->tableView->currentIndex().column() == 3) {
        QPointer<TimVtpt> tim = new TimVtpt(this);
        tim->setAttribute(Qt::WA_DeleteOnClose);
        connect(tim, &BaseFind::sendData, this, &DV_PhieuXuat::nhanDuMaVTPTID);
        tim->exec();
    }
}
