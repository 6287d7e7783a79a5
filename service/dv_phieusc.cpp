#include "dv_phieusc.h"
#include "calendarstate.h"
#include "dataaccess.h"
#include "ui_dv_phieusc.h"

#include "comboboxdelegate.h"
#include "documentnumbers.h"
#include "dv_phieuchung.h"
#include "gridformat.h"
#include "lineamounts.h"
#include "tongtiendichvu.h"
#include "loginstate.h"
#include "modellookup.h"
#include "notifier.h"
#include "phieubaogia.h"
#include "tabclddongmodelbg.h"
#include "tabcldmodelbg.h"
#include "tabvtdsmodel.h"
#include "tabvtptgcmodel.h"
#include "phieusc.h"
#include "phieudonhangsql.h"
#include "richtextdelegate.h"
#include "tabclddongmodelsc.h"
#include "tabcldmodelsc.h"
#include "taikhoan.h"
#include "tabvtdsmodelsc.h"
#include "tabvtptgcmodelsc.h"
#include "thamso.h"
#include "timvtpt.h"
#include "vtpt.h"
#include "chonxesc.h"
#include "xetheobienso.h"
#include "loadfailure.h"

#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char *const kDieuKienTab[6] = {"1", "1", "IS_DONG=true", "IS_VT_DONG = true", "IS_DONG = false",
                                     "IS_VT_DONG = false"};

} // namespace

DV_PhieuSC::DV_PhieuSC(const QString &maPhieuUuid, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PhieuSC)
{
    ui->setupUi(this);
    khoiTao();
    if (maPhieuUuid.isEmpty()) {
        ui->pushButtonUpdate->setText(QStringLiteral("Thêm mới"));
        taoPhieuMoi();
        // Without its lists and columns a new order would take lines it
        // cannot store.
        if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu sửa chữa mới")))
            return;
        m_taiKhoan->loadAccount(tenDangNhap);
        m_phieu->HOAN_TAT = false;
        m_phieu->USERNAME = tenDangNhap;
        ui->lineEditTenCoVan->setText(hoTenNguoiDung);
        ui->lineEditDienThoaiCoVan->setText(m_taiKhoan->tel);
        m_phieu->TINH_TRANG = true;
        m_phieu->DA_XUAT_KHO = false;
        m_phieu->GHI_CHU_QUYET_TOAN = thamSo ? thamSo->DV_GHI_CHU_QUYET_TOAN : QString();
    } else if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu sửa chữa"))) {
        m_coTheLuu = false;
        ui->pushButtonUpdate->setEnabled(false);
    } else if (!loadTheoID(maPhieuUuid)) {
        m_coTheLuu = false;
        ui->pushButtonUpdate->setEnabled(false);
        Notifier::warning(this, QStringLiteral("Không load được phiếu báo giá"),
                          QStringLiteral("Không thể load được phiếu báo giá lúc này. Xin thử lại sau"));
        LoadFailure::refuse(this);
    }
}

