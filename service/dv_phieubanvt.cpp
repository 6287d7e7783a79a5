#include "dv_phieubanvt.h"
#include "dataaccess.h"
#include "ui_dv_phieubanvt.h"

#include "chonxesc.h"
#include "xetheobienso.h"
#include "documentnumbers.h"
#include "dqwhere.h"
#include "dv_phieuchung.h"
#include "gridformat.h"
#include "lineamounts.h"
#include "loginstate.h"
#include "notifier.h"
#include "phieubanvt.h"
#include "phieudonhangsql.h"
#include "phieubaogia.h"
#include "richtextdelegate.h"
#include "tabvtptgcmodel.h"
#include "tabvtptgcmodelpbvt.h"
#include "taikhoan.h"
#include "thamso.h"
#include "timkhachhang.h"
#include "timvtpt.h"
#include "tongtiendichvu.h"
#include "loadfailure.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Quotation parts line → order line, in the order they are written.
const int kCapCot[][2] = {{3, 1},   {4, 2},   {5, 3},   {6, 4},   {7, 9},   {12, 10}, {8, 11},  {9, 12},
                          {10, 13}, {11, 14}, {13, 15}, {14, 16}, {15, 17}, {16, 18}, {17, 19}, {18, 20}};

// How the parts sale's saves say their failures: the box names the parts
// sale.
PhieuChung::LoiLuu loiLuuPhieuBan()
{
    return {QStringLiteral("Lỗi cập nhật phiếu bán phụ tùng"), QStringLiteral("Lỗi cập nhật phiếu bán phụ tùng "),
            QStringLiteral("Lỗi thêm phiếu bán phụ tùng"), QStringLiteral("Không thể thêm phiếu bán phụ tùng ")};
}

} // namespace

DV_PhieuBanVT::DV_PhieuBanVT(const QString &maPhieuUuid, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PhieuBanVT)
{
    ui->setupUi(this);
    khoiTao();
    if (maPhieuUuid.isEmpty()) {
        m_daLuu = false;
        ui->pushButtonUpdate->setText(QStringLiteral("Thêm mới"));
        taoPhieuMoi();
        if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu bán phụ tùng mới")))
            return;
        m_taiKhoan->loadAccount(tenDangNhap);
        m_phieu->HOAN_TAT = false;
        m_phieu->USERNAME = tenDangNhap;
        ui->lineEditTenCoVan->setText(hoTenNguoiDung);
        m_phieu->TEN_CVDV = hoTenNguoiDung;
        ui->lineEditDienThoaiCoVan->setText(m_taiKhoan->tel);
        m_phieu->TINH_TRANG = true;
        ui->pushButtonHoanThanh->setEnabled(false);
        m_phieu->DA_XUAT_KHO = false;
    } else if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu bán phụ tùng"))) {
        m_coTheLuu = false;
        ui->pushButtonUpdate->setEnabled(false);
        ui->pushButtonHoanThanh->setEnabled(false);
    } else if (!loadTheoID(maPhieuUuid)) {
        // Nothing to save or complete until a lookup by number loads an order.
        m_coTheLuu = false;
        ui->pushButtonUpdate->setEnabled(false);
        ui->pushButtonHoanThanh->setEnabled(false);
        Notifier::warning(this, QStringLiteral("Không load được phiếu báo giá"),
                          QStringLiteral("Không thể load được phiếu báo giá lúc này. Xin thử lại sau"));
        LoadFailure::refuse(this);
    }
}

