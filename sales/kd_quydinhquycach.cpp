/*
 * Edits which QUY_CACH entries one body component, identified by chiTietThungId, may use. The left
 * list is a QSqlTableModel over QUY_CACH showing column 1. The right table is a
 * QuyCachChoPhepModel selected for this component. A double-click on the left calls allow at once,
 * "Xóa" only marks a row through markRemoved, and "Chấp nhận" writes those marks with
 * writeRemovals before accepting. "Set default" writes the chosen QUYCACHID straight onto the
 * component's ChiTietThung row.
 */
#include "kd_quydinhquycach.h"
#include "dataaccess.h"
#include "ui_kd_quydinhquycach.h"

#include "chitietthung.h"
#include "quycachchophepmodel.h"
#include "loadfailure.h"
#include "notifier.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlTableModel>

KD_QuyDinhQuyCach::KD_QuyDinhQuyCach(const QString &chiTietThungId, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_QuyDinhQuyCach)
    , m_chiTietThungId(chiTietThungId)
{
    ui->setupUi(this);

    m_quyCachModel = new QSqlTableModel(this, QSqlDatabase::database());
    m_choPhepModel = new QuyCachChoPhepModel(this);
    m_menuList = new QMenu(this);
    m_actionSetDefault = new QAction(QStringLiteral("Set default"), this);
    m_menuTable = new QMenu(this);
    m_actionXoa = new QAction(QStringLiteral("Xóa"), this);
    m_menuList->addAction(m_actionSetDefault);
    m_menuTable->addAction(m_actionXoa);

    Sql::setTable(m_quyCachModel, QStringLiteral("QUY_CACH"));
    if (!Sql::select(m_quyCachModel))
        qDebug() << "khong the doc quy cach" << m_quyCachModel->lastError().text();
    ui->listViewQuyCach->setModel(m_quyCachModel);
    // Column 1 is shown as the name, while column 0, the key, is what the double-click and "Set
    // default" read.
    ui->listViewQuyCach->setModelColumn(1);
    // With no edit triggers, a double-click picks an entry instead of opening an editor on it.
    ui->listViewQuyCach->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const bool daDocChoPhep = m_choPhepModel->select(m_chiTietThungId);
    if (!daDocChoPhep)
        qDebug() << "khong the doc quy cach duoc chon" << m_choPhepModel->lastError();
    // The call for the component's list runs only when the catalogue call returned true and the
    // allowed list failed to load.
    if (LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục quy cách"), {m_quyCachModel}) && !daDocChoPhep)
        LoadFailure::refuse(this, QStringLiteral("quy cách của chi tiết thùng ") + m_chiTietThungId,
                            m_choPhepModel->lastError());

    ui->tableViewChon->setModel(m_choPhepModel);
    m_choPhepModel->setHeaderData(QuyCachChoPhepModel::TenChiTiet, Qt::Horizontal, QStringLiteral("Tên chi tiết"));
    m_choPhepModel->setHeaderData(QuyCachChoPhepModel::TenQuyCach, Qt::Horizontal, QStringLiteral("Tên quy cách"));
    // The two key columns stay in the model for allow and markRemoved but are hidden from view.
    ui->tableViewChon->hideColumn(QuyCachChoPhepModel::ChiTietThungId);
    ui->tableViewChon->hideColumn(QuyCachChoPhepModel::QuyCachId);

    ui->listViewQuyCach->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->tableViewChon->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->listViewQuyCach, &QWidget::customContextMenuRequested, this,
            &KD_QuyDinhQuyCach::customMenuRequested);
    connect(ui->tableViewChon->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_QuyDinhQuyCach::customMenuRequestedDuocChon);
    connect(m_actionXoa, &QAction::triggered, this, &KD_QuyDinhQuyCach::xoadong);
    connect(m_actionSetDefault, &QAction::triggered, this, &KD_QuyDinhQuyCach::setDefaultQuyCach);
    ui->tableViewChon->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

KD_QuyDinhQuyCach::~KD_QuyDinhQuyCach()
{
}

void KD_QuyDinhQuyCach::on_listViewQuyCach_doubleClicked(const QModelIndex &index)
{
    // Without a component an allowed quy cách would belong to nothing.
    if (m_chiTietThungId.isEmpty() || !index.isValid())
        return;
    // An empty key, or one already in the allowed list, adds nothing, so a double-click never
    // creates a duplicate.
    const QString quyCach = m_quyCachModel->data(m_quyCachModel->index(index.row(), 0)).toString();
    if (quyCach.isEmpty() || m_choPhepModel->containsQuyCach(quyCach))
        return;
    if (!m_choPhepModel->allow(quyCach))
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Khong the them quy cach ") + m_choPhepModel->lastError());
}

void KD_QuyDinhQuyCach::on_pushButtonChapNhan_clicked()
{
    // On failure the dialog stays open with the error shown, and accept is not reached.
    if (!m_choPhepModel->writeRemovals()) {
        qDebug() << "Khong the cap nhat lai mau quy cach " << m_choPhepModel->lastError();
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Khong the cap nhat lai mau quy cach ") + m_choPhepModel->lastError());
        return;
    }
    accept();
}

void KD_QuyDinhQuyCach::customMenuRequested(const QPoint &pos)
{
    // Unlike the table's menu, the current item is not moved here, so "Set default" acts on the
    // list's current item.
    m_menuList->popup(ui->listViewQuyCach->viewport()->mapToGlobal(pos));
}

void KD_QuyDinhQuyCach::customMenuRequestedDuocChon(const QPoint &pos)
{
    m_menuTable->popup(ui->tableViewChon->viewport()->mapToGlobal(pos));
    // The clicked row becomes current before the user can choose, since popup does not block and
    // xoadong reads currentIndex.
    ui->tableViewChon->setCurrentIndex(ui->tableViewChon->indexAt(pos));
}

void KD_QuyDinhQuyCach::xoadong()
{
    // This only marks the row; nothing is written until "Chấp nhận".
    if (!m_choPhepModel->markRemoved(ui->tableViewChon->currentIndex().row()))
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Khong the remove row "));
}

void KD_QuyDinhQuyCach::setDefaultQuyCach()
{
    const QModelIndex current = ui->listViewQuyCach->currentIndex();
    // Without a component or a current entry there is no row to update.
    if (m_chiTietThungId.isEmpty() || !current.isValid())
        return;
    const QString quyCach = m_quyCachModel->data(m_quyCachModel->index(current.row(), 0)).toString();
    ChiTietThung record;
    record.QUYCACHID = quyCach;
    // Only QUYCACHID holds a value, so only it is written, on this component's row.
    if (!record.update(DQWhere(QStringLiteral("CHITIETTHUNGID"), QStringLiteral("="), m_chiTietThungId)))
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Khong the dat quy cach mac dinh ") + record.error);
}
