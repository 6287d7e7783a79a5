// The service desk's windows that read as they open, each opened while that
// read fails (the session killed and the server out of reach): none crashes,
// none opens blank. A chooser, a finder, a new document or a stored one says
// so once and does not open; a catalogue opens with its columns, and its "+"
// says so and adds no row until a read works. One box each, in Vietnamese.
// A register of the service and sales desks open with its rows when the
// server goes keeps them, saying so once per action.
#include "dataaccess.h"
#include "dialogcloser.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "serveroutofreach.h"
#include "thamso.h"

#include "chonxesc.h"
#include "dv_hosobanvt.h"
#include "dv_hosochohoadon.h"
#include "dv_hososuachua.h"
#include "kd_hosobaogia.h"
#include "kd_hosohopdongmuaban.h"
#include "kd_tiepxuckhachhang.h"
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
#include <QLineEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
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

// A register of the desks with its rows, and what the clerk does in it.
struct Register
{
    std::function<QWidget *()> make;
    std::function<void(QWidget *)> act;
};

// Double-clicks the first row of the register's view `view`.
std::function<void(QWidget *)> doubleClick(const char *view, const char *slot)
{
    return [view, slot](QWidget *w) {
        auto *v = w->findChild<QTableView *>(QLatin1String(view));
        QVERIFY(v && v->model()->rowCount() > 0);
        QVERIFY(QMetaObject::invokeMethod(w, slot, Q_ARG(QModelIndex, v->model()->index(0, 1))));
    };
}

// Types a search into the register's field `field` (the registers search as
// it is typed, or on Enter).
std::function<void(QWidget *)> search(const char *field, const char *enter = nullptr)
{
    return [field, enter](QWidget *w) {
        auto *line = w->findChild<QLineEdit *>(QLatin1String(field));
        QVERIFY(line);
        line->setText(QStringLiteral("17"));
        if (enter)
            QVERIFY(QMetaObject::invokeMethod(w, enter));
    };
}

QMap<QString, Register> &registers()
{
    static QMap<QString, Register> m;
    if (!m.isEmpty())
        return m;
    const char *const hoSo = "tableViewHoSo";
    const char *const moHoSo = "on_tableViewHoSo_doubleClicked";
    m["repair-order register, double-click"] = {[] { return new DV_HoSoSuaChua; }, doubleClick(hoSo, moHoSo)};
    m["parts-sale register, double-click"] = {[] { return new DV_HoSoBanVt; }, doubleClick(hoSo, moHoSo)};
    m["invoice register, double-click"] = {[] { return new DV_HoSoChoHoaDon; },
                                           doubleClick("tableViewPhieuBanVt", "on_tableViewPhieuBanVt_doubleClicked")};
    m["repair-order register, search"] = {[] { return new DV_HoSoSuaChua; },
                                          search("lineEdit", "on_lineEdit_returnPressed")};
    m["quotation register, search"] = {[] { return new KD_HoSoBaoGia; }, search("lineEditMaBaoGia")};
    m["contract register, search"] = {[] { return new KD_HoSoHopDongMuaBan; }, search("lineEditMaBaoGia")};
    m["customer register, search"] = {[] { return new KD_TiepXucKhachHang; }, search("lineEditTimKiem")};
    return m;
}

// What a register's lists show: rows, columns and headings of each.
QStringList shown(const QWidget *w)
{
    QStringList out;
    for (const QSqlQueryModel *list : w->findChildren<QSqlQueryModel *>()) {
        QStringList headings;
        for (int c = 0; c < list->columnCount(); ++c)
            headings << list->headerData(c, Qt::Horizontal).toString();
        out << QStringLiteral("%1 rows: %2").arg(list->rowCount()).arg(headings.join(QLatin1Char('|')));
    }
    return out;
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

    // A register open with its rows when the server goes: a document
    // double-clicked says so once (not once more for the list read behind
    // it), a search says so once, and the register keeps the rows and
    // headings it showed. The server back, the same action works.
    void registersKeepWhatTheyShow_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : registers().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void registersKeepWhatTheyShow()
    {
        QFETCH(QString, name);
        QCOMPARE(TestDb::clear({"KHACH_HANG", "PHIEU_SUA_CHUA", "PHIEU_BAN_VT", "BANG_BAO_GIA", "HD_DNGB"}), QString());
        QCOMPARE(TestDb::exec({"INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH17', 'Khách 17')",
                               "INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, TEN_KH, HOAN_TAT) VALUES "
                               "('sc-17', 'SC17070001', 'Khách 17', 0)",
                               "INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TEN_KH, HOAN_TAT) VALUES "
                               "('pb-17', 'PB17070001', 'Khách 17', 0), ('pb-18', 'PB17070002', 'Khách 17', 1)",
                               "INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, NGAY_BAO_GIA) VALUES "
                               "('BG17070001', 'KH17', '2017-07-03')",
                               "INSERT INTO HD_DNGB (DENGHIGIABANID, KHID, NGAY_LAM_DE_NGHI) VALUES "
                               "('DN17070001', 'KH17', '2017-07-04')"}),
                 QString());
        const Register &kind = registers().value(name);
        NoticeRecorder notices;
        std::unique_ptr<QWidget> w(kind.make());
        w->show();
        QCoreApplication::processEvents();
        QCOMPARE(notices.texts(), QStringList());
        const QStringList before = shown(w.get());
        QVERIFY2(std::any_of(before.begin(), before.end(),
                             [](const QString &list) { return !list.startsWith(QLatin1String("0 rows")); }),
                 qPrintable(before.join(QLatin1Char('\n'))));
        {
            ServerOutOfReach server;
            QCOMPARE(server.killError(), QString());
            kind.act(w.get());
            QCOMPARE(notices.count(), 1);
            QCOMPARE(notices.driverEnglish(), QStringList());
            QCOMPARE(shown(w.get()), before);
            // The server back: the same action says nothing (a document
            // opens, and is closed again).
            server.back();
            QCoreApplication::processEvents();
            notices.clear();
            DialogCloser closer;
            for (int i = 0; i < 3; ++i)
                closer.handlers << [](QDialog *d) { d->QDialog::done(QDialog::Rejected); };
            kind.act(w.get());
            QCOMPARE(notices.texts(), QStringList());
            QCOMPARE(closer.boxes, QStringList());
        }
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TstOpeningReadsService)
#include "tst_opening_reads_service.moc"
