#include "kd_formhopdong.h"
#include "sqllistmodel.h"
#include "ui_kd_formhopdong.h"

#include "customproxymodel.h"
#include "dataaccess.h"
#include "hddngb.h"
#include "dqmodelmetainfo.h"
#include "hopdongthanhtoan.h"
#include "kd_hdfastfill.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "modellookup.h"
#include "thamso.h"
#include "notifier.h"
#include "pendingrows.h"
#include "loadfailure.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QGuiApplication>
#include <QScreen>

namespace {

const QString kBangDeNghi = QStringLiteral("HD_DNGB");
const QString kCotKhoaDeNghi = QStringLiteral("DENGHIGIABANID");

// Columns of the authorised accounts that the form shows or stores; the
// password hash is never read.
enum CotNguoiDaiDien { CotUsername = 0, CotTenNV = 1, CotSoUyQuyen = 2, CotChucVu = 3 };

} // namespace

const QStringList &KD_FormHopDong::cotHopDong()
{
    // Party A and the seller's representative, the buyer's particulars this
    // form and its quick fill show, the instalments and their clause, the
    // contract dates, the total and the delivery text. The proposal's own
    // columns (its payment kind and bank, its dates and notes, the buyer's
    // fax in FAX) are its dialog's; the firm's fax is printed from the
    // parameters.
    static const QStringList cot = {
        QStringLiteral("A_ACCOUNT_BANK_NAME"), QStringLiteral("A_ACCOUNT_BANK_NO"), QStringLiteral("A_ADDRESS"),
        QStringLiteral("A_MST"), QStringLiteral("A_NAME"), QStringLiteral("A_TEL"), QStringLiteral("A_REPRE_NAME"),
        QStringLiteral("A_REPRE_NUMBER"), QStringLiteral("A_REPRE_OFFICE"), QStringLiteral("TEN_KHACH_HANG"),
        QStringLiteral("DIA_CHI_KHACH_HANG"), QStringLiteral("TEN_NGUOI_DAI_DIEN"),
        QStringLiteral("CHUC_VU_NGUOI_DAI_DIEN"), QStringLiteral("THOI_GIAN_GIAO_XE_DU_KIEN"),
        QStringLiteral("DIA_CHI_GIAO_XE"), QStringLiteral("DIEN_THOAI_KHACH_HANG"), QStringLiteral("B_FAX"),
        QStringLiteral("B_MST"), QStringLiteral("B_EMAIL"), QStringLiteral("B_GIAY_UY_QUYEN"),
        QStringLiteral("B_IDENTITY_CARD"), QStringLiteral("B_IDENTITY_DATE"), QStringLiteral("B_IDENTITY_PLACE"),
        QStringLiteral("B_ACCOUNT_BANK_NO"), QStringLiteral("B_ACCOUNT_BANK_NAME"),
        QStringLiteral("FIRST_INSTALLMENT_PAYMENT"), QStringLiteral("SECOND_INSTALLMENT_PAYMENT"),
        QStringLiteral("THIRD_INSTALLMENT_PAYMENT"), QStringLiteral("CONTENT_BILLING"),
        QStringLiteral("CONTRACT_DATE_CREATE"), QStringLiteral("CONTRACT_DATE_SIGN"), QStringLiteral("TONG"),
        QStringLiteral("TONG_TIEN_BANG_CHU"), QStringLiteral("TIME_GIAO_XE")};
    return cot;
}

