#include "kd_hddngb.h"
#include "ui_kd_hddngb.h"

#include "bangbaogia.h"
#include "busycursor.h"
#include "calendarstate.h"
#include "customproxymodel.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "hddngbhoahong.h"
#include "headerstate.h"
#include "hopdongthanhtoan.h"
#include "kd_formhopdong.h"
#include "kd_hddgbchitietdinhkem.h"
#include "kd_hddngbchonnguoichihh.h"
#include "kd_hddngbchonxe.h"
#include "kd_dnchitietdongthungmodel.h"
#include "khachhang.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "modellookup.h"
#include "notifier.h"
#include "numberbox.h"
#include "pendingwrite.h"
#include "recordfilter.h"
#include "loadfailure.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <dqreconnect.h>

namespace {

const QString kBang = QStringLiteral("HD_DNGB");
const QString kTienTo = QStringLiteral("HD");
const QString kCotKhoa = QStringLiteral("DENGHIGIABANID");

// The columns this dialog edits. An update writes exactly these (NULL where
// the record holds none, so a cleared bank really is cleared) and leaves the
// contract columns to the contract form.
const QStringList kCotDeNghi = {
    QStringLiteral("TEN_NGUOI_DAI_DIEN"),   QStringLiteral("TEN_KHACH_HANG"),
    QStringLiteral("CHUC_VU_NGUOI_DAI_DIEN"), QStringLiteral("NGAY_LAM_DE_NGHI"),
    QStringLiteral("DIA_CHI_KHACH_HANG"),   QStringLiteral("DIEN_THOAI_KHACH_HANG"),
    QStringLiteral("EMAIL_NLH"),            QStringLiteral("EMAIL"),
    QStringLiteral("FAX"),                  QStringLiteral("B_FAX"),
    QStringLiteral("THOI_GIAN_GIAO_XE_DU_KIEN"), QStringLiteral("NGAY_CO_HIEU_LUC_DEN"),
    QStringLiteral("THONG_TIN_DOI_THU"),    QStringLiteral("DANG_KY_THONG_TIN"),
    QStringLiteral("TIEP_XUC_TRUC_TIEP"),   QStringLiteral("DIA_CHI_GIAO_XE"),
    QStringLiteral("HINH_THUC_THANH_TOAN"), QStringLiteral("IS_TIEN_MAC"),
    QStringLiteral("NHAN_VIEN_TU_VAN_NGAN_HANG"), QStringLiteral("NGUONNGANHANGID"),
    QStringLiteral("TEN_NGAN_HANG_TU_VAN"), QStringLiteral("DANHMUCNGANHANGID")};

// Sets a column of every row of a table model (pending changes).
void datCot(QSqlTableModel *model, const QString &cot, const QVariant &giaTri)
{
    const int c = model->fieldIndex(cot);
    if (c < 0)
        return;
    for (int r = 0; r < model->rowCount(); ++r)
        model->setData(model->index(r, c), giaTri, Qt::EditRole);
}

} // namespace

// ---- construction ----------------------------------------------------------

