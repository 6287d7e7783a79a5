#pragma once

class QLabel;
class QStatusBar;

// The two permanent labels of a desk's status bar: the connection
// ("labelKetNoi", empty; it says when the connection is lost and back, see
// ConnectionWatch::follow) and then the user ("labelNguoiDung", "Bạn chưa
// đăng nhập" until someone logs in). Both are children of the bar's window.
struct NhanDangNhap
{
    QLabel *ketNoi = nullptr;
    QLabel *nguoiDung = nullptr;
};

NhanDangNhap themNhanDangNhap(QStatusBar *bar);