DV_PhieuSC::DV_PhieuSC(PhieuBaoGia *baoGia, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PhieuSC)
{
    ui->setupUi(this);
    khoiTao();
    taoPhieuMoi();
    if (m_docKhiMo.tuChoi(this, QStringLiteral("phiếu sửa chữa mới từ báo giá ") + baoGia->SOPHIEUID->toString()))
        return;
    m_taiKhoan->loadAccount(tenDangNhap);
    ui->lineEditTenCoVan->setText(hoTenNguoiDung);
    ui->lineEditDienThoaiCoVan->setText(m_taiKhoan->tel);

    PhieuSC &p = *m_phieu;
    const PhieuBaoGia &q = *baoGia;
    p.LOAICONGVIECID = q.LOAICONGVIECID;
    p.KHID = q.KHID;
    p.BIEN_SO = q.BIEN_SO;
    p.NHANVIENID = q.NHANVIENID;
    PhieuChung::chepTuBaoGia(p, q);
    p.USERNAME = tenDangNhap;
    p.TEN_CVDV = hoTenNguoiDung;
    p.DIEN_THOAI_CVDV = m_taiKhoan->tel;
    p.DA_XUAT_KHO = false;
    p.HOAN_TAT = false;
    p.DA_CHI_HH = false;
    p.IS_BAO_GIA_BAN = true;
    p.TINH_TRANG = true;
    p.GHI_CHU_QUYET_TOAN = thamSo ? thamSo->DV_GHI_CHU_QUYET_TOAN : QString();

    ui->pushButtonUpdate->setText(QStringLiteral("Thêm"));
    m_daLuu = false;

    // The part lookup makes a missing stock row of the current warehouse and
    // refuses the part that one time: each quoted part is looked up once
    // first, so that no copied line loses its part code.
    {
        Vtpt vtpt;
        QSet<QString> daTim;
        for (int r = 0; r < baoGia->modelVtpt->rowCount(); ++r) {
            const QString ma = baoGia->modelVtpt->index(r, 3).data(Qt::EditRole).toString();
            if (!ma.isEmpty() && !daTim.contains(ma)) {
                daTim.insert(ma);
                vtpt.loadTheoMa(ma);
            }
        }
    }

    // Per tab: where the line key and the order key go, then the copied
    // cells (quotation position, order position) in the order they are written.
    using Cap = QPair<int, int>;
    QList<Cap> dongSon;
    for (int c = 2; c <= 14; ++c)
        dongSon << Cap(c, c);
    dongSon << Cap(17, 17);
    const QList<Cap> vatTu{{2, 2}, {3, 3}, {4, 4}, {6, 6}, {7, 12}, {8, 13}, {9, 14}, {10, 15}, {11, 16}, {5, 5}};
    struct Tab
    {
        QSqlTableModel *nguon;
        int cotKhoaDong;
        int cotKhoaPhieu;
        QList<Cap> cap;
    };
    const Tab tabs[6] = {
        {baoGia->modelVtpt.get(), 0, 1,
         {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 12}, {12, 13}, {8, 14}, {9, 15}, {10, 16}, {11, 17}, {13, 18},
          {14, 19}, {15, 20}, {16, 21}, {17, 22}, {18, 23}}},
        {baoGia->modelCld.get(), 1, 0,
         {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14},
          {9, 9}}},
        {baoGia->modelCldDong.get(), 0, 1, dongSon},
        {baoGia->modelVtd.get(), 0, 1, vatTu},
        {baoGia->modelCldSon.get(), 0, 1, dongSon},
        {baoGia->modelVts.get(), 0, 1, vatTu}};
    for (int tab = 0; tab < 6; ++tab) {
        const Tab &t = tabs[tab];
        QSqlTableModel *m = model(tab);
        for (int r = 0; r < t.nguon->rowCount(); ++r) {
            m->insertRows(r, 1);
            m->setData(m->index(r, t.cotKhoaDong), newRowKey(), Qt::EditRole);
            m->setData(m->index(r, t.cotKhoaPhieu), maPhieu(), Qt::EditRole);
            for (const Cap &c : t.cap)
                m->setData(m->index(r, c.second), t.nguon->index(r, c.first).data(Qt::EditRole), Qt::EditRole);
            // The customer was quoted this unit price: the re-pricing of the
            // discount write does not replace it.
            if (tab == 0)
                m->QSqlTableModel::setData(m->index(r, 12), t.nguon->index(r, 7).data(Qt::EditRole), Qt::EditRole);
        }
    }
    hienThiPhieu();
    // The quotation's commission, within what the copied lines allow; with
    // no line the quotation's figures stay.
    bool coDong = false;
    for (int tab = 0; tab < 6; ++tab)
        coDong = coDong || model(tab)->rowCount() > 0;
    PhieuChung::hienHoaHong(ui.get(), p, [&] {
        if (coDong) {
            tongTien(0);
        } else {
            ui->doubleSpinBoxTong->setValue(double(p.TONG_TIEN->toLongLong()));
            on_checkBoxCoChihoaHong_toggled(ui->checkBoxCoChihoaHong->isChecked());
        }
    });
    ui->dateTimeEditNhan->setDateTime(QDateTime::currentDateTime());
}

DV_PhieuSC::~DV_PhieuSC() = default;

void DV_PhieuSC::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the order
    // stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu sửa chữa")))
        return;
    QDialog::done(r);
}

