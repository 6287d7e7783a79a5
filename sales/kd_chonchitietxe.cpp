/*
 * Lets the user pick a vehicle for one quotation line (vehicle type, model, paint, body type and
 * body template), prices it with VAT and lists the template's body components for that line. The
 * constructor reads the lists and appends a pending BangBaoGiaChiTiet to the quotation's list;
 * loadLine instead switches the picker to editing an existing line. Combo changes cascade: the
 * vehicle type reloads the models, the model sets the price and reloads the templates, and the
 * body type reloads the templates. The add button writes the choice into the line and into the
 * quotation's grid. Reject or destruction without an answer removes the pending line or restores
 * the edited line, and m_daKetThuc makes that ending happen once.
 */
#include "kd_chonchitietxe.h"
#include "sqllistmodel.h"
#include "ui_kd_chonchitietxe.h"

#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "chitietthungcu.h"
#include "chooseitem.h"
#include "dataaccess.h"
#include "giabaogia.h"
#include "headerstate.h"
#include "kd_bangbaogiakemphukien.h"
#include "kd_chitietdongthungmodel.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "modellookup.h"
#include "notifier.h"
#include "recordfilter.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHeaderView>
#include <QMessageBox>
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

// Positions of the body-component table (MAU_DONG_THUNG_BAO_GIA_CHI_TIET).
enum CotChiTiet {
    // These positions must match the column order of the line's component model. lietKeChiTiet
    // writes every position of each new row, and the table shows only CtTenChiTiet and
    // CtTenQuyCach (5 and 6).
    CtChiTietThung = 0,
    CtQuyCach = 1,
    CtBaoGia = 2,
    CtModelXe = 3,
    CtDongThung = 4,
    CtTenChiTiet = 5,
    CtTenQuyCach = 6,
    CtGiaNhap = 7,
    CtGiaBan = 8,
    // True when the chosen quy cách differs from CtQuyCachChuan. reciveDataFromCustomDialog sets
    // it.
    CtThayDoi = 9,
    CtGiaCongThem = 10,
    // The template's own quy cách, kept so that a later choice can be compared with it.
    CtQuyCachChuan = 11
};

// Columns of the quotation's line grid.
enum CotLuoi { LuoiModel = 1, LuoiMau = 5, LuoiLoaiXeId = 11, LuoiMauSonId = 12, LuoiLoaiThungId = 13 };

// The query ends in "WHERE 1 " so that docModel and on_checkBoxBoGoiY_toggled can append " and
// ..." conditions. Fields are read by name, so their order only matters for the combo, which shows
// column 0.
const char *const cauModel =
    "SELECT `MODELXEID`, `LOAIXEID`, `GIA_BAN`, `GIA_NHAP`, `MO_TA`, `TRONG_LUONG_BAN_THAN`, `TONG_TRONG_TAI`, "
    "`THOI_GIAN_BAO_HANH`, `SO_KM`,`NAM_SX`,`SO_CHO_NGOI`,`KIEU_SX` FROM `MODEL_XE` WHERE 1 ";
// Keeps only models listed in the customer's NHU_CAU_KHACH_HANG. Its one bound value, the customer
// key, must come after any values already bound.
const char *const locNhuCauModel =
    " and MODEL_XE.MODELXEID in (select MODELXEID from NHU_CAU_KHACH_HANG where KHID = ?)";
// Two values are bound in order: body type, then model. docMauThung passes them in that order.
const char *const cauMauThung =
    "SELECT `DONGTHUNGID`, `NCCID`, `MAU_DONG_THUNG`.`LOAITHUNGID`, `MO_TA`, `TRONG_LUONG_THUNG`,"
    "KICH_THUOC_LOT_LONG_THUNG,KICH_THUOC_PHU_BI,TONG_TRONG_TAI,MAC_DINH,GIA_BAN,GIA_NHAP,TAI_TRONG_HH_DU_KIEN,"
    "SO_NGUOI_NGOI FROM `MAU_DONG_THUNG`  where LOAITHUNGID = ? and MODELXEID = ?";
// One value is bound, the template key. Ordering by ID keeps the components in the template's own
// order.
const char *const cauChiTiet =
    "SELECT MAU_DONG_THUNG_CHI_TIET.DONGTHUNGID,MAU_DONG_THUNG_CHI_TIET.CHITIETTHUNGID,"
    "MAU_DONG_THUNG_CHI_TIET.QUYCACHID,MAU_DONG_THUNG_CHI_TIET.TEN as qcChuan,QUY_CACH.TEN as tenQc, "
    "CHI_TIET_THUNG.TEN as tenCt,MAU_DONG_THUNG_CHI_TIET.ID FROM MAU_DONG_THUNG_CHI_TIET "
    "LEFT JOIN QUY_CACH on QUY_CACH.QUYCACHID = MAU_DONG_THUNG_CHI_TIET.QUYCACHID "
    "left JOIN CHI_TIET_THUNG on CHI_TIET_THUNG.CHITIETTHUNGID = MAU_DONG_THUNG_CHI_TIET.CHITIETTHUNGID "
    "where MAU_DONG_THUNG_CHI_TIET.DONGTHUNGID = ? ORDER BY MAU_DONG_THUNG_CHI_TIET.ID";

// The largest unit price and amount of a line (the range of both fields).
const qint64 tienToiDa = 100000000000LL;

// The VAT-inclusive price, -1 when it is out of what the price fields hold.
qint64 giaVat(qint64 gia, double vat)
{
    // Returns -1 when giaCoVat fails or the result is above tienToiDa. A result exactly equal to
    // tienToiDa passes. datDonGia turns -1 into a warning and a price of 0.
    qint64 ketQua = 0;
    if (!giaCoVat(gia, vat, &ketQua) || ketQua > tienToiDa)
        return -1;
    return ketQua;
}

} // namespace

