/*
 * Fills a vehicle-picking dialog from the database and returns the plate of a chosen row. The
 * constructor runs an empty search and hands its outcome and the model to DocKhiMo. The search
 * button runs tim again with the typed text, and a double-click emits the plate and accepts.
 */
#include "chonxesc.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_chonxesc.h"
#include "likepattern.h"
#include "dockhimo.h"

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
    // Nothing to choose from while the list cannot be read.
    DocKhiMo docKhiMo;
    docKhiMo.danhSach(tim(QString()), m_model);
    docKhiMo.tuChoi(this, QStringLiteral("danh sách xe sửa chữa"));
    ui->tableViewKh->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

ChonXeSC::~ChonXeSC() = default;

bool ChonXeSC::tim(const QString &text)
{
    QSqlQuery query(QSqlDatabase::database());
    // With the LEFT JOIN a vehicle without a customer row still comes back, but its null name
    // never matches LIKE, so it shows only when its plate matches.
    query.prepare(tr("SELECT XE_SUA_CHUA.`BIEN_SO`,SO_KHUNG,SO_MAY,KHACH_HANG.KHID,KHACH_HANG.TEN,"
                     "KHACH_HANG.DIA_CHI_CHI_TIET,KHACH_HANG.DIEN_THOAI FROM `XE_SUA_CHUA` LEFT JOIN KHACH_HANG on "
                     "KHACH_HANG.KHID = XE_SUA_CHUA.KHID WHERE KHACH_HANG.TEN LIKE :ten OR XE_SUA_CHUA.BIEN_SO LIKE "
                     ":bienso limit 500"));
    const QString pattern = likeContainsPattern(text);
    query.bindValue(QStringLiteral(":ten"), pattern);
    query.bindValue(QStringLiteral(":bienso"), pattern);
    const bool ok = Sql::exec(query);
    m_model->setQuery(query);
    return ok;
}

void ChonXeSC::on_pushButtonTim_clicked()
{
    tim(ui->lineEdit->text());
}

void ChonXeSC::on_tableViewKh_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Column 0 is BIEN_SO in the SELECT, so the plate is read from the clicked row whichever cell
    // was clicked.
    emit chonSeSC(m_model->index(index.row(), 0).data(Qt::DisplayRole).toString());
    accept();
}