void DV_PhieuSC::khoiTao()
{
    setWindowFlags(windowFlags() | Qt::Window);
    m_taiKhoan.reset(new TaiKhoan);
    m_maSC.reset(new QSqlTableModel);
    m_congLD.reset(new QSqlTableModel);
    m_toSC.reset(new QSqlTableModel);
    m_dinhMucDS.reset(new QSqlTableModel);
    m_loaiCV.reset(new QSqlTableModel);
    m_vtpt.reset(new TabVTPTGCModelSC);
    m_cld.reset(new TabCldModelSC);
    m_cldDong.reset(new TabCldDongModelSC);
    m_vtd.reset(new TabVtDSModelSC);
    m_cldSon.reset(new TabCldDongModelSC);
    m_vts.reset(new TabVtDSModelSC);
    m_phieu.reset(new PhieuSC);
    m_cho.reset(new PendingTables(PhieuSC::staticTableName(), QStringLiteral("PHIEUSUACHUAID"),
                                  {m_vtpt.get(), m_cld.get(), m_cldDong.get(), m_vtd.get(), m_cldSon.get(), m_vts.get()}));
    // The completion, once known stored (also later, its answer lost), is
    // what the window holds: no save of it writes the order back as open.
    m_cho->setTakeOver([this](const QVariantHash &cot) {
        return PhieuChung::nhanHoanTat(cot, *m_phieu, &m_daHoanTat, ui->pushButtonUpdate);
    });
    m_maScDelegate.reset(new ComboboxDelegate);
    m_maScDsDelegate.reset(new ComboboxDelegate);
    m_toScDelegate.reset(new ComboboxDelegate);
    m_congLdDelegate.reset(new RichTextDelegate);
    m_dinhMucDelegate.reset(new RichTextDelegate);
    for (QMenu *&menu : m_menus)
        menu = new QMenu(this);
    for (auto &a : m_xoa)
        a.reset(new QAction(QStringLiteral("Xóa")));
    const char *const tenIn[5] = {"Xem đề nghị PT", "Phiếu yêu cầu SC", "Dự toán sữa chữa", "Quyết toán SC",
                                  "Tính lợi nhuận"};
    for (int i = 0; i < 5; ++i)
        m_in[i].reset(new QAction(QString::fromUtf8(tenIn[i])));

    void (DV_PhieuSC::*xoa[6])() = {&DV_PhieuSC::clickXoaVtpt, &DV_PhieuSC::clickXoaCld,
                                     &DV_PhieuSC::clickXoaCldDong, &DV_PhieuSC::clickXoaVtd,
                                     &DV_PhieuSC::clickXoaCldSon, &DV_PhieuSC::clickXoaVts};
    for (int i = 0; i < 6; ++i) {
        m_menus[i]->addAction(m_xoa[i].get());
        connect(m_xoa[i].get(), &QAction::triggered, this, xoa[i]);
    }
    QMenu *menuIn = m_menus[6];
    menuIn->addAction(m_in[0].get());
    menuIn->addAction(m_in[1].get());
    menuIn->addAction(m_in[2].get());
    menuIn->addAction(m_in[3].get());
    menuIn->addAction(m_in[4].get());
    ui->pushButtonXem->setMenu(menuIn);
    connect(m_in[0].get(), &QAction::triggered, this, &DV_PhieuSC::inPhieuDeNghiXuatVTPT);
    connect(m_in[1].get(), &QAction::triggered, this, &DV_PhieuSC::inPhieuSC);
    connect(m_in[2].get(), &QAction::triggered, this, &DV_PhieuSC::inDuToanSC);
    connect(m_in[3].get(), &QAction::triggered, this, &DV_PhieuSC::inPhieuQuyetToan);

    for (int tab = 0; tab < 6; ++tab)
        model(tab)->setEditStrategy(QSqlTableModel::OnManualSubmit);

    // A new order: the vehicle received now and due today until the clerk
    // sets other dates, and not handed back until he sets when it is (an
    // order read shows its own).
    const QDateTime bayGio = QDateTime::currentDateTime();
    ui->dateTimeEditNhan->setDateTime(bayGio);
    ui->dateEditNgayHen->setDate(bayGio.date());
    ui->dateTimeEditGiao->setOptionalDateTime(QDateTime());

    // The amount fields only show the 64-bit figures of the lines.
    for (int tab = 0; tab < 6; ++tab)
        truongTong(tab)->setRange(-1e16, 1e16);
    ui->doubleSpinBoxTong->setRange(-1e16, 1e16);
    // No commission until the commission rule allows one.
    ui->doubleSpinBoxHoaHong->setRange(0, 0);

    m_docKhiMo.danhMuc(m_toSC.get(), QStringLiteral("TO_SUA_CHUA"));
    m_docKhiMo.danhMuc(m_maSC.get(), QStringLiteral("MA_SC"));
    m_docKhiMo.danhMuc(m_congLD.get(), QStringLiteral("DANH_MUC_CONG_LD"));
    m_docKhiMo.danhMuc(m_loaiCV.get(), QStringLiteral("LOAI_CONG_VIEC"));
    m_docKhiMo.danhMuc(m_dinhMucDS.get(), QStringLiteral("DINH_MUC_DONG_SON"));

    m_maScDelegate->setModel(m_maSC.get());
    m_maScDsDelegate->setModel(m_maSC.get());
    m_toScDelegate->setModel(m_toSC.get());
    m_congLdDelegate->setModel(m_congLD.get());
    m_dinhMucDelegate->setModel(m_dinhMucDS.get());

    ui->labelTenDangNhap->setText(hoTenNguoiDung);
    setTables();
    for (int tab = 0; tab < 6; ++tab)
        m_docKhiMo.cot(model(tab));

    for (ComboboxDelegate *d : {m_maScDelegate.get(), m_maScDsDelegate.get(), m_toScDelegate.get()}) {
        d->setDisplayColumn(1);
        d->setKeyColumn(0);
    }
    m_congLdDelegate->setCompletionColumn(0);

    ui->comboBoxLoaiCv->setModel(m_loaiCV.get());
    ui->comboBoxLoaiCv->setModelColumn(1);

    void (DV_PhieuSC::*menu[6])(QPoint) = {
        &DV_PhieuSC::customMenuVtptRequested, &DV_PhieuSC::customMenuCldRequested,
        &DV_PhieuSC::customMenuCldDongtRequested, &DV_PhieuSC::customMenuVtdRequested,
        &DV_PhieuSC::customMenuCldSonRequested, &DV_PhieuSC::customMenuVtsRequested};
    for (int tab = 0; tab < 6; ++tab) {
        view(tab)->setModel(model(tab));
        QHeaderView *header = view(tab)->verticalHeader();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, menu[tab]);
    }
    ui->tableViewVTPTGC->setItemDelegateForColumn(2, m_maScDelegate.get());
    ui->tableViewCld->setItemDelegateForColumn(2, m_maScDelegate.get());
    ui->tableViewCldDong->setItemDelegateForColumn(2, m_maScDsDelegate.get());
    ui->tableViewCldSon->setItemDelegateForColumn(2, m_maScDsDelegate.get());
    ui->tableViewCld->setItemDelegateForColumn(9, m_toScDelegate.get());
    ui->tableViewCldDong->setItemDelegateForColumn(3, m_toScDelegate.get());
    ui->tableViewCldSon->setItemDelegateForColumn(3, m_toScDelegate.get());
    ui->tableViewCld->setItemDelegateForColumn(3, m_congLdDelegate.get());
    ui->tableViewCldDong->setItemDelegateForColumn(4, m_dinhMucDelegate.get());
    ui->tableViewCldSon->setItemDelegateForColumn(4, m_dinhMucDelegate.get());
    for (int tab = 0; tab < 6; ++tab)
        showMoneyFields(view(tab));
    // A part picked in the finder is looked for among the lines by its code
    // (column 3), without reading every line.
    for (int tab : {0, 3, 5})
        lineModel(tab)->keepKeys(3);

    connect(m_vtpt.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuSC::tongTien);
    connect(m_cld.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuSC::tongTien);
    connect(m_cldDong.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuSC::tongTien);
    connect(m_vtd.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuSC::tongTien);
    connect(m_cldSon.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuSC::tongTien);
    connect(m_vts.get(), &ServiceLineModel::thanhTienThayDoi, this, &DV_PhieuSC::tongTien);
}

