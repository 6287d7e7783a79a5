#include "dv_phieuchung.h"
#include "sqllistmodel.h"
#include "dataaccess.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>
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

BangDong bangCuaTab(const QWidget *luoi, QSqlTableModel *model)
{
    // The page holding the grid is a tab of the tab widget above it.
    for (const QWidget *w = luoi; w && w->parentWidget(); w = w->parentWidget()) {
        const auto *tabs = qobject_cast<const QTabWidget *>(w->parentWidget()->parentWidget());
        const int tab = tabs ? tabs->indexOf(const_cast<QWidget *>(w)) : -1;
        if (tab >= 0)
            return {model, QStringLiteral("tab ") + tabs->tabText(tab)};
    }
    return {model, QStringLiteral("tab")};
}

LoiLuu loiDonHang()
{
    return {QStringLiteral("Lỗi cập nhật phiếu SC"), QStringLiteral("Lỗi cập nhật phiếu SC "),
            QStringLiteral("Lỗi thêm phiếu sửa chữa"), QStringLiteral("Không thể thêm phiếu báo giá ")};
}

QString chuaLuuGi()
{
    return QStringLiteral("Chưa có gì của phiếu được lưu; mọi thứ đã nhập vẫn còn trên màn hình, xin lưu lại.");
}

bool luuTron(QWidget *parent, PendingTables &cho, const QList<BangDong> &bang, const QString &tieuDePhieu,
             const QString &dauPhieu, const QString &tieuDeDong, const GhiDau &ghiDau, const GhiThem &ghiThem)
{
    const QString chuaLuu = QStringLiteral("\n\n") + chuaLuuGi();
    QString loi;
    if (!cho.take(&loi)) {
        Notifier::warning(parent, tieuDePhieu, dauPhieu + loi + chuaLuu);
        return false;
    }
    Transaction tx;
    if (!tx.ok()) {
        Notifier::warning(parent, tieuDePhieu, dauPhieu + tx.errorText() + chuaLuu);
        return false;
    }
    // Nothing of the lines is written before the header is.
    if (!ghiDau(tx, &loi)) {
        tx.rollback();
        Notifier::warning(parent, tieuDePhieu, dauPhieu + loi + chuaLuu);
        return false;
    }
    for (int i = 0; i < bang.size(); ++i) {
        if (!Sql::submitAll(bang.at(i).model)) {
            loi = DQReconnect::userText(bang.at(i).model->lastError());
            tx.rollback();
            cho.putBack(i + 1);
            Notifier::critical(parent, tieuDeDong,
                               QStringLiteral("Lỗi cập nhật ") + bang.at(i).ten + QLatin1Char(' ') + loi + chuaLuu);
            return false;
        }
    }
    if (ghiThem && !ghiThem(&loi)) {
        tx.rollback();
        cho.putBack(bang.size());
        Notifier::warning(parent, tieuDePhieu, loi + chuaLuu);
        return false;
    }
    if (!tx.commit()) {
        cho.putBack(bang.size());
        Notifier::warning(parent, tieuDePhieu, dauPhieu + tx.errorText() + chuaLuu);
        return false;
    }
    return true;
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
