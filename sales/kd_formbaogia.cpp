#include "kd_formbaogia.h"
#include "calendarstate.h"
#include "ui_kd_formbaogia.h"

#include "banchupbangcho.h"
#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "busycursor.h"
#include "customproxymodel.h"
#include "dataaccess.h"
#include "documentnumbers.h"
#include "headerstate.h"
#include "kd_bangbaogiakemphukien.h"
#include "kd_chitietdongthungmodel.h"
#include "kd_chonchitietxe.h"
#include "kd_hddngb.h"
#include "khachhang.h"
#include "loginstate.h"
#include "noidungtiepxuc.h"
#include "notifier.h"
#include "numberbox.h"
#include "pendingwrite.h"
#include "recordfilter.h"
#include "sqlrelationaltablemodel.h"
#include "loadfailure.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <dqreconnect.h>

namespace {

const char *const bangPhuKien = "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM";

QString locPhuKien(const QString &baoGiaID)
{
    return QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM.BAOGIAID = ") + recordFilterValue(baoGiaID);
}

QString chuoi(const DQBaseField &field)
{
    return field.get(false).toString();
}

// A stored contact value of the quotation, or the customer's when the
// quotation has none.
QString giaTriDaLuu(const DQBaseField &daLuu, const QString &khachHang)
{
    return daLuu.get(false).isNull() ? khachHang : daLuu.get(false).toString();
}

} // namespace

