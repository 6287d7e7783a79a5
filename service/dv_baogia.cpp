/*
 * Runs the service quotation dialog. On opening it reads the lookup catalogues and the six line
 * tabs' columns through m_docKhiMo, then either loads an existing quotation or starts a new one
 * with a fresh key and document number. The six tabs are addressed by one index through view() and
 * model(), and the per-tab menus, delete actions, add buttons and totals all reach shared methods
 * with that index. Saving goes through PhieuChung with m_cho, which puts pending lines back on
 * rollback and holds the dialog open while a save's outcome is owed. m_coTheLuu gates saving,
 * printing and the conversions.
 */
#include "dv_baogia.h"
#include "ui_dv_baogia.h"

#include "chonxesc.h"
#include "xetheobienso.h"
#include "comboboxdelegate.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "dv_phieubanvt.h"
#include "dv_phieuchung.h"
#include "dv_phieusc.h"
#include "gridformat.h"
#include "loginstate.h"
#include "modellookup.h"
#include "notifier.h"
#include "phieubaogia.h"
#include "richtextdelegate.h"
#include "tabclddongmodelbg.h"
#include "tabcldmodelbg.h"
#include "taikhoan.h"
#include "tabvtdsmodel.h"
#include "tabvtptgcmodel.h"
#include "thamso.h"
#include "tongtiendichvu.h"
#include "loadfailure.h"

#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlTableModel>

namespace {

// Appends one empty row to a model.
[[maybe_unused]] void themDongTrong(QAbstractItemModel *model)
{
    model->insertRows(model->rowCount(), 1);
}

} // namespace

