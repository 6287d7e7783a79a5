/*
 * A picker dialog that adds rows to the quotation's accessories model. The tree lists the whole
 * PHU_KIEN_OPTION catalogue, one combo holds the active promotion kinds, and the other holds the
 * quotation's vehicle lines. themPhuKien copies the picked item, the chosen kind and the vehicle
 * line into a new row of modelPhuKien, priced as sale price times the line's quantity. Clicking a
 * quantity cell prompts for a new value, and datSoLuong re-prices the row. The table shows
 * modelPhuKien through a proxy, so view rows are mapped to source rows before any edit or removal.
 */
#include "kd_bangbaogiakemphukien.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_bangbaogiakemphukien.h"

#include "customproxymodel.h"
#include "dvt.h"
#include "headerstate.h"
#include "lineamounts.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "notifier.h"
#include "numberprompt.h"
#include "sqlrelationaltablemodel.h"

#include <QDebug>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <dqreconnect.h>

KD_BangBaoGiaKemPhuKien::KD_BangBaoGiaKemPhuKien(BangBaoGia *baoGia, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_BangBaoGiaKemPhuKien)
    , m_baoGia(baoGia)
{
    ui->setupUi(this);

    // Only kinds with IS_DANG_DUNG true are offered and column 1 is shown. Nothing is preselected,
    // so themPhuKien refuses to add until a kind is chosen.
    m_modelKhuyenMai = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_modelKhuyenMai, QStringLiteral("PHU_KIEN_OPTION_KHUYEN_MAI"));
    m_modelKhuyenMai->setFilter(QStringLiteral("IS_DANG_DUNG = true"));
    Sql::select(m_modelKhuyenMai);
    ui->comboBoxKhuyenMai->setModel(m_modelKhuyenMai);
    ui->comboBoxKhuyenMai->setModelColumn(1);
    ui->comboBoxKhuyenMai->setCurrentIndex(-1);

    m_modelPhuKienOption = new SqlListModel(this);
    // WHERE 1 keeps every catalogue row; a query error is only logged here, and the read check
    // below handles it.
    Sql::setQuery(m_modelPhuKienOption, QStringLiteral("SELECT * FROM `PHU_KIEN_OPTION` WHERE 1"));
    if (m_modelPhuKienOption->lastError().isValid())
        qDebug() << "Loi truy van PHU_KIEN_OPTION" << m_modelPhuKienOption->lastError().text();
    ui->treeViewPhuKienOption->setModel(m_modelPhuKienOption);
    // Nothing could be attached from empty lists: the picker does not open.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục phụ kiện option"),
                                  {m_modelKhuyenMai, m_modelPhuKienOption});

    m_proxy = new CustomProxyModel(this);
    // Model, name, quantity, unit and cost columns are centred; VAT is right-aligned.
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int column : {CotModelXe, CotTen, CotSoLuong, CotDvtId, CotGiaNhap})
        m_proxy->columnAlignment->insert(column, centred);
    m_proxy->columnAlignment->insert(CotVat, Qt::AlignRight | Qt::AlignVCenter);
    m_proxy->rawColumns->insert(CotModelXe, true);
    m_proxy->setSourceModel(m_baoGia->modelPhuKien);
    ui->tableViewChiTiet->setModel(m_proxy);
    // Key, price and kind columns stay in the model for saving but are hidden from the table.
    for (int column : {CotBaoGiaId, CotPhuKienId, CotTenDvt, CotGiaNhap, CotGiaBan, CotTenHinhThuc, CotHinhThucId,
                       CotNhaMayQuyDinh})
        ui->tableViewChiTiet->hideColumn(column);

    // Catalogue columns 0, 1, 3, 4 and 5 are hidden, leaving column 2, headed "Tên gọi", as the
    // visible name.
    ui->treeViewPhuKienOption->hideColumn(0);
    ui->treeViewPhuKienOption->hideColumn(1);
    m_modelPhuKienOption->setHeaderData(2, Qt::Horizontal, QStringLiteral("Tên gọi"), Qt::EditRole);
    ui->treeViewPhuKienOption->hideColumn(3);
    ui->treeViewPhuKienOption->hideColumn(4);

    ui->tableViewChiTiet->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ui->comboBoxModelXe->setModel(m_baoGia->modelChiTietXe);
    ui->comboBoxModelXe->setModelColumn(1);
    // The first vehicle line is preselected. After the clear button sets -1, items are added with
    // no model and quantity 0, so their amount is 0.
    ui->comboBoxModelXe->setCurrentIndex(0);

    // The name column, when the list has one.
    if (ui->treeViewPhuKienOption->header()->count() > 2)
        ui->treeViewPhuKienOption->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui->treeViewPhuKienOption->hideColumn(5);

    restoreHeaderState(ui->tableViewChiTiet, QString::fromLatin1(HeaderKeys::BangBaoGiaPhuKienGeo),
                       QString::fromLatin1(HeaderKeys::BangBaoGiaPhuKienState));
}

