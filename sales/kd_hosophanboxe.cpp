/*
 * Builds the allocation dialog: a SqlListModel reads every row of CHI_TIET_GIAO_XE once into the
 * tree view, and LoadFailure::refuseUnlessRead is given that model under the list's title.
 */
#include "kd_hosophanboxe.h"
#include "sqllistmodel.h"
#include "dataaccess.h"
#include "loadfailure.h"
#include "ui_kd_hosophanboxe.h"

#include <QSqlQueryModel>

KD_HoSoPhanBoXe::KD_HoSoPhanBoXe(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HoSoPhanBoXe)
{
    ui->setupUi(this);
    m_model = new SqlListModel(this);
    Sql::setQuery(m_model, QStringLiteral("select * from CHI_TIET_GIAO_XE"));
    ui->treeView->setModel(m_model);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách phân bổ xe"), {m_model});
}

KD_HoSoPhanBoXe::~KD_HoSoPhanBoXe()
{
}