DV_BaoGia::DV_BaoGia(const QString &maPhieuUuid, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_BaoGia)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);

    taiKhoan.reset(new TaiKhoan);
    // A default-constructed QSqlDatabase makes each catalogue model use the default connection.
    m_maSC = new QSqlTableModel(this, QSqlDatabase());
    m_vtpt = new QSqlTableModel(this, QSqlDatabase());
    m_congLD = new QSqlTableModel(this, QSqlDatabase());
    m_toSC = new QSqlTableModel(this, QSqlDatabase());
    m_dinhMucDS = new QSqlTableModel(this, QSqlDatabase());
    m_loaiCV = new QSqlTableModel(this, QSqlDatabase());
    m_vtptDelegate = new RichTextDelegate(this);
    new RichTextDelegate(m_vtptDelegate);
    m_congLdDelegate = new RichTextDelegate(this);
    m_dinhMucDelegate = new RichTextDelegate(this);
    m_loaiCvDelegate = new RichTextDelegate(this);
    m_maScDelegate = new ComboboxDelegate(this);
    m_maScDsDelegate = new ComboboxDelegate(this);
    m_toScDelegate = new ComboboxDelegate(this);
    phieuBaoGia.reset(new PhieuBaoGia);
    // m_cho is built from the table name, the key column and the six tab models, so it can track
    // their pending rows.
    m_cho.reset(new PendingTables(PhieuBaoGia::staticTableName(), QStringLiteral("PHIEUBAOGIAID"), phieuBaoGia->cacTab()));
    for (QMenu *&menu : m_menus)
        menu = new QMenu(this);
    m_menuIn = new QMenu(this);
    // Six delete actions, one per tab's context menu, in tab index order.
    for (int tab = 0; tab < 6; ++tab) {
        m_xoa[tab] = new QAction(QStringLiteral("Xóa"), this);
        m_menus[tab]->addAction(m_xoa[tab]);
    }
    m_menuIn->addAction(ui->actionPhieu_bao_gia);

    // A failed read does not stop the others, so every catalogue still gets its table set. Only
    // the first reason is shown later.
    m_docKhiMo.danhMuc(m_toSC, QStringLiteral("TO_SUA_CHUA"));
    m_docKhiMo.danhMuc(m_maSC, QStringLiteral("MA_SC"));
    m_docKhiMo.danhMuc(m_congLD, QStringLiteral("DANH_MUC_CONG_LD"));
    m_docKhiMo.danhMuc(m_vtpt, QStringLiteral("DC_DANH_MUC_VTPT"));
    m_docKhiMo.danhMuc(m_loaiCV, QStringLiteral("LOAI_CONG_VIEC"));
    m_docKhiMo.danhMuc(m_dinhMucDS, QStringLiteral("DINH_MUC_DONG_SON"));
    // For the tab models only the columns are checked here; their rows are read when a quotation
    // is loaded.
    for (int tab = 0; tab < 6; ++tab)
        m_docKhiMo.cot(model(tab));

    m_vtptDelegate->setModel(m_vtpt);
    m_vtptDelegate->setCompletionColumn(0);
    m_congLdDelegate->setModel(m_congLD);
    m_congLdDelegate->setCompletionColumn(0);
    m_dinhMucDelegate->setModel(m_dinhMucDS);
    m_loaiCvDelegate->setModel(m_loaiCV);
    m_loaiCvDelegate->setCompletionColumn(0);
    for (ComboboxDelegate *d : {m_maScDelegate, m_maScDsDelegate})
        d->setModel(m_maSC);
    m_toScDelegate->setModel(m_toSC);
    // The combobox delegates show column 1 and write column 0, so a line stores the catalogue key
    // while the user sees its name.
    for (ComboboxDelegate *d : {m_maScDelegate, m_maScDsDelegate, m_toScDelegate}) {
        d->setDisplayColumn(1);
        d->setKeyColumn(0);
    }
    ui->labelTenDangNhap->setText(hoTenNguoiDung);
    ui->comboBoxLoaiCv->setModel(m_loaiCV);
    ui->comboBoxLoaiCv->setModelColumn(1);

    // An existing quotation is refused before any load is tried if an opening read failed. A
    // failed load warns, disables saving and is then refused through LoadFailure.
    if (!maPhieuUuid.isEmpty()) {
        if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu báo giá"))) {
            choPhepLuu(false);
        } else if (!loadTheoMaPhieu(maPhieuUuid)) {
            Notifier::warning(this, QStringLiteral("Không load được phiếu báo giá"),
                              QStringLiteral("Không thể load được phiếu báo giá lúc này. Xin thử lại sau"));
            choPhepLuu(false);
            LoadFailure::refuse(this);
        }
    } else {
        daLuu = false;
        ui->pushButtonUpdate->setText(QStringLiteral("Thêm mới"));
        // This runs before the refusal check because the number it reads is one of the reads
        // m_docKhiMo judges.
        taoPhieuMoi();
        // Without its lists and columns a new quotation would take lines it
        // cannot store.
        if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu báo giá mới")))
            choPhepLuu(false);
        // A new quotation starts with the signed-in user as adviser and today's date, TINH_TRANG
        // true and HOAN_TAT false. Its note comes from thamSo when that is set, and is empty
        // otherwise.
        taiKhoan->loadAccount(tenDangNhap);
        PhieuBaoGia &p = *phieuBaoGia;
        p.USERNAME = tenDangNhap;
        ui->lineEditTenCoVan->setText(hoTenNguoiDung);
        ui->lineEditDienThoaiCoVan->setText(taiKhoan->tel);
        ui->dateEditNgayBG->setDate(QDate::currentDate());
        p.TINH_TRANG = true;
        p.DIEN_THOAI_CVDV = taiKhoan->tel;
        p.TEN_CVDV = hoTenNguoiDung;
        p.HOAN_TAT = false;
        p.LUU_Y = thamSo ? thamSo->DV_GHI_CHU_BAO_GIA : QString();
    }

    // These member-function tables share the tab index order of view() and model(), so one loop
    // can wire each tab's header menu and delete action.
    void (DV_BaoGia::*menu[6])(QPoint) = {
        &DV_BaoGia::customMenuVtptRequested, &DV_BaoGia::customMenuCldRequested,
        &DV_BaoGia::customMenuCldDongtRequested, &DV_BaoGia::customMenuVtdRequested,
        &DV_BaoGia::customMenuCldSonRequested, &DV_BaoGia::customMenuVtsRequested};
    void (DV_BaoGia::*xoa[6])() = {&DV_BaoGia::clickXoaVtpt, &DV_BaoGia::clickXoaCld, &DV_BaoGia::clickXoaCldDong,
                                    &DV_BaoGia::clickXoaVtd, &DV_BaoGia::clickXoaCldSon, &DV_BaoGia::clickXoaVts};
    for (int tab = 0; tab < 6; ++tab) {
        view(tab)->setModel(model(tab));
        QHeaderView *header = view(tab)->verticalHeader();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, menu[tab]);
        connect(m_xoa[tab], &QAction::triggered, this, xoa[tab]);
    }
    // Column numbers are positions in each tab model. The same delegate instance serves several
    // views, so those views share one catalogue.
    ui->tableViewVTPTGC->setItemDelegateForColumn(3, m_vtptDelegate);
    ui->tableViewVtDong->setItemDelegateForColumn(3, m_vtptDelegate);
    ui->tableViewVts->setItemDelegateForColumn(3, m_vtptDelegate);
    ui->tableViewCld->setItemDelegateForColumn(3, m_congLdDelegate);
    ui->tableViewCldDong->setItemDelegateForColumn(4, m_dinhMucDelegate);
    ui->tableViewCldSon->setItemDelegateForColumn(4, m_dinhMucDelegate);
    ui->tableViewVTPTGC->setItemDelegateForColumn(2, m_maScDelegate);
    ui->tableViewCld->setItemDelegateForColumn(2, m_maScDelegate);
    ui->tableViewCldDong->setItemDelegateForColumn(2, m_maScDsDelegate);
    ui->tableViewCldSon->setItemDelegateForColumn(2, m_maScDsDelegate);
    ui->tableViewCldDong->setItemDelegateForColumn(3, m_toScDelegate);
    ui->tableViewCldSon->setItemDelegateForColumn(3, m_toScDelegate);
    ui->tableViewCld->setItemDelegateForColumn(9, m_toScDelegate);
    for (int tab = 0; tab < 6; ++tab)
        showMoneyFields(view(tab));

    // static_cast requires every tab model to be a ServiceLineModel. Any line total that changes
    // recomputes all of the totals.
    for (int tab = 0; tab < 6; ++tab)
        connect(static_cast<ServiceLineModel *>(model(tab)), &ServiceLineModel::thanhTienThayDoi, this,
                &DV_BaoGia::tongTien);

    ui->pushButtonXem->setMenu(m_menuIn);
}

