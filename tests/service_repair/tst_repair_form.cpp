// The repair-order dialog driven offscreen over the real database: a new
// order, its first and second save, lookups by number and by key, and the
// cells each tab's add-line step writes.

#include "dqconnection.h"
#include "dv_phieusc.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"
#include "thamso.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

namespace {

QVariant giaTri(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

} // namespace

class TestRepairForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QSqlDatabase db = TestDb::open();
        QVERIFY(db.isOpen());
        static DQConnection connection;
        if (!connection.isOpen())
            connection.open(db);
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        thamSo->VAT = 10;
        tenDangNhap = QStringLiteral("cvdv1");
        hoTenNguoiDung = QStringLiteral("Nguyễn Cố Vấn");
    }

    void init()
    {
        const QString loi = TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA_CONG_LD",
                                           "PHIEU_SUA_CHUA_CLD_DONG_SON", "PHIEU_SUA_CHUA_VT_DS"});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void newOrderSavedTwice()
    {
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenCoVan")->text(), hoTenNguoiDung);
        const QString key = dlg.maPhieu();
        QCOMPARE(key.size(), 36);
        for (const char *v : {"tableViewVTPTGC", "tableViewCld", "tableViewCldDong", "tableViewVtDong",
                              "tableViewCldSon", "tableViewVts"})
            QCOMPARE(con<QTableView>(&dlg, v)->model()->rowCount(), 0);
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        const QString so = giaTri("SELECT SOPHIEUID FROM PHIEU_SUA_CHUA").toString();
        QCOMPARE(so, QStringLiteral("SC") + QDate::currentDate().toString("yyMM") + QStringLiteral("0001"));
        QCOMPARE(giaTri("SELECT TEN_CVDV FROM PHIEU_SUA_CHUA").toString(), hoTenNguoiDung);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_CONG_LD WHERE PHIEUSUACHUAID = '" + key + "'").toInt(), 1);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        // An untouched appointment date stores the fields' initial value.
        QCOMPARE(giaTri("SELECT NGAY_HEN FROM PHIEU_SUA_CHUA").toDate(), QDate(2000, 1, 1));

        con<QLineEdit>(&dlg, "lineEditTenCoVan")->setText("x");
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA").toInt(), 1);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_CONG_LD").toInt(), 2);

        // Lookup by number in a second dialog; an unknown number keeps the order.
        DV_PhieuSC hai{QString()};
        con<QLineEdit>(&hai, "lineEditSoPhieu")->setText(so);
        QMetaObject::invokeMethod(&hai, "on_lineEditSoPhieu_returnPressed");
        QCOMPARE(hai.maPhieu(), key);
        QCOMPARE(con<QTableView>(&hai, "tableViewCld")->model()->rowCount(), 2);
        con<QLineEdit>(&hai, "lineEditSoPhieu")->setText("SC-KHONG-CO");
        QMetaObject::invokeMethod(&hai, "on_lineEditSoPhieu_returnPressed");
        QCOMPARE(boxes.texts(), QStringList{"Không tìm thấy số phiếu|Chúng tôi không tìm thấy số phiếu theo yêu cầu. "
                                            "Xin hãy thử lại"});
        QCOMPARE(hai.maPhieu(), key);
        con<QLineEdit>(&hai, "lineEditDienThoaiNLH")->setText("0909");
        QMetaObject::invokeMethod(&hai, "on_pushButtonUpdate_clicked");
        QCOMPARE(giaTri("SELECT DIEN_THOAI_NLH FROM PHIEU_SUA_CHUA").toString(), QStringLiteral("0909"));
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA").toInt(), 1);
    }

    void unknownKeyCannotSave()
    {
        NoticeRecorder boxes;
        DV_PhieuSC dlg(QStringLiteral("khong-co"));
        QCOMPARE(boxes.texts(), QStringList{"Không load được phiếu báo giá|Không thể load được phiếu báo giá lúc này. "
                                            "Xin thử lại sau"});
        QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA").toInt(), 0);
    }

    void addLineCells_data()
    {
        QTest::addColumn<QString>("nut");
        QTest::addColumn<QString>("bang");
        QTest::addColumn<QList<int>>("cot");
        QTest::addColumn<QVariantList>("gia");
        const QString k = QStringLiteral("KEY");
        QTest::newRow("parts") << "on_toolButtonInsert_clicked" << "tableViewVTPTGC"
                               << QList<int>{1, 13, 6, 20, 8, 9, 21, 22, 23}
                               << QVariantList{k, 10.0, 1.0, false, false, false, true, false, false};
        QTest::newRow("labour: keys swapped") << "on_toolButtonThemCongLd_clicked" << "tableViewCld"
                                              << QList<int>{0, 7, 10} << QVariantList{k, 1.0, 0.0};
        QTest::newRow("body labour") << "on_toolButtonThemCldDong_clicked" << "tableViewCldDong"
                                     << QList<int>{1, 17, 7, 10} << QVariantList{k, true, 1.0, 10.0};
        QTest::newRow("body material") << "on_toolButtonThemVtd_clicked" << "tableViewVtDong"
                                       << QList<int>{1, 16, 6, 8, 9, 13}
                                       << QVariantList{k, true, 1.0, false, false, 10.0};
        QTest::newRow("paint labour") << "on_toolButtonThemCldSon_clicked" << "tableViewCldSon"
                                      << QList<int>{1, 17, 7, 10} << QVariantList{k, false, 1.0, 10.0};
        QTest::newRow("paint material") << "on_toolButtonThemVts_clicked" << "tableViewVts"
                                        << QList<int>{1, 16, 9, 8, 6, 13}
                                        << QVariantList{k, false, false, false, 1.0, 10.0};
    }

    void addLineCells()
    {
        QFETCH(QString, nut);
        QFETCH(QString, bang);
        QFETCH(QList<int>, cot);
        QFETCH(QVariantList, gia);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        QVERIFY(QMetaObject::invokeMethod(&dlg, nut.toLatin1().constData()));
        QAbstractItemModel *m = dlg.findChild<QTableView *>(bang)->model();
        QCOMPARE(m->rowCount(), 1);
        for (int i = 0; i < cot.size(); ++i) {
            QVariant want = gia.at(i);
            if (want.type() == QVariant::String && want.toString() == QStringLiteral("KEY"))
                want = dlg.maPhieu();
            const QVariant got = m->data(m->index(0, cot.at(i)), Qt::EditRole);
            QVERIFY2(got.toString() == want.toString() || (got.toDouble() == want.toDouble() && want.type() != QVariant::String),
                     qPrintable(QStringLiteral("column %1: %2 vs %3").arg(cot.at(i)).arg(got.toString(), want.toString())));
        }
        // The new line key, in the column the order key does not take.
        const int khoa = cot.first() == 0 ? 1 : 0;
        QCOMPARE(m->data(m->index(0, khoa)).toString().size(), 36);
    }
};

QTEST_MAIN(TestRepairForm)
#include "tst_repair_form.moc"
