/*
 * Lists the employees whose current contract ends within 15 days of today or has already ended.
 * The list is read once into a query model when the dialog is built and shown in a tree view with
 * four named columns.
 */
#include "dialoghopdongexpired.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_dialoghopdongexpired.h"
#include "loadfailure.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlQueryModel>

DialogHopDongExpired::DialogHopDongExpired(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogHopDongExpired>())
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    setWindowTitle(QStringLiteral("Những hợp đồng sắp hết hạn"));
    QSqlQuery q;
    // The zero date marks no end date and is left out, and ordering by days left puts the ends
    // furthest in the past first.
    q.prepare(QStringLiteral("select NHANVIENID,ID_HOP_DONG_HT,HO_VA_TEN,DATE_FORMAT(HET_HAN_HD,'%d/%m/%Y') from "
                             "NHAN_VIEN where HET_HAN_HD <= :gioiHan and HET_HAN_HD != '0000-00-00' "
                             "order by DATEDIFF(HET_HAN_HD,NOW())"));
    q.bindValue(QStringLiteral(":gioiHan"), ngayGioiHan(QDate::currentDate()));
    Sql::exec(q);
    m_model->setQuery(q);
    const char *const dau[] = {"Mã NV", "Mã Hợp Đồng", "Tên Nhân Viên", "Ngày hết hạn HĐ"};
    for (int c = 0; c < 4; ++c)
        m_model->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(dau[c]), Qt::EditRole);
    ui->treeView->setModel(m_model);
    ui->treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách hợp đồng sắp hết hạn"), {m_model});
}

DialogHopDongExpired::~DialogHopDongExpired() = default;

QString DialogHopDongExpired::ngayGioiHan(const QDate &homNay)
{
    // The bound is inclusive: with <= in the query, a contract ending exactly 15 days from today
    // is listed.
    return homNay.addDays(15).toString(QStringLiteral("yyyy-M-d"));
}