DV_BaoGia::~DV_BaoGia()
{
    // The views let go of the line models before the record deletes them.
    for (int tab = 0; tab < 6; ++tab)
        view(tab)->setModel(nullptr);
}

void DV_BaoGia::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the
    // quotation stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu báo giá")))
        return;
    QDialog::done(r);
}

QTableView *DV_BaoGia::view(int tab) const
{
    // There is no bounds check, so tab must be in the range 0 to 5. The order must match model(),
    // the constructor's tables and themDong.
    QTableView *views[6] = {ui->tableViewVTPTGC, ui->tableViewCld,    ui->tableViewCldDong,
                            ui->tableViewVtDong, ui->tableViewCldSon, ui->tableViewVts};
    return views[tab];
}

QSqlTableModel *DV_BaoGia::model(int tab) const
{
    // cacTab() supplies the models in the same tab order as views; at() requires the index to be
    // in range.
    return phieuBaoGia->cacTab().at(tab);
}

QString DV_BaoGia::maPhieu()
{
    return phieuBaoGia->PHIEUBAOGIAID->toString();
}

void DV_BaoGia::taoPhieuMoi()
{
    // A new row key, then the next number in the BG series. An empty number together with loi
    // records the failure in m_docKhiMo.
    phieuBaoGia->PHIEUBAOGIAID = newRowKey();
    QString loi;
    phieuBaoGia->SOPHIEUID =
        nextDocumentCode(PhieuBaoGia::staticTableName(), QStringLiteral("BG"), QStringLiteral("SOPHIEUID"), false, &loi);
    m_docKhiMo.so(phieuBaoGia->SOPHIEUID->toString(), loi);
}

