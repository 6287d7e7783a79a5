// The HR desk's windows that read as they open, each opened as the desk opens
// it while that read fails (the session killed and the server out of reach):
// none crashes, none opens blank. A register, a list, a catalogue or a new
// entry says so once and does not open: no window shows, no sub-window stays
// in the desk's area, and chosen again once the server answers it opens. One
// box each, in Vietnamese.
#include "calendarstate.h"
#include "dataaccess.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "serveroutofreach.h"
#include "thamso.h"

#include "danhmucphongban.h"
#include "dialogchucvu.h"
#include "dialoghopdongexpired.h"
#include "dialogphieugao.h"
#include "dialogphongban.h"
#include "dialogsinhnhat.h"
#include "dialogtamung.h"
#include "dialogtuyennhanhnv.h"
#include "dialogxemngaynghiconlai.h"
#include "formchitieutrongky.h"
#include "formnhanvienduoctuyen.h"
#include "mainwindow.h"
#include "nhansu.h"
#include "tamungdot1dialog.h"
#include "tong_hop_luong_phong_ban.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const int kKy = 901;

// How the desk opens the window: an action of the HR main window (a
// register in its area or a window of its own), or the window built and
// shown as the window that offers it does.
struct Opening
{
    QString action;
    std::function<QWidget *()> make;
};

template <class W, class... Args>
Opening built(Args... args)
{
    return {QString(), [args...] { return static_cast<QWidget *>(new W(args...)); }};
}

QMap<QString, Opening> &openings()
{
    static QMap<QString, Opening> m;
    if (!m.isEmpty())
        return m;
    // Registers of the desk's area and windows the main window opens.
    m["employee list"] = {QStringLiteral("actionNhanVien"), {}};
    m["attendance"] = {QStringLiteral("actionNhapHang"), {}};
    m["payroll"] = {QStringLiteral("actionQuan_Ly_Luong"), {}};
    m["labour contracts"] = {QStringLiteral("actionHop_dong"), {}};
    m["apprenticeship and probation"] = {QStringLiteral("actionHoc_thu_viec"), {}};
    m["bonuses"] = {QStringLiteral("actionThuong"), {}};
    m["holiday bonuses"] = {QStringLiteral("actionTh_ng_l"), {}};
    m["personnel decisions"] = {QStringLiteral("actionTh_ng_n_h_ng"), {}};
    m["resigned employees"] = {QStringLiteral("actionNgh_l_u"), {}};
    m["advances"] = {QStringLiteral("actionT_m_ng"), {}};
    m["salary report"] = {QStringLiteral("actionL_ng_theo_ph_ng"), {}};
    m["recruitment"] = {QStringLiteral("actionTuy_n_nh_n_vi_n"), {}};
    m["staff report"] = {QStringLiteral("actionH_a_n"), {}};
    // Lists and dialogs the main window and the registers open.
    m["remaining leave"] = built<DialogXemNgayNghiConLai>(NhanSu::tatCaPhongBan);
    m["first-instalment advances"] = built<TamUngDot1Dialog>();
    m["payroll totals"] = built<tong_hop_luong_phong_ban>();
    m["period expenses"] = built<FormChiTieuTrongKy>(kKy);
    m["rice vouchers"] = built<DialogPhieuGao>(kKy);
    m["birthdays"] = built<DialogSinhNhat>();
    m["expiring contracts"] = built<DialogHopDongExpired>();
    m["hired employees"] = built<FormNhanVienDuocTuyen>(QStringLiteral("1"));
    m["quick hire"] = built<DialogTuyenNhanhNV>(QStringLiteral("HS1"));
    m["salary advance"] = built<DialogTamUng>(QStringLiteral("NV1"));
    m["positions catalogue"] = built<DialogChucVu>();
    m["departments catalogue"] = built<DanhMucPhongBan>();
    m["departments"] = built<DialogPhongBan>();
    return m;
}