QTableView *DV_PhieuSC::view(int tab) const
{
    QTableView *views[6] = {ui->tableViewVTPTGC, ui->tableViewCld, ui->tableViewCldDong,
                            ui->tableViewVtDong, ui->tableViewCldSon, ui->tableViewVts};
    return views[tab];
}

QSqlTableModel *DV_PhieuSC::model(int tab) const
{
    QSqlTableModel *models[6] = {m_vtpt.get(), m_cld.get(), m_cldDong.get(), m_vtd.get(), m_cldSon.get(), m_vts.get()};
    return models[tab];
}

void DV_PhieuSC::setFilters(bool select)
{
    QSqlField khoa(QStringLiteral("PHIEUSUACHUAID"), QVariant::String);
    khoa.setValue(maPhieu());
    for (int tab = 0; tab < 6; ++tab) {
        QSqlTableModel *m = model(tab);
        const QString filter = QStringLiteral("PHIEUSUACHUAID = %1 and %2")
                                   .arg(m->database().driver()->formatValue(khoa), QString::fromLatin1(kDieuKienTab[tab]));
        // Setting a filter re-reads a model that was read, dropping its pending
        // edits: only a changed filter is set.
        if (m->filter() != filter)
            m->setFilter(filter);
    }
    if (select)
        for (int tab : {0, 5, 3, 1, 2, 4})
            Sql::select(model(tab));
}

void DV_PhieuSC::setTables()
{
    Sql::setTable(m_vtpt.get(), QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC"));
    Sql::setTable(m_cld.get(), QStringLiteral("PHIEU_SUA_CHUA_CONG_LD"));
    Sql::setTable(m_cldDong.get(), QStringLiteral("PHIEU_SUA_CHUA_CLD_DONG_SON"));
    Sql::setTable(m_vtd.get(), QStringLiteral("PHIEU_SUA_CHUA_VT_DS"));
    Sql::setTable(m_cldSon.get(), QStringLiteral("PHIEU_SUA_CHUA_CLD_DONG_SON"));
    Sql::setTable(m_vts.get(), QStringLiteral("PHIEU_SUA_CHUA_VT_DS"));
}

QString DV_PhieuSC::maPhieu()
{
    return m_phieu->PHIEUSUACHUAID->toString();
}

void DV_PhieuSC::taoPhieuMoi()
{
    m_phieu->PHIEUSUACHUAID = newRowKey();
    QString loi;
    m_phieu->SOPHIEUID =
        nextDocumentCode(PhieuSC::staticTableName(), QStringLiteral("SC"), QStringLiteral("SOPHIEUID"), false, &loi);
    m_docKhiMo.so(m_phieu->SOPHIEUID->toString(), loi);
}

bool DV_PhieuSC::loadTheoSoPhieu(const QString &soPhieu)
{
    return hienPhieuDaLuu(PhieuChung::napTheo<PhieuSC>(*m_cho, QStringLiteral("SOPHIEUID"), soPhieu), true);
}

bool DV_PhieuSC::loadTheoID(const QString &maPhieuUuid)
{
    return hienPhieuDaLuu(PhieuChung::napTheo<PhieuSC>(*m_cho, QStringLiteral("PHIEUSUACHUAID"), maPhieuUuid), false);
}

bool DV_PhieuSC::hienPhieuDaLuu(std::unique_ptr<PhieuSC> phieu, bool theoSo)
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
    // An order stored as completed stays as it was completed: the dialog
    // shows it but no longer saves it (reopening it is the register's).
    m_daHoanTat = m_phieu->HOAN_TAT->toBool();
    if (theoSo)
        m_coTheLuu = true;
    ui->pushButtonUpdate->setEnabled(m_coTheLuu && !m_daHoanTat);
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    return true;
}