kd_chonchitietxe::kd_chonchitietxe(BangBaoGia *baoGia, QWidget *parent, PendingTables *cho)
    : QDialog(parent)
    , ui(new Ui::kd_chonchitietxe)
    , m_baoGia(baoGia)
    , m_cho(cho)
{
    ui->setupUi(this);
    ui->pushButton_them->setText(QStringLiteral("Thêm xe"));
    // A double holds whole numbers exactly up to 2^53, far above 1e11. Within this cap, llround in
    // donGia and thanhTien gives back the same integer that was put in.
    ui->donGiadoubleSpinBox->setMaximum(double(tienToiDa));
    ui->thanhTiendoubleSpinBox->setMaximum(double(tienToiDa));
    ui->tableViewChiTietMauDongThung->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_loaiXe = new SqlListModel(this);
    m_mauSon = new SqlListModel(this);
    m_model = new SqlListModel(this);
    m_loaiThung = new SqlListModel(this);
    m_mauThung = new SqlListModel(this);
    // The total load stays hidden but is still filled in and written to the line's TONG_TRONG_TAI
    // by saveLine.
    ui->label_5->hide();
    ui->TongTaiTrongdoubleSpinBox->hide();

    // Templates are not read here: they depend on a body type and a model, and are read by the
    // reactions below.
    docMauSon();
    {
        QSqlQuery q(QSqlDatabase::database());
        // A failed read is only logged here; the read check below refuses the picker for any list
        // left unread.
        if (!Sql::exec(q, QStringLiteral("SELECT `TEN`,`LOAITHUNGID`,`MAC_DINH` FROM `LOAI_THUNG` WHERE 1")))
            qDebug() << "khong doc duoc loai thung" << q.lastError().text();
        m_loaiThung->setQuery(q);
    }
    docLoaiXe();
    {
        QSqlQuery q(QSqlDatabase::database());
        if (!Sql::exec(q, QLatin1String(cauModel)))
            qDebug() << "khong doc duoc model xe" << q.lastError().text();
        m_model->setQuery(q);
    }
    // A line cannot be chosen from empty lists: the chooser does not open,
    // and no pending line is added to the quotation.
    if (!LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục xe và thùng"),
                                       {m_mauSon, m_loaiThung, m_loaiXe, m_model})) {
        // m_tuChoi makes loadLine return at once. m_daKetThuc keeps the destructor and the ending
        // paths from removing a pending line that was never appended.
        m_tuChoi = true;
        m_daKetThuc = true;
        return;
    }

    // Attaching a list shows its first row; the reactions run as a user's
    // choice would, body type first while no model is shown.
    const QList<QPair<QComboBox *, QSqlQueryModel *>> gan = {{ui->comboBoxLoaiThung, m_loaiThung},
                                                             {ui->comboBoxLoaiXe, m_loaiXe},
                                                             {ui->comboBoxMauSon, m_mauSon},
                                                             {ui->comboBoxMauThung, m_mauThung},
                                                             {ui->comboBoxModel, m_model}};
    // Signals are blocked while each combo gets its model, and the auto-selected first row is
    // undone. No cascade runs before every combo has its list.
    for (const auto &p : gan) {
        const QSignalBlocker b(p.first);
        p.first->setModel(p.second);
        p.first->setModelColumn(0);
        p.first->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker b(ui->comboBoxLoaiThung);
        // The body type is chosen first, while no model is selected. Its reaction then reads
        // templates with a null model and finds none.
        ui->comboBoxLoaiThung->setCurrentIndex(m_loaiThung->rowCount() > 0 ? 0 : -1);
    }
    on_comboBoxLoaiThung_currentIndexChanged(ui->comboBoxLoaiThung->currentIndex());
    {
        const QSignalBlocker b(ui->comboBoxMauSon);
        // The paint combo has no reaction, so choosing its first row triggers nothing.
        ui->comboBoxMauSon->setCurrentIndex(m_mauSon->rowCount() > 0 ? 0 : -1);
    }
    {
        const QSignalBlocker b(ui->comboBoxLoaiXe);
        ui->comboBoxLoaiXe->setCurrentIndex(m_loaiXe->rowCount() > 0 ? 0 : -1);
    }
    // The vehicle type's reaction reloads its models and selects the first. The model reaction
    // then sets year, seats and price, and reads the templates for the chosen body type and that
    // model.
    on_comboBoxLoaiXe_currentIndexChanged(ui->comboBoxLoaiXe->currentIndex());

    // The pending line: in the quotation's list from now on, with no grid
    // row until it is added.
    m_line = std::make_shared<BangBaoGiaChiTiet>(0);
    m_line->setBaoGiaID(m_baoGia->BAOGIAID.get(false).toString());
    caiBangChiTiet();
    m_line->setHanhDong(DQModel::Insert);
    m_baoGia->listBangBaoGiaChiTiet.append(m_line);
    // The index of the pending line in listBangBaoGiaChiTiet. loadLine replaces it with the edited
    // row.
    m_row = m_baoGia->listBangBaoGiaChiTiet.size() - 1;

    ui->toolButtonKemPhuKien->hide();

    // The default body type (MAC_DINH 1); with none marked the first stays chosen.
    int macDinh = findRowByValue(m_loaiThung, 1, QStringLiteral("MAC_DINH"));
    if (macDinh < 0)
        macDinh = m_loaiThung->rowCount() > 0 ? 0 : -1;
    {
        const QSignalBlocker b(ui->comboBoxLoaiThung);
        ui->comboBoxLoaiThung->setCurrentIndex(macDinh);
    }
    // The reaction is called directly, with the signal blocked, so it runs exactly once. This
    // holds even when macDinh equals the index already selected, which would emit no signal.
    on_comboBoxLoaiThung_currentIndexChanged(macDinh);

    // Of the component columns, only the component name and the quy cách name stay visible.
    for (int c : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12})
        ui->tableViewChiTietMauDongThung->hideColumn(c);
    // From here on, a template change may relist the components; see
    // on_comboBoxMauThung_currentIndexChanged.
    m_dangMo = false;
}

kd_chonchitietxe::~kd_chonchitietxe()
{
    // A picker that ends without an answer leaves the quotation as it was.
    if (!m_daKetThuc) {
        // Both calls set m_daKetThuc, so after reject or the add button they return at once and
        // nothing is undone twice.
        if (m_editMode)
            hoanTacDong();
        else
            boDongCho();
    }
}

double kd_chonchitietxe::lamTron(double x, unsigned n)
{
    const double p = std::pow(10.0, double(n));
    // Rounds half up to n decimals. Example: x 1.25 with n 1 gives p 10, then floor(12.5 + 0.5) =
    // 13, so 1.3. For x -1.25, floor(-12.5 + 0.5) = -12, so -1.2: halves always go toward
    // +infinity.
    return std::floor(p * x + 0.5) / p;
}

qint64 kd_chonchitietxe::donGia() const
{
    // The spin box holds a double. llround returns the nearest whole amount, with halves going
    // away from zero.
    return qint64(std::llround(ui->donGiadoubleSpinBox->value()));
}

qint64 kd_chonchitietxe::thanhTien() const
{
    return qint64(std::llround(ui->thanhTiendoubleSpinBox->value()));
}