bool DV_BaoGia::loadTheoSoPhieu(const QString &soPhieu)
{
    return napPhieu(QStringLiteral("SOPHIEUID"), soPhieu);
}

bool DV_BaoGia::loadTheoMaPhieu(const QString &maPhieuUuid)
{
    return napPhieu(QStringLiteral("PHIEUBAOGIAID"), maPhieuUuid);
}

// cot is one of the two program constants above; the value is bound.
bool DV_BaoGia::napPhieu(const QString &cot, const QString &giaTri)
{
    // Looked up first, with the version it is read at, so that a number or
    // key that finds nothing leaves the quotation on screen as it was.
    if (!m_cho->readVersion(cot, giaTri))
        return false;
    // The key found by the lookup is used, so a lookup by number still loads by PHIEUBAOGIAID.
    const QVariant khoa = m_cho->readKey();
    PhieuBaoGia &p = *phieuBaoGia;
    if (!p.load(DQWhere(QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("="), khoa.toString())))
        return false;
    // Nothing of the saves of the quotation shown before counts for this one.
    m_cho->shown(p);
    hienThiPhieu();
    p.locTheoPhieu(true);
    ui->doubleSpinBoxTong->setValue(p.TONG_TIEN->toDouble());
    daLuu = true;
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    choPhepLuu(true);
    // The stored commission, within what the lines allow now.
    {
        // Blocking signals stops the toggled slot from recomputing the commission box while the
        // stored flag is set.
        const QSignalBlocker chan(ui->checkBoxCoChihoaHong);
        ui->checkBoxCoChihoaHong->setChecked(p.CO_CHI_HH->toBool());
    }
    // Totals are computed first, and the stored actual commission is set after them, so the stored
    // figure is the one left shown.
    tongTien(0);
    ui->doubleSpinBoxHoaHong->setValue(p.HOA_HONG_THUC_CHI->toDouble());
    return true;
}

void DV_BaoGia::choPhepLuu(bool coThe)
{
    // The save, print and convert slots also check m_coTheLuu themselves, so disabled widgets are
    // not the only guard.
    m_coTheLuu = coThe;
    for (QWidget *w : {static_cast<QWidget *>(ui->pushButtonUpdate), static_cast<QWidget *>(ui->pushButtonXem),
                       static_cast<QWidget *>(ui->pushButton_3),
                       static_cast<QWidget *>(ui->pushButtonChuyenhToPhieuSC)})
        w->setEnabled(coThe);
    ui->actionPhieu_bao_gia->setEnabled(coThe);
}

void DV_BaoGia::hienThiPhieu()
{
    PhieuBaoGia &p = *phieuBaoGia;
    // When the plate record is not loaded, an empty XeSC is shown instead, so the display code
    // always has a vehicle to read.
    XeSC trong;
    XeSC *xe = p.BIEN_SO.get();
    if (!p.BIEN_SO.isLoaded())
        xe = &trong;
    PhieuChung::hienKhachVaXe(ui.get(), p, xe);
    // An invalid purchase date shows as PhieuChung::kNgayDau.
    ui->dateEditNgayMuaXe->setDate(xe->NGAY_MUA->toDate().isValid() ? xe->NGAY_MUA->toDate() : PhieuChung::kNgayDau);
    ui->lineEditTenCoVan->setText(p.TEN_CVDV->toString());
    ui->lineEditDienThoaiCoVan->setText(p.DIEN_THOAI_CVDV->toString());
    ui->comboBoxLoaiCv->setCurrentIndex(
        findRowByValue(m_loaiCV, p.LOAICONGVIECID->toString(), QStringLiteral("LOAICONGVIECID")));
    ui->textEditYeuCauKH->setPlainText(p.YEU_CAU_KH->toString());
    ui->spinBoxSoKmHt->setValue(p.SO_KM_MOI->toInt());
}