KD_FormHopDong::KD_FormHopDong(const QString &DENGHIGIABANID, QWidget *parent, PendingTables *deNghi)
    : QDialog(parent), ui(new Ui::KD_FormHopDong), m_key(DENGHIGIABANID), m_cho(deNghi)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    // Opens large enough to show every field whole and a few rows of each
    // table, within the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        resize(size().expandedTo(QSize(1200, 760)).boundedTo(screen->availableSize()));
    connect(ui->pushButton, &QPushButton::clicked, this, &QDialog::reject);
    // A contract that was never saved starts on today's date.
    ui->dateEditNgayTaoHD->setDate(QDate::currentDate());
    ui->dateEditKyHD->setDate(QDate::currentDate());

    // The proposal's version before anything of it is read; opened from the
    // proposal's window, the one that window read.
    bool coPhienBan = true;
    QString loiPhienBan;
    if (!m_cho) {
        m_choRieng = std::make_unique<PendingTables>(kBangDeNghi, kCotKhoaDeNghi);
        m_cho = m_choRieng.get();
        coPhienBan = m_cho->readToWrite(kCotKhoaDeNghi, DENGHIGIABANID, &loiPhienBan);
    }

    m_hopDong = std::make_unique<HDDNGB>(DENGHIGIABANID);

    modelNguoiDaiDien = new SqlListModel(this);
    Sql::setQuery(modelNguoiDaiDien, QStringLiteral("SELECT USERNAME, TEN_NV, SO_GIAY_UY_QUYEN, TEN_CHUC_VU FROM TAI_KHOAN "
                                               "WHERE IS_DUOC_UY_QUYEN = true ORDER BY TEN_NV, USERNAME"));
    if (modelNguoiDaiDien->lastError().isValid())
        qDebug() << "Khong doc duoc danh sach nguoi dai dien" << modelNguoiDaiDien->lastError().text();
    ui->comboBoxNguoiDaiDien->setModel(modelNguoiDaiDien);
    ui->comboBoxNguoiDaiDien->setModelColumn(CotTenNV);

    m_hopDong->DENGHIGIABANID = DENGHIGIABANID;
    const bool daDocChiTiet = m_hopDong->loadBaoGiaChiTietXeModel();
    if (!daDocChiTiet)
        qDebug() << "Khong doc duoc chi tiet xe" << m_hopDong->error;
    ui->comboBox->setEnabled(false);

    if (!loiPhienBan.isEmpty()) {
        LoadFailure::refuse(this, QStringLiteral("hợp đồng của đề nghị ") + DENGHIGIABANID, loiPhienBan);
    } else if (coPhienBan && m_hopDong->load(DQWhere(kCotKhoaDeNghi, QStringLiteral("="), DENGHIGIABANID))) {
        m_daDoc = true;
        m_cotDaLuu = cotTrongBanGhi();
        hienThiHopDong();
        // Shown without its lines or its lists, the contract would be
        // printed and saved without them.
        if (!daDocChiTiet)
            LoadFailure::refuse(this, QStringLiteral("chi tiết xe của hợp đồng ") + DENGHIGIABANID,
                                LoadFailure::reason(m_hopDong->query.lastError()));
        else
            LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục của hợp đồng"),
                                          {modelNguoiDaiDien, modelNganHang, modelNguonNganHang,
                                           m_hopDong->modelChiTietDinhKem});
    } else {
        // No such proposal (its version read found none), or it could not be
        // read.
        qDebug() << "Khong load duoc du lieu " << m_hopDong->error;
        LoadFailure::refuse(this, QStringLiteral("hợp đồng của đề nghị ") + DENGHIGIABANID,
                            coPhienBan ? LoadFailure::reason(*m_hopDong) : LoadFailure::reason(QSqlError()));
    }
    // Filled fields show their beginning, not the end of a long text.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

KD_FormHopDong::~KD_FormHopDong()
{
}

void KD_FormHopDong::hienThiBenMua()
{
    HDDNGB *d = m_hopDong.get();
    ui->lineEditTenKhachHang->setText(Sql::text(d->TEN_KHACH_HANG.get(false)));
    ui->lineEditDiaChi->setText(Sql::text(d->DIA_CHI_KHACH_HANG.get(false)));
    ui->lineEditTenNguoiDaiDien->setText(Sql::text(d->TEN_NGUOI_DAI_DIEN.get(false)));
    ui->lineEditChucVuNguoiDaiDien->setText(Sql::text(d->CHUC_VU_NGUOI_DAI_DIEN.get(false)));
    const QDate ky = d->CONTRACT_DATE_SIGN.get(false).toDate();
    if (ky.isValid())
        ui->dateEditKyHD->setDate(ky);
    const QDate tao = d->CONTRACT_DATE_CREATE.get(false).toDate();
    if (tao.isValid())
        ui->dateEditNgayTaoHD->setDate(tao);
}

void KD_FormHopDong::chonNguoiDaiDien()
{
    // The stored signer stays chosen across re-saves.
    const QString ten = Sql::text(m_hopDong->A_REPRE_NAME.get(false));
    if (ten.isEmpty())
        return;
    for (int r = 0; r < modelNguoiDaiDien->rowCount(); ++r) {
        if (modelNguoiDaiDien->record(r).value(CotTenNV).toString() == ten) {
            ui->comboBoxNguoiDaiDien->setCurrentIndex(r);
            return;
        }
    }
}

