/*
 * Lets the clerk attach accessories and options to a price proposal, each under a promotion form
 * and, optionally, one of its vehicle lines. It reads the active forms and the accessory
 * catalogue, then works directly on the proposal's attached-items model through a proxy for
 * display. themPhuKien appends a row built from the current accessory, form and line. suaDong
 * reprices a row when its quantity or unit price is changed by clicking it. The delete button
 * removes the current row; every change goes through the model's submit, and the confirm button
 * submits again before accepting.
 */
#include "kd_hddgbchitietdinhkem.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_hddgbchitietdinhkem.h"

#include "customproxymodel.h"
#include "hddngb.h"
#include "loadfailure.h"
#include "loginstate.h"
#include "notifier.h"
#include "numberprompt.h"
#include "thamso.h"

#include <QDebug>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>
#include <dqreconnect.h>

namespace {

// Positions of HD_DNGB_CHI_TIET_DINH_KEM.
enum Cot {
    // Positions 13, 15 and 16 have no name here and are never set by this dialog.
    CotDeNghi = 0,
    CotModel = 1,
    CotPhuKien = 2,
    CotDienGiai = 3,
    CotDvt = 4,
    CotSoLuong = 5,
    CotDonGia = 6,
    CotGiaNhap = 7,
    CotGiaBan = 8,
    CotVat = 9,
    CotThanhTien = 10,
    CotHinhThuc = 11,
    CotNhaMay = 12,
    CotTinhTien = 14,
    CotChiPhiLienQuan = 17
};

// Columns of the proposal's line grid.
const int luoiModel = 1;
// The line grid's column 8 holds the number of vehicles and is the default quantity of an attached
// item.
const int luoiSoLuong = 8;

} // namespace

KD_HDDGBChiTietDinhKem::KD_HDDGBChiTietDinhKem(HDDNGB *hddngb, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HDDGBChiTietDinhKem)
    , hddngb(hddngb)
{
    ui->setupUi(this);

    modelHinhThuc = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(modelHinhThuc, QStringLiteral("PHU_KIEN_OPTION_KHUYEN_MAI"));
    // Only forms marked in use can be chosen; none is preselected, so themPhuKien warns until the
    // clerk picks one.
    modelHinhThuc->setFilter(QStringLiteral("IS_DANG_DUNG = true"));
    Sql::select(modelHinhThuc);
    ui->comboBoxKhuyenMai->setModel(modelHinhThuc);
    ui->comboBoxKhuyenMai->setModelColumn(1);
    ui->comboBoxKhuyenMai->setCurrentIndex(-1);

    modelPhuKienOption = new SqlListModel(this);
    Sql::setQuery(modelPhuKienOption, QStringLiteral("SELECT * FROM `PHU_KIEN_OPTION` WHERE 1"));
    ui->treeViewPhuKienOption->setModel(modelPhuKienOption);
    // Nothing could be attached from empty lists: the picker does not open.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục phụ kiện option"),
                                  {modelHinhThuc, modelPhuKienOption});

    proxyChiTiet = new CustomProxyModel(this);
    const int giua = Qt::AlignCenter;
    const int phai = Qt::AlignRight | Qt::AlignVCenter;
    *proxyChiTiet->columnAlignment = {{1, giua}, {3, giua}, {4, giua}, {5, giua}, {6, phai},
                                      {7, giua}, {9, phai}, {10, phai}, {11, giua}};
    QSqlRelationalTableModel *dinhKem = hddngb->modelChiTietDinhKem;
    proxyChiTiet->setSourceModel(dinhKem);
    ui->tableViewChiTiet->setModel(proxyChiTiet);

    QHeaderView *header = ui->tableViewChiTiet->horizontalHeader();
    const int soCot = proxyChiTiet->columnCount();
    // Resize modes are set only for columns that exist, so a model with fewer columns than
    // expected does not get out-of-range sections.
    auto cheDo = [header, soCot](int cot, QHeaderView::ResizeMode mode) {
        if (cot < soCot)
            header->setSectionResizeMode(cot, mode);
    };
    cheDo(1, QHeaderView::ResizeToContents);
    cheDo(3, QHeaderView::Stretch);
    cheDo(4, QHeaderView::ResizeToContents);
    cheDo(5, QHeaderView::ResizeToContents);
    cheDo(6, QHeaderView::ResizeToContents);
    cheDo(7, QHeaderView::ResizeToContents);
    cheDo(9, QHeaderView::ResizeToContents);
    cheDo(10, QHeaderView::ResizeToContents);
    cheDo(11, QHeaderView::Stretch);
    // Seen: model, name, unit, quantity, unit price, amount and form. Any
    // column after the row's eighteen positions stays hidden as well.
    const QList<int> hien = {1, 3, 4, 5, 6, 10, 11};
    for (int c = 0; c < soCot; ++c)
        ui->tableViewChiTiet->setColumnHidden(c, !hien.contains(c));

    // The accessory tree shows the name column alone; the other columns are still read by
    // themPhuKien.
    for (int c = 0; c < modelPhuKienOption->columnCount(); ++c)
        ui->treeViewPhuKienOption->setColumnHidden(c, c != 2);
    modelPhuKienOption->setHeaderData(2, Qt::Horizontal, QStringLiteral("Tên gọi"));
    ui->tableViewChiTiet->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ui->comboBoxModelXe->setModel(hddngb->baoGiaChiTietXeModel);
    ui->comboBoxModelXe->setModelColumn(luoiModel);
    // The first line is preselected so a new item defaults to that line's vehicle count.
    if (hddngb->baoGiaChiTietXeModel->rowCount() > 0 && ui->comboBoxModelXe->currentIndex() < 0)
        ui->comboBoxModelXe->setCurrentIndex(0);
}

