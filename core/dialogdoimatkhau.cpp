/*
 * Both constructors store the account name, and the second also the administrator flag, then hand
 * over to khoiTao. khoiTao builds the form and fills in the account's name and telephone, or locks
 * every field when an administrator form lacks the right. On OK, on_buttonBox_accepted checks the
 * right again and compares the two new-password fields. It then passes everything to
 * TaiKhoan::capNhatTaiKhoan in one call; the dialog closes through accept() only when that call
 * succeeded, and otherwise stays open with a warning.
 */
#include "dialogdoimatkhau.h"
#include "ui_dialogdoimatkhau.h"

#include "dataaccess.h"
#include "loadfailure.h"
#include "notifier.h"
#include "taikhoan.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSqlError>

DialogDoiMatKhau::DialogDoiMatKhau(const QString &userName, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogDoiMatKhau)
    , m_userName(userName)
{
    khoiTao();
}

DialogDoiMatKhau::DialogDoiMatKhau(const QString &userName, bool laQuanTri, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogDoiMatKhau)
    , m_userName(userName)
    , m_laQuanTri(laQuanTri)
{
    khoiTao();
}

DialogDoiMatKhau::~DialogDoiMatKhau()
{
}

void DialogDoiMatKhau::khoiTao()
{
    // The button box's OK is not wired to accept(): on_buttonBox_accepted
    // closes the dialog itself once the change is stored.
    ui->setupUi(this);
    // The old password is asked only on the own-password form; the administrator form sends a null
    // old password instead.
    ui->lineEditOldPass->setEnabled(!m_laQuanTri);

    // Returning here skips the load, so the fields stay empty; disabling OK keeps those empty
    // values from being saved over the account.
    if (m_laQuanTri && !hasPermission(QLatin1String(PermissionKeys::thaiDoiTK))) {
        // Someone else's account is neither shown nor changed without the right.
        for (QWidget *w : {static_cast<QWidget *>(ui->lineEditTen), static_cast<QWidget *>(ui->lineEditTel),
                           static_cast<QWidget *>(ui->lineEditOldPass), static_cast<QWidget *>(ui->lineEditNewPass),
                           static_cast<QWidget *>(ui->lineEditRepass)})
            w->setEnabled(false);
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }

    if (Sql::exec(m_query, QStringLiteral("select * from TAI_KHOAN where USERNAME = :userName"), {m_userName})
        && m_query.next()) {
        ui->lineEditTen->setText(m_query.value(QStringLiteral("TEN_NV")).toString());
        ui->lineEditTel->setText(m_query.value(QStringLiteral("TEL")).toString());
    } else {
        // When the statement ran but found no row, lastError() is not valid, so nothing is refused
        // and the form opens with empty fields.
        qDebug() << "Khong the lay thong tin nhan vien dang nhap " << m_query.lastError().text();
        // Saved with the fields it could not fill, the account's name and
        // telephone would be emptied.
        if (m_query.lastError().isValid())
            LoadFailure::refuse(this, QStringLiteral("tài khoản ") + m_userName,
                                LoadFailure::reason(m_query.lastError()));
    }
}

void DialogDoiMatKhau::on_buttonBox_accepted()
{
    // The right is checked again at save time as well as when the form was built; without it
    // nothing is stored and the dialog stays open.
    if (m_laQuanTri && !yeuCauQuyen(QLatin1String(PermissionKeys::thaiDoiTK), this, QStringLiteral("thay đổi tài khoản của người khác")))
        return;
    // A mismatch stores nothing and keeps the dialog open.
    if (ui->lineEditNewPass->text() != ui->lineEditRepass->text()) {
        Notifier::warning(this, QStringLiteral("Loi"), QStringLiteral("mau khau moi khong khop! Xin kiem tra lai"));
        return;
    }
    TaiKhoan taiKhoan;
    const bool ok = taiKhoan.capNhatTaiKhoan(m_userName, ui->lineEditTen->text(), ui->lineEditTel->text(),
                                             ui->lineEditNewPass->text(), m_laQuanTri,
                                             m_laQuanTri ? QString() : ui->lineEditOldPass->text());
    if (!ok) {
        // saiMatKhauCu chooses the message: a wrong old password gets its own text saying nothing
        // changed; any other failure appends taiKhoan.loi().
        Notifier::warning(
            this, QStringLiteral("Loi khong the cap nhat mat khau."),
            taiKhoan.saiMatKhauCu()
                ? QStringLiteral("Mật khẩu cũ không đúng. Tên, điện thoại và mật khẩu chưa được thay đổi.")
                : QStringLiteral("Khong the cap nhat mat khau luc nay. xin kiem tra lai sau ") + taiKhoan.loi());
        return;
    }
    accept();
}
