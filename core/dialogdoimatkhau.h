#pragma once

#include <QDialog>
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace Ui {
class DialogDoiMatKhau;
}

// Changes an account's display name, phone and password. The own-password
// form (laQuanTri false) asks for the old password; the administrator form,
// opened from the account window, needs the right "thaiDoiTK" instead.
// OK saves everything in one step and closes only when it worked.
class DialogDoiMatKhau : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDoiMatKhau(const QString &userName, QWidget *parent = nullptr);
    DialogDoiMatKhau(const QString &userName, bool laQuanTri, QWidget *parent = nullptr);
    ~DialogDoiMatKhau() override;

    bool laQuanTri() const { return m_laQuanTri; }
    const QString &userName() const { return m_userName; }

private slots:
    void on_buttonBox_accepted();

private:
    void khoiTao();

    std::unique_ptr<Ui::DialogDoiMatKhau> ui;
    QString m_userName;
    bool m_laQuanTri = false;
    QSqlQuery m_query;
};
