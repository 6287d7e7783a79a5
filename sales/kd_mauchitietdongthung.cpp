/*
 * Edits one packing template, the MAU_DONG_THUNG row whose DONGTHUNGID is the given code, together
 * with its list of body components. The constructor reads the choice lists for the combo boxes and
 * for the component table on the left, and reads the template's components into
 * MauDongThungChiTietModel on the right. napMau then loads the template, fills the form and
 * records every stored number in a SoDaLuu. Adding, removing and choosing a quy cách only change
 * the component model. Nothing is written until the save button runs ghiMau inside one
 * transaction; after that the pending changes are marked written and the dialog accepts.
 */
#include "kd_mauchitietdongthung.h"
#include "sqllistmodel.h"

#include "dataaccess.h"
#include "ui_kd_mauchitietdongthung.h"

#include "chooseitem.h"
#include "customproxymodel.h"
#include "kd_quydinhquycach.h"
#include "maudongthung.h"
#include "maudongthungchitietmodel.h"
#include "modellookup.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

#include <cmath>
#include <limits>
#include <dqreconnect.h>

namespace {
// Whole numbers a double spin box holds exactly.
const double kSoNguyenLonNhat = 9007199254740991.0;
}

KD_MauChiTietDongThung::KD_MauChiTietDongThung(const QString &maMauDongThung, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_MauChiTietDongThung)
    , m_ma(maMauDongThung)
{
    ui->setupUi(this);
    // The code is the template's key: it is shown, never edited here.
    ui->lineEditMaMauDongThung->setText(m_ma);
    ui->lineEditMaMauDongThung->setReadOnly(true);

    m_chiTiet = new MauDongThungChiTietModel(this);
    m_dsChiTiet = new SqlListModel(this);
    m_dsLoaiThung = new SqlListModel(this);
    m_dsNhaCungCap = new SqlListModel(this);
    m_dsModelXe = new SqlListModel(this);
    m_mauDongThung = std::make_unique<MauDongThung>();
    m_menu = new QMenu(this);
    m_action = new QAction(QStringLiteral("Quy định quy cách"), this);
    m_menu->addAction(m_action);

    // Each combo shows column 0 of its list. The value written is column 0 for vehicle models
    // (MODELXEID) and column 1 for body types and suppliers (LOAITHUNGID, NCCID).
    Sql::setQuery(m_dsModelXe, QStringLiteral(
        "SELECT `MODELXEID`, `LOAIXEID`, `GIA_BAN`, `GIA_NHAP`, `MO_TA`, `TRONG_LUONG_BAN_THAN`, "
        "`TONG_TRONG_TAI`, `THOI_GIAN_BAO_HANH`, `SO_KM`,`NAM_SX`,`SO_CHO_NGOI`,`KIEU_SX` FROM `MODEL_XE` WHERE 1 "));
    Sql::setQuery(m_dsLoaiThung, QStringLiteral("SELECT  `TEN`,`LOAITHUNGID` FROM `LOAI_THUNG` WHERE 1"));
    Sql::setQuery(m_dsNhaCungCap, QStringLiteral(
        "SELECT `TEN_DN`,`NCCID`, `MST`, `TEN_KH`,  `DIA_CHI`, `MAU_SO`, `KY_HIEU`, `SO_DIEN_THOAI`, "
        "`TEN_NLH`, `DIEN_THOAI_NLH` FROM `NHA_CUNG_CAP` "));
    Sql::setQuery(m_dsChiTiet,
                  QStringLiteral("SELECT `CHITIETTHUNGID`, `QUYCACHID`, `TEN` FROM `CHI_TIET_THUNG` WHERE 1"));

    ui->comboBoxModelXe->setModel(m_dsModelXe);
    ui->comboBoxModelXe->setModelColumn(0);
    ui->comboBoxLoaiThung->setModel(m_dsLoaiThung);
    ui->comboBoxLoaiThung->setModelColumn(0);
    ui->nhaCungCapcomboBox->setModel(m_dsNhaCungCap);
    ui->nhaCungCapcomboBox->setModelColumn(0);
    // The supplier list is read-only: a typed name is never inserted into it.
    ui->nhaCungCapcomboBox->setInsertPolicy(QComboBox::NoInsert);

    m_proxyDsChiTiet = new CustomProxyModel(this);
    m_proxyDsChiTiet->setSourceModel(m_dsChiTiet);
    ui->tableViewChiTietThung->setModel(m_proxyDsChiTiet);
    // Only the component name is shown; addNewItem still reads the id from column 0 and the name
    // from column 2.
    ui->tableViewChiTietThung->hideColumn(0);
    ui->tableViewChiTietThung->hideColumn(1);
    m_dsChiTiet->setHeaderData(2, Qt::Horizontal, QStringLiteral("Tên chi tiết"));
    ui->tableViewChiTietThung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewChiTietThung->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The result is kept so the component read can be judged after napMau, beside the choice
    // lists.
    const bool daDocChiTiet = m_chiTiet->select(m_ma);
    if (!daDocChiTiet)
        qDebug() << "loi load du lieu " << m_chiTiet->lastError();

    m_proxyChiTiet = new CustomProxyModel(this);
    m_proxyChiTiet->setSourceModel(m_chiTiet);
    ui->tableViewChiTietThungDuocChon->setModel(m_proxyChiTiet);
    m_chiTiet->setHeaderData(MauDongThungChiTietModel::TenChiTiet, Qt::Horizontal, QStringLiteral("Tên chi tiết"));
    m_chiTiet->setHeaderData(MauDongThungChiTietModel::TenQuyCach, Qt::Horizontal, QStringLiteral("Quy cách"));
    for (int column : {0, 2, 3, 5, 6, 7})
        ui->tableViewChiTietThungDuocChon->hideColumn(column);
    ui->tableViewChiTietThungDuocChon->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableViewChiTietThung->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableViewChiTietThungDuocChon->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui->toolButtonAddNew, &QToolButton::clicked, this, &KD_MauChiTietDongThung::addNewItem);

    // napMau must follow the list reads, since it looks up the template's ids among their rows. A
    // failed component read is reported only when the template loaded and refuseUnlessRead
    // returned true for the four lists.
    napMau();
    // A template shown without its choices or its components would be
    // saved without them.
    if (m_daTai
        && LoadFailure::refuseUnlessRead(this, QStringLiteral("mẫu đóng thùng ") + m_ma,
                                         {m_dsModelXe, m_dsLoaiThung, m_dsNhaCungCap, m_dsChiTiet})
        && !daDocChiTiet)
        LoadFailure::refuse(this, QStringLiteral("chi tiết của mẫu đóng thùng ") + m_ma, m_chiTiet->lastError());

    ui->tableViewChiTietThungDuocChon->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableViewChiTietThungDuocChon->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_MauChiTietDongThung::customMenuRequested);
    connect(m_action, &QAction::triggered, this, &KD_MauChiTietDongThung::moFormChinhSuaQuyCachChoChiTiet);
}

