/*
 * Maps a body component of a proposal line to its table columns, copies one from a quoted
 * component, and writes it according to its pending action. The caller builds or copies a
 * component, sets its IDCHITIETXE and an action, and then calls customUpdate. customUpdate
 * inserts, updates or deletes the row and clears the action on success, so a second call writes
 * nothing.
 */
#include "hddngbchitietdongthung.h"

#include "maudongthungbaogiachitiet.h"
#include "notifier.h"

#include <QDebug>

HDDNGBChiTietDongThung::HDDNGBChiTietDongThung()
{
}

HDDNGBChiTietDongThung::~HDDNGBChiTietDongThung()
{
}

QList<DQFieldInfo> HDDNGBChiTietDongThung::fieldList()
{
    QList<DQFieldInfo> result = DQModel::fieldList();
    DQFieldInfo *entries[] = {
        new DQFieldInfo(QStringLiteral("QUYCACHID"), &HDDNGBChiTietDongThung::QUYCACHID),
        new DQFieldInfo(QStringLiteral("CHITIETTHUNGID"), &HDDNGBChiTietDongThung::CHITIETTHUNGID),
        new DQFieldInfo(QStringLiteral("DONGTHUNGID"), &HDDNGBChiTietDongThung::DONGTHUNGID),
        new DQFieldInfo(QStringLiteral("IDCHITIETXE"), &HDDNGBChiTietDongThung::IDCHITIETXE, DQColumnClause(DQColumnClause::NotNull)),
        new DQFieldInfo(QStringLiteral("TEN"), &HDDNGBChiTietDongThung::TEN),
        new DQFieldInfo(QStringLiteral("GIA_NHAP"), &HDDNGBChiTietDongThung::GIA_NHAP),
        new DQFieldInfo(QStringLiteral("GIA_BAN"), &HDDNGBChiTietDongThung::GIA_BAN),
        new DQFieldInfo(QStringLiteral("IS_THAYDOI"), &HDDNGBChiTietDongThung::IS_THAYDOI),
        new DQFieldInfo(QStringLiteral("GIA_CONG_THEM"), &HDDNGBChiTietDongThung::GIA_CONG_THEM),
        nullptr};
    result << fieldListFromArray(entries);
    return result;
}

void HDDNGBChiTietDongThung::saoChepTuBaoGiaChiTiet(MauDongThungBaoGiaChiTiet *c)
{
    // A null source leaves every field as it was.
    if (!c)
        return;
    // IDCHITIETXE is not copied; the caller sets the line the component belongs to.
    QUYCACHID = c->QUYCACHID.get(false);
    CHITIETTHUNGID = c->CHITIETTHUNGID.get(false);
    DONGTHUNGID = c->DONGTHUNGID.get(false);
    TEN = c->TEN.get(false);
    GIA_NHAP = c->GIA_NHAP.get(false);
    GIA_BAN = c->GIA_BAN.get(false);
    IS_THAYDOI = c->IS_THAYDOI.get(false);
    GIA_CONG_THEM = c->GIA_CONG_THEM.get(false);
}

bool HDDNGBChiTietDongThung::customUpdate()
{
    // The line and component keys are read once and used in every WHERE clause below.
    const QString line = IDCHITIETXE.get(false).toString();
    const QString component = CHITIETTHUNGID.get(false).toString();
    switch (m_hanhDong) {
    case Update: {
        if (line.isEmpty() || component.isEmpty())
            Notifier::warning(nullptr, QStringLiteral("Loi gia tri rong"),
                              QStringLiteral("Idxe va chi tiet dong thung id rong IDCHITIETXE: ") + line
                                  + QStringLiteral(" CHITIETTHUNGID: ") + component);
        // The update matches rows by line and component only; the template is not part of this
        // match.
        const DQWhere where = DQWhere(QStringLiteral("IDCHITIETXE"), QStringLiteral("="), line)
            && DQWhere(QStringLiteral("CHITIETTHUNGID"), QStringLiteral("="), component);
        if (!update(where)) {
            qDebug() << "khong the chay update maudongthubaogia " << error;
            // On failure the action is kept, so a later call tries the same write again.
            return false;
        }
        m_hanhDong = NoAction;
        return true;
    }
    case Insert:
        if (!save()) {
            qDebug() << "khong the insert chi tiet dong thugn cho de nghi gia ban " << error;
            return false;
        }
        m_hanhDong = NoAction;
        return true;
    case Remove: {
        // A delete also matches the template DONGTHUNGID, so only the row with this line,
        // component and template is removed.
        const DQWhere where = DQWhere(QStringLiteral("IDCHITIETXE"), QStringLiteral("="), line)
            && DQWhere(QStringLiteral("DONGTHUNGID"), QStringLiteral("="), DONGTHUNGID.get(false).toString())
            && DQWhere(QStringLiteral("CHITIETTHUNGID"), QStringLiteral("="), component);
        if (!remove(where))
            return false;
        m_hanhDong = NoAction;
        return true;
    }
    // Nothing pending counts as success.
    case NoAction:
        return true;
    default:
        // Any other value is not a known action: it is cleared and reported as a failure, so the
        // next call returns true.
        m_hanhDong = NoAction;
        qDebug() << "No action  ";
        return false;
    }
}