kd_FormBaogia::kd_FormBaogia(const QString &tiepXucID, KhachHang *khachHang, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::kd_FormBaogia)
    , m_tiepXucID(tiepXucID)
{
    ui->setupUi(this);
    bangBaoGia = std::make_unique<BangBaoGia>(QString());

    QString loi;
    m_soBaoGia = nextDocumentCode(bangBaoGia->tableName(), QStringLiteral("BG"), bangBaoGia->id.name(), false, &loi);
    if (m_soBaoGia.isEmpty())
        qDebug() << "khong the tao so bao gia" << loi;
    ui->lineEditSoBaoGia->setText(m_soBaoGia);
    bangBaoGia->BAOGIAID = m_soBaoGia;
    ui->pushButton_capNhat->setText(QStringLiteral("Tạo báo giá"));
    khoiTaoBang();
    // A new quotation is made under its number, with its accessories' table.
    if (m_soBaoGia.isEmpty())
        LoadFailure::refuse(this, QStringLiteral("số báo giá mới"), loi);
    else
        LoadFailure::refuseUnlessRead(this, QStringLiteral("phụ kiện của báo giá"), {bangBaoGia->modelPhuKien});

    if (khachHang) {
        bangBaoGia->TIEPXUCID = m_tiepXucID;
        bangBaoGia->KHID = khachHang->KHID.get(false);
        bangBaoGia->NOI_DUNG_THANH_TOAN_TM = thamSo ? thamSo->BG_NOI_DUNG_THANH_TOAN_TM : QString();
        bangBaoGia->NOI_DUNG_THANH_TOAN_NH = thamSo ? thamSo->BG_NOI_DUNG_THANH_TOAN_NH : QString();
        dienKhachHang(*khachHang);
        ui->lineEditNguoiBaoGia->setText(hoTenNguoiDung);
        ui->dateEditNgayBaoGia->setDate(QDate::currentDate());
        ui->dateEditNgayHieuLuc->setDate(QDate::currentDate().addMonths(1));
        ui->pushButtonChuyenThanhHopDong->setEnabled(false);
        ui->pushButton_In->setEnabled(false);
    }
    anCot();
    restoreHeaderState(ui->tableViewPhuKien, QLatin1String(HeaderKeys::BangBaoGiaPhuKienGeo),
                       QLatin1String(HeaderKeys::BangBaoGiaPhuKienState));
    restoreHeaderState(ui->tableViewChiTietHang, QLatin1String(HeaderKeys::BaoGiaGeo),
                       QLatin1String(HeaderKeys::BaoGiaState));
    // A stored header state must not show the key columns again.
    anCot();
    // Filled fields show their beginning, not the end of a long text.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

kd_FormBaogia::kd_FormBaogia(const QString &baoGiaID, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::kd_FormBaogia)
    , m_soBaoGia(baoGiaID)
{
    ui->setupUi(this);
    bangBaoGia = std::make_unique<BangBaoGia>(baoGiaID);
    khoiTaoBang();
    m_daLuu = true;
    ui->pushButton_capNhat->setText(QStringLiteral("Cập nhật"));

    // Its version before anything of it is read.
    QString loiDoc;
    if (!m_cho.readVersion(bangBaoGia->id.name(), baoGiaID, &loiDoc) && !loiDoc.isEmpty()) {
        LoadFailure::refuse(this, QStringLiteral("báo giá ") + baoGiaID, loiDoc);
        anCot();
    } else if (bangBaoGia->load(DQWhere(bangBaoGia->id.name(), QStringLiteral("="), baoGiaID))) {
        m_cho.shown(*bangBaoGia);
        ui->lineEditSoBaoGia->setText(chuoi(bangBaoGia->BAOGIAID));
        ui->textEdit->setPlainText(chuoi(bangBaoGia->GHI_CHU_THUNG));
        bangBaoGia->BAOGIAID = ui->lineEditSoBaoGia->text();
        // Shown without its lines or accessories, the quotation would be
        // saved without them.
        if (!bangBaoGia->loadChiTiet())
            LoadFailure::refuse(this, QStringLiteral("chi tiết của báo giá ") + baoGiaID,
                                LoadFailure::reason(bangBaoGia->query.lastError()));
        else
            LoadFailure::refuseUnlessRead(this, QStringLiteral("phụ kiện của báo giá ") + baoGiaID,
                                          {bangBaoGia->modelPhuKien});
        anCot();
        const QString khid = chuoi(bangBaoGia->KHID);
        KhachHang *khachHang = bangBaoGia->KHID.get();
        khachHang->loadKhachHang(khid);
        dienKhachHang(*khachHang);
        // What the quotation stored wins over the customer's current data,
        // so a reopened quotation keeps the contact the user typed.
        ui->lineEditDiaChi->setText(giaTriDaLuu(bangBaoGia->DIA_CHI_CHI_TIET, ui->lineEditDiaChi->text()));
        ui->lineEditFax->setText(giaTriDaLuu(bangBaoGia->FAX, ui->lineEditFax->text()));
        ui->lineEditEMail->setText(giaTriDaLuu(bangBaoGia->EMAIL, ui->lineEditEMail->text()));
        ui->lineEditTenNLH->setText(giaTriDaLuu(bangBaoGia->TEN_NGUOI_LIEN_HE, ui->lineEditTenNLH->text()));
        ui->lineEditDienThoaiNLH->setText(giaTriDaLuu(bangBaoGia->DIEN_THOAI_NLH, ui->lineEditDienThoaiNLH->text()));
        ui->lineEditNguoiBaoGia->setText(chuoi(bangBaoGia->TEN_NGUOI_BAO_GIA));
        ui->lineEditNguoiBaoGia->setEnabled(false);
        // A quotation stored without its dates shows (and stores) today and
        // a month on, as a new one.
        const QDate hieuLuc = bangBaoGia->NGAY_CO_HIEU_LUC_DEN.get(false).toDate();
        ui->dateEditNgayBaoGia->setDate(storedDateOrToday(bangBaoGia->NGAY_BAO_GIA.get(false)));
        ui->dateEditNgayHieuLuc->setDate(hieuLuc.isValid() ? hieuLuc : ui->dateEditNgayBaoGia->date().addMonths(1));
        ui->lineEditthoiGianGiaoXedikien->setText(chuoi(bangBaoGia->THOI_GIAN_GIAO_XE_DU_KIEN));
    } else {
        qDebug() << "Khong load duoc du lieu " << bangBaoGia->error;
        LoadFailure::refuse(this, QStringLiteral("báo giá ") + baoGiaID, LoadFailure::reason(*bangBaoGia));
        anCot();
    }
    restoreHeaderState(ui->tableViewPhuKien, QLatin1String(HeaderKeys::BangBaoGiaPhuKienGeo),
                       QLatin1String(HeaderKeys::BangBaoGiaPhuKienState));
    restoreHeaderState(ui->tableViewChiTietHang, QLatin1String(HeaderKeys::BaoGiaGeo),
                       QLatin1String(HeaderKeys::BaoGiaState));
    // A stored header state must not show the key columns again.
    anCot();
    // Filled fields show their beginning, not the end of a long text.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

kd_FormBaogia::~kd_FormBaogia()
{
}

void kd_FormBaogia::khoiTaoBang()
{
    m_menuChiTiet = new QMenu(this);
    m_menuPhuKien = new QMenu(this);
    m_xoaChiTiet = new QAction(QStringLiteral("Xóa"), this);
    m_xoaPhuKien = new QAction(QStringLiteral("Xóa"), this);
    m_menuChiTiet->addAction(m_xoaChiTiet);
    m_menuPhuKien->addAction(m_xoaPhuKien);

    m_proxyChiTiet = new CustomProxyModel(this);
    for (int c = 0; c <= 8; ++c)
        m_proxyChiTiet->columnAlignment->insert(c, int(Qt::AlignHCenter | Qt::AlignVCenter));
    for (int c : {9, 10, 11})
        m_proxyChiTiet->columnAlignment->insert(c, int(Qt::AlignRight | Qt::AlignVCenter));
    m_proxyChiTiet->rawColumns->insert(2, true);
    m_proxyChiTiet->rawColumns->insert(3, true);
    m_proxyChiTiet->setSourceModel(bangBaoGia->modelChiTietXe);
    ui->tableViewChiTietHang->setModel(m_proxyChiTiet);
    // The id columns come with the first line: hide them as they appear.
    connect(m_proxyChiTiet, &QAbstractItemModel::columnsInserted, this, [this] { anCot(); });

    m_proxyPhuKien = new CustomProxyModel(this);
    for (int c : {1, 3, 4, 5, 7})
        m_proxyPhuKien->columnAlignment->insert(c, int(Qt::AlignHCenter | Qt::AlignVCenter));
    m_proxyPhuKien->columnAlignment->insert(9, int(Qt::AlignRight | Qt::AlignVCenter));
    for (int c : {8, 10}) // sale price, amount
        m_proxyPhuKien->columnAlignment->insert(c, int(Qt::AlignRight | Qt::AlignVCenter));
    m_proxyPhuKien->setSourceModel(bangBaoGia->modelPhuKien);
    ui->tableViewPhuKien->setModel(m_proxyPhuKien);

    ui->tableViewChiTietHang->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->tableViewPhuKien->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableViewChiTietHang->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &kd_FormBaogia::customMenuRequested);
    connect(ui->tableViewPhuKien->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &kd_FormBaogia::customMenuRequestedPK);
    connect(m_xoaChiTiet, &QAction::triggered, this, &kd_FormBaogia::xoaMotChiiet);
    connect(m_xoaPhuKien, &QAction::triggered, this, &kd_FormBaogia::xoaMotCtPk);
    ui->tableViewChiTietHang->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewPhuKien->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The vehicle lines get most of the height.
    ui->verticalLayout_3->setStretch(2, 3);
    ui->verticalLayout_3->setStretch(3, 2);
    ui->tableViewChiTietHang->setMinimumHeight(120);
    // The number is the quotation's key: never typed.
    ui->lineEditSoBaoGia->setReadOnly(true);
}

void kd_FormBaogia::anCot()
{
    for (int c : {11, 12, 13, 14})
        ui->tableViewChiTietHang->hideColumn(c);
    for (int c : {0, 2, 5, 7, 9, 12, 13, 14, 15, 16, 17, 18})
        ui->tableViewPhuKien->hideColumn(c);
}

void kd_FormBaogia::dienKhachHang(const KhachHang &khachHang)
{
    ui->lineEditTenKhachHang->setText(chuoi(khachHang.TEN));
    ui->lineEditDiaChi->setText(khachHang.diaChiDayDu());
    ui->lineEditDienThoai->setText(chuoi(khachHang.DIEN_THOAI));
    ui->lineEditFax->setText(chuoi(khachHang.FAX));
    ui->lineEditEMail->setText(chuoi(khachHang.MAIL));
    ui->lineEditTenNLH->setText(khachHang.getTenNguoiLienHe());
    ui->lineEditDienThoaiNLH->setText(chuoi(khachHang.DIEN_THOAI_NLH));
}

namespace {

// A column of the rows a grid holds as new: the value `moi` wherever it held
// `cu` (the grids keep their pending rows; nothing is read again).
void doiCotDongMoi(QSqlTableModel *model, const QString &cot, const QString &cu, const QString &moi)
{
    const int c = model->fieldIndex(cot);
    if (c < 0)
        return;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex o = model->index(r, c);
        if (rowChange(model, r) == RowChange::Insert && Sql::text(o.data(Qt::EditRole)) == cu)
            model->setData(o, moi, Qt::EditRole);
    }
}

} // namespace

