/*
 * Edits one ordinary purchase request. The constructor either reads an existing request by key or
 * prepares a new one with a fresh key and the next document number, then shows the request's lines
 * in the table. Lines arrive from the order-picking dialog through nhanDuLieu, which appends rows
 * to the line model. The save button hands the header, the lines and the pending-table tracker
 * m_cho to PhieuChung::luuPhieuKho. m_coTheLuu blocks saving for a request that could not be read,
 * m_daLuu switches the button from adding to updating after the first save, and done() asks m_cho
 * before the dialog may close.
 */
#include "dv_denghitt.h"
#include "calendarstate.h"
#include "dataaccess.h"
#include "ui_dv_denghitt.h"

#include "documentnumbers.h"
#include "dv_phieuchung.h"
#include "dv_chonphieudenghitt.h"
#include "linetablemodel.h"
#include "notifier.h"
#include "pkhdnthongthuong.h"
#include "loadfailure.h"
#include "dockhimo.h"

#include <QKeyEvent>
#include <QSqlError>
#include <QSqlTableModel>
#include <QUuid>

namespace {
// The table, number prefix and number column that nextDocumentCode draws a new number from; the
// save gets the same three as its DocumentSeries.
const QString kBang = QStringLiteral("PHK_DN_THONG_THUONG");
const QString kTienTo = QStringLiteral("DNTT");
const QString kCotSo = QStringLiteral("SOPHIEUID");
} // namespace

DV_DeNghiTT::DV_DeNghiTT(const QString &key, QWidget *parent)
    : QDialog(parent), ui(new Ui::DV_DeNghiTT), m_phieu(new PKHDNThongThuong)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    // Built before any branch below, because readVersion, shown and done() all go through m_cho.
    m_cho.reset(new PendingTables(kBang, QStringLiteral("PHKDNTTID"), {m_phieu->model.get()}));
    DocKhiMo docKhiMo;
    docKhiMo.cot(m_phieu->model.get());
    if (!key.isEmpty()) {
        // The key is set before any read, so the line filter applied later in this branch works on
        // this request.
        m_phieu->PHKDNTTID = key;
        QString loiDoc;
        // When tuChoi returns true, nothing is read and the dialog opens with saving disabled.
        if (docKhiMo.tuChoi(this, QStringLiteral("phiếu đề nghị thông thường"))) {
            m_coTheLuu = false;
            ui->pushButtonUpdate->setEnabled(false);
        } else if (!m_cho->readVersion(m_phieu->id.name(), key, &loiDoc) && !loiDoc.isEmpty()) {
            // Its version first: without it the request cannot be saved.
            m_coTheLuu = false;
            // Only a failed version read that left a reason lands here; a failure with an empty
            // loiDoc goes on to the load below.
            ui->pushButtonUpdate->setEnabled(false);
            Notifier::warning(this, QStringLiteral("Lỗi không load được dữ liệu "),
                              QStringLiteral("Không tải được phiếu đề nghị thông thường %1: %2").arg(key, loiDoc));
            LoadFailure::refuse(this);
        } else if (m_phieu->load(DQWhere(m_phieu->id.name(), QStringLiteral("="), key))) {
            m_cho->shown(*m_phieu);
            ui->lineEdit->setText(m_phieu->SOPHIEUID->toString());
            ui->dateEdit->setDate(storedDateOrToday(m_phieu->NGAY_LAP));
            // The lines are filtered to this request, then read, only after the header loaded.
            m_phieu->locChiTiet();
            Sql::select(m_phieu->model.get());
        } else {
            // Nothing to update: the request cannot be saved.
            m_coTheLuu = false;
            ui->pushButtonUpdate->setEnabled(false);
            Notifier::warning(this, QStringLiteral("Lỗi không load được dữ liệu "),
                              QStringLiteral("Không tải được phiếu đề nghị thông thường %1: %2")
                                  .arg(key, LoadFailure::reason(*m_phieu)));
            LoadFailure::refuse(this);
        }
        // Every keyed opening counts as already saved, even a failed one; m_coTheLuu is what keeps
        // those from saving.
        ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
        m_daLuu = true;
    } else {
        // QUuid text is 38 characters in braces; mid(1, 26) drops the opening brace and keeps the
        // next 26, e.g. "{12345678-1234-1234-1234-123456789abc}" gives
        // "12345678-1234-1234-1234-12".
        m_phieu->PHKDNTTID = QUuid::createUuid().toString().mid(1, 26);
        QString loi;
        // The number shown before the first save; loi holds why it could not be drawn, and
        // docKhiMo gets both.
        m_phieu->SOPHIEUID = nextDocumentCode(kBang, kTienTo, kCotSo, false, &loi);
        docKhiMo.so(m_phieu->SOPHIEUID->toString(), loi);
        // The result is ignored here, so a new request stays savable either way.
        docKhiMo.tuChoi(this, QStringLiteral("phiếu đề nghị thông thường mới"));
        m_phieu->IS_HOAN_TAT = false;
        m_daLuu = false;
        ui->pushButtonUpdate->setText(QStringLiteral("Thêm mới"));
        ui->dateEdit->setDate(QDate::currentDate());
        // Lines picked before the first save are read back under this key.
        m_phieu->locChiTiet();
    }
    ui->tableView->setModel(m_phieu->model.get());
}

