// Exports whose workbook template is missing: nothing is written, and the
// payroll window says so.
#include "calendarstate.h"
#include "dialogcloser.h"
#include "duLieuLuong.h"
#include "formquanlyluong.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "phieuluong.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace DuLieuLuong;

// Checks that the payroll exports fail and create no file when the bank-transfer workbook is
// absent beside the executable.
class TestPayrollNoTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsWriteNothing();
    void windowWarns();

private:
    QTemporaryDir m_dir;
};

void TestPayrollNoTemplates::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QVERIFY(m_dir.isValid());
    // Precondition: if this workbook existed next to the test binary, the exports below could
    // succeed, and the failures asserted later would not come from a missing template.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/mau_tra_luong_nh.xlsx")));
    // xoaBang and coBan report success as an empty string. Only periods, parameters, positions and
    // departments exist, with no employees or slips.
    QCOMPARE(xoaBang(), QString());
    QCOMPARE(coBan(), QString());
}

void TestPayrollNoTemplates::exportsWriteNothing()
{
    PhieuLuong p;
    const QString tep = m_dir.path() + QStringLiteral("/x.xlsx");
    // The same target path is passed to every export, so the single existence check at the end
    // covers all six calls.
    QVERIFY(!p.xuatChiTietLuong(kKy, tep));
    QVERIFY(!p.xuatTraLuongNganHang(kKy, tep));
    // xuatBaoCaoChiLuong takes the file before the period, unlike the other exports.
    QVERIFY(!p.xuatBaoCaoChiLuong(tep, kKy));
    QVERIFY(!p.xuatBaoHiem(kKy, tep));
    QVERIFY(!p.xuatDanhSachCom(kKy, tep, QString()));
    QVERIFY(!p.xuatDanhSachPhieuGao(kKy, tep, QString()));
    QVERIFY(!QFile::exists(tep));
}

void TestPayrollNoTemplates::windowWarns()
{
    // The window reads these globals: the year, the current period and a permission list whose one
    // object grants xemTinhLuong.
    namHienTai = 2024;
    kyHienTai = kKy;
    QJsonObject quyen;
    quyen.insert(QStringLiteral("xemTinhLuong"), true);
    danhSachQuyen.reset(new QJsonArray{quyen});
    FormQuanLyLuong f;
    NoticeRecorder hop;
    const QString tep = m_dir.path() + QStringLiteral("/luong.xlsx");
    DialogCloser closer;
    // Types the target path into the file dialog's name field and accepts, as a user saving to
    // luong.xlsx would.
    closer.handlers << [tep](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(tep);
        d->done(QDialog::Accepted);
    };
    f.on_pushButtonExportLuong_clicked();
    // Exactly one save dialog opens and exactly one notice follows, titled "Xuất Excel" and naming
    // the chosen path.
    QCOMPARE(closer.dialogs, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(hop.count(), 1);
    QCOMPARE(hop.lastTitle(), QStringLiteral("Xuất Excel"));
    QVERIFY(hop.lastText().contains(tep));
    QVERIFY(!QFile::exists(tep));
    danhSachQuyen.reset();
}

QTEST_MAIN(TestPayrollNoTemplates)
#include "tst_payroll_no_templates.moc"
