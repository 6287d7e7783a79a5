#include "danhmucphongban.h"
#include "ui_danhmucphongban.h"

#include "dataaccess.h"
#include "idgenerator.h"
#include "notifier.h"
#include "loadfailure.h"

#include <QSqlError>
#include <QSqlTableModel>
#include <dqreconnect.h>

DanhMucPhongBan::DanhMucPhongBan(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DanhMucPhongBan>())
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    m_model = new QSqlTableModel(this);
    Sql::setTable(m_model, QStringLiteral("PHONG_BAN"));
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    Sql::select(m_model);
    ui->tableView->setModel(m_model);
    // Without its rows the catalogue would pass for an empty one.
    LoadFailure::refuseUnlessRead(this, QStringLiteral("danh mục phòng ban"), {m_model});
}

DanhMucPhongBan::~DanhMucPhongBan() = default;

void DanhMucPhongBan::on_pushButtonThemphongBan_clicked()
{
    // A text key has no default in the database: the next "PB" key, as the
    // other department dialog makes it; a key taken meanwhile gives way to
    // the next one once.
    m_query.prepare(QStringLiteral("INSERT INTO PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) VALUES (:id, :tenPhongBan)"));
    for (int lan = 0; lan < 2; ++lan) {
        IdGenerator sinhMa;
        m_query.bindValue(QStringLiteral(":id"), sinhMa.nextCode(QStringLiteral("PHONG_BAN"), QStringLiteral("PB")));
        m_query.bindValue(QStringLiteral(":tenPhongBan"), ui->lineEdit->text());
        if (Sql::exec(m_query)) {
            ui->lineEdit->clear();
            Sql::select(m_model);
            return;
        }
        if (!isDuplicateKeyError(m_query.lastError()))
            break;
    }
    Notifier::Notice n;
    n.text = QStringLiteral("Khong the them phong ban, kiem tra lai ket noi \n")
             + DQReconnect::userText(m_query.lastError());
    Notifier::show(nullptr, n);
}

void DanhMucPhongBan::on_buttonBox_accepted()
{
    if (Sql::submitAll(m_model)) {
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi"),
                      QStringLiteral("Không thể lưu danh mục phòng ban: ")
                      + DQReconnect::userText(m_model->lastError()));
}