void KD_FormHopDong::hienThiHopDong()
{
    HDDNGB *d = m_hopDong.get();
    ui->lineEditSoHD->setText(Sql::text(d->DENGHIGIABANID.get(false)));
    ui->lineEditNguoiBaoGia->setText(Sql::text(d->TEN_NGUOI_DE_NGHI.get(false)));
    ui->lineEditNguoiBaoGia->setEnabled(false);
    ui->lineEditthoiGianGiaoXedikien->setText(Sql::text(d->THOI_GIAN_GIAO_XE_DU_KIEN.get(false)));
    ui->lineEditDiaChiGiaoXe->setText(Sql::text(d->DIA_CHI_GIAO_XE.get(false)));

    ui->comboBox->setCurrentIndex(ui->comboBox->findText(Sql::text(d->HINH_THUC_THANH_TOAN.get(false)), Qt::MatchExactly));

    modelNganHang = new QSqlTableModel(this);
    Sql::setTable(modelNganHang, QStringLiteral("DANH_MUC_NGAN_HANG"));
    Sql::select(modelNganHang);
    modelNguonNganHang = new QSqlTableModel(this);
    Sql::setTable(modelNguonNganHang, QStringLiteral("DANH_MUC_NGUON_NGAN_HANG"));
    Sql::select(modelNguonNganHang);

    proxyChiTietDinhKem = new CustomProxyModel(this);
    for (int c : {1, 3, 4, 5, 7})
        proxyChiTietDinhKem->columnAlignment->insert(c, Qt::AlignCenter);
    proxyChiTietDinhKem->columnAlignment->insert(9, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {6, 8, 10}) // unit price, sale price, amount
        proxyChiTietDinhKem->columnAlignment->insert(c, Qt::AlignRight | Qt::AlignVCenter);
    proxyChiTietDinhKem->setSourceModel(d->modelChiTietDinhKem);
    ui->tableViewPhuKienDNGB->setModel(proxyChiTietDinhKem);
    for (int c : {0, 2, 7, 8, 9, 12, 13, 14, 15, 16, 17})
        ui->tableViewPhuKienDNGB->hideColumn(c);

    proxyChiTietXe = new CustomProxyModel(this);
    proxyChiTietXe->rawColumns->insert(2, true);
    proxyChiTietXe->rawColumns->insert(3, true);
    for (int c = 0; c <= 8; ++c)
        proxyChiTietXe->columnAlignment->insert(c, Qt::AlignCenter);
    for (int c = 9; c <= 11; ++c)
        proxyChiTietXe->columnAlignment->insert(c, Qt::AlignRight | Qt::AlignVCenter);
    proxyChiTietXe->setSourceModel(d->baoGiaChiTietXeModel);
    ui->tableViewChiTietHang->setModel(proxyChiTietXe);
    for (int c = 11; c <= 14; ++c)
        ui->tableViewChiTietHang->hideColumn(c);

    ui->tableViewChiTietHang->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewPhuKienDNGB->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ui->comboBoxNguon->setModel(modelNguonNganHang);
    ui->comboBoxNguon->setModelColumn(1);
    ui->comboBoxTenNganHang->setModel(modelNganHang);
    ui->comboBoxTenNganHang->setModelColumn(1);
    ui->comboBoxNguon->setEnabled(false);
    ui->comboBoxTenNganHang->setEnabled(false);
    ui->comboBoxTenNganHang->setCurrentIndex(
        findRowByValue(modelNganHang, d->DANHMUCNGANHANGID.get(false), QStringLiteral("DANHMUCNGANHANGID")));
    ui->comboBoxNguon->setCurrentIndex(
        findRowByValue(modelNguonNganHang, d->NGUONNGANHANGID.get(false), QStringLiteral("NGUONNGANHANGID")));

    // A stored contract shows its stored signer and number; a new one keeps
    // the chosen account's number, so that name and number agree.
    chonNguoiDaiDien();
    const QVariant soUyQuyen = d->A_REPRE_NUMBER.get(false);
    if (soUyQuyen.isValid() && !soUyQuyen.isNull())
        ui->lineEditSoGiayUyQuyen->setText(soUyQuyen.toString());

    const QVariant dot[3] = {d->FIRST_INSTALLMENT_PAYMENT.get(false), d->SECOND_INSTALLMENT_PAYMENT.get(false),
                             d->THIRD_INSTALLMENT_PAYMENT.get(false)};
    QDoubleSpinBox *spin[3] = {ui->doubleSpinBoxd1, ui->doubleSpinBoxd2, ui->doubleSpinBoxd3};
    for (int i = 0; i < 3; ++i) {
        m_dot[i] = dot[i].isNull() ? 0 : dot[i].toLongLong();
        spin[i]->setValue(static_cast<double>(m_dot[i]));
    }
    ui->textEdit->setText(Sql::text(d->CONTENT_BILLING.get(false)));
    hienThiBenMua();
}