void kd_FormBaogia::doiSoBaoGia(const QString &soMoi)
{
    const QString soCu = m_soBaoGia;
    m_soBaoGia = soMoi;
    m_soDaDoi = true;
    bangBaoGia->BAOGIAID = soMoi;
    ui->lineEditSoBaoGia->setText(soMoi);
    for (const auto &line : qAsConst(bangBaoGia->listBangBaoGiaChiTiet)) {
        if (line->getBaoGiaID() == soCu || line->getBaoGiaID().isEmpty())
            line->setBaoGiaID(soMoi);
        doiCotDongMoi(line->modelChiTietDongThung, QStringLiteral("BAOGIAID"), soCu, soMoi);
    }
    doiCotDongMoi(bangBaoGia->modelPhuKien, QStringLiteral("BAOGIAID"), soCu, soMoi);
}

void kd_FormBaogia::datBangCho()
{
    // The accessories and each line's body grid, each read again under the
    // quotation's number as it is when they are read.
    QList<PendingTables::Grid> bang;
    SqlRelationalTableModel *phuKien = bangBaoGia->modelPhuKien;
    bang << PendingTables::Grid{phuKien, [this, phuKien] {
                                    phuKien->setFilter(locPhuKien(m_soBaoGia));
                                    return Sql::select(phuKien);
                                }};
    for (const auto &line : qAsConst(bangBaoGia->listBangBaoGiaChiTiet)) {
        BangBaoGiaChiTiet *dong = line.get();
        bang << PendingTables::Grid{dong->modelChiTietDongThung, [dong] { return dong->selectChiTiet(); }};
    }
    m_cho.setGrids(bang);
}