KD_MauChiTietDongThung::~KD_MauChiTietDongThung()
{
}

void KD_MauChiTietDongThung::hienSo(QSpinBox *box, const QVariant &stored, SoDaLuu *so)
{
    // A null stored value leaves the box as it is and marks the number absent. Otherwise daLuu
    // keeps the exact stored integer, the shown value is clamped to int, and the box range is
    // widened so setValue does not clamp it again. For example, 150 in a box with maximum 99
    // raises the maximum to 150, while 3000000000 shows 2147483647 but daLuu keeps 3000000000.
    so->coGiaTri = !stored.isNull();
    if (!so->coGiaTri)
        return;
    so->daLuu = stored.toLongLong();
    const int shown = int(qBound<qint64>(std::numeric_limits<int>::min(), so->daLuu,
                                         std::numeric_limits<int>::max()));
    if (shown > box->maximum())
        box->setMaximum(shown);
    if (shown < box->minimum())
        box->setMinimum(shown);
    box->setValue(shown);
    so->daHien = box->value();
}

void KD_MauChiTietDongThung::hienSo(QDoubleSpinBox *box, const QVariant &stored, SoDaLuu *so)
{
    so->coGiaTri = !stored.isNull();
    if (!so->coGiaTri)
        return;
    so->daLuu = stored.toLongLong();
    // Clamps to the range of whole numbers a double holds exactly; daHien is read back because the
    // box may round the value to its decimals.
    const double shown = qBound(-kSoNguyenLonNhat, double(so->daLuu), kSoNguyenLonNhat);
    if (shown > box->maximum())
        box->setMaximum(shown);
    if (shown < box->minimum())
        box->setMinimum(shown);
    box->setValue(shown);
    so->daHien = box->value();
}

