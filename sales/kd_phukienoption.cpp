/*
 * Lists accessories and options from PHU_KIEN_OPTION, with their unit name and prices, through a
 * SqlListModel behind a CustomProxyModel that sets column alignment. The widgets are built in
 * code. Their object names let connectSlotsByName bind the on_toolButton_clicked,
 * on_tableView_doubleClicked and on_buttonBox_accepted slots. Adding and editing go through the
 * modal KD_CreateUpdatePhuKienOption, and an accepted editor makes lamMoi run the list query
 * again. Deleting from the row-header menu first counts references in two detail tables, and the
 * PhuKienOption record removes the accessory only when that count is zero.
 */
#include "kd_phukienoption.h"
#include "sqllistmodel.h"
#include "dataaccess.h"

#include "customproxymodel.h"
#include "danhmuctienich.h"
#include "kd_createupdatephukienoption.h"
#include "notifier.h"
#include "phukienoption.h"
#include "headerstate.h"
#include "loadfailure.h"

#include <QAction>
#include <QDebug>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

QString KD_PhuKienOption::listStatement()
{
    // The LEFT JOIN keeps an accessory whose DVTID matches no unit, with an empty unit column.
    // Column 0 is the key that delete reads back by position.
    return QStringLiteral("SELECT PHU_KIEN_OPTION.PHUKIENID, PHU_KIEN_OPTION.TEN,DVT.TEN,"
                          "FORMAT(PHU_KIEN_OPTION.GIA_BAN,0),FORMAT(PHU_KIEN_OPTION.GIA_NHAP,0) "
                          "FROM PHU_KIEN_OPTION LEFT JOIN DVT on DVT.DVTID = PHU_KIEN_OPTION.DVTID");
}

KD_PhuKienOption::KD_PhuKienOption(QWidget *parent)
    : QDialog(parent)
{
    // connectSlotsByName below matches slot names against these object names, so renaming
    // "toolButton", "tableView" or "buttonBox" silently disconnects their slots.
    setObjectName(QStringLiteral("KD_PhuKienOption"));
    setWindowTitle(QStringLiteral("Danh mục phụ kiện option"));
    resize(644, 356);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_toolButton = new QToolButton(this);
    m_toolButton->setObjectName(QStringLiteral("toolButton"));
    m_toolButton->setText(QStringLiteral("+"));
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_toolButton);
    layout->addWidget(m_tableView);
    layout->addWidget(m_buttonBox);
    // Only rejected is connected by hand; accepted reaches on_buttonBox_accepted through the name
    // match.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This must run after every setObjectName above, or the named slots stay unconnected.
    QMetaObject::connectSlotsByName(this);

    m_model = new SqlListModel(this);
    // The first query runs before the load check, so refuseUnlessRead gets this model's result.
    lamMoi();
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục phụ kiện option"), {m_model});

    m_menu = new QMenu(this);
    m_xoa = new QAction(QStringLiteral("Xóa"), this);
    m_menu->addAction(m_xoa);
    // The record object is only used by xoa, to remove a row by its code.
    m_record = std::make_unique<PhuKienOption>();

    m_proxy = new CustomProxyModel(this);
    // Code, name and unit (columns 0 to 2) are centred; the two prices in columns 3 and 4 are
    // right-aligned.
    for (int column = 0; column <= 2; ++column)
        m_proxy->columnAlignment->insert(column, Qt::AlignHCenter | Qt::AlignVCenter);
    m_proxy->columnAlignment->insert(3, Qt::AlignRight | Qt::AlignVCenter);
    m_proxy->columnAlignment->insert(4, Qt::AlignRight | Qt::AlignVCenter);
    m_proxy->setSourceModel(m_model);
    m_tableView->setModel(m_proxy);

    // The header texts follow the column order of listStatement: code, name, unit, selling price,
    // purchase price.
    const QStringList headers = {QStringLiteral("Mã"), QStringLiteral("Tên"), QStringLiteral("DVT"),
                                 QStringLiteral("Giá bán"), QStringLiteral("Giá nhập")};
    for (int column = 0; column < headers.size(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, headers.at(column));
    fitColumnsOnce(m_tableView);
    // Only the vertical header gets the custom menu, so "Xóa" is reached by right-clicking a row
    // header.
    m_tableView->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &KD_PhuKienOption::customMenuRequested);
    connect(m_xoa, &QAction::triggered, this, &KD_PhuKienOption::xoa);
}

KD_PhuKienOption::~KD_PhuKienOption()
{
}

void KD_PhuKienOption::lamMoi()
{
    Sql::setQuery(m_model, listStatement());
    // A failed query is only logged here; the view keeps whatever the model now holds.
    if (m_model->lastError().isValid())
        qDebug() << "khong the doc danh muc phu kien" << m_model->lastError().text();
    fitColumnsOnce(m_tableView);
}

void KD_PhuKienOption::moTrinhSua(const QString &ma)
{
    // An empty code opens the editor for a new accessory, and a code opens that accessory. exec
    // blocks until the editor closes, and the list is queried again only on Accepted.
    KD_CreateUpdatePhuKienOption editor(ma, this);
    if (editor.exec() == QDialog::Accepted)
        lamMoi();
}

void KD_PhuKienOption::on_toolButton_clicked()
{
    moTrinhSua(QString());
}

void KD_PhuKienOption::on_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The row of the clicked index is read from m_model by its PHUKIENID field, not by column
    // position.
    moTrinhSua(m_model->record(index.row()).value(QStringLiteral("PHUKIENID")).toString());
}

void KD_PhuKienOption::customMenuRequested(const QPoint &pos)
{
    // popup returns at once, so the row under the click becomes current before the user can pick
    // "Xóa". That matters because xoa reads currentIndex.
    m_menu->popup(m_tableView->viewport()->mapToGlobal(pos));
    m_tableView->setCurrentIndex(m_tableView->indexAt(pos));
}

void KD_PhuKienOption::xoa()
{
    const QModelIndex current = m_tableView->currentIndex();
    if (!current.isValid())
        return;
    const QString ma = m_model->index(current.row(), 0).data().toString();
    // An accessory attached to a quotation or a proposal stays.
    QString loi;
    // A positive count means the accessory is still used and gets the referenced-row text. A
    // negative count goes with the error text in loi. Only zero lets removal proceed.
    const int n = countReferences({{QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("PHUKIENID")},
                                   {QStringLiteral("HD_DNGB_CHI_TIET_DINH_KEM"), QStringLiteral("PHUKIENID")}},
                                  ma, &loi);
    if (n != 0) {
        Notifier::information(this, QStringLiteral("Thông tin"),
                              n > 0 ? referencedRowText() : QStringLiteral("Khong the xoa ") + loi);
        return;
    }
    // On success the list is queried again. On failure the record's error text is shown and the
    // list stays as it was.
    if (m_record->remove(ma)) {
        lamMoi();
        return;
    }
    Notifier::warning(this, QStringLiteral("Warning"), QStringLiteral("Khong the xoa ") + m_record->error);
}

void KD_PhuKienOption::on_buttonBox_accepted()
{
    accept();
}
