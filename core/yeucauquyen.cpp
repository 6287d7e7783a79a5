/*
 * Guards an action on the logged-in user's rights. A held right returns true with no box. A
 * missing one logs the key, shows a warning box naming the action and the needed key, and returns
 * false. The department checks name the attendance key for list 0 and the staff-list key for any
 * other list value.
 */
#include "yeucauquyen.h"

#include "notifier.h"
#include "permissions.h"

#include <QDebug>

namespace {

bool tuChoi(const QString &key, QWidget *parent, const QString &viec)
{
    qDebug() << "Khong co quyen" << key;
    Notifier::warning(parent, QStringLiteral("Không có quyền"),
                      QStringLiteral("Tài khoản của bạn không có quyền %1 (cần quyền \"%2\").").arg(viec, key));
    return false;
}

bool tuChoiDanhSach(int list, QWidget *parent, const QString &viec)
{
    return tuChoi(QLatin1String(list == 0 ? RightsDocument::chamCong : RightsDocument::danhSach), parent, viec);
}

} // namespace

bool yeuCauQuyen(const QString &key, QWidget *parent, const QString &viec)
{
    if (hasPermission(key))
        return true;
    return tuChoi(key, parent, viec);
}

bool yeuCauPhongBan(int list, QWidget *parent, const QString &viec)
{
    if (!departmentsByRight(list).isEmpty())
        return true;
    return tuChoiDanhSach(list, parent, viec);
}

bool yeuCauPhongBan(int list, const QString &phongBanId, QWidget *parent, const QString &viec)
{
    // An empty department id is refused before the list is looked at.
    if (!phongBanId.isEmpty() && departmentsByRight(list).contains(phongBanId))
        return true;
    return tuChoiDanhSach(list, parent, viec);
}
