/*
 * Edits one supply request of PHK_DN_DU_TRU with its part lines, held in a PKHDNDuTru record whose
 * lines model feeds the table and the total. A request comes from the key given to the constructor
 * or from a number typed in lineEditMaDN. Either way docPhieu reads it into a fresh record with
 * its own PendingTables, and only a successful read is swapped in by datPhieu and shown by
 * setChiTietTuBangPhieu. m_daLuu chooses between insert and update on save, m_coTheLuu whether
 * saving is allowed at all, and m_cho must let go before the dialog closes or loads another
 * request.
 */
#include "dv_pdndutru.h"
#include "calendarstate.h"
#include "dataaccess.h"
#include "ui_dv_pdndutru.h"

#include "dndtvtptmodel.h"
#include "documentnumbers.h"
#include "dv_phieuchung.h"
#include "gridformat.h"
#include "modellookup.h"
#include "notifier.h"
#include "pkhdndutru.h"
#include "timnhacungcap.h"
#include "loadfailure.h"
#include "dockhimo.h"

#include <QKeyEvent>
#include <QSqlError>
#include <QSqlTableModel>

namespace {
// Table, key column, number prefix and number column, shared by number generation, reads and saves
// so that they agree.
const QString kBangDuTru = QStringLiteral("PHK_DN_DU_TRU");
const QString kKhoaDuTru = QStringLiteral("PHKDNDUTRUID");
const QString kTienToDuTru = QStringLiteral("MDT.");
const QString kCotSoDuTru = QStringLiteral("SOPHIEUID");
} // namespace

// The template model has no Qt parent; the unique_ptr owns it.
DV_PDNDuTru::DV_PDNDuTru(const QString &key, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_PDNDuTru), m_phieu(new PKHDNDuTru),
      m_mauDonHang(new QSqlTableModel(nullptr, QSqlDatabase::database()))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    // Reads made while the dialog opens are handed to docKhiMo, whose tuChoi then decides, for
    // both a stored and a new request, whether the dialog goes on.
    DocKhiMo docKhiMo;
    m_mauDonHang->setEditStrategy(QSqlTableModel::OnManualSubmit);
    docKhiMo.danhMuc(m_mauDonHang.get(), QStringLiteral("DC_MAU_DON_HANG"));
    docKhiMo.cot(m_phieu->model.get());
    ui->comboBoxMauDonHang->setModel(m_mauDonHang.get());
    // Column 1 is shown; column 0, read on save, is the stored MAUDONHANGID.
    ui->comboBoxMauDonHang->setModelColumn(1);
    ui->tableViewDs->setModel(m_phieu->model.get());
    showMoneyFields(ui->tableViewDs);
    // A first PendingTables over the lines model; a loaded request replaces it in datPhieu.
    m_cho.reset(new PendingTables(kBangDuTru, kKhoaDuTru, {m_phieu->model.get()}));
    theoDoiTongTien();

    if (!key.isEmpty() && docKhiMo.tuChoi(this, QStringLiteral("phiếu đề nghị dự trù"))) {
        m_coTheLuu = false;
        ui->pushButtonUpdate->setEnabled(false);
        return;
    }
    if (!key.isEmpty()) {
        const bool coPhieu = loadTheoMaPhieu(key);
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
        if (!coPhieu) {
            // Nothing to update: the request stays unsaveable until a number
            // typed in lineEditMaDN loads one.
            m_coTheLuu = false;
            ui->pushButtonUpdate->setEnabled(false);
            // The lines stored under the key are still listed, read through the current record.
            m_phieu->PHKDNDUTRUID = key;
            m_phieu->locChiTiet();
            Sql::select(m_phieu->model.get());
            Notifier::warning(this, QStringLiteral("Lỗi không load được dữ liệu "),
                              QStringLiteral("Không tải được phiếu đề nghị dự trù %1: %2").arg(key, m_loiTai));
            LoadFailure::refuse(this);
        }
        return;
    }
    ui->pushButtonUpdate->setText(QStringLiteral("Thêm"));
    m_phieu->PHKDNDUTRUID = newRowKey();
    QString loi;
    // Any failure's reason goes into loi, which is handed to docKhiMo with the number.
    m_phieu->SOPHIEUID = nextDocumentCode(kBangDuTru, kTienToDuTru, kCotSoDuTru, false, &loi);
    // Without its order forms and line columns a new request would take
    // lines it cannot store.
    docKhiMo.so(m_phieu->SOPHIEUID->toString(), loi);
    if (docKhiMo.tuChoi(this, QStringLiteral("phiếu đề nghị dự trù mới")))
        return;
    ui->dateEditNgayDeNghi->setDate(QDate::currentDate());
    m_phieu->IS_HOAN_TAT = false;
    // Lines added before the first save are read back under this key.
    m_phieu->locChiTiet();
    // False makes the first save an insert, after which it is set true.
    m_daLuu = false;
}

DV_PDNDuTru::~DV_PDNDuTru() = default;