void xoaHoan()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstOpeningReadsHr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        thamSo.reset(new ThamSo);
        const QDate homNay = QDate::currentDate();
        QCOMPARE(TestDb::exec({
                     QStringLiteral("insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (%1, %2, %3, 'Kỳ này')")
                         .arg(kKy)
                         .arg(homNay.year())
                         .arg(homNay.month()),
                     "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB1', 'Kho')",
                     "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (1, 'Thủ kho')",
                     "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID) values ('NV1', 'Nguyễn "
                     "Văn A', 'PB1', 1)",
                 }),
                 QString());
        namHienTai = homNay.year();
        kyHienTai = kKy;
        dangNhapDayDu();
        m_desk.reset(new MainWindow);
        m_desk->show();
    }

    void cleanupTestCase() { m_desk.reset(); }

    void saysSoOnceAndOpensNothing_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : openings().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void saysSoOnceAndOpensNothing()
    {
        QFETCH(QString, window);
        // Whatever fails, the next row finds the desk empty.
        const auto dongHet = qScopeGuard([this] { closeAll(); });
        ServerOutOfReach server;
        QCOMPARE(server.killError(), QString());

        NoticeRecorder notices;
        open(window);
        QCOMPARE(shown(), QStringList());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.driverEnglish(), QStringList());
        // The tool bar marks the register in front (in bold): not one that
        // did not open.
        QCOMPARE(markedInToolBar(window), false);

        // The server back: opened again, it reads and shows.
        server.back();
        notices.clear();
        open(window);
        QVERIFY2(!shown().isEmpty(), qPrintable(notices.texts().join('|')));
        QCOMPARE(notices.texts(), QStringList());
        const QStringList marked{"employee list", "attendance", "payroll"};
        QCOMPARE(markedInToolBar(window), marked.contains(window));
    }

    // Nothing to read is no failed read: a year without periods and a user
    // without departments open the registers whose grid is then left unread.
    void opensWithNothingToRead_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"attendance", "payroll", "salary report"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void opensWithNothingToRead()
    {
        QFETCH(QString, window);
        const auto dongHet = qScopeGuard([this] { closeAll(); });
        const int nam = namHienTai;
        const auto lai = qScopeGuard([nam] {
            namHienTai = nam;
            dangNhapDayDu();
        });
        namHienTai = 1990;
        TestFixture::datQuyen({"xemTinhLuong"});

        NoticeRecorder notices;
        open(window);
        QVERIFY(!shown().isEmpty());
        QCOMPARE(notices.texts(), QStringList());
    }

private:
    // Every right the windows ask for, and both department lists.
    static void dangNhapDayDu()
    {
        QJsonObject quyen{{"chamCong", QJsonObject{{"PB1", "Kho"}}}, {"danhSach", QJsonObject{{"PB1", "Kho"}}}};
        for (const char *k : {"taoTK", "Quyen", "qlHD", "qlTamUng", "qlNghiLuu", "qlTuyenNV", "xemTinhLuong",
                              "qlthuong", "qlThuViec", "qlQuyetDinh", "xemChiTietNV", "xemnpconlai", "xemSinhNhat",
                              "HDGanHetHan", "tamUng", "timvaxem", "taoHD", "quyDinhLuong", "suangayphep"})
            quyen.insert(QLatin1String(k), true);
        TestFixture::dangNhap(QStringLiteral("admin"), QStringLiteral("Admin"), {quyen});
    }

    void open(const QString &window)
    {
        const Opening &o = openings().value(window);
        if (!o.action.isEmpty()) {
            auto *a = m_desk->findChild<QAction *>(o.action);
            QVERIFY(a);
            a->trigger();
        } else {
            QWidget *w = o.make();
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        }
        QCoreApplication::processEvents();
        xoaHoan();
    }

    bool markedInToolBar(const QString &window) const
    {
        const QAction *a = m_desk->findChild<QAction *>(openings().value(window).action);
        return a && a->font().bold();
    }

    // What the desk shows beside its main window: sub-windows of its area and
    // windows of their own, by class.
    QStringList shown() const
    {
        QStringList out;
        for (QMdiSubWindow *s : m_desk->findChild<QMdiArea *>()->subWindowList())
            out << QString::fromLatin1(s->widget() ? s->widget()->metaObject()->className() : "QMdiSubWindow");
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_desk.get() && w->isVisible())
                out << QString::fromLatin1(w->metaObject()->className());
        return out;
    }

    void closeAll()
    {
        m_desk->findChild<QMdiArea *>()->closeAllSubWindows();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_desk.get() && w->isVisible())
                w->close();
        QCoreApplication::processEvents();
        xoaHoan();
    }

    std::unique_ptr<MainWindow> m_desk;
};

QTEST_MAIN(TstOpeningReadsHr)
#include "tst_opening_reads_hr.moc"
