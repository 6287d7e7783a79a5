#pragma once

#include <QString>

class QWidget;

// Whether the logged-in user holds the permission key. Without it a warning
// box (parent: parent) tells the user that doing viec needs that right, and
// the result is false. Used by the forms that guard accounts and rights.
bool yeuCauQuyen(const QString &key, QWidget *parent, const QString &viec);

// Whether the user's rights name at least one department in the department
// list (0: attendance "chamCong", 1: staff lists "danhSach", as
// departmentsByRight). Without one the same warning names the list, and the
// result is false.
bool yeuCauPhongBan(int list, QWidget *parent, const QString &viec);
// The same for one department: whether the list names phongBanId.
bool yeuCauPhongBan(int list, const QString &phongBanId, QWidget *parent, const QString &viec);