void DV_PhieuSC::hienThiPhieu()
{
    PhieuSC &p = *m_phieu;
    XeSC *xe = p.BIEN_SO.get();
    PhieuChung::hienKhachVaXe(ui.get(), p, xe);
    PhieuChung::hienDauCacTruong(ui.get());
    // An order without a reception time or appointment date of its own shows
    // (and stores) now and today, as a new order does; one without a
    // hand-back time shows it not set (and stores none): never the previous
    // order's dates nor a placeholder. The vehicle's purchase date is only
    // shown.
    const auto ngayGio = [](const QVariant &v) {
        return v.toDateTime().isValid() ? v.toDateTime() : QDateTime::currentDateTime();
    };
    const QDate ngayMua = xe->NGAY_MUA->toDate();
    ui->dateEditNgayMuaXe->setDate(ngayMua.isValid() ? ngayMua : PhieuChung::kNgayDau);
    ui->lineEditTenCoVan->setText(p.TEN_CVDV->toString());
    ui->lineEditDienThoaiCoVan->setText(p.DIEN_THOAI_CVDV->toString());
    ui->comboBoxLoaiCv->setCurrentIndex(
        findRowByValue(m_loaiCV.get(), p.LOAICONGVIECID->toString(), QStringLiteral("LOAICONGVIECID")));
    ui->dateTimeEditNhan->setDateTime(ngayGio(*p.NGAY_GIO_NHAN.operator->()));
    ui->dateTimeEditGiao->setOptionalDateTime(p.NGAY_GIO_GIAO->toDateTime());
    ui->textEditYeuCauKH->setPlainText(p.YEU_CAU_KH->toString());
    ui->spinBoxSoKmHt->setValue(p.SO_KM_MOI->toInt());
    ui->spinBoxSoKmCu->setValue(p.SO_KM_CU->toInt());
    ui->dateEditNgayHen->setDate(storedDateOrToday(p.NGAY_HEN));
}

void DV_PhieuSC::hienThiHoaHong()
{
    // The figures of the lines as read, then the stored commission.
    PhieuChung::hienHoaHong(ui.get(), *m_phieu, [this] { tongTien(0); });
}

void DV_PhieuSC::on_lineEditSoPhieu_returnPressed()
{
    PhieuChung::moTheoSo(this, ui->lineEditSoPhieu, *m_cho, QStringLiteral("Phiếu sửa chữa"),
                         m_daLuu ? m_phieu->SOPHIEUID->toString() : QString(),
                         [this](const QString &so) { return loadTheoSoPhieu(so); });
}

bool DV_PhieuSC::khiChonXeSC(QString bienSo)
{
    return PhieuChung::datXeTheoBienSo(this, ui.get(), *m_phieu, bienSo);
}

void DV_PhieuSC::on_lineEditBienSoXe_returnPressed()
{
    khiChonXeSC(ui->lineEditBienSoXe->text());
}

void DV_PhieuSC::on_toolButtonTimBienSo_clicked()
{
    auto *chon = new ChonXeSC(this);
    chon->setAttribute(Qt::WA_DeleteOnClose);
    connect(chon, &ChonXeSC::chonSeSC, this, &DV_PhieuSC::khiChonXeSC);
    chon->exec();
}

void DV_PhieuSC::on_pushButtonUpdate_clicked()
{
    if (luuPhieu())
        PhieuChung::baoDaLuuCungGhiChu(this, QStringLiteral("Phiếu sửa chữa"));
}

