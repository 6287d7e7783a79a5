/*
 * Shows every HOP_DONG_MUA_XE row in a tree through a list model filled once in the constructor,
 * and the widget is refused when the list cannot be read. A double-click opens a modal progress
 * dialog that receives nothing about the clicked row.
 */
#include "kd_bangtiendohopdong.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "ui_kd_bangtiendohopdong.h"

#include "kd_formtiendohopdong.h"
#include "loadfailure.h"

#include <QSqlQueryModel>

KD_BangTienDoHopDong::KD_BangTienDoHopDong(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KD_BangTienDoHopDong)
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    Sql::setQuery(m_model, QStringLiteral("select * from HOP_DONG_MUA_XE"));
    ui->treeView->setModel(m_model);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách tiến độ hợp đồng"), {m_model});
}

KD_BangTienDoHopDong::~KD_BangTienDoHopDong()
{
}

void KD_BangTienDoHopDong::on_treeView_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
    kd_Formtiendohopdong dialog(nullptr);
    dialog.exec();
}