// Every way of closing, accept, reject or the close button, passes through done.
void DV_PDNDuTru::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the request
    // stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu đề nghị dự trù")))
        return;
    QDialog::done(r);
}

void DV_PDNDuTru::chenVaoCuoiDongDsModel()
{
}

void DV_PDNDuTru::on_toolButtonThemVtpt_clicked()
{
    m_phieu->themDongVtpt();
}

// Always returns a record; the caller reads failure from a non-empty loiDoc or a null key, and
// gets the new PendingTables through cho either way.
std::unique_ptr<PKHDNDuTru> DV_PDNDuTru::docPhieu(const QString &cot, const QVariant &giaTri,
                                                 std::unique_ptr<PendingTables> *cho, QString *loiDoc)
{
    // Its version before anything of it is read; loaded into a record of its
    // own: a failed load leaves the request on screen as it was, key
    // included.
    cho->reset(new PendingTables(kBangDuTru, kKhoaDuTru));
    std::unique_ptr<PKHDNDuTru> phieu(new PKHDNDuTru);
    // A version read that fails without error text still tries the load, whose outcome the caller
    // reads from the key.
    if (!(*cho)->readVersion(cot, giaTri, loiDoc) && !loiDoc->isEmpty())
        return phieu;
    // Only a loaded record is marked as shown.
    if (phieu->load(DQWhere(cot, QStringLiteral("="), giaTri)))
        (*cho)->shown(*phieu);
    return phieu;
}

void DV_PDNDuTru::datPhieu(std::unique_ptr<PKHDNDuTru> phieu, std::unique_ptr<PendingTables> cho)
{
    // The view moves to the new lines model first, because the move below deletes the old record
    // the view was showing.
    ui->tableViewDs->setModel(phieu->model.get());
    showMoneyFields(ui->tableViewDs);
    m_phieu = std::move(phieu);
    cho->setGrids({PendingTables::Grid{m_phieu->model.get(), {}}});
    m_cho = std::move(cho);
    // Connects the total to the new model and shows it at once.
    theoDoiTongTien();
}

void DV_PDNDuTru::theoDoiTongTien()
{
    DndtVTPTModel *m = m_phieu->model.get();
    connect(m, &DndtVTPTModel::thanhTienThayDoi, this, &DV_PDNDuTru::hienTongTien);
    connect(m, &QAbstractItemModel::modelReset, this, &DV_PDNDuTru::hienTongTien);
    hienTongTien();
}

void DV_PDNDuTru::hienTongTien()
{
    ui->spinBox->setValue(double(m_phieu->model->tinhTongTien()));
}

bool DV_PDNDuTru::loadTheoMaPhieu(QVariant key)
{
    std::unique_ptr<PendingTables> cho;
    QString loiDoc;
    std::unique_ptr<PKHDNDuTru> phieu = docPhieu(kKhoaDuTru, key, &cho, &loiDoc);
    // A null key after the read counts as no request found.
    if (!loiDoc.isEmpty() || phieu->PHKDNDUTRUID.get(false).isNull()) {
        m_loiTai = loiDoc.isEmpty() ? LoadFailure::reason(*phieu) : loiDoc;
        return false;
    }
    // The fields come first, since setChiTietTuBangPhieu sets the lines filter; the lines are then
    // selected under it.
    datPhieu(std::move(phieu), std::move(cho));
    setChiTietTuBangPhieu();
    Sql::select(m_phieu->model.get());
    return true;
}

void DV_PDNDuTru::on_lineEditMaDN_returnPressed()
{
    // What a save still owes the request on screen is known first; the
    // field shows its number again whenever it stays.
    const QString soHienTai = m_daLuu ? m_phieu->SOPHIEUID->toString() : QString();
    if (!m_cho->letGo(this, QStringLiteral("Phiếu đề nghị dự trù"))) {
        ui->lineEditMaDN->setText(soHienTai);
        return;
    }
    const QString so = ui->lineEditMaDN->text();
    std::unique_ptr<PendingTables> cho;
    QString loiDoc;
    std::unique_ptr<PKHDNDuTru> phieu = docPhieu(kCotSoDuTru, so, &cho, &loiDoc);
    if (!loiDoc.isEmpty() || phieu->PHKDNDUTRUID.get(false).isNull()) {
        Notifier::warning(this, QStringLiteral("Lỗi không load được dữ liệu "),
                          loiDoc.isEmpty()
                              ? LoadFailure::codeRefused(so, QStringLiteral("danh sách phiếu đề nghị dự trù"), *phieu)
                              : QStringLiteral("Không nhận mã %1: %2").arg(so, loiDoc));
        // The typed number is replaced, so the field never shows a number that did not load.
        ui->lineEditMaDN->setText(soHienTai);
        return;
    }
    datPhieu(std::move(phieu), std::move(cho));
    setChiTietTuBangPhieu();
    Sql::select(m_phieu->model.get());
}

