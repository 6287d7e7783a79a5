#include "dv_phieuchung.h"
#include "busycursor.h"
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
    return {QStringLiteral("Lỗi cập nhật phiếu SC"), QStringLiteral("Lỗi cập nhật phiếu SC: "),
            QStringLiteral("Lỗi thêm phiếu sửa chữa"), QStringLiteral("Không thể thêm phiếu sửa chữa: ")};
}

QString chuaLuuGi()
{
    return QStringLiteral("Chưa có gì của phiếu được lưu; mọi thứ đã nhập vẫn còn trên màn hình, xin lưu lại.");
}

namespace {

// The beginning of a save's message, set apart from the reason after it.
QString dauCau(const QString &dau)
{
    const QString t = dau.trimmed();
    return t.endsWith(QLatin1Char(':')) ? t + QLatin1Char(' ') : t + QStringLiteral(": ");
}

} // namespace

namespace {

// What a save that ran its transaction tells the clerk: nothing when it is
// stored, else one box.
struct KetQuaLuu
{
    SaveJournal::Outcome ketQua = SaveJournal::NotStored;
    QString tieuDe;
    QString noiDung;
    bool nghiemTrong = false;
};

} // namespace

bool luuTron(QWidget *parent, PendingTables &cho, const QList<BangDong> &bang, bool daLuu, const DQModel &dau,
             const QString &tieuDePhieu, const QString &dauPhieu, const QString &tieuDeDong, const TinhTong &tinhTong,
             const GhiDau &ghiDau, const GhiThem &ghiThem)
{
    const QString chuaLuu = QStringLiteral("\n\n") + chuaLuuGi();
    const QString doiNoiKhac = QStringLiteral("\n\nChưa có gì của phiếu được lưu.");
    const QString truoc = dauCau(dauPhieu);
    // A save whose answer was lost is known stored or not, and the lines it
    // stored read again, before anything of this one is written.
    if (!cho.settle(parent, tieuDePhieu, truoc))
        return false;
    // A new document that a save stored although its answer was lost is a
    // stored one from now on.
    daLuu = daLuu || cho.headerStored();
    // The figures of the lines this save stores.
    if (tinhTong)
        tinhTong();
    if (!ghiThem && daLuu && cho.nothingToWrite(dau))
        return true;
    // Until it is stored, what the window shows is asked about before it goes.
    cho.saving();

    const auto ghi = [&]() -> KetQuaLuu {
        const auto hong = [&](const QString &noiDung, const QString &tieuDe = QString(), bool nghiemTrong = false) {
            return KetQuaLuu{SaveJournal::NotStored, tieuDe.isEmpty() ? tieuDePhieu : tieuDe, noiDung, nghiemTrong};
        };
        QString loi;
        Transaction tx;
        if (!tx.ok())
            return hong(truoc + tx.errorText() + chuaLuu);
        cho.beginSave();
        // A stored document is taken from the version its window read,
        // before anything else is written; nothing of the lines before the
        // header.
        QSqlError tuChoi;
        if (daLuu && !cho.claim(&tuChoi)) {
            tx.rollback();
            return hong(truoc
                        + (isChangedElsewhere(tuChoi) ? tuChoi.databaseText() + doiNoiKhac
                                                      : DQReconnect::userText(tuChoi) + chuaLuu));
        }
        if (!ghiDau(tx, &loi)) {
            tx.rollback();
            return hong(truoc + loi + chuaLuu);
        }
        for (const BangDong &b : bang) {
            int dong = -1;
            if (!cho.write(b.model, &dong)) {
                const QSqlError why = b.model->lastError();
                qWarning().noquote() << "line table" << b.model->tableName() << "row" << dong + 1
                                     << "not written:" << why.text();
                tx.rollback();
                // The line as the clerk counts them, the server's words in
                // the log. A line another window changed is not saved again
                // as it is: the document is opened again.
                const QString dongLoi = dong >= 0 ? QStringLiteral(", dòng %1").arg(dong + 1) : QString();
                return hong(QStringLiteral("Lỗi cập nhật ") + b.ten + dongLoi + QStringLiteral(": ")
                                + (isChangedElsewhere(why) ? why.databaseText() + doiNoiKhac
                                                           : DQReconnect::userText(why) + chuaLuu),
                            tieuDeDong, true);
            }
        }
        if (ghiThem && !ghiThem(&loi)) {
            tx.rollback();
            return hong(loi + chuaLuu);
        }
        switch (cho.commit(tx, &loi)) {
        case SaveJournal::Stored:
            return KetQuaLuu{SaveJournal::Stored, QString(), QString(), false};
        case SaveJournal::Unknown:
            return KetQuaLuu{SaveJournal::Unknown, tieuDePhieu, truoc + SaveJournal::unknownText(), false};
        case SaveJournal::NotStored:
            break;
        }
        return hong(truoc + loi + chuaLuu);
    };
    // While it writes (a row another clerk's save holds is waited for a few
    // seconds), the save shows that it is busy; its box comes after.
    BusyCursor ban;
    const KetQuaLuu kq = ghi();
    ban.end();
    if (kq.ketQua == SaveJournal::Stored) {
        cho.stored(dau, parent, tieuDePhieu);
        return true;
    }
    if (kq.nghiemTrong)
        Notifier::critical(parent, kq.tieuDe, kq.noiDung);
    else
        Notifier::warning(parent, kq.tieuDe, kq.noiDung);
    return false;
}

void baoDaHoanTat(QWidget *parent, const QString &phieu)
{
    Notifier::information(parent, QStringLiteral("Phiếu đã hoàn tất"),
                          phieu + QStringLiteral(" này đã hoàn tất: những thay đổi trên phiếu không được lưu."));
}

bool hoanTatPhieu(QWidget *parent, PendingTables &cho, const QString &nut,
                  const std::function<bool(QString *loi)> &dat)
{
    OwedWrite noiLai{
        QStringLiteral("hoàn tất phiếu"),
        QStringLiteral("Lần hoàn tất phiếu trước đó (lúc đó chưa biết đã được lưu hay chưa) đã được lưu: phiếu đã "
                       "hoàn tất."),
        QStringLiteral("Phiếu chưa được hoàn tất: lần hoàn tất trước đó (lúc đó chưa biết đã được lưu hay chưa) máy "
                       "chủ không nhận được. Có thể bấm \"%1\" lại để hoàn tất phiếu.")
            .arg(nut),
        QStringLiteral("Hoàn tất phiếu")};
    // Found not stored, the order may have been completed meanwhile by
    // another write (another clerk's): it is told as it is then.
    PendingTables *phieu = &cho;
    noiLai.notStoredNow = [phieu] {
        QVariant hoanTat;
        if (!phieu->readHeldNow(QStringLiteral("HOAN_TAT"), &hoanTat) || !hoanTat.toBool())
            return QString();
        return QStringLiteral("Lần hoàn tất phiếu trước đó (lúc đó chưa biết đã được lưu hay chưa) máy chủ không nhận "
                              "được, nhưng phiếu nay đã được hoàn tất bởi một lần ghi khác (có thể người khác vừa "
                              "hoàn tất phiếu).");
    };
    return writeAloneAndTell(parent, cho, QStringLiteral("Hoàn tất phiếu"),
                             QStringLiteral("Phiếu chưa được hoàn tất: "), dat, OtherRefusal::Warning, nullptr, noiLai);
}

void baoDaLuuCungGhiChu(QWidget *parent, const QString &tieuDe)
{
    if (Notifier::toldWithActionWaiting())
        Notifier::information(parent, tieuDe, QStringLiteral("Những thay đổi trên phiếu đã được lưu."));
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
