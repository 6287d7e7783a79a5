#include "dv_phieuchung.h"
#include "sqllistmodel.h"
#include "dataaccess.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>
#include <dqreconnect.h>

namespace PhieuChung {

void datHoaHong(QDoubleSpinBox *hoaHong, const HopHoaHong &hop)
{
    hoaHong->setMaximum(double(hop.toiDa));
    hoaHong->setValue(double(hop.giaTri));
}

void baoDoiSo(QWidget *parent, const QString &loaiPhieu, const QString &so)
{
    Notifier::information(parent, QStringLiteral("Số phiếu đã thay đổi"),
                          QStringLiteral("Số phiếu đã có người dùng, ") + loaiPhieu
                              + QStringLiteral(" được lưu với số ") + so);
}

void baoDaHoanTat(QWidget *parent, const QString &phieu)
{
    Notifier::information(parent, QStringLiteral("Phiếu đã hoàn tất"),
                          phieu + QStringLiteral(" này đã hoàn tất: những thay đổi trên phiếu không được lưu."));
}

bool coHangChuaXuat(QWidget *parent, QSqlQuery &q)
{
    if (!Sql::exec(q)) {
        // Unread means unknown: the order is not completed.
        Notifier::warning(parent, QStringLiteral("Hàng hóa chưa xuất"),
                          QStringLiteral("Không kiểm tra được hàng hóa chưa xuất của phiếu ")
                          + DQReconnect::userText(q.lastError()));
        return true;
    }
    // The list and its model live as long as this check.
    QDialog danhSach(parent);
    auto *chuaXuat = new SqlListModel(&danhSach);
    chuaXuat->setQuery(q);
    while (chuaXuat->canFetchMore())
        chuaXuat->fetchMore();
    if (chuaXuat->rowCount() == 0)
        return false;
    danhSach.setWindowTitle(QStringLiteral("Hàng hóa chưa xuất"));
    danhSach.setMinimumSize(300, 300);
    auto *bang = new QTableView(&danhSach);
    bang->setFixedSize(300, 300);
    bang->setModel(chuaXuat);
    auto *layout = new QVBoxLayout(&danhSach);
    layout->addWidget(bang);
    const QRect man = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    danhSach.adjustSize();
    if (man.isValid())
        danhSach.move(man.center() - danhSach.rect().center());
    danhSach.exec();
    return true;
}

namespace {
bool tenBatDauBang(const QString &ten, const QString &dau)
{
    return ten.trimmed().startsWith(dau, Qt::CaseInsensitive);
}
} // namespace

bool laNghiepVuNhap(const QString &tenNghiepVu)
{
    return tenBatDauBang(tenNghiepVu, QStringLiteral("Nhập"));
}

bool laNghiepVuXuat(const QString &tenNghiepVu)
{
    return tenBatDauBang(tenNghiepVu, QStringLiteral("Xuất"));
}

int dongNghiepVuChoPhieuXuat(const QAbstractItemModel *nghiepVu)
{
    int khongPhaiNhap = -1;
    for (int r = 0; r < nghiepVu->rowCount(); ++r) {
        const QString ten = nghiepVu->index(r, 1).data().toString();
        if (laNghiepVuXuat(ten))
            return r;
        if (khongPhaiNhap < 0 && !laNghiepVuNhap(ten))
            khongPhaiNhap = r;
    }
    return khongPhaiNhap;
}

} // namespace PhieuChung