bool kd_FormBaogia::xongLanLuuTruoc(const QString &cungViec, SaveJournal::Outcome *cungDoc)
{
    datBangCho();
    SaveJournal daLuuRoi;
    if (!m_cho.settle(this, tieuDeLoiLuu(), QStringLiteral("Báo giá %1 chưa được lưu: ").arg(m_soBaoGia),
                      &daLuuRoi, cungViec, cungDoc))
        return false;
    if (m_cho.headerStored())
        m_daLuu = true;
    // A line deleted at once whose answer was lost, found deleted.
    dropLinesDeletedAlone(daLuuRoi, bangBaoGia->listBangBaoGiaChiTiet, bangBaoGia->modelChiTietXe);
    // The lines that save inserted are stored lines, under the row ids and
    // keys they were stored with.
    for (const SaveJournal::Change &dong : daLuuRoi.changes()) {
        if (dong.kind != SaveJournal::Insert || !dong.owner)
            continue;
        for (const auto &line : qAsConst(bangBaoGia->listBangBaoGiaChiTiet)) {
            if (line.get() != dong.owner || line->hanhDong() != DQModel::Insert)
                continue;
            line->setStored(dong.key.value(0), Sql::text(dong.values.value(QStringLiteral("BAOGIAID"))),
                            Sql::text(dong.values.value(QStringLiteral("MODELXEID"))),
                            Sql::text(dong.values.value(QStringLiteral("DONGTHUNGID"))));
            line->setHanhDong(DQModel::Update);
        }
    }
    return true;
}

QString kd_FormBaogia::tieuDeLoiLuu()
{
    return QStringLiteral("Lỗi lưu báo giá");
}

