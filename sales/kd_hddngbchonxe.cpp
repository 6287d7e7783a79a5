/*
 * Lets the user pick one vehicle line for a price proposal (vehicle type, truck model, paint, body
 * type, body template and its components) and writes it into the proposal's line list and its
 * grid. The constructor appends a pending HDDNGBChiTiet to the proposal's list; done() and the
 * destructor take it out again unless it was added (m_daThem) or the dialog works on a stored line
 * (m_dangCapNhat, set by loadChiTietXe). Each combo is filled through napDanhSach, which runs that
 * combo's handler once, so a change cascades: vehicle type refills truck models, truck model or
 * body type refills body templates. The add button then goes through updateChiTietXe and
 * ghiTruongXe, which either append a grid row or overwrite row m_dongHienTai.
 */
#include "kd_hddngbchonxe.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_hddngbchonxe.h"

#include "chitietthungcu.h"
#include "chooseitem.h"
#include "documentnumbers.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "headerstate.h"
#include "kd_dnchitietdongthungmodel.h"
#include "kd_hddgbchitietdinhkem.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "maudongthung.h"
#include "modellookup.h"
#include "notifier.h"
#include "recordfilter.h"
#include "thamso.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRelationalDelegate>
#include <QStandardItemModel>
#include <cmath>

namespace {

// Positions of the body-component model (HD_DNGB_CHI_TIET_DONG_THUNG).
enum CotChiTietDn {
    // These positions are how on_pushButtonLoaddulieu_clicked fills the component model and how
    // reciveDataFromCustomDialog and the click handler read it; anCotChiTiet shows only
    // DnTenChiTiet and DnTenQuyCach.
    DnDongThung = 0,
    DnChiTietThung = 1,
    DnChiTietXe = 2,
    DnQuyCach = 3,
    DnTenChiTiet = 4,
    DnTenQuyCach = 5,
    DnGia1 = 6,
    DnGia2 = 7,
    DnThayDoi = 8,
    DnGia3 = 9,
    // Holds the template's own quy cách so that a later pick can be compared with it to set
    // DnThayDoi.
    DnQuyCachChuan = 10
};

// Columns of the proposal's line grid.
enum CotLuoiDn { LuoiDnModel = 1, LuoiDnMau = 5, LuoiDnLoaiXeId = 11, LuoiDnMauSonId = 12, LuoiDnLoaiThungId = 13 };

// Ends in "WHERE 1 " so that napModelXe can append " and ..." clauses in any combination. Column 0
// (MODELXEID) is what the combo shows; the other columns are read by name through giaTri.
const char *const cauModelXe =
    "SELECT `MODELXEID`, `LOAIXEID`, `GIA_BAN`, `GIA_NHAP`, `MO_TA`, `TRONG_LUONG_BAN_THAN`, `TONG_TRONG_TAI`, "
    "`THOI_GIAN_BAO_HANH`, `SO_KM`,`NAM_SX`,`SO_CHO_NGOI`,`KIEU_SX` FROM `MODEL_XE` WHERE 1 ";
// Appended only when the suggestion box is checked, and :khid is bound under the same test.
const char *const locNhuCauModelXe =
    " and MODEL_XE.MODELXEID in (select MODELXEID from NHU_CAU_KHACH_HANG where KHID = :khid)";
// Both placeholders are bound from the current body type and truck model combos, so the list is
// refilled whenever either changes.
const char *const cauMauThungDn =
    "SELECT `DONGTHUNGID`, `NCCID`, `MAU_DONG_THUNG`.`LOAITHUNGID`, `MO_TA`, `TRONG_LUONG_THUNG`,"
    "KICH_THUOC_LOT_LONG_THUNG,KICH_THUOC_PHU_BI,TONG_TRONG_TAI,MAC_DINH,GIA_BAN,GIA_NHAP,TAI_TRONG_HH_DU_KIEN,"
    "SO_NGUOI_NGOI FROM `MAU_DONG_THUNG`  where LOAITHUNGID = :loaithung and MODELXEID = :model";
// Rows come in ID order, and the loader reads the aliases qcChuan and tenCt by name.
const char *const cauChiTietDn =
    "SELECT MAU_DONG_THUNG_CHI_TIET.DONGTHUNGID,MAU_DONG_THUNG_CHI_TIET.CHITIETTHUNGID,"
    "MAU_DONG_THUNG_CHI_TIET.QUYCACHID,MAU_DONG_THUNG_CHI_TIET.TEN as qcChuan,QUY_CACH.TEN as tenQc, "
    "CHI_TIET_THUNG.TEN as tenCt,MAU_DONG_THUNG_CHI_TIET.ID FROM MAU_DONG_THUNG_CHI_TIET "
    "LEFT JOIN QUY_CACH on QUY_CACH.QUYCACHID = MAU_DONG_THUNG_CHI_TIET.QUYCACHID "
    "left JOIN CHI_TIET_THUNG on CHI_TIET_THUNG.CHITIETTHUNGID = MAU_DONG_THUNG_CHI_TIET.CHITIETTHUNGID "
    "where MAU_DONG_THUNG_CHI_TIET.DONGTHUNGID = :dongthung ORDER BY MAU_DONG_THUNG_CHI_TIET.ID";

qint64 soNguyen(double v)
{
    return qRound64(v);
}

} // namespace

