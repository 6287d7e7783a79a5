#include "kd_hosophanboxe.h"
#include "ui_kd_hosophanboxe.h"

#include <QSqlQueryModel>

KD_HoSoPhanBoXe::KD_HoSoPhanBoXe(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KD_HoSoPhanBoXe)
{
    ui->setupUi(this);
    m_model = new QSqlQueryModel(this);
    m_model->setQuery(QStringLiteral("select * from CHI_TIET_GIAO_XE"), QSqlDatabase::database());
    ui->treeView->setModel(m_model);
}

KD_HoSoPhanBoXe::~KD_HoSoPhanBoXe()
{
}