KD_HDDGBChiTietDinhKem::~KD_HDDGBChiTietDinhKem()
{
}

bool KD_HDDGBChiTietDinhKem::themPhuKien()
{
    const int hinhThuc = ui->comboBoxKhuyenMai->currentIndex();
    if (hinhThuc < 0) {
        Notifier::warning(this, QStringLiteral("Thiếu thông tin hình thức"),
                          QStringLiteral("Xin hãy chọn một hình thức cho xe"));
        return false;
    }
    QSqlRelationalTableModel *dinhKem = hddngb->modelChiTietDinhKem;
    const int n = dinhKem->rowCount();
    // The current accessory's row, or -1 when none is current.
    const int dongPhuKien = ui->treeViewPhuKienOption->currentIndex().row();
    // The new row goes at the end; on failure nothing else is set and the model's error is only
    // logged.
    if (!dinhKem->insertRows(n, 1)) {
        qDebug() << "Khong the chen cot moi " << n << dinhKem->lastError().text();
        return false;
    }

    // Without a current accessory the record is empty: no code, name or
    // unit, and a price of 0.
    const QSqlRecord phuKien = dongPhuKien >= 0 ? modelPhuKienOption->record(dongPhuKien) : QSqlRecord();
    const QSqlRecord hinh = modelHinhThuc->record(hinhThuc);
    const qint64 giaBan = phuKien.value(QStringLiteral("GIA_BAN")).toLongLong();

    // Quantity: the chosen line's number of vehicles, a whole number; 1
    // without a line.
    QStandardItemModel *luoi = hddngb->baoGiaChiTietXeModel;
    const int dongXe = ui->comboBoxModelXe->currentIndex();
    qint64 soLuong = 1;
    if (dongXe >= 0 && dongXe < luoi->rowCount())
        soLuong = qRound64(luoi->index(dongXe, luoiSoLuong).data().toDouble());

    auto dat = [dinhKem, n](int cot, const QVariant &v) {
        dinhKem->setData(dinhKem->index(n, cot), v, Qt::EditRole);
    };
    dat(CotDeNghi, hddngb->DENGHIGIABANID.get(false));
    // The catalogue sale price serves as both unit price and sale price of the new row.
    dat(CotDonGia, giaBan);
    dat(CotDvt, phuKien.value(QStringLiteral("DVTID")));
    dat(CotGiaBan, giaBan);
    // The first catalogue column is taken as the accessory's key and column 2, the name shown in
    // the tree, as its description.
    dat(CotPhuKien, phuKien.isEmpty() ? QVariant() : phuKien.value(0));
    dat(CotDienGiai, phuKien.isEmpty() ? QVariant() : phuKien.value(2));
    dat(CotGiaNhap, phuKien.value(QStringLiteral("GIA_NHAP")));
    dat(CotSoLuong, soLuong);
    // Amount is price times quantity, e.g. 1,200,000 for 3 vehicles gives 3,600,000.
    dat(CotThanhTien, giaBan * soLuong);
    // Without a chosen line the model column is left as the insert left it.
    if (dongXe >= 0 && dongXe < luoi->rowCount())
        dat(CotModel, luoi->index(dongXe, luoiModel).data().toString());
    dat(CotHinhThuc, hinh.value(0));
    dat(CotNhaMay, hinh.value(QStringLiteral("NHA_MAY_QUY_DINH")));
    dat(CotChiPhiLienQuan, hinh.value(QStringLiteral("IS_CHI_PHI_LIEN_QUAN")));
    dat(CotTinhTien, hinh.value(QStringLiteral("IS_TINH_TIEN")));
    // VAT comes from the loaded system parameters, or 0 when none are loaded.
    dat(CotVat, thamSo ? double(thamSo->VAT) : 0.0);
    // The result of submit is not checked: the row counts as added either way.
    dinhKem->submit();
    return true;
}