KD_HDDNGBChonXe::KD_HDDNGBChonXe(HDDNGB *hddngb, QWidget *parent, PendingTables *cho)
    : QDialog(parent)
    , ui(new Ui::KD_HDDNGBChonXe)
    , hddngb(hddngb)
    , m_cho(cho)
{
    // The UI must exist before any combo, model or spin box below is touched.
    ui->setupUi(this);
    ui->pushButton_them->setText(QStringLiteral("Thêm xe"));
    ui->tableViewChiTietMauDongThung->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // All five list models are children of the dialog and go with it.
    modelCbLoaiXe = new SqlListModel(this);
    modelCbMauSon = new SqlListModel(this);
    modelCbModelXe = new SqlListModel(this);
    modelCbLoaiThung = new SqlListModel(this);
    modelCbMauThung = new SqlListModel(this);
    // The total-load box is hidden but still written by the handlers and read into TONG_TRONG_TAI.
    ui->label_5->hide();
    ui->TongTaiTrongdoubleSpinBox->hide();

    // Attach the lists first (empty), then fill them: body type, vehicle
    // type (which fills the truck models), paint. The templates follow the
    // body type and the truck model.
    const QList<QPair<QComboBox *, QSqlQueryModel *>> danhSach = {{ui->comboBoxLoaiThung, modelCbLoaiThung},
                                                                  {ui->comboBoxLoaiXe, modelCbLoaiXe},
                                                                  {ui->comboBoxMauSon, modelCbMauSon},
                                                                  {ui->comboBoxMauThung, modelCbMauThung},
                                                                  {ui->comboBoxModel, modelCbModelXe}};
    for (const auto &p : danhSach) {
        // With signals blocked, attaching a model or clearing the index does not run a handler
        // while other combos still have no model.
        const QSignalBlocker chan(p.first);
        p.first->setModel(p.second);
        p.first->setModelColumn(0);
        p.first->setCurrentIndex(-1);
    }
    // Body types come before vehicle types, so by the time the type handler fills truck models and
    // the model handler refills templates, the body type is already shown.
    napMauSon();
    napLoaiThung(false);
    napLoaiXe(false);
    // A line cannot be chosen from empty lists: the chooser does not open,
    // and no pending line is added to the proposal.
    if (!LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục xe và thùng"),
                                       {modelCbMauSon, modelCbLoaiThung, modelCbLoaiXe, modelCbModelXe})) {
        // With m_tuChoi set and m_chiTietXe still null, loadChiTietXe returns at once, tinhGiaXe
        // does nothing and neither done() nor the destructor touch the list.
        m_tuChoi = true;
        return;
    }

    // The new line: in the proposal's list from now on, without a grid row
    // until it is added. Its key follows the highest key of the list.
    m_chiTietXe = std::make_shared<HDDNGBChiTiet>();
    m_chiTietXe->setDeNghiGiaBanID(hddngb->DENGHIGIABANID.get(false).toString());
    // hienChiTietDongThung reads m_chiTietXe, so it must follow make_shared; ChooseItem is built
    // on the same component model.
    hienChiTietDongThung();
    chooseItem = new ChooseItem(ui->tableViewChiTietMauDongThung, m_chiTietXe->modelChiTietDongThung, this);
    chooseItem->setSource(QStringLiteral("QUY_CACH"), QStringLiteral("CHITIETTHUNGID"));
    connect(chooseItem, &ChooseItem::setReturnData, this, &KD_HDDNGBChonXe::reciveDataFromCustomDialog);

    // The line starts as an insert; loadChiTietXe is the only place here that replaces it with a
    // stored line.
    m_chiTietXe->setHanhDong(DQModel::Insert);
    m_chiTietXe->VAT = thamSo ? thamSo->VAT : 0.0f;
    m_chiTietXe->IDCHITIETXE = hddngb->maChiTietMoi();
    // The list and the dialog share the same object, so whatever the dialog writes into it is
    // already in the proposal's list.
    hddngb->listHDDNGBChiTiet.append(m_chiTietXe);
    // In add mode this index is not used for the grid; loadChiTietXe resets it to the stored row
    // before an update writes there.
    m_dongHienTai = hddngb->listHDDNGBChiTiet.size() - 1;

    // The line exists now: price the truck model shown.
    tinhGiaXe();

    // Open on the default body type (MAC_DINH 1); with none marked, on the
    // body type numbered 1 as before.
    int loaiThung = findRowByValue(modelCbLoaiThung, 1, QStringLiteral("MAC_DINH"));
    // A negative result means no body type is marked; the fallback looks for the text "1" in
    // column 1 (LOAITHUNGID), and stays -1 when that is missing too.
    if (loaiThung < 0)
        loaiThung = findRowByText(modelCbLoaiThung, QStringLiteral("1"), 1);
    // napDanhSach already ran the handler for row 0, so the index is only set when it differs; the
    // change then refills the templates for the new body type.
    if (loaiThung != ui->comboBoxLoaiThung->currentIndex())
        ui->comboBoxLoaiThung->setCurrentIndex(loaiThung);

    // Runs after the component model is attached, so the column count is known.
    anCotChiTiet();
}

KD_HDDNGBChonXe::~KD_HDDNGBChonXe()
{
    // Destroyed without ending (its parent went first): the same clean-up.
    if (!m_dangCapNhat && !m_daThem && m_chiTietXe) {
        hddngb->listHDDNGBChiTiet.removeOne(m_chiTietXe);
        m_daThem = true;
    }
    // Releases only the dialog's share; a line that stays in the list lives on there.
    m_chiTietXe.reset();
}

void KD_HDDNGBChonXe::done(int r)
{
    // In update mode the line is a stored one and must stay; once added, the grid row refers to
    // it.
    if (!m_dangCapNhat && !m_daThem && m_chiTietXe) {
        qDebug() << "xoa doi tuong cuoi danh sach ";
        hddngb->listHDDNGBChiTiet.removeOne(m_chiTietXe);
        // Once off the list, a second ending takes nothing more.
        m_daThem = true;
    }
    // accept() and reject() both reach this point, so the clean-up covers every way the dialog
    // ends.
    QDialog::done(r);
}