KD_HDDNGB::KD_HDDNGB(const QString &KHID, BangBaoGia *baoGia, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HDDNGB)
{
    ui->setupUi(this);
    khId = KHID;
    daLuu = false;
    deNghiGiaBan = std::make_unique<HDDNGB>(QString());
    ui->pushButton_capNhat->setText(QStringLiteral("Tạo đề nghị"));

    QString loi;
    ui->lineEditSoHD->setText(nextDocumentCode(kBang, kTienTo, kCotKhoa, false, &loi));
    if (!loi.isEmpty())
        qDebug() << "Khong lay duoc so de nghi " << loi;
    soDeNghi = ui->lineEditSoHD->text();
    deNghiGiaBan->DENGHIGIABANID = soDeNghi;

    if (baoGia)
        deNghiGiaBan->taoTuBaoGia(baoGia);

    deNghiGiaBan->KHID = KHID;
    KhachHang *khachHang = deNghiGiaBan->KHID.get();
    // A customer that is not there leaves the fields empty; one that could
    // not be read refuses the proposal below.
    const bool daDocKhachHang = khachHang->loadKhachHang(KHID) || !khachHang->query.lastError().isValid();
    ui->lineEditTenKhachHang->setText(Sql::text(khachHang->TEN.get(false)));
    ui->lineEditDiaChi->setText(khachHang->diaChiDayDu());
    ui->lineEditDienThoai->setText(Sql::text(khachHang->DIEN_THOAI.get(false)));
    ui->lineEditFax->setText(Sql::text(khachHang->FAX.get(false)));
    ui->lineEditEMail->setText(Sql::text(khachHang->MAIL.get(false)));
    ui->lineEditTenNguoiDaiDien->setText(khachHang->getTenNguoiLienHe());

    if (thamSo) {
        deNghiGiaBan->NOI_DUNG_THANH_TOAN_TM = thamSo->BG_NOI_DUNG_THANH_TOAN_TM;
        deNghiGiaBan->NOI_DUNG_THANH_TOAN_NH = thamSo->BG_NOI_DUNG_THANH_TOAN_NH;
    }

    ui->lineEditNguoiBaoGia->setText(hoTenNguoiDung);
    ui->dateEditNgayBaoGia->setDate(QDate::currentDate());
    ui->dateEditNgayHieuLuc->setDate(ui->dateEditNgayBaoGia->date().addMonths(1));
    ui->pushButton_In->setEnabled(false);
    ui->lineEditDiaChiGiaoXe->setText(thamSo ? thamSo->CTY_NAME : QString());
    ui->lineEditthoiGianGiaoXedikien->setText(Sql::text(deNghiGiaBan->THOI_GIAN_GIAO_XE_DU_KIEN.get(false)));

    khoiTao();
    // A new proposal is made under its number, for the customer as stored,
    // with its banks and its tables of attached items and commissions.
    if (soDeNghi.isEmpty())
        LoadFailure::refuse(this, QStringLiteral("số đề nghị mới"), loi);
    else if (!daDocKhachHang)
        LoadFailure::refuse(this, QStringLiteral("khách hàng ") + KHID,
                            LoadFailure::reason(khachHang->query.lastError()));
    else
        docDuDanhMuc();

    for (int c = 11; c <= 13; ++c)
        ui->tableViewChiTietHang->hideColumn(c);
    // The attached items show what an opened proposal shows.
    anCotPhuKien();
    restoreHeaderState(ui->tableViewChiTietHang, QLatin1String(HeaderKeys::GiaBanGeo),
                       QLatin1String(HeaderKeys::GiaBanState));
    // A stored header state must not show the id columns again.
    for (int c = 11; c <= 13; ++c)
        ui->tableViewChiTietHang->hideColumn(c);
    // Filled fields show their beginning, not the end of a long text.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

KD_HDDNGB::KD_HDDNGB(const QString &DENGHIGIABANID, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HDDNGB)
{
    ui->setupUi(this);
    deNghiGiaBan = std::make_unique<HDDNGB>(DENGHIGIABANID);
    khoiTao();
    daLuu = true;
    soDeNghi = DENGHIGIABANID;
    deNghiGiaBan->DENGHIGIABANID = DENGHIGIABANID;
    ui->pushButton_capNhat->setText(QStringLiteral("Cập nhật"));

    // Its version before anything of it is read.
    QString loiDoc;
    if (!m_cho.readVersion(kCotKhoa, DENGHIGIABANID, &loiDoc) && !loiDoc.isEmpty()) {
        LoadFailure::refuse(this, QStringLiteral("đề nghị giá bán ") + DENGHIGIABANID, loiDoc);
    } else if (!deNghiGiaBan->load(DQWhere(kCotKhoa, QStringLiteral("="), DENGHIGIABANID))) {
        qDebug() << "Khong load duoc du lieu " << deNghiGiaBan->error;
        LoadFailure::refuse(this, QStringLiteral("đề nghị giá bán ") + DENGHIGIABANID,
                            LoadFailure::reason(*deNghiGiaBan));
    } else {
        m_cho.shown(*deNghiGiaBan);
        ui->lineEditSoHD->setText(Sql::text(deNghiGiaBan->DENGHIGIABANID.get(false)));
        deNghiGiaBan->modelHoaHong->setFilter(HDDNGB::locHoaHong(DENGHIGIABANID));
        Sql::select(deNghiGiaBan->modelHoaHong);
        // Shown without its lines, the proposal would be saved without them.
        if (!deNghiGiaBan->loadBaoGiaChiTietXeModel()) {
            qDebug() << "Khong load duoc chi tiet xe " << deNghiGiaBan->error;
            LoadFailure::refuse(this, QStringLiteral("chi tiết xe của đề nghị giá bán ") + DENGHIGIABANID,
                                LoadFailure::reason(deNghiGiaBan->query.lastError()));
        } else {
            docDuDanhMuc();
        }
        for (int c = 11; c <= 13; ++c)
            ui->tableViewChiTietHang->hideColumn(c);
        anCotPhuKien();
        hienThiDeNghi();
    }
    restoreHeaderState(ui->tableViewChiTietHang, QLatin1String(HeaderKeys::GiaBanGeo),
                       QLatin1String(HeaderKeys::GiaBanState));
    // A stored header state must not show the id columns again.
    for (int c = 11; c <= 13; ++c)
        ui->tableViewChiTietHang->hideColumn(c);
    // Filled fields show their beginning, not the end of a long text.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

KD_HDDNGB::~KD_HDDNGB()
{
}

void KD_HDDNGB::khoiTao()
{
    setWindowFlags(Qt::Window);
    // Opens large enough to show every field whole and a few rows of each
    // table, within the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        resize(size().expandedTo(QSize(1200, 760)).boundedTo(screen->availableSize()));

    modelNganHang = new QSqlTableModel(this, QSqlDatabase::database());
    modelNguonNganHang = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(modelNganHang, QStringLiteral("DANH_MUC_NGAN_HANG"));
    Sql::setTable(modelNguonNganHang, QStringLiteral("DANH_MUC_NGUON_NGAN_HANG"));
    Sql::select(modelNganHang);
    Sql::select(modelNguonNganHang);

    menuChiTiet = new QMenu(this);
    actionXoa = new QAction(QStringLiteral("Xóa"), this);
    actionInDeNghi = new QAction(QStringLiteral("In đề nghị"), this);

    const int giua = Qt::AlignHCenter | Qt::AlignVCenter;
    const int phai = Qt::AlignRight | Qt::AlignVCenter;

    proxyChiTietDinhKem = new CustomProxyModel(this);
    for (int c : {1, 3, 4, 5, 7})
        proxyChiTietDinhKem->columnAlignment->insert(c, giua);
    proxyChiTietDinhKem->columnAlignment->insert(9, phai);
    for (int c : {6, 8, 10}) // unit price, sale price, amount
        proxyChiTietDinhKem->columnAlignment->insert(c, phai);
    proxyChiTietDinhKem->setSourceModel(deNghiGiaBan->modelChiTietDinhKem);
    ui->tableViewPhuKienDNGB->setModel(proxyChiTietDinhKem);
    QHeaderView *dauPhuKien = ui->tableViewPhuKienDNGB->horizontalHeader();
    if (dauPhuKien->count() > 11) {
        dauPhuKien->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        dauPhuKien->setSectionResizeMode(7, QHeaderView::ResizeToContents);
        dauPhuKien->setSectionResizeMode(3, QHeaderView::Stretch);
        dauPhuKien->setSectionResizeMode(11, QHeaderView::Stretch);
    }

    menuChiTiet->addAction(actionXoa);
    menuChiTiet->addAction(actionInDeNghi);

    proxyChiTietXe = new CustomProxyModel(this);
    proxyChiTietXe->rawColumns->insert(2, true);
    proxyChiTietXe->rawColumns->insert(3, true);
    for (int c = 0; c <= 8; ++c)
        proxyChiTietXe->columnAlignment->insert(c, giua);
    for (int c : {9, 10, 11})
        proxyChiTietXe->columnAlignment->insert(c, phai);
    proxyChiTietXe->setSourceModel(deNghiGiaBan->baoGiaChiTietXeModel);
    ui->tableViewChiTietHang->setModel(proxyChiTietXe);
    // The line grid's id columns 11 to 13 come with the first line.
    connect(proxyChiTietXe, &QAbstractItemModel::columnsInserted, this, [this] {
        for (int c = 11; c <= 13; ++c)
            ui->tableViewChiTietHang->hideColumn(c);
    });

    ui->tableViewChiTietHang->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(actionXoa, &QAction::triggered, this, &KD_HDDNGB::xoaMotChiiet);
    connect(actionInDeNghi, &QAction::triggered, this, &KD_HDDNGB::inDeNghiGiaBan);
    connect(ui->tableViewChiTietHang->verticalHeader(), &QHeaderView::customContextMenuRequested, this,
            &KD_HDDNGB::customMenuRequested);

    ui->tableViewPhuKienDNGB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewChiTietHang->setEditTriggers(QAbstractItemView::NoEditTriggers);

    deNghiGiaBan->IS_TIEN_MAC = true;
    // What the contract form opened from here stores of the columns this
    // dialog writes too is taken over as soon as it is known stored, also
    // when its answer was lost and it is read later.
    m_cho.setTakeOver([this](const QVariantHash &cot) {
        nhanCotHopDong(cot);
        return QString();
    });

    ui->comboBoxNguon->setModel(modelNguonNganHang);
    ui->comboBoxNguon->setModelColumn(1);
    ui->comboBoxTenNganHang->setModel(modelNganHang);
    ui->comboBoxTenNganHang->setModelColumn(1);
    ui->comboBoxTenNganHang->setEnabled(false);
    ui->comboBoxNguon->setEnabled(false);

    proxyHoaHong = new CustomProxyModel(this);
    proxyHoaHong->rawColumns->insert(6, true);
    proxyHoaHong->setSourceModel(deNghiGiaBan->modelHoaHong);
    ui->tableViewChiHoaHong->setModel(proxyHoaHong);
    for (int c : {0, 2, 8, 9, 10, 11})
        ui->tableViewChiHoaHong->hideColumn(c);
    // The table's line reference and row id (after the twelve named columns)
    // are not for the user.
    for (int c = 12; c < deNghiGiaBan->modelHoaHong->columnCount(); ++c)
        ui->tableViewChiHoaHong->hideColumn(c);
}

bool KD_HDDNGB::docDuDanhMuc()
{
    return LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục của đề nghị giá bán"),
                                         {modelNganHang, modelNguonNganHang, deNghiGiaBan->modelChiTietDinhKem,
                                          deNghiGiaBan->modelHoaHong});
}

void KD_HDDNGB::anCotPhuKien()
{
    // Model, name, unit, quantity, unit price, amount and form stay; the
    // keys, prices for the office and any column after the grid's eighteen.
    QTableView *v = ui->tableViewPhuKienDNGB;
    for (int c : {0, 2, 7, 8, 9, 12, 13, 14, 15, 16, 17})
        v->hideColumn(c);
    for (int c = 18; c < deNghiGiaBan->modelChiTietDinhKem->columnCount(); ++c)
        v->hideColumn(c);
}

void KD_HDDNGB::hienThiDeNghi()
{
    HDDNGB *d = deNghiGiaBan.get();
    ui->lineEditTenKhachHang->setText(Sql::text(d->TEN_KHACH_HANG.get(false)));
    ui->lineEditDiaChi->setText(Sql::text(d->DIA_CHI_KHACH_HANG.get(false)));
    ui->lineEditDienThoai->setText(Sql::text(d->DIEN_THOAI_KHACH_HANG.get(false)));
    // The field shows what the save writes back: the customer's fax (kept
    // in B_FAX and FAX) and the contact's e-mail (EMAIL_NLH and EMAIL).
    ui->lineEditFax->setText(Sql::text(d->B_FAX.get(false).isNull() ? d->FAX.get(false) : d->B_FAX.get(false)));
    ui->lineEditEMail->setText(
        Sql::text(d->EMAIL_NLH.get(false).isNull() ? d->EMAIL.get(false) : d->EMAIL_NLH.get(false)));
    ui->lineEditTenNguoiDaiDien->setText(Sql::text(d->TEN_NGUOI_DAI_DIEN.get(false)));
    ui->lineEditChucVuNguoiDaiDien->setText(Sql::text(d->CHUC_VU_NGUOI_DAI_DIEN.get(false)));
    ui->lineEditNguoiBaoGia->setText(Sql::text(d->TEN_NGUOI_DE_NGHI.get(false)));
    ui->lineEditNguoiBaoGia->setEnabled(false);
    // A proposal stored without its dates shows (and stores) today and a
    // month on, as a new one, never the edits' first date.
    ui->dateEditNgayBaoGia->setDate(storedDateOrToday(d->NGAY_LAM_DE_NGHI.get(false)));
    const QDate hieuLuc = d->NGAY_CO_HIEU_LUC_DEN.get(false).toDate();
    ui->dateEditNgayHieuLuc->setDate(hieuLuc.isValid() ? hieuLuc : ui->dateEditNgayBaoGia->date().addMonths(1));
    ui->lineEditthoiGianGiaoXedikien->setText(Sql::text(d->THOI_GIAN_GIAO_XE_DU_KIEN.get(false)));
    ui->textEditDangKyThongTin->setPlainText(Sql::text(d->DANG_KY_THONG_TIN.get(false)));
    ui->textEditTiepXucTrucTiep->setPlainText(Sql::text(d->TIEP_XUC_TRUC_TIEP.get(false)));
    ui->textEditThongTinDoiThu->setPlainText(Sql::text(d->THONG_TIN_DOI_THU.get(false)));
    ui->lineEditDiaChiGiaoXe->setText(Sql::text(d->DIA_CHI_GIAO_XE.get(false)));
    ui->dateEditNgayBaoGia->setEnabled(false);

    ui->comboBox->setCurrentIndex(ui->comboBox->findText(Sql::text(d->HINH_THUC_THANH_TOAN.get(false))));
    ui->comboBoxTenNganHang->setCurrentIndex(
        findRowByValue(modelNganHang, d->DANHMUCNGANHANGID.get(false), QStringLiteral("DANHMUCNGANHANGID")));
    ui->comboBoxNguon->setCurrentIndex(
        findRowByValue(modelNguonNganHang, d->NGUONNGANHANGID.get(false), QStringLiteral("NGUONNGANHANGID")));
}

void KD_HDDNGB::lamMoiChiTiet(bool taiLai)
{
    if (!taiLai)
        return;
    deNghiGiaBan->listHDDNGBChiTiet.clear();
    deNghiGiaBan->baoGiaChiTietXeModel->removeRows(0, deNghiGiaBan->baoGiaChiTietXeModel->rowCount());
    deNghiGiaBan->loadBaoGiaChiTietXeModel();
}

// ---- payment kind ----------------------------------------------------------

void KD_HDDNGB::on_comboBox_currentIndexChanged(int index)
{
    if (!deNghiGiaBan)
        return;
    if (index == 0 || index == -1) {
        ui->comboBoxTenNganHang->setEnabled(false);
        ui->comboBoxNguon->setEnabled(false);
        ui->comboBoxTenNganHang->setCurrentIndex(-1);
        ui->comboBoxNguon->setCurrentIndex(-1);
        deNghiGiaBan->DANHMUCNGANHANGID.clear();
        deNghiGiaBan->NGUONNGANHANGID.clear();
        deNghiGiaBan->IS_TIEN_MAC = true;
    } else if (index == 1) {
        ui->comboBoxTenNganHang->setEnabled(true);
        ui->comboBoxNguon->setEnabled(true);
        deNghiGiaBan->IS_TIEN_MAC = false;
    }
}

// ---- save --------------------------------------------------------------------

void KD_HDDNGB::chepFormVaoDeNghi()
{
    HDDNGB *d = deNghiGiaBan.get();
    d->TEN_NGUOI_DAI_DIEN = ui->lineEditTenNguoiDaiDien->text();
    d->TEN_KHACH_HANG = ui->lineEditTenKhachHang->text();
    d->CHUC_VU_NGUOI_DAI_DIEN = ui->lineEditChucVuNguoiDaiDien->text();
    d->NGAY_LAM_DE_NGHI = ui->dateEditNgayBaoGia->date();
    d->DIA_CHI_KHACH_HANG = ui->lineEditDiaChi->text();
    d->DIEN_THOAI_KHACH_HANG = ui->lineEditDienThoai->text();
    d->EMAIL_NLH = ui->lineEditEMail->text();
    d->EMAIL = ui->lineEditEMail->text();
    d->FAX = ui->lineEditFax->text();
    d->B_FAX = ui->lineEditFax->text();
    d->THOI_GIAN_GIAO_XE_DU_KIEN = ui->lineEditthoiGianGiaoXedikien->text();
    d->NGAY_CO_HIEU_LUC_DEN = ui->dateEditNgayHieuLuc->date();
    d->THONG_TIN_DOI_THU = ui->textEditThongTinDoiThu->toPlainText();
    d->DANG_KY_THONG_TIN = ui->textEditDangKyThongTin->toPlainText();
    d->TIEP_XUC_TRUC_TIEP = ui->textEditTiepXucTrucTiep->toPlainText();
    d->DIA_CHI_GIAO_XE = ui->lineEditDiaChiGiaoXe->text();
    d->HINH_THUC_THANH_TOAN = ui->comboBox->currentText();

    const int kieu = ui->comboBox->currentIndex();
    if (kieu <= 0) {
        // The customer's own money: no bank, no source.
        d->NHAN_VIEN_TU_VAN_NGAN_HANG.clear();
        d->TEN_NGAN_HANG_TU_VAN.clear();
        d->NGUONNGANHANGID.clear();
        d->DANHMUCNGANHANGID.clear();
        d->IS_TIEN_MAC = true;
        return;
    }
    d->IS_TIEN_MAC = false;
    const int nguon = ui->comboBoxNguon->currentIndex();
    if (nguon >= 0) {
        const QSqlRecord r = modelNguonNganHang->record(nguon);
        d->NHAN_VIEN_TU_VAN_NGAN_HANG = r.value(QStringLiteral("TEN_NGUON"));
        qDebug() << "Go loi: " << r.value(QStringLiteral("TEN_NGUON"));
        d->NGUONNGANHANGID = r.value(QStringLiteral("NGUONNGANHANGID"));
    }
    const int nganHang = ui->comboBoxTenNganHang->currentIndex();
    if (nganHang >= 0) {
        const QSqlRecord r = modelNganHang->record(nganHang);
        d->TEN_NGAN_HANG_TU_VAN = r.value(QStringLiteral("TEN_NGAN_HANG"));
        d->DANHMUCNGANHANGID = r.value(QStringLiteral("DANHMUCNGANHANGID"));
    }
}

void KD_HDDNGB::doiSoDeNghi(const QString &soMoi)
{
    const QString soCu = soDeNghi;
    deNghiGiaBan->DENGHIGIABANID = soMoi;
    for (const auto &line : qAsConst(deNghiGiaBan->listHDDNGBChiTiet)) {
        QString id = Sql::text(line->IDCHITIETXE.get(false));
        if (id.startsWith(soCu))
            id = soMoi + id.mid(soCu.size());
        line->IDCHITIETXE = id;
        line->setDeNghiGiaBanID(soMoi);
        datCot(line->modelChiTietDongThung, QStringLiteral("IDCHITIETXE"), id);
        line->modelChiTietDongThung->setFilter(HDDNGB::locDongThung(id));
    }
    datCot(deNghiGiaBan->modelChiTietDinhKem, kCotKhoa, soMoi);
    datCot(deNghiGiaBan->modelHoaHong, kCotKhoa, soMoi);
    soDeNghi = soMoi;
    ui->lineEditSoHD->setText(soMoi);
}

bool KD_HDDNGB::capNhatDongDeNghi(QString *loi)
{
    bool ran = false;
    const QVariant coDong =
        Sql::value(QStringLiteral("SELECT 1 FROM HD_DNGB WHERE DENGHIGIABANID = ?"), {soDeNghi}, &ran, loi);
    if (!ran)
        return false;
    if (!coDong.isValid()) {
        *loi = QStringLiteral("Không tìm thấy đề nghị số ") + soDeNghi;
        return false;
    }

    QStringList gan;
    for (int i = 0; i < kCotDeNghi.size(); ++i)
        gan << kCotDeNghi.at(i) + QStringLiteral(" = ?");
    DQModelMetaInfo *info = deNghiGiaBan->metaInfo();
    QVariantList giaTri;
    for (int i = 0; i < kCotDeNghi.size(); ++i)
        giaTri << info->value(deNghiGiaBan.get(), kCotDeNghi.at(i), false);
    // The delivery clause a stored contract prints (its text set by the
    // contract form) follows the payment kind and the delivery time stored:
    // when this save changes either, it is worked out again as the contract
    // form works it out; otherwise it stays as the contract stored it. First
    // of the assignments, so that it compares with the row as it was.
    const bool tienMat = deNghiGiaBan->IS_TIEN_MAC.get(false).toBool();
    const QString thoiGian = Sql::text(deNghiGiaBan->THOI_GIAN_GIAO_XE_DU_KIEN.get(false));
    const QVariantList giaoXe = {tienMat, thoiGian,
                                 HopDongThanhToan::noiDungGiaoXe(tienMat, thoiGian, HopDongThanhToan::thamSoHienTai())};
    // The payment clause, when this save changes the payment kind, made
    // again as decided before the transaction from the row as it was read
    // then: the version claimed above refuses a save of a proposal changed
    // since, so it is still that row.
    QString dieuKhoan;
    QVariantList theoDieuKhoan;
    if (m_dieuKhoan.viec != HopDongThanhToan::DieuKhoanKhiDoiHinhThuc::GiuNguyen) {
        dieuKhoan = QStringLiteral("CONTENT_BILLING = IF(CAST(CONTENT_BILLING AS BINARY) <=> CAST(? AS BINARY), ?, "
                                   "CONTENT_BILLING), ");
        theoDieuKhoan = {m_dieuKhoanCu, m_dieuKhoan.moi};
    }
    if (!Sql::exec(QStringLiteral("UPDATE HD_DNGB SET ") + dieuKhoan
                       + QStringLiteral("TIME_GIAO_XE = IF(TIME_GIAO_XE IS NULL OR (IS_TIEN_MAC <=> ? AND "
                                        "CAST(THOI_GIAN_GIAO_XE_DU_KIEN AS BINARY) <=> CAST(? AS BINARY)), "
                                        "TIME_GIAO_XE, ?), ")
                       + gan.join(QStringLiteral(", ")) + QStringLiteral(" WHERE DENGHIGIABANID = ?"),
                   theoDieuKhoan + giaoXe + giaTri + QVariantList{soDeNghi}, loi)) {
        deNghiGiaBan->error = *loi;
        return false;
    }
    SaveJournal::Change daGhi;
    daGhi.table = kBang;
    QSqlField khoa(kCotKhoa, QVariant::String);
    khoa.setValue(soDeNghi);
    daGhi.key.append(khoa);
    for (int i = 0; i < kCotDeNghi.size(); ++i) {
        QSqlField cot(kCotDeNghi.at(i), giaTri.at(i).type());
        cot.setValue(giaTri.at(i));
        daGhi.values.append(cot);
    }
    m_cho.journal().add(daGhi);
    return true;
}

bool KD_HDDNGB::xetDieuKhoanThanhToan()
{
    m_dieuKhoan = {};
    m_dieuKhoanCu.clear();
    // A new proposal has no contract yet.
    if (!daLuu)
        return true;
    // Against the payment kind as this window read or last stored it: a
    // kind the clerk did not change here leaves the clause as it is, whatever
    // another clerk stored since (the version claim refuses that save alone).
    const QString hinhThucCu = Sql::text(m_cho.headerAsRead(QStringLiteral("HINH_THUC_THANH_TOAN")));
    const int hinhThucMoi = ui->comboBox->currentIndex();
    if ((hinhThucMoi != 0 && hinhThucMoi != 1) || HopDongThanhToan::hinhThucThanhToan(hinhThucCu) == hinhThucMoi)
        return true;
    QSqlQuery dong(QSqlDatabase::database());
    QString loi;
    if (!Sql::exec(dong,
                   QStringLiteral("SELECT CONTENT_BILLING, FIRST_INSTALLMENT_PAYMENT, SECOND_INSTALLMENT_PAYMENT, "
                                  "THIRD_INSTALLMENT_PAYMENT FROM HD_DNGB WHERE DENGHIGIABANID = ?"),
                   {soDeNghi}, &loi)) {
        Notifier::warning(this, tieuDeLoiLuu(), dauLoiLuu() + loi);
        return false;
    }
    // No row: the update finds none and says so.
    if (!dong.next())
        return true;
    m_dieuKhoan = HopDongThanhToan::dieuKhoanKhiDoiHinhThuc(hinhThucCu, dong.value(0), dong.value(1).toLongLong(),
                                                           dong.value(2).toLongLong(), dong.value(3).toLongLong(),
                                                           hinhThucMoi, HopDongThanhToan::thamSoHienTai());
    if (m_dieuKhoan.viec == HopDongThanhToan::DieuKhoanKhiDoiHinhThuc::GiuNguyen)
        return true;
    m_dieuKhoanCu = dong.value(0).toString();
    if (m_dieuKhoan.viec != HopDongThanhToan::DieuKhoanKhiDoiHinhThuc::HoiRoiLapLai)
        return true;
    // A proposal changed elsewhere since this window read it is refused by
    // the save as it is: nothing is asked about it first.
    bool cungPhienBan = true;
    if (m_cho.sameVersionOnServer(&cungPhienBan) && !cungPhienBan) {
        m_dieuKhoan = {};
        m_dieuKhoanCu.clear();
        return true;
    }
    if (!Notifier::ask(this, QStringLiteral("Điều khoản thanh toán của hợp đồng"),
                       QStringLiteral("Điều khoản thanh toán của hợp đồng %1 không còn đúng như mẫu của hình thức "
                                      "thanh toán cũ (%2) lập ra với các đợt thanh toán đã lưu: điều khoản đã được sửa "
                                      "tay, hoặc mẫu điều khoản trong tham số hệ thống đã đổi từ khi điều khoản được "
                                      "lập. Khi lưu, điều khoản sẽ được lập lại theo mẫu của hình thức mới (%3) với "
                                      "các đợt thanh toán đã lưu, và những chỗ khác với mẫu sẽ mất.\n\n"
                                      "Có: lưu và lập lại điều khoản. Không: chưa lưu gì, mọi thứ đã nhập vẫn giữ trên "
                                      "màn hình.")
                           .arg(soDeNghi, hinhThucCu.isEmpty() ? QStringLiteral("không rõ") : hinhThucCu,
                                ui->comboBox->currentText()))) {
        m_dieuKhoan = {};
        m_dieuKhoanCu.clear();
        return false;
    }
    return true;
}

bool KD_HDDNGB::khongCoGiDeGhi() const
{
    // The row, the attached items, the commissions and the lines' body
    // grids as the window read or last stored them (datBangCho names the
    // grids); the line records besides.
    return daLuu && m_cho.nothingToWrite(*deNghiGiaBan) && linesHoldNothing(deNghiGiaBan->listHDDNGBChiTiet);
}

bool KD_HDDNGB::dongHoacDinhKemDoi() const
{
    return deNghiGiaBan->modelChiTietDinhKem->isDirty() || !linesHoldNothing(deNghiGiaBan->listHDDNGBChiTiet);
}

void KD_HDDNGB::datBangCho()
{
    // The attachments, the commissions and each line's body grid, each read
    // again under the proposal's number as it is when they are read.
    QList<PendingTables::Grid> bang;
    QSqlRelationalTableModel *dinhKem = deNghiGiaBan->modelChiTietDinhKem;
    bang << PendingTables::Grid{dinhKem, [this, dinhKem] {
                                    dinhKem->setFilter(HDDNGB::locDinhKem(soDeNghi));
                                    return Sql::select(dinhKem);
                                }};
    QSqlRelationalTableModel *hoaHong = deNghiGiaBan->modelHoaHong;
    bang << PendingTables::Grid{hoaHong, [this, hoaHong] {
                                    hoaHong->setFilter(HDDNGB::locHoaHong(soDeNghi));
                                    return Sql::select(hoaHong);
                                }};
    for (const auto &line : qAsConst(deNghiGiaBan->listHDDNGBChiTiet)) {
        HDDNGBChiTiet *dong = line.get();
        bang << PendingTables::Grid{dong->modelChiTietDongThung, [dong] {
                                        dong->modelChiTietDongThung->setFilter(
                                            HDDNGB::locDongThung(Sql::text(dong->IDCHITIETXE.get(false))));
                                        return Sql::select(dong->modelChiTietDongThung);
                                    }};
    }
    m_cho.setGrids(bang);
}

QString KD_HDDNGB::dauLoiLuu() const
{
    return QStringLiteral("Đề nghị giá bán %1 chưa được lưu: ").arg(soDeNghi);
}

bool KD_HDDNGB::xongLanLuuTruoc()
{
    datBangCho();
    SaveJournal daLuuRoi;
    if (!m_cho.settle(this, tieuDeLoiLuu(), dauLoiLuu(), &daLuuRoi))
        return false;
    if (m_cho.headerStored())
        daLuu = true;
    // A line deleted at once whose answer was lost, found deleted.
    dropLinesDeletedAlone(daLuuRoi, deNghiGiaBan->listHDDNGBChiTiet, deNghiGiaBan->baoGiaChiTietXeModel);
    for (const SaveJournal::Change &dong : daLuuRoi.changes()) {
        if (dong.kind != SaveJournal::Insert || dong.table != HDDNGBChiTiet::staticTableName())
            continue;
        for (const auto &line : qAsConst(deNghiGiaBan->listHDDNGBChiTiet)) {
            if (line->hanhDong() == HDDNGBChiTiet::Insert && line->IDCHITIETXE.get(false) == dong.key.value(0))
                line->setHanhDong(HDDNGBChiTiet::Update);
        }
    }
    return true;
}

QString KD_HDDNGB::tieuDeLoiLuu()
{
    return QStringLiteral("Lỗi lưu đề nghị giá bán");
}

bool KD_HDDNGB::luuDeNghi()
{
    // Also reached by the question on closing, the focus where the clerk
    // types: what is being typed is taken first, or the save stops.
    if (!settleTyping(this))
        return false;
    chepFormVaoDeNghi();
    if (!xongLanLuuTruoc())
        return false;
    // A contract stored since holds other values than the clerk typed here:
    // said once, the typed values kept; the next save stores them.
    if (!m_hopDongKhac.isEmpty()) {
        Notifier::warning(this, tieuDeLoiLuu(),
                          dauLoiLuu()
                              + QStringLiteral("hợp đồng đã lưu giá trị khác với giá trị vừa nhập ở đề nghị: ")
                              + m_hopDongKhac.join(QStringLiteral("; "))
                              + QStringLiteral(". Giá trị vừa nhập vẫn còn trên màn hình; bấm \"Cập nhật\" lần "
                                               "nữa sẽ lưu chúng thay cho giá trị của hợp đồng."));
        m_hopDongKhac.clear();
        return false;
    }
    m_ghiChuLuu.clear();
    // A stored proposal that holds what it was read or last stored with:
    // nothing is sent, as every other document's save.
    if (khongCoGiDeGhi())
        return true;
    if (!xetDieuKhoanThanhToan())
        return false;
    // Until it is stored, what the dialog shows is asked about before it goes.
    m_cho.saving();

    bool doiSo = false;
    if (!daLuu) {
        // The number shown at opening may have been taken since.
        QString loi;
        const QString so = confirmDocumentCode(kBang, kTienTo, kCotKhoa, soDeNghi, false, &doiSo, &loi);
        if (so.isEmpty()) {
            Notifier::warning(this, tieuDeLoiLuu(), dauLoiLuu() + QStringLiteral("không lấy được số đề nghị. ") + loi);
            return false;
        }
        if (doiSo)
            doiSoDeNghi(so);
        deNghiGiaBan->TEN_NGUOI_DE_NGHI = hoTenNguoiDung;
        deNghiGiaBan->NGUOITAO_USERNAME = tenDangNhap;
        if (thamSo) {
            deNghiGiaBan->CONTRACT_LAW_HEADER = thamSo->CONTRACT_LAW_HEADER;
            deNghiGiaBan->CONTRACT_RULES = thamSo->CONTRACT_RULES;
        }
    }

    // What the writes below change in memory, to put back on a rollback.
    const HDDNGB::TrangThaiLuu truocKhiLuu = deNghiGiaBan->ghiNhoTrangThai();
    // The stored total follows a line or an attached item changed (and a
    // new proposal's first save); the contract's instalments beside it.
    const bool ghiTong = !daLuu || dongHoacDinhKemDoi();
    HDDNGB::TongVaDot tong;

    // What failed, for the one box the save ends with.
    QString loi;
    SaveJournal::Outcome ketQua = SaveJournal::NotStored;
    {
        // While it writes (a row another clerk's save holds is waited for a
        // few seconds), the save shows that it is busy; its box comes after,
        // the transaction rolled back.
        BusyCursor ban;
        Transaction tx;
        if (!tx.ok()) {
            ban.end();
            Notifier::warning(this, tieuDeLoiLuu(),
                              dauLoiLuu() + QStringLiteral("không bắt đầu lưu được. ") + tx.errorText());
            return false;
        }
        m_cho.beginSave();
        SaveJournal &nhatKy = m_cho.journal();
        const auto loiBang = [](const QSqlTableModel *bang) { return writeRefusalText(bang->lastError()); };
        bool ok = true;
        if (daLuu) {
            // Taken from the version the dialog read, before anything else
            // is written: a proposal changed elsewhere since is not written
            // over.
            QSqlError tuChoi;
            ok = m_cho.claim(&tuChoi);
            if (!ok) {
                loi = writeRefusalText(tuChoi);
            } else {
                ok = capNhatDongDeNghi(&loi);
                if (!ok)
                    loi = QStringLiteral("không cập nhật được đề nghị. ") + loi;
            }
        } else {
            // A new proposal: under the number shown, or the next free one
            // when another user stored it or holds it in a save under way
            // (the row is the transaction's first write).
            QString loiSo;
            ok = !insertUnderFreeNumber(
                      DocumentSeries{kBang, kTienTo, kCotKhoa}, soDeNghi,
                      [&](const QString &soThu, QString *loiGhi) {
                          if (soThu != soDeNghi) {
                              doiSoDeNghi(soThu);
                              doiSo = true;
                          }
                          if (deNghiGiaBan->save())
                              return true;
                          *loiGhi = deNghiGiaBan->error;
                          return false;
                      },
                      &tx, &loiSo)
                      .isEmpty();
            if (!ok)
                deNghiGiaBan->error = loiSo;
            QSqlError tuChoi;
            if (ok && !m_cho.start(soDeNghi, &tuChoi)) {
                ok = false;
                deNghiGiaBan->error = DQReconnect::userText(tuChoi);
            }
            if (ok) {
                nhatKy.addRecord(SaveJournal::Insert, *deNghiGiaBan);
            } else {
                qDebug() << "khong the chen DE nghi gia ban " << deNghiGiaBan->error;
                loi = QStringLiteral("không tạo được đề nghị mới. ") + deNghiGiaBan->error;
            }
        }
        // The grids are written without being changed: after a rollback
        // they hold what the clerk typed, to be saved again.
        if (ok && !writePendingRows(deNghiGiaBan->modelChiTietDinhKem, &nhatKy)) {
            ok = false;
            loi = QStringLiteral("không lưu được chi tiết phụ kiện. ") + loiBang(deNghiGiaBan->modelChiTietDinhKem);
        }
        if (ok && !deNghiGiaBan->luuChiTiet(&nhatKy)) {
            ok = false;
            loi = QStringLiteral("không lưu được chi tiết xe. ") + deNghiGiaBan->error;
        }
        if (ok && !writePendingRows(deNghiGiaBan->modelHoaHong, &nhatKy)) {
            ok = false;
            loi = QStringLiteral("không lưu được thông tin môi giới. ") + loiBang(deNghiGiaBan->modelHoaHong);
        }
        // The total the contract prints: that of the lines and attached
        // items stored with this save.
        if (ok && ghiTong && !deNghiGiaBan->ghiTongDeNghiHD(&tong)) {
            ok = false;
            loi = QStringLiteral("không ghi được tổng giá trị đề nghị. ") + deNghiGiaBan->error;
        }
        if (ok)
            ketQua = m_cho.commit(tx, &loi);
    }

    if (ketQua != SaveJournal::Stored) {
        // Rolled back above.
        deNghiGiaBan->khoiPhucTrangThai(truocKhiLuu);
        Notifier::warning(this, tieuDeLoiLuu(),
                          ketQua == SaveJournal::Unknown
                              ? QStringLiteral("Đề nghị giá bán %1: ").arg(soDeNghi) + SaveJournal::unknownText()
                              : dauLoiLuu() + loi);
        return false;
    }

    for (const auto &line : qAsConst(deNghiGiaBan->listHDDNGBChiTiet))
        line->setHanhDong(HDDNGBChiTiet::NoAction);
    if (m_dieuKhoan.viec != HopDongThanhToan::DieuKhoanKhiDoiHinhThuc::GiuNguyen)
        deNghiGiaBan->CONTENT_BILLING = m_dieuKhoan.moi;
    // A clause edited by hand, made again as the clerk agreed: to be looked
    // at in the contract form.
    if (m_dieuKhoan.viec == HopDongThanhToan::DieuKhoanKhiDoiHinhThuc::HoiRoiLapLai)
        m_ghiChuLuu = QStringLiteral("Điều khoản thanh toán của hợp đồng đã được lập lại theo mẫu của hình thức "
                                     "\"%1\": xin xem lại trong hợp đồng (nút \"Hợp đồng\").")
                          .arg(ui->comboBox->currentText());
    // The instalments the clerk typed in the contract stay his: a total
    // moved away from them is said, never split again behind him.
    const QString lech = HopDongThanhToan::tongDoiLechDot(tong.tongCu, tong.tongMoi, tong.dot[0], tong.dot[1],
                                                          tong.dot[2]);
    if (!lech.isEmpty())
        m_ghiChuLuu += (m_ghiChuLuu.isEmpty() ? QString() : QStringLiteral("\n\n")) + lech;
    m_dieuKhoan = {};
    daLuu = true;
    ui->pushButton_capNhat->setText(QStringLiteral("Cập nhật"));
    // The grids read again under the number stored.
    m_cho.stored(*deNghiGiaBan, this, QStringLiteral("Đề nghị giá bán %1").arg(soDeNghi));
    if (doiSo)
        Notifier::information(this, QStringLiteral("Số đề nghị"),
                              QStringLiteral("Số đề nghị đã có người dùng, đề nghị được lưu với số ") + soDeNghi);
    return true;
}

void KD_HDDNGB::on_pushButton_capNhat_clicked()
{
    // Printing and the accepted result only follow a committed save; a
    // failed one was reported by the save and leaves both as they were.
    if (!luuDeNghi())
        return;
    const QString daLuu = m_ghiChuLuu.isEmpty()
                              ? QStringLiteral("Đã lưu thông tin thành công")
                              : QStringLiteral("Đã lưu thông tin thành công.\n\n") + m_ghiChuLuu;
    if (Notifier::toldWithActionWaiting()) {
        // The save found on its way what an earlier write came to: one box
        // says both, and stays until read.
        Notifier::information(this, QStringLiteral("Hoàn thành tiến trình"), daLuu);
    } else {
        // A note of the save (the contract's payment clause made again)
        // stays until the clerk has read it.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Hoàn thành tiến trình"), daLuu, QMessageBox::Ok);
        if (m_ghiChuLuu.isEmpty())
            QTimer::singleShot(1500, &box, &QMessageBox::close);
        box.exec();
    }
    ui->pushButton_In->setEnabled(true);
    setResult(QDialog::Accepted);
}

// ---- lines -------------------------------------------------------------------

void KD_HDDNGB::customMenuRequested(const QPoint &pos)
{
    QHeaderView *header = ui->tableViewChiTietHang->verticalHeader();
    const int row = header->logicalIndexAt(pos);
    if (row >= 0)
        ui->tableViewChiTietHang->setCurrentIndex(proxyChiTietXe->index(row, 0));
    menuChiTiet->popup(header->viewport()->mapToGlobal(pos));
}

void KD_HDDNGB::xoaMotChiiet()
{
    // The line of the current row, whatever becomes of the rows before it.
    int row = ui->tableViewChiTietHang->currentIndex().row();
    if (row < 0 || row >= deNghiGiaBan->listHDDNGBChiTiet.size())
        return;
    const std::shared_ptr<HDDNGBChiTiet> line = deNghiGiaBan->listHDDNGBChiTiet.at(row);
    // What an earlier write owes is read first, and told with the question
    // (a line a save stored although its answer was lost is deleted as
    // stored; the line's deletion is a write of the proposal). This line
    // deleted by it, found stored, is gone: told so, nothing is asked; found
    // not stored, it is asked about as it is now.
    if (!xongLanLuuTruoc())
        return;
    row = deNghiGiaBan->listHDDNGBChiTiet.indexOf(line);
    if (row < 0)
        return;
    if (!Notifier::ask(this, QStringLiteral("Xác nhận xóa một chi tiết"),
                       QStringLiteral("Bạn có chắc muốn xóa chi tiết này không?"),
                       {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon))
        return;
    qDebug() << "Tìm thấy idchitiet thich hop" << line->IDCHITIETXE.get(false);
    // The stored total follows, in the same write.
    HDDNGB::TongVaDot tong;
    if (!deleteLineAlone(this, m_cho, daLuu, *line, [this, &tong](QString *loi) {
            if (deNghiGiaBan->ghiTongDeNghiHD(&tong))
                return true;
            *loi = deNghiGiaBan->error;
            return false;
        }))
        return;
    deNghiGiaBan->listHDDNGBChiTiet.removeAt(row);
    deNghiGiaBan->baoGiaChiTietXeModel->removeRow(row);
    const QString lech = HopDongThanhToan::tongDoiLechDot(tong.tongCu, tong.tongMoi, tong.dot[0], tong.dot[1],
                                                          tong.dot[2]);
    if (!lech.isEmpty())
        Notifier::warning(this, QStringLiteral("Các đợt thanh toán của hợp đồng"),
                          QStringLiteral("Đã xóa chi tiết. ") + lech);
}

void KD_HDDNGB::on_tableViewChiTietHang_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    if (index.column() == 5) {
        if (row < 0 || row >= deNghiGiaBan->listHDDNGBChiTiet.size())
            return;
        HDDNGB::inDeNghiChiTietDongThung(Sql::text(deNghiGiaBan->DENGHIGIABANID.get(false)),
                                         Sql::text(deNghiGiaBan->listHDDNGBChiTiet.at(row)->IDCHITIETXE.get(false)));
        return;
    }
    // The line's stored body components may be deleted from the chooser, as
    // a write of the proposal through this dialog's version: what an earlier
    // write owes is known first (a line it deleted is gone).
    const auto line = deNghiGiaBan->listHDDNGBChiTiet.value(row);
    if (!line || !xongLanLuuTruoc())
        return;
    const int dong = deNghiGiaBan->listHDDNGBChiTiet.indexOf(line);
    if (dong < 0)
        return;
    auto *chonXe = new KD_HDDNGBChonXe(deNghiGiaBan.get(), this, &m_cho);
    chonXe->loadChiTietXe(dong);
    chonXe->setAttribute(Qt::WA_DeleteOnClose);
    chonXe->exec();
}

void KD_HDDNGB::on_tableViewChiTietHang_clicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

void KD_HDDNGB::on_toolButton_clicked()
{
    auto *chonXe = new KD_HDDNGBChonXe(deNghiGiaBan.get(), this, &m_cho);
    chonXe->setAttribute(Qt::WA_DeleteOnClose);
    chonXe->exec();
}

// ---- attached items, commission, contract -----------------------------------

void KD_HDDNGB::on_toolButtonBangBaoGiaKemChiTIetPhuKien_clicked()
{
    auto *dinhKem = new KD_HDDGBChiTietDinhKem(deNghiGiaBan.get(), this);
    dinhKem->setAttribute(Qt::WA_DeleteOnClose);
    dinhKem->exec();
}

void KD_HDDNGB::on_toolButtonChonChiHoaHong_clicked()
{
    auto *hoaHong = new KD_HDDNGBChonNguoiChiHH(deNghiGiaBan.get(), this);
    hoaHong->setAttribute(Qt::WA_DeleteOnClose);
    hoaHong->exec();
}

void KD_HDDNGB::chon_nguoi_moiGioi(const HDDNGBHoaHong &value)
{
    QSqlTableModel *m = deNghiGiaBan->modelHoaHong;
    if (!m->insertRows(0, 1))
        return;
    auto set = [m](int column, const QVariant &v) { m->setData(m->index(0, column), v, Qt::EditRole); };
    set(0, value.HOAHONGCHOMOIGIOIID.get(false));
    set(2, value.DENGHIGIABANID.get(false));
    set(3, value.TEN_NGUOI_NHAN.get(false));
    set(4, value.DIA_CHI.get(false));
    set(5, value.SO_CMND.get(false));
    set(6, value.TEL.get(false));
    set(7, value.SO_TIEN.get(false));
    set(8, value.NGAY_CHI.get(false));
    set(9, value.TI_LE.get(false));
    set(10, value.IS_LOCK.get(false));
}

void KD_HDDNGB::nhanCotHopDong(const QVariantHash &cot)
{
    // What the contract stored of the columns this dialog writes too is what
    // the dialog holds and shows from now on: its next save goes on from the
    // version the contract took and does not put older values back. A column
    // the contract left as it was keeps what the clerk typed here. Reached
    // once the contract's write is known stored, also later than its save
    // (its answer lost): by this dialog's next save, or as the form closes.
    // A field the clerk typed into since the dialog last read or stored the
    // proposal is never replaced: it keeps the typed value, and the next
    // save is refused once, naming both values (m_hopDongKhac); from then on
    // the contract's values count as read, so that save stores the typed one.
    struct Truong
    {
        QString cot;
        QLineEdit *o;
        QString ten;
    };
    HDDNGB *d = deNghiGiaBan.get();
    const QList<Truong> truong = {
        {QStringLiteral("TEN_KHACH_HANG"), ui->lineEditTenKhachHang, QStringLiteral("Tên khách hàng")},
        {QStringLiteral("DIA_CHI_KHACH_HANG"), ui->lineEditDiaChi, QStringLiteral("Địa chỉ")},
        {QStringLiteral("TEN_NGUOI_DAI_DIEN"), ui->lineEditTenNguoiDaiDien, QStringLiteral("Đại diện")},
        {QStringLiteral("CHUC_VU_NGUOI_DAI_DIEN"), ui->lineEditChucVuNguoiDaiDien, QStringLiteral("Chức vụ")},
        {QStringLiteral("THOI_GIAN_GIAO_XE_DU_KIEN"), ui->lineEditthoiGianGiaoXedikien,
         QStringLiteral("Thời gian giao xe dự kiến")},
        {QStringLiteral("DIA_CHI_GIAO_XE"), ui->lineEditDiaChiGiaoXe, QStringLiteral("Địa chỉ giao xe")},
        {QStringLiteral("DIEN_THOAI_KHACH_HANG"), ui->lineEditDienThoai, QStringLiteral("Điện thoại")},
        {QStringLiteral("B_FAX"), ui->lineEditFax, QStringLiteral("Số Fax")}};
    // What a field showed as the proposal was last read or stored (the fax
    // field shows the proposal's FAX while B_FAX holds none).
    const auto daDoc = [this](const QString &cot) {
        const QVariant giaTri = m_cho.headerAsRead(cot);
        if (cot == QLatin1String("B_FAX") && giaTri.isNull())
            return Sql::text(m_cho.headerAsRead(QStringLiteral("FAX")));
        return Sql::text(giaTri);
    };
    for (const Truong &t : truong) {
        const auto it = cot.constFind(t.cot);
        if (it == cot.constEnd())
            continue;
        const QString hopDong = Sql::text(*it);
        const QString vuaNhap = t.o->text();
        if (vuaNhap != hopDong && vuaNhap != daDoc(t.cot)) {
            m_hopDongKhac << QStringLiteral("%1: hợp đồng lưu \"%2\", vừa nhập \"%3\"").arg(t.ten, hopDong, vuaNhap);
            continue;
        }
        d->metaInfo()->setValue(d, t.cot, *it);
        t.o->setText(hopDong);
        t.o->setCursorPosition(0);
    }
}

void KD_HDDNGB::on_pushButton_In_clicked()
{
    // The contract is written through this dialog's own version of the
    // proposal: what a save of it still owes is known first.
    if (!xongLanLuuTruoc())
        return;
    auto *hopDong = new KD_FormHopDong(soDeNghi, this, &m_cho);
    hopDong->setAttribute(Qt::WA_DeleteOnClose);
    hopDong->exec();
}

// ---- print and close ---------------------------------------------------------

void KD_HDDNGB::inDeNghiGiaBan()
{
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/kd_de_nghi_gia_ban.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("denghigiabanid"),
                                             Sql::text(deNghiGiaBan->DENGHIGIABANID.get(false)));
    const int row = ui->tableViewChiTietHang->currentIndex().row();
    if (row >= 0 && row < deNghiGiaBan->listHDDNGBChiTiet.size()) {
        const auto &line = deNghiGiaBan->listHDDNGBChiTiet.at(row);
        report->dataManager()->setReportVariable(QStringLiteral("idchitietxe"), Sql::text(line->IDCHITIETXE.get(false)));
        qDebug() << "idchitiet " << line->DONGTHUNGID.get(false);
    }
    report->setShowProgressDialog(true);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

void KD_HDDNGB::on_pushButtonThoat_clicked()
{
    close();
}

void KD_HDDNGB::done(int r)
{
    // Closed with an outcome owed (a save's, or a write's of the proposal
    // alone: its contract, a line or old body components deleted at once),
    // it is read and told first, whatever the answer to the question on
    // closing; while it cannot be read, the clerk chooses to stay with
    // everything typed. Edits he gave up answering "Không" are not asked
    // about again.
    const bool boThayDoi = m_boThayDoi;
    m_boThayDoi = false;
    const QString tieuDe = QStringLiteral("Đề nghị giá bán %1").arg(soDeNghi);
    if (!(boThayDoi ? m_cho.letGoGivenUp(this, tieuDe) : m_cho.letGo(this, tieuDe)))
        return;
    QDialog::done(r);
}

void KD_HDDNGB::closeEvent(QCloseEvent *event)
{
    // One question for one close: "Không" gives up what is not stored.
    bool daLuuDuoc = true;
    const bool luu = Notifier::ask(this, QString(), QStringLiteral("Bạn có muốn lưu lại thay đổi trước khi đóng không?"),
                                   {QStringLiteral("Có"), QStringLiteral("Không")}, QMessageBox::NoIcon);
    if (luu) {
        daLuuDuoc = luuDeNghi();
        // Saved without its completion box: what the save has to say still is.
        if (daLuuDuoc && !m_ghiChuLuu.isEmpty())
            Notifier::information(this, QStringLiteral("Hoàn thành tiến trình"),
                                  QStringLiteral("Đã lưu thông tin thành công.\n\n") + m_ghiChuLuu);
    }
    m_boThayDoi = !luu;

    saveHeaderState(ui->tableViewChiTietHang, QLatin1String(HeaderKeys::GiaBanGeo),
                    QLatin1String(HeaderKeys::GiaBanState));
    saveHeaderState(ui->tableViewPhuKienDNGB, QLatin1String(HeaderKeys::PhuKienGeo),
                    QLatin1String(HeaderKeys::PhuKienState));

    // A failed save keeps the dialog open with everything the user entered.
    if (!daLuuDuoc) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
