#pragma once
// The service and stock documents numbered from a series, each opened new in
// its own form and driven as a user would: the numbering tests and the saver
// process they start share this table.

#include "dv_baogia.h"
#include "dv_denghitt.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieudxhoahong.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "phieubanvt.h"
#include "phieubaogia.h"
#include "phieusc.h"
#include "phknhapxuat.h"
#include "pkhdndutru.h"
#include "pkhdnthongthuong.h"
#include "recordfixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>

namespace NewDocument {

// One family: its name on the saver's command line, its table, key and
// number columns, its prefix and the table of its lines (empty when the form
// adds none by itself: a parts-sale line needs a part first, an ordinary
// request takes its lines from the orders).
struct Family
{
    const char *name;
    const char *table;
    const char *keyColumn;
    const char *numberColumn;
    const char *prefix;
    const char *lineTable;
};

const Family kFamilies[] = {
    {"repair-order", "PHIEU_SUA_CHUA", "PHIEUSUACHUAID", "SOPHIEUID", "SC", "PHIEU_SUA_CHUA_CONG_LD"},
    {"parts-sale", "PHIEU_BAN_VT", "PHIEUBANVTID", "SOPHIEUID", "PB", ""},
    {"service-quotation", "PHIEU_BAO_GIA", "PHIEUBAOGIAID", "SOPHIEUID", "BG", "PHIEU_BAO_GIA_CONG_LD"},
    {"stock-receipt", "PHK_NHAP_XUAT", "PHIEUNXID", "SOPHIEUID", "PN.", "PHK_NHAP_XUAT_CHI_TIET"},
    {"stock-issue", "PHK_NHAP_XUAT", "PHIEUNXID", "SOPHIEUID", "PX.", "PHK_NHAP_XUAT_CHI_TIET"},
    {"reserve-request", "PHK_DN_DU_TRU", "PHKDNDUTRUID", "SOPHIEUID", "MDT.", "PHK_DN_DU_TRU_CHI_TIET"},
    {"ordinary-request", "PHK_DN_THONG_THUONG", "PHKDNTTID", "SOPHIEUID", "DNTT", ""},
    {"commission-proposal", "PHIEU_DX_CHI_HOA_HONG", "PHIEUDEXUATHHID", "SO_PHIEU", "HH.", ""},
};

inline const Family *family(const QString &name)
{
    for (const Family &f : kFamilies)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

// This month's first number of the family's series.
inline QString firstNumber(const Family &f)
{
    return QLatin1String(f.prefix) + QDate::currentDate().toString(QStringLiteral("yyMM")) + QStringLiteral("0001");
}

// A new document open in its form.
struct Open
{
    std::unique_ptr<QDialog> form;
    // The document's key.
    std::function<QString()> key;
    // The number the document holds (drawn when the form opened).
    std::function<QString()> drawn;
    // The number the form shows; for the forms that show none (repair order,
    // parts sale, service quotation) the number the form holds.
    std::function<QString()> number;
    // The save button's slot and the slot that adds a line (none: no line).
    const char *save = "on_pushButtonUpdate_clicked";
    const char *addLine = nullptr;

    void press(const char *slot) { QMetaObject::invokeMethod(form.get(), slot); }
};

inline QString shown(QDialog *form, const char *field)
{
    auto *edit = form->findChild<QLineEdit *>(QLatin1String(field));
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(field));
}

// Opens a new document of the family. The commission proposal is told apart
// by its recipient, `recipient`.
inline Open open(const Family &f, const QString &recipient)
{
    Open o;
    const QString name = QLatin1String(f.name);
    if (name == QLatin1String("repair-order")) {
        auto *d = new DV_PhieuSC(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->maPhieu(); };
        o.number = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.addLine = "on_toolButtonThemCongLd_clicked";
    } else if (name == QLatin1String("parts-sale")) {
        auto *d = new DV_PhieuBanVT(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->maPhieu(); };
        o.number = [d] { return d->phieu()->SOPHIEUID->toString(); };
    } else if (name == QLatin1String("service-quotation")) {
        auto *d = new DV_BaoGia(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->maPhieu(); };
        o.number = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.addLine = "on_toolButtonThemCongLd_clicked";
    } else if (name == QLatin1String("stock-receipt")) {
        auto *d = new DV_PhieuNhap(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->phieu()->PHIEUNXID->toString(); };
        o.number = [d] { return shown(d, "lineEditMaPhieu"); };
        o.addLine = "on_toolButtonThemVtpt_clicked";
    } else if (name == QLatin1String("stock-issue")) {
        auto *d = new DV_PhieuXuat(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->maPhieu(); };
        o.number = [d] { return shown(d, "lineEditMaPhieu"); };
        o.addLine = "on_toolButtonThemVtpt_clicked";
    } else if (name == QLatin1String("reserve-request")) {
        auto *d = new DV_PDNDuTru(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->phieu()->PHKDNDUTRUID->toString(); };
        o.number = [d] { return shown(d, "lineEditMaDN"); };
        o.addLine = "on_toolButtonThemVtpt_clicked";
    } else if (name == QLatin1String("ordinary-request")) {
        auto *d = new DV_DeNghiTT(QString());
        o.form.reset(d);
        o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
        o.key = [d] { return d->phieu()->PHKDNTTID->toString(); };
        o.number = [d] { return shown(d, "lineEdit"); };
    } else if (name == QLatin1String("commission-proposal")) {
        auto *d = new DV_PhieuDXHoaHong(QString(), 0);
        o.form.reset(d);
        o.drawn = [d] { return shown(d, "lineEditSoPhieu"); };
        d->findChild<QLineEdit *>(QStringLiteral("lineEditTenNguoiNhan"))->setText(recipient);
        o.key = [recipient] {
            return TestFixture::giaTri(
                       QStringLiteral("SELECT PHIEUDEXUATHHID FROM PHIEU_DX_CHI_HOA_HONG WHERE KHACH_HANG = ?"),
                       {recipient})
                .toString();
        };
        o.number = [d] { return shown(d, "lineEditSoPhieu"); };
        o.save = "on_buttonBox_accepted";
    }
    return o;
}

} // namespace NewDocument
