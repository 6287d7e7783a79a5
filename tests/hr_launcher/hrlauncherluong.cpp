// The payroll windows of the HR launcher, and a scripted round of the payroll
// clerk: compute the period, read two departments, open a slip, change an
// allowance, recompute and save it (HR_LAUNCHER_SHOT: one picture per step).
#include "baocaoluong.h"
#include "calendarstate.h"
#include "dialogchitietluongnhanvien.h"
#include "dialogquydinhluong.h"
#include "dialogtamung.h"
#include "formchitieutrongky.h"
#include "formquanlyluong.h"
#include "formtamung.h"
#include "formthuong.h"
#include "formthuongle.h"
#include "tamungdot1dialog.h"
#include "thamsodialog.h"
#include "tong_hop_luong_phong_ban.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTimer>

namespace {

// Saves a picture of w as prefix-ten.png only when HR_LAUNCHER_SHOT holds a prefix. Otherwise
// every call does nothing, and the scripted round still runs without pictures.
void chup(QWidget *w, const QString &ten)
{
    const QString tienTo = qEnvironmentVariable("HR_LAUNCHER_SHOT");
    if (!tienTo.isEmpty())
        w->grab().save(tienTo + QLatin1Char('-') + ten + QStringLiteral(".png"));
}

// Replaces w's central widget with a new MDI area, sizes w to 1500 by 800 and shows form maximised
// in it, with the sub-window deleted on close; returns form.
QWidget *trongMdi(QMainWindow *w, QWidget *form)
{
    auto *mdi = new QMdiArea(w);
    w->setCentralWidget(mdi);
    w->resize(1500, 800);
    QMdiSubWindow *sub = mdi->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    return form;
}

// For free-standing windows: shown at once and deleted when the user closes them.
void moi(QWidget *w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

// The steps run 300 ms after the form is placed, so it is laid out before the first picture; the
// slip's steps wait another 300 ms on the dialog's own timer.
void kichBanLuong(QMainWindow *w)
{
    auto *f = new FormQuanLyLuong;
    trongMdi(w, f);
    QTimer::singleShot(300, w, [w, f] {
        chup(w, QStringLiteral("1-mo"));
        // Recomputes the period before anything is read, so the list holds slips.
        f->on_pushButtonTinhLaiLuong_clicked();
        QCoreApplication::processEvents();
        chup(w, QStringLiteral("2-tinh"));
        // Indexes 1 and 2 are the second and third departments; the combo is expected to hold at
        // least three entries.
        auto *pb = f->findChild<QComboBox *>(QStringLiteral("comboBoxPhongBan"));
        pb->setCurrentIndex(1);
        chup(w, QStringLiteral("3-phong2"));
        pb->setCurrentIndex(2);
        chup(w, QStringLiteral("4-phong3"));
        // First row of the list: column 0 is the employee key passed to the slip, and column 1 is
        // the name used in the title.
        const QString nv = f->danhSach()->index(0, 0).data().toString();
        auto *ky = f->findChild<QComboBox *>(QStringLiteral("comboBoxKy"));
        // The period key comes from column 1 of the period combo's model at its current row, not
        // from the shown text.
        const int kyId = ky->model()->index(ky->currentIndex(), 1).data().toInt();
        auto *d = new DialogChiTietLuongNhanVien(nv, kyId, w);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setWindowTitle(QStringLiteral("Chi tiết lương ") + ky->currentText() + QStringLiteral(" của ")
                          + f->danhSach()->index(0, 1).data().toString());
        d->show();
        // The timer belongs to d, so if the dialog closes within 300 ms these steps never run.
        QTimer::singleShot(300, d, [d] {
            chup(d, QStringLiteral("5-phieu"));
            d->findChild<QSpinBox *>(QStringLiteral("spinBoxKhacPC"))->setValue(250000);
            d->findChild<QPushButton *>(QStringLiteral("pushButtonTinhLai"))->click();
            chup(d, QStringLiteral("6-tinhlai"));
            d->findChild<QPushButton *>(QStringLiteral("pushButtonGhi"))->click();
        });
    });
}

} // namespace

// Opens the payroll window named ten; false when ten is none of them.
bool moCuaSoLuong(QMainWindow *w, const QString &ten, const QStringList &thamSo)
{
    // Employee key for the windows that take one: the first argument, or NV00001 when none is
    // given; chitieu reads the same argument as a period key and uses kyHienTai when it is not
    // positive.
    const QString nv = thamSo.value(0, QStringLiteral("NV00001"));
    // "luong" itself (the payroll window with its prints) is the launcher
    // window's own.
    if (ten == QLatin1String("kichbanluong"))
        kichBanLuong(w);
    else if (ten == QLatin1String("baocaoluong"))
        moi(new BaoCaoLuong);
    else if (ten == QLatin1String("tonghopluong"))
        moi(new tong_hop_luong_phong_ban(w));
    else if (ten == QLatin1String("quydinhluong"))
        moi(new DialogQuyDinhLuong(nv));
    else if (ten == QLatin1String("thamso"))
        moi(new ThamSoDialog(w));
    else if (ten == QLatin1String("thuong"))
        trongMdi(w, new FormThuong(kyHienTai));
    else if (ten == QLatin1String("thuongle"))
        trongMdi(w, new FormThuongLe(kyHienTai));
    else if (ten == QLatin1String("tamung"))
        moi(new FormTamUng);
    else if (ten == QLatin1String("tamungnv"))
        moi(new DialogTamUng(nv));
    else if (ten == QLatin1String("tamungdot1"))
        moi(new TamUngDot1Dialog(w));
    else if (ten == QLatin1String("chitieu"))
        moi(new FormChiTieuTrongKy(thamSo.value(0).toInt() > 0 ? thamSo.value(0).toInt() : kyHienTai));
    else
        return false;
    // Every matched name ends here; any other name returns false, so the caller can try its own
    // windows or warn.
    return true;
}
