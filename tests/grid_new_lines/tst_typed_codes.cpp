// A code the clerk types into a line's code cell (a part, a labour item, a
// norm) that is not in its catalogue is refused with one warning that says
// so in Vietnamese and names the code, on a line just added with "+" as on a
// line loaded with its document; with the server out of reach, one warning
// says the connection is lost. The cell keeps what it held, and no stock row
// is made for a code the catalogue lacks. A vehicle or its owner whose read
// the server refuses says so in Vietnamese, without the statement.

#include "celltyping.h"
#include "dataaccess.h"
#include "dv_baogia.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "dv_xesuachua.h"
#include "gridformat.h"
#include "noticerecorder.h"
#include "repairfixture.h"
#include "serveroutofreach.h"

#include <dqreconnect.h>

#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kUnknown = QStringLiteral("KHONG_CO");

enum class CodeDesk { PartsSale, Repair, Quotation, Receipt, Issue, Reserve };

struct CodePath {
    const char *tag;
    CodeDesk desk;
    const char *add;       // the slot of the "+" button
    const char *view;      // the line grid
    const char *column;    // the code column the clerk types into
    const char *known;     // a code of the catalogue
    const char *catalogue; // as the warning names it
    const char *header;    // the document's table and key, read after a save
    const char *key;
};

const char kParts[] = "danh mục vật tư phụ tùng";
const char kLabour[] = "danh mục công lao động";
const char kNorms[] = "danh mục định mức đồng sơn";

const QList<CodePath> &codePaths()
{
    static const QList<CodePath> paths = {
        {"parts sale", CodeDesk::PartsSale, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "VTPTID", "VT1", kParts,
         "PHIEU_BAN_VT", "PHIEUBANVTID"},
        {"repair order parts", CodeDesk::Repair, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "VTPTID", "VT1",
         kParts, "PHIEU_SUA_CHUA", "PHIEUSUACHUAID"},
        {"repair order labour", CodeDesk::Repair, "on_toolButtonThemCongLd_clicked", "tableViewCld", "CONGLAODONGID",
         "CLD1", kLabour, "PHIEU_SUA_CHUA", "PHIEUSUACHUAID"},
        {"repair order body labour", CodeDesk::Repair, "on_toolButtonThemCldDong_clicked", "tableViewCldDong",
         "DINHMUCDONGSONID", "DM1", kNorms, "PHIEU_SUA_CHUA", "PHIEUSUACHUAID"},
        {"repair order paint materials", CodeDesk::Repair, "on_toolButtonThemVts_clicked", "tableViewVts", "VTPTID",
         "VT3", kParts, "PHIEU_SUA_CHUA", "PHIEUSUACHUAID"},
        {"quotation parts", CodeDesk::Quotation, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "VTPTID", "VT1",
         kParts, "PHIEU_BAO_GIA", "PHIEUBAOGIAID"},
        {"quotation labour", CodeDesk::Quotation, "on_toolButtonThemCongLd_clicked", "tableViewCld", "CONGLAODONGID",
         "CLD1", kLabour, "PHIEU_BAO_GIA", "PHIEUBAOGIAID"},
        {"quotation paint labour", CodeDesk::Quotation, "on_toolButtonThemCldSon_clicked", "tableViewCldSon",
         "DINHMUCDONGSONID", "DM1", kNorms, "PHIEU_BAO_GIA", "PHIEUBAOGIAID"},
        {"quotation body materials", CodeDesk::Quotation, "on_toolButtonThemVtd_clicked", "tableViewVtDong", "VTPTID",
         "VT3", kParts, "PHIEU_BAO_GIA", "PHIEUBAOGIAID"},
        {"stock receipt", CodeDesk::Receipt, "on_toolButtonThemVtpt_clicked", "tableView", "VTPTID", "VT1", kParts,
         "PHK_NHAP_XUAT", "PHIEUNXID"},
        {"stock issue", CodeDesk::Issue, "on_toolButtonThemVtpt_clicked", "tableView", "VTPTID", "VT1", kParts,
         "PHK_NHAP_XUAT", "PHIEUNXID"},
        {"reserve request", CodeDesk::Reserve, "on_toolButtonThemVtpt_clicked", "tableViewDs", "VTPTID", "VT1", kParts,
         "PHK_DN_DU_TRU", "PHKDNDUTRUID"},
    };
    return paths;
}

