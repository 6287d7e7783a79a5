#include <QtTest>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "lrreportengine.h"
#include "testdb.h"

using namespace LimeReport;

namespace {

// A printed document of the demo: its template and the statement that lists
// the demo's values of the template's variables, one row per document.
struct DemoDocument {
    const char *templateName;
    const char *keys;
    QStringList variables;
};

const QList<DemoDocument> &demoDocuments()
{
    static const QList<DemoDocument> documents{
        {"kd_bang_bao_gia.lrxml", "SELECT BAOGIAID FROM BANG_BAO_GIA", {"baogiaid"}},
        {"kd_bang_bao_gia_ct_dong_thung.lrxml", "SELECT BAOGIAID, MODELXEID FROM BANG_BAO_GIA_CHI_TIET",
         {"baogiaid", "modelxeid"}},
        {"kd_de_nghi_gia_ban.lrxml", "SELECT DENGHIGIABANID, IDCHITIETXE FROM HD_DNGB_CHI_TIET",
         {"denghigiabanid", "idchitietxe"}},
        {"kd_de_nghi_gia_ban_ct_dong_thung.lrxml", "SELECT DENGHIGIABANID, IDCHITIETXE FROM HD_DNGB_CHI_TIET",
         {"baogiaid", "modelxeid"}},
        {"kd_hop_dong.lrxml", "SELECT DENGHIGIABANID FROM HD_DNGB", {"denghigiabanid"}},
        {"hop_dong.lrxml", "SELECT HOPDONGID FROM HOP_DONG", {"hopdongid"}},
        {"thu_viec.lrxml", "SELECT HOCTHUVIECID FROM HOC_THU_VIEC WHERE LA_THU_VIEC", {"thuviecid"}},
        {"thu_hoc_viec.lrxml", "SELECT HOCTHUVIECID FROM HOC_THU_VIEC WHERE NOT LA_THU_VIEC", {"hocthuviecid"}},
        {"xem_ngay_nghi.lrxml", "SELECT DISTINCT KYID, 99999 FROM CHAMCONG", {"kyid", "phongbanid"}},
        {"bc_thanh_toan_tien_com.lrxml", "SELECT DISTINCT KYID FROM CHAMCONG", {"kyid"}},
        {"dv_phieu_bao_gia.lrxml", "SELECT PHIEUBAOGIAID FROM PHIEU_BAO_GIA", {"maphieuuuid"}},
        {"dv_phieu_sua_chua.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_bang_du_toan_sua_chua.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_phieu_sc_dn_xuat_vtpt.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_phieu_sc_quyet_toan.lrxml", "SELECT PHIEUSUACHUAID FROM PHIEU_SUA_CHUA", {"maphieuuuid"}},
        {"dv_bang_du_toan_ban_vt.lrxml", "SELECT PHIEUBANVTID FROM PHIEU_BAN_VT", {"maphieuuuid"}},
        {"dv_phieu_ban_dn_xuat_vtpt.lrxml", "SELECT PHIEUBANVTID FROM PHIEU_BAN_VT", {"maphieuuuid"}},
        {"dv_de_nghi_du_tru.lrxml", "SELECT PHKDNDUTRUID FROM PHK_DN_DU_TRU", {"maphieuuuid"}},
        {"dv_de_nghi_thong_thuong.lrxml", "SELECT PHKDNTTID FROM PHK_DN_THONG_THUONG", {"maphieuuuid"}},
    };
    return documents;
}

QString firstValue(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QString();
    return q.value(0).toString();
}

} // namespace

class TstDemoDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyDocumentPrints_data();
    void everyDocumentPrints();
    void contractPrintsSellerAndDates();
    void documentsAddUp_data();
    void documentsAddUp();

private:
    // The printed pages of a document, by template and variable values.
    QStringList print(const QString &templateName, const QVariantMap &variables, const QString &pdf);
    bool m_ready = false;
};

void TstDemoDocuments::initTestCase()
{
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    QFile demo(QStringLiteral(DEMO_SQL));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QString error = TestDb::exec(TestDb::splitScript(QString::fromUtf8(demo.readAll())));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_ready = true;
}

QStringList TstDemoDocuments::print(const QString &templateName, const QVariantMap &variables, const QString &pdf)
{
    ReportEngine engine;
    if (!engine.loadFromFile(QStringLiteral(REPORTS_DIR "/") + templateName, false)) {
        qWarning("%s", qPrintable(engine.lastError()));
        return {};
    }
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        engine.dataManager()->setReportVariable(it.key(), it.value());
    if (!engine.printToPDF(QDir::current().filePath(pdf))) {
        qWarning("%s", qPrintable(engine.lastError()));
        return {};
    }
    return engine.renderedPageTexts();
}

void TstDemoDocuments::everyDocumentPrints_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QVariantMap>("variables");
    if (!TestDb::available())
        return;
    TestDb::open();
    for (const DemoDocument &d : demoDocuments()) {
        QSqlQuery q;
        if (!q.exec(QString::fromLatin1(d.keys)))
            qFatal("%s: %s", d.keys, qPrintable(q.lastError().text()));
        int n = 0;
        while (q.next()) {
            QVariantMap variables;
            for (int i = 0; i < d.variables.size(); ++i)
                variables.insert(d.variables.at(i), q.value(i));
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(d.templateName)).arg(++n)))
                << QString::fromLatin1(d.templateName) << variables;
        }
    }
}

