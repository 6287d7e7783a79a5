#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// An account of TAI_KHOAN, with the login check and the local login history
// ("app.log", SQLite, connection "sqlite", table dang_nhap).
class TaiKhoan : public QObject
{
    Q_OBJECT
public:
    explicit TaiKhoan(QObject *parent = nullptr);
    ~TaiKhoan() override;

    // Checks the name and password against TAI_KHOAN (PASSWORD() on the
    // server) joined through the user's permission groups. On success the
    // login state (tenDangNhap, hoTenNguoiDung, danhSachQuyen, thamSo) is
    // replaced and a history row written; on refusal a warning box is shown
    // and the state is left as it was. A login is also refused when THAM_SO
    // cannot be read. The history is best-effort: when "app.log" cannot be
    // written the login still succeeds.
    bool checkLogin(const QString &userName, const QString &password);

    // The latest history row as {username, ten}; empty when there is none
    // or the history cannot be opened.
    static QStringList lastLogin();

    // Name of the history file, relative to the working directory.
    static QString historyFileName();

    QString userName;
    QString password;
    QString tenNv;
    bool gioiTinh = false;
    QString diaChiNv;
    QString ghiChu;
    QString tel;
    QString soGiayUyQuyen;
    QString tenChucVu;
    bool isDuocUyQuyen = false;

signals:
    void thongBaoDangNhap(QString message, QString hoTen);
};
