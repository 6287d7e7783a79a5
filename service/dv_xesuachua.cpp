/*
 * Edits one repair vehicle keyed by its plate, with its owner and its past repair orders. The
 * constructor reads the vehicle-model and place-of-purchase lists and stops there for an empty
 * plate, which means a new vehicle. Otherwise it locks the plate, fills the history grid, loads
 * the vehicle and, when the vehicle has an owner key, loads the owner's details. The owner can be
 * picked in the customer finder, opened by its button or by Find in the owner code field. Accept
 * copies the form into the XeSC, updates or inserts it, and closes only on success.
 */
#include "dv_xesuachua.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dv_xesuachua.h"

#include "khachhang.h"
#include "modellookup.h"
#include "notifier.h"
#include "timkhachhang.h"
#include "xesc.h"
#include "loadfailure.h"
#include "dockhimo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>

namespace {

// Reads receipt and delivery times, order number, odometer and customer request of the repair
// orders for one plate, bound by position.
const char kLichSu[] =
    "SELECT PHIEU_SUA_CHUA.NGAY_GIO_NHAN,PHIEU_SUA_CHUA.NGAY_GIO_GIAO,PHIEU_SUA_CHUA.SOPHIEUID,"
    "PHIEU_SUA_CHUA.SO_KM_MOI,PHIEU_SUA_CHUA.YEU_CAU_KH FROM PHIEU_SUA_CHUA where (PHIEU_SUA_CHUA.HDID != '' or "
    "PHIEU_SUA_CHUA.HDID is not null)  and BIEN_SO = ?";

} // namespace

DV_XeSuaChua::DV_XeSuaChua(const QString &bienSo, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DV_XeSuaChua)
    , m_lichSu(new SqlListModel(this))
    , m_bienSo(bienSo)
    , m_xe(new XeSC)
    , m_modelXe(new QSqlTableModel(this))
    , m_noiMua(new QSqlTableModel(this))
    , m_khachHang(new KhachHang)
{
    ui->setupUi(this);
    // Manual submit: the lists only feed the combos and are not written back.
    m_modelXe->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_noiMua->setEditStrategy(QSqlTableModel::OnManualSubmit);
    DocKhiMo docKhiMo;
    docKhiMo.danhMuc(m_modelXe, QStringLiteral("DV_MODEL_XE"));
    docKhiMo.danhMuc(m_noiMua, QStringLiteral("DM_NOI_MUA_XE"));
    ui->comboBoxLoaiXe->setModel(m_modelXe);
    ui->comboBoxLoaiXe->setModelColumn(0);
    ui->comboBoxNoiMuaXe->setModel(m_noiMua);
    // The combos show column 0 of the models and column 1 of the places. The save reads both keys
    // from column 0.
    ui->comboBoxNoiMuaXe->setModelColumn(1);
    ui->tableViewLichSuSC->setModel(m_lichSu);

    // The vehicle's model and place of purchase are chosen from these lists.
    if (docKhiMo.tuChoi(this, bienSo.isEmpty() ? QStringLiteral("xe sửa chữa mới") : QStringLiteral("xe ") + bienSo)) {
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        return;
    }
    if (bienSo.isEmpty())
        return;
    // m_dangSua makes the save an update keyed by m_bienSo.
    m_dangSua = true;
    // The plate is the key: an existing vehicle keeps it.
    ui->lineEditBienSoKh->setReadOnly(true);
    ui->lineEditBienSoKh->setText(bienSo);
    QSqlQuery q;
    q.prepare(QString::fromLatin1(kLichSu));
    q.addBindValue(bienSo);
    Sql::exec(q);
    // The history grid shows the rows of the query just executed.
    m_lichSu->setQuery(q);
    // Columns fit their contents, and the last one (the customer request) takes the rest of the
    // width.
    ui->tableViewLichSuSC->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tableViewLichSuSC->horizontalHeader()->setStretchLastSection(true);

    m_xe->BIEN_SO = bienSo;
    if (!m_xe->load()) {
        Notifier::warning(this, QStringLiteral("Lỗi không thể load xe sc"),
                          QStringLiteral("Chúng tôi không thể load xe sc %1: %2").arg(bienSo, LoadFailure::reason(*m_xe)));
        // Nothing loaded, nothing to write over the stored row.
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        LoadFailure::refuse(this);
        return;
    }
    const QVariant khid = m_xe->KHID.get(false);
    // Only a vehicle with an owner key loads the owner; otherwise the owner fields stay empty and
    // m_khid stays null.
    if (!khid.isNull())
        loadMaKhachHang(khid);
    ui->lineEditBienSoKh->setText(m_xe->BIEN_SO->toString());
    ui->comboBoxLoaiXe->setCurrentIndex(
        findRowByValue(m_modelXe, m_xe->MODELXEID->toString(), QStringLiteral("MODELXEID")));
    ui->lineEditSoKhung->setText(m_xe->SO_KHUNG->toString());
    ui->lineEditSoMay->setText(m_xe->SO_MAY->toString());
    // An invalid stored date leaves the date editor at its default.
    if (m_xe->NGAY_MUA->toDate().isValid())
        ui->dateEditNgayMua->setDate(m_xe->NGAY_MUA->toDate());
    ui->comboBoxNoiMuaXe->setCurrentIndex(
        findRowByValue(m_noiMua, m_xe->NOIMUAXEID.get(false), QStringLiteral("NOIMUAXEID")));
    ui->lineEditNamSx->setText(m_xe->NAM_SX->toString());
    ui->lineEditKieuDongCo->setText(m_xe->DONG_CO->toString());
    ui->lineEditTenLienLac->setText(m_xe->NGUOI_LIEN_HE->toString());
    ui->lineEditChucVu->setText(m_xe->CHUCVU_NGUOILIENHE->toString());
    ui->lineEditDienThoai->setText(m_xe->DT_NGUOILIENHE->toString());
}