DV_DeNghiTT::~DV_DeNghiTT() = default;

void DV_DeNghiTT::done(int r)
{
    // Closed with a save's outcome owed: it is known first, or the request
    // stays on screen with everything typed.
    if (!m_cho->letGo(this, QStringLiteral("Phiếu đề nghị thông thường")))
        return;
    QDialog::done(r);
}

void DV_DeNghiTT::on_pushButton_clicked()
{
    // The chooser has no parent and deletes itself on close; while exec() blocks, each picked line
    // reaches nhanDuLieu, any number of times.
    auto *chon = new DV_ChonPhieuDeNghiTT;
    connect(chon, &DV_ChonPhieuDeNghiTT::senData, this, &DV_DeNghiTT::nhanDuLieu);
    chon->setAttribute(Qt::WA_DeleteOnClose);
    chon->exec();
}

void DV_DeNghiTT::nhanDuLieu(QVariant vtptId, QVariant soPhieu, QVariant soLuong, float tonHt, QVariant tenVtpt,
                             QVariant tenDvt)
{
    LineTableModel *m = m_phieu->model.get();
    // rowsWithKey counts rows holding this part code; one match is enough to drop the pick without
    // a message.
    if (m->rowsWithKey(vtptId.toString(), true) > 0)
        return;
    const int row = m->rowCount();
    if (!m->insertRows(row, 1))
        return;
    // Column 0 gets the request key so the row belongs to this request; the stock figure goes in
    // as a double.
    const QList<QPair<int, QVariant>> cells{{1, vtptId},  {2, soPhieu}, {3, tenVtpt},
                                            {4, tenDvt},  {6, double(tonHt)}, {5, soLuong},
                                            {10, false},  {11, true},   {0, m_phieu->PHKDNTTID->toString()}};
    for (const auto &c : cells)
        m->setData(m->index(row, c.first), c.second, Qt::EditRole);
}

void DV_DeNghiTT::on_pushButtonUpdate_clicked()
{
    // A request that could not be read returns here without a message.
    if (!m_coTheLuu)
        return;
    PKHDNThongThuong &p = *m_phieu;
    // The date is taken from the editor just before saving, so the saved header carries whatever
    // is on screen.
    p.NGAY_LAP = ui->dateEdit->date();
    // The request and its lines in one transaction, or nothing.
    if (!PhieuChung::luuPhieuKho(this, p, p.SOPHIEUID, m_daLuu, p.PHKDNTTID->toString(),
                                 DocumentSeries{kBang, kTienTo, QStringLiteral("SOPHIEUID")}, *m_cho, {}))
        return;
    // An update leaves the screen as it was; only the first successful save switches the button to
    // "Cập nhật".
    if (m_daLuu)
        return;
    m_daLuu = true;
    ui->pushButtonUpdate->setText(QStringLiteral("Cập nhật"));
    // The number is shown as it stands after the save, which was given the number field and its
    // series.
    ui->lineEdit->setText(p.SOPHIEUID->toString());
}

void DV_DeNghiTT::on_pushButtonIn_clicked()
{
    // Prints by the request key held in memory.
    m_phieu->inPhieuDeNghi(m_phieu->PHKDNTTID->toString());
}

void DV_DeNghiTT::keyPressEvent(QKeyEvent *event)
{
    // Enter in a field does not press the button box's OK: closing stays a
    // click on OK or Cancel (or Esc).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