void DV_PDNDuTru::setChiTietTuBangPhieu()
{
    PKHDNDuTru &p = *m_phieu;
    ui->lineEditMaDN->setText(p.SOPHIEUID->toString());
    ui->dateEditNgayDeNghi->setDate(storedDateOrToday(p.NGAY_LAP));
    ui->comboBoxMauDonHang->setCurrentIndex(
        findRowByValue(m_mauDonHang.get(), p.MAUDONHANGID.get(), QStringLiteral("MAUDONHANGID")));
    ui->spinBoxPhiGuiHang->setValue(p.PHI_GUI_HANG->toInt());
    ui->lineEditTenNcc->setText(p.TEN_NCC->toString());
    ui->lineEditDienThoaiNcc->setText(p.DIEN_THOAI_NCC->toString());
    ui->lineEditEMailNcc->setText(p.EMAIL_NCC->toString());
    ui->lineEditFaxNcc->setText(p.FAX_NCC->toString());
    ui->lineEditMstNcc->setText(p.MST_NCC->toString());
    ui->textEditDiaChiNcc->setPlainText(p.DIA_CHI_NCC->toString());
    ui->textEditGhiChu->setPlainText(p.LY_DO->toString());
    ui->lineEditMaNcc->setText(p.NCCID->toString());
    // A loaded request already exists in the table, so the next save updates it and is allowed.
    m_daLuu = true;
    m_coTheLuu = true;
    ui->pushButtonUpdate->setEnabled(true);
    p.locChiTiet();
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
}

void DV_PDNDuTru::loadNhaCCTheoMa(QVariant nccId)
{
    // Set first: the supplier fields below are read through NCCID.
    m_phieu->NCCID = nccId;
    ui->lineEditMaNcc->setText(nccId.toString());
    NhaCungCap *ncc = m_phieu->NCCID.get();
    ui->lineEditTenNcc->setText(ncc->TEN_KH->toString());
    ui->lineEditMstNcc->setText(ncc->MST->toString());
    ui->lineEditEMailNcc->setText(ncc->EMAIL->toString());
    ui->textEditDiaChiNcc->setPlainText(ncc->DIA_CHI->toString());
    ui->lineEditDienThoaiNcc->setText(ncc->DIEN_THOAI->toString());
    ui->lineEditFaxNcc->setText(ncc->FAX->toString());
}

void DV_PDNDuTru::on_pushButtonUpdate_clicked()
{
    // False after a refused open or a failed load, until a typed number loads a request.
    if (!m_coTheLuu)
        return;
    PKHDNDuTru &p = *m_phieu;
    const int mau = ui->comboBoxMauDonHang->currentIndex();
    // With no template chosen the index is -1 and null is stored.
    p.MAUDONHANGID = mau >= 0 ? m_mauDonHang->index(mau, 0).data(Qt::DisplayRole) : QVariant();
    p.NGAY_LAP = ui->dateEditNgayDeNghi->date();
    p.LY_DO = ui->textEditGhiChu->toPlainText();
    p.TEN_NCC = ui->lineEditTenNcc->text();
    p.DIA_CHI_NCC = ui->textEditDiaChiNcc->toPlainText();
    p.DIEN_THOAI_NCC = ui->lineEditDienThoaiNcc->text();
    p.FAX_NCC = ui->lineEditFaxNcc->text();
    p.EMAIL_NCC = ui->lineEditEMailNcc->text();
    p.MST_NCC = ui->lineEditMstNcc->text();
    p.PHI_GUI_HANG = ui->spinBoxPhiGuiHang->value();

    // The request and its lines in one transaction: its total is stored with
    // the lines it adds up, or nothing is.
    if (!PhieuChung::luuPhieuKho(this, p, p.SOPHIEUID, m_daLuu, p.PHKDNDUTRUID->toString(),
                                 DocumentSeries{kBangDuTru, kTienToDuTru, kCotSoDuTru}, *m_cho,
                                 PhieuChung::tongCacDong(p)))
        return;
    // An update leaves the screen as it is; only the first insert changes the button and shows the
    // number read from the record after saving.
    if (m_daLuu)
        return;
    m_daLuu = true;
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    ui->lineEditMaDN->setText(p.SOPHIEUID->toString());
}

void DV_PDNDuTru::on_pushButtonIn_clicked()
{
    m_phieu->inPhieuDeNghi(m_phieu->PHKDNDUTRUID->toString());
}

void DV_PDNDuTru::keyPressEvent(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    // Italic (Ctrl+I) adds a part line while the table has focus; Find (Ctrl+F) in the supplier
    // code field opens the supplier search.
    if (event->matches(QKeySequence::Italic)) {
        if (ui->tableViewDs->hasFocus())
            m_phieu->themDongVtpt();
    } else if (event->matches(QKeySequence::Find)) {
        if (ui->lineEditMaNcc->hasFocus()) {
            auto *tim = new TimNhaCungCap;
            // A supplier picked in the search arrives through sendData and fills the supplier
            // fields; the search deletes itself once closed.
            connect(tim, &BaseFind::sendData, this, &DV_PDNDuTru::loadNhaCCTheoMa);
            tim->setAttribute(Qt::WA_DeleteOnClose);
            tim->exec();
        }
    }
}
