#pragma once
// Shared bits of the body-definition tests: the record layer on the test
// database, a small set of components, quy cách and templates, and a
// recorder for the notices and dialogs a slot shows.

#include "dialogcloser.h"
#include "dqconnection.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace BodiesTest {

using TestFixture::giaTri;
using TestFixture::moCsdl;

// Components CT1 (default QC1, allows QC1 and QC2), CT2 (no default, allows
// QC3) and CT3 (allows nothing); template T1 with the components CT1 and CT2,
// template T2 with CT1.
inline QString napDuLieu()
{
    QString err = TestDb::clear({QStringLiteral("CHI_TIET_QUY_CACH_THUNG"), QStringLiteral("MAU_DONG_THUNG_CHI_TIET"),
                                 QStringLiteral("MAU_DONG_THUNG"), QStringLiteral("CHI_TIET_THUNG"),
                                 QStringLiteral("QUY_CACH"), QStringLiteral("NHA_CUNG_CAP"), QStringLiteral("LOAI_THUNG"),
                                 QStringLiteral("MODEL_XE"), QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
                                 QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"),
                                 QStringLiteral("HD_DNGB_CHI_TIET_DONG_THUNG")});
    if (!err.isEmpty())
        return err;
    return TestDb::exec({
        QStringLiteral("INSERT INTO QUY_CACH (QUYCACHID, TEN, GIA_CONG_THEM) VALUES "
                       "('QC1', 'Thép 2 ly', 0), ('QC2', 'Inox 304', 4500000), ('QC3', 'Bạt PVC', 0)"),
        QStringLiteral("INSERT INTO CHI_TIET_THUNG (CHITIETTHUNGID, QUYCACHID, TEN) VALUES "
                       "('CT1', 'QC1', 'Sàn thùng'), ('CT2', NULL, 'Vách thùng'), ('CT3', NULL, 'Mui')"),
        QStringLiteral("INSERT INTO CHI_TIET_QUY_CACH_THUNG (CHITIETTHUNGID, QUYCACHID) VALUES "
                       "('CT1', 'QC1'), ('CT1', 'QC2'), ('CT2', 'QC3')"),
        QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_DN) VALUES ('NCC1', 'Việt Phát'), ('NCC2', 'Sài Gòn')"),
        QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng lửng'), (2, 'Thùng mui bạt')"),
        QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, MO_TA) VALUES ('M1', 'Xe 1'), ('M2', 'Xe 2')"),
        QStringLiteral("INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, NCCID, LOAITHUNGID, MO_TA, TRONG_LUONG_THUNG, "
                       "TAI_TRONG_HH_DU_KIEN, GIA_NHAP, GIA_BAN, TONG_TRONG_TAI, KICH_THUOC_LOT_LONG_THUNG, "
                       "KICH_THUOC_PHU_BI, SO_NGUOI_NGOI, MODELXEID, IS_SU_DUNG, MAC_DINH) VALUES "
                       "('T1', 'NCC2', 2, 'Mui bạt', 1350, 6300, 52000000, 60000000, 11000, '6700x2350x2150', "
                       "'8600x2500x3400', 3, 'M2', 1, 0), "
                       "('T2', 'NCC1', 1, 'Lửng', 900, 7000, 30000000, 35000000, 11000, NULL, NULL, 3, 'M1', 1, 1)"),
        QStringLiteral("INSERT INTO MAU_DONG_THUNG_CHI_TIET (DONGTHUNGID, CHITIETTHUNGID, QUYCACHID, TEN) VALUES "
                       "('T1', 'CT1', 'QC1', 'Thép 2 ly'), ('T1', 'CT2', NULL, NULL), ('T2', 'CT1', 'QC1', 'Thép 2 ly')"),
    });
}

inline int soDong(const QString &table, const QString &where = QStringLiteral("1"), const QVariantList &values = {})
{
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values).toInt();
}

// While it lives, records every notice (answered with its first button) and
// rejects every real dialog a slot opens; titles() and texts() list the
// notices (and any message box still shown directly), classes() the dialogs.
struct DongHopThoai
{
    NoticeRecorder notices;
    DialogCloser dialogs;

    QStringList titles() const
    {
        QStringList out;
        for (const auto &n : notices.notices)
            out << n.title;
        for (const QString &b : dialogs.boxes)
            out << b.section(QLatin1Char('|'), 0, 0);
        return out;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &n : notices.notices)
            out << n.text;
        for (const QString &b : dialogs.boxes)
            out << b.section(QLatin1Char('|'), 1);
        return out;
    }
    QStringList classes() const { return dialogs.dialogs; }
};

} // namespace BodiesTest