DV_PhieuBanVT::DV_PhieuBanVT(PhieuBaoGia *baoGia, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PhieuBanVT)
{
    ui->setupUi(this);
    khoiTao();
    taoPhieuMoi();
    if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu bán phụ tùng mới từ báo giá ") + baoGia->SOPHIEUID->toString()))
        return;
    PhieuBanVT &p = *m_phieu;
    const PhieuBaoGia &q = *baoGia;
    p.DA_XUAT_KHO = false;
    p.USERNAME = tenDangNhap;
    p.KHID = q.KHID;
    p.BIEN_SO = q.BIEN_SO;
    p.TEN_CVDV = hoTenNguoiDung;
    m_taiKhoan->loadAccount(tenDangNhap);
    ui->lineEditTenCoVan->setText(hoTenNguoiDung);
    ui->lineEditDienThoaiCoVan->setText(m_taiKhoan->tel);
    p.DIEN_THOAI_CVDV = m_taiKhoan->tel;
    ui->pushButtonUpdate->setText(QStringLiteral("Thêm"));
    m_daLuu = false;

    PhieuChung::chepTuBaoGia(p, q);
    p.HOAN_TAT = false;
    p.DA_CHI_HH = false;
    p.IS_BAO_GIA_BAN = true;
    p.TINH_TRANG = true;

    // The lines as the quotation holds them, saved or not. A part is on an
    // order once: a second quotation line of the same part is left out.
    TabVTPTGCModel *bg = baoGia->modelVtpt.get();
    QStringList boQua;
    for (int r = 0; r < bg->rowCount(); ++r) {
        const QString vtpt = bg->index(r, 3).data(Qt::EditRole).toString();
        if (!vtpt.isEmpty() && m_vtpt->rowsWithKey(vtpt, true) > 0) {
            boQua << vtpt;
            continue;
        }
        const int row = m_vtpt->rowCount();
        m_vtpt->insertRow(row);
        m_vtpt->setData(m_vtpt->index(row, 0), maPhieu(), Qt::EditRole);
        for (const auto &cap : kCapCot)
            m_vtpt->setData(m_vtpt->index(row, cap[1]), bg->index(r, cap[0]).data(Qt::EditRole), Qt::EditRole);
        // The customer was quoted this price: the re-pricing of the driving
        // writes does not replace it.
        m_vtpt->QSqlTableModel::setData(m_vtpt->index(row, 9), bg->index(r, 7).data(Qt::EditRole), Qt::EditRole);
    }
    hienThiPhieu();
    // The copied lines give the figures; with no line the quotation's stay.
    PhieuChung::hienHoaHong(ui.get(), p, [&] {
        if (m_vtpt->rowCount() > 0) {
            tongTien(0);
        } else {
            ui->doubleSpinBoxTong->setValue(double(p.TONG_TIEN->toLongLong()));
            on_checkBoxCoChihoaHong_toggled(ui->checkBoxCoChihoaHong->isChecked());
        }
    });
    if (!boQua.isEmpty())
        Notifier::information(this, QStringLiteral("Phụ tùng trùng"),
                              QStringLiteral("Các phụ tùng sau có nhiều dòng trong phiếu báo giá, chỉ dòng đầu "
                                             "được chép sang phiếu bán: ")
                                  + boQua.join(QStringLiteral(", ")));
}

DV_PhieuBanVT::~DV_PhieuBanVT() = default;

void DV_PhieuBanVT::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the order
    // stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu bán phụ tùng")))
        return;
    QDialog::done(r);
}

void DV_PhieuBanVT::khoiTao()
{
    setWindowFlags(windowFlags() | Qt::Window);
    m_taiKhoan.reset(new TaiKhoan);
    m_danhMucVtpt.reset(new QSqlTableModel);
    m_phieu.reset(new PhieuBanVT);
    m_vtpt.reset(new TabVTPTGCModelPBVT);
    m_cho.reset(new PendingTables(PhieuBanVT::staticTableName(), QStringLiteral("PHIEUBANVTID"), {m_vtpt.get()}));
    // The completion, once known stored (also later, its answer lost), is
    // what the window holds: no save of it writes the order back as open.
    m_cho->setTakeOver([this](const QVariantHash &cot) {
        return PhieuChung::nhanHoanTat(cot, *m_phieu, &m_daHoanTat, ui->pushButtonUpdate);
    });
    m_vtptDelegate.reset(new RichTextDelegate);
    m_vtpt->setEditStrategy(QSqlTableModel::OnManualSubmit);
    setTables();
    m_docKhiMo.cot(m_vtpt.get());
    m_docKhiMo.danhMuc(m_danhMucVtpt.get(), QStringLiteral("DC_DANH_MUC_VTPT"));
    m_vtptDelegate->setModel(m_danhMucVtpt.get());
    m_vtptDelegate->setCompletionColumn(0);
    ui->labelTenDangNhap->setText(hoTenNguoiDung);

    // The amount fields only show the 64-bit figures of the lines.
    ui->doubleSpinBoxTongTienVtpt->setRange(-1e16, 1e16);
    ui->doubleSpinBoxTong->setRange(-1e16, 1e16);
    ui->doubleSpinBoxHoaHong->setRange(0, 0);

    ui->tableViewVTPTGC->setModel(m_vtpt.get());
    ui->tableViewVTPTGC->setItemDelegateForColumn(1, m_vtptDelegate.get());
    showMoneyFields(ui->tableViewVTPTGC);
    QHeaderView *header = ui->tableViewVTPTGC->verticalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &DV_PhieuBanVT::customMenuVtptRequested);

    m_menuDong = new QMenu(this);
    m_xoa = m_menuDong->addAction(QStringLiteral("Xóa"));
    connect(m_xoa, &QAction::triggered, this, &DV_PhieuBanVT::clickXoaVtpt);
    connect(m_vtpt.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuBanVT::tongTien);

    m_menuIn = new QMenu(this);
    m_menuIn->addAction(ui->actionPhieu_ban_PT);
    m_menuIn->addAction(ui->actionBang_du_toan_pt);
    ui->pushButtonXem->setMenu(m_menuIn);
    ui->tabWidget->setCurrentIndex(0);
}

