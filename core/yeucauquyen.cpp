#include "yeucauquyen.h"

#include "permissions.h"

#include <QDebug>
#include <QMessageBox>

bool yeuCauQuyen(const QString &key, QWidget *parent, const QString &viec)
{
    if (hasPermission(key))
        return true;
    qDebug() << "Khong co quyen" << key;
    QMessageBox::warning(parent, QStringLiteral("Không có quyền"),
                         QStringLiteral("Tài khoản của bạn không có quyền %1 (cần quyền \"%2\").").arg(viec, key),
                         QMessageBox::Ok);
    return false;
}
