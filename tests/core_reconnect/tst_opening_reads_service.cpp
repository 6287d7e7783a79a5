// The service desk's windows that read as they open, each opened while that
// read fails (the session killed and the server out of reach): none crashes,
// none opens blank. A chooser, a finder, a new document or a stored one says
// so once and does not open; a catalogue opens with its columns, and its "+"
// says so and adds no row until a read works. One box each, in Vietnamese.
#include "dataaccess.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "serveroutofreach.h"
#include "thamso.h"

#include "chonxesc.h"
#include "danhmucmasc.h"
#include "dv_baogia.h"
#include "dv_chonphieudenghitt.h"
#include "dv_denghitt.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieudxhoahong.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "dv_tosc.h"
#include "dv_vtpt.h"
#include "dv_xesuachua.h"
#include "phieubaogia.h"
#include "timkhachhang.h"
#include "timnhacungcap.h"
#include "timphieudacohd.h"
#include "timvtpt.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kKey = QStringLiteral("KHONG_CO");

struct Window
{
    std::function<QWidget *()> make;
    // For a window that opens: the button of its action that must be refused.
    QString action;
};

// A quotation read while the server answered, for the orders made from it.
PhieuBaoGia *baoGia()
{
    static PhieuBaoGia q;
    return &q;
}

QMap<QString, Window> &windows()
{
    static QMap<QString, Window> m;
    if (!m.isEmpty())
        return m;
    m["vehicle chooser"] = {[] { return new ChonXeSC; }, {}};
    m["customer finder"] = {[] { return new TimKhachHang; }, {}};
    m["supplier finder"] = {[] { return new TimNhaCungCap; }, {}};
    m["part finder"] = {[] { return new TimVtpt; }, {}};
    m["invoiced order finder"] = {[] { return new TimPhieuDaCoHD; }, {}};
    m["order picker of a request"] = {[] { return new DV_ChonPhieuDeNghiTT; }, {}};
    m["new service quotation"] = {[] { return new DV_BaoGia(QString()); }, {}};
    m["new repair order"] = {[] { return new DV_PhieuSC(QString()); }, {}};
    m["repair order from a quotation"] = {[] { return new DV_PhieuSC(baoGia()); }, {}};
    m["new parts sale"] = {[] { return new DV_PhieuBanVT(QString()); }, {}};
    m["parts sale from a quotation"] = {[] { return new DV_PhieuBanVT(baoGia()); }, {}};
    m["new reserve request"] = {[] { return new DV_PDNDuTru(QString()); }, {}};
    m["new ordinary request"] = {[] { return new DV_DeNghiTT(QString()); }, {}};
    m["new stock receipt"] = {[] { return new DV_PhieuNhap(QString()); }, {}};
    m["new stock issue"] = {[] { return new DV_PhieuXuat(QString()); }, {}};
    m["new vehicle under service"] = {[] { return new DV_XeSuaChua(QString()); }, {}};
    m["new part"] = {[] { return new DV_Vtpt(QString()); }, {}};
    m["new commission proposal"] = {[] { return new DV_PhieuDXHoaHong(QString(), 0); }, {}};
    m["stored service quotation"] = {[] { return new DV_BaoGia(kKey); }, {}};
    m["stored repair order"] = {[] { return new DV_PhieuSC(kKey); }, {}};
    m["stored parts sale"] = {[] { return new DV_PhieuBanVT(kKey); }, {}};
    m["stored reserve request"] = {[] { return new DV_PDNDuTru(kKey); }, {}};
    m["stored ordinary request"] = {[] { return new DV_DeNghiTT(kKey); }, {}};
    m["stored stock receipt"] = {[] { return new DV_PhieuNhap(kKey); }, {}};
    m["stored vehicle under service"] = {[] { return new DV_XeSuaChua(kKey); }, {}};
    m["stored part"] = {[] { return new DV_Vtpt(kKey); }, {}};
    m["repair-code catalogue"] = {[] { return new DanhMucMaSc; }, QStringLiteral("pushButtonThemMasc")};
    m["repair teams"] = {[] { return new DV_ToSC; }, QStringLiteral("pushButtonThemMasc")};
    return m;
}

// The grids of a window that has opened: each shows its columns.
QStringList gridsWithoutColumns(const QWidget *w)
{
    QStringList out;
    for (const QTableView *v : w->findChildren<QTableView *>())
        if (v->model() && v->model()->columnCount() == 0)
            out << v->objectName();
    return out;
}

int rowsOf(const QWidget *w)
{
    int rows = 0;
    for (const QTableView *v : w->findChildren<QTableView *>())
        if (v->model())
            rows += v->model()->rowCount();
    return rows;
}

} // namespace

class TstOpeningReadsService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        TestFixture::dangNhap(QStringLiteral("admin"), true);
        baoGia();
    }

    void neverBlankNorCrashed_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void neverBlankNorCrashed()
    {
        QFETCH(QString, window);
        const Window &kind = windows().value(window);
        // Whatever fails, the next row finds the server again.
        ServerOutOfReach server;
        QCOMPARE(server.killError(), QString());

        NoticeRecorder notices;
        QPointer<QWidget> w = kind.make();
        w->show();
        QCoreApplication::processEvents();
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.driverEnglish(), QStringList());
        if (kind.action.isEmpty()) {
            auto *d = qobject_cast<QDialog *>(w.data());
            QVERIFY2(d && !d->isVisible(), "opened although it read nothing");
            QCOMPARE(d->result(), int(QDialog::Rejected));
        } else {
            QVERIFY(w->isVisible());
            QCOMPARE(gridsWithoutColumns(w), QStringList());
            auto *plus = w->findChild<QAbstractButton *>(kind.action);
            QVERIFY(plus);
            const int rows = rowsOf(w);
            plus->click();
            QCOMPARE(notices.count(), 2);
            QCOMPARE(rowsOf(w), rows);
            QCOMPARE(notices.driverEnglish(), QStringList());
            // The server back: "+" reads the catalogue again and adds its row.
            server.back();
            QCoreApplication::processEvents();
            plus->click();
            QCOMPARE(notices.count(), 2);
            QCOMPARE(rowsOf(w), rows + 1);
            QCOMPARE(gridsWithoutColumns(w), QStringList());
        }
        delete w;
    }
};

QTEST_MAIN(TstOpeningReadsService)
#include "tst_opening_reads_service.moc"
