/*
 * Shows the broker table in a grid that starts disabled and caches its edits until OK. Deletions
 * and new brokers bypass that cache: a HoaHongChoMoiGioi record removes a broker by its
 * HOAHONGCHOMOIGIOIID, and a separate dialog registers a new one. The row header's menu first
 * makes the row under the pointer current and then opens, and xoa works on that current row.
 */
#include "kd_moigioi.h"
#include "dataaccess.h"
#include "ui_kd_moigioi.h"

#include "customproxymodel.h"
#include "hoahongchomoigioi.h"
#include "kd_capnhatupdatemoigioi.h"
#include "loadfailure.h"
#include "notifier.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <dqreconnect.h>

KD_MoiGioi::KD_MoiGioi(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_MoiGioi)
{
    ui->setupUi(this);

    m_model = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_model, QStringLiteral("HOA_HONG_CHO_MOI_GIOI"));
    m_menu = new QMenu(this);
    m_actionXoa = new QAction(QStringLiteral("Xóa"), this);
    m_moiGioi = std::make_unique<HoaHongChoMoiGioi>();
    m_menu->addAction(m_actionXoa);
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    Sql::select(m_model);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục môi giới"), {m_model});

    m_proxy = new CustomProxyModel(this);
    // Column 3, the telephone, is right aligned.
    m_proxy->columnAlignment->insert(3, int(Qt::AlignRight | Qt::AlignVCenter));
    m_proxy->setSourceModel(m_model);
    ui->tableView->setModel(m_proxy);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Labels in the order of the broker record, as the commission chooser
    // shows the same table.
    const QStringList headers = {QStringLiteral("Mã"),         QStringLiteral("Tên"),
                                 QStringLiteral("Địa chỉ"),    QStringLiteral("Điện thoại"),
                                 QStringLiteral("Số CMND"),    QStringLiteral("Nơi cấp"),
                                 QStringLiteral("Ngày cấp")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);

    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_MoiGioi::customMenuRequested);
    connect(m_actionXoa, &QAction::triggered, this, &KD_MoiGioi::xoa);
    ui->tableView->setEnabled(false);
}

KD_MoiGioi::~KD_MoiGioi()
{
}

void KD_MoiGioi::on_buttonBox_accepted()
{
    if (!Sql::submitAll(m_model)) {
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Khong the luu danh muc moi gioi ")
                          + DQReconnect::userText(m_model->lastError()));
        return;
    }
    accept();
}

void KD_MoiGioi::customMenuRequested(QPoint pos)
{
    QHeaderView *header = ui->tableView->verticalHeader();
    // A point below the last row gives -1, and then no menu opens.
    const int row = header->logicalIndexAt(pos);
    if (row < 0)
        return;
    // The current index is set to column 0 of the row before the popup, so Xóa acts on this row.
    ui->tableView->setCurrentIndex(m_proxy->index(row, 0));
    m_menu->popup(header->viewport()->mapToGlobal(pos));
}

void KD_MoiGioi::xoa()
{
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    // The key is read by field name from the cached record; an empty key stops the delete.
    const QString code = m_model->record(current.row()).value(QStringLiteral("HOAHONGCHOMOIGIOIID")).toString();
    if (code.isEmpty())
        return;
    // The record deletes from the database directly; on failure its error text is shown and the
    // list is left as it was.
    if (!m_moiGioi->remove(QVariant(code))) {
        Notifier::warning(this, QStringLiteral("Warning"), QStringLiteral("Khong the xoa ") + m_moiGioi->error);
        return;
    }
    Sql::select(m_model);
}

void KD_MoiGioi::on_toolButton_clicked()
{
    // QPointer is used because WA_DeleteOnClose may delete the dialog as it closes; the dialog is
    // not touched after exec.
    QPointer<KD_CapNhatUpdateMoiGioi> dialog = new KD_CapNhatUpdateMoiGioi(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
    // A broker just registered shows at once, unless grid edits are pending:
    // re-reading would drop them, so the list is then re-read after OK.
    if (!m_model->isDirty())
        Sql::select(m_model);
}
