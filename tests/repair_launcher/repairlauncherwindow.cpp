#include "repairlauncherwindow.h"

#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "dv_xuattamnokhach.h"
#include "dqwhere.h"
#include "phieubaogia.h"
#include "notifier.h"
#include "loginstate.h"
#include "thamso.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

// Return typed into a field, as the keyboard gives it.
void goReturn(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

RepairLauncherWindow::RepairLauncherWindow(const QString &viec, const QStringList &thamSo, QWidget *parent)
    : QMainWindow(parent)
    , m_viec(viec)
    , m_thamSo(thamSo)
{
    setWindowTitle(QStringLiteral("Torvo - Dịch vụ (thử): ") + viec);
    setCentralWidget(new QLabel(QStringLiteral("Cửa sổ thử của bàn dịch vụ"), this));
}

void RepairLauncherWindow::capnhatPhanQuyen(QString userName)
{
    qDebug() << "repair_launcher: dang nhap" << userName;
    // As the service main window does when it opens.
    if (thamSo)
        thamSo->khoHienTai = QStringLiteral("1");
    if (m_viec == QLatin1String("banvt"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::kichBanBanVT);
    else if (m_viec == QLatin1String("kho"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::kichBanKho);
    else
        QTimer::singleShot(0, this, m_viec == QLatin1String("kichban") ? &RepairLauncherWindow::kichBan
                                                                        : &RepairLauncherWindow::moPhieu);
}

void RepairLauncherWindow::moPhieu()
{
    auto *dlg = new DV_PhieuSC(m_thamSo.value(0), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
}

void RepairLauncherWindow::chup(DV_PhieuSC *dlg, const QString &ten)
{
    QApplication::processEvents();
    const QString path = QDir(m_thamSo.value(0)).filePath(ten + QStringLiteral(".png"));
    dlg->grab().save(path);
    qInfo() << "repair_launcher: anh" << path;
}

void RepairLauncherWindow::kichBan()
{
    QDir().mkpath(m_thamSo.value(0));
    // Every box is written out and answered as its default button would be.
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    });

    auto *dlg = new DV_PhieuSC(QString(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    chup(dlg, QStringLiteral("1_moi"));

    auto *bienSo = con<QLineEdit>(dlg, "lineEditBienSoXe");
    bienSo->setText(QStringLiteral("29C-123.45"));
    goReturn(bienSo);
    con<QComboBox>(dlg, "comboBoxLoaiCv")->setCurrentIndex(0);
    con<QSpinBox>(dlg, "spinBoxSoKmCu")->setValue(90150);
    con<QSpinBox>(dlg, "spinBoxSoKmHt")->setValue(95200);
    con<QTextEdit>(dlg, "textEditYeuCauKH")->setPlainText(QStringLiteral("Bảo dưỡng 95.000 km, sơn lại cửa cabin"));

    // One line per tab, the cells written as the cell editors write them.
    struct Dong
    {
        const char *nut;
        const char *bang;
        QList<QPair<int, QVariant>> o;
    };
    const QList<Dong> dong{
        {"toolButtonInsert", "tableViewVTPTGC", {{2, "SC01"}, {3, "VT0001"}}},
        {"toolButtonThemCongLd", "tableViewCld", {{2, "SC01"}, {3, "CLD002"}, {9, "TO01"}}},
        {"toolButtonThemCldDong", "tableViewCldDong", {{2, "SC01"}, {3, "TO02"}, {4, "DS002"}}},
        {"toolButtonThemVtd", "tableViewVtDong", {{3, "VT0002"}}},
        {"toolButtonThemCldSon", "tableViewCldSon", {{2, "SC01"}, {3, "TO02"}, {4, "DS001"}}},
        {"toolButtonThemVts", "tableViewVts", {{3, "VT0001"}}},
    };
    auto *tabs = con<QTabWidget>(dlg, "tabWidget");
    for (int t = 0; t < dong.size(); ++t) {
        tabs->setCurrentIndex(t);
        con<QToolButton>(dlg, dong[t].nut)->click();
        QAbstractItemModel *m = con<QTableView>(dlg, dong[t].bang)->model();
        const int row = m->rowCount() - 1;
        for (const auto &o : dong[t].o)
            if (!m->setData(m->index(row, o.first), o.second, Qt::EditRole))
                qWarning() << "repair_launcher: khong ghi duoc o" << dong[t].bang << o.first;
    }
    tabs->setCurrentIndex(0);
    chup(dlg, QStringLiteral("2_truoc_khi_luu"));
    con<QPushButton>(dlg, "pushButtonUpdate")->click();
    for (int t = 0; t < 6; ++t) {
        tabs->setCurrentIndex(t);
        chup(dlg, QStringLiteral("3_da_luu_tab%1").arg(t + 1));
    }

    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT SOPHIEUID FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?"));
    q.addBindValue(dlg->maPhieu());
    const QString so = q.exec() && q.next() ? q.value(0).toString() : QString();
    qInfo() << "repair_launcher: so phieu" << so;
    dlg->close();

    auto *lai = new DV_PhieuSC(QString(), this);
    lai->setAttribute(Qt::WA_DeleteOnClose);
    lai->show();
    auto *soPhieu = con<QLineEdit>(lai, "lineEditSoPhieu");
    soPhieu->setText(so);
    goReturn(soPhieu);
    auto *tabsLai = con<QTabWidget>(lai, "tabWidget");
    for (int t = 0; t < 6; ++t) {
        tabsLai->setCurrentIndex(t);
        chup(lai, QStringLiteral("4_mo_lai_tab%1").arg(t + 1));
    }
    lai->close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void RepairLauncherWindow::chupWidget(QWidget *w, const QString &ten)
{
    QApplication::processEvents();
    const QString path = QDir(m_thamSo.value(0)).filePath(ten + QStringLiteral(".png"));
    w->grab().save(path);
    qInfo() << "repair_launcher: anh" << path;
}

void RepairLauncherWindow::kichBanBanVT()
{
    QDir().mkpath(m_thamSo.value(0));
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    });
    auto *dlg = new DV_PhieuBanVT(QString(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    auto *bienSo = con<QLineEdit>(dlg, "lineEditBienSoXe");
    bienSo->setText(QStringLiteral("29C-123.45"));
    goReturn(bienSo);
    QAbstractItemModel *m = con<QTableView>(dlg, "tableViewVTPTGC")->model();
    const QList<QPair<QString, int>> dong{{"VT0001", 2}, {"VT0002", 8}, {"VT0004", 1}};
    for (const auto &d : dong) {
        con<QToolButton>(dlg, "toolButtonInsert")->click();
        const int row = m->rowCount() - 1;
        m->setData(m->index(row, 4), d.second);
        if (!m->setData(m->index(row, 1), d.first))
            qWarning() << "repair_launcher: khong ghi duoc" << d.first;
    }
    con<QCheckBox>(dlg, "checkBoxCoChihoaHong")->setChecked(true);
    chupWidget(dlg, QStringLiteral("b1_ban_vt_truoc_khi_luu"));
    con<QPushButton>(dlg, "pushButtonUpdate")->click();
    chupWidget(dlg, QStringLiteral("b2_ban_vt_da_luu"));
    dlg->close();

    PhieuBaoGia bg;
    QSqlQuery q(QStringLiteral("SELECT PHIEUBAOGIAID FROM PHIEU_BAO_GIA ORDER BY SOPHIEUID LIMIT 1"));
    const QString khoa = q.next() ? q.value(0).toString() : QString();
    if (bg.load(DQWhere(QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("="), khoa))) {
        bg.locTheoPhieu(true);
        auto *sc = new DV_PhieuSC(&bg, this);
        sc->setAttribute(Qt::WA_DeleteOnClose);
        sc->show();
        con<QPushButton>(sc, "pushButtonUpdate")->click();
        auto *tabs = con<QTabWidget>(sc, "tabWidget");
        for (int t = 0; t < 6; ++t) {
            tabs->setCurrentIndex(t);
            chupWidget(sc, QStringLiteral("b3_sc_tu_bao_gia_tab%1").arg(t + 1));
        }
        sc->close();
        auto *ban = new DV_PhieuBanVT(&bg, this);
        ban->setAttribute(Qt::WA_DeleteOnClose);
        ban->show();
        con<QPushButton>(ban, "pushButtonUpdate")->click();
        chupWidget(ban, QStringLiteral("b4_ban_vt_tu_bao_gia"));
        ban->close();
    } else {
        qWarning() << "repair_launcher: khong co phieu bao gia demo";
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void RepairLauncherWindow::kichBanKho()
{
    QDir().mkpath(m_thamSo.value(0));
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    });
    auto *tam = new DV_XuatTamNoKhach(QString(), this);
    tam->setAttribute(Qt::WA_DeleteOnClose);
    tam->resize(1000, 560);
    tam->show();
    auto *so = con<QLineEdit>(tam, "lineEditMaPhieu");
    so->setText(QStringLiteral("SC17070002"));
    goReturn(so);
    // The oil filter provisionally issued, the way a click on the cell does.
    QMetaObject::invokeMethod(tam, "nhanDuLieuTuCheckBox", Q_ARG(int, 0), Q_ARG(int, 5));
    chupWidget(tam, QStringLiteral("k1_tam_no_khach_sc"));
    so->setText(QStringLiteral("PB17070001"));
    goReturn(so);
    chupWidget(tam, QStringLiteral("k2_tam_no_khach_pb"));
    tam->close();

    auto *xuat = new DV_PhieuXuat(QString(), this);
    xuat->setAttribute(Qt::WA_DeleteOnClose);
    xuat->resize(1000, 560);
    xuat->show();
    con<QComboBox>(xuat, "comboBoxKho")->setCurrentIndex(0);
    con<QComboBox>(xuat, "comboBoxNghiepVu")->setCurrentIndex(1);
    auto *ds = con<QComboBox>(xuat, "comboBoxDsPhieuDeNghi");
    ds->setCurrentIndex(ds->findText(QStringLiteral("SC17070002")));
    chupWidget(xuat, QStringLiteral("k3_phieu_xuat_truoc_khi_luu"));
    con<QPushButton>(xuat, "pushButtonUpdate")->click();
    chupWidget(xuat, QStringLiteral("k4_phieu_xuat_da_luu"));
    xuat->close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
