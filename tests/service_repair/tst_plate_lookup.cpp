// A plate typed on a service document (repair order, parts sale, service
// quotation) that the document cannot take: the server out of reach, or no
// vehicle with that plate. The clerk is told why (a lost connection in the
// words every failed read uses, an unknown plate in the "không tìm thấy" box)
// and the document stays as it was: the plate shown, the record's plate and
// customer, the customer and vehicle fields; the next save stores the
// vehicle and customer taken before.

#include "dv_baogia.h"
#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "noticerecorder.h"
#include "repairfixture.h"
#include "serveroutofreach.h"

#include <dqreconnect.h>

#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace RepairFixture;

namespace PlateLookup {

enum class Doc { Repair, PartsSale, Quotation };

// The document's table, and the record's plate and customer key.
struct Window
{
    std::unique_ptr<QDialog> dialog;
    const char *table = nullptr;
    std::function<QString()> plate;
    std::function<QString()> customer;
};

Window open(Doc doc)
{
    Window w;
    switch (doc) {
    case Doc::Repair: {
        auto *d = new DV_PhieuSC(QString());
        w.dialog.reset(d);
        w.table = "PHIEU_SUA_CHUA";
        w.plate = [d] { return d->phieu()->BIEN_SO->toString(); };
        w.customer = [d] { return d->phieu()->KHID->toString(); };
        break;
    }
    case Doc::PartsSale: {
        auto *d = new DV_PhieuBanVT(QString());
        w.dialog.reset(d);
        w.table = "PHIEU_BAN_VT";
        w.plate = [d] { return d->phieu()->BIEN_SO->toString(); };
        w.customer = [d] { return d->phieu()->KHID->toString(); };
        break;
    }
    case Doc::Quotation: {
        auto *d = new DV_BaoGia(QString());
        w.dialog.reset(d);
        w.table = "PHIEU_BAO_GIA";
        w.plate = [d] { return d->phieu()->BIEN_SO->toString(); };
        w.customer = [d] { return d->phieu()->KHID->toString(); };
        break;
    }
    }
    return w;
}

void typePlate(QDialog *dialog, const QString &plate)
{
    QCoreApplication::processEvents(); // the clerk's next action
    auto *edit = con<QLineEdit>(dialog, "lineEditBienSoXe");
    edit->setText(plate);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The fields the first vehicle and its owner fill, as "name=text".
QStringList shownFields(QDialog *dialog)
{
    QStringList out;
    for (const char *name : {"lineEditBienSoXe", "lineEditTenKh", "lineEditDiaChiKh", "lineEditDienThoaKh",
                             "lineEditMstKh", "lineEditTenNLH", "lineEditDienThoaiNLH", "lineEditModelXe",
                             "lineEditSoKhung", "lineEditSoMay"})
        out << QLatin1String(name) + QLatin1Char('=') + con<QLineEdit>(dialog, name)->text();
    return out;
}

} // namespace PlateLookup

class TestPlateLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        QString loi = datLai();
        if (loi.isEmpty())
            loi = xoaChungTuKhac();
        if (loi.isEmpty())
            // Another customer's vehicle, the plate the clerk types next.
            loi = TestDb::exec({QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI) VALUES ('KH2', "
                                               "'Công ty Vận tải B', '2 Trần Phú')"),
                                QStringLiteral("INSERT INTO XE_SUA_CHUA (BIEN_SO, MODELXEID, NGUOI_LIEN_HE, SO_KHUNG, "
                                               "SO_MAY, KHID) VALUES ('30A-222.22', 'NQR75', 'Chị Lan', 'KHUNG2', "
                                               "'MAY2', 'KH2')")});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void refusedPlateLeavesTheDocument_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<bool>("outOfReach");
        QTest::addColumn<QString>("typed");
        const QPair<const char *, PlateLookup::Doc> docs[] = {{"repair order", PlateLookup::Doc::Repair},
                                                             {"parts sale", PlateLookup::Doc::PartsSale},
                                                             {"service quotation", PlateLookup::Doc::Quotation}};
        for (const auto &d : docs) {
            QTest::addRow("%s, server out of reach", d.first) << int(d.second) << true << QStringLiteral("30A-222.22");
            QTest::addRow("%s, no such plate", d.first) << int(d.second) << false << QStringLiteral("99Z-000.00");
        }
    }

    void refusedPlateLeavesTheDocument()
    {
        QFETCH(int, doc);
        QFETCH(bool, outOfReach);
        QFETCH(QString, typed);
        NoticeRecorder boxes;
        PlateLookup::Window w = PlateLookup::open(PlateLookup::Doc(doc));
        QCOMPARE(boxes.texts(), QStringList());
        PlateLookup::typePlate(w.dialog.get(), QString::fromUtf8(kPlate));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(w.plate(), QString::fromUtf8(kPlate));
        QCOMPARE(w.customer(), QStringLiteral("KH1"));
        const QStringList before = PlateLookup::shownFields(w.dialog.get());
        QVERIFY2(before.contains(QStringLiteral("lineEditTenKh=Công ty Vận tải A")), qPrintable(before.join('\n')));

        if (outOfReach) {
            const ServerOutOfReach gone;
            QCOMPARE(gone.killError(), QString());
            PlateLookup::typePlate(w.dialog.get(), typed);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.texts().join('\n')));
            QVERIFY2(boxes.lastText().contains(typed), qPrintable(boxes.lastText()));
            QCOMPARE(boxes.driverEnglish(), QStringList());
        } else {
            PlateLookup::typePlate(w.dialog.get(), typed);
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Không tìm thấy biển số|Chúng tôi không tìm thấy biển "
                                                               "số xe 99Z-000.00 theo yêu cầu. Xin hãy thử lại")});
        }
        QCOMPARE(PlateLookup::shownFields(w.dialog.get()), before);
        QCOMPARE(w.plate(), QString::fromUtf8(kPlate));
        QCOMPARE(w.customer(), QStringLiteral("KH1"));

        // The next save stores the vehicle and the customer the clerk had.
        QCoreApplication::processEvents();
        boxes.notices.clear();
        QVERIFY(QMetaObject::invokeMethod(w.dialog.get(), "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("SELECT BIEN_SO, KHID, TEN_KH FROM %1").arg(QLatin1String(w.table))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString::fromUtf8(kPlate));
        QCOMPARE(q.value(1).toString(), QStringLiteral("KH1"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Công ty Vận tải A"));
        QVERIFY(!q.next());
    }
};

QTEST_MAIN(TestPlateLookup)
#include "tst_plate_lookup.moc"