QVariant KD_MauChiTietDongThung::soGhi(double value, const SoDaLuu &so)
{
    // A box still showing what hienSo put there writes back the exact stored integer, so a clamped
    // or rounded value survives an unedited save; any other value is rounded to the nearest whole
    // number. A number that was null is written as whatever the box holds. Example: stored
    // 3000000000, shown 2147483647 and left untouched gives 3000000000; a double box changed to
    // 12.5 gives 13.
    if (so.coGiaTri && value == so.daHien)
        return QVariant(so.daLuu);
    return QVariant(qint64(std::llround(value)));
}

void KD_MauChiTietDongThung::napMau()
{
    // A failed load refuses the dialog and returns before ChooseItem is made, which
    // on_tableViewChiTietThungDuocChon_clicked tests for.
    m_daTai = m_mauDongThung->load(DQWhere(QStringLiteral("DONGTHUNGID"), QStringLiteral("="), m_ma));
    if (!m_daTai) {
        qDebug() << "khong the load duoc du lieu " << m_mauDongThung->error;
        LoadFailure::refuse(this, QStringLiteral("mẫu đóng thùng ") + m_ma, LoadFailure::reason(*m_mauDongThung));
        return;
    }
    const MauDongThung &m = *m_mauDongThung;
    // Supplier and body type are matched by id in column 1 and the vehicle model in column 0. An
    // index below 0 leaves the combo without a current entry, which ghiMau then leaves unwritten.
    ui->nhaCungCapcomboBox->setCurrentIndex(findRowByText(m_dsNhaCungCap, m.NCCID.get(false).toString(), 1));
    ui->comboBoxModelXe->setCurrentIndex(findRowByText(m_dsModelXe, m.MODELXEID.get(false).toString(), 0));
    ui->comboBoxLoaiThung->setCurrentIndex(findRowByText(m_dsLoaiThung, m.LOAITHUNGID.get(false).toString(), 1));
    hienSo(ui->giaBandoubleSpinBox, m.GIA_BAN.get(false), &m_giaBan);
    hienSo(ui->giaNhapDoubleSpinBox, m.GIA_NHAP.get(false), &m_giaNhap);
    hienSo(ui->taiTrongDuKienspinBox, m.TAI_TRONG_HH_DU_KIEN.get(false), &m_taiTrongDuKien);
    hienSo(ui->tongTaiTrong, m.TONG_TRONG_TAI.get(false), &m_tongTaiTrong);
    hienSo(ui->soChoNgoi, m.SO_NGUOI_NGOI.get(false), &m_soChoNgoi);
    ui->lineEditKichThuocLotLong->setText(m.KICH_THUOC_LOT_LONG_THUNG.get(false).toString());
    ui->lineEditKichThuocPhuBi->setText(m.KICH_THUOC_PHU_BI.get(false).toString());

    // The chooser works on the right-hand view and model, is given QUY_CACH and CHITIETTHUNGID as
    // its source, and hands its pick back through setReturnData.
    m_chooseItem = new ChooseItem(ui->tableViewChiTietThungDuocChon, m_chiTiet, this);
    connect(m_chooseItem, &ChooseItem::setReturnData, this, &KD_MauChiTietDongThung::reciveDataFromCustomDialog);
    m_chooseItem->setSource(QStringLiteral("QUY_CACH"), QStringLiteral("CHITIETTHUNGID"));
}