// ---- lists -------------------------------------------------------------

void kd_chonchitietxe::chonLai(QComboBox *combo, QSqlQueryModel *model, const QString &sql, const QVariantList &values)
{
    // A failed query is only logged. The model then has no rows, the index becomes -1, and the
    // reaction runs with -1 and clears what depends on this list.
    QSqlQuery query(QSqlDatabase::database());
    if (!Sql::exec(query, sql, values))
        qDebug() << "khong doc duoc danh sach" << query.lastError().text();
    {
        // The signal is blocked while the rows change, and the reaction is run once below through
        // phanUng. It runs even when the index stays 0, which would emit no signal.
        const QSignalBlocker b(combo);
        model->setQuery(query);
        combo->setCurrentIndex(model->rowCount() > 0 ? 0 : -1);
    }
    phanUng(combo, combo->currentIndex());
}

// Only the four combos with reactions are dispatched. The paint combo and any other combo do
// nothing.
void kd_chonchitietxe::phanUng(QComboBox *combo, int index)
{
    if (combo == ui->comboBoxLoaiXe)
        on_comboBoxLoaiXe_currentIndexChanged(index);
    else if (combo == ui->comboBoxModel)
        on_comboBoxModel_currentIndexChanged(index);
    else if (combo == ui->comboBoxLoaiThung)
        on_comboBoxLoaiThung_currentIndexChanged(index);
    else if (combo == ui->comboBoxMauThung)
        on_comboBoxMauThung_currentIndexChanged(index);
}

void kd_chonchitietxe::docLoaiXe()
{
    QSqlQuery q(QSqlDatabase::database());
    // Errors are only logged; the constructor's read check catches an empty list.
    if (!Sql::exec(q, QStringLiteral("SELECT `TEN`,`LOAIXEID`  FROM `LOAI_XE` WHERE 1")))
        qDebug() << "khong doc duoc loai xe" << q.lastError().text();
    m_loaiXe->setQuery(q);
}

void kd_chonchitietxe::docMauSon()
{
    QSqlQuery q(QSqlDatabase::database());
    if (!Sql::exec(q, QStringLiteral("SELECT `TEN`,`MAUSONID` FROM `MAU_SON` WHERE 1")))
        qDebug() << "khong doc duoc mau son" << q.lastError().text();
    m_mauSon->setQuery(q);
}

void kd_chonchitietxe::docLoaiThung()
{
    // The same query as the constructor's, but through chonLai, so the body-type reaction also
    // rereads the templates.
    chonLai(ui->comboBoxLoaiThung, m_loaiThung,
            QStringLiteral("SELECT `TEN`,`LOAITHUNGID`,`MAC_DINH` FROM `LOAI_THUNG` WHERE 1"));
}

void kd_chonchitietxe::docModel(const QVariant &loaiXeId)
{
    // With the needs filter on, a second condition and a second bound value are added in the same
    // order. Example: the SQL ends with "and LOAIXEID = ? and MODEL_XE.MODELXEID in (... KHID =
    // ?)", and the values are [loaiXeId, khid].
    QString sql = QLatin1String(cauModel) + QStringLiteral(" and LOAIXEID = ? ");
    if (ui->checkBoxBoGoiY->isChecked())
        sql += QLatin1String(locNhuCauModel);
    QVariantList values{loaiXeId};
    if (ui->checkBoxBoGoiY->isChecked())
        values << m_baoGia->KHID.get(false).toString();
    chonLai(ui->comboBoxModel, m_model, sql, values);
}

void kd_chonchitietxe::docMauThung(const QVariant &loaiThungId, const QVariant &modelXeId)
{
    chonLai(ui->comboBoxMauThung, m_mauThung, QLatin1String(cauMauThung), {loaiThungId, modelXeId.toString()});
}

void kd_chonchitietxe::caiBangChiTiet()
{
    QTableView *view = ui->tableViewChiTietMauDongThung;
    view->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table edits the line's own component model, so changes in it are changes to the line.
    view->setModel(m_line->modelChiTietDongThung);
    view->setItemDelegate(new QSqlRelationalDelegate(view));
    // The picker is tied to the line's component model: a new line gets a new one.
    if (m_chooser)
        m_chooser->deleteLater();
    // Each new chooser is connected once. Its choices come back through
    // reciveDataFromCustomDialog.
    m_chooser = new ChooseItem(view, m_line->modelChiTietDongThung, this);
    // Quy cách choices are drawn from QUY_CACH and limited by the component's CHITIETTHUNGID,
    // which on_tableViewChiTietMauDongThung_clicked passes with each target.
    m_chooser->setSource(QStringLiteral("QUY_CACH"), QStringLiteral("CHITIETTHUNGID"));
    connect(m_chooser, &ChooseItem::setReturnData, this, &kd_chonchitietxe::reciveDataFromCustomDialog);
}

QSqlRecord kd_chonchitietxe::dongHienTai(QComboBox *combo, QSqlQueryModel *model) const
{
    const int r = combo->currentIndex();
    // An empty record when nothing is selected. Its value() gives an invalid QVariant, so callers
    // read fields without checking and get empty text or 0.
    return r < 0 ? QSqlRecord() : model->record(r);
}

QVariant kd_chonchitietxe::idLoaiXe() const
{
    const int r = ui->comboBoxLoaiXe->currentIndex();
    // The type, paint and body-type lists start with TEN, so their key is column 1. The model and
    // template lists start with their key, column 0. A null QVariant means nothing is chosen,
    // which kiemTraLuaChon tests.
    return r < 0 ? QVariant() : m_loaiXe->index(r, 1).data();
}

QVariant kd_chonchitietxe::idMauSon() const
{
    const int r = ui->comboBoxMauSon->currentIndex();
    return r < 0 ? QVariant() : m_mauSon->index(r, 1).data();
}

QVariant kd_chonchitietxe::idLoaiThung() const
{
    const int r = ui->comboBoxLoaiThung->currentIndex();
    return r < 0 ? QVariant() : m_loaiThung->index(r, 1).data();
}

QVariant kd_chonchitietxe::idModel() const
{
    const int r = ui->comboBoxModel->currentIndex();
    return r < 0 ? QVariant() : m_model->index(r, 0).data();
}

QVariant kd_chonchitietxe::idMauThung() const
{
    const int r = ui->comboBoxMauThung->currentIndex();
    return r < 0 ? QVariant() : m_mauThung->index(r, 0).data();
}