bool DV_PhieuSC::luuPhieu()
{
    if (!m_coTheLuu || m_daHoanTat)
        return false;
    PhieuSC &p = *m_phieu;
    p.SO_KM_CU = ui->spinBoxSoKmCu->value();
    p.SO_KM_MOI = ui->spinBoxSoKmHt->value();
    p.NGAY_HEN = ui->dateEditNgayHen->date();
    PhieuChung::ghiKhachHang(ui.get(), p);
    p.CO_CHI_HH = ui->checkBoxCoChihoaHong->isChecked();
    p.HOA_HONG_THUC_CHI = ui->doubleSpinBoxHoaHong->value();
    const int loai = ui->comboBoxLoaiCv->currentIndex();
    if (loai >= 0)
        p.LOAICONGVIECID = m_loaiCV->index(loai, 0).data(Qt::DisplayRole);
    // Not set: the order keeps the none it was made or read with, and none
    // is stored.
    const QDateTime giao = ui->dateTimeEditGiao->optionalDateTime();
    if (giao.isValid())
        p.NGAY_GIO_GIAO = giao;
    p.NGAY_GIO_NHAN = ui->dateTimeEditNhan->dateTime();
    p.YEU_CAU_KH = ui->textEditYeuCauKH->toPlainText();
    if (!m_daLuu) {
        p.TEN_CVDV = ui->lineEditTenCoVan->text();
        p.DIEN_THOAI_CVDV = ui->lineEditDienThoaiCoVan->text();
    }

    // The tabs read their lines back under this order once they are stored;
    // a tab never read keeps its pending lines.
    setFilters(false);
    // The header and the six tabs in one transaction: the order's total is
    // stored with the lines it adds up, or nothing is.
    QList<PhieuChung::BangDong> bang;
    for (int tab = 0; tab < 6; ++tab)
        bang << PhieuChung::bangCuaTab(view(tab), model(tab));
    if (!PhieuChung::luuPhieuVaDong(
            this, p, p.SOPHIEUID, m_daLuu, maPhieu(),
            DocumentSeries{PhieuSC::staticTableName(), QStringLiteral("SC"), QStringLiteral("SOPHIEUID")},
            PhieuChung::loiDonHang(), *m_cho, bang,
            // The order's figures from exactly the lines this save writes.
            [this, &p] {
                qint64 tien[6];
                PhieuChung::ghiTongTienKhiLuu(
                    p, {m_vtpt.get(), m_cld.get(), m_cldDong.get(), m_vtd.get(), m_cldSon.get(), m_vts.get()},
                    tinhTong(tien));
            }))
        return false;
    if (!m_daLuu) {
        m_daLuu = true;
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    }
    return true;
}

void DV_PhieuSC::themDong(int tab)
{
    QSqlTableModel *m = model(tab);
    const int row = m->rowCount();
    const bool added = m->insertRows(row, 1);
    qCDebug(lcLineEdits) << added << m->lastError().text();
    const QVariant vat = thamSo ? QVariant(thamSo->VAT) : QVariant();
    QList<QPair<int, QVariant>> cells;
    switch (tab) {
    case 0:
        cells = {{0, newRowKey()}, {1, maPhieu()}, {13, vat}, {6, 1}, {20, false}, {8, false},
                 {9, false}, {21, true}, {22, false}, {23, false}};
        break;
    case 1:
        cells = {{0, maPhieu()}, {1, newRowKey()}, {7, 1}, {10, 0}};
        break;
    case 2:
    case 4:
        cells = {{1, maPhieu()}, {0, newRowKey()}, {17, tab == 2}, {7, 1}, {10, vat}};
        break;
    case 3:
        cells = {{0, newRowKey()}, {1, maPhieu()}, {16, true}, {6, 1}, {8, false}, {9, false}, {13, vat}};
        break;
    default:
        cells = {{0, newRowKey()}, {1, maPhieu()}, {16, false}, {9, false}, {8, false}, {6, 1}, {13, vat}};
        break;
    }
    for (const auto &c : cells)
        m->setData(m->index(row, c.first), c.second, Qt::EditRole);
}

void DV_PhieuSC::on_toolButtonInsert_clicked() { themDong(0); }
void DV_PhieuSC::on_toolButtonThemCongLd_clicked() { themDong(1); }
void DV_PhieuSC::on_toolButtonThemCldDong_clicked() { themDong(2); }
void DV_PhieuSC::on_toolButtonThemVtd_clicked() { themDong(3); }
void DV_PhieuSC::on_toolButtonThemCldSon_clicked() { themDong(4); }
void DV_PhieuSC::on_toolButtonThemVts_clicked() { themDong(5); }

void DV_PhieuSC::moMenu(int tab, const QPoint &pos)
{
    QTableView *v = view(tab);
    m_menus[tab]->popup(v->viewport()->mapToGlobal(pos));
    const QModelIndex index = v->indexAt(pos);
    v->setCurrentIndex(index);
    // A cell that cannot be edited (a locked line) does not become current:
    // "Xóa" acts on the row under the pointer all the same, never on the
    // row that was current before.
    m_dongMenu[tab] = index.row();
}

void DV_PhieuSC::customMenuVtptRequested(QPoint pos) { moMenu(0, pos); }
void DV_PhieuSC::customMenuCldRequested(QPoint pos) { moMenu(1, pos); }
void DV_PhieuSC::customMenuCldDongtRequested(QPoint pos) { moMenu(2, pos); }
void DV_PhieuSC::customMenuVtdRequested(QPoint pos) { moMenu(3, pos); }
void DV_PhieuSC::customMenuCldSonRequested(QPoint pos) { moMenu(4, pos); }
void DV_PhieuSC::customMenuVtsRequested(QPoint pos) { moMenu(5, pos); }

