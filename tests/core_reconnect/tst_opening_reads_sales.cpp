// The windows of the sales desk (and the account and rights windows every
// desk shares) opened while what they read as they open cannot be read: the
// server gone (the session killed, the connection pointed where nothing
// answers). None crashes and none opens blank: each says so, once, in the
// clerk's words, and does not open; a register chosen again once the server
// is back opens and reads. A search typed into an open register while the
// server is gone says so once per search.
#include "dataaccess.h"
#include "noticerecorder.h"
#include "serveroutofreach.h"
#include "recordfixture.h"
#include "thamso.h"

#include "bangbaogia.h"
#include "chooseitem.h"
#include "dividerumainwindow.h"
#include "hddngb.h"
#include "kd_bangbaogiakemphukien.h"
#include "kd_chi_tiet_so_lantiepxuckh.h"
#include "kd_chonchitietxe.h"
#include "kd_createupdatemodelxe.h"
#include "kd_createupdatenhanvientiepxuc.h"
#include "kd_createupdatephukienoption.h"
#include "kd_formbaogia.h"
#include "kd_formhopdong.h"
#include "kd_hddgbchiphilienquan.h"
#include "kd_hddgbchitietdinhkem.h"
#include "kd_hddngb.h"
#include "kd_hddngbchonnguoichihh.h"
#include "kd_hddngbchonxe.h"
#include "kd_mauchitietdongthung.h"
#include "kd_quydinhquycach.h"
#include "kd_themkhachhang.h"
#include "kd_themnoidungtiepxuc.h"
#include "kd_tiepxuckhachhang.h"
#include "khachhang.h"

#include "formphanquyen.h"

#include <dqreconnect.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// What a row opens the window from: the desk, and the documents a chooser
// works on, opened while the server was there.
struct SalesDesk
{
    // The sales main window for the row, made in init and reset in cleanup. Every dialog factory
    // parents its dialog to it, and registers open into its MDI area.
    std::unique_ptr<DiviDeruvMainWindow> window;
    // Read as quotation "BG1" in init, while the server still answers, so the quotation choosers
    // have a document to work on once it is gone.
    std::unique_ptr<BangBaoGia> quotation;
    std::unique_ptr<HDDNGB> proposal;
    // Only KHID is set ("KH1"). The new-quotation form gets this object by address.
    KhachHang customer;
    // A QPointer because the chooser is a child of the desk window: resetting the window deletes
    // it, and the pointer then reads null instead of dangling.
    QPointer<ChooseItem> quyCachChooser;

    // Looks the action up by object name among the window's children. If it is absent, QVERIFY2
    // records the failure and returns from trigger only, so the calling row continues already
    // marked failed.
    void trigger(const char *action) const
    {
        QAction *a = window->findChild<QAction *>(QLatin1String(action));
        QVERIFY2(a, action);
        a->trigger();
    }
};