void KD_MauChiTietDongThung::addNewItem()
{
    const int r = ui->tableViewChiTietThung->currentIndex().row();
    // Nothing chosen on the left: a row without a component is not added.
    if (r < 0)
        return;
    const QString ma = m_dsChiTiet->data(m_dsChiTiet->index(r, 0)).toString();
    const QString ten = m_dsChiTiet->data(m_dsChiTiet->index(r, 2)).toString();
    // The component enters the model as a pending change; on success its name is also shown in
    // label_4.
    if (!m_chiTiet->addComponent(ma, ten)) {
        qDebug() << "Khong the them cot moi " << m_chiTiet->rowCount();
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể thêm chi tiết ") + m_chiTiet->lastError());
        return;
    }
    ui->label_4->setText(ten);
}

void KD_MauChiTietDongThung::on_toolButtonRemove_clicked()
{
    const QModelIndex current = ui->tableViewChiTietThungDuocChon->currentIndex();
    // The row is only marked; the delete is written with the other pending changes when the
    // template is saved.
    if (current.isValid())
        m_chiTiet->markRemoved(current.row());
}

void KD_MauChiTietDongThung::on_tableViewChiTietThungDuocChon_clicked(const QModelIndex &index)
{
    // Only a click on the quy cách column opens the chooser, and never after a failed napMau. The
    // row's component id goes to the chooser with the clicked index, and the pick comes back to
    // reciveDataFromCustomDialog for that row.
    if (index.column() != MauDongThungChiTietModel::TenQuyCach || !m_chooseItem)
        return;
    const QString value =
        m_chiTiet->data(m_chiTiet->index(index.row(), MauDongThungChiTietModel::ChiTietThungId)).toString();
    m_chooseItem->setTarget(index, value);
    m_chooseItem->exec();
}

void KD_MauChiTietDongThung::reciveDataFromCustomDialog(int row, const QSqlRecord &record)
{
    // Both the shown quy cách name and its QUYCACHID are set, so the saved id matches what the row
    // displays.
    m_chiTiet->setData(m_chiTiet->index(row, MauDongThungChiTietModel::TenQuyCach), record.value(QStringLiteral("TEN")));
    m_chiTiet->setData(m_chiTiet->index(row, MauDongThungChiTietModel::QuyCachId),
                       record.value(QStringLiteral("QUYCACHID")));
}

void KD_MauChiTietDongThung::customMenuRequested(const QPoint &pos)
{
    QTableView *view = ui->tableViewChiTietThungDuocChon;
    m_menu->popup(view->viewport()->mapToGlobal(pos));
    // The row under the pointer becomes current, so the menu's action works on it.
    view->setCurrentIndex(view->indexAt(pos));
}

