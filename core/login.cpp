#include "login.h"
#include "ui_login.h"

#include "dialog_setting.h"
#include "notifier.h"
#include "taikhoan.h"

#include <QDebug>

login::login(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::login)
    , taiKhoan(new TaiKhoan(this))
{
    ui->setupUi(this);
    ui->toolButtonCaidatSql->setVisible(false);
}

login::~login()
{
    qDebug() << "Xoa from Login";
}

void login::hienNutCaidatSql(bool visible)
{
    ui->toolButtonCaidatSql->setVisible(visible);
}

void login::on_buttonBox_accepted()
{
    const QString password = ui->password->text();
    const QString userName = ui->user->text();
    if (taiKhoan->checkLogin(userName, password)) {
        emit nvdangnhap(ui->user->text());
        accept();
        return;
    }
    Notifier::warning(this, QStringLiteral("Lỗi đăng nhập "),
                      QStringLiteral("Sai tên or mật khâu, hoặc kiểm tra lại đường truyền mạng"));
}

void login::on_toolButtonCaidatSql_released()
{
    auto *dialog = new Dialog_setting(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}
