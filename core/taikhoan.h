#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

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

    // Account maintenance. Passwords only ever reach the server as bound
    // values and are stored as its PASSWORD() of them. Every operation
    // returns false on failure and leaves the reason in loi().

    // Inserts this object as a new account (userName, password, tenNv,
    // gioiTinh, diaChiNv, tel).
    bool createAccount();
    // Fills the members other than userName and password from the account
    // row; false, with the object unchanged, when there is none.
    bool loadAccount(const QString &userName);
    // The user's own change: false when the old password does not match.
    bool changePassword(const QString &userName, const QString &oldPassword, const QString &newPassword);
    // The administrator's change, without the old password.
    bool resetPassword(const QString &userName, const QString &newPassword);
    bool updateNameAndPhone(const QString &userName, const QString &tenNv, const QString &tel);
    // Deletes the account and its group memberships in one transaction.
    bool deleteAccount(const QString &userName);
    // Name, phone and password together, all or nothing: the password step is
    // changePassword (checked against oldPassword) or, for an administrator,
    // resetPassword.
    bool capNhatTaiKhoan(const QString &userName, const QString &tenNv, const QString &tel,
                         const QString &newPassword, bool laQuanTri, const QString &oldPassword = QString());

    // Reason of the last failure, empty after a success.
    QString loi() const { return m_loi; }
    // Whether the last failure was a wrong old password.
    bool saiMatKhauCu() const { return m_saiMatKhauCu; }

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

private:
    bool tonTai(const QString &userName);
    bool thucHien(const QString &sql, const QVariantList &values, const char *tienTo, int *soDong = nullptr);

    QString m_loi;
    bool m_saiMatKhauCu = false;
};