void KD_FormHopDong::on_comboBoxNguoiDaiDien_currentIndexChanged(int index)
{
    QString so;
    if (index >= 0 && index < modelNguoiDaiDien->rowCount())
        so = Sql::text(modelNguoiDaiDien->record(index).value(CotSoUyQuyen));
    ui->lineEditSoGiayUyQuyen->setText(HopDongThanhToan::noiDungUyQuyen(so));
    ui->lineEditSoGiayUyQuyen->setCursorPosition(0);
}

void KD_FormHopDong::lapNoiDungThanhToan()
{
    const QString mau = HopDongThanhToan::mauThanhToan(ui->comboBox->currentIndex(), HopDongThanhToan::thamSoHienTai());
    if (mau.isNull())
        return;
    ui->textEdit->setHtml(HopDongThanhToan::noiDungThanhToan(mau, m_dot[0], m_dot[1], m_dot[2]));
}

void KD_FormHopDong::soTienDaDoi()
{
    const qint64 moi[3] = {static_cast<qint64>(ui->doubleSpinBoxd1->value()),
                           static_cast<qint64>(ui->doubleSpinBoxd2->value()),
                           static_cast<qint64>(ui->doubleSpinBoxd3->value())};
    if (moi[0] == m_dot[0] && moi[1] == m_dot[1] && moi[2] == m_dot[2])
        return; // nothing changed: keep what the user typed into the clause
    if (HopDongThanhToan::mauThanhToan(ui->comboBox->currentIndex(), HopDongThanhToan::thamSoHienTai()).isNull())
        return;
    for (int i = 0; i < 3; ++i)
        m_dot[i] = moi[i];
    lapNoiDungThanhToan();
}

void KD_FormHopDong::on_doubleSpinBoxd1_editingFinished()
{
    soTienDaDoi();
}

void KD_FormHopDong::on_doubleSpinBoxd2_editingFinished()
{
    soTienDaDoi();
}

void KD_FormHopDong::on_doubleSpinBoxd3_editingFinished()
{
    soTienDaDoi();
}

bool KD_FormHopDong::coDongHopDong() const
{
    return Sql::value(QStringLiteral("SELECT 1 FROM HD_DNGB WHERE DENGHIGIABANID = :k"), {m_key}).isValid();
}