bool kd_chonchitietxe::laLoaiThungMacDinh(const QSqlRecord &loaiThung) const
{
    // An empty record, meaning no body type is chosen, counts as not default.
    return !loaiThung.isEmpty() && loaiThung.value(QStringLiteral("MAC_DINH")).toBool();
}

QString kd_chonchitietxe::mauThungMacDinh() const
{
    QSqlQuery q(QSqlDatabase::database());
    // Takes the lowest-keyed template marked MAC_DINH among all templates, whatever the model or
    // body type. Returns an empty string when there is none or the query fails.
    if (Sql::exec(
            q, QStringLiteral("SELECT DONGTHUNGID FROM MAU_DONG_THUNG WHERE MAC_DINH = ? ORDER BY DONGTHUNGID LIMIT 1"),
            {true})
        && q.next())
        return q.value(0).toString();
    return QString();
}

// ---- reactions ---------------------------------------------------------

void kd_chonchitietxe::on_comboBoxLoaiXe_currentIndexChanged(int index)
{
    // Reloads the models of the newly chosen vehicle type.
    docModel(index < 0 ? QVariant() : m_loaiXe->index(index, 1).data());
}

void kd_chonchitietxe::on_comboBoxModel_currentIndexChanged(int index)
{
    const QSqlRecord model = index < 0 ? QSqlRecord() : m_model->record(index);
    const qint64 gia = model.value(QStringLiteral("GIA_BAN")).toLongLong();
    // Quantity goes back to 1 on every model change. The price and quantity boxes run
    // tinhThanhTien as they change, so the amount ends as the new price at quantity 1.
    ui->spinBoxNamSanXuatXe->setValue(0);
    ui->TongTaiTrongdoubleSpinBox->setValue(0);
    ui->soLuongSpinbox->setValue(1);
    ui->donGiadoubleSpinBox->setValue(0);
    ui->spinBoxNamSanXuatXe->setValue(model.value(QStringLiteral("NAM_SX")).toInt());
    ui->TongTaiTrongdoubleSpinBox->setValue(model.value(QStringLiteral("TONG_TRONG_TAI")).toLongLong());
    // thamSo is tested for null, and without it the model price is taken with a VAT of 0.
    datDonGia(giaVat(gia, thamSo ? thamSo->VAT : 0.0f));
    ui->soChoNgoidoubleSpinBox_2->setValue(model.value(QStringLiteral("SO_CHO_NGOI")).toInt());
    // The templates are reread for the chosen body type and this model.
    docMauThung(idLoaiThung(), model.value(QStringLiteral("MODELXEID")));
}

void kd_chonchitietxe::on_comboBoxLoaiThung_currentIndexChanged(int index)
{
    const QSqlRecord loaiThung = index < 0 ? QSqlRecord() : m_loaiThung->record(index);
    // The templates are reread with the new body type and the current model.
    docMauThung(loaiThung.value(QStringLiteral("LOAITHUNGID")), idModel());
    // The default body type puts back the model's own seats and total load, and clears the
    // template's description and expected load.
    if (laLoaiThungMacDinh(loaiThung)) {
        const QSqlRecord model = dongHienTai(ui->comboBoxModel, m_model);
        ui->soChoNgoidoubleSpinBox_2->setValue(model.value(QStringLiteral("SO_CHO_NGOI")).toInt());
        ui->lineEditMoTa->setText(QString());
        ui->trongTaiHHduKiendoubleSpinBox_2->setValue(0);
        ui->TongTaiTrongdoubleSpinBox->setValue(model.value(QStringLiteral("TONG_TRONG_TAI")).toLongLong());
    }
}

void kd_chonchitietxe::on_comboBoxMauThung_currentIndexChanged(int index)
{
    const QSqlRecord mau = index < 0 ? QSqlRecord() : m_mauThung->record(index);
    ui->trongTaiHHduKiendoubleSpinBox_2->setValue(mau.value(QStringLiteral("TAI_TRONG_HH_DU_KIEN")).toLongLong());
    ui->lineEditMoTa->setText(mau.value(QStringLiteral("MO_TA")).toString());
    // The table must never keep the components of a template that is no
    // longer chosen: once components are listed, another template lists its own.
    const QString id = mau.value(QStringLiteral("DONGTHUNGID")).toString();
    // Nothing is relisted while loadLine is restoring (m_dangMo), before any components have been
    // listed (m_mauTrongBang empty), or when no template is chosen.
    if (!m_dangMo && !id.isEmpty() && !m_mauTrongBang.isEmpty() && id != m_mauTrongBang)
        lietKeChiTiet();
}

void kd_chonchitietxe::on_checkBoxBoGoiY_toggled(bool checked)
{
    const QString khid = m_baoGia->KHID.get(false).toString();
    if (checked) {
        // Checked: the models are first limited to the customer's needs. The vehicle-type reload
        // that follows runs docModel again, which limits them to both the type and the needs,
        // because the box is checked. The body types are then limited to the customer's needs too.
        chonLai(ui->comboBoxModel, m_model, QLatin1String(cauModel) + QLatin1String(locNhuCauModel), {khid});
        chonLai(ui->comboBoxLoaiXe, m_loaiXe,
                QStringLiteral(
                    "SELECT LOAI_XE.`TEN`,LOAI_XE.`LOAIXEID`  FROM `LOAI_XE` right join MODEL_XE on MODEL_XE.LOAIXEID "
                    "= LOAI_XE.LOAIXEID  WHERE MODEL_XE.MODELXEID in (select MODELXEID from NHU_CAU_KHACH_HANG where "
                    "KHID = ?) "),
                {khid});
        chonLai(ui->comboBoxLoaiThung, m_loaiThung,
                QStringLiteral("SELECT LOAI_THUNG.`TEN`,LOAI_THUNG.`LOAITHUNGID`,`MAC_DINH`  FROM `LOAI_THUNG` WHERE "
                               "LOAI_THUNG.LOAITHUNGID in ( select NHU_CAU_KHACH_HANG.LOAITHUNGID from "
                               "NHU_CAU_KHACH_HANG where KHID = ?)"),
                {khid});
    } else {
        // Unchecked: the body types and vehicle types are reread in full. The last call then lists
        // every model, whatever vehicle type is selected.
        docLoaiThung();
        chonLai(ui->comboBoxLoaiXe, m_loaiXe, QStringLiteral("SELECT `TEN`,`LOAIXEID`  FROM `LOAI_XE` WHERE 1"));
        chonLai(ui->comboBoxModel, m_model, QLatin1String(cauModel));
    }
}

void kd_chonchitietxe::on_donGiadoubleSpinBox_valueChanged(double)
{
    tinhThanhTien();
}

