/*
 * Runs a finder's statements into one list model that its table view shows. on_pushButton_clicked
 * fills the subclass's sqlTemplate with the search condition and a limit of 10 and hands it to
 * runQuery. runQuery prepares the statement, binds the search pattern and the subclass's values,
 * executes it and gives the query to the model. A double-click then emits the clicked row's value
 * in the return column.
 */
#include "basefind.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "dockhimo.h"

#include <dqreconnect.h>
#include "ui_basefind.h"
#include "gridformat.h"
#include "likepattern.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

// The same name is written into the condition and bound to the pattern, so both places must agree.
const QString timPlaceholder = QStringLiteral(":tim");

} // namespace

BaseFind::BaseFind(QWidget *parent)
    : QDialog(parent), ui(new Ui::BaseFind), m_model(nullptr)
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    setWindowTitle(m_title);
    ui->tableViewDs->setModel(m_model);
    showMoneyFields(ui->tableViewDs); // the prices and totals a finder lists
    ui->lineEdit->setPlaceholderText(QString());
    // Until a subclass sets a column, a double-click yields an invalid index and sendData carries
    // an empty QVariant.
    m_returnColumn = -1;
}

BaseFind::~BaseFind() = default;

QString BaseFind::sqlTemplate()
{
    return QString();
}

void BaseFind::setTitle(const QString &title)
{
    m_title = title;
    setWindowTitle(title);
}

QString BaseFind::placeholder()
{
    return QString();
}

bool BaseFind::setQuery(const QString &sql)
{
    return Sql::setQuery(m_model, sql);
}

void BaseFind::moDanhSach(bool ok, const QString &cai)
{
    DocKhiMo docKhiMo;
    docKhiMo.danhSach(ok, m_model);
    docKhiMo.tuChoi(this, cai);
}

void BaseFind::setReturnColumn(int column)
{
    m_returnColumn = column;
}

int BaseFind::returnColumn() const
{
    return m_returnColumn;
}

QString BaseFind::searchCondition() const
{
    QStringList parts;
    for (const QString &prefix : searchColumns)
        parts << prefix + timPlaceholder;
    return parts.join(QStringLiteral(" or "));
}

bool BaseFind::runQuery(const QString &sql, const QString &text)
{
    QSqlQuery query(QSqlDatabase::database());
    query.setForwardOnly(false);
    // Preparing sends nothing to run: on a connection the server dropped it
    // is tried again on the reopened one.
    if (!query.prepare(sql) && !(DQReconnect::recover(QSqlDatabase::database(), query.lastError()) && query.prepare(sql))) {
        qDebug() << "BaseFind:" << query.lastError().text();
        m_model->setQuery(query);
        return false;
    }
    // The pattern is bound only when the statement holds the placeholder.
    if (sql.contains(timPlaceholder))
        query.bindValue(timPlaceholder, likeContainsPattern(text));
    bindValues(query);
    const bool ok = Sql::exec(query);
    // The model takes the query whether or not it ran.
    m_model->setQuery(query);
    return ok;
}

void BaseFind::bindValues(QSqlQuery &)
{
}

void BaseFind::on_pushButton_clicked()
{
    const QString condition = searchCondition();
    // Parentheses keep the condition's ORs from mixing with the template's other conditions; "10"
    // fills the row limit.
    const QString sql = sqlTemplate().arg(QStringLiteral("(") + condition + QStringLiteral(")"), QStringLiteral("10"));
    runQuery(sql, ui->lineEdit->text());
    qDebug() << m_model->query().lastQuery();
}

void BaseFind::on_tableViewDs_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QModelIndex cell = m_model->index(index.row(), m_returnColumn);
    emit sendData(cell.data(Qt::DisplayRole));
}

void BaseFind::on_buttonBox_accepted()
{
}