bool DV_BaoGia::khiChonXeSC(QString bienSo)
{
    return PhieuChung::datXeTheoBienSo(this, ui.get(), *phieuBaoGia, bienSo);
}

void DV_BaoGia::on_toolButtonTimBienSo_clicked()
{
    // WA_DeleteOnClose frees the chooser once it closes. Its chonSeSC signal applies the chosen
    // plate through khiChonXeSC.
    auto *chon = new ChonXeSC(this);
    chon->setAttribute(Qt::WA_DeleteOnClose);
    connect(chon, &ChonXeSC::chonSeSC, this, &DV_BaoGia::khiChonXeSC);
    chon->exec();
}

void DV_BaoGia::on_lineEditBienSoXe_returnPressed()
{
    khiChonXeSC(ui->lineEditBienSoXe->text());
}

void DV_BaoGia::on_lineEditSoPhieu_returnPressed()
{
    // The current number is passed only once the quotation is saved; an unsaved one passes an
    // empty string.
    PhieuChung::moTheoSo(this, ui->lineEditSoPhieu, *m_cho, QStringLiteral("Phiếu báo giá"),
                         daLuu ? phieuBaoGia->SOPHIEUID->toString() : QString(),
                         [this](const QString &so) { return loadTheoSoPhieu(so); });
}

void DV_BaoGia::on_pushButtonUpdate_clicked()
{
    if (!m_coTheLuu)
        return;
    PhieuBaoGia &p = *phieuBaoGia;
    p.SO_KM_MOI = ui->spinBoxSoKmHt->value();
    PhieuChung::ghiKhachHang(ui.get(), p);
    p.CO_CHI_HH = ui->checkBoxCoChihoaHong->isChecked();
    // The commission is stored as a whole number by truncation, so 1500.7 becomes 1500.
    p.HOA_HONG_THUC_CHI = QVariant::fromValue<qlonglong>(qlonglong(ui->doubleSpinBoxHoaHong->value()));
    const int loai = ui->comboBoxLoaiCv->currentIndex();
    // With no job type selected (index -1), the stored job type and its name are left as they
    // were.
    if (loai >= 0) {
        p.LOAICONGVIECID = m_loaiCV->index(loai, 0).data(Qt::DisplayRole);
        p.TEN_LOAI_CV = m_loaiCV->index(loai, 1).data(Qt::DisplayRole);
    }
    p.YEU_CAU_KH = ui->textEditYeuCauKH->toPlainText();

    // The tabs keep this quotation's filter; a tab never read only takes it
    // for the re-read after the commit, keeping its pending rows.
    p.locTheoPhieu(false);
    // Adviser, phone and date come from the screen only on the first insert; an existing quotation
    // keeps its stored values.
    if (!daLuu) {
        p.TEN_CVDV = ui->lineEditTenCoVan->text();
        p.DIEN_THOAI_CVDV = ui->lineEditDienThoaiCoVan->text();
        p.NGAY_BAO_GIA = ui->dateEditNgayBG->date();
    }
    QList<PhieuChung::BangDong> bang;
    // One entry per tab, in tab index order.
    for (int tab = 0; tab < 6; ++tab)
        bang << PhieuChung::bangCuaTab(view(tab), model(tab));
    PhieuChung::LoiLuu loi{QStringLiteral("Lỗi cập nhật"), QStringLiteral("Lỗi cập nhật phiếu báo giá "),
                           QStringLiteral("Lỗi thêm phiếu báo giá"), QStringLiteral("Không thể thêm phiếu báo giá ")};
    loi.loaiPhieu = QStringLiteral("phiếu báo giá");
    if (!PhieuChung::luuPhieuVaDong(
            this, p, p.SOPHIEUID, daLuu, maPhieu(),
            DocumentSeries{PhieuBaoGia::staticTableName(), QStringLiteral("BG"), QStringLiteral("SOPHIEUID")}, loi,
            *m_cho, bang,
            // The quotation's figures from exactly the lines this save writes.
            [this, &p] {
                // tinhTong needs the array to fill, but only its result is written to the
                // quotation here.
                qint64 tien[6];
                PhieuChung::ghiTongTienKhiLuu(p, p.cacTab(), tinhTong(tien));
            }))
        return;
    // If luuPhieuVaDong failed, the method has already returned, so daLuu only becomes true after
    // a successful first insert. Later saves then update.
    if (!daLuu) {
        daLuu = true;
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    }
    p.locTheoPhieu(false);
}