void kd_chonchitietxe::on_soLuongSpinbox_valueChanged(int)
{
    tinhThanhTien();
}

void kd_chonchitietxe::on_pushButton_clicked()
{
    // With no template already selected, setCurrentIndex(-1) would emit nothing, so the reaction
    // is called directly to clear the template fields.
    if (ui->comboBoxMauThung->currentIndex() == -1)
        on_comboBoxMauThung_currentIndexChanged(-1);
    else
        ui->comboBoxMauThung->setCurrentIndex(-1);
}

void kd_chonchitietxe::on_toolButtonKemPhuKien_clicked()
{
    auto *dlg = new KD_BangBaoGiaKemPhuKien(m_baoGia, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
}

void kd_chonchitietxe::datDonGia(qint64 gia)
{
    // -1 comes from giaVat or lietKeChiTiet when a price is out of range. The user is warned and
    // the price becomes 0.
    if (gia < 0) {
        Notifier::warning(this, QStringLiteral("Giá không hợp lệ"),
                          QStringLiteral("Giá của model xe hoặc mẫu thùng vượt quá giới hạn cho phép."));
        gia = 0;
    }
    ui->donGiadoubleSpinBox->setValue(double(gia));
}

void kd_chonchitietxe::tinhThanhTien()
{
    const qint64 gia = donGia();
    const qint64 soLuong = ui->soLuongSpinbox->value();
    qint64 tien = 0;
    // When thanhTienDong fails or its result is over tienToiDa, the user is warned and the
    // quantity is put back to 1. The signal is blocked so that setting the quantity does not run
    // this method again, and the amount becomes the price itself.
    if (!thanhTienDong(gia, soLuong, &tien) || tien > tienToiDa) {
        Notifier::warning(this, QStringLiteral("Giá không hợp lệ"),
                          QStringLiteral("Thành tiền vượt quá giới hạn cho phép, hãy giảm số lượng."));
        const QSignalBlocker b(ui->soLuongSpinbox);
        ui->soLuongSpinbox->setValue(1);
        ui->thanhTiendoubleSpinBox->setValue(double(gia));
        return;
    }
    ui->thanhTiendoubleSpinBox->setValue(double(tien));
}

// ---- body components ---------------------------------------------------

void kd_chonchitietxe::on_pushButtonLoaddulieu_clicked()
{
    lietKeChiTiet();
}

bool kd_chonchitietxe::lietKeChiTiet()
{
    const QSqlRecord mau = dongHienTai(ui->comboBoxMauThung, m_mauThung);
    const QString dongThungId = mau.value(QStringLiteral("DONGTHUNGID")).toString();
    // Without a chosen template there is nothing to list; the table is left as it was.
    if (dongThungId.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Thiếu thông tin"),
                          QStringLiteral("Bạn hãy chọn một mẫu đóng thùng trước khi load"));
        return false;
    }
    QSqlQuery q(QSqlDatabase::database());
    // Forward-only, because the result is read once, row by row.
    q.setForwardOnly(true);
    // On a failed query, false is returned before any row is removed, so the table keeps its
    // previous components.
    if (!Sql::exec(q, QLatin1String(cauChiTiet), {dongThungId})) {
        qDebug() << "Khong chay duoc truy van" << q.lastError().text();
        return false;
    }

    KD_ChiTietDongThungModel *bang = m_line->modelChiTietDongThung;
    // The old component rows go before the template's rows are added. m_chiTietBan then lets
    // hoanTacDong put the opening components back on cancel.
    if (bang->rowCount() > 0)
        bang->removeRows(0, bang->rowCount());
    m_chiTietBan = true;
    m_line->DONGTHUNGID = dongThungId;

    ui->trongTaiHHduKiendoubleSpinBox_2->setValue(mau.value(QStringLiteral("TAI_TRONG_HH_DU_KIEN")).toLongLong());
    ui->lineEditMoTa->setText(mau.value(QStringLiteral("MO_TA")).toString());
    ui->soChoNgoidoubleSpinBox_2->setValue(mau.value(QStringLiteral("SO_NGUOI_NGOI")).toInt());
    const float vat = thamSo ? thamSo->VAT : 0.0f;
    // The unit price is the model's VAT price plus the template's VAT price. Example: 600,000,000
    // and 150,000,000 give 750,000,000. Either part out of range, or a sum over tienToiDa, gives
    // the warning and 0. Each part is at most 1e11, so the sum cannot overflow.
    const qint64 giaXe = giaVat(dongHienTai(ui->comboBoxModel, m_model).value(QStringLiteral("GIA_BAN")).toLongLong(), vat);
    const qint64 giaThung = giaVat(mau.value(QStringLiteral("GIA_BAN")).toLongLong(), vat);
    datDonGia(giaXe < 0 || giaThung < 0 || giaXe + giaThung > tienToiDa ? -1 : giaXe + giaThung);
    ui->TongTaiTrongdoubleSpinBox->setValue(mau.value(QStringLiteral("TONG_TRONG_TAI")).toLongLong());

    const QString baoGiaId = m_baoGia->BAOGIAID.get(false).toString();
    const QString modelId = idModel().toString();
    while (q.next()) {
        const int r = bang->rowCount();
        // A row that cannot be inserted is reported and skipped. The remaining components are
        // still listed.
        if (!bang->insertRows(r, 1)) {
            Notifier::critical(this, QStringLiteral("Lỗi"),
                               QStringLiteral("Chúng tôi không thể chèn chi tiết thùng mới vào bảng. Bạn hãy thử "
                                              "liệt kê lại trước khi tiếp tục.\nNếu lỗi này liên tục xuất hiện "
                                              "xin hãy báo với với admin"));
            continue;
        }
        auto dat = [&](int cot, const QVariant &v) { bang->setData(bang->index(r, cot), v, Qt::EditRole); };
        dat(CtChiTietThung, q.value(QStringLiteral("CHITIETTHUNGID")));
        dat(CtQuyCach, q.value(QStringLiteral("QUYCACHID")));
        dat(CtBaoGia, baoGiaId);
        dat(CtModelXe, modelId);
        dat(CtDongThung, q.value(QStringLiteral("DONGTHUNGID")));
        dat(CtTenQuyCach, q.value(QStringLiteral("tenQc")));
        dat(CtTenChiTiet, q.value(QStringLiteral("tenCt")));
        // New rows carry no extra prices and are unchanged. Their standard quy cách is the
        // template's own.
        dat(CtGiaNhap, 0);
        dat(CtGiaBan, 0);
        dat(CtThayDoi, false);
        dat(CtGiaCongThem, 0);
        dat(CtQuyCachChuan, q.value(QStringLiteral("QUYCACHID")));
    }
    // Records which template the table shows, for the relisting rule in
    // on_comboBoxMauThung_currentIndexChanged.
    m_mauTrongBang = dongThungId;
    return true;
}

