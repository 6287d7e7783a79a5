#include "dialogphongban.h"
#include "ui_dialogphongban.h"

#include "atoncetablemodel.h"

#include "dataaccess.h"
#include "idgenerator.h"
#include "loadfailure.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlTableModel>

DialogPhongBan::DialogPhongBan(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DialogPhongBan>())
{
    ui->setupUi(this);
    // Each row is written as the clerk leaves it (Qt's own strategy).
    m_model = new AtOnceTableModel<QSqlTableModel>(this);
    ui->tableView->setModel(m_model);
    Sql::setTable(m_model, QStringLiteral("PHONG_BAN"));
    Sql::select(m_model);
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh sách phòng ban"), {m_model});
}

DialogPhongBan::~DialogPhongBan() = default;

void DialogPhongBan::on_pushButton_clicked()
{
    m_query.prepare(QStringLiteral("insert into PHONG_BAN(PHONGBANID, TEN_PHONG_BAN) values(:phongBanID,:tenPB)"));
    // Two users adding at once may take the same key: the second tries the
    // next one once more.
    for (int lan = 0; lan < 2; ++lan) {
        IdGenerator sinhMa;
        m_query.bindValue(0, sinhMa.nextCode(QStringLiteral("PHONG_BAN"), QStringLiteral("PB")));
        m_query.bindValue(1, ui->lineEditTenPB->text());
        if (Sql::exec(m_query)) {
            Sql::select(m_model);
            return;
        }
        if (!isDuplicateKeyError(m_query.lastError()))
            break;
    }
    qDebug() << "Khong the tao phong ban moi" << m_query.lastError().text();
}