namespace {

using SalesOpener = std::function<void(SalesDesk &)>;

// Turns a factory into an opener that runs the dialog modally. exec blocks until the dialog ends
// itself or the three-second closer in saysSoOnceAndDoesNotOpen rejects it.
SalesOpener runSalesDialog(const std::function<QDialog *(SalesDesk &)> &make)
{
    // make is captured by value so the opener stays usable after the factory lambda passed in has
    // gone.
    return [make](SalesDesk &desk) { make(desk)->exec(); };
}

// Each window, opened as the clerk opens it: from the desk's panel and menus,
// or from the document or window it belongs to.
QMap<QString, SalesOpener> &salesOpeners()
{
    // Filled on the first call and returned as is afterwards. QMap keeps its keys sorted, so the
    // data rows come out in alphabetical order.
    static QMap<QString, SalesOpener> m;
    if (!m.isEmpty())
        return m;
    // Pairs of row label and the object name of the desk action that opens the window.
    const QList<QPair<const char *, const char *>> fromDesk = {
        {"register: customers", "actionTiepXucKhachHang"},
        {"register: quotations", "actionXemHoSoBaoGia"},
        {"register: proposals and contracts", "actionXemHopDong"},
        {"register: contract progress", "actionTiendohopdong"},
        {"register: vehicle allocation", "actionPhanBoXe"},
        {"register: body orders", "actionDatHangThung"},
        {"register: vehicle orders", "actionDatHangXe"},
        {"register: vehicle stock", "actionTon_kho"},
        {"catalogue: warehouses", "actionKho_Xe"},
        {"catalogue: body components", "actionChi_tiet_thung"},
        {"catalogue: suppliers", "actionNhaCung_Cap"},
        {"catalogue: body templates", "actionMau_Chi_Tiet_Thung"},
        {"catalogue: truck models", "actionModel_Xe"},
        {"catalogue: accessories", "actionPhu_ki_n_option"},
        {"catalogue: brokers", "actionMoi_gioi"},
        {"contact administration", "actionQu_n_tr_ti_p_x_c_kh_ch_h_ng"},
        {"permission groups", "actionQuy_n"},
        {"accounts", "actionT_i_kho_n"},
        {"own password", "action_i_m_t_kh_u"},
    };
    for (const auto &row : fromDesk) {
        // Capturing the raw pointer is sound here because it points to a string literal, which
        // lives for the whole program.
        const char *action = row.second;
        m[QLatin1String(row.first)] = [action](SalesDesk &desk) { desk.trigger(action); };
    }
    m["new customer"] = runSalesDialog([](SalesDesk &d) { return new kd_ThemKhachHang(QString(), d.window.get()); });
    m["customer's contacts"] =
        runSalesDialog([](SalesDesk &d) { return new kd_chi_tiet_so_lantiepxucKH(QStringLiteral("KH1"), d.window.get()); });
    m["contact entry"] = runSalesDialog(
        [](SalesDesk &d) { return new kd_themNoiDungTiepXuc(QStringLiteral("KH1"), QStringLiteral("TX1"), d.window.get()); });
    m["new quotation"] = runSalesDialog(
        [](SalesDesk &d) { return new kd_FormBaogia(QStringLiteral("TX1"), &d.customer, d.window.get()); });
    m["quotation"] = runSalesDialog([](SalesDesk &d) { return new kd_FormBaogia(QStringLiteral("BG1"), d.window.get()); });
    m["new proposal"] =
        runSalesDialog([](SalesDesk &d) { return new KD_HDDNGB(QStringLiteral("KH1"), nullptr, d.window.get()); });
    m["proposal"] = runSalesDialog([](SalesDesk &d) { return new KD_HDDNGB(QStringLiteral("HD1"), d.window.get()); });
    m["contract"] = runSalesDialog([](SalesDesk &d) { return new KD_FormHopDong(QStringLiteral("HD1"), d.window.get()); });
    m["new accessory"] =
        runSalesDialog([](SalesDesk &d) { return new KD_CreateUpdatePhuKienOption(QString(), d.window.get()); });
    m["new truck model"] = runSalesDialog([](SalesDesk &d) { return new KD_CreateUpdateModelXe(QString(), d.window.get()); });
    m["body template"] =
        runSalesDialog([](SalesDesk &d) { return new KD_MauChiTietDongThung(QStringLiteral("MT1"), d.window.get()); });
    m["allowed quy cach"] =
        runSalesDialog([](SalesDesk &d) { return new KD_QuyDinhQuyCach(QStringLiteral("CT1"), d.window.get()); });
    m["contact staff of a customer"] = runSalesDialog(
        [](SalesDesk &d) { return new KD_CreateUpdateNhanVienTiepXuc(QStringLiteral("KH1"), d.window.get()); });
    // Not a QDialog and run without exec. It is shown non-modally with no parent, so it becomes a
    // top-level window that the row sees in shownSalesWindows and cleanup deletes if it is still
    // visible.
    m["groups of an account"] = [](SalesDesk &) {
        auto *f = new FormPhanQuyen(QStringLiteral("admin"));
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    };
    // The choosers work on the quotation and proposal read in init; each factory builds the
    // chooser afresh per run.
    m["chooser: vehicle line of a quotation"] =
        runSalesDialog([](SalesDesk &d) { return new kd_chonchitietxe(d.quotation.get(), d.window.get()); });
    m["chooser: accessories of a quotation"] =
        runSalesDialog([](SalesDesk &d) { return new KD_BangBaoGiaKemPhuKien(d.quotation.get(), d.window.get()); });
    m["chooser: vehicle line of a proposal"] =
        runSalesDialog([](SalesDesk &d) { return new KD_HDDNGBChonXe(d.proposal.get(), d.window.get()); });
    m["chooser: accessories of a proposal"] =
        runSalesDialog([](SalesDesk &d) { return new KD_HDDGBChiTietDinhKem(d.proposal.get(), d.window.get()); });
    m["chooser: related costs of a proposal"] =
        runSalesDialog([](SalesDesk &d) { return new KD_HDDGBChiPhiLienQuan(d.proposal.get(), d.window.get()); });
    m["chooser: commission recipients"] =
        runSalesDialog([](SalesDesk &d) { return new KD_HDDNGBChonNguoiChiHH(d.proposal.get(), d.window.get()); });
    // Made with its body-component table, offered again on each click.
    m["chooser: quy cach of a component"] = [](SalesDesk &d) {
        // The same chooser made in init is aimed at component "CT1" with an invalid index, then
        // run modally, much as each click of the component table does.
        d.quyCachChooser->setTarget(QModelIndex(), QStringLiteral("CT1"));
        d.quyCachChooser->exec();
    };
    return m;
}

// The top-level windows shown now.
QList<QWidget *> shownSalesWindows()
{
    // Includes the desk window and any other visible top-level window; callers compare against
    // m_before to keep only the ones a row opened.
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w;
    return out;
}

} // namespace

