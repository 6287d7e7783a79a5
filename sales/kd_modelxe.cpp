/*
 * Builds the truck-model catalogue by hand and shows the MODEL_XE rows in use, with the vehicle
 * type's name in place of its key. New and existing models open in a separate editor, and the list
 * is read again afterwards. In-place cell edits and rows marked for deletion wait in the
 * OnManualSubmit cache until OK writes them all. Deletion is refused while quotation or proposal
 * lines name the model, and both slots that need the key read it through storedKey rather than
 * from the shown cells.
 */
#include "kd_modelxe.h"
#include "dataaccess.h"

#include "customproxymodel.h"
#include "danhmuctablemodel.h"
#include "danhmuctienich.h"
#include "kd_createupdatemodelxe.h"
#include "notifier.h"
#include "headerstate.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlRelation>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <dqreconnect.h>

KD_ModelXe::KD_ModelXe(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KD_ModelXe"));
    setWindowTitle(QStringLiteral("Danh mục model xe"));
    resize(723, 332);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_toolButton = new QToolButton(this);
    m_toolButton->setObjectName(QStringLiteral("toolButtonTaoMoi"));
    m_toolButton->setText(QStringLiteral("+"));
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_toolButton);
    layout->addWidget(m_tableView);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // connectSlotsByName links the on_<objectName>_<signal> slots to the children named above, so
    // renaming a widget or a slot breaks that link without any error; only rejected is connected
    // by hand.
    QMetaObject::connectSlotsByName(this);

    m_model = new DanhMucTableModel(this, QSqlDatabase::database());
    Sql::setTable(m_model, QStringLiteral("MODEL_XE"));
    // A NULL IS_SU_DUNG counts as in use.
    m_model->setFilter(QStringLiteral("IS_SU_DUNG = true or IS_SU_DUNG is NULL"));
    // With InnerJoin, a model whose vehicle type has no matching LOAI_XE row is left out of the
    // list; column 1 shows the type's TEN.
    m_model->setJoinMode(QSqlRelationalTableModel::InnerJoin);
    m_model->setRelation(1, QSqlRelation(QStringLiteral("LOAI_XE"), QStringLiteral("LOAIXEID"), QStringLiteral("TEN")));

    m_menu = new QMenu(this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_xoa);
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!Sql::select(m_model))
        qDebug() << "khong the doc danh sach model xe" << m_model->lastError().text();
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục model xe"), {m_model});

    m_proxy = new CustomProxyModel(this);
    // Names are aligned left, the two prices right, and columns 4 to 10 centred; the proxy's maps
    // are keyed by source column.
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    m_proxy->columnAlignment->insert(0, Qt::AlignLeft | Qt::AlignVCenter);
    m_proxy->columnAlignment->insert(1, Qt::AlignLeft | Qt::AlignVCenter);
    m_proxy->columnAlignment->insert(2, Qt::AlignRight | Qt::AlignVCenter);
    m_proxy->columnAlignment->insert(3, Qt::AlignRight | Qt::AlignVCenter);
    for (int column = 4; column <= 10; ++column)
        m_proxy->columnAlignment->insert(column, centred);
    m_proxy->rawColumns->insert(9, true); // the year shows as its four digits
    m_proxy->setSourceModel(m_model);
    m_tableView->setModel(m_proxy);

    const QStringList headers = {
        QStringLiteral("MODEL XE"), QStringLiteral("Loại xe"), QStringLiteral("Giá bán"),
        QStringLiteral("Giá nhập"), QStringLiteral("Mô tả&ghi chú"), QStringLiteral("Trọng lượng bản thân"),
        QStringLiteral("Tổng trọng tải"), QStringLiteral("Thời gian bảo hành"), QStringLiteral("Số KM"),
        QStringLiteral("Năm SX"), QStringLiteral("Đang sư dụng"), QStringLiteral("Số chỗ ngồi"),
        QStringLiteral("Kiểu sx")};
    for (int column = 0; column < headers.size(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
    // Column 10 is the in-use flag, which the filter above already fixes for every row shown.
    m_tableView->hideColumn(10);
    // Columns after the named ones (the body sizes) are not for this list.
    for (int column = headers.size(); column < m_model->columnCount(); ++column)
        m_tableView->hideColumn(column);
    fitColumnsToContents(m_tableView);
    m_tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_ModelXe::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &KD_ModelXe::xoa);
}

KD_ModelXe::~KD_ModelXe() = default;

QSqlTableModel *KD_ModelXe::tableModel() const
{
    return m_model;
}

void KD_ModelXe::moTrinhSua(const QString &ma)
{
    // The editor deletes itself on close; the + button passes an empty code, while a double-click
    // passes the row's key.
    auto *editor = new KD_CreateUpdateModelXe(ma, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->exec();
    // The list is read again however the editor closed, so a saved model shows.
    Sql::select(m_model);
}

void KD_ModelXe::on_toolButtonTaoMoi_clicked()
{
    moTrinhSua(QString());
}

void KD_ModelXe::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    moTrinhSua(m_model->storedKey(index.row(), QStringLiteral("MODELXEID")).toString());
}

void KD_ModelXe::customMenuRequested(const QPoint &pos)
{
    m_menu->popup(m_tableView->viewport()->mapToGlobal(pos));
    m_tableView->setCurrentIndex(m_tableView->indexAt(pos));
}

void KD_ModelXe::xoa()
{
    const QModelIndex current = m_tableView->currentIndex();
    if (!current.isValid())
        return;
    // A model that quotations or proposals use stays.
    const QVariant ma = m_model->storedKey(current.row(), QStringLiteral("MODELXEID"));
    QString loi;
    // n counts the rows that name the model in the two tables, and is negative with the reason in
    // loi when the count fails; any non-zero n stops the delete and shows either the
    // referenced-row text or the failure.
    const int n = countReferences({{QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("MODELXEID")},
                                   {QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("MODELXEID")}},
                                  ma, &loi);
    if (n != 0) {
        Notifier::information(this, QStringLiteral("Thông tin"),
                              n > 0 ? referencedRowText() : QStringLiteral("Không thể xóa ") + loi);
        return;
    }
    // removeRows only marks the row in the cache; it stays in the database until OK submits.
    m_model->removeRows(current.row(), 1);
}

void KD_ModelXe::on_buttonBox_accepted()
{
    // On failure the cache keeps the edits and marked rows, and the dialog stays open for another
    // try.
    if (!Sql::submitAll(m_model)) {
        Notifier::warning(this, QStringLiteral("Error"),
                          QStringLiteral("Không thể lưu thay đổi ") + DQReconnect::userText(m_model->lastError()));
        return;
    }
    accept();
}
