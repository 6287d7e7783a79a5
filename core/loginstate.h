#pragma once

#include <QJsonArray>
#include <QString>

#include <memory>

#include "thamso.h"

// Who is logged in, with what rights and which system parameters. Empty or
// null before the first login; replaced as a whole by every successful login
// check and left untouched by a refused one. GUI thread only.

// Login name as the user typed it.
extern QString tenDangNhap;
// The user's display name (TEN_NV).
extern QString hoTenNguoiDung;
// One rights object per permission group of the user, in the order read.
extern std::unique_ptr<QJsonArray> danhSachQuyen;
// The system parameters (THAM_SO).
extern std::unique_ptr<ThamSo> thamSo;
