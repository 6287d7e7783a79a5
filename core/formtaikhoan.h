#pragma once

#include <QModelIndex>
#include <QPoint>
#include <QWidget>
#include <memory>

class CustomProxyModel;
class QAction;
class QMenu;
class QSqlTableModel;
class TaiKhoan;

namespace Ui {
class FormTaiKhoan;
}

// The account window: every row of TAI_KHOAN, with adding and deleting
// accounts (right "taoTK"), resetting a user's password (right "thaiDoiTK")
// and opening a user's group assignment (right "phanQuyen").
class FormTaiKhoan : public QWidget
{
    Q_OBJECT

public:
    explicit FormTaiKhoan(QWidget *parent = nullptr);
    ~FormTaiKhoan() override;

    // Whether the logged-in user may manage accounts; otherwise shows the
    // refusal box and returns false. Openers ask before opening.
    static bool kiemTraQuyen(QWidget *parent);
    bool duocPhep() const { return m_duocPhep; }
    QSqlTableModel *model() const { return m_model; }

private slots:
    void on_pushButtonThemTaiKHoan_clicked();
    void on_tableViewTaiKhoan_doubleClicked(const QModelIndex &index);
    void on_capNhat_clicked();
    void customMenuRequested(const QPoint &pos);
    void xoaMotTaiKhoan();
    void mo_formDoiMatKhau();

private:
    QString userNameHienTai() const;

    std::unique_ptr<Ui::FormTaiKhoan> ui;
    TaiKhoan *m_taiKhoan;
    QSqlTableModel *m_model;
    CustomProxyModel *m_proxy;
    QMenu *m_menu;
    QAction *m_doiMatKhau;
    QAction *m_xoa;
    bool m_duocPhep = false;
};