bool KD_FormHopDong::luuHopDong()
{
    const QString tieuDe = QStringLiteral("Cập nhật hợp đồng");
    if (!m_daDoc || !coDongHopDong()) {
        Notifier::warning(this, tieuDe,
                          QStringLiteral("Không tìm thấy đề nghị giá bán \"%1\": hãy lưu đề nghị trước khi "
                                         "lập hợp đồng. Hợp đồng chưa được lưu.")
                              .arg(m_key));
        return false;
    }
    HDDNGB *d = m_hopDong.get();
    // Instalments typed that do not add up to the total the contract prints
    // (that of the lines stored) are asked about once; the clerk may go on.
    const qint64 dot[3] = {static_cast<qint64>(ui->doubleSpinBoxd1->value()),
                           static_cast<qint64>(ui->doubleSpinBoxd2->value()),
                           static_cast<qint64>(ui->doubleSpinBoxd3->value())};
    if (dot[0] != 0 || dot[1] != 0 || dot[2] != 0) {
        HDDNGB::TongVaDot tong;
        if (d->tinhTongDeNghiHD(&tong) && HopDongThanhToan::dotLechTong(tong.tongMoi, dot[0], dot[1], dot[2])
            && !Notifier::ask(this, tieuDe,
                              QStringLiteral("Các đợt thanh toán (%1) không bằng tổng giá trị hợp đồng %2 đồng. Vẫn "
                                             "lưu hợp đồng?\n\nCó: lưu như đã nhập. Không: chưa lưu gì, mọi thứ đã "
                                             "nhập vẫn giữ trên màn hình.")
                                  .arg(HopDongThanhToan::congDot(dot[0], dot[1], dot[2]),
                                       HopDongThanhToan::soTien(tong.tongMoi)),
                              {QStringLiteral("Có"), QStringLiteral("Không")}, QMessageBox::Warning))
            return false;
    }
    const ThamSo &ts = HopDongThanhToan::thamSoHienTai();
    d->A_ACCOUNT_BANK_NAME = ts.CTY_TEN_CUA_NH;
    d->A_ACCOUNT_BANK_NO = ts.CTY_SO_TK;
    d->A_ADDRESS = ts.CTY_DIA_CHI;
    d->A_MST = ts.CTY_MST;
    d->A_NAME = ts.CTY_NAME;
    d->A_TEL = ts.CTY_TEL;

    const int nguoi = ui->comboBoxNguoiDaiDien->currentIndex();
    d->A_REPRE_NAME = ui->comboBoxNguoiDaiDien->currentText();
    d->A_REPRE_NUMBER = ui->lineEditSoGiayUyQuyen->text();
    d->A_REPRE_OFFICE = nguoi >= 0 ? Sql::text(modelNguoiDaiDien->record(nguoi).value(CotChucVu)) : QString();

    // What the form shows of the buyer and the delivery is what is stored.
    d->TEN_KHACH_HANG = ui->lineEditTenKhachHang->text();
    d->DIA_CHI_KHACH_HANG = ui->lineEditDiaChi->text();
    d->TEN_NGUOI_DAI_DIEN = ui->lineEditTenNguoiDaiDien->text();
    d->CHUC_VU_NGUOI_DAI_DIEN = ui->lineEditChucVuNguoiDaiDien->text();
    d->THOI_GIAN_GIAO_XE_DU_KIEN = ui->lineEditthoiGianGiaoXedikien->text();
    d->DIA_CHI_GIAO_XE = ui->lineEditDiaChiGiaoXe->text();

    d->FIRST_INSTALLMENT_PAYMENT = dot[0];
    d->SECOND_INSTALLMENT_PAYMENT = dot[1];
    d->THIRD_INSTALLMENT_PAYMENT = dot[2];

    qDebug() << ui->textEdit->toPlainText();
    d->CONTENT_BILLING = ui->textEdit->document()->toRawText();
    d->CONTRACT_DATE_CREATE = ui->dateEditNgayTaoHD->date();
    d->CONTRACT_DATE_SIGN = ui->dateEditKyHD->date();
    const QVariant tienMat = d->IS_TIEN_MAC.get(false);
    d->TIME_GIAO_XE = HopDongThanhToan::noiDungGiaoXe(tienMat.isValid() && tienMat.toBool(),
                                                      ui->lineEditthoiGianGiaoXedikien->text(), ts);

    // The contract's columns alone, claimed from the proposal's version its
    // writer read; the total is that of the lines stored with it, read
    // under the claim. What it changes of them is noted with it, for the
    // proposal's window to take over once it is known stored.
    // As the form holds it now (its total is worked out under the claim):
    // the same contract saved again while the outcome of the last save is
    // not known is the same write, not stored twice. Its outcome read later
    // is told with the action that reads it.
    QVariantHash daGhi = cotTrongBanGhi();
    QStringList giong;
    for (auto it = daGhi.constBegin(); it != daGhi.constEnd(); ++it) {
        if (it.key() != QLatin1String("TONG") && it.key() != QLatin1String("TONG_TIEN_BANG_CHU"))
            giong << it.key() + QLatin1Char('=') + it.value().toString();
    }
    giong.sort();
    const QString truoc = QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) ");
    const OwedWrite noiLai{giong.join(QLatin1Char('\n')), truoc + QStringLiteral("đã được lưu."),
                           truoc + QStringLiteral("chưa được lưu: máy chủ không nhận được. Muốn lưu, xin mở lại hợp "
                                                  "đồng (nút \"Hợp đồng\" của đề nghị) và lưu lại."),
                           tieuDe};
    if (!writeAloneAndTell(
            this, *m_cho, tieuDe, QStringLiteral("Không lưu được hợp đồng: "),
            [&](QString *loi) {
                if (!d->tinhTongDeNghiHD())
                    qDebug() << "Khong tinh duoc tong hop dong" << m_key;
                daGhi = cotTrongBanGhi();
                QVariantHash doi;
                for (auto it = daGhi.constBegin(); it != daGhi.constEnd(); ++it) {
                    if (m_cotDaLuu.value(it.key()) != it.value())
                        doi.insert(it.key(), it.value());
                }
                m_cho->noteHeader(doi);
                if (d->updateColumns(m_key, cotHopDong()))
                    return true;
                *loi = d->error;
                return false;
            },
            OtherRefusal::Warning, &m_chuaLuu, noiLai))
        return false;
    for (auto it = daGhi.constBegin(); it != daGhi.constEnd(); ++it)
        m_cotDaLuu.insert(it.key(), it.value());
    Notifier::information(this, tieuDe, QStringLiteral("Đã lưu hợp đồng."));
    return true;
}