// kiemTra: 0 none, 1 parts line, 2 material line.
void DV_PhieuSC::xoaDong(int tab, int kiemTra)
{
    QSqlTableModel *m = model(tab);
    const int row = m_dongMenu[tab] >= 0 ? m_dongMenu[tab] : view(tab)->currentIndex().row();
    m_dongMenu[tab] = -1;
    if (row < 0 || row >= m->rowCount())
        return;
    if (kiemTra != 0) {
        const QString vtpt = m->data(m->index(row, 3), Qt::DisplayRole).toString();
        if (m_phieu->kiemTraXuatKho(vtpt, kiemTra == 2))
            return;
    }
    m->removeRows(row, 1);
    // A removed line no longer counts.
    tongTien(0);
}

void DV_PhieuSC::clickXoaVtpt() { xoaDong(0, 1); }
void DV_PhieuSC::clickXoaCld() { xoaDong(1, 0); }
void DV_PhieuSC::clickXoaCldDong() { xoaDong(2, 0); }
void DV_PhieuSC::clickXoaVtd() { xoaDong(3, 2); }
void DV_PhieuSC::clickXoaCldSon() { xoaDong(4, 0); }
void DV_PhieuSC::clickXoaVts() { xoaDong(5, 2); }

void DV_PhieuSC::keyPressEvent(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    if (event->matches(QKeySequence::Italic)) {
        for (int tab = 0; tab < 6; ++tab)
            if (view(tab)->hasFocus())
                themDong(tab);
    } else if (event->matches(QKeySequence::Find)) {
        void (DV_PhieuSC::*nhan[3])(QVariant) = {&DV_PhieuSC::nhanDuLieuVtptID, &DV_PhieuSC::nhanDuLieuVtptDong,
                                                  &DV_PhieuSC::nhanDuLieuVtptSon};
        const int tabs[3] = {0, 3, 5};
        for (int i = 0; i < 3; ++i) {
            QTableView *v = view(tabs[i]);
            if (v->hasFocus() && v->currentIndex().column() == 3) {
                auto *tim = new TimVtpt;
                tim->setAttribute(Qt::WA_DeleteOnClose);
                connect(tim, &BaseFind::sendData, this, nhan[i]);
                tim->exec();
            }
        }
    }
}

void DV_PhieuSC::nhanVtpt(int tab, const QVariant &vtptId)
{
    QTableView *v = view(tab);
    QSqlTableModel *m = model(tab);
    const QModelIndex cur = v->currentIndex();
    if (cur.isValid() && cur.data(Qt::DisplayRole).isNull()) {
        m->setData(m->index(cur.row(), 3), vtptId);
        m->submit();
        return;
    }
    if (lineModel(tab)->rowsWithKey(vtptId.toString(), true) > 0)
        return;
    qCDebug(lcLineEdits) << "Khong tim thay id " << vtptId;
    themDong(tab);
    m->setData(m->index(m->rowCount() - 1, 3), vtptId);
    m->submit();
}

void DV_PhieuSC::nhanDuLieuVtptID(QVariant vtptId) { nhanVtpt(0, vtptId); }
void DV_PhieuSC::nhanDuLieuVtptDong(QVariant vtptId) { nhanVtpt(3, vtptId); }
void DV_PhieuSC::nhanDuLieuVtptSon(QVariant vtptId) { nhanVtpt(5, vtptId); }

void DV_PhieuSC::onRecordSelected(QSqlRecord record)
{
    qDebug() << record;
}

void DV_PhieuSC::on_tabWidget_destroyed() {}
void DV_PhieuSC::on_DV_PhieuSC_accepted() {}

QDoubleSpinBox *DV_PhieuSC::truongTong(int tab) const
{
    QDoubleSpinBox *truong[6] = {ui->doubleSpinBoxTongTienVtpt, ui->doubleSpinBoxTongTienCld,
                                 ui->doubleSpinBoxTongTienScd,  ui->doubleSpinBoxTongTienVtd,
                                 ui->doubleSpinBoxTongTienScs,  ui->doubleSpinBoxTongTienVts};
    return truong[tab];
}

ServiceLineModel *DV_PhieuSC::lineModel(int tab) const
{
    ServiceLineModel *models[6] = {m_vtpt.get(), m_cld.get(), m_cldDong.get(), m_vtd.get(), m_cldSon.get(), m_vts.get()};
    return models[tab];
}

TongTienDichVu DV_PhieuSC::tinhTong(qint64 (&tien)[6])
{
    // Every figure straight from the line models, 64-bit.
    for (int tab = 0; tab < 6; ++tab)
        tien[tab] = lineModel(tab)->tinhTongTien();
    // The two material tabs count in the cost but not in the total.
    return tinhTongTienDichVu(
        {tien[0], tien[1], tien[2], tien[4]},
        {m_vtpt->tongGiaVon(), m_vtd->tongGiaVon(), m_vts->tongGiaVon(), m_cld->tongGiaVon(), m_cldDong->tongGiaVon(),
         m_cldSon->tongGiaVon()},
        ThamSoHoaHong::hienTai(), ui->checkBoxCoChihoaHong->isChecked());
}