void DV_PhieuBanVT::setFilters(bool select)
{
    QSqlField khoa(QStringLiteral("PHIEUBANVTID"), QVariant::String);
    khoa.setValue(maPhieu());
    const QString filter = QStringLiteral("PHIEUBANVTID = %1 and %2")
                               .arg(m_vtpt->database().driver()->formatValue(khoa),
                                    QStringLiteral("IS_VT_PHU_TUNG = true"));
    // Setting a filter re-reads a model that was read, dropping its pending
    // edits: only a changed filter is set.
    if (m_vtpt->filter() != filter)
        m_vtpt->setFilter(filter);
    if (select)
        Sql::select(m_vtpt.get());
}

void DV_PhieuBanVT::setTables()
{
    Sql::setTable(m_vtpt.get(), QStringLiteral("PHIEU_BAN_VT_CHI_TIET"));
}

QString DV_PhieuBanVT::maPhieu()
{
    return m_phieu->PHIEUBANVTID->toString();
}

void DV_PhieuBanVT::taoPhieuMoi()
{
    m_phieu->PHIEUBANVTID = newRowKey();
    QString loi;
    m_phieu->SOPHIEUID =
        nextDocumentCode(PhieuBanVT::staticTableName(), QStringLiteral("PB"), QStringLiteral("SOPHIEUID"), false, &loi);
    m_docKhiMo.so(m_phieu->SOPHIEUID->toString(), loi);
}

bool DV_PhieuBanVT::loadTheoSoPhieu(const QString &soPhieu)
{
    return hienPhieuDaLuu(PhieuChung::napTheo<PhieuBanVT>(*m_cho, QStringLiteral("SOPHIEUID"), soPhieu), true);
}

bool DV_PhieuBanVT::loadTheoID(const QString &maPhieuUuid)
{
    return hienPhieuDaLuu(PhieuChung::napTheo<PhieuBanVT>(*m_cho, QStringLiteral("PHIEUBANVTID"), maPhieuUuid), false);
}

bool DV_PhieuBanVT::hienPhieuDaLuu(std::unique_ptr<PhieuBanVT> phieu, bool theoSo)
{
    if (!phieu)
        return false;
    m_phieu = std::move(phieu);
    // Nothing of the saves of the order shown before counts for this one.
    m_cho->shown(*m_phieu);
    hienThiPhieu();
    setFilters(true);
    hienThiHoaHong();
    m_daLuu = true;
    m_daHoanTat = m_phieu->HOAN_TAT->toBool();
    if (theoSo) {
        m_coTheLuu = true;
        ui->pushButtonHoanThanh->setEnabled(true);
    }
    ui->pushButtonUpdate->setEnabled(m_coTheLuu && !m_daHoanTat);
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    return true;
}

void DV_PhieuBanVT::hienThiPhieu()
{
    PhieuBanVT &p = *m_phieu;
    XeSC *xe = p.BIEN_SO.get();
    PhieuChung::hienKhachVaXe(ui.get(), p, xe);
    // A vehicle without a purchase date shows the initial date, never the
    // previous order's.
    const QDate ngayMua = xe->NGAY_MUA->toDate();
    ui->dateEditNgayMuaXe->setDate(ngayMua.isValid() ? ngayMua : PhieuChung::kNgayDau);
    ui->lineEditTenCoVan->setText(p.TEN_CVDV->toString());
    ui->lineEditDienThoaiCoVan->setText(p.DIEN_THOAI_CVDV->toString());
    ui->textEditYcKh->setPlainText(p.YEU_CAU_KH->toString());
    PhieuChung::hienDauCacTruong(ui.get());
}