void KD_FormHopDong::done(int r)
{
    if (m_cho && !m_cho->letGo(this, QStringLiteral("Hợp đồng %1").arg(m_key), &m_chuaLuu))
        return;
    QDialog::done(r);
}

QVariantHash KD_FormHopDong::cotTrongBanGhi() const
{
    QVariantHash cot;
    DQModelMetaInfo *info = m_hopDong->metaInfo();
    for (const QString &ten : cotHopDong()) {
        const QVariant giaTri = info->value(m_hopDong.get(), ten, false);
        if (!giaTri.isNull())
            cot.insert(ten, giaTri);
    }
    return cot;
}

void KD_FormHopDong::on_pushButton_insertUpdater_clicked()
{
    luuHopDong();
}

void KD_FormHopDong::on_pushButtonInHD_clicked()
{
    // The print reads the contract as stored: instalments stored that do not
    // add up to its stored total are asked about once; the clerk may go on.
    HDDNGB::TongVaDot daLuu;
    if (m_daDoc && m_hopDong->tinhTongDeNghiHD(&daLuu)
        && HopDongThanhToan::dotLechTong(daLuu.tongCu, daLuu.dot[0], daLuu.dot[1], daLuu.dot[2])
        && !Notifier::ask(this, QStringLiteral("In hợp đồng"),
                          QStringLiteral("Các đợt thanh toán của hợp đồng đã lưu (%1) không bằng tổng giá trị hợp "
                                         "đồng %2 đồng. Vẫn in?\n\nCó: in hợp đồng như đã lưu. Không: chưa in; có "
                                         "thể sửa các đợt thanh toán rồi bấm \"Cập nhật\".")
                              .arg(HopDongThanhToan::congDot(daLuu.dot[0], daLuu.dot[1], daLuu.dot[2]),
                                   HopDongThanhToan::soTien(daLuu.tongCu)),
                          {QStringLiteral("Có"), QStringLiteral("Không")}, QMessageBox::Warning))
        return;
    auto report = std::make_unique<LimeReport::ReportEngine>();
    report->loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/kd_hop_dong.lrxml"));
    report->dataManager()->setReportVariable(QStringLiteral("denghigiabanid"), m_key);
    report->setShowProgressDialog(true);
    report->previewReport(LimeReport::PreviewBarsUserSetting);
}

void KD_FormHopDong::on_toolButtonMoRong_clicked()
{
    // The quick fill edits the record; the fields it shares with the form are
    // taken over first so that nothing typed here is lost, and shown again after.
    HDDNGB *d = m_hopDong.get();
    d->TEN_KHACH_HANG = ui->lineEditTenKhachHang->text();
    d->DIA_CHI_KHACH_HANG = ui->lineEditDiaChi->text();
    d->TEN_NGUOI_DAI_DIEN = ui->lineEditTenNguoiDaiDien->text();
    d->CHUC_VU_NGUOI_DAI_DIEN = ui->lineEditChucVuNguoiDaiDien->text();
    d->CONTRACT_DATE_CREATE = ui->dateEditNgayTaoHD->date();
    d->CONTRACT_DATE_SIGN = ui->dateEditKyHD->date();
    auto *dienNhanh = new KD_HDFastFill(d, this);
    dienNhanh->setAttribute(Qt::WA_DeleteOnClose);
    dienNhanh->exec();
    hienThiBenMua();
}
