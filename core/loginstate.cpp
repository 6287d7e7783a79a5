/*
 * Defines the login state shared across the program, declared in its header.
 */
#include "loginstate.h"

QString tenDangNhap;
QString hoTenNguoiDung;
std::unique_ptr<QJsonArray> danhSachQuyen;
std::unique_ptr<ThamSo> thamSo;