void DV_PhieuBanVT::hienThiHoaHong()
{
    // The figures of the lines as read, then the stored commission.
    PhieuChung::hienHoaHong(ui.get(), *m_phieu, [this] { tongTien(0); });
}

void DV_PhieuBanVT::on_lineEditSoPhieu_returnPressed()
{
    PhieuChung::moTheoSo(this, ui->lineEditSoPhieu, *m_cho, QStringLiteral("Phiếu bán phụ tùng"),
                         m_daLuu ? m_phieu->SOPHIEUID->toString() : QString(),
                         [this](const QString &so) { return loadTheoSoPhieu(so); });
}

bool DV_PhieuBanVT::khiChonXeSC(QString bienSo)
{
    return PhieuChung::datXeTheoBienSo(this, ui.get(), *m_phieu, bienSo);
}

void DV_PhieuBanVT::on_lineEditBienSoXe_returnPressed()
{
    khiChonXeSC(ui->lineEditBienSoXe->text());
}

void DV_PhieuBanVT::on_toolButtonTimBienSo_clicked()
{
    QPointer<ChonXeSC> chon = new ChonXeSC(this);
    chon->setAttribute(Qt::WA_DeleteOnClose);
    connect(chon, &ChonXeSC::chonSeSC, this, &DV_PhieuBanVT::khiChonXeSC);
    chon->exec();
}

void DV_PhieuBanVT::moTimKhachHang()
{
    // Modal with this dialog as parent: a parentless window could not be
    // used while this dialog runs modally.
    QPointer<TimKhachHang> tim = new TimKhachHang(this);
    tim->setAttribute(Qt::WA_DeleteOnClose);
    connect(tim, &BaseFind::sendData, this, &DV_PhieuBanVT::loadTuMaKhachHang);
    tim->exec();
}

void DV_PhieuBanVT::loadTuMaKhachHang(QVariant khId)
{
    m_phieu->KHID = khId;
    ui->lineEditMaKh->setText(khId.toString());
    KhachHang *kh = m_phieu->KHID.get();
    ui->lineEditTenKh->setText(kh->TEN->toString());
    ui->lineEditDiaChiKh->setText(kh->diaChiDayDu());
    ui->lineEditDienThoaKh->setText(kh->DIEN_THOAI->toString());
    ui->lineEditFaxKh->setText(kh->FAX->toString());
    ui->lineEditMstKh->setText(kh->MST->toString());
    ui->lineEditTenNLH->setText(kh->getTenNguoiLienHe());
    ui->lineEditDienThoaiNLH->setText(kh->DIEN_THOAI_NLH->toString());
}

void DV_PhieuBanVT::on_pushButtonUpdate_clicked()
{
    if (luuPhieu())
        PhieuChung::baoDaLuuCungGhiChu(this, QStringLiteral("Phiếu bán phụ tùng"));
}

bool DV_PhieuBanVT::luuPhieu()
{
    if (!m_coTheLuu || m_daHoanTat)
        return false;
    // A line without its part cannot be stored (the part is half of its
    // key): it is named before anything is written.
    const QList<int> chuaCoMa = m_vtpt->dongChuaCoMa();
    if (!chuaCoMa.isEmpty()) {
        QStringList dong;
        for (int d : chuaCoMa)
            dong << QString::number(d);
        const PhieuChung::LoiLuu loi = loiLuuPhieuBan();
        Notifier::warning(this, m_daLuu ? loi.tieuDeSua : loi.tieuDeThem,
                          QStringLiteral("Dòng %1 chưa có mã phụ tùng: xin nhập mã phụ tùng hoặc xóa dòng đó.")
                              .arg(dong.join(QStringLiteral(", ")))
                              + QStringLiteral("\n\n") + PhieuChung::chuaLuuGi());
        return false;
    }
    PhieuBanVT &p = *m_phieu;
    PhieuChung::ghiKhachHang(ui.get(), p);
    p.CO_CHI_HH = ui->checkBoxCoChihoaHong->isChecked();
    p.HOA_HONG_THUC_CHI = QVariant::fromValue<qlonglong>(qint64(ui->doubleSpinBoxHoaHong->value()));
    p.YEU_CAU_KH = ui->textEditYcKh->document()->toRawText();

    if (!m_daLuu) {
        // The adviser is stored with the first insert.
        p.TEN_CVDV = ui->lineEditTenCoVan->text();
        p.DIEN_THOAI_CVDV = ui->lineEditDienThoaiCoVan->text();
    }
    // The filter before the save: the lines are read again under it.
    setFilters(false);
    // The header and its lines in one transaction: the total is stored with
    // the lines it adds up, or nothing is.
    if (!PhieuChung::luuPhieuVaDong(
            this, p, p.SOPHIEUID, m_daLuu, maPhieu(),
            DocumentSeries{PhieuBanVT::staticTableName(), QStringLiteral("PB"), QStringLiteral("SOPHIEUID")},
            loiLuuPhieuBan(), *m_cho, {PhieuChung::bangCuaTab(ui->tableViewVTPTGC, m_vtpt.get())},
            // The order's figures from exactly the lines this save writes.
            [this, &p] { PhieuChung::ghiTongTienKhiLuu(p, {m_vtpt.get()}, tinhTong()); }))
        return false;
    if (!m_daLuu) {
        m_daLuu = true;
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
        ui->pushButtonHoanThanh->setEnabled(true);
    }
    return true;
}

