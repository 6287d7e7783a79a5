// A line added to a document grid ("+", or a chooser that adds one) takes a
// quantity, a discount or a rate with decimals as the machine writes them,
// exactly as a line loaded from the database does: on every grid of the
// service documents and on the proposal's commission rows, under C.UTF-8 and
// under the firm's vi_VN.UTF-8. The value is typed through the editor the
// cell's delegate opens (the grids set up as the start-up sets them), read
// back from the model and, after the document's save, from the database.

#include "celltyping.h"
#include "dv_baogia.h"
#include "dv_denghitt.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "gridformat.h"
#include "kd_hddngb.h"
#include "kd_hddngbchonnguoichihh.h"
#include "hddngb.h"
#include "localerun.h"
#include "noticerecorder.h"
#include "repairfixture.h"

#include <QAbstractProxyModel>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Where a document adds a line and what the line's grid then takes.
enum class Desk { PartsSale, Repair, Quotation, Receipt, Issue, Reserve, Ordinary, Commission };

struct NewLinePath {
    const char *tag;
    Desk desk;
    const char *add;   // the slot of the "+" button (unused for the choosers)
    const char *view;  // the line grid
    const char *table; // the line table
    const char *part;  // the part column a clerk fills first, or null
    QStringList typed; // DOUBLE columns typed with 2.5
};

const QList<NewLinePath> &newLinePaths()
{
    static const QList<NewLinePath> paths = {
        {"parts sale", Desk::PartsSale, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "PHIEU_BAN_VT_CHI_TIET",
         "VTPTID", {"SL_YEU_CAU", "GIAM_GIA"}},
        {"repair order parts", Desk::Repair, "on_toolButtonInsert_clicked", "tableViewVTPTGC",
         "PHIEU_SUA_CHUA_VTPT_GC", "VTPTID", {"SL_YEU_CAU", "GIAM_GIA"}},
        {"repair order labour", Desk::Repair, "on_toolButtonThemCongLd_clicked", "tableViewCld",
         "PHIEU_SUA_CHUA_CONG_LD", nullptr, {"SO_LUONG", "GIAM"}},
        {"repair order body labour", Desk::Repair, "on_toolButtonThemCldDong_clicked", "tableViewCldDong",
         "PHIEU_SUA_CHUA_CLD_DONG_SON", nullptr, {"SO_LUONG", "GIAM"}},
        {"repair order body materials", Desk::Repair, "on_toolButtonThemVtd_clicked", "tableViewVtDong",
         "PHIEU_SUA_CHUA_VT_DS", "VTPTID", {"SO_LUONG"}},
        {"repair order paint labour", Desk::Repair, "on_toolButtonThemCldSon_clicked", "tableViewCldSon",
         "PHIEU_SUA_CHUA_CLD_DONG_SON", nullptr, {"SO_LUONG", "GIAM"}},
        {"repair order paint materials", Desk::Repair, "on_toolButtonThemVts_clicked", "tableViewVts",
         "PHIEU_SUA_CHUA_VT_DS", "VTPTID", {"SO_LUONG"}},
        {"quotation parts", Desk::Quotation, "on_toolButtonInsert_clicked", "tableViewVTPTGC",
         "PHIEU_BAO_GIA_VTPT_GC", "VTPTID", {"SL_YEU_CAU", "GIAM_GIA"}},
        {"quotation labour", Desk::Quotation, "on_toolButtonThemCongLd_clicked", "tableViewCld",
         "PHIEU_BAO_GIA_CONG_LD", nullptr, {"SO_LUONG", "GIAM"}},
        {"quotation body labour", Desk::Quotation, "on_toolButtonThemCldDong_clicked", "tableViewCldDong",
         "PHIEU_BAO_GIA_CLD_DONG_SON", nullptr, {"SO_LUONG", "GIAM"}},
        {"quotation body materials", Desk::Quotation, "on_toolButtonThemVtd_clicked", "tableViewVtDong",
         "PHIEU_BAO_GIA_VT_DS", "VTPTID", {"SO_LUONG"}},
        {"quotation paint labour", Desk::Quotation, "on_toolButtonThemCldSon_clicked", "tableViewCldSon",
         "PHIEU_BAO_GIA_CLD_DONG_SON", nullptr, {"SO_LUONG", "GIAM"}},
        {"quotation paint materials", Desk::Quotation, "on_toolButtonThemVts_clicked", "tableViewVts",
         "PHIEU_BAO_GIA_VT_DS", "VTPTID", {"SO_LUONG"}},
        // Receipts and issues take their quantities from the requests and
        // orders; the clerk types the part and the VAT rate.
        {"stock receipt", Desk::Receipt, "on_toolButtonThemVtpt_clicked", "tableView", "PHK_NHAP_XUAT_CHI_TIET",
         nullptr, {"VAT"}},
        {"stock issue", Desk::Issue, "on_toolButtonThemVtpt_clicked", "tableView", "PHK_NHAP_XUAT_CHI_TIET",
         nullptr, {"VAT"}},
        {"reserve request", Desk::Reserve, "on_toolButtonThemVtpt_clicked", "tableViewDs", "PHK_DN_DU_TRU_CHI_TIET",
         nullptr, {"SO_LUONG"}},
        {"ordinary request", Desk::Ordinary, nullptr, "tableView", "PHK_DN_THONG_THUONG_CHI_TIET", nullptr,
         {"SL_YEU_CAU", "SL_DAT"}},
        {"proposal commission", Desk::Commission, nullptr, "tableView", "HD_DNGB_HOA_HONG", nullptr, {"TI_LE"}},
    };
    return paths;
}