bool kd_FormBaogia::ghiBaoGia(QString *thongBao)
{
    const QString dau = QStringLiteral("Báo giá %1 chưa được lưu: ");
    Transaction tx;
    if (!tx.ok()) {
        // The reason says what to do (a lost connection: try again shortly).
        *thongBao = dau.arg(m_soBaoGia) + QStringLiteral("không bắt đầu lưu được. ") + tx.errorText();
        return false;
    }

    m_cho.beginSave();
    SaveJournal &nhatKy = m_cho.journal();
    if (m_daLuu) {
        // Taken from the version the form read, before anything else is
        // written: a quotation changed elsewhere since is not written over.
        QSqlError tuChoi;
        if (!m_cho.claim(&tuChoi)) {
            *thongBao = dau.arg(m_soBaoGia) + writeRefusalText(tuChoi);
            return false;
        }
        // Always the row the form was opened with (or first stored).
        if (!bangBaoGia->update(m_soBaoGia)) {
            *thongBao = dau.arg(m_soBaoGia) + QStringLiteral("không cập nhật được báo giá. ") + bangBaoGia->error;
            return false;
        }
        nhatKy.addRecord(SaveJournal::Update, *bangBaoGia);
    } else {
        bangBaoGia->TEN_NGUOI_BAO_GIA = hoTenNguoiDung;
        bangBaoGia->USERNAME = tenDangNhap;
        // Another user may have stored the number shown since the form
        // opened: the quotation then takes the next free one. The header is
        // the transaction's first write.
        QString loi;
        const QString so = insertUnderFreeNumber(
            DocumentSeries{bangBaoGia->tableName(), QStringLiteral("BG"), bangBaoGia->id.name()}, m_soBaoGia,
            [this](const QString &soThu, QString *loiGhi) {
                if (soThu != m_soBaoGia)
                    doiSoBaoGia(soThu);
                if (bangBaoGia->save())
                    return true;
                *loiGhi = bangBaoGia->error;
                return false;
            },
            &tx, &loi);
        if (so.isEmpty()) {
            qDebug() << "khong the chen bao gia moi " << loi;
            *thongBao = dau.arg(m_soBaoGia) + QStringLiteral("không tạo được báo giá mới. ") + loi;
            return false;
        }
        QSqlError tuChoi;
        if (!m_cho.start(m_soBaoGia, &tuChoi)) {
            *thongBao = dau.arg(m_soBaoGia) + QStringLiteral("không tạo được báo giá mới. ")
                        + DQReconnect::userText(tuChoi);
            return false;
        }
        nhatKy.addRecord(SaveJournal::Insert, *bangBaoGia);
    }

    // What the writes below change in memory (the lines' actions and row
    // ids), put back when they fail. The grids are written without being
    // changed: after a rollback they hold what the clerk typed.
    const BangBaoGia::TrangThaiLuu truocKhiLuu = bangBaoGia->chupTrangThai();

    if (!writePendingRows(bangBaoGia->modelPhuKien, &nhatKy)) {
        const QSqlError why = bangBaoGia->modelPhuKien->lastError();
        *thongBao = dau.arg(m_soBaoGia) + QStringLiteral("không lưu được chi tiết phụ kiện. ")
                    + writeRefusalText(why);
        tx.rollback();
        return false;
    }

    if (!m_daLuu && !m_tiepXucID.isEmpty()) {
        NoiDungTiepXuc tiepXuc;
        tiepXuc.BAOGIAID = m_soBaoGia;
        if (!tiepXuc.update(m_tiepXucID))
            qWarning().noquote() << "the contact note does not name its quotation:" << tiepXuc.error;
    }

    if (!bangBaoGia->luuChiTiet(&nhatKy)) {
        qDebug() << "Trang thai stransaction false";
        *thongBao = dau.arg(m_soBaoGia) + QStringLiteral("không lưu được chi tiết xe. ") + bangBaoGia->error;
        tx.rollback();
        bangBaoGia->khoiPhucTrangThai(truocKhiLuu);
        return false;
    }
    QString loi;
    switch (m_cho.commit(tx, &loi)) {
    case SaveJournal::Stored:
        return true;
    case SaveJournal::Unknown:
        bangBaoGia->khoiPhucTrangThai(truocKhiLuu);
        *thongBao = QStringLiteral("Báo giá %1: ").arg(m_soBaoGia) + SaveJournal::unknownText();
        return false;
    case SaveJournal::NotStored:
        break;
    }
    qDebug() << "khong the commit" << loi;
    bangBaoGia->khoiPhucTrangThai(truocKhiLuu);
    *thongBao = dau.arg(m_soBaoGia) + loi;
    return false;
}