// The document of a path, new (empty key) or stored.
QWidget *openDocument(CodeDesk desk, const QString &key)
{
    switch (desk) {
    case CodeDesk::PartsSale: return new DV_PhieuBanVT(key);
    case CodeDesk::Repair: return new DV_PhieuSC(key);
    case CodeDesk::Quotation: return new DV_BaoGia(key);
    case CodeDesk::Receipt: return new DV_PhieuNhap(key);
    case CodeDesk::Issue: return new DV_PhieuXuat(key);
    case CodeDesk::Reserve: return new DV_PDNDuTru(key);
    }
    return nullptr;
}

// Renames a table for the life of the guard: the program's reads of it are
// refused by the server.
class TableAway
{
public:
    explicit TableAway(const QString &table)
        : m_table(table)
    {
        m_error = TestDb::exec({QStringLiteral("RENAME TABLE %1 TO %1_AWAY").arg(table)});
    }
    ~TableAway()
    {
        if (m_error.isEmpty())
            TestDb::exec({QStringLiteral("RENAME TABLE %1_AWAY TO %1").arg(m_table)});
    }
    TableAway(const TableAway &) = delete;
    TableAway &operator=(const TableAway &) = delete;
    QString error() const { return m_error; }

private:
    QString m_table;
    QString m_error;
};

} // namespace