// Shows the tab that holds the grid, if any.
void showGrid(QTableView *view)
{
    for (QWidget *w = view; w; w = w->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
            return;
        }
    }
}

void pressSlot(QObject *target, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(target, slot), slot);
}

} // namespace

class TestNewLineDecimals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(RepairFixture::moCsdl());
    }

    void init()
    {
        QString loi = RepairFixture::datLai();
        if (loi.isEmpty())
            loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHIEU_BAO_GIA", "PHIEU_BAO_GIA_VTPT_GC",
                                 "PHIEU_BAO_GIA_CONG_LD", "PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEU_BAO_GIA_VT_DS",
                                 "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET", "PHK_DN_DU_TRU", "PHK_DN_DU_TRU_CHI_TIET",
                                 "PHK_DN_THONG_THUONG", "PHK_DN_THONG_THUONG_CHI_TIET", "HD_DNGB", "HD_DNGB_HOA_HONG",
                                 "HOA_HONG_CHO_MOI_GIOI"});
        if (loi.isEmpty())
            loi = TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID, TEN, DIA_CHI, "
                                               "TEL) VALUES ('MG1', 'Trần Văn Môi', 'Huế', '0905')")});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void newLineTakesDecimals_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("twoAndAHalf"); // 2.5 as the locale writes it
        QTest::addColumn<int>("path");
        for (const char *lang : {"C.UTF-8", "vi_VN.UTF-8"}) {
            const QString typed = QLatin1String(lang).startsWith(QLatin1String("vi")) ? QStringLiteral("2,5")
                                                                                      : QStringLiteral("2.5");
            for (int p = 0; p < newLinePaths().size(); ++p)
                QTest::addRow("%s %s", lang, newLinePaths().at(p).tag) << QByteArray(lang) << typed << p;
        }
    }

    void newLineTakesDecimals()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, twoAndAHalf);
        QFETCH(int, path);
        TORVO_UNDER_LOCALE(lang);
        QCOMPARE(QLocale().toString(2.5), twoAndAHalf);
        const NewLinePath &p = newLinePaths().at(path);
        useGridDateFormat();
        NoticeRecorder boxes;

        // The document and the window whose grid takes the new line.
        std::unique_ptr<QWidget> document;
        std::unique_ptr<KD_HDDNGBChonNguoiChiHH> chooser;
        QWidget *window = nullptr;
        switch (p.desk) {
        case Desk::PartsSale: document.reset(new DV_PhieuBanVT(QString())); break;
        case Desk::Repair: document.reset(new DV_PhieuSC(QString())); break;
        case Desk::Quotation: document.reset(new DV_BaoGia(QString())); break;
        case Desk::Receipt: document.reset(new DV_PhieuNhap(QString())); break;
        case Desk::Issue: document.reset(new DV_PhieuXuat(QString())); break;
        case Desk::Reserve: document.reset(new DV_PDNDuTru(QString())); break;
        case Desk::Ordinary: document.reset(new DV_DeNghiTT(QString())); break;
        case Desk::Commission: {
            auto *proposal = new KD_HDDNGB(QStringLiteral("KH1"), nullptr, nullptr);
            document.reset(proposal);
            chooser.reset(new KD_HDDNGBChonNguoiChiHH(proposal->deNghi(), nullptr));
            break;
        }
        }
        window = chooser ? static_cast<QWidget *>(chooser.get()) : document.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *view = window->findChild<QTableView *>(QLatin1String(p.view));
        QVERIFY(view);
        showGrid(view);

        // The new line, as the clerk adds it.
        switch (p.desk) {
        case Desk::Ordinary:
            // Picked from a repair order: the chooser hands over its quantity.
            QVERIFY(QMetaObject::invokeMethod(document.get(), "nhanDuLieu", Q_ARG(QVariant, QStringLiteral("VT1")),
                                              Q_ARG(QVariant, QStringLiteral("SC17070001")), Q_ARG(QVariant, 1.0),
                                              Q_ARG(float, 5.0f), Q_ARG(QVariant, QStringLiteral("Lọc dầu")),
                                              Q_ARG(QVariant, QStringLiteral("Cái"))));
            break;
        case Desk::Commission: {
            auto *brokers = chooser->findChild<QTableView *>(QStringLiteral("tableViewMoiGioi"));
            brokers->setCurrentIndex(brokers->model()->index(0, 1));
            chooser->findChild<QToolButton *>(QStringLiteral("toolButtonAdd"))->click();
            break;
        }
        default:
            pressSlot(document.get(), p.add);
        }
        QSqlTableModel *table = tableBehind(view->model());
        QVERIFY(table);
        QCOMPARE(view->model()->rowCount(), 1);
        if (p.part)
            QVERIFY(view->model()->setData(view->model()->index(0, table->fieldIndex(QLatin1String(p.part))),
                                           QStringLiteral("VT1")));
        for (const QString &field : p.typed) {
            const int column = table->fieldIndex(field);
            QVERIFY2(column >= 0, qPrintable(field));
            typeIntoCell(view, view->model()->index(0, column), twoAndAHalf);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("typing into ") + field));
            QVERIFY2(qFuzzyCompare(table->index(0, column).data(Qt::EditRole).toDouble(), 2.5),
                     qPrintable(field + QStringLiteral(" holds ") + table->index(0, column).data().toString()));
        }

        // The document's save stores what was typed.
        if (p.desk == Desk::Commission) {
            chooser->close();
            QVERIFY(static_cast<KD_HDDNGB *>(document.get())->luuDeNghi());
        } else {
            pressSlot(document.get(), "on_pushButtonUpdate_clicked");
        }
        QCOMPARE(boxes.texts(), QStringList());
        for (const QString &field : p.typed) {
            QSqlQuery q(QStringLiteral("SELECT %1 FROM %2").arg(field, QLatin1String(p.table)));
            QVERIFY2(q.next(), qPrintable(q.lastError().text()));
            QCOMPARE(q.value(0).toDouble(), 2.5);
            QVERIFY2(!q.next(), "one line only");
        }
    }
};

QTEST_MAIN(TestNewLineDecimals)
#include "tst_new_line_decimals.moc"
