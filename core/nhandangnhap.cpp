/*
 * Builds the desk's two status-bar labels as children of the bar's window, hands the connection
 * label to ConnectionWatch, and adds both as permanent widgets.
 */
#include "nhandangnhap.h"

#include "connectionwatch.h"

#include <QLabel>
#include <QStatusBar>

NhanDangNhap themNhanDangNhap(QStatusBar *bar)
{
    QWidget *cuaSo = bar->window();
    NhanDangNhap nhan;
    nhan.nguoiDung = new QLabel(cuaSo);
    nhan.nguoiDung->setObjectName(QStringLiteral("labelNguoiDung"));
    nhan.ketNoi = new QLabel(cuaSo);
    nhan.ketNoi->setObjectName(QStringLiteral("labelKetNoi"));
    nhan.nguoiDung->setText(QStringLiteral("Bạn chưa đăng nhập"));
    // Says so when the connection is lost and when it is back.
    ConnectionWatch::follow(nhan.ketNoi);
    // Added first, the connection label sits left of the user label.
    bar->addPermanentWidget(nhan.ketNoi, 0);
    bar->addPermanentWidget(nhan.nguoiDung, 0);
    return nhan;
}
