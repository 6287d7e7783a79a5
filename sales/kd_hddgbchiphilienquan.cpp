/*
 * Charges cost items from the contract cost catalogue on one vehicle line of a proposal. The
 * constructor reads the catalogue into the tree and, given a proposal, shows its attached-items
 * model and offers its vehicle lines in the combo box. themChiPhi, reached by a double click or
 * the add button, reads the current item and line and appends a new cost record to chiPhiDaThem,
 * its amount from thanhTien. The confirm button submits the proposal's attached-items model and
 * accepts the dialog.
 */
#include "kd_hddgbchiphilienquan.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_hddgbchiphilienquan.h"

#include "customproxymodel.h"
#include "hddngb.h"
#include "hddngbchiphilienquan.h"
#include "hddngbchitiet.h"
#include "loadfailure.h"

#include <QMessageBox>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>
#include <cmath>

KD_HDDGBChiPhiLienQuan::KD_HDDGBChiPhiLienQuan(HDDNGB *proposal, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HDDGBChiPhiLienQuan)
    , m_deNghi(proposal)
    , m_proxy(nullptr)
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    // Every catalogue row; the columns are read back by name in themChiPhi.
    Sql::setQuery(m_model, QStringLiteral("SELECT `BANGCHIPHITRONGHDID`, `TEN_CHI_PHI`, `TI_LE`, `DON_GIA` FROM "
                                     "`BANG_CHI_PHI_TRONG_HD` WHERE 1"));
    ui->treeViewPhuKienOption->setModel(m_model);
    // The dialog is refused when the catalogue cannot be read, since no cost could be chosen.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục chi phí trong hợp đồng"), {m_model});
    // Without a proposal the detail table and the line combo stay without a model, and themChiPhi
    // returns at once.
    if (m_deNghi) {
        m_proxy = new CustomProxyModel(this);
        for (int c : {1, 3, 4, 5, 7})
            m_proxy->columnAlignment->insert(c, int(Qt::AlignCenter));
        m_proxy->columnAlignment->insert(9, int(Qt::AlignRight | Qt::AlignVCenter));
        m_proxy->setSourceModel(m_deNghi->modelChiTietDinhKem);
        ui->tableViewChiTiet->setModel(m_proxy);
        ui->tableViewChiTiet->hideColumn(6);
        ui->tableViewChiTiet->hideColumn(7);
    }
    m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Tên gọi"));
    m_model->setHeaderData(2, Qt::Horizontal, QStringLiteral("Tỉ lệ"));
    // The unit price column is kept out of sight in the tree, though themChiPhi still reads it.
    ui->treeViewPhuKienOption->hideColumn(3);
    ui->tableViewChiTiet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (m_deNghi) {
        ui->comboBoxModelXe->setModel(m_deNghi->baoGiaChiTietXeModel);
        ui->comboBoxModelXe->setModelColumn(1);
    }
}

KD_HDDGBChiPhiLienQuan::~KD_HDDGBChiPhiLienQuan()
{
}

double KD_HDDGBChiPhiLienQuan::thanhTien(float tiLe, qint64 donGia, qint64 soLuong)
{
    const double gia = double(donGia) * double(soLuong);
    // Half up to one decimal: tiLe 0.5, donGia 333, soLuong 1 gives 1665 + 0.5, floored to 1665,
    // then 166.5; themChiPhi then stores qRound64 of that, 167.
    return std::floor(double(tiLe) * gia * 10.0 + 0.5) / 10.0;
}

void KD_HDDGBChiPhiLienQuan::themChiPhi()
{
    // Needs both a cost item and a vehicle line.
    const QModelIndex current = ui->treeViewPhuKienOption->currentIndex();
    const int line = ui->comboBoxModelXe->currentIndex();
    // The combo row is used as an index into listHDDNGBChiTiet, so it must lie inside that list as
    // well as be chosen.
    if (!m_deNghi || !current.isValid() || line < 0 || line >= m_deNghi->listHDDNGBChiTiet.size())
        return;
    const QSqlRecord item = m_model->record(current.row());
    // Quantity is column 8 of the chosen line, parsed as a whole number; text such as "2.5" does
    // not parse and gives 0.
    const qint64 soLuong = m_deNghi->baoGiaChiTietXeModel->index(line, 8).data().toString().toLongLong();
    const qint64 donGia = item.value(QStringLiteral("DON_GIA")).toLongLong();
    const float tiLe = item.value(QStringLiteral("TI_LE")).toFloat();

    // The record is kept only in chiPhiDaThem; nothing here puts it into a model or the database.
    auto cost = std::make_shared<HDDNGBChiPhiLienQuan>();
    cost->BANGCHIPHITRONGHDID = item.value(QStringLiteral("BANGCHIPHITRONGHDID")).toString();
    cost->IDCHITIETXE = m_deNghi->listHDDNGBChiTiet.at(line)->IDCHITIETXE.get(false);
    cost->DENGHIGIABANID = m_deNghi->DENGHIGIABANID.get(false);
    cost->SO_LUONG = soLuong;
    cost->DON_GIA = donGia;
    cost->TI_LE = tiLe;
    cost->GIA_VON = 0;
    cost->THANH_TIEN = qRound64(thanhTien(tiLe, donGia, soLuong));
    chiPhiDaThem.append(cost);
}

void KD_HDDGBChiPhiLienQuan::on_treeViewPhuKienOption_doubleClicked(const QModelIndex &index)
{
    // The tree's current item is what gets added, not the index passed in.
    Q_UNUSED(index)
    themChiPhi();
}

void KD_HDDGBChiPhiLienQuan::on_toolButtonThem_clicked()
{
    themChiPhi();
}

void KD_HDDGBChiPhiLienQuan::on_pushButtonthem_clicked()
{
    // A failed submit keeps the dialog open; without a proposal there is nothing to submit and it
    // simply accepts.
    if (m_deNghi && !m_deNghi->modelChiTietDinhKem->submit()) {
        QMessageBox::warning(this, QStringLiteral("Error"), QStringLiteral("Loi cap nhat "));
        return;
    }
    accept();
}

void KD_HDDGBChiPhiLienQuan::on_pushButtonCleanCombobox_clicked()
{
    // An empty choice makes themChiPhi refuse to add until a line is picked again.
    ui->comboBoxModelXe->setCurrentIndex(-1);
}

void KD_HDDGBChiPhiLienQuan::on_toolButtonXoa_clicked()
{
}