// Every demo document prints, and every amount in it is grouped: no run of
// four or more digits stands ungrouped except years, codes and numbers that
// begin with 0 or are written in groups of their own (telephone, tax and
// account numbers) and dimensions typed as "6700 x 2350 x 2150".
void TstDemoDocuments::everyDocumentPrints()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QFETCH(QString, templateName);
    QFETCH(QVariantMap, variables);
    const QString pdf = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                        + QStringLiteral(".pdf");
    const QStringList pages = print(templateName, variables, pdf);
    QVERIFY2(!pages.isEmpty(), qPrintable(templateName));
    static const QRegularExpression ungrouped(
        QStringLiteral("(?<![\\w.,/:-])(?<!\\d )(?<!x )([1-9]\\d{3,})(?![\\w.,/:-])(?! \\d)(?! x )"));
    for (int i = 0; i < pages.size(); ++i) {
        QRegularExpressionMatchIterator it = ungrouped.globalMatch(pages.at(i));
        while (it.hasNext()) {
            const QString number = it.next().captured(1);
            const bool year = number.size() == 4 && (number.startsWith(QLatin1String("19"))
                                                     || number.startsWith(QLatin1String("20")));
            QVERIFY2(year, qPrintable(QStringLiteral("%1: ungrouped %2 on page %3:\n%4")
                                          .arg(pdf, number).arg(i + 1).arg(pages.at(i))));
        }
    }
}

void TstDemoDocuments::contractPrintsSellerAndDates()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("SELECT DENGHIGIABANID FROM HD_DNGB")));
    int contracts = 0;
    while (q.next()) {
        ++contracts;
        const QString key = q.value(0).toString();
        const QString text = print(QStringLiteral("kd_hop_dong.lrxml"), {{QStringLiteral("denghigiabanid"), key}},
                                   QStringLiteral("contract-%1.pdf").arg(key))
                                 .join(QLatin1Char('\n'));
        QVERIFY(!text.isEmpty());
        const QString seller = firstValue(QStringLiteral("SELECT CTY_NAME FROM THAM_SO"));
        QVERIFY(!seller.isEmpty());
        static const QRegularExpression date(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
        for (const QString &must : {QStringLiteral("BÊN BÁN (BÊN A): ") + seller.toUpper(),
                                    QStringLiteral("Hôm nay, ngày "), QStringLiteral("có hiệu lực từ ngày ")}) {
            const int at = text.indexOf(must);
            QVERIFY2(at >= 0, qPrintable(must + QStringLiteral(" missing in ") + key + QStringLiteral(":\n") + text));
            if (must.endsWith(QLatin1String("ngày ")))
                QVERIFY2(date.match(text, at + must.size(), QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchoredMatchOption)
                             .hasMatch(),
                         qPrintable(must + QStringLiteral("without a date in ") + key));
        }
        for (const QString &label : {QStringLiteral("Địa chỉ: "), QStringLiteral("Mã số thuế: "),
                                     QStringLiteral("Đại diện: ")}) {
            // Both parties' lines carry a value after the label.
            const QRegularExpression filled(QRegularExpression::escape(label) + QStringLiteral("\\S"));
            QVERIFY2(text.count(filled) >= 2,
                     qPrintable(label + QStringLiteral("empty in ") + key + QStringLiteral(":\n") + text));
        }
    }
    QVERIFY(contracts > 0);
}

// Every demo order and request prints the lines its total is made of: the
// total is the sum of its lines (a repair order's body and paint materials
// are counted apart, as the settlement says).
void TstDemoDocuments::documentsAddUp_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("repair orders")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, "
                          "COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_SUA_CHUA_VTPT_GC L WHERE L.PHIEUSUACHUAID = P.PHIEUSUACHUAID), 0) "
                          "+ COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_SUA_CHUA_CONG_LD L WHERE L.PHIEUSUACHUAID = P.PHIEUSUACHUAID), 0) "
                          "+ COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_SUA_CHUA_CLD_DONG_SON L WHERE L.PHIEUSUACHUAID = P.PHIEUSUACHUAID), 0) "
                          "FROM PHIEU_SUA_CHUA P");
    QTest::newRow("parts sales")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, COALESCE((SELECT SUM(THANH_TIEN) FROM PHIEU_BAN_VT_CHI_TIET L "
                          "WHERE L.PHIEUBANVTID = P.PHIEUBANVTID), 0) FROM PHIEU_BAN_VT P");
    QTest::newRow("reserve requests")
        << QStringLiteral("SELECT P.SOPHIEUID, P.TONG_TIEN, COALESCE((SELECT SUM(THANH_TIEN) FROM PHK_DN_DU_TRU_CHI_TIET L "
                          "WHERE L.PHKDNDUTRUID = P.PHKDNDUTRUID), 0) FROM PHK_DN_DU_TRU P");
}

void TstDemoDocuments::documentsAddUp()
{
    TESTDB_REQUIRE();
    QVERIFY(m_ready);
    QFETCH(QString, sql);
    QSqlQuery q;
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    int documents = 0;
    while (q.next()) {
        ++documents;
        QVERIFY2(q.value(2).toLongLong() > 0, qPrintable(q.value(0).toString() + QStringLiteral(" has no line")));
        QCOMPARE(q.value(2).toLongLong(), q.value(1).toLongLong());
    }
    QVERIFY(documents > 0);
}

QTEST_MAIN(TstDemoDocuments)
#include "tst_demo_documents.moc"