bool kd_FormBaogia::luuBaoGia()
{
    // Also reached by the question on closing, the focus where the clerk
    // types: what is being typed is taken first, or the save stops.
    if (!settleTyping(this))
        return false;
    if (!m_tiepXucID.isEmpty())
        bangBaoGia->TIEPXUCID = m_tiepXucID;
    bangBaoGia->TEN_NGUOI_LIEN_HE = ui->lineEditTenNLH->text();
    bangBaoGia->DIEN_THOAI_NLH = ui->lineEditDienThoaiNLH->text();
    bangBaoGia->NGAY_BAO_GIA = ui->dateEditNgayBaoGia->date();
    bangBaoGia->DIA_CHI_CHI_TIET = ui->lineEditDiaChi->text();
    bangBaoGia->EMAIL_NLH = ui->lineEditEMail->text();
    bangBaoGia->FAX = ui->lineEditFax->text();
    bangBaoGia->EMAIL = ui->lineEditEMail->text();
    bangBaoGia->THOI_GIAN_GIAO_XE_DU_KIEN = ui->lineEditthoiGianGiaoXedikien->text();
    bangBaoGia->NGAY_CO_HIEU_LUC_DEN = ui->dateEditNgayHieuLuc->date();
    bangBaoGia->GHI_CHU_THUNG = ui->textEdit->toPlainText();

    if (!xongLanLuuTruoc())
        return false;
    // A stored quotation that holds what it was read or last stored with,
    // its lines and grids with nothing pending: nothing is sent, and it
    // stands as saved.
    if (m_daLuu && m_cho.nothingToWrite(*bangBaoGia) && linesHoldNothing(bangBaoGia->listBangBaoGiaChiTiet)) {
        m_coLuuThanhCong = true;
        return true;
    }
    // Until it is stored, what the form shows is asked about before it goes.
    m_cho.saving();
    // While it writes (a row another clerk's save holds is waited for a few
    // seconds), the save shows that it is busy; its box comes after, the
    // transaction rolled back.
    BusyCursor ban;
    QString loi;
    const bool luuDuoc = ghiBaoGia(&loi);
    ban.end();
    if (!luuDuoc) {
        Notifier::warning(this, tieuDeLoiLuu(), loi);
        return false;
    }
    for (const auto &line : qAsConst(bangBaoGia->listBangBaoGiaChiTiet))
        line->setHanhDong(DQModel::NoAction);
    // The grids read again under the number stored.
    m_cho.stored(*bangBaoGia, this, QStringLiteral("Báo giá %1").arg(m_soBaoGia));
    m_daLuu = true;
    m_coLuuThanhCong = true;
    ui->pushButton_capNhat->setText(QStringLiteral("Cập nhật"));
    return true;
}

void kd_FormBaogia::taiLaiChiTiet(bool taiLai)
{
    if (taiLai)
        bangBaoGia->loadChiTiet();
}

void kd_FormBaogia::done(int r)
{
    // Closed with an outcome owed (a save's, or a write's of the quotation
    // alone: a line, an accessory or old body components deleted at once),
    // it is read and told first, whatever the answer to the question on
    // closing; while it cannot be read, the clerk chooses to stay with
    // everything typed. Edits he gave up answering "Không" are not asked
    // about again.
    const bool boThayDoi = m_boThayDoi;
    m_boThayDoi = false;
    const QString tieuDe = QStringLiteral("Báo giá %1").arg(m_soBaoGia);
    if (!(boThayDoi ? m_cho.letGoGivenUp(this, tieuDe) : m_cho.letGo(this, tieuDe)))
        return;
    QDialog::done(m_coLuuThanhCong ? int(QDialog::Accepted) : r);
}

// ---- buttons -------------------------------------------------------------

void kd_FormBaogia::on_pushButtonChuyenThanhHopDong_clicked()
{
    // The proposal reads the customer itself, and does not open when it
    // cannot (a customer read here and lost would make it one for nobody).
    auto *dlg = new KD_HDDNGB(chuoi(bangBaoGia->KHID), bangBaoGia.get(), parentWidget());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
    close();
}

void kd_FormBaogia::on_tableViewChiTietHang_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (index.column() == 5) {
        bangBaoGia->inChiTietDongThung(m_soBaoGia, bangBaoGia->modelChiTietXe->index(index.row(), 1).data().toString());
        return;
    }
    moChonXe(index.row());
}

