/*
 * Decides whether the timekeeping of a pay period may still be edited and warns the user when it
 * may not. The three-argument moKhoa holds the rule. moKhoa(int) feeds it the payroll permission,
 * whether the period is the current one, and today's day of the month, and yeuCauMoKhoa adds the
 * warning. yeuCauNhanVien instead checks the employee's department through yeuCauPhongBan.
 */
#include "khoachamcong.h"

#include "calendarstate.h"
#include "dataaccess.h"
#include "loadfailure.h"
#include "notifier.h"
#include "permissions.h"
#include "yeucauquyen.h"

#include <QDate>

namespace KhoaChamCong {

// This is where the lock rule gets today's date; reassigning the pointer fixes the date the rule
// sees.
QDate (*homNay)() = &QDate::currentDate;

bool moKhoa(bool quyenLuong, bool laKyHienTai, int ngayTrongThang)
{
    if (quyenLuong)
        return true;
    if (!laKyHienTai)
        return false;
    // Without the permission, the current period stays open through day 29 and closes on day 30 or
    // 31.
    return ngayTrongThang <= 29;
}

bool moKhoa(int kyId)
{
    return moKhoa(hasPermission(QLatin1String(PermissionKeys::xemTinhLuong)), kyId == kyHienTai, homNay().day());
}

void baoDaChot(QWidget *parent)
{
    Notifier::warning(parent, QStringLiteral("Đã chốt"),
                      QStringLiteral("Bạn không thể sửa được thông tin chấm công nữa. Bạn hãy liên hệ trưởng "
                                     "phòng nhân sự để giúp đỡ"));
}

bool yeuCauMoKhoa(int kyId, QWidget *parent)
{
    if (moKhoa(kyId))
        return true;
    baoDaChot(parent);
    return false;
}

bool yeuCauNhanVien(const QString &nhanVienId, QWidget *parent, const QString &viec)
{
    QSqlQuery q(QSqlDatabase::database());
    q.setForwardOnly(true);
    if (!Sql::exec(q, QStringLiteral("select PHONGBANID from NHAN_VIEN where NHANVIENID = ?"), {nhanVienId})) {
        LoadFailure::tell(parent, QStringLiteral("phòng ban của nhân viên ") + nhanVienId,
                          LoadFailure::reason(q.lastError()));
        return false;
    }
    // An employee who is gone has no department the user may keep.
    const QString phongBan = q.next() ? Sql::text(q.value(0)) : QString();
    return yeuCauPhongBan(0, phongBan, parent, viec);
}

} // namespace KhoaChamCong