class TestTypedCodes : public QObject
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
            loi = RepairFixture::xoaChungTuKhac({"DANH_MUC_CONG_LD", "DINH_MUC_DONG_SON"});
        if (loi.isEmpty())
            loi = TestDb::exec({
                QStringLiteral("INSERT INTO DANH_MUC_CONG_LD (CONGLAODONGID, TEN_DVT, TEN_CONG_LD, SO_LUONG_MAC_DINH) "
                               "VALUES ('CLD1', 'Giờ', 'Bảo dưỡng', 1)"),
                QStringLiteral("INSERT INTO DINH_MUC_DONG_SON (DINHMUCDONGSONID, DIEN_GIAI, TEN_DVT, "
                               "SO_LUONG_MAC_DINH) VALUES ('DM1', 'Gò cửa', 'Cái', 1)"),
            });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void unknownCodeIsRefusedSayingWhy_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("line");
        for (const QString &line : {QStringLiteral("new line"), QStringLiteral("loaded line"),
                                    QStringLiteral("server out of reach")})
            for (int p = 0; p < codePaths().size(); ++p)
                QTest::addRow("%s, %s", codePaths().at(p).tag, qPrintable(line)) << p << line;
    }

    void unknownCodeIsRefusedSayingWhy()
    {
        QFETCH(int, path);
        QFETCH(QString, line);
        const CodePath &p = codePaths().at(path);
        useGridDateFormat();
        NoticeRecorder boxes;

        // The line, added with "+" (and for a loaded line given a known code
        // and stored with its document, which is opened again).
        std::unique_ptr<QWidget> document(openDocument(p.desk, QString()));
        QVERIFY(QMetaObject::invokeMethod(document.get(), p.add));
        QVariant kept;
        if (line == QLatin1String("loaded line")) {
            auto *view = document->findChild<QTableView *>(QLatin1String(p.view));
            QVERIFY(view);
            QSqlTableModel *table = gridLineTable(view->model());
            QVERIFY(table);
            QVERIFY(view->model()->setData(view->model()->index(0, table->fieldIndex(QLatin1String(p.column))),
                                           QLatin1String(p.known)));
            QVERIFY(QMetaObject::invokeMethod(document.get(), "on_pushButtonUpdate_clicked"));
            QCOMPARE(boxes.texts(), QStringList());
            const QString key =
                TestFixture::giaTri(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(p.key), QLatin1String(p.header)))
                    .toString();
            QVERIFY(!key.isEmpty());
            document.reset(openDocument(p.desk, key));
            kept = QLatin1String(p.known);
        }
        document->show();
        QVERIFY(QTest::qWaitForWindowExposed(document.get()));
        auto *view = document->findChild<QTableView *>(QLatin1String(p.view));
        QVERIFY(view);
        showGridTab(view);
        QSqlTableModel *table = gridLineTable(view->model());
        QVERIFY(table);
        QCOMPARE(view->model()->rowCount(), 1);
        const int column = table->fieldIndex(QLatin1String(p.column));
        QVERIFY(column >= 0);
        QCOMPARE(boxes.texts(), QStringList());

        // The clerk types a code the catalogue lacks.
        {
            std::unique_ptr<ServerOutOfReach> away;
            if (line == QLatin1String("server out of reach")) {
                away.reset(new ServerOutOfReach);
                QVERIFY2(away->killError().isEmpty(), qPrintable(away->killError()));
            }
            typeIntoCell(view, view->model()->index(0, column), kUnknown);
        }

        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi lấy dữ liệu "));
        if (line == QLatin1String("server out of reach")) {
            QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Không nhận mã ") + kUnknown + QLatin1Char(':'))
                         && DQReconnect::saysConnectionLost(boxes.lastText()),
                     qPrintable(boxes.lastText()));
        } else {
            QCOMPARE(boxes.lastText(), QStringLiteral("Không nhận mã %1: không có trong %2.")
                                           .arg(kUnknown, QString::fromUtf8(p.catalogue)));
        }
        QVERIFY2(boxes.driverEnglish().isEmpty(), qPrintable(boxes.driverEnglish().join('\n')));
        // Nothing of the code is taken, and no stock row made for it.
        const QVariant now = table->index(0, column).data(Qt::EditRole);
        if (kept.isNull())
            QVERIFY2(now.toString().isEmpty(), qPrintable(now.toString()));
        else
            QCOMPARE(now.toString(), kept.toString());
        QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO WHERE VTPTID = ?"), {kUnknown}).toInt(),
                 0);
    }

    void refusedReadSaysWhyInVietnamese_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        QTest::newRow("vehicle") << "XE_SUA_CHUA" << QStringLiteral("Lỗi không thể load xe sc")
                                 << QStringLiteral("Chúng tôi không thể load xe sc 29C-111.11: ");
        QTest::newRow("vehicle's owner") << "KHACH_HANG" << QStringLiteral("Lỗi load thông tin")
                                         << QStringLiteral("Chúng tôi không thể load thông tin khách hàng KH1: ");
    }

    // The server refuses the vehicle's or its owner's read (here: the table
    // is not there): the clerk reads why in Vietnamese, not the statement.
    void refusedReadSaysWhyInVietnamese()
    {
        QFETCH(QString, table);
        QFETCH(QString, title);
        QFETCH(QString, start);
        NoticeRecorder boxes;
        TableAway away(table);
        QVERIFY2(away.error().isEmpty(), qPrintable(away.error()));
        DV_XeSuaChua dlg(QString::fromLatin1(RepairFixture::kPlate));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), title);
        QVERIFY2(boxes.lastText().startsWith(start), qPrintable(boxes.lastText()));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("Máy chủ cơ sở dữ liệu không thực hiện được lệnh này")),
                 qPrintable(boxes.lastText()));
        QVERIFY2(boxes.driverEnglish().isEmpty(), qPrintable(boxes.driverEnglish().join('\n')));
    }
};

QTEST_MAIN(TestTypedCodes)
#include "tst_typed_codes.moc"