void kd_FormBaogia::moChonXe(int row)
{
    // An edited line's stored body components may be deleted from the
    // picker, as a write of the quotation through this window's version:
    // what an earlier write owes is known first (a line it deleted is gone).
    if (row >= 0) {
        const auto line = bangBaoGia->listBangBaoGiaChiTiet.value(row);
        if (!line || !xongLanLuuTruoc())
            return;
        row = bangBaoGia->listBangBaoGiaChiTiet.indexOf(line);
        if (row < 0)
            return;
    }
    QPointer<kd_chonchitietxe> chon = new kd_chonchitietxe(bangBaoGia.get(), this, &m_cho);
    if (row >= 0)
        chon->loadLine(row);
    chon->setAttribute(Qt::WA_DeleteOnClose);
    chon->exec();
}

void kd_FormBaogia::on_toolButton_clicked()
{
    moChonXe(-1);
}

void kd_FormBaogia::on_pushButton_capNhat_clicked()
{
    if (luuBaoGia()) {
        QString text = QStringLiteral("Đã lưu thông tin thành công ");
        if (m_soDaDoi)
            text += QStringLiteral("\nSố báo giá đã được người khác dùng trước, báo giá được lưu với số ") + m_soBaoGia;
        m_soDaDoi = false;
        Notifier::information(this, QStringLiteral("Đã lưu"), text);
        ui->pushButton_In->setEnabled(true);
        setResult(QDialog::Accepted);
    }
}

void kd_FormBaogia::customMenuRequested(QPoint pos)
{
    QTableView *view = ui->tableViewChiTietHang;
    m_menuChiTiet->popup(view->viewport()->mapToGlobal(pos));
    view->setCurrentIndex(view->indexAt(pos));
}

void kd_FormBaogia::customMenuRequestedPK(QPoint pos)
{
    qDebug() << "su kien clik chi tiet ";
    QTableView *view = ui->tableViewPhuKien;
    m_menuPhuKien->popup(view->viewport()->mapToGlobal(pos));
    view->setCurrentIndex(view->indexAt(pos));
}

