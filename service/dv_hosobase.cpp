/*
 * Builds and drives every register. setUp stores the setup, builds the widgets by hand, connects
 * the on_* slots by name, puts the display proxy over the list model and runs the default
 * condition. runCondition fills the template's %1 and keeps the statement and values, so rerun can
 * repeat them, read every row and set up the columns. searchCondition turns the typed text into
 * bound LIKE terms. openDocument runs the subclass's dialog modally, then re-reads the list so it
 * shows what the dialog changed.
 */
#include "dv_hosobase.h"
#include "sqllistmodel.h"

#include "customproxymodel.h"
#include "dataaccess.h"
#include "gridformat.h"
#include "loadfailure.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

DV_HoSoBase::DV_HoSoBase(QWidget *parent)
    : QWidget(parent)
    , m_model(new SqlListModel(this))
    , m_proxy(new CustomProxyModel(this))
{
}

DV_HoSoBase::~DV_HoSoBase() = default;

void DV_HoSoBase::setUp(const Setup &setup)
{
    // Stored first, since runCondition, setUpColumns and searchCondition all read m_setup.
    m_setup = setup;
    // A name set before setUp is kept.
    if (objectName().isEmpty())
        setObjectName(setup.objectName);
    resize(805, 365);
    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.horizontalLayout = new QHBoxLayout;
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.lineEdit = new QLineEdit(this);
    ui.lineEdit->setObjectName(QStringLiteral("lineEdit"));
    ui.horizontalLayout->addWidget(ui.lineEdit);
    ui.pushButton = new QPushButton(this);
    ui.pushButton->setObjectName(QStringLiteral("pushButton"));
    ui.horizontalLayout->addWidget(ui.pushButton);
    ui.verticalLayout->addLayout(ui.horizontalLayout);
    ui.toolButtonTaoPhieuBg = new QToolButton(this);
    ui.toolButtonTaoPhieuBg->setObjectName(QStringLiteral("toolButtonTaoPhieuBg"));
    ui.verticalLayout->addWidget(ui.toolButtonTaoPhieuBg);
    ui.tableViewHoSo = new QTableView(this);
    ui.tableViewHoSo->setObjectName(QStringLiteral("tableViewHoSo"));
    ui.verticalLayout->addWidget(ui.tableViewHoSo);

    setWindowTitle(setup.title);
    ui.lineEdit->setPlaceholderText(setup.placeholder);
    ui.pushButton->setText(QStringLiteral("Tìm"));
    ui.toolButtonTaoPhieuBg->setText(QStringLiteral("+"));

    // It matches slot names to the object names given above, so it must come after every widget is
    // built and named.
    QMetaObject::connectSlotsByName(this);

    for (int c : setup.rawColumns)
        m_proxy->rawColumns->insert(c, true);
    for (int c : setup.rightAligned)
        m_proxy->columnAlignment->insert(c, int(Qt::AlignRight | Qt::AlignVCenter));
    // The proxy's maps are filled before it gets its source, and the view gets the proxy, never
    // the bare model.
    m_proxy->setSourceModel(m_model);
    ui.tableViewHoSo->setModel(m_proxy);
    // With no default condition, m_sql stays empty: rerun returns false and the table stays empty
    // until the first search.
    if (!setup.defaultCondition.isEmpty())
        runCondition(setup.defaultCondition);
    else
        setUpColumns();
}

bool DV_HoSoBase::runCondition(const QString &condition, const QVariantList &values)
{
    // The condition text goes into the statement as it is, and only the values are bound;
    // "HOAN_TAT = false" gives "... WHERE HOAN_TAT = false".
    m_sql = m_setup.sqlTemplate.arg(condition);
    m_values = values;
    return rerun();
}

bool DV_HoSoBase::rerun()
{
    // Nothing has been run yet.
    if (m_sql.isEmpty())
        return false;
    // A list read on a connection the server dropped is read again on the
    // reopened one; one that cannot be read keeps the rows it shows.
    QString loi;
    const bool ok = Sql::setQueryOrKeep(m_model, m_sql, m_values, &loi);
    if (!ok)
        qDebug() << objectName() << "statement refused:" << loi;
    // Every row is fetched, not just the model's first batch, so the table always holds the whole
    // list.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    setUpColumns();
    return ok;
}

void DV_HoSoBase::setUpColumns()
{
    // A refused statement leaves no columns and the header forgets its
    // set-up; the next one that returns them gets it again. Between two
    // statements with columns the set-up stays: made again, every header
    // text would have the table size its columns to their contents anew.
    QStringList headers;
    // Headers are placed by column index with gaps left empty: columns 1 and 2 give ["", "Số
    // phiếu", "Ngày lập"].
    for (const Column &c : m_setup.columns) {
        while (headers.size() <= c.column)
            headers << QString();
        headers[c.column] = c.header;
    }
    if (!setHeadersOnce(m_model, headers, m_columnsSetUp))
        return;
    if (m_setup.hideKey)
        ui.tableViewHoSo->hideColumn(0);
    for (const Column &c : m_setup.columns)
        if (c.column < m_model->columnCount())
            ui.tableViewHoSo->horizontalHeader()->setSectionResizeMode(c.column, c.mode);
}

QString DV_HoSoBase::searchCondition(const QString &text, QVariantList &values) const
{
    QStringList terms;
    for (const QString &c : m_setup.searchColumns) {
        // One term and one value per column, so the values stay in step with the ? marks: "29A"
        // over BIEN_SO and TEN_KH gives "BIEN_SO like ? or TEN_KH like ?" with "%29A%" twice;
        // empty text binds "%%".
        terms << c + QStringLiteral(" like ?");
        values << QVariant(QLatin1Char('%') + text + QLatin1Char('%'));
    }
    const QString joined = terms.join(QStringLiteral(" or "));
    // Without searchKeepsDefault the default is dropped, any "order by" in it included, so search
    // results come in no set order.
    if (m_setup.searchKeepsDefault && !m_setup.defaultCondition.isEmpty())
        return m_setup.defaultCondition + QStringLiteral(" and (") + joined + QLatin1Char(')');
    return joined;
}

void DV_HoSoBase::on_lineEdit_returnPressed()
{
    QVariantList values;
    const QString condition = searchCondition(ui.lineEdit->text(), values);
    runCondition(condition, values);
}

void DV_HoSoBase::on_pushButton_clicked()
{
    on_lineEdit_returnPressed();
}

void DV_HoSoBase::on_toolButtonTaoPhieuBg_clicked()
{
    openDocument(QString());
}

void DV_HoSoBase::on_tableViewHoSo_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Reads column 0 of the clicked row, the hidden key column.
    openDocument(m_model->index(index.row(), 0).data().toString());
}

void DV_HoSoBase::openDocument(const QString &key)
{
    // A QPointer, because WA_DeleteOnClose deletes the dialog when it closes; nullptr opens
    // nothing.
    QPointer<QDialog> dialog = createDialog(key);
    if (dialog) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // A document that could not be read has said why: the list read
        // after it tells no second box in the same action.
        LoadFailure::execUnlessRefused(dialog);
    }
    // Runs after every opening, whether the dialog saved anything or not, and even when none
    // opened.
    rerun();
}