void DV_PhieuSC::tongTien(int)
{
    // The fields only show the figures.
    qint64 tien[6];
    const TongTienDichVu kq = tinhTong(tien);
    for (int tab = 0; tab < 6; ++tab)
        truongTong(tab)->setValue(double(tien[tab]));
    m_tongTien = kq.tongTien;
    m_giaVon = kq.tongGiaVon;
    PhieuChung::hienTongTien(ui.get(), *m_phieu, kq);
}

void DV_PhieuSC::on_checkBoxCoChihoaHong_toggled(bool checked)
{
    PhieuChung::datHoaHong(ui->doubleSpinBoxHoaHong,
                           hopHoaHong(checked, m_phieu->HOA_HONG_CO_THE->toLongLong(), ThamSoHoaHong::hienTai()));
}

void DV_PhieuSC::on_pushButtonHoanTat_clicked()
{
    // A completed order stays as it was completed and printed: nothing in the
    // dialog is stored, and the user is told so instead of being asked again.
    if (m_daHoanTat) {
        PhieuChung::baoDaHoanTat(this, QStringLiteral("Phiếu sửa chữa"));
        return;
    }
    // Pending edits first: the check reads the stored lines.
    if (!luuPhieu())
        return;
    const QString khoa = maPhieu();
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "SELECT PHIEU_SUA_CHUA_VTPT_GC.PHIEUSUACHUAID,PHIEU_SUA_CHUA_VTPT_GC.VTPTID,PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG "
        "FROM PHIEU_SUA_CHUA_VTPT_GC LEFT JOIN PHK_NHAP_XUAT_CHI_TIET on PHK_NHAP_XUAT_CHI_TIET.PHIEUSUACHUAID = "
        "PHIEU_SUA_CHUA_VTPT_GC.PHIEUSUACHUAID where PHIEU_SUA_CHUA_VTPT_GC.PHIEUSUACHUAID = :ma1 and "
        "PHIEU_SUA_CHUA_VTPT_GC.IS_NO_KHACH = false and (PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG is null or "
        "PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG  = false ) UNION ALL  SELECT PHIEU_SUA_CHUA_VT_DS.PHIEUSUACHUAID,"
        "PHIEU_SUA_CHUA_VT_DS.VTPTID,PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG FROM PHIEU_SUA_CHUA_VT_DS LEFT JOIN "
        "PHK_NHAP_XUAT_CHI_TIET on PHK_NHAP_XUAT_CHI_TIET.PHIEUSUACHUAID = PHIEU_SUA_CHUA_VT_DS.PHIEUSUACHUAID where "
        "PHIEU_SUA_CHUA_VT_DS.PHIEUSUACHUAID = :ma2 and  PHIEU_SUA_CHUA_VT_DS.IS_NO_KHACH = false and "
        "(PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG is null or PHK_NHAP_XUAT_CHI_TIET.IS_SU_DUNG  = false)"));
    q.bindValue(QStringLiteral(":ma1"), khoa);
    q.bindValue(QStringLiteral(":ma2"), khoa);
    if (PhieuChung::coHangChuaXuat(this, q))
        return;
    if (!Notifier::ask(nullptr, tr("Hoàn tất phiếu sửa chữa"), tr("Bạn có chắc muốn hoàn tất phiếu sửa chữa này không?"),
                       {tr("Có!"), tr("Không")}))
        return;
    // The date of the first completion stays. A write of the order outside
    // its save, from the version this window holds: the window's next look
    // at the order goes on from it.
    const bool ngayMoi = m_phieu->NGAY_HOAN_TAT->isNull();
    // Once it is stored (at once, or found stored later, its answer lost),
    // the record follows and the dialog no longer saves (PhieuChung::nhanHoanTat,
    // the take-over of khoiTao).
    PhieuChung::hoanTatPhieu(this, *m_cho, ui->pushButtonHoanTat->text(), [&](QString *loi) {
        m_cho->noteHeader(PhieuChung::cotHoanTat(ngayMoi));
        return PhieuDonHangSql::daChay(m_phieu->setHoanTat(khoa, true, ngayMoi), m_phieu->query, loi);
    });
}

void DV_PhieuSC::inPhieuDeNghiXuatVTPT()
{
    PhieuSC::inPhieuDeNghiXuatVTPT(maPhieu());
}

void DV_PhieuSC::inPhieuSC()
{
    PhieuSC::inPhieuSC(maPhieu());
}

void DV_PhieuSC::inDuToanSC()
{
    PhieuSC::inDuToanSC(maPhieu());
}

void DV_PhieuSC::inPhieuQuyetToan()
{
    PhieuSC::inPhieuQuyetToan(maPhieu());
}