void KD_HDDNGBChonXe::closeEvent(QCloseEvent *event)
{
    // The component table's header layout is stored under these two keys.
    saveHeaderState(ui->tableViewChiTietMauDongThung, QStringLiteral("TB_CHONXECHITIET_GEOSTATE"),
                    QStringLiteral("F_CHONXECHITIET_FORMSATE"));
    qDebug() << "su kien close " << metaObject()->className();
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- the lists

void KD_HDDNGBChonXe::napDanhSach(QSqlQueryModel *model, QSqlQuery &query, QComboBox *combo)
{
    {
        // The blocker lives only in this block, so resetting the model and index is silent and the
        // handler below runs exactly once.
        const QSignalBlocker chan(combo);
        if (!Sql::exec(query))
            qDebug() << "khong doc duoc danh sach" << query.lastError().text();
        // A failed read empties the list, keeping why (lastError()).
        model->setQuery(query);
        // QSqlQueryModel reads rows in batches; fetching all of them keeps rowCount, giaTri and
        // the row lookups working on the whole list.
        while (model->canFetchMore())
            model->fetchMore();
        // The first row, or -1 for an empty list, which makes giaTri return null for this combo.
        combo->setCurrentIndex(model->rowCount() > 0 ? 0 : -1);
    }
    // The combo's handler runs once for the row it shows now.
    const int row = combo->currentIndex();
    // Paint has no handler, so filling it runs nothing.
    if (combo == ui->comboBoxLoaiXe)
        on_comboBoxLoaiXe_currentIndexChanged(row);
    else if (combo == ui->comboBoxModel)
        on_comboBoxModel_currentIndexChanged(row);
    else if (combo == ui->comboBoxLoaiThung)
        on_comboBoxLoaiThung_currentIndexChanged(row);
    else if (combo == ui->comboBoxMauThung)
        on_comboBoxMauThung_currentIndexChanged(row);
}

void KD_HDDNGBChonXe::napMauSon()
{
    QSqlQuery q(QSqlDatabase::database());
    // Column 0 (TEN) is shown; MAUSONID is read by name when the line is written.
    q.prepare(QStringLiteral("SELECT `TEN`,`MAUSONID` FROM `MAU_SON` WHERE 1"));
    napDanhSach(modelCbMauSon, q, ui->comboBoxMauSon);
}

void KD_HDDNGBChonXe::napLoaiThung(bool theoNhuCau)
{
    QSqlQuery q(QSqlDatabase::database());
    // With theoNhuCau, only body types named in the customer's needs (NHU_CAU_KHACH_HANG for the
    // proposal's KHID) are listed.
    if (theoNhuCau) {
        q.prepare(QStringLiteral("SELECT LOAI_THUNG.`TEN`,LOAI_THUNG.`LOAITHUNGID`,`MAC_DINH`  FROM `LOAI_THUNG` WHERE "
                                 "LOAI_THUNG.LOAITHUNGID in ( select NHU_CAU_KHACH_HANG.LOAITHUNGID from "
                                 "NHU_CAU_KHACH_HANG where KHID = :khid)"));
        q.bindValue(QStringLiteral(":khid"), hddngb->KHID.get(false).toString());
    } else {
        // Column 1 is LOAITHUNGID, which findRowByText matches, and MAC_DINH feeds khongDongThung.
        q.prepare(QStringLiteral("SELECT `TEN`,`LOAITHUNGID`,`MAC_DINH`  FROM `LOAI_THUNG` WHERE 1"));
    }
    napDanhSach(modelCbLoaiThung, q, ui->comboBoxLoaiThung);
}

void KD_HDDNGBChonXe::napLoaiXe(bool theoNhuCau)
{
    QSqlQuery q(QSqlDatabase::database());
    if (theoNhuCau) {
        // Vehicle types are reached through the truck models in the customer's needs.
        q.prepare(QStringLiteral(
            "SELECT LOAI_XE.`TEN`,LOAI_XE.`LOAIXEID`  FROM `LOAI_XE` right join MODEL_XE on MODEL_XE.LOAIXEID = "
            "LOAI_XE.LOAIXEID  WHERE MODEL_XE.MODELXEID in (select MODELXEID from NHU_CAU_KHACH_HANG where "
            "KHID = :khid) "));
        q.bindValue(QStringLiteral(":khid"), hddngb->KHID.get(false).toString());
    } else {
        q.prepare(QStringLiteral("SELECT `TEN`,`LOAIXEID`  FROM `LOAI_XE` WHERE 1"));
    }
    napDanhSach(modelCbLoaiXe, q, ui->comboBoxLoaiXe);
}

// The truck models of the chosen vehicle type; with the suggestions on, only
// those the customer asked for. Without a type: every model (or every
// needed model).
void KD_HDDNGBChonXe::napModelXe()
{
    QString sql = QLatin1String(cauModelXe);
    const QVariant loaiXe = giaTri(modelCbLoaiXe, ui->comboBoxLoaiXe, QStringLiteral("LOAIXEID"));
    // Whether a type is chosen depends on the index, not on the value read; with no row shown, no
    // type clause is added.
    const bool coLoai = ui->comboBoxLoaiXe->currentIndex() >= 0;
    if (coLoai)
        sql += QStringLiteral(" and LOAIXEID = :loaixe ");
    // With a type chosen and the box checked, the SQL becomes cauModelXe + " and LOAIXEID =
    // :loaixe " + the needs filter, and both placeholders are bound below.
    if (ui->checkBoxBoGoiY->isChecked())
        sql += QLatin1String(locNhuCauModelXe);
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(sql);
    if (coLoai)
        q.bindValue(QStringLiteral(":loaixe"), loaiXe.toString());
    if (ui->checkBoxBoGoiY->isChecked())
        q.bindValue(QStringLiteral(":khid"), hddngb->KHID.get(false).toString());
    napDanhSach(modelCbModelXe, q, ui->comboBoxModel);
}

void KD_HDDNGBChonXe::napMauThung()
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QLatin1String(cauMauThungDn));
    q.bindValue(QStringLiteral(":loaithung"),
                giaTri(modelCbLoaiThung, ui->comboBoxLoaiThung, QStringLiteral("LOAITHUNGID")).toString());
    q.bindValue(QStringLiteral(":model"),
                giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("MODELXEID")).toString());
    napDanhSach(modelCbMauThung, q, ui->comboBoxMauThung);
}

