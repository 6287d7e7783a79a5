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
    // Closing the settings dialog comes back here; it never ends the run.
    Dialog_setting dialog(this);
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    const int result = dialog.exec();
    show();
    raise();
    activateWindow();
    // The button shows only in a run that could not connect: the main window
    // stays out of it, the saved settings count from the next start.
    if (result == QDialog::Accepted && ui->toolButtonCaidatSql->isVisible())
        Notifier::information(this, QStringLiteral("Cài đặt"),
                              QStringLiteral("Đã lưu cài đặt kết nối. Vui lòng khởi động lại chương trình."));
}
