/*
 * Lists the body templates of MAU_DONG_THUNG read-only, and adds, deletes and opens them. Adding
 * puts the typed code and description on one reused MauDongThung record and saves it. Deleting
 * first counts the rows in four quotation and proposal tables that name the template's code, then
 * removes its components and the template in one transaction. Each successful add or delete is
 * followed by a fresh read of the list. The row header's menu sets the current index that the
 * delete slot reads, and a double-click hands the row's code to the modal template editor.
 */
#include "kd_maudongthung.h"

#include "dataaccess.h"
#include "ui_kd_maudongthung.h"

#include "customproxymodel.h"
#include "danhmuctienich.h"
#include "kd_mauchitietdongthung.h"
#include "maudongthung.h"
#include "headerstate.h"
#include "loadfailure.h"
#include "notifier.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

KD_MauDongThung::KD_MauDongThung(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_MauDongThung)
{
    ui->setupUi(this);

    m_model = new QSqlTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_model, QStringLiteral("MAU_DONG_THUNG"));
    m_record = std::make_unique<MauDongThung>();
    m_proxy = new CustomProxyModel(this);
    m_menu = new QMenu(this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_xoa);

    // The grid has no edit triggers, so this OnManualSubmit cache never holds changes; every write
    // goes through the record object or direct SQL.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!Sql::select(m_model))
        qDebug() << "khong the doc mau dong thung" << m_model->lastError().text();
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục mẫu đóng thùng"), {m_model});
    m_proxy->setSourceModel(m_model);
    ui->tableView->setModel(m_proxy);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // Labels go by column position, so they depend on the table's column order.
    const QList<QPair<int, QString>> headers = {
        {0, QStringLiteral("Mã")},
        {1, QStringLiteral("Mã NCC")},
        {2, QStringLiteral("Mã loại thùng")},
        {3, QStringLiteral("Mô tả")},
        {4, QStringLiteral("Trọng lượng thùng")},
        {5, QStringLiteral("Tải trọng HH ")},
        {6, QStringLiteral("Giá nhập")},
        {7, QStringLiteral("Giá bán")},
        {8, QStringLiteral("Tổng trọng tải")},
        {9, QStringLiteral("Kích thước lọt lòng")},
        {10, QStringLiteral("Kích thước phủ bì")},
        {11, QStringLiteral("Số chỗ ngồi")},
        {12, QStringLiteral("Model xe")},
    };
    for (const auto &header : headers)
        m_model->setHeaderData(header.first, Qt::Horizontal, header.second, Qt::EditRole);
    // Hides the supplier code, body type code, seats and truck model columns, and the unlabelled
    // column 13.
    for (int column : {1, 2, 11, 12, 13})
        ui->tableView->hideColumn(column);
    // The flags after the named columns are not for this list.
    for (int column = 14; column < m_model->columnCount(); ++column)
        ui->tableView->hideColumn(column);

    ui->tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_MauDongThung::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &KD_MauDongThung::xoa);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fitColumnsToContents(ui->tableView);
}

KD_MauDongThung::~KD_MauDongThung()
{
}

void KD_MauDongThung::on_buttonBox_accepted()
{
    // The list is never edited, so nothing waits to be written.
    accept();
}

void KD_MauDongThung::on_pushButton_clicked()
{
    const QString ma = ui->lineEdit_Ma->text();
    if (ma.isEmpty()) {
        Notifier::warning(this, QStringLiteral("Thiếu thông tin"), QStringLiteral("Xin hãy điền mã cho mẫu này "));
        return;
    }
    // The code is checked first, and the same record object serves every add; only its code and
    // description are set here.
    m_record->DONGTHUNGID = ma;
    const QString moTa = ui->lineEdit->text();
    // An empty description ends the add without a message: the code is already on the record, but
    // nothing is saved and both fields keep their text.
    if (moTa.isEmpty())
        return;
    m_record->MO_TA = moTa;
    if (!m_record->save()) {
        // For instance a code that another template already has.
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể thêm mẫu đóng thùng ") + m_record->error);
        return;
    }
    // The list is read again only after a save that succeeded, so the new template shows; then
    // both fields are cleared for the next one.
    Sql::select(m_model);
    ui->lineEdit->clear();
    ui->lineEdit_Ma->clear();
}

void KD_MauDongThung::customMenuRequested(const QPoint &pos)
{
    // The menu opens without blocking, so the current index set next is in place before Xóa can be
    // chosen; a point under no row gives an invalid index, which xoa ignores.
    m_menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
    ui->tableView->setCurrentIndex(ui->tableView->indexAt(pos));
}

// The template and its components go together, or neither does.
bool KD_MauDongThung::xoaMau(const QString &ma, QString *loi)
{
    // Each failing step returns at once with the reason in loi and never reaches commit.
    Transaction tx;
    if (!tx.ok()) {
        *loi = tx.errorText();
        return false;
    }
    // Components are deleted first, by the same DONGTHUNGID value; the template row then goes
    // through the record object.
    if (!Sql::exec(QStringLiteral("DELETE FROM `MAU_DONG_THUNG_CHI_TIET` WHERE `DONGTHUNGID` = ?"), {ma}, loi))
        return false;
    if (!m_record->remove(ma)) {
        *loi = m_record->error;
        return false;
    }
    if (!tx.commit()) {
        *loi = tx.errorText();
        return false;
    }
    return true;
}

void KD_MauDongThung::xoa()
{
    const QModelIndex current = ui->tableView->currentIndex();
    // No row under the pointer (a click below the last row): nothing to delete.
    if (!current.isValid())
        return;
    // Column 0 of the source row holds the template code.
    const QString ma = m_model->data(m_model->index(current.row(), 0)).toString();

    QString loi;
    // Gives the number of rows that name the code across the four tables, or a negative value with
    // the reason in loi when the count fails; for example, two quotation lines give 2 and block
    // the delete.
    const int thamChieu = countReferences({{QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID")},
                                           {QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID")},
                                           {QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("DONGTHUNGID")},
                                           {QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG"), QStringLiteral("DONGTHUNGID")}},
                                          ma, &loi);
    if (thamChieu > 0) {
        Notifier::information(this, QStringLiteral("Thông tin"), referencedRowText());
        return;
    }
    // A failed count and a failed delete share one message, and both carry loi.
    if (thamChieu < 0 || !xoaMau(ma, &loi)) {
        Notifier::warning(this, QStringLiteral("Error"), QStringLiteral("Loi xoa ") + loi);
        return;
    }
    Sql::select(m_model);
}

void KD_MauDongThung::on_tableView_doubleClicked(const QModelIndex &index)
{
    const QString ma = m_model->data(m_model->index(index.row(), 0)).toString();
    // The editor is modal and lives on the stack, so it is gone when exec returns; it loads and
    // writes the template by the code given here.
    KD_MauChiTietDongThung editor(ma, this);
    editor.exec();
}