TongTienDichVu DV_BaoGia::tinhTong(qint64 (&tien)[6])
{
    PhieuBaoGia &p = *phieuBaoGia;
    // The totals use their own order, not the tab index: 3 is the paint labour model and 4 the
    // body materials. The boxes in tongTien follow the same order.
    ServiceLineModel *tinh[6] = {p.modelVtpt.get(),    p.modelCld.get(), p.modelCldDong.get(),
                                 p.modelCldSon.get(), p.modelVtd.get(), p.modelVts.get()};
    for (int i = 0; i < 6; ++i)
        tien[i] = tinh[i]->tinhTongTien();
    // The material tabs count in the cost but not in the total.
    return tinhTongTienDichVu(
        {tien[0], tien[1], tien[2], tien[3]},
        {p.modelVtpt->tongGiaVon(), p.modelVtd->tongGiaVon(), p.modelVts->tongGiaVon(), p.modelCld->tongGiaVon(),
         p.modelCldDong->tongGiaVon(), p.modelCldSon->tongGiaVon()},
        ThamSoHoaHong::hienTai(), ui->checkBoxCoChihoaHong->isChecked());
}

void DV_BaoGia::tongTien(int)
{
    PhieuBaoGia &p = *phieuBaoGia;
    QDoubleSpinBox *hop[6] = {ui->doubleSpinBoxTongTienVtpt, ui->doubleSpinBoxTongTienCld,
                              ui->doubleSpinBoxTongTienScd,  ui->doubleSpinBoxTongTienScs,
                              ui->doubleSpinBoxTongTienVtd,  ui->doubleSpinBoxTongTienVts};
    qint64 tien[6];
    const TongTienDichVu kq = tinhTong(tien);
    // Each tab's sum goes to its box, in the order tinhTong filled them.
    for (int i = 0; i < 6; ++i)
        hop[i]->setValue(double(tien[i]));
    tongTienPhieu = kq.tongTien;
    tongGiaVonPhieu = kq.tongGiaVon;
    PhieuChung::hienTongTien(ui.get(), p, kq);
}

void DV_BaoGia::on_checkBoxCoChihoaHong_toggled(bool checked)
{
    // The box gets what hopHoaHong derives from the checkbox, the quotation's HOA_HONG_CO_THE and
    // the current parameters.
    PhieuChung::datHoaHong(ui->doubleSpinBoxHoaHong,
                           hopHoaHong(checked, phieuBaoGia->HOA_HONG_CO_THE->toLongLong(), ThamSoHoaHong::hienTai()));
}

void DV_BaoGia::themDong(int tab)
{
    PhieuBaoGia &p = *phieuBaoGia;
    switch (tab) {
    case 0: p.themVtpt(); break;
    case 1: p.themCld(); break;
    case 2: p.themCldDong(); break;
    case 3: p.themVtd(); break;
    case 4: p.themCldSon(); break;
    // The default branch takes index 5 and any other value.
    default: p.themVts(); break;
    }
}