void DV_PhieuBanVT::themDong()
{
    const int row = m_vtpt->rowCount();
    const bool added = m_vtpt->insertRows(row, 1);
    qCDebug(lcLineEdits) << added;
    const QVariant vat = thamSo ? QVariant(double(thamSo->VAT)) : QVariant();
    const QList<QPair<int, QVariant>> cells{{0, maPhieu()}, {10, vat},   {4, 1},      {17, false},
                                            {6, false},     {18, true},  {19, false}, {20, false}};
    for (const auto &c : cells)
        m_vtpt->setData(m_vtpt->index(row, c.first), c.second, Qt::EditRole);
}

void DV_PhieuBanVT::on_toolButtonInsert_clicked()
{
    themDong();
}

void DV_PhieuBanVT::customMenuVtptRequested(QPoint pos)
{
    QTableView *v = ui->tableViewVTPTGC;
    m_menuDong->popup(v->viewport()->mapToGlobal(pos));
    const QModelIndex index = v->indexAt(pos);
    v->setCurrentIndex(index);
    // A locked line's cells cannot become current: "Xóa" acts on the row
    // under the pointer all the same.
    m_dongMenu = index.row();
}

void DV_PhieuBanVT::clickXoaVtpt()
{
    const int row = m_dongMenu >= 0 ? m_dongMenu : ui->tableViewVTPTGC->currentIndex().row();
    m_dongMenu = -1;
    if (row < 0 || row >= m_vtpt->rowCount())
        return;
    const QString vtpt = m_vtpt->index(row, 1).data(Qt::DisplayRole).toString();
    if (m_phieu->kiemTraXuatKho(vtpt))
        return;
    m_vtpt->removeRows(row, 1);
    // A removed line no longer counts.
    tongTien(0);
}

void DV_PhieuBanVT::clickXoaCld() {}
void DV_PhieuBanVT::clickXoaCldDong() {}
void DV_PhieuBanVT::clickXoaVtd() {}
void DV_PhieuBanVT::clickXoaCldSon() {}
void DV_PhieuBanVT::clickXoaVts() {}

void DV_PhieuBanVT::onRecordSelected(QSqlRecord record)
{
    qDebug() << record;
}

void DV_PhieuBanVT::on_toolButtonThemCldSon_clicked() {}
void DV_PhieuBanVT::on_tabWidget_destroyed() {}
void DV_PhieuBanVT::on_DV_PhieuBanVT_accepted() {}
void DV_PhieuBanVT::on_lineEditMaKh_returnPressed() {}

void DV_PhieuBanVT::on_pushButtonChuyenhToPhieuSC_clicked()
{
    setFilters(false);
}

void DV_PhieuBanVT::keyPressEvent(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    QTableView *v = ui->tableViewVTPTGC;
    if (event->matches(QKeySequence::Italic) && v->hasFocus()) {
        themDong();
    } else if (event->matches(QKeySequence::Find)) {
        if (v->hasFocus() && v->currentIndex().column() == 1) {
            QPointer<TimVtpt> tim = new TimVtpt(this);
            tim->setAttribute(Qt::WA_DeleteOnClose);
            connect(tim, &BaseFind::sendData, this, &DV_PhieuBanVT::nhanDuLieuVtptID);
            tim->exec();
        } else if (ui->lineEditMaKh->hasFocus()) {
            moTimKhachHang();
        }
    }
}

