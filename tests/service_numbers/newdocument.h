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
#include "thamso.h"

#include <QDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>

namespace NewDocument {

// A test program's session as the documents need it: its test database given
// to the record layer, the parameters they read (VAT, the current
// warehouse) and `user` logged in. False when there is no database.
inline bool signIn(const QString &user)
{
    if (!TestFixture::moCsdl())
        return false;
    thamSo = std::make_unique<ThamSo>();
    thamSo->VAT = 10;
    thamSo->khoHienTai = QStringLiteral("1");
    TestFixture::dangNhap(user, false);
    return true;
}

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

// A new document in a form whose record is phieu(): its key read by `key`,
// its number shown in the line edit `field` (none: the form shows no number
// and the one the record holds is taken), a line added by the slot `addLine`.
template <class Form, class Key>
Open openForm(Key key, const char *field, const char *addLine)
{
    Open o;
    auto *d = new Form(QString());
    o.form.reset(d);
    o.drawn = [d] { return d->phieu()->SOPHIEUID->toString(); };
    o.key = [d, key] { return key(*d); };
    o.number = field ? std::function<QString()>([d, field] { return shown(d, field); }) : o.drawn;
    o.addLine = addLine;
    return o;
}

// Opens a new document of the family. The commission proposal is told apart
// by its recipient, `recipient`.
inline Open open(const Family &f, const QString &recipient)
{
    const QString name = QLatin1String(f.name);
    if (name == QLatin1String("repair-order"))
        return openForm<DV_PhieuSC>([](DV_PhieuSC &d) { return d.maPhieu(); }, nullptr,
                                    "on_toolButtonThemCongLd_clicked");
    if (name == QLatin1String("parts-sale"))
        return openForm<DV_PhieuBanVT>([](DV_PhieuBanVT &d) { return d.maPhieu(); }, nullptr, nullptr);
    if (name == QLatin1String("service-quotation"))
        return openForm<DV_BaoGia>([](DV_BaoGia &d) { return d.maPhieu(); }, nullptr,
                                   "on_toolButtonThemCongLd_clicked");
    if (name == QLatin1String("stock-receipt"))
        return openForm<DV_PhieuNhap>([](DV_PhieuNhap &d) { return d.phieu()->PHIEUNXID->toString(); },
                                      "lineEditMaPhieu", "on_toolButtonThemVtpt_clicked");
    if (name == QLatin1String("stock-issue"))
        return openForm<DV_PhieuXuat>([](DV_PhieuXuat &d) { return d.maPhieu(); }, "lineEditMaPhieu",
                                      "on_toolButtonThemVtpt_clicked");
    if (name == QLatin1String("reserve-request"))
        return openForm<DV_PDNDuTru>([](DV_PDNDuTru &d) { return d.phieu()->PHKDNDUTRUID->toString(); },
                                     "lineEditMaDN", "on_toolButtonThemVtpt_clicked");
    if (name == QLatin1String("ordinary-request"))
        return openForm<DV_DeNghiTT>([](DV_DeNghiTT &d) { return d.phieu()->PHKDNTTID->toString(); }, "lineEdit",
                                     nullptr);
    // The commission proposal shows its number from the start.
    Open o;
    auto *d = new DV_PhieuDXHoaHong(QString(), 0);
    o.form.reset(d);
    d->findChild<QLineEdit *>(QStringLiteral("lineEditTenNguoiNhan"))->setText(recipient);
    o.drawn = [d] { return shown(d, "lineEditSoPhieu"); };
    o.number = o.drawn;
    o.key = [recipient] {
        return TestFixture::giaTri(
                   QStringLiteral("SELECT PHIEUDEXUATHHID FROM PHIEU_DX_CHI_HOA_HONG WHERE KHACH_HANG = ?"),
                   {recipient})
            .toString();
    };
    o.save = "on_buttonBox_accepted";
    return o;
}

} // namespace NewDocument