DV_XeSuaChua::~DV_XeSuaChua() = default;

void DV_XeSuaChua::loadMaKhachHang(QVariant khid)
{
    m_khachHang->KHID = khid;
    // A failed load warns and returns before m_khid changes, so the owner loaded before, if any,
    // is the one saved.
    if (!m_khachHang->load()) {
        Notifier::warning(this, QStringLiteral("Lỗi load thông tin"),
                          QStringLiteral("Chúng tôi không thể load thông tin khách hàng %1: %2")
                              .arg(khid.toString(), LoadFailure::reason(*m_khachHang)));
        return;
    }
    m_khid = khid;
    ui->lineEditMaKh->setText(khid.toString());
    ui->lineEditTenKh->setText(m_khachHang->TEN->toString());
    ui->lineEditDiaChiKh->setText(m_khachHang->diaChiDayDu());
    ui->lineEditDienThoai->setText(m_khachHang->DIEN_THOAI->toString());
    ui->lineEditFaxKh->setText(m_khachHang->FAX->toString());
    ui->lineEditMstKh->setText(m_khachHang->MST->toString());
    ui->lineEditEmailKh->setText(m_khachHang->MAIL->toString());
}

TimKhachHang *DV_XeSuaChua::createFinder()
{
    // Builds the customer finder with this dialog as its parent.
    return new TimKhachHang(this);
}

void DV_XeSuaChua::on_toolButtonTimKH_clicked()
{
    QPointer<TimKhachHang> tim = createFinder();
    // Nothing opens if createFinder gave no finder.
    if (!tim)
        return;
    connect(tim.data(), &TimKhachHang::sendData, this, &DV_XeSuaChua::loadMaKhachHang);
    // The finder is deleted when it closes after its modal run, and the QPointer becomes null
    // then.
    tim->setAttribute(Qt::WA_DeleteOnClose);
    tim->exec();
}

void DV_XeSuaChua::keyPressEvent(QKeyEvent *event)
{
    // Only the finder's shortcut, in the owner code; no other key is passed
    // on, so Escape and Enter neither close nor save.
    if (event->matches(QKeySequence::Find) && ui->lineEditMaKh->hasFocus())
        on_toolButtonTimKH_clicked();
}

void DV_XeSuaChua::on_buttonBox_accepted()
{
    XeSC &xe = *m_xe;
    // An existing vehicle keeps its stored plate; a new one takes the typed plate as its key.
    xe.BIEN_SO = m_dangSua ? m_bienSo : ui->lineEditBienSoKh->text();
    xe.MODELXEID = valueAtRow(m_modelXe, ui->comboBoxLoaiXe->currentIndex(), 0);
    xe.SO_KHUNG = ui->lineEditSoKhung->text();
    xe.SO_MAY = ui->lineEditSoMay->text();
    xe.NGAY_MUA = ui->dateEditNgayMua->date();
    xe.NOIMUAXEID = valueAtRow(m_noiMua, ui->comboBoxNoiMuaXe->currentIndex(), 0);
    xe.NAM_SX = ui->lineEditNamSx->text();
    xe.DONG_CO = ui->lineEditKieuDongCo->text();
    xe.NGUOI_LIEN_HE = ui->lineEditTenLienLac->text();
    xe.CHUCVU_NGUOILIENHE = ui->lineEditChucVu->text();
    xe.DT_NGUOILIENHE = ui->lineEditDienThoai->text();
    // The owner is set only once one was loaded. Otherwise the vehicle keeps KHID as loaded, or
    // unset for a new one.
    if (!m_khid.isNull())
        xe.KHID = m_khid;

    // accept runs only after the update or insert succeeds. On failure the message shows xe.error
    // and the form stays open.
    if (m_dangSua) {
        if (!xe.update(m_bienSo)) {
            Notifier::warning(this, QStringLiteral("Lỗi cập nhật"),
                              QStringLiteral("Chúng tôi không thể cập nhật thông tin xe sửa chữa ") + xe.error);
            return;
        }
    } else if (!xe.save()) {
        Notifier::warning(this, QStringLiteral("Lỗi thêm mơi"),
                          QStringLiteral("Chúng tôi không thể thêm mới thông tin xe sửa chữa ") + xe.error);
        return;
    }
    accept();
}