void kd_chonchitietxe::on_tableViewChiTietMauDongThung_clicked(const QModelIndex &index)
{
    // Only a click on the quy cách name opens the chooser.
    if (!index.isValid() || index.column() != CtTenQuyCach || !m_chooser)
        return;
    // The component key is passed with the target so that the choices are limited to that
    // component's quy cách.
    const QString chiTietId = m_line->modelChiTietDongThung->index(index.row(), CtChiTietThung).data().toString();
    m_chooser->setTarget(index, chiTietId);
    m_chooser->exec();
}

void kd_chonchitietxe::reciveDataFromCustomDialog(int row, QSqlRecord record)
{
    KD_ChiTietDongThungModel *bang = m_line->modelChiTietDongThung;
    // A row outside the component model is ignored.
    if (row < 0 || row >= bang->rowCount())
        return;
    const QString quyCach = record.value(QStringLiteral("QUYCACHID")).toString();
    bang->setData(bang->index(row, CtTenQuyCach), record.value(QStringLiteral("TEN")), Qt::EditRole);
    bang->setData(bang->index(row, CtQuyCach), quyCach, Qt::EditRole);
    const QString chuan = bang->index(row, CtQuyCachChuan).data().toString();
    // Example: with standard QC01, choosing QC02 sets the flag true, and choosing QC01 again sets
    // it back to false.
    bang->setData(bang->index(row, CtThayDoi), chuan != quyCach, Qt::EditRole);
    m_chiTietBan = true;
}

// ---- opening an existing line ------------------------------------------

void kd_chonchitietxe::loadLine(int row)
{
    // A refused picker has no lists and no pending line, so it edits nothing.
    if (m_tuChoi)
        return;
    QList<std::shared_ptr<BangBaoGiaChiTiet>> &list = m_baoGia->listBangBaoGiaChiTiet;
    m_editMode = true;
    ui->pushButton_them->setText(QStringLiteral("Cập nhật"));
    // The model cannot be changed while editing, so the line keeps its model key.
    ui->comboBoxModel->setEnabled(false);
    // The pending line of the constructor is not needed.
    list.removeOne(m_line);
    // A row outside the list ends the picker with no line. layLuaChon and the destructor then
    // leave the quotation alone.
    if (row < 0 || row >= list.size()) {
        m_daKetThuc = true;
        m_line.reset();
        qDebug() << "khong co dong" << row;
        return;
    }
    m_row = row;
    // The line is shared with the quotation's list, so every change here reaches the quotation
    // directly. hoanTacDong undoes the components and the template.
    m_line = list.at(row);

    KD_ChiTietDongThungModel *bang = m_line->modelChiTietDongThung;
    // The components are read from the database only when none are in memory, so unsaved edits
    // from an earlier opening are kept.
    if (bang->rowCount() == 0)
        m_line->selectChiTiet();
    qDebug() << "truy can loc chi tiet dong thung " << bang->query().lastQuery();
    // The components and the template as they were at opening, used by hoanTacDong on cancel.
    m_chiTietLucMo = BanChupBangCho::chup(bang);
    m_dongThungLucMo = m_line->DONGTHUNGID.get(false);
    // Rebinds the table and the chooser to this line's model instead of the pending line's model.
    caiBangChiTiet();
    for (int c : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12})
        ui->tableViewChiTietMauDongThung->hideColumn(c);
    ui->toolButtonKemPhuKien->hide();

    m_dangMo = true;
    QStandardItemModel *luoi = m_baoGia->modelChiTietXe;
    // Each combo is set with its signal blocked, and its reaction then runs exactly once, as a
    // user's choice would.
    auto chon = [this](QComboBox *combo, int index) {
        {
            const QSignalBlocker b(combo);
            combo->setCurrentIndex(index);
        }
        phanUng(combo, index);
    };
    // The order matters: the vehicle type reloads the models, the body type reloads the templates,
    // the model sets price and templates, and the template comes last. The grid holds ids for
    // type, body type and paint, matched as text in column 1 of each list. A value that is not
    // found selects -1.
    chon(ui->comboBoxLoaiXe, findRowByText(m_loaiXe, luoi->index(row, LuoiLoaiXeId).data().toString(), 1));
    chon(ui->comboBoxLoaiThung, findRowByText(m_loaiThung, luoi->index(row, LuoiLoaiThungId).data().toString(), 1));
    chon(ui->comboBoxMauSon, findRowByText(m_mauSon, luoi->index(row, LuoiMauSonId).data().toString(), 1));
    chon(ui->comboBoxModel, findRowByValue(m_model, luoi->index(row, LuoiModel).data(), QStringLiteral("MODELXEID")));
    qDebug() << "mau thung" << luoi->index(row, LuoiMau).data();
    chon(ui->comboBoxMauThung,
         findRowByValue(m_mauThung, luoi->index(row, LuoiMau).data(), QStringLiteral("DONGTHUNGID")));

    // The line's stored values replace those the reactions just filled in, for example the
    // quantity that the model reaction reset to 1.
    ui->trongTaiHHduKiendoubleSpinBox_2->setValue(m_line->TRONG_TAI_HH_DU_KIEN.get(false).toString().toDouble());
    ui->soLuongSpinbox->setValue(m_line->SO_LUONG.get(false).toInt());
    ui->soChoNgoidoubleSpinBox_2->setValue(m_line->SO_CHO_NGOI.get(false).toInt());
    ui->TongTaiTrongdoubleSpinBox->setValue(m_line->TONG_TRONG_TAI.get(false).toDouble());
    // The line keeps the year and price it was quoted with unless the user
    // changes them; the catalogue values are only the starting point of a
    // new line.
    if (!m_line->NAM_SAN_XUAT_XE.get(false).isNull())
        ui->spinBoxNamSanXuatXe->setValue(m_line->NAM_SAN_XUAT_XE.get(false).toInt());
    if (!m_line->DON_GIA.get(false).isNull())
        ui->donGiadoubleSpinBox->setValue(m_line->DON_GIA.get(false).toDouble());
    // The table shows the line's own template components, so a different template relists them.
    m_mauTrongBang = m_line->DONGTHUNGID.get(false).toString();
    m_dangMo = false;
}

