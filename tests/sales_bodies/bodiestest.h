#pragma once
// Shared bits of the body-definition tests: the record layer on the test
// database, a small set of components, quy cách and templates, and a
// watcher that closes the modal windows a slot opens.

#include "recordfixture.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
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

// Closes every modal window that opens while it lives (message boxes with
// their escape button, dialogs with reject) and remembers what it closed.
class DongHopThoai : public QObject
{
public:
    DongHopThoai()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { dong(); });
        m_timer.start();
    }
    QStringList titles;
    QStringList texts;
    QStringList classes;

private:
    void dong()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        classes << QString::fromLatin1(w->metaObject()->className());
        titles << w->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            texts << box->text();
            box->done(QMessageBox::Ok);
        } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
            texts << QString();
            dialog->reject();
        }
    }
    QTimer m_timer;
};

} // namespace BodiesTest