QVariant KD_HDDNGBChonXe::giaTri(QSqlQueryModel *model, QComboBox *combo, const QString &cot) const
{
    // A missing or out-of-range row gives a null QVariant, read by callers as an empty string, 0
    // or false; tinhGiaXe, for one, shows price 0 with no truck model.
    const int row = combo->currentIndex();
    if (row < 0 || row >= model->rowCount())
        return QVariant();
    return model->record(row).value(cot);
}

// ------------------------------------------------------------ list handlers

void KD_HDDNGBChonXe::on_comboBoxLoaiXe_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    napModelXe();
}

void KD_HDDNGBChonXe::on_checkBoxBoGoiY_toggled(bool checked)
{
    // Checking the box reloads truck models before types; napLoaiXe then runs the type handler,
    // which reloads the models again for the type shown.
    if (checked) {
        // Truck models first (the customer's needs), then vehicle types and
        // body types limited the same way; the type's handler narrows the
        // models to the type shown.
        napModelXe();
        napLoaiXe(true);
        napLoaiThung(true);
    } else {
        // Unchecked, the type handler reloads truck models without the needs filter, since
        // napModelXe reads the box each time.
        napLoaiThung(false);
        napLoaiXe(false);
    }
}

void KD_HDDNGBChonXe::tinhGiaXe()
{
    if (!m_chiTietXe)
        return;
    // GIA_BAN of the chosen truck model, with VAT added by HDDNGBChiTiet::giaCoVAT using the
    // line's VAT.
    const qint64 gia = giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("GIA_BAN")).toLongLong();
    const double vat = m_chiTietXe->VAT.get(false).toDouble();
    ui->donGiadoubleSpinBox->setValue(double(HDDNGBChiTiet::giaCoVAT(gia, vat)));
}

void KD_HDDNGBChonXe::on_comboBoxModel_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    ui->spinBoxNamSanXuatXe->setValue(0);
    ui->TongTaiTrongdoubleSpinBox->setValue(0);
    ui->donGiadoubleSpinBox->setValue(0);
    ui->spinBoxNamSanXuatXe->setValue(giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("NAM_SX")).toInt());
    ui->TongTaiTrongdoubleSpinBox->setValue(
        giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("TONG_TRONG_TAI")).toInt());
    tinhGiaXe();
    ui->soChoNgoidoubleSpinBox_2->setValue(
        giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("SO_CHO_NGOI")).toInt());
    // Templates depend on the truck model, so they are refilled last.
    napMauThung();
}

bool KD_HDDNGBChonXe::khongDongThung() const
{
    // True when the chosen body type has MAC_DINH set; false with no body type, as the null value
    // reads false.
    return giaTri(modelCbLoaiThung, ui->comboBoxLoaiThung, QStringLiteral("MAC_DINH")).toBool();
}

void KD_HDDNGBChonXe::on_comboBoxLoaiThung_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    napMauThung();
    if (khongDongThung()) {
        // No body, no body price (the body amount follows).
        ui->donGiadoubleSpinBoxThung->setValue(0);
        // Seats, description, goods load and total load go back to the truck model's own values.
        ui->soChoNgoidoubleSpinBox_2->setValue(
            giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("SO_CHO_NGOI")).toInt());
        ui->lineEditMoTa->setText(QString());
        ui->trongTaiHHduKiendoubleSpinBox_2->setValue(0);
        ui->TongTaiTrongdoubleSpinBox->setValue(
            giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("TONG_TRONG_TAI")).toInt());
    }
}

void KD_HDDNGBChonXe::on_comboBoxMauThung_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    ui->trongTaiHHduKiendoubleSpinBox_2->setValue(
        giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("TAI_TRONG_HH_DU_KIEN")).toLongLong());
    ui->lineEditMoTa->setText(giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("MO_TA")).toString());
}

void KD_HDDNGBChonXe::on_pushButton_clicked()
{
    // Clearing the template makes maDongThungCuaDong fall back to the template marked MAC_DINH
    // when the line is written.
    ui->comboBoxMauThung->setCurrentIndex(-1);
}

// ----------------------------------------------------------------- amounts

void KD_HDDNGBChonXe::on_donGiadoubleSpinBox_valueChanged(double value)
{
    // Amount is the rounded unit price times the quantity, e.g. 1000000.4 × 3 gives 1000000 × 3 =
    // 3000000.
    ui->thanhTiendoubleSpinBox->setValue(double(soNguyen(value) * qint64(ui->soLuongSpinbox->value())));
}

void KD_HDDNGBChonXe::on_soLuongSpinbox_valueChanged(int value)
{
    // The body quantity follows the truck quantity, and its own handler then recomputes the body
    // amount.
    ui->soLuongSpinboxThung->setValue(value);
    ui->thanhTiendoubleSpinBox->setValue(double(soNguyen(ui->donGiadoubleSpinBox->value()) * qint64(value)));
}

void KD_HDDNGBChonXe::on_donGiadoubleSpinBoxThung_valueChanged(double value)
{
    // Same rule for the body: rounded body price times body quantity.
    ui->thanhTiendoubleSpinBoxThung->setValue(double(soNguyen(value) * qint64(ui->soLuongSpinboxThung->value())));
}

void KD_HDDNGBChonXe::on_soLuongSpinboxThung_valueChanged(int value)
{
    ui->thanhTiendoubleSpinBoxThung->setValue(
        double(soNguyen(ui->donGiadoubleSpinBoxThung->value()) * qint64(value)));
}

void KD_HDDNGBChonXe::on_doubleSpinBoxCongThem_valueChanged(double value)
{
    // The extra cost per truck times the truck quantity gives the extra-cost total.
    ui->thanhTienCongTHem->setValue(double(soNguyen(value) * qint64(ui->soLuongSpinbox->value())));
}

// -------------------------------------------------------------- update mode

