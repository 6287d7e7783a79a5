#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class login;
}
class TaiKhoan;

// The login dialog: user name and password, checked by TaiKhoan::checkLogin.
// Stays open until a check succeeds; then emits nvdangnhap and is accepted.
class login : public QDialog
{
    Q_OBJECT
public:
    explicit login(QWidget *parent = nullptr);
    ~login() override;

    // Shows or hides the button that opens the connection settings.
    void hienNutCaidatSql(bool visible);

signals:
    void nvdangnhap(QString userName);
    void setThongBao(QString message);

private slots:
    void on_buttonBox_accepted();
    void on_toolButtonCaidatSql_released();

private:
    std::unique_ptr<Ui::login> ui;
    TaiKhoan *taiKhoan;
};