KD_BangBaoGiaKemPhuKien::~KD_BangBaoGiaKemPhuKien()
{
}

void KD_BangBaoGiaKemPhuKien::themPhuKien()
{
    // The kind is checked before the item, so a missing kind is reported first.
    if (ui->comboBoxKhuyenMai->currentIndex() < 0) {
        Notifier::warning(this, QStringLiteral("Thiếu thông tin hình thức"),
                          QStringLiteral("Xin hãy chọn một hình thức cho xe"));
        return;
    }
    const QModelIndex current = ui->treeViewPhuKienOption->currentIndex();
    if (!current.isValid()) {
        Notifier::warning(this, QStringLiteral("Thiếu thông tin phụ kiện"),
                          QStringLiteral("Xin hãy chọn một phụ kiện trong danh sách"));
        return;
    }
    const QSqlRecord phuKien = m_modelPhuKienOption->record(current.row());
    const qint64 gia = phuKien.value(QStringLiteral("GIA_BAN")).toLongLong();

    const int dongXe = ui->comboBoxModelXe->currentIndex();
    QStandardItemModel *xe = m_baoGia->modelChiTietXe;
    const bool coXe = dongXe >= 0 && dongXe < xe->rowCount();
    // Column 8 of the vehicle line is read as text with its commas stripped, so "1,200" gives
    // 1200; text that still does not parse gives 0.
    const int soLuong = coXe ? xe->index(dongXe, 8).data().toString().remove(QLatin1Char(',')).toInt() : 0;
    // price × quantity as whole đồng, within the largest amount.
    qint64 thanhTien = 0;
    // On refusal no row has been inserted yet, so the model is left untouched.
    if (!exactAmount(double(gia) * soLuong, &thanhTien)) {
        refuseLineAmount(soLuong);
        return;
    }

    QSqlTableModel *model = m_baoGia->modelPhuKien;
    const int row = model->rowCount();
    // The row is appended after the last source row; if insertRow fails, only a log line is
    // written.
    if (!model->insertRow(row)) {
        qDebug() << "Khong the them dong phu kien" << model->lastError().text();
        return;
    }
    qDebug() << "Them phu kien dong " << row;

    Dvt dvt;
    QVariant tenDvt;
    // The unit name is looked up by the item's DVTID; if it is not found, the name stays null.
    if (dvt.load(DQWhere(QStringLiteral("DVTID"), QStringLiteral("="), phuKien.value(QStringLiteral("DVTID")))))
        tenDvt = dvt.TEN.get(false);

    const QSqlRecord hinhThuc = m_modelKhuyenMai->record(ui->comboBoxKhuyenMai->currentIndex());
    // Listed in Cot order from CotBaoGiaId (0) to CotChiPhiLienQuan (15), so values[column]
    // matches the loop below; a new column needs a value at its position. VAT comes from the
    // login's parameters, or 0 before a login.
    const QVariant values[] = {
        m_baoGia->BAOGIAID.get(false),
        coXe ? xe->index(dongXe, 1).data() : QVariant(),
        phuKien.value(QStringLiteral("PHUKIENID")),
        phuKien.value(QStringLiteral("TEN")),
        soLuong,
        phuKien.value(QStringLiteral("DVTID")),
        tenDvt,
        phuKien.value(QStringLiteral("GIA_NHAP")),
        gia,
        thamSo ? static_cast<double>(thamSo->VAT) : 0.0,
        thanhTien,
        hinhThuc.value(QStringLiteral("TEN")),
        hinhThuc.value(QStringLiteral("PKOKHUYENMAIID")),
        hinhThuc.value(QStringLiteral("NHA_MAY_QUY_DINH")),
        hinhThuc.value(QStringLiteral("IS_TINH_TIEN")),
        hinhThuc.value(QStringLiteral("IS_CHI_PHI_LIEN_QUAN")),
    };
    for (int column = CotBaoGiaId; column <= CotChiPhiLienQuan; ++column)
        model->setData(model->index(row, column), values[column], Qt::EditRole);
}