class TstOpeningReadsSales : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole test: it opens the test database, creates the global ThamSo, grants
    // the sales rights and sets the login name used by the account windows.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        thamSo.reset(new ThamSo);
        TestFixture::datQuyen({"adkd", "phanQuyen", "taoTK", "thaiDoiTK"});
        tenDangNhap = QStringLiteral("admin");
    }

    // Each row starts from a new desk and new documents, all read while the server is reachable,
    // so the outage in a row touches only what that row's opener reads.
    void init()
    {
        m_desk.window = std::make_unique<DiviDeruvMainWindow>();
        m_desk.window->show();
        m_desk.quotation = std::make_unique<BangBaoGia>(QStringLiteral("BG1"));
        m_desk.proposal = std::make_unique<HDDNGB>(QStringLiteral("HD1"));
        m_desk.customer.KHID = QStringLiteral("KH1");
        // The component chooser reads from table QUY_CACH keyed by CHITIETTHUNGID; the row for it
        // sets its target before each run.
        m_desk.quyCachChooser = new ChooseItem(nullptr, nullptr, m_desk.window.get());
        m_desk.quyCachChooser->setSource(QStringLiteral("QUY_CACH"), QStringLiteral("CHITIETTHUNGID"));
        // Snapshot taken after the desk is shown, so the desk itself and anything it shows at
        // start never count as opened by the row.
        m_before = shownSalesWindows();
    }

    // New top-level windows are deleted first. Resetting the window afterwards deletes its
    // children, including dialogs parented to it and the component chooser.
    void cleanup()
    {
        for (QWidget *w : shownSalesWindows())
            if (!m_before.contains(w))
                delete w;
        m_desk.window.reset();
        m_desk.quotation.reset();
        m_desk.proposal.reset();
    }

    // One row per opener, named by its key.
    void saysSoOnceAndDoesNotOpen_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : salesOpeners().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void saysSoOnceAndDoesNotOpen()
    {
        QFETCH(QString, window);
        QCoreApplication::processEvents(); // the clerk's next action
        // The server stays out of reach until the row ends, covering both the opener and the
        // counting below.
        const ServerOutOfReach gone;
        QCOMPARE(gone.killError(), QString());
        NoticeRecorder boxes;
        // A dialog still running after a while was opened: it is closed here.
        bool keptRunning = false;
        // If a modal dialog is still active 3000 ms after the opener starts, it is rejected and
        // recorded as kept running. A window that opened despite the failed read therefore cannot
        // block exec forever and still counts as opened. A dialog that reports the failure and
        // closes itself returns before then, and keptRunning stays false.
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, [&keptRunning] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                keptRunning = true;
                d->done(QDialog::Rejected);
            }
        });
        closer.start(3000);
        salesOpeners().value(window)(m_desk);
        // Stopped so the closer cannot fire during the event processing below.
        closer.stop();
        // Several rounds of events and deferred deletes, because a window closed with deleteLater
        // can post further events when it goes. Windows the failed opening already discarded are
        // gone before counting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        QStringList opened;
        if (keptRunning)
            opened << QStringLiteral("a dialog");
        for (QWidget *w : shownSalesWindows())
            if (!m_before.contains(w))
                opened << QString::fromLatin1(w->metaObject()->className());
        // A register opens as a sub-window of the desk area, not as a top-level window, so it is
        // checked separately.
        if (!m_desk.window->mdiArea()->subWindowList().isEmpty())
            opened << QStringLiteral("a register");
        const QString said = boxes.texts().join(QLatin1String(" || "));
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1String(", ")) + QStringLiteral(" opened after: ") + said));
        // Exactly one box: zero means the failure was silent, and two or more means the clerk was
        // told repeatedly.
        QVERIFY2(boxes.count() == 1, qPrintable(QStringLiteral("said %1 times: ").arg(boxes.count()) + said));
        // The single box has to be one that DQReconnect recognises as saying the connection was
        // lost.
        QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(said));
        QCOMPARE(boxes.driverEnglish(), QStringList());
    }

    // A register that did not open while the server was gone opens with its
    // headings and rows when it is chosen again once the server is back.
    void registerOpensOnceBack()
    {
        // Deleting before inserting lets the row be rerun on the same database. TestDb::exec
        // returns an empty string when both statements succeed.
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM KHACH_HANG WHERE KHID = 'KH-B1'"),
                               QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH-B1', 'Khách lại')")}),
                 QString());
        {
            QCoreApplication::processEvents();
            // Scoped to this block, so the second trigger below runs with the server answering
            // again.
            const ServerOutOfReach gone;
            QCOMPARE(gone.killError(), QString());
            NoticeRecorder boxes;
            m_desk.trigger("actionTiepXucKhachHang");
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(boxes.count(), 1);
            // No sub-window: the failed open left nothing in the area.
            QVERIFY(m_desk.window->mdiArea()->subWindowList().isEmpty());
        }
        QCoreApplication::processEvents();
        NoticeRecorder boxes;
        m_desk.trigger("actionTiepXucKhachHang");
        QCoreApplication::processEvents();
        // One sub-window only, so the register opened once and the earlier failed attempt left no
        // leftover.
        const QList<QMdiSubWindow *> shown = m_desk.window->mdiArea()->subWindowList();
        QCOMPARE(shown.size(), 1);
        const auto *customers = qobject_cast<KD_TiepXucKhachHang *>(shown.first()->widget());
        QVERIFY(customers);
        // The heading and the inserted row are both read from the register's model, proving it
        // actually read from the server rather than just showing.
        const QSqlQueryModel *list = customers->model();
        QCOMPARE(list->headerData(KD_TiepXucKhachHang::ColTen, Qt::Horizontal).toString(),
                 QStringLiteral("Tên khách hàng"));
        QStringList names;
        for (int r = 0; r < list->rowCount(); ++r)
            names << list->index(r, KD_TiepXucKhachHang::ColTen).data().toString();
        QVERIFY2(names.contains(QStringLiteral("Khách lại")), qPrintable(names.join(',')));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A search typed into a register while the server cannot be reached is
    // told once, not at each keystroke; a search begun again after the clerk
    // left the field (here with Enter) is told once more; once the server is
    // back the next keystroke reads the list without a word.
    void typedSearchSaysLossOnce_data()
    {
        // The action that opens the register and the object name of its search field.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::newRow("customers") << "actionTiepXucKhachHang" << "lineEditTimKiem";
        QTest::newRow("quotations") << "actionXemHoSoBaoGia" << "lineEditMaBaoGia";
        QTest::newRow("proposals and contracts") << "actionXemHopDong" << "lineEditMaBaoGia";
    }

    void typedSearchSaysLossOnce()
    {
        QFETCH(QString, action);
        QFETCH(QString, field);
        QCoreApplication::processEvents();
        // The register is opened while the server still answers; only the typing happens during
        // the outage.
        m_desk.trigger(qPrintable(action));
        QCoreApplication::processEvents();
        const QList<QMdiSubWindow *> shown = m_desk.window->mdiArea()->subWindowList();
        QCOMPARE(shown.size(), 1);
        auto *search = shown.first()->widget()->findChild<QLineEdit *>(field);
        QVERIFY(search);
        // Each key is an action of the clerk's: the event loop runs between.
        const auto type = [search](const QString &keys) {
            for (const QChar key : keys) {
                QTest::keyClick(search, key.toLatin1());
                QCoreApplication::processEvents();
            }
        };
        // Declared outside the outage block so its count spans the outage and the keystroke after
        // the server is back.
        NoticeRecorder boxes;
        {
            const ServerOutOfReach gone;
            QCOMPARE(gone.killError(), QString());
            // Four keystrokes during the outage: the count must be 1, not 4.
            type(QStringLiteral("BG17"));
            QVERIFY2(boxes.count() == 1, qPrintable(boxes.texts().join(QLatin1String(" || "))));
            QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
            // Return ends the current search. Typing "06" afterwards is a new search and brings
            // the count to 2.
            QTest::keyClick(search, Qt::Key_Return);
            QCoreApplication::processEvents();
            type(QStringLiteral("06"));
            QVERIFY2(boxes.count() == 2, qPrintable(boxes.texts().join(QLatin1String(" || "))));
            QCOMPARE(boxes.driverEnglish(), QStringList());
        }
        QCoreApplication::processEvents();
        // Clearing the field while the server answers must not add a box either; the "K" typed
        // next has to read silently, leaving the count at 2.
        search->clear();
        QCoreApplication::processEvents();
        type(QStringLiteral("K"));
        QCOMPARE(boxes.count(), 2);
    }

private:
    SalesDesk m_desk;
    // Visible top-level windows taken in init, before the row opens anything.
    QList<QWidget *> m_before;
};

QTEST_MAIN(TstOpeningReadsSales)
#include "tst_opening_reads_sales.moc"