void KD_HDDNGBChonXe::loadChiTietXe(int row)
{
    // A refused dialog or a row outside the list leaves the dialog as it is.
    if (m_tuChoi || row < 0 || row >= hddngb->listHDDNGBChiTiet.size())
        return;
    // m_dangCapNhat sends the add button down the update path and keeps done() and the destructor
    // from removing the stored line.
    m_dangCapNhat = true;
    ui->pushButton_them->setText(QStringLiteral("Cập nhật"));
    // Truck model and vehicle type cannot be changed for a stored line.
    ui->comboBoxModel->setEnabled(false);
    ui->comboBoxLoaiXe->setEnabled(false);
    m_dongHienTai = row;

    // The line appended at opening goes; the dialog works on the stored one.
    if (m_chiTietXe)
        hddngb->listHDDNGBChiTiet.removeOne(m_chiTietXe);
    m_chiTietXe = hddngb->listHDDNGBChiTiet.at(row);

    // The body type with LOAITHUNGID "1" is shown first; choosing the line's own body type below
    // then runs the handler only if it differs.
    const int loaiThungMot = findRowByText(modelCbLoaiThung, QStringLiteral("1"), 1);
    if (loaiThungMot != ui->comboBoxLoaiThung->currentIndex())
        ui->comboBoxLoaiThung->setCurrentIndex(loaiThungMot);

    // The component table shows the line's own components.
    KD_DNChiTietDongThungModel *chiTiet = m_chiTietXe->modelChiTietDongThung;
    // Components are read from the database only when the model is empty, so changes made in an
    // earlier opening of this line are kept.
    if (chiTiet->rowCount() == 0) {
        chiTiet->setFilter(HDDNGB::locDongThung(m_chiTietXe->IDCHITIETXE.get(false).toString()));
        Sql::select(chiTiet);
    }
    hienChiTietDongThung();
    anCotChiTiet();

    QStandardItemModel *luoi = hddngb->baoGiaChiTietXeModel;
    // The grid row and the list entry are taken to share the index row.
    auto oLuoi = [luoi, row](int cot) { return luoi->index(row, cot).data(Qt::DisplayRole).toString(); };
    auto chon = [](QComboBox *combo, int dong) {
        if (combo->currentIndex() != dong)
            combo->setCurrentIndex(dong);
    };
    // Order matters: body type and truck model each refill the templates, so the template lookup
    // must come after both or it would search the wrong list.
    chon(ui->comboBoxLoaiThung, findRowByText(modelCbLoaiThung, oLuoi(LuoiDnLoaiThungId), 1));
    chon(ui->comboBoxMauSon, findRowByText(modelCbMauSon, oLuoi(LuoiDnMauSonId), 1));
    chon(ui->comboBoxLoaiXe, findRowByText(modelCbLoaiXe, oLuoi(LuoiDnLoaiXeId), 1));
    chon(ui->comboBoxModel, findRowByValue(modelCbModelXe, oLuoi(LuoiDnModel), QStringLiteral("MODELXEID")));
    qDebug() << oLuoi(LuoiDnModel) << " do dai modelCbModelXe " << modelCbModelXe->rowCount();
    chon(ui->comboBoxMauThung, findRowByValue(modelCbMauThung, oLuoi(LuoiDnMau), QStringLiteral("DONGTHUNGID")));

    // The stored line list does not read the extra costs: take them from
    // the stored row, so that an update does not overwrite them with 0.
    if (m_chiTietXe->CONG_THEM.get(false).isNull() && m_chiTietXe->TONG_CHI_PHI_CONG_THEM.get(false).isNull()) {
        QSqlQuery q(QSqlDatabase::database());
        if (Sql::exec(q,
                      QStringLiteral(
                          "SELECT CONG_THEM, TONG_CHI_PHI_CONG_THEM FROM HD_DNGB_CHI_TIET WHERE IDCHITIETXE = :id"),
                      {m_chiTietXe->IDCHITIETXE.get(false).toString()})
            && q.next()) {
            m_chiTietXe->CONG_THEM = q.value(0);
            m_chiTietXe->TONG_CHI_PHI_CONG_THEM = q.value(1);
        }
    }

    // Then the line's own values, over what the lists' handlers set.
    const HDDNGBChiTiet &d = *m_chiTietXe;
    // These writes come after the combo handlers, which reset year, price, seats and loads, so the
    // line's stored values win.
    ui->trongTaiHHduKiendoubleSpinBox_2->setValue(d.TRONG_TAI_HH_DU_KIEN.get(false).toDouble());
    ui->soLuongSpinboxThung->setValue(d.SO_LUONG_THUNG.get(false).toInt());
    ui->soLuongSpinbox->setValue(d.SO_LUONG.get(false).toInt());
    ui->soChoNgoidoubleSpinBox_2->setValue(d.SO_CHO_NGOI.get(false).toDouble());
    ui->donGiadoubleSpinBox->setValue(double(d.DON_GIA.get(false).toLongLong()));
    // A no-body type always shows body price 0, whatever the line holds.
    ui->donGiadoubleSpinBoxThung->setValue(khongDongThung() ? 0.0
                                                             : double(d.GIA_THUNG_THAY_DOI.get(false).toLongLong()));
    ui->checkBoxGiaGomXeTHung->setChecked(m_chiTietXe->isGiaGomXeThung());
    ui->doubleSpinBoxCongThem->setValue(double(d.CONG_THEM.get(false).toLongLong()));
    ui->thanhTienCongTHem->setValue(double(d.TONG_CHI_PHI_CONG_THEM.get(false).toLongLong()));
    ui->TongTaiTrongdoubleSpinBox->setValue(d.TONG_TRONG_TAI.get(false).toDouble());
    // The stored year stays the line's; the description is its template's.
    if (!d.NAM_SAN_XUAT_XE.get(false).isNull())
        ui->spinBoxNamSanXuatXe->setValue(d.NAM_SAN_XUAT_XE.get(false).toInt());
    if (!m_chiTietXe->DONGTHUNGID.get(false).isNull()) {
        MauDongThung *mau = m_chiTietXe->DONGTHUNGID.get();
        // The description is taken from the template only when the template object exists and
        // carries a key.
        if (mau && !mau->DONGTHUNGID.get(false).isNull())
            ui->lineEditMoTa->setText(mau->MO_TA.get(false).toString());
    }
}