bool KD_BangBaoGiaKemPhuKien::datSoLuong(int row, double soLuong)
{
    QSqlTableModel *model = m_baoGia->modelPhuKien;
    // !(soLuong > 0) also rejects NaN.
    if (row < 0 || row >= model->rowCount() || !(soLuong > 0) || soLuong > 1000)
        return false;
    // The price comes from the row itself, not from the catalogue's current price.
    const qint64 gia = model->index(row, CotGiaBan).data(Qt::EditRole).toLongLong();
    qint64 thanhTien = 0;
    if (!exactAmount(double(gia) * soLuong, &thanhTien)) {
        refuseLineAmount(soLuong);
        return false;
    }
    qDebug() << "So luong " << soLuong;
    model->setData(model->index(row, CotSoLuong), soLuong, Qt::EditRole);
    model->setData(model->index(row, CotThanhTien), thanhTien, Qt::EditRole);
    return true;
}

void KD_BangBaoGiaKemPhuKien::on_treeViewPhuKienOption_doubleClicked(const QModelIndex &)
{
    themPhuKien();
}

void KD_BangBaoGiaKemPhuKien::on_pushButtonthem_clicked()
{
    // Submits the pending changes of modelPhuKien before accepting. On failure the dialog stays
    // open and shows the database error text.
    if (m_baoGia->modelPhuKien->submit()) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Error"),
                      QStringLiteral("Loi cap nhat ") + DQReconnect::userText(m_baoGia->modelPhuKien->lastError()));
}

void KD_BangBaoGiaKemPhuKien::on_pushButtonCleanCombobox_clicked()
{
    ui->comboBoxModelXe->setCurrentIndex(-1);
}

void KD_BangBaoGiaKemPhuKien::on_toolButtonThem_clicked()
{
    themPhuKien();
}

void KD_BangBaoGiaKemPhuKien::addPhuKien()
{
}

void KD_BangBaoGiaKemPhuKien::on_toolButtonXoa_clicked()
{
    QSqlTableModel *model = m_baoGia->modelPhuKien;
    const QModelIndex current = ui->tableViewChiTiet->currentIndex();
    if (!current.isValid())
        return;
    // The proxy index is mapped back to its source row. After a successful removal, submit() is
    // called and its result is not checked.
    if (model->removeRows(m_proxy->mapToSource(current).row(), 1))
        model->submit();
    else
        qDebug() << model->lastError().text();
}

void KD_BangBaoGiaKemPhuKien::on_treeViewPhuKienOption_clicked(const QModelIndex &)
{
}

void KD_BangBaoGiaKemPhuKien::on_tableViewChiTiet_clicked(const QModelIndex &index)
{
    // Only a click in the quantity column opens the prompt.
    if (!index.isValid() || index.column() != CotSoLuong)
        return;
    const int row = m_proxy->mapToSource(index).row();
    double soLuong = m_baoGia->modelPhuKien->index(row, CotSoLuong).data(Qt::EditRole).toDouble();
    // The prompt starts from the row's current quantity and is bounded by 0 and 1000. A result of
    // 0 is ignored, and datSoLuong checks the same upper bound again.
    const bool ok =
        NumberPrompt::ask(this, QStringLiteral("Số lượng"), QStringLiteral("Số lượng:"), &soLuong, 0, 1000, 1);
    if (ok && soLuong > 0)
        datSoLuong(row, soLuong);
}

void KD_BangBaoGiaKemPhuKien::on_KD_BangBaoGiaKemPhuKien_accepted()
{
}
