// The supplier catalogue against the test database: numbering, the add,
// "Lưu" with its failure, and rows marked for deletion.

#include "catalogtest.h"

#include "documentnumbers.h"
#include "kd_nhacungcap.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

#include <chrono>
#include <future>
#include <thread>

using namespace CatalogTest;

namespace {

QString code(int n)
{
    return QStringLiteral("NCC") + namThangHienTai() + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QLineEdit *field(KD_NhaCungCap &d, const char *name)
{
    return d.findChild<QLineEdit *>(QLatin1String(name));
}

} // namespace

class TestNhaCungCap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init() { QCOMPARE(TestDb::clear({QStringLiteral("NHA_CUNG_CAP")}), QString()); }

    // The code field shows the month's next code; an add with only the
    // company name stores the code and the name, clears the grid and shows
    // the following code. "Tên người liên hệ" goes to TEN_KH.
    void themVaMa()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_DN) VALUES ('NCC16010007', 'Cũ')")}),
                 QString());
        NoticeRecorder closer;
        KD_NhaCungCap d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Nhà cung cấp"));
        QCOMPARE(field(d, "lineEditMaKH")->text(), code(1));
        QVERIFY(!field(d, "lineEditMaKH")->isEnabled());

        d.on_pushButton_clicked(); // no company name: nothing
        QCOMPARE(dem(QStringLiteral("NHA_CUNG_CAP")), 1);

        field(d, "lineEditTenDonVienDonVi")->setText(QStringLiteral("Cơ khí Việt Phát"));
        d.on_pushButton_clicked();
        field(d, "lineEditTenDonVienDonVi")->setText(QStringLiteral("Phụ tùng Sài Gòn"));
        field(d, "lineEditTen")->setText(QStringLiteral("Võ Thanh Tâm"));
        field(d, "lineEditMST")->setText(QStringLiteral("0301122334"));
        d.findChild<QPlainTextEdit *>(QStringLiteral("plainTextEditDc"))->setPlainText(QStringLiteral("120 Huỳnh Tấn Phát"));
        d.on_pushButton_clicked();

        QCOMPARE(closer.texts(), QStringList());
        QCOMPARE(field(d, "lineEditMaKH")->text(), code(3));
        QCOMPARE(field(d, "lineEditTen")->text(), QString());
        QCOMPARE(cot(QStringLiteral("SELECT CONCAT_WS('|', NCCID, TEN_DN, IFNULL(TEN_KH, ''), IFNULL(MST, ''), "
                                    "IFNULL(DIA_CHI, '')) FROM NHA_CUNG_CAP WHERE NCCID LIKE 'NCC%1%' ORDER BY NCCID")
                         .arg(namThangHienTai())),
                 QStringList({code(1) + QStringLiteral("|Cơ khí Việt Phát|||"),
                              code(2) + QStringLiteral("|Phụ tùng Sài Gòn|Võ Thanh Tâm|0301122334|120 Huỳnh Tấn Phát")}));
        QCOMPARE(d.tableModel()->rowCount(), 3);
        // A tax code shows as typed.
        QTableView *view = d.findChild<QTableView *>(QStringLiteral("tableViewKH"));
        const int row = d.tableModel()->match(d.tableModel()->index(0, 0), Qt::DisplayRole, code(2)).value(0).row();
        QCOMPARE(view->model()->index(row, 1).data().toString(), QStringLiteral("0301122334"));
        QVERIFY(view->isColumnHidden(0));
    }

    // A code taken by someone else after the dialog showed it is not used
    // again: the add takes the next free one.
    void maDaBiDung()
    {
        NoticeRecorder closer;
        KD_NhaCungCap d;
        QCOMPARE(field(d, "lineEditMaKH")->text(), code(1));
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_DN) VALUES ('%1', 'Khác')").arg(code(1))}),
                 QString());
        field(d, "lineEditTenDonVienDonVi")->setText(QStringLiteral("Mới"));
        d.on_pushButton_clicked();
        QCOMPARE(closer.texts(), QStringList());
        QCOMPARE(giaTri(QStringLiteral("SELECT NCCID FROM NHA_CUNG_CAP WHERE TEN_DN = 'Mới'")).toString(), code(2));
    }

    // Another user stores the same code between the check and the insert:
    // the add waits for that user's commit, gets the duplicate key and takes
    // the next free code.
    void maBiChiemKhiGhi()
    {
        NoticeRecorder closer;
        KD_NhaCungCap d;
        const QString ma = field(d, "lineEditMaKH")->text();
        QCOMPARE(ma, code(1));
        std::promise<bool> daChen;
        std::future<bool> choChen = daChen.get_future();
        std::thread nguoiKhac([&] {
            {
                QSqlDatabase db = TestDb::open(QStringLiteral("nguoiKhac"));
                QSqlQuery q(db);
                const bool ok = q.exec(QStringLiteral("START TRANSACTION"))
                                && q.exec(QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_DN) VALUES ('%1', 'Khác')")
                                              .arg(ma));
                daChen.set_value(ok);
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                q.exec(QStringLiteral("COMMIT"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("nguoiKhac"));
        });
        const bool chenDuoc = choChen.get();
        if (chenDuoc) {
            field(d, "lineEditTenDonVienDonVi")->setText(QStringLiteral("Mới"));
            d.on_pushButton_clicked();
        }
        nguoiKhac.join();
        QVERIFY(chenDuoc);
        QCOMPARE(closer.texts(), QStringList());
        QCOMPARE(giaTri(QStringLiteral("SELECT NCCID FROM NHA_CUNG_CAP WHERE TEN_DN = 'Mới'")).toString(), code(2));
        QCOMPARE(giaTri(QStringLiteral("SELECT TEN_DN FROM NHA_CUNG_CAP WHERE NCCID = '%1'").arg(ma)).toString(),
                 QStringLiteral("Khác"));
    }

    // "Xóa" only marks; an add brings the marked row back; "Lưu" deletes
    // it. A refused "Lưu" says why and keeps the changes pending.
    void danhDauXoaVaLuu()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_DN) VALUES ('NCC1', 'A'), ('NCC2', 'B')")}),
                 QString());
        NoticeRecorder closer;
        KD_NhaCungCap d;
        QTableView *view = d.findChild<QTableView *>(QStringLiteral("tableViewKH"));
        QSqlTableModel *model = d.tableModel();

        view->setCurrentIndex(QModelIndex());
        d.xoaKhachHang(); // no current row: nothing
        QVERIFY(!model->isDirty());

        view->setCurrentIndex(view->model()->index(0, 2));
        d.deleteAction()->trigger();
        QVERIFY(model->isDirty());
        field(d, "lineEditTenDonVienDonVi")->setText(QStringLiteral("C"));
        d.on_pushButton_clicked();
        QVERIFY(!model->isDirty());
        QCOMPARE(dem(QStringLiteral("NHA_CUNG_CAP")), 3);

        // A duplicate key makes the write fail.
        const int rowB = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("NCC2")).value(0).row();
        QVERIFY(model->setData(model->index(rowB, 0), QStringLiteral("NCC1")));
        field(d, "lineEditMST")->setText(QStringLiteral("123"));
        d.on_pushButton_Luu_clicked();
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Error|")));
        QVERIFY(model->isDirty());
        QCOMPARE(field(d, "lineEditMST")->text(), QStringLiteral("123"));

        model->revertAll();
        const int rowA = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("NCC1")).value(0).row();
        view->setCurrentIndex(view->model()->index(rowA, 2));
        d.xoaKhachHang();
        d.on_pushButton_Luu_clicked();
        QCOMPARE(closer.texts().size(), 1);
        QCOMPARE(dem(QStringLiteral("NHA_CUNG_CAP")), 2);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NHA_CUNG_CAP WHERE NCCID = 'NCC1'")).toInt(), 0);
        QCOMPARE(field(d, "lineEditMST")->text(), QString());
    }
};

QTEST_MAIN(TestNhaCungCap)
#include "tst_nhacungcap.moc"