// ---- ending ------------------------------------------------------------

void kd_chonchitietxe::boDongCho()
{
    // Only a new line is ever dropped, and only once. The line leaves the quotation's list, where
    // it had no grid row.
    if (m_editMode || m_daKetThuc)
        return;
    m_daKetThuc = true;
    m_baoGia->listBangBaoGiaChiTiet.removeOne(m_line);
}

void kd_chonchitietxe::hoanTacDong()
{
    if (!m_editMode || m_daKetThuc || !m_line)
        return;
    m_daKetThuc = true;
    // Components are restored only when they were relisted or a quy cách was chosen. With changes
    // in the snapshot, the snapshot is put back; otherwise revertAll drops the model's unsaved
    // edits.
    if (m_chiTietBan) {
        if (m_chiTietLucMo.coThayDoi())
            m_chiTietLucMo.khoiPhuc(m_line->modelChiTietDongThung);
        else
            m_line->modelChiTietDongThung->revertAll();
    }
    // The template goes back to its value at opening, and a null one is cleared.
    if (m_dongThungLucMo.isNull())
        m_line->DONGTHUNGID.clear();
    else
        m_line->DONGTHUNGID = m_dongThungLucMo;
}

void kd_chonchitietxe::reject()
{
    // The line is undone first, so that the destructor finds the picker ended.
    if (m_editMode)
        hoanTacDong();
    else
        boDongCho();
    QDialog::reject();
}

void kd_chonchitietxe::closeEvent(QCloseEvent *event)
{
    // The header is saved under the ChonXeChiTiet keys.
    saveHeaderState(ui->tableViewChiTietMauDongThung, QLatin1String(HeaderKeys::ChonXeChiTietGeo),
                    QLatin1String(HeaderKeys::ChonXeChiTietState));
    QDialog::closeEvent(event);
}

bool kd_chonchitietxe::kiemTraLuaChon()
{
    // A template is not required; layLuaChon and saveLine fall back to the default template or to
    // none.
    if (!idModel().isNull() && !idLoaiXe().isNull() && !idMauSon().isNull() && !idLoaiThung().isNull())
        return true;
    Notifier::warning(this, QStringLiteral("Thiếu thông tin"),
                      QStringLiteral("Bạn hãy chọn loại xe, model xe, màu sơn và loại thùng trước khi thêm xe."));
    return false;
}

void kd_chonchitietxe::on_pushButton_them_clicked()
{
    // The picker ends once the button has done its work (its boxes show over
    // it), unless the line's old components could not be deleted.
    if (layLuaChon())
        accept();
}

bool kd_chonchitietxe::layLuaChon()
{
    // An ended picker or one with no line simply closes.
    if (m_daKetThuc || !m_line)
        return true;
    if (!m_editMode) {
        // With a choice missing, the user is warned and the pending line is dropped. The picker
        // still closes with no line added.
        if (!kiemTraLuaChon()) {
            boDongCho();
            return true;
        }
        const QString modelId = idModel().toString();
        QString mau = idMauThung().toString();
        if (mau.isEmpty())
            mau = mauThungMacDinh();
        const QStandardItemModel *luoi = m_baoGia->modelChiTietXe;
        // A new line may not repeat a model and template pair already in the grid. Example: when
        // MX1 with DT1 already has a grid row, adding MX1 with DT1 again is refused and the
        // pending line is dropped.
        for (int r = 0; r < luoi->rowCount(); ++r) {
            if (luoi->index(r, LuoiModel).data().toString() == modelId
                && luoi->index(r, LuoiMau).data().toString() == mau) {
                Notifier::warning(this, QStringLiteral("Trùng thông tin "),
                                  QStringLiteral("Xe đã tồn tại ") + modelId + QStringLiteral(" và ") + mau);
                boDongCho();
                return true;
            }
        }
        saveLine();
        m_daKetThuc = true;
        return true;
    }

    // In edit mode, a missing choice puts the line back as it was opened.
    if (!kiemTraLuaChon()) {
        hoanTacDong();
        return true;
    }
    // Old components are deleted only when the default body type is chosen and the user answers
    // Yes. A failed delete returns false, so the picker stays open with the line still unfinished.
    // Answering No saves without deleting.
    if (laLoaiThungMacDinh(dongHienTai(ui->comboBoxLoaiThung, m_loaiThung))
        && Notifier::ask(this, QStringLiteral("Không chọn mẫu thùng, xóa chi tiết cũ"),
                         QStringLiteral("Bạn có chắc không chọn mẫu thùng không?"),
                         {QStringLiteral("Yes"), QStringLiteral("No")}, QMessageBox::NoIcon)
        && !xoaChiTietCu())
        return false;
    saveLine();
    m_daKetThuc = true;
    return true;
}

bool kd_chonchitietxe::xoaChiTietCu()
{
    // A stored line is identified by the keys it was stored under; an unstored one by its current
    // keys.
    const bool daLuu = m_line->isStored();
    const QString bg = daLuu ? m_line->storedBaoGiaID() : m_line->getBaoGiaID();
    const QString mx = daLuu ? m_line->storedModelXeID() : m_line->getModelXeID();
    const QString dt = daLuu ? m_line->storedDongThungID() : m_line->DONGTHUNGID.get(false).toString();
    // A line never stored has no stored components. Stored ones go at once,
    // as a write of the quotation from the version its window read: not
    // stored, the line is not changed, and a later save cannot store it
    // without a body beside its old components.
    const QString dong = QStringList{bg, mx, dt}.join(QLatin1Char('|'));
    if (daLuu && !xoaChiTietThungCu(this, m_cho, mx, dong, [&](QString *loi) {
            if (m_line->removeChiTiet(bg, mx, dt))
                return true;
            *loi = m_line->error;
            return false;
        }))
        return false;
    KD_ChiTietDongThungModel *bang = m_line->modelChiTietDongThung;
    // In-memory edits are dropped, and the model is reread for the same three keys, so it shows
    // what the database still holds.
    bang->revertAll();
    bang->setFilter(QStringLiteral("BAOGIAID = %1 and MODELXEID = %2 and DONGTHUNGID = %3")
                        .arg(recordFilterValue(bg), recordFilterValue(mx), recordFilterValue(dt)));
    Sql::select(bang);
    return true;
}