// ------------------------------------------------------------ add / update

QString KD_HDDNGBChonXe::maDongThungCuaDong() const
{
    // The template chosen in the combo wins; only when none is chosen is the template marked
    // MAC_DINH loaded.
    const QString chon = giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("DONGTHUNGID")).toString();
    if (!chon.isEmpty())
        return chon;
    MauDongThung macDinh;
    const bool ok = macDinh.load(DQWhere(QStringLiteral("MAC_DINH"), QStringLiteral("="), true));
    qDebug() << (ok ? "true" : "false");
    // Empty when no default template can be loaded, which makes the line's DONGTHUNGID cleared.
    return ok ? macDinh.DONGTHUNGID.get(false).toString() : QString();
}

void KD_HDDNGBChonXe::on_pushButton_them_clicked()
{
    if (m_dangCapNhat) {
        // For a no-body type the user is asked; Yes runs xoaChiTietCu, and its failure keeps the
        // dialog open; No skips the deletion and still updates.
        if (khongDongThung()
            && Notifier::ask(this, QStringLiteral("Không chọn mẫu thùng, xóa chi tiết cũ"),
                             QStringLiteral("Bạn có chắc không chọn mẫu thùng không?"),
                             {QStringLiteral("Yes"), QStringLiteral("No")})
            && !xoaChiTietCu())
            return;
        updateChiTietXe();
        // The component model is submitted before the dialog ends, on both paths.
        m_chiTietXe->modelChiTietDongThung->submit();
        accept();
        return;
    }

    // A line is a duplicate only when one row has both its truck model and
    // its body template.
    const QString model = giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("MODELXEID")).toString();
    // This may be the default template's key, so a line without a chosen template is matched
    // against the default.
    const QString mau = maDongThungCuaDong();
    QStandardItemModel *luoi = hddngb->baoGiaChiTietXeModel;
    bool trung = false;
    for (int r = 0; r < luoi->rowCount() && !trung; ++r) {
        trung = luoi->index(r, LuoiDnModel).data().toString() == model
            && luoi->index(r, LuoiDnMau).data().toString() == mau;
    }
    // On a duplicate the dialog is rejected with m_daThem still false, so done() takes the pending
    // line off the list.
    if (trung) {
        Notifier::warning(this, QStringLiteral("Trùng thông tin "),
                          QStringLiteral("Xe đã tồn tại ") + model + QStringLiteral(" và ") + mau);
        m_chiTietXe->modelChiTietDongThung->submit();
        reject();
        return;
    }
    updateChiTietXe();
    m_chiTietXe->modelChiTietDongThung->submit();
    accept();
}

bool KD_HDDNGBChonXe::xoaChiTietCu()
{
    HDDNGBChiTiet &d = *m_chiTietXe;
    // A line added since the proposal was last saved has no stored
    // components. Stored ones go at once, as a write of the proposal from the
    // version its window read: not stored, the line is not changed, and a
    // later save cannot store it without a body beside its old components.
    const QString dong = d.IDCHITIETXE.get(false).toString();
    // A line still marked Insert has nothing stored, so only the component model is refreshed; for
    // stored lines, the callback removes the components and reports d.error through *loi when that
    // fails.
    if (d.hanhDong() != HDDNGBChiTiet::Insert
        && !xoaChiTietThungCu(this, m_cho, d.getModelXeID(), dong, [&d, &dong](QString *loi) {
               if (d.removeChiTietDongThungDeNghiGiaBan(dong))
                   return true;
               *loi = d.error;
               return false;
           }))
        return false;
    // Re-reading shows what remains of the line's components after the deletion.
    Sql::select(d.modelChiTietDongThung);
    return true;
}

// The fields of the line that the dialog shows, vehicle and body alike.
void KD_HDDNGBChonXe::ghiTruongXe()
{
    HDDNGBChiTiet &d = *m_chiTietXe;
    const QString model = giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("MODELXEID")).toString();
    // Without a truck model the line's MODELXEID is cleared rather than set to an empty key.
    if (model.isEmpty())
        d.MODELXEID.clear();
    else
        d.setModelXeID(model);
    d.setDeNghiGiaBanID(hddngb->DENGHIGIABANID.get(false).toString());
    d.MAUSONID = Sql::emptyAsNull(giaTri(modelCbMauSon, ui->comboBoxMauSon, QStringLiteral("MAUSONID")));
    d.LOAITHUNGID = Sql::emptyAsNull(giaTri(modelCbLoaiThung, ui->comboBoxLoaiThung, QStringLiteral("LOAITHUNGID")));
    d.LOAIXEID = Sql::emptyAsNull(giaTri(modelCbLoaiXe, ui->comboBoxLoaiXe, QStringLiteral("LOAIXEID")));
    d.NAM_SAN_XUAT_XE = ui->spinBoxNamSanXuatXe->value();
    // Rounded to whole numbers, e.g. a total load of 2499.6 becomes 2500; the goods load is stored
    // as the text "2500".
    d.TONG_TRONG_TAI = int(soNguyen(ui->TongTaiTrongdoubleSpinBox->value()));
    d.SO_LUONG = ui->soLuongSpinbox->value();
    d.THANH_TIEN = soNguyen(ui->thanhTiendoubleSpinBox->value());
    d.TRONG_TAI_HH_DU_KIEN = QString::number(soNguyen(ui->trongTaiHHduKiendoubleSpinBox_2->value()));
    d.SO_CHO_NGOI = int(soNguyen(ui->soChoNgoidoubleSpinBox_2->value()));
    d.KICH_THUOC_LOT_LONG_THUNG =
        Sql::emptyAsNull(giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("KICH_THUOC_LOT_LONG_THUNG")));
    d.KICH_THUOC_PHU_BI = Sql::emptyAsNull(giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("KICH_THUOC_PHU_BI")));
}

