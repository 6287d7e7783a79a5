#include "yeucauquyen.h"

#include "notifier.h"
#include "permissions.h"

#include <QDebug>

bool yeuCauQuyen(const QString &key, QWidget *parent, const QString &viec)
{
    if (hasPermission(key))
        return true;
    qDebug() << "Khong co quyen" << key;
    Notifier::warning(parent, QStringLiteral("Không có quyền"),
                      QStringLiteral("Tài khoản của bạn không có quyền %1 (cần quyền \"%2\").").arg(viec, key));
    return false;
}
