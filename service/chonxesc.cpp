#include "chonxesc.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_chonxesc.h"
#include "likepattern.h"

#include <QDebug>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

ChonXeSC::ChonXeSC(QWidget *parent)
    : QDialog(parent), ui(new Ui::ChonXeSC), m_model(nullptr)
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    ui->tableViewKh->setModel(m_model);
    tim(QString());
    ui->tableViewKh->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    qDebug() << m_model->lastError().text();
}

ChonXeSC::~ChonXeSC() = default;

void ChonXeSC::tim(const QString &text)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(tr("SELECT XE_SUA_CHUA.`BIEN_SO`,SO_KHUNG,SO_MAY,KHACH_HANG.KHID,KHACH_HANG.TEN,"
                     "KHACH_HANG.DIA_CHI_CHI_TIET,KHACH_HANG.DIEN_THOAI FROM `XE_SUA_CHUA` LEFT JOIN KHACH_HANG on "
                     "KHACH_HANG.KHID = XE_SUA_CHUA.KHID WHERE KHACH_HANG.TEN LIKE :ten OR XE_SUA_CHUA.BIEN_SO LIKE "
                     ":bienso limit 500"));
    const QString pattern = likeContainsPattern(text);
    query.bindValue(QStringLiteral(":ten"), pattern);
    query.bindValue(QStringLiteral(":bienso"), pattern);
    Sql::exec(query);
    m_model->setQuery(query);
}

void ChonXeSC::on_pushButtonTim_clicked()
{
    tim(ui->lineEdit->text());
}

void ChonXeSC::on_tableViewKh_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    emit chonSeSC(m_model->index(index.row(), 0).data(Qt::DisplayRole).toString());
    accept();
}