QList<QString> kd_chonchitietxe::dongLuoi() const
{
    const QSqlRecord loaiXe = dongHienTai(ui->comboBoxLoaiXe, m_loaiXe);
    const QSqlRecord mauSon = dongHienTai(ui->comboBoxMauSon, m_mauSon);
    const QSqlRecord loaiThung = dongHienTai(ui->comboBoxLoaiThung, m_loaiThung);
    // Fourteen texts in grid column order. Positions 1, 5, 11, 12 and 13 are the ones layLuaChon
    // and loadLine read back as model, template and the three ids. Fields 5 and 7 come from the
    // line, so they must be set before this runs.
    return {loaiXe.value(QStringLiteral("TEN")).toString(),
            idModel().toString(),
            QString::number(ui->spinBoxNamSanXuatXe->value()),
            mauSon.value(QStringLiteral("TEN")).toString(),
            loaiThung.value(QStringLiteral("TEN")).toString(),
            m_line->DONGTHUNGID.get(false).toString(),
            QString::number(ui->TongTaiTrongdoubleSpinBox->value()),
            m_line->TRONG_TAI_HH_DU_KIEN.get(false).toString(),
            ui->soLuongSpinbox->text(),
            ui->donGiadoubleSpinBox->text(),
            ui->thanhTiendoubleSpinBox->text(),
            idLoaiXe().toString(),
            idMauSon().toString(),
            idLoaiThung().toString()};
}

void kd_chonchitietxe::saveLine()
{
    const QSqlRecord mau = dongHienTai(ui->comboBoxMauThung, m_mauThung);
    const QSqlRecord model = dongHienTai(ui->comboBoxModel, m_model);
    // With no template, a new line gets the default template's key (possibly empty). An edited
    // line is given one further down.
    if (mau.isEmpty()) {
        m_line->DONGTHUNGID.clear();
        if (!m_editMode)
            m_line->DONGTHUNGID = mauThungMacDinh();
    } else {
        m_line->DONGTHUNGID = mau.value(QStringLiteral("DONGTHUNGID")).toString();
    }
    // Without a template, the body prices are null. The vehicle prices come from the chosen model.
    m_line->GIA_BAN_THUNG = mau.isEmpty() ? QVariant() : Sql::emptyAsNull(mau.value(QStringLiteral("GIA_BAN")));
    m_line->GIA_NHAP_THUNG = mau.isEmpty() ? QVariant() : Sql::emptyAsNull(mau.value(QStringLiteral("GIA_NHAP")));
    m_line->GIA_BAN = Sql::emptyAsNull(model.value(QStringLiteral("GIA_BAN")));
    m_line->GIA_NHAP = Sql::emptyAsNull(model.value(QStringLiteral("GIA_NHAP")));
    m_line->KIEU_SX = model.value(QStringLiteral("KIEU_SX")).toString();
    m_line->DON_GIA = donGia();
    // The rate the unit price was worked out with, printed under it.
    if (thamSo)
        m_line->VAT = thamSo->VAT;
    m_line->TONG_TRONG_TAI = qint64(std::llround(ui->TongTaiTrongdoubleSpinBox->value()));
    // A new line goes to addLine, which sets the remaining fields and appends its grid row.
    if (!m_editMode) {
        addLine();
        return;
    }

    // A line not yet inserted stays Insert; any other becomes Update.
    if (m_line->hanhDong() != DQModel::Insert)
        m_line->setHanhDong(DQModel::Update);
    m_line->setModelXeID(idModel().toString());
    m_line->setBaoGiaID(m_baoGia->BAOGIAID.get(false).toString());
    m_line->MAUSONID = idMauSon();
    m_line->LOAITHUNGID = idLoaiThung();
    m_line->LOAIXEID = idLoaiXe();
    m_line->NAM_SAN_XUAT_XE = ui->spinBoxNamSanXuatXe->value();
    m_line->SO_LUONG = ui->soLuongSpinbox->value();
    m_line->THANH_TIEN = thanhTien();
    m_line->TRONG_TAI_HH_DU_KIEN = QString::number(qint64(ui->trongTaiHHduKiendoubleSpinBox_2->value()));
    m_line->SO_CHO_NGOI = int(ui->soChoNgoidoubleSpinBox_2->value());
    m_line->KICH_THUOC_LOT_LONG_THUNG = mau.value(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"));
    m_line->KICH_THUOC_PHU_BI = mau.value(QStringLiteral("KICH_THUOC_PHU_BI"));
    // In edit mode, a line with no template stores "No Rear Body" as its template key, replacing
    // the value set above.
    m_line->DONGTHUNGID = mau.isEmpty() ? QStringLiteral("No Rear Body")
                                        : mau.value(QStringLiteral("DONGTHUNGID")).toString();

    QStandardItemModel *luoi = m_baoGia->modelChiTietXe;
    const QList<QString> texts = dongLuoi();
    // The edited line's grid row is rewritten cell by cell, and missing cells are created.
    for (int c = 0; c < texts.size(); ++c) {
        if (QStandardItem *item = luoi->item(m_row, c))
            item->setText(texts.at(c));
        else
            luoi->setItem(m_row, c, new QStandardItem(texts.at(c)));
    }
}

void kd_chonchitietxe::addLine()
{
    const QSqlRecord mau = dongHienTai(ui->comboBoxMauThung, m_mauThung);
    m_line->setModelXeID(idModel().toString());
    m_line->setBaoGiaID(m_baoGia->BAOGIAID.get(false).toString());
    m_line->MAUSONID = idMauSon();
    m_line->LOAITHUNGID = idLoaiThung();
    m_line->LOAIXEID = idLoaiXe();
    m_line->NAM_SAN_XUAT_XE = ui->spinBoxNamSanXuatXe->value();
    m_line->SO_LUONG = ui->soLuongSpinbox->value();
    m_line->THANH_TIEN = thanhTien();
    m_line->TRONG_TAI_HH_DU_KIEN = QString::number(qint64(ui->trongTaiHHduKiendoubleSpinBox_2->value()));
    m_line->KICH_THUOC_LOT_LONG_THUNG = mau.value(QStringLiteral("KICH_THUOC_LOT_LONG_THUNG"));
    m_line->KICH_THUOC_PHU_BI = mau.value(QStringLiteral("KICH_THUOC_PHU_BI"));
    m_line->SO_CHO_NGOI = int(ui->soChoNgoidoubleSpinBox_2->value());

    // dongLuoi reads the line's template key, which saveLine has already set.
    const QList<QString> t = dongLuoi();
    m_baoGia->modelChiTietXe->appendRow(m_baoGia->taoDongChiTiet(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8],
                                                                  t[9], t[10], t[11], t[12], t[13]));
    // The line becomes an insert, so the quotation's save adds it as a new row.
    m_line->setHanhDong(DQModel::Insert);
}