bool KD_HDDGBChiTietDinhKem::suaDong(int row, int column, qint64 value)
{
    if ((column != CotSoLuong && column != CotDonGia) || value <= 0)
        return false;
    QSqlRelationalTableModel *dinhKem = hddngb->modelChiTietDinhKem;
    if (row < 0 || row >= dinhKem->rowCount())
        return false;
    // The other factor of the amount: unit price when quantity changes, and the reverse.
    const int khac = column == CotSoLuong ? CotDonGia : CotSoLuong;
    // A refused write leaves the row, amount included, unchanged.
    if (!dinhKem->setData(dinhKem->index(row, column), value, Qt::EditRole))
        return false;
    const qint64 giaTriKhac = qRound64(dinhKem->index(row, khac).data(Qt::EditRole).toDouble());
    // E.g. quantity 4 on a row priced 250,000 sets the amount to 1,000,000; the other factor is
    // read as a number and rounded first.
    return dinhKem->setData(dinhKem->index(row, CotThanhTien), value * giaTriKhac, Qt::EditRole);
}

void KD_HDDGBChiTietDinhKem::on_treeViewPhuKienOption_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
    themPhuKien();
}

void KD_HDDGBChiTietDinhKem::on_pushButtonthem_clicked()
{
    QSqlRelationalTableModel *dinhKem = hddngb->modelChiTietDinhKem;
    if (!dinhKem->submit()) {
        // A refused submit keeps the dialog open with the rows as they are.
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Loi cap nhat ") + DQReconnect::userText(dinhKem->lastError()));
        return;
    }
    accept();
}

void KD_HDDGBChiTietDinhKem::on_pushButtonCleanCombobox_clicked()
{
    // With no line chosen, the next item gets a quantity of 1 and no model.
    ui->comboBoxModelXe->setCurrentIndex(-1);
}

void KD_HDDGBChiTietDinhKem::on_toolButtonThem_clicked()
{
    themPhuKien();
}

void KD_HDDGBChiTietDinhKem::addPhuKien()
{
}

void KD_HDDGBChiTietDinhKem::on_toolButtonXoa_clicked()
{
    QSqlRelationalTableModel *dinhKem = hddngb->modelChiTietDinhKem;
    // The view's index is mapped back to the attached-items model before removal; with no current
    // row nothing is removed and the model's last error is logged.
    const QModelIndex hienTai = proxyChiTiet->mapToSource(ui->tableViewChiTiet->currentIndex());
    if (hienTai.isValid() && dinhKem->removeRows(hienTai.row(), 1))
        dinhKem->submit();
    else
        qDebug() << dinhKem->lastError().text();
}

void KD_HDDGBChiTietDinhKem::on_treeViewPhuKienOption_clicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

void KD_HDDGBChiTietDinhKem::on_tableViewChiTiet_clicked(const QModelIndex &index)
{
    const QModelIndex nguon = proxyChiTiet->mapToSource(index);
    if (!nguon.isValid())
        return;
    const int cot = nguon.column();
    const QVariant hienTai = nguon.data(Qt::EditRole);
    bool ok = false;
    double so = 0;
    // A click edits only the quantity or unit price cell; every other column is ignored.
    if (cot == CotSoLuong) {
        // Attached items are counted in whole pieces.
        so = qRound(hienTai.toDouble());
        // The prompt starts from the rounded current count and allows 0 to 1000 without decimals.
        ok = NumberPrompt::ask(this, QStringLiteral("Số lượng"), QStringLiteral("Số lượng:"), &so, 0, 1000, 0);
    } else if (cot == CotDonGia) {
        so = hienTai.toDouble();
        // Prices from 0 to 999,999,999 are allowed, without decimals.
        ok = NumberPrompt::ask(this, QStringLiteral("Giá"), QStringLiteral("Giá: "), &so, 0, 999999999, 0);
    } else {
        return;
    }
    const qint64 giaTri = qRound64(so);
    // A value of 0 passes the prompt but is refused here, so cancelling or entering 0 changes
    // nothing.
    if (ok && giaTri > 0)
        suaDong(nguon.row(), cot, giaTri);
}