void DV_BaoGia::on_toolButtonInsert_clicked() { themDong(0); }
void DV_BaoGia::on_toolButtonThemCongLd_clicked() { themDong(1); }
void DV_BaoGia::on_toolButtonThemCldDong_clicked() { themDong(2); }
void DV_BaoGia::on_toolButtonThemVtd_clicked() { themDong(3); }
void DV_BaoGia::on_toolButtonThemCldSon_clicked() { themDong(4); }
void DV_BaoGia::on_toolButtonThemVts_clicked() { themDong(5); }

void DV_BaoGia::moMenu(int tab, const QPoint &pos)
{
    QTableView *v = view(tab);
    QHeaderView *header = v->verticalHeader();
    // popup returns at once, so the clicked row becomes current while the menu is open, and Delete
    // then acts on that row.
    m_menus[tab]->popup(header->mapToGlobal(pos));
    // logicalIndexAt gives -1 below the last row, leaving the selection as it was. The current
    // column is kept, or 0 when there is none.
    const int row = header->logicalIndexAt(pos);
    if (row >= 0)
        v->setCurrentIndex(model(tab)->index(row, qMax(0, v->currentIndex().column())));
}

void DV_BaoGia::customMenuVtptRequested(QPoint pos) { moMenu(0, pos); }
void DV_BaoGia::customMenuCldRequested(QPoint pos) { moMenu(1, pos); }
void DV_BaoGia::customMenuCldDongtRequested(QPoint pos) { moMenu(2, pos); }
void DV_BaoGia::customMenuVtdRequested(QPoint pos) { moMenu(3, pos); }
void DV_BaoGia::customMenuCldSonRequested(QPoint pos) { moMenu(4, pos); }
void DV_BaoGia::customMenuVtsRequested(QPoint pos) { moMenu(5, pos); }

void DV_BaoGia::xoaDong(int tab)
{
    const int row = view(tab)->currentIndex().row();
    // With no current row nothing is removed. After a removal the totals are recomputed.
    if (row < 0)
        return;
    model(tab)->removeRows(row, 1);
    tongTien(0);
}

void DV_BaoGia::clickXoaVtpt() { xoaDong(0); }
void DV_BaoGia::clickXoaCld() { xoaDong(1); }
void DV_BaoGia::clickXoaCldDong() { xoaDong(2); }
void DV_BaoGia::clickXoaVtd() { xoaDong(3); }
void DV_BaoGia::clickXoaCldSon() { xoaDong(4); }
void DV_BaoGia::clickXoaVts() { xoaDong(5); }

void DV_BaoGia::keyPressEvent(QKeyEvent *event)
{
    // Only Ctrl+I: no other key reaches the dialog's own handling, so Escape
    // does not close it and Enter presses no button.
    if (event->type() != QEvent::KeyPress || !event->matches(QKeySequence::Italic))
        return;
    for (int tab = 0; tab < 6; ++tab) {
        if (view(tab)->hasFocus()) {
            themDong(tab);
            break;
        }
    }
}

void DV_BaoGia::on_pushButtonChuyenhToPhieuSC_clicked()
{
    if (!m_coTheLuu)
        return;
    // The repair order dialog is built from this quotation, runs modally and is deleted when it
    // closes. The parts sale below works the same way.
    auto *dlg = new DV_PhieuSC(phieuBaoGia.get(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
}

void DV_BaoGia::on_pushButton_3_clicked()
{
    if (!m_coTheLuu)
        return;
    auto *dlg = new DV_PhieuBanVT(phieuBaoGia.get(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
}

void DV_BaoGia::on_actionPhieu_bao_gia_triggered()
{
    if (!m_coTheLuu)
        return;
    // Prints by this quotation's key.
    phieuBaoGia->inPhieuBaoGia(maPhieu());
}

void DV_BaoGia::onRecordSelected(QSqlRecord record)
{
    qDebug() << record;
}

void DV_BaoGia::on_tabWidget_destroyed() {}
void DV_BaoGia::on_DV_BaoGia_accepted() {}
