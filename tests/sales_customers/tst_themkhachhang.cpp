/*
 * Drives the add/edit customer dialog kd_ThemKhachHang through its child widgets, found by object
 * name. It checks both the dialog's own state and what reaches KHACH_HANG and NHU_CAU_KHACH_HANG.
 * initTestCase logs nv1 in once with no rights objects, and init reloads the fixture before each
 * case, so codes, counts and keys are predictable. A case queues needs with pushButtonTest,
 * removes one with pushButtonXoa, and saves with OK. The checks show that queued needs stay in
 * danhSachNhuCau until OK, and that failed loads or saves write nothing and keep the input.
 */
#include "danhsachnhucau.h"
#include "documentnumbers.h"
#include "kd_themkhachhang.h"
#include "salesfixture.h"
#include "salestesthelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeView>
#include <QtTest>

namespace {

QVariant giaTriThem(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant(QStringLiteral("<none>"));
    return q.value(0);
}

// Returns each row as its cells joined by '|', with a NULL cell written as the word NULL. This
// separates a missing body type from an empty string: ('FG8', NULL) becomes "FG8|NULL". A failed
// query gives an empty list.
QStringList cacDong(const QString &sql)
{
    QStringList rows;
    QSqlQuery q;
    q.exec(sql);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Looks up a named child of the dialog. If it is missing, qFatal aborts the whole test run,
// because every later step would use the pointer.
template <typename T>
T *w(QDialog &dlg, const char *name)
{
    T *widget = dlg.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("missing widget %s", name);
    return widget;
}

// Selects a combo item by its visible text. QVERIFY2 returns only from this helper, so a missing
// text fails the case but the caller carries on.
void chon(QComboBox *combo, const QString &text)
{
    const int row = combo->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    combo->setCurrentIndex(row);
}

void bamOk(QDialog &dlg)
{
    w<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class TestThemKhachHang : public QObject
{
    Q_OBJECT

private slots:
    // The empty list picks the overload that takes rights objects, so nv1 logs in with none. The
    // saved rows take USERNAME and TEN_NV_TIEP_XUC from this login.
    void initTestCase() { SalesTest::dangNhap(QStringLiteral("nv1"), QStringLiteral("Nhân viên Một"), {}); }

    void init()
    {
        TESTDB_REQUIRE();
        QVERIFY(SalesTest::moCsdl());
        QCOMPARE(SalesTest::xoaBangKhachHang(), QString());
        QCOMPARE(SalesFixture::napDanhMuc(), QString());
        QCOMPARE(SalesFixture::napKhachHang(), QString());
    }

    void newCustomerStartState()
    {
        kd_ThemKhachHang dlg{QString()};
        QVERIFY(!dlg.laSuaDoi());
        auto *ma = w<QLineEdit>(dlg, "lineEditKHID");
        // For a new customer the code is "KH" plus namThangHienTai() plus "0001", and the field
        // cannot be edited.
        QCOMPARE(ma->text(), QStringLiteral("KH") + namThangHienTai() + QStringLiteral("0001"));
        QVERIFY(!ma->isEnabled());
        // The province starts at Cần Thơ. Its district list is an empty item with null data,
        // followed by its two districts, each with its key in the item data.
        QCOMPARE(w<QComboBox>(dlg, "comboBoxTP")->currentText(), QStringLiteral("Cần Thơ"));
        auto *qh = w<QComboBox>(dlg, "comboBoxQH");
        QCOMPARE(qh->count(), 3);
        QCOMPARE(qh->itemText(0), QString());
        QVERIFY(qh->itemData(0).isNull());
        QCOMPARE(qh->itemData(1).toString(), QStringLiteral("916"));
        QCOMPARE(w<QComboBox>(dlg, "comboBoxNguon")->currentIndex(), 0);
        // Both need combos start with no selection, and the need list is empty.
        QCOMPARE(w<QComboBox>(dlg, "comboBox_NhuCauXe")->currentIndex(), -1);
        QCOMPARE(w<QComboBox>(dlg, "comboBox_NhuCauThung")->currentIndex(), -1);
        QCOMPARE(dlg.danhSachNhuCau()->rowCount(), 0);

        // Another province lists its own districts after the empty item.
        chon(w<QComboBox>(dlg, "comboBoxTP"), QStringLiteral("Hà Nội"));
        QCOMPARE(qh->count(), 2);
        QCOMPARE(qh->itemText(1), QStringLiteral("Ba Đình"));
    }

    void needWithoutModelIsRefused()
    {
        kd_ThemKhachHang dlg{QString()};
        // A body type is picked but no model, so the add is refused with the "Thiếu thông tin"
        // notice and nothing is queued.
        chon(w<QComboBox>(dlg, "comboBox_NhuCauThung"), QStringLiteral("Thùng lửng"));
        SalesTest::HopThoaiTuDong box;
        w<QPushButton>(dlg, "pushButtonTest")->click();
        QVERIFY(box.daThay());
        QCOMPARE(box.title(), QStringLiteral("Thiếu thông tin"));
        QCOMPARE(box.text(), QStringLiteral("Bạn phải chọn một model xe"));
        QCOMPARE(dlg.danhSachNhuCau()->rowCount(), 0);
    }

    void newCustomerSavesWithNeeds()
    {
        kd_ThemKhachHang dlg{QString()};
        const QString ma = w<QLineEdit>(dlg, "lineEditKHID")->text();
        // The name contains a quote, and the check below expects it stored unchanged.
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(QStringLiteral("Công ty O'Neil"));
        w<QLineEdit>(dlg, "lineEditDienThoaiNLH")->setText(QStringLiteral("0909"));
        chon(w<QComboBox>(dlg, "comboBoxQH"), QStringLiteral("Bình Thủy"));
        chon(w<QComboBox>(dlg, "comboBoxNguon"), QStringLiteral("Giới thiệu"));

        auto *xe = w<QComboBox>(dlg, "comboBox_NhuCauXe");
        auto *thung = w<QComboBox>(dlg, "comboBox_NhuCauThung");
        chon(xe, QStringLiteral("FC9"));
        chon(thung, QStringLiteral("Thùng lửng"));
        w<QPushButton>(dlg, "pushButtonTest")->click();
        // After each add both combos return to -1, so the next need starts from no selection.
        QCOMPARE(xe->currentIndex(), -1);
        QCOMPARE(thung->currentIndex(), -1);
        chon(xe, QStringLiteral("FG8"));
        // FG8 alone is accepted, and it is later stored with a NULL body type.
        w<QPushButton>(dlg, "pushButtonTest")->click(); // no body type
        chon(xe, QStringLiteral("FC9"));
        // Index 2 is the second of the two body types named "Thùng kín". A search by text would
        // find the first one, so the stored row must show key 3.
        thung->setCurrentIndex(2); // the second "Thùng kín", key 3
        w<QPushButton>(dlg, "pushButtonTest")->click();
        QCOMPARE(dlg.danhSachNhuCau()->rowCount(), 3);

        // A pending need removed before OK is never written.
        auto *tree = w<QTreeView>(dlg, "treeViewNhuCauThung");
        // Row 0 is the first need queued, FC9 with Thùng lửng, so that is the one removed.
        tree->setCurrentIndex(dlg.danhSachNhuCau()->index(0, 2));
        w<QPushButton>(dlg, "pushButtonXoa")->click();
        QCOMPARE(dlg.danhSachNhuCau()->rowCount(), 2);

        bamOk(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The saved row carries nv1 and the login's display name, today's date, province 92,
        // district 917, NGUONID 2 and the contact phone. LINHVUCID is 1 even though no pick was
        // made.
        QCOMPARE(cacDong(QStringLiteral("SELECT TEN, USERNAME, TEN_NV_TIEP_XUC, NGAY_TIEP_XUC_GAN_NHAT, PROVINCEID, "
                                        "DISTRICTID, NGUONID, LINHVUCID, DIEN_THOAI_NLH FROM KHACH_HANG WHERE KHID='")
                         + ma + QStringLiteral("'")),
                 QStringList{QStringLiteral("Công ty O'Neil|nv1|Nhân viên Một|") + QDate::currentDate().toString(Qt::ISODate)
                             + QStringLiteral("|92|917|2|1|0909")});
        // Only the two needs still queued are written: FC9 with key 3 and FG8 with NULL.
        QCOMPARE(cacDong(QStringLiteral("SELECT MODELXEID, LOAITHUNGID FROM NHU_CAU_KHACH_HANG WHERE KHID='") + ma
                         + QStringLiteral("' ORDER BY MODELXEID")),
                 (QStringList{QStringLiteral("FC9|3"), QStringLiteral("FG8|NULL")}));
    }

    void editLoadsAndDeletesNeedByKey()
    {
        // A second need whose body type has the same name as key 3.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NHU_CAU_KHACH_HANG (LOAITHUNGID, KHID, MODELXEID) "
                                              "VALUES (2,'KH1','FG8')")}),
                 QString());
        const QString needs = QStringLiteral(
            "SELECT MODELXEID, LOAITHUNGID FROM NHU_CAU_KHACH_HANG WHERE KHID='KH1' ORDER BY MODELXEID, LOAITHUNGID");
        const QStringList before{QStringLiteral("FC9|1"), QStringLiteral("FG8|2"), QStringLiteral("FG8|3")};
        for (bool confirm : {false, true}) {
            kd_ThemKhachHang dlg(QStringLiteral("KH1"));
            QVERIFY(dlg.laSuaDoi());
            QCOMPARE(w<QLineEdit>(dlg, "lineEditKHID")->text(), QStringLiteral("KH1"));
            QCOMPARE(w<QLineEdit>(dlg, "lineEditTenKh")->text(), QStringLiteral("Công ty A"));
            QCOMPARE(w<QLineEdit>(dlg, "lineEditDiachi")->text(), QStringLiteral("12 Đường 30/4"));
            QCOMPARE(w<QLineEdit>(dlg, "lineEditTenNguoiLienHe")->text(), QStringLiteral("Ông Ba"));
            QCOMPARE(w<QLineEdit>(dlg, "lineEditMailNLH")->text(), QStringLiteral("ba@a.vn"));
            QCOMPARE(w<QComboBox>(dlg, "comboBoxTP")->currentText(), QStringLiteral("Cần Thơ"));
            QCOMPARE(w<QComboBox>(dlg, "comboBoxQH")->currentText(), QStringLiteral("Ninh Kiều"));
            QCOMPARE(w<QComboBox>(dlg, "comboBoxLinhVuc")->currentText(), QStringLiteral("Xây dựng"));
            QCOMPARE(w<QComboBox>(dlg, "comboBoxNguon")->currentText(), QStringLiteral("Giới thiệu"));

            DanhSachNhuCau *list = dlg.danhSachNhuCau();
            QCOMPARE(list->rowCount(), 3);
            int row = -1;
            // Rows are found by key, because FG8 has two needs whose body types share the name
            // "Thùng kín".
            for (int r = 0; r < list->rowCount(); ++r) {
                if (list->loaiThungId(r).toInt() == 3)
                    row = r;
            }
            QVERIFY(row >= 0);
            QCOMPARE(list->tenLoaiThung(row), QStringLiteral("Thùng kín"));
            w<QTreeView>(dlg, "treeViewNhuCauThung")->setCurrentIndex(list->index(row, 2));
            // The button text "Chắc" answers the confirmation, whose text names the need by model
            // and body type.
            SalesTest::HopThoaiTuDong box(QStringLiteral("Chắc"));
            w<QPushButton>(dlg, "pushButtonXoa")->click();
            QVERIFY(box.daThay());
            QVERIFY(box.text().contains(QStringLiteral("<b> FG8 Thùng kín</b>")));
            QCOMPARE(list->rowCount(), 2);
            // Nothing is written before OK.
            QCOMPARE(cacDong(needs), before);
            if (confirm) {
                bamOk(dlg);
                QCOMPARE(dlg.result(), int(QDialog::Accepted));
                // Only the key-3 row is gone; FG8 with key 2, which has the same name, stays.
                QCOMPARE(cacDong(needs), (QStringList{QStringLiteral("FC9|1"), QStringLiteral("FG8|2")}));
            } else {
                // reject throws away the queued removal, so the table still equals before.
                dlg.reject();
                QCOMPARE(cacDong(needs), before);
            }
        }
        // Neither pass changed the customer's own columns or its owner.
        QCOMPARE(giaTriThem(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='KH1'")).toString(),
                 QStringLiteral("Công ty A"));
        QCOMPARE(giaTriThem(QStringLiteral("SELECT USERNAME FROM KHACH_HANG WHERE KHID='KH1'")).toString(),
                 QStringLiteral("nv1"));
    }

    void editChangesAreWritten()
    {
        kd_ThemKhachHang dlg(QStringLiteral("KH1"));
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(QStringLiteral("Công ty A mới"));
        // The district is chosen after the province because changing the province refills the
        // district combo. USERNAME must stay nv1.
        chon(w<QComboBox>(dlg, "comboBoxTP"), QStringLiteral("Hà Nội"));
        chon(w<QComboBox>(dlg, "comboBoxQH"), QStringLiteral("Ba Đình"));
        bamOk(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(cacDong(QStringLiteral("SELECT TEN, PROVINCEID, DISTRICTID, USERNAME FROM KHACH_HANG WHERE KHID='KH1'")),
                 QStringList{QStringLiteral("Công ty A mới|01|001|nv1")});
    }

    // A customer that cannot be loaded (deleted meanwhile): the dialog says so
    // and does not open as a blank customer; its OK writes nothing either.
    void failedLoadDoesNotSave()
    {
        // The recorder is set up before the dialog is built, because the load failure is reported
        // while the constructor runs.
        SalesTest::HopThoaiTuDong box;
        kd_ThemKhachHang dlg(QStringLiteral("KH404"));
        QCOMPARE(box.title(), QStringLiteral("Không tải được dữ liệu"));
        QVERIFY2(box.text().startsWith(QStringLiteral("Không tải được khách hàng KH404: không có")), qPrintable(box.text()));
        // exec returns Rejected and leaves the dialog hidden.
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.laSuaDoi());
        QCOMPARE(w<QLineEdit>(dlg, "lineEditKHID")->text(), QString());
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(QStringLiteral("X"));
        // OK after a failed load shows an "Error" notice and is not accepted. The table still
        // holds only KH1, unchanged.
        bamOk(dlg);
        QVERIFY(box.daThay());
        QCOMPARE(box.title(), QStringLiteral("Error"));
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(giaTriThem(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG")).toInt(), 1);
        QCOMPARE(giaTriThem(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='KH1'")).toString(),
                 QStringLiteral("Công ty A"));
    }

    // A failed save leaves the dialog open with the input; nothing is written.
    void failedSaveKeepsInput()
    {
        kd_ThemKhachHang dlg{QString()};
        // show() makes the isVisible check meaningful: the failed save must keep the dialog open.
        dlg.show();
        // 300 characters is over the 255 limit that the notice reports for the name.
        const QString tooLong(300, QLatin1Char('x'));
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(tooLong);
        chon(w<QComboBox>(dlg, "comboBox_NhuCauXe"), QStringLiteral("FC9"));
        w<QPushButton>(dlg, "pushButtonTest")->click();
        SalesTest::HopThoaiTuDong box;
        bamOk(dlg);
        QVERIFY(box.daThay());
        QCOMPARE(box.title(), QStringLiteral("Thông tin quá dài"));
        QVERIFY2(box.text().startsWith(QStringLiteral("\"Tên khách hàng\" quá dài: 300 ký tự, tối đa 255 ký tự.")),
                 qPrintable(box.text()));
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(w<QLineEdit>(dlg, "lineEditTenKh")->text(), tooLong);
        QCOMPARE(dlg.danhSachNhuCau()->rowCount(), 1);
        QCOMPARE(giaTriThem(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG")).toInt(), 1);
        // KH1 has two needs. The queued FC9 need is written only once the corrected save succeeds,
        // making three.
        QCOMPARE(giaTriThem(QStringLiteral("SELECT COUNT(*) FROM NHU_CAU_KHACH_HANG")).toInt(), 2);

        // Corrected, the same dialog saves.
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(QStringLiteral("Đúng"));
        bamOk(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(giaTriThem(QStringLiteral("SELECT COUNT(*) FROM NHU_CAU_KHACH_HANG")).toInt(), 3);
    }

    void tooLongSaysWhich_data()
    {
        QTest::addColumn<QString>("khid");
        QTest::addColumn<QString>("truong");
        QTest::addColumn<QString>("nhan");
        QTest::addColumn<int>("doDai");
        QTest::addColumn<int>("toiDa");
        // Each row gives the field's object name, its label in the notice, the length typed and
        // the column limit: 500 for the address, 255 for the mail and contact name, 50 for the
        // phones.
        QTest::newRow("new, address") << QString() << "lineEditDiachi" << "Địa chỉ" << 501 << 500;
        QTest::newRow("new, contact mail") << QString() << "lineEditMailNLH" << "Email NLH" << 256 << 255;
        QTest::newRow("edit, phone") << "KH1" << "lineEditDienThoai" << "Điện thoại" << 51 << 50;
        QTest::newRow("edit, contact name") << "KH1" << "lineEditTenNguoiLienHe" << "Người liên hệ" << 300 << 255;
        QTest::newRow("edit, contact phone") << "KH1" << "lineEditDienThoaiNLH" << "ĐT NLHệ" << 60 << 50;
    }

    // A text longer than its column is named in Vietnamese with its limit;
    // the input stays and nothing is written, in a new or a stored customer.
    void tooLongSaysWhich()
    {
        QFETCH(QString, khid);
        QFETCH(QString, truong);
        QFETCH(QString, nhan);
        QFETCH(int, doDai);
        QFETCH(int, toiDa);
        // Every KHACH_HANG column is saved before and compared after, which shows the failed save
        // wrote nothing, even for the stored KH1.
        const QStringList truoc = cacDong(QStringLiteral("SELECT * FROM KHACH_HANG ORDER BY KHID"));
        kd_ThemKhachHang dlg{khid};
        dlg.show();
        const QString dai(doDai, QChar(0x1EA1)); // "ạ": one character, two bytes more in UTF-8
        w<QLineEdit>(dlg, truong.toLatin1().constData())->setText(dai);
        SalesTest::HopThoaiTuDong box;
        bamOk(dlg);
        QVERIFY(box.daThay());
        QCOMPARE(box.title(), QStringLiteral("Thông tin quá dài"));
        QVERIFY2(box.text().startsWith(QStringLiteral("\"%1\" quá dài: %2 ký tự, tối đa %3 ký tự.")
                                           .arg(nhan)
                                           .arg(doDai)
                                           .arg(toiDa)),
                 qPrintable(box.text()));
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(w<QLineEdit>(dlg, truong.toLatin1().constData())->text(), dai);
        QCOMPARE(cacDong(QStringLiteral("SELECT * FROM KHACH_HANG ORDER BY KHID")), truoc);
    }

    // The limit counts characters as the server does, not bytes: 255
    // Vietnamese letters of three bytes each fill the name exactly and are
    // saved.
    void limitCountsCharacters()
    {
        kd_ThemKhachHang dlg{QString()};
        const QString ten(255, QChar(0x1EA1));
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(ten);
        SalesTest::HopThoaiTuDong box;
        bamOk(dlg);
        // If a notice does appear, its text is printed with the failure.
        QVERIFY2(!box.daThay(), qPrintable(box.text()));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(giaTriThem(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='%1'")
                                .arg(w<QLineEdit>(dlg, "lineEditKHID")->text()))
                     .toString(),
                 ten);
    }

    // The code shown at opening is taken by someone else before OK: the next
    // free code is used and the user is told.
    void codeTakenMeanwhile()
    {
        kd_ThemKhachHang dlg{QString()};
        const QString shown = w<QLineEdit>(dlg, "lineEditKHID")->text();
        // The code is read when the dialog opens. A row with that code is then inserted without
        // the dialog knowing.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('%1', 'Người khác')")
                                   .arg(shown)}),
                 QString());
        w<QLineEdit>(dlg, "lineEditTenKh")->setText(QStringLiteral("Của tôi"));
        SalesTest::HopThoaiTuDong box;
        // OK still accepts. The dialog switches to the next code, ending in 0002, and shows a
        // notice. The other row keeps its own name.
        bamOk(dlg);
        QVERIFY(box.daThay());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QString next = QStringLiteral("KH") + namThangHienTai() + QStringLiteral("0002");
        QCOMPARE(w<QLineEdit>(dlg, "lineEditKHID")->text(), next);
        QCOMPARE(giaTriThem(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='%1'").arg(next)).toString(),
                 QStringLiteral("Của tôi"));
        QCOMPARE(giaTriThem(QStringLiteral("SELECT TEN FROM KHACH_HANG WHERE KHID='%1'").arg(shown)).toString(),
                 QStringLiteral("Người khác"));
    }
};

QTEST_MAIN(TestThemKhachHang)
#include "tst_themkhachhang.moc"
