#pragma once
#include <QString>

class QDate;
class QWidget;

// The attendance lock and the attendance right. Every road that writes a
// period's attendance (the imports, "Xử lý thô", the row and department
// deletes, the detail dialog's saves, the leave correction) checks them where
// it writes, not only by the enabled state of its button: a window left open
// past the 29th, a user whose rights changed, or a slot reached from code
// must find the period as locked as the buttons show it.
namespace KhoaChamCong {

// The day the lock is judged on: today by the computer's clock (a test sets
// its own).
extern QDate (*homNay)();

// With the pay right ("xemTinhLuong") always open; otherwise open only for the
// current period and up to the 29th of the month.
bool moKhoa(bool quyenLuong, bool laKyHienTai, int ngayTrongThang);
// The same for the logged-in user, period kyId (kyHienTai being the current
// one) and homNay().
bool moKhoa(int kyId);

// The box "Đã chốt" (parent: parent).
void baoDaChot(QWidget *parent);
// Whether period kyId may be written now; otherwise the box "Đã chốt".
bool yeuCauMoKhoa(int kyId, QWidget *parent);

// Whether the user's attendance list ("chamCong") names the employee's
// current department; otherwise a box says why (no right, or the department
// could not be read) and the result is false. viec names the work for the box.
bool yeuCauNhanVien(const QString &nhanVienId, QWidget *parent, const QString &viec);

} // namespace KhoaChamCong
