/*
 * Edits the list of posts in the CHUC_VU table through a table model that caches edits until OK
 * submits them all. A new post is added through ChucVu, and a row is deleted from the row header's
 * menu; each is followed by a reload. The grid stays disabled until checkBoxChoPhepSua is ticked.
 */
#include "dialogchucvu.h"
#include "dataaccess.h"
#include "ui_dialogchucvu.h"

#include "chucvu.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlTableModel>
#include <dqreconnect.h>

DialogChucVu::DialogChucVu(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogChucVu>())
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // clicked carries the tick state, which becomes the grid's enabled state.
    connect(ui->checkBoxChoPhepSua, &QCheckBox::clicked, ui->tableView, &QWidget::setEnabled);

    m_model = new QSqlTableModel(this);
    m_chucVu = std::make_unique<ChucVu>();
    Sql::setTable(m_model, QStringLiteral("CHUC_VU"));
    m_menu = new QMenu(this);
    QAction *xoa = m_menu->addAction(QStringLiteral("Xoa"));
    xoa->setObjectName(QStringLiteral("actionXoa"));
    // Cancel rejects without submitting, so cached edits are dropped.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    Sql::select(m_model);

    ui->tableView->setModel(m_model);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only the name column shows; column 0 still holds the key that deletion reads.
    for (int c : {0, 2, 3, 4})
        ui->tableView->hideColumn(c);
    m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Tên chức vụ"));

    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &DialogChucVu::customMenuRequested);
    connect(xoa, &QAction::triggered, this, &DialogChucVu::xoaChucVu);
    ui->tableView->setEnabled(false);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục chức vụ"), {m_model});
}

DialogChucVu::~DialogChucVu() = default;

void DialogChucVu::on_pushButton_clicked()
{
    m_chucVu->tenChucVu = ui->lineEdit->text();
    if (m_chucVu->themChucVu())
        Sql::select(m_model);
}

void DialogChucVu::on_buttonBox_accepted()
{
    if (Sql::submitAll(m_model)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi"),
                      QStringLiteral("Không thể lưu danh mục chức vụ: ") + DQReconnect::userText(m_model->lastError()));
}

void DialogChucVu::customMenuRequested(const QPoint &pos)
{
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    // Makes the row under the pointer current so the delete action takes it. A click off any row
    // leaves no valid index.
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(pos));
}

void DialogChucVu::xoaChucVu()
{
    const QModelIndex hang = ui->tableView->currentIndex();
    // With no current row the key is empty.
    const QString khoa = hang.isValid() ? m_model->index(hang.row(), 0).data().toString() : QString();
    if (m_chucVu->xoaChucVu(khoa))
        Sql::select(m_model);
}