void DV_PhieuBanVT::nhanDuLieuVtptID(QVariant vtptId)
{
    const QModelIndex cur = ui->tableViewVTPTGC->currentIndex();
    if (cur.isValid() && cur.data(Qt::DisplayRole).isNull()) {
        // The line model refuses a part that is already on the order.
        m_vtpt->setData(m_vtpt->index(cur.row(), 1), vtptId);
        m_vtpt->submit();
        return;
    }
    if (m_vtpt->rowsWithKey(vtptId.toString(), true) > 0)
        return;
    qCDebug(lcLineEdits) << "Khong tim thay id " << vtptId;
    themDong();
    m_vtpt->setData(m_vtpt->index(m_vtpt->rowCount() - 1, 1), vtptId);
    m_vtpt->submit();
}

TongTienDichVu DV_PhieuBanVT::tinhTong()
{
    // The figures straight from the line model, 64-bit.
    const qint64 tien = m_vtpt->tinhTongTien();
    return tinhTongTienDichVu({tien}, {m_vtpt->tongGiaVon()}, ThamSoHoaHong::hienTai(),
                              ui->checkBoxCoChihoaHong->isChecked());
}

void DV_PhieuBanVT::tongTien(int)
{
    // The fields only show the figures.
    const TongTienDichVu kq = tinhTong();
    ui->doubleSpinBoxTongTienVtpt->setValue(double(kq.tongTien));
    m_tongTien = kq.tongTien;
    m_giaVon = kq.tongGiaVon;
    PhieuChung::hienTongTien(ui.get(), *m_phieu, kq);
}

void DV_PhieuBanVT::on_checkBoxCoChihoaHong_toggled(bool checked)
{
    PhieuChung::datHoaHong(ui->doubleSpinBoxHoaHong,
                           hopHoaHong(checked, m_phieu->HOA_HONG_CO_THE->toLongLong(), ThamSoHoaHong::hienTai()));
}

void DV_PhieuBanVT::on_pushButtonHoanThanh_clicked()
{
    // A completed sale stays as it was completed and printed: nothing in the
    // dialog is stored, and the user is told so.
    if (m_daHoanTat) {
        PhieuChung::baoDaHoanTat(this, QStringLiteral("Phiếu bán phụ tùng"));
        return;
    }
    // Pending edits first: the check reads the stored lines.
    if (!luuPhieu())
        return;
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "SELECT PHIEU_BAN_VT_CHI_TIET.VTPTID,PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG FROM PHIEU_BAN_VT_CHI_TIET LEFT JOIN "
        "PHK_NHAP_XUAT_CHI_TIET on PHK_NHAP_XUAT_CHI_TIET.PHIEUBANVTID = PHIEU_BAN_VT_CHI_TIET.PHIEUBANVTID where "
        "PHIEU_BAN_VT_CHI_TIET.PHIEUBANVTID = :ma and PHIEU_BAN_VT_CHI_TIET.IS_NO_KHACH = false and "
        "(PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG is null or PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG  = false )"));
    q.bindValue(QStringLiteral(":ma"), maPhieu());
    if (PhieuChung::coHangChuaXuat(this, q))
        return;
    if (!Notifier::ask(nullptr, tr("Hoàn tất phiếu bán phụ tùng"),
                       tr("Bạn có chắc muốn hoàn tất phiếu bán phụ tùng này không?"), {tr("Có!"), tr("Không")}))
        return;
    // The date of the first completion stays. A write of the order outside
    // its save, from the version this window holds.
    const bool ngayMoi = m_phieu->NGAY_HOAN_TAT->isNull();
    // Once it is stored (at once, or found stored later, its answer lost),
    // the record follows and the dialog no longer saves (PhieuChung::nhanHoanTat,
    // the take-over of khoiTao).
    PhieuChung::hoanTatPhieu(this, *m_cho, ui->pushButtonHoanThanh->text(), [&](QString *loi) {
        m_cho->noteHeader(PhieuChung::cotHoanTat(ngayMoi));
        return PhieuDonHangSql::daChay(m_phieu->setHoanTat(true, ngayMoi), m_phieu->query, loi);
    });
}

void DV_PhieuBanVT::on_actionBang_du_toan_pt_triggered()
{
    PhieuBanVT::inDuToan(maPhieu());
}

void DV_PhieuBanVT::on_actionPhieu_ban_PT_triggered()
{
    PhieuBanVT::inPhieuDeNghiXuat(maPhieu());
}
