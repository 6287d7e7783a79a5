#include "dv_phieuchung.h"
#include "sqllistmodel.h"
#include "dataaccess.h"

#include <QDebug>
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
    // A save whose answer was lost is known stored or not before anything
    // of this one is written.
    if (!cho.settle(parent, tieuDePhieu, dauPhieu))
        return false;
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
    for (const BangDong &b : bang) {
        int dong = -1;
        if (!cho.write(b.model, &dong)) {
            const QSqlError why = b.model->lastError();
            qWarning().noquote() << "line table" << b.model->tableName() << "row" << dong + 1 << "not written:" << why.text();
            tx.rollback();
            // The line as the clerk counts them, the server's words in the log.
            const QString dongLoi = dong >= 0 ? QStringLiteral(", dòng %1").arg(dong + 1) : QString();
            // A line another window changed is not saved again as it is:
            // the document is opened again.
            Notifier::critical(parent, tieuDeDong,
                               QStringLiteral("Lỗi cập nhật ") + b.ten + dongLoi + QStringLiteral(": ")
                                   + (isRowGone(why) ? why.databaseText()
                                                           + QStringLiteral("\n\nChưa có gì của phiếu được lưu.")
                                                     : DQReconnect::userText(why) + chuaLuu));
            return false;
        }
    }
    if (ghiThem && !ghiThem(&loi)) {
        tx.rollback();
        Notifier::warning(parent, tieuDePhieu, loi + chuaLuu);
        return false;
    }
    switch (cho.commit(tx, &loi)) {
    case SaveJournal::Stored:
        cho.stored(parent, tieuDePhieu);
        return true;
    case SaveJournal::Unknown:
        Notifier::warning(parent, tieuDePhieu, dauPhieu + SaveJournal::unknownText());
        return false;
    case SaveJournal::NotStored:
        break;
    }
    Notifier::warning(parent, tieuDePhieu, dauPhieu + loi + chuaLuu);
    return false;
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