void KD_MauChiTietDongThung::moFormChinhSuaQuyCachChoChiTiet()
{
    const QModelIndex current = ui->tableViewChiTietThungDuocChon->currentIndex();
    if (!current.isValid())
        return;
    const QString ma =
        m_chiTiet->data(m_chiTiet->index(current.row(), MauDongThungChiTietModel::ChiTietThungId)).toString();
    // A row without a component has no allowed quy cách to edit.
    if (ma.isEmpty())
        return;
    // The dialog deletes itself when closed; exec keeps it modal until then.
    auto *dialog = new KD_QuyDinhQuyCach(ma, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

void KD_MauChiTietDongThung::on_nhaCungCapcomboBox_currentIndexChanged(int)
{
}

// Writes the template's fields and the pending component changes; the
// caller has begun the transaction.
bool KD_MauChiTietDongThung::ghiMau(QString *loi, bool *loiChiTiet)
{
    *loiChiTiet = false;
    QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery kiemTra(db);
    // A template deleted since the form opened is reported as gone rather than updated.
    if (!Sql::exec(kiemTra, QStringLiteral("SELECT COUNT(*) FROM `MAU_DONG_THUNG` WHERE `DONGTHUNGID` = ?"), {m_ma})
        || !kiemTra.next()) {
        *loi = DQReconnect::userText(kiemTra.lastError());
        return false;
    }
    if (kiemTra.value(0).toInt() < 1) {
        *loi = QStringLiteral("không còn mẫu đóng thùng ") + m_ma;
        return false;
    }

    // Only the form's fields: a combo box with no current entry leaves its
    // stored value untouched.
    MauDongThung mau;
    const int ncc = ui->nhaCungCapcomboBox->currentIndex();
    if (ncc >= 0)
        mau.NCCID = m_dsNhaCungCap->data(m_dsNhaCungCap->index(ncc, 1));
    const int loaiThung = ui->comboBoxLoaiThung->currentIndex();
    if (loaiThung >= 0)
        mau.LOAITHUNGID = m_dsLoaiThung->data(m_dsLoaiThung->index(loaiThung, 1));
    const int model = ui->comboBoxModelXe->currentIndex();
    if (model >= 0)
        mau.MODELXEID = m_dsModelXe->data(m_dsModelXe->index(model, 0));
    // Numbers go through soGhi, so an untouched box keeps its exact stored value.
    mau.GIA_BAN = soGhi(ui->giaBandoubleSpinBox->value(), m_giaBan);
    mau.GIA_NHAP = soGhi(ui->giaNhapDoubleSpinBox->value(), m_giaNhap);
    mau.TAI_TRONG_HH_DU_KIEN = soGhi(ui->taiTrongDuKienspinBox->value(), m_taiTrongDuKien);
    mau.TONG_TRONG_TAI = soGhi(ui->tongTaiTrong->value(), m_tongTaiTrong);
    mau.SO_NGUOI_NGOI = soGhi(ui->soChoNgoi->value(), m_soChoNgoi);
    // The two sizes are written as the typed text, even when empty.
    mau.KICH_THUOC_LOT_LONG_THUNG = ui->lineEditKichThuocLotLong->text();
    mau.KICH_THUOC_PHU_BI = ui->lineEditKichThuocPhuBi->text();
    if (!mau.update(m_ma)) {
        *loi = mau.error;
        return false;
    }
    // Component changes are written after the template, on the same default connection; loiChiTiet
    // tells the caller which message to show.
    if (!m_chiTiet->writePending(db)) {
        *loiChiTiet = true;
        *loi = m_chiTiet->lastError();
        return false;
    }
    return true;
}

void KD_MauChiTietDongThung::on_pushButtonThemMoi_clicked()
{
    QString loi;
    bool loiChiTiet = false;
    bool ok = false;
    {
        // tx is destroyed at the end of this block, before any message box opens.
        Transaction tx;
        if (!tx.ok())
            loi = tx.errorText();
        else if (ghiMau(&loi, &loiChiTiet))
            ok = tx.commit();
        // A failed commit, or a failure that left no text, falls back to the transaction's own
        // error text.
        if (!ok && loi.isEmpty())
            loi = tx.errorText();
    }
    if (!ok) {
        // Nothing is written; the form and the pending changes stay for a retry.
        Notifier::warning(this, QStringLiteral("Error"),
                          (loiChiTiet ? QStringLiteral("Loi cap nhat chi tiet dong thung")
                                      : QStringLiteral("Loi cap nhat ")) + loi);
        return;
    }
    // The changes are marked written only once the commit has succeeded.
    m_chiTiet->pendingWritten();
    accept();
}