void KD_HDDNGBChonXe::updateChiTietXe()
{
    HDDNGBChiTiet &d = *m_chiTietXe;
    const QString mau = maDongThungCuaDong();
    // An empty template key clears the field rather than storing an empty string.
    if (mau.isEmpty())
        d.DONGTHUNGID.clear();
    else
        d.DONGTHUNGID = mau;

    d.setGiaGomXeThung(ui->checkBoxGiaGomXeTHung->isChecked());
    d.SO_LUONG_THUNG = ui->soLuongSpinboxThung->value();
    // A line without a body carries no body price, whatever the box holds.
    const bool khongThung = khongDongThung();
    // For a no-body type the body price and body amount are 0 even if the boxes hold, say,
    // 5000000.
    d.GIA_THUNG_THAY_DOI = khongThung ? 0 : soNguyen(ui->donGiadoubleSpinBoxThung->value());
    d.GIA_BAN_THUNG = Sql::emptyAsNull(giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("GIA_BAN")));
    d.GIA_NHAP_THUNG = Sql::emptyAsNull(giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("GIA_NHAP")));
    d.GIA_BAN = Sql::emptyAsNull(giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("GIA_BAN")));
    d.GIA_NHAP = Sql::emptyAsNull(giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("GIA_NHAP")));
    d.KIEU_SX = Sql::emptyAsNull(giaTri(modelCbModelXe, ui->comboBoxModel, QStringLiteral("KIEU_SX")));
    d.DON_GIA = soNguyen(ui->donGiadoubleSpinBox->value());
    d.THANH_TIEN_THUNG = khongThung ? 0 : soNguyen(ui->thanhTiendoubleSpinBoxThung->value());
    d.CONG_THEM = soNguyen(ui->doubleSpinBoxCongThem->value());
    d.TONG_CHI_PHI_CONG_THEM = soNguyen(ui->thanhTienCongTHem->value());

    // addChiTietXe writes the shared fields itself through ghiTruongXe.
    if (!m_dangCapNhat) {
        addChiTietXe();
        return;
    }
    // A line still marked Insert (added since the last save) stays an insert; only stored lines
    // become updates.
    if (d.hanhDong() != DQModel::Insert)
        d.setHanhDong(DQModel::Update);
    ghiTruongXe();

    QStandardItemModel *luoi = hddngb->baoGiaChiTietXeModel;
    // The grid shows vehicle plus body: e.g. DON_GIA 500000000 and GIA_THUNG_THAY_DOI 80000000
    // give a unit price of 580000000, and the two amounts are summed the same way.
    const QList<QStandardItem *> moi = hddngb->taoDongChiTiet(
        ui->comboBoxLoaiXe->currentText(), d.getModelXeID(), QString::number(ui->spinBoxNamSanXuatXe->value()),
        ui->comboBoxMauSon->currentText(), ui->comboBoxLoaiThung->currentText(),
        d.DONGTHUNGID.get(false).toString(), d.TONG_TRONG_TAI.get(false).toLongLong(),
        d.TRONG_TAI_HH_DU_KIEN.get(false).toString(), ui->soLuongSpinbox->text(),
        d.DON_GIA.get(false).toLongLong() + d.GIA_THUNG_THAY_DOI.get(false).toLongLong(),
        d.THANH_TIEN.get(false).toLongLong() + d.THANH_TIEN_THUNG.get(false).toLongLong(),
        d.LOAIXEID.get(false).toString(), d.MAUSONID.get(false).toString(), d.LOAITHUNGID.get(false).toString());
    // The new row's texts are copied into the existing grid row column by column, so the row keeps
    // its place.
    for (int c = 0; c < moi.size(); ++c)
        luoi->setData(luoi->index(m_dongHienTai, c), moi.at(c)->data(Qt::DisplayRole), Qt::EditRole);
    // The items were never put in a model, so they are freed here.
    qDeleteAll(moi);
}

void KD_HDDNGBChonXe::addChiTietXe()
{
    ghiTruongXe();
    HDDNGBChiTiet &d = *m_chiTietXe;
    // appendRow takes the items over; the new grid row sits at the end, like the line in the list.
    hddngb->baoGiaChiTietXeModel->appendRow(hddngb->taoDongChiTiet(
        ui->comboBoxLoaiXe->currentText(), d.getModelXeID(), QString::number(ui->spinBoxNamSanXuatXe->value()),
        ui->comboBoxMauSon->currentText(), ui->comboBoxLoaiThung->currentText(),
        d.DONGTHUNGID.get(false).toString(), d.TONG_TRONG_TAI.get(false).toLongLong(),
        d.TRONG_TAI_HH_DU_KIEN.get(false).toString(), ui->soLuongSpinbox->text(),
        d.DON_GIA.get(false).toLongLong() + d.GIA_THUNG_THAY_DOI.get(false).toLongLong(),
        d.THANH_TIEN.get(false).toLongLong() + d.THANH_TIEN_THUNG.get(false).toLongLong(),
        d.LOAIXEID.get(false).toString(), d.MAUSONID.get(false).toString(), d.LOAITHUNGID.get(false).toString()));
    d.setHanhDong(DQModel::Insert);
    // Marks the line as kept, so ending the dialog does not remove it.
    m_daThem = true;
}