void kd_FormBaogia::xoaMotChiiet()
{
    // The i-th line is the i-th row: the line is the row's own, whatever
    // model and template other lines share with it.
    int row = ui->tableViewChiTietHang->currentIndex().row();
    if (row < 0 || row >= bangBaoGia->listBangBaoGiaChiTiet.size())
        return;
    const std::shared_ptr<BangBaoGiaChiTiet> line = bangBaoGia->listBangBaoGiaChiTiet.at(row);
    // What an earlier write owes is read first, and told with the question
    // (a line a save stored although its answer was lost is deleted as
    // stored). This line deleted by it, found stored, is gone: told so,
    // nothing is asked; found not stored, it is asked about as it is now.
    if (!xongLanLuuTruoc())
        return;
    row = bangBaoGia->listBangBaoGiaChiTiet.indexOf(line);
    if (row < 0)
        return;
    if (!Notifier::ask(this, QStringLiteral("Xác nhận xóa một chi tiết"),
                       QStringLiteral("Bạn có chắc muốn xóa chi tiết này không? điều này sẽ ghi trực tiếp lên dữ liệu"),
                       {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon))
        return;
    if (!deleteLineAlone(this, m_cho, m_daLuu, *line))
        return;
    bangBaoGia->listBangBaoGiaChiTiet.removeAt(row);
    bangBaoGia->modelChiTietXe->removeRow(row);
}

void kd_FormBaogia::xoaMotCtPk()
{
    SqlRelationalTableModel *model = bangBaoGia->modelPhuKien;
    // The stored accessory chosen, by its id: its deletion asked for again
    // while the outcome of the last one is owed is the same write (found
    // stored, it is gone and not deleted again; found not stored, deleted
    // now), not told apart.
    const int chon = ui->tableViewPhuKien->currentIndex().row();
    const QVariant idChon =
        chon >= 0 && chon < model->rowCount() ? model->record(chon).value(QStringLiteral("id")) : QVariant();
    const QString cungViec = idChon.isNull() ? QString() : QStringLiteral("xóa phụ kiện|") + idChon.toString();
    // A save whose answer was lost is settled first (its rows read again).
    SaveJournal::Outcome cungDoc = SaveJournal::Unknown;
    if (!xongLanLuuTruoc(cungViec, &cungDoc) || cungDoc == SaveJournal::Stored)
        return;
    const int row = ui->tableViewPhuKien->currentIndex().row();
    if (row < 0 || row >= model->rowCount())
        return;
    const QSqlRecord dong = model->record(row);
    const QVariant id = dong.value(QStringLiteral("id"));
    if (rowChange(model, row) == RowChange::Insert || id.isNull()) {
        // Not stored yet: it only leaves the list.
        model->removeRows(row, 1);
        return;
    }
    // Only this stored row is deleted; the other pending accessory changes
    // wait for the quotation's save. Its outcome, should it be read later,
    // is told of the accessory as the grid shows it: its name (or code) and
    // its vehicle model.
    QString ten = Sql::text(dong.value(QStringLiteral("DIEN_GIAI"))).trimmed();
    if (ten.isEmpty())
        ten = Sql::text(dong.value(QStringLiteral("PHUKIENID")));
    const QString xe = Sql::text(dong.value(QStringLiteral("MODELXEID")));
    const QString daXoa = QStringLiteral("Phụ kiện \"%1\"%2 xóa trước đó (lúc đó chưa biết đã được lưu hay chưa) ")
                              .arg(ten, xe.isEmpty() ? QString() : QStringLiteral(" của xe ") + xe);
    const BanChupBangCho conLai = BanChupBangCho::chup(model);
    QString loi;
    const SaveJournal::Outcome ketQua = m_cho.writeAlone(
        [&id](QString *why) {
            return Sql::exec(QStringLiteral("DELETE FROM `%1` WHERE id = ?").arg(QLatin1String(bangPhuKien)), {id},
                             why);
        },
        &loi, nullptr,
        OwedWrite{QStringLiteral("xóa phụ kiện|") + id.toString(), daXoa + QStringLiteral("đã được xóa."),
                  daXoa + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Phụ kiện vẫn còn trên báo giá."),
                  QStringLiteral("Xóa chi tiết")});
    if (ketQua == SaveJournal::Unknown) {
        // Not known yet: no error, it is read before anything else is done.
        Notifier::warning(this, QStringLiteral("Xóa chi tiết"), QStringLiteral("Xóa chi tiết: ") + loi);
        return;
    }
    if (ketQua != SaveJournal::Stored) {
        Notifier::warning(this, QStringLiteral("Lỗi xóa chi tiết"),
                          QStringLiteral("Không thể xóa được chi tiết xin thử lại sau ") + loi);
        return;
    }
    conLai.khoiPhuc(model);
}

void kd_FormBaogia::on_toolButtonBangBaoGiaKemChiTIetPhuKien_clicked()
{
    QPointer<KD_BangBaoGiaKemPhuKien> dlg = new KD_BangBaoGiaKemPhuKien(bangBaoGia.get(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
}

void kd_FormBaogia::on_pushButton_In_clicked()
{
    // Printing shows what is stored: only after a save that went through.
    if (luuBaoGia())
        bangBaoGia->inBaoGia(m_soBaoGia);
}

void kd_FormBaogia::on_pushButtonThoat_clicked()
{
    close();
}

void kd_FormBaogia::closeEvent(QCloseEvent *event)
{
    // One question for one close: "Không" gives up what is not stored.
    const bool luu = Notifier::ask(this, QString(), QStringLiteral("Bạn có muốn lưu lại thay đổi trước khi đóng không?"),
                                   {QStringLiteral("Có"), QStringLiteral("Không")}, QMessageBox::NoIcon);
    if (luu && !luuBaoGia()) {
        // The user's input stays on screen after a failed save.
        event->ignore();
        return;
    }
    m_boThayDoi = !luu;
    saveHeaderState(ui->tableViewPhuKien, QLatin1String(HeaderKeys::BangBaoGiaPhuKienGeo),
                    QLatin1String(HeaderKeys::BangBaoGiaPhuKienState));
    saveHeaderState(ui->tableViewChiTietHang, QLatin1String(HeaderKeys::BaoGiaGeo),
                    QLatin1String(HeaderKeys::BaoGiaState));
    // Closing rejects, which done() turns into acceptance after a save.
    QDialog::closeEvent(event);
}