void KD_HDDNGBChonXe::on_toolButtonKemPhuKien_clicked()
{
    auto *dialog = new KD_HDDGBChiTietDinhKem(hddngb, this);
    // The accessories dialog deletes itself when closed, after exec returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

// ------------------------------------------------------------ components

void KD_HDDNGBChonXe::hienChiTietDongThung()
{
    QTableView *bang = ui->tableViewChiTietMauDongThung;
    // The delegate is installed once, so calling this from both the constructor and loadChiTietXe
    // does not stack delegates.
    if (!dynamic_cast<QSqlRelationalDelegate *>(bang->itemDelegate()))
        bang->setItemDelegate(new QSqlRelationalDelegate(bang));
    // The table always shows the current line's component model, which changes when loadChiTietXe
    // swaps lines.
    bang->setModel(m_chiTietXe->modelChiTietDongThung);
}

void KD_HDDNGBChonXe::anCotChiTiet()
{
    QTableView *bang = ui->tableViewChiTietMauDongThung;
    // With no model there are no columns to hide.
    const int soCot = bang->model() ? bang->model()->columnCount() : 0;
    // Only the component and quy cách names are seen (the row id
    // after the eleven positions stays hidden too).
    for (int c = 0; c < soCot; ++c)
        bang->setColumnHidden(c, c != DnTenChiTiet && c != DnTenQuyCach);
    bang->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void KD_HDDNGBChonXe::on_pushButtonLoaddulieu_clicked()
{
    // Loading needs a template chosen in the combo; the default fallback used when saving does not
    // count here.
    const QString mau = giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("DONGTHUNGID")).toString();
    if (mau.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Thiếu thông tin"),
                          QStringLiteral("Bạn hãy chọn một mẫu đóng thùng trước khi load"));
        return;
    }
    QSqlQuery q(QSqlDatabase::database());
    q.setForwardOnly(true);
    // On a failed read the line's components stay as they were.
    if (!Sql::exec(q, QLatin1String(cauChiTietDn), {mau})) {
        qDebug() << "Khong chay duoc truy van " << q.lastError().text();
        return;
    }

    KD_DNChiTietDongThungModel *chiTiet = m_chiTietXe->modelChiTietDongThung;
    // The line's current components are all dropped before the template's are copied in.
    chiTiet->removeRows(0, chiTiet->rowCount());

    const qint64 giaThung = giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("GIA_BAN")).toLongLong();
    const double vat = m_chiTietXe->VAT.get(false).toDouble();
    // The body price becomes the template's GIA_BAN with VAT added, which also recomputes the body
    // amount.
    ui->donGiadoubleSpinBoxThung->setValue(double(HDDNGBChiTiet::giaCoVAT(giaThung, vat)));

    // Setting the key first lets the line's template object give the goods load and description.
    m_chiTietXe->DONGTHUNGID = mau;
    MauDongThung *mauThung = m_chiTietXe->DONGTHUNGID.get();
    ui->trongTaiHHduKiendoubleSpinBox_2->setValue(mauThung->TAI_TRONG_HH_DU_KIEN.get(false).toLongLong());
    ui->lineEditMoTa->setText(mauThung->MO_TA.get(false).toString());
    ui->soChoNgoidoubleSpinBox_2->setValue(
        giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("SO_NGUOI_NGOI")).toInt());
    ui->TongTaiTrongdoubleSpinBox->setValue(
        giaTri(modelCbMauThung, ui->comboBoxMauThung, QStringLiteral("TONG_TRONG_TAI")).toInt());

    const QString idChiTietXe = m_chiTietXe->IDCHITIETXE.get(false).toString();
    while (q.next()) {
        const int r = chiTiet->rowCount();
        // A row that cannot be inserted is skipped, and the rest are still copied.
        if (!chiTiet->insertRows(r, 1))
            continue;
        auto dat = [chiTiet, r](int cot, const QVariant &v) { chiTiet->setData(chiTiet->index(r, cot), v, Qt::EditRole); };
        dat(DnChiTietThung, q.value(QStringLiteral("CHITIETTHUNGID")));
        dat(DnQuyCach, q.value(QStringLiteral("QUYCACHID")));
        dat(DnChiTietXe, idChiTietXe);
        dat(DnDongThung, q.value(QStringLiteral("DONGTHUNGID")));
        dat(DnTenQuyCach, q.value(QStringLiteral("qcChuan")));
        dat(DnTenChiTiet, q.value(QStringLiteral("tenCt")));
        // Prices and the change flag start at 0 for each copied component.
        dat(DnGia1, 0);
        dat(DnGia2, 0);
        dat(DnThayDoi, 0);
        dat(DnGia3, 0);
        // Standard and chosen quy cách start equal, which matches the change flag of 0.
        dat(DnQuyCachChuan, q.value(QStringLiteral("QUYCACHID")));
    }
}

void KD_HDDNGBChonXe::on_tableViewChiTietMauDongThung_clicked(const QModelIndex &index)
{
    // Only a click on the quy cách name opens the chooser.
    if (!index.isValid() || index.column() != DnTenQuyCach)
        return;
    const QString chiTietThung = index.sibling(index.row(), DnChiTietThung).data(Qt::DisplayRole).toString();
    // The chooser is aimed at this cell and limited by the row's CHITIETTHUNGID; a pick comes back
    // through setReturnData into reciveDataFromCustomDialog.
    chooseItem->setTarget(index, chiTietThung);
    chooseItem->exec();
}

void KD_HDDNGBChonXe::reciveDataFromCustomDialog(int row, const QSqlRecord &record)
{
    KD_DNChiTietDongThungModel *chiTiet = m_chiTietXe->modelChiTietDongThung;
    // A row that no longer exists in the component model is ignored.
    if (row < 0 || row >= chiTiet->rowCount())
        return;
    const QString quyCach = record.value(QStringLiteral("QUYCACHID")).toString();
    chiTiet->setData(chiTiet->index(row, DnTenQuyCach), record.value(QStringLiteral("TEN")), Qt::EditRole);
    chiTiet->setData(chiTiet->index(row, DnQuyCach), quyCach, Qt::EditRole);
    const QString chuan = chiTiet->index(row, DnQuyCachChuan).data(Qt::EditRole).toString();
    // The flag compares the template's quy cách with the one picked: standard "Q1" and picked "Q2"
    // give true, picking "Q1" again gives false.
    chiTiet->setData(chiTiet->index(row, DnThayDoi), chuan != quyCach, Qt::EditRole);
}
