// Contact entries and a customer's contact history against the test database.
#include "contactstest.h"

#include "customproxymodel.h"
#include "documentnumbers.h"
#include "kd_chi_tiet_so_lantiepxuckh.h"
#include "kd_formbaogia.h"
#include "kd_themnoidungtiepxuc.h"
#include "khachhang.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

using namespace ContactsTest;

// Covers the contact-entry dialog kd_themNoiDungTiepXuc (new entries and edits) and the customer
// history kd_chi_tiet_so_lantiepxucKH (customer details, entry list, delete, quotations,
// double-click).
class TestTiepXuc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newEntryNumberedAndFilled();
    void newEntryMovesLastContactOnlyForward_data();
    void newEntryMovesLastContactOnlyForward();
    void failedInsertKeepsDialogOpen();
    void editChangesOnlyTheContent();
    void editOfMissingEntryWarns();

    void historyListsTheCustomerAndEntries();
    void historyDeleteNeedsAdkd_data();
    void historyDeleteNeedsAdkd();
    void historyQuotationOnSelectedEntryWithoutQuotation();
    void historyQuotationMakesNewEntry_data();
    void historyQuotationMakesNewEntry();
    void historyDoubleClick();

private:
    // The code the n-th new entry is expected to get: "TX" and namThangHienTai() passed to
    // formatCode with n.
    QString ma(int n) const { return formatCode(QStringLiteral("TX") + namThangHienTai(), n); }
    // Reads the customer's last-contact date, which new entries may move forward.
    QDate ngayKhachHang(const QString &khid) const
    {
        return giaTri(QStringLiteral("SELECT NGAY_TIEP_XUC_GAN_NHAT FROM KHACH_HANG WHERE KHID='%1'").arg(khid)).toDate();
    }
};

void TestTiepXuc::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(moCsdl());
}

void TestTiepXuc::init()
{
    TESTDB_REQUIRE();
    // Logs in as nv1 without the sales-admin right; tests that need the right log in again.
    dangNhap(QStringLiteral("nv1"), QStringLiteral("Nguyễn Văn Một"), false);
    QCOMPARE(TestDb::clear({QStringLiteral("NOI_DUNG_TIEP_XUC"), QStringLiteral("NHAN_VIEN_TIEP_XUC"),
                            QStringLiteral("KHACH_HANG"), QStringLiteral("NGANH_NGHE"), QStringLiteral("NGUON"),
                            QStringLiteral("province"), QStringLiteral("district")}),
             QString());
    // KH1 has every detail field and a last contact of 2017-05-10. KH2 has only a name, so its
    // last-contact date is NULL.
    QCOMPARE(TestDb::exec({
                 QStringLiteral("INSERT INTO NGANH_NGHE (NGANHID, TEN) VALUES (3, 'Vận tải')"),
                 QStringLiteral("INSERT INTO NGUON (NGUONID, TEN) VALUES (2, 'Hội chợ')"),
                 QStringLiteral("INSERT INTO province (provinceid, name) VALUES ('01', 'Hà Nội')"),
                 QStringLiteral("INSERT INTO district (districtid, name, provinceid) VALUES ('004', 'Long Biên', '01')"),
                 QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, PROVINCEID, DISTRICTID, NGANHID, NGUONID, "
                                "DIEN_THOAI, DIEN_THOAI_NLH, TEN_NGUOI_LIEN_HE, MAIL_NLD, NGAY_TIEP_XUC_GAN_NHAT, "
                                "IS_DA_DUYET, USERNAME) VALUES ('KH1', 'Công ty Hoàng Long', '12 Nguyễn Văn Linh', "
                                "'01', '004', 3, 2, '0243', '0912345678', 'Anh Hùng', 'hung@hl.vn', '2017-05-10', 1, "
                                "'nv1')"),
                 QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH2', 'Chị Mai')"),
             }),
             QString());
}

void TestTiepXuc::newEntryNumberedAndFilled()
{
    const QDate ngay = QDate::currentDate();
    for (const char *khid : {"KH1", "KH2"}) {
        // An empty entry id opens the dialog for a new entry.
        kd_themNoiDungTiepXuc dlg(QString::fromLatin1(khid), QString());
        QVERIFY(!dlg.laSua());
        // The employee field shows the logged-in user's full name and cannot be edited.
        QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("lineEditNhanVienTX"))->text(), hoTenNguoiDung);
        QVERIFY(!dlg.findChild<QLineEdit *>(QStringLiteral("lineEditNhanVienTX"))->isEnabled());
        QCOMPARE(dlg.findChild<QDateEdit *>(QStringLiteral("dateEdit"))->date(), ngay);
        QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("pushButtonThem"))->text(), QStringLiteral("Thêm"));
        // The markup is stored exactly as typed, which the read-back below confirms.
        dlg.findChild<QTextEdit *>(QStringLiteral("textEditNoiDung"))->setPlainText(QStringLiteral("Hỏi giá <b>xe</b>"));
        dlg.on_pushButtonThem_clicked();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QSqlQuery q;
    // Entries from two customers are numbered 1 and 2 in save order.
    QVERIFY(q.exec(QStringLiteral("SELECT TIEPXUCID, KHID, USERNAME, NOI_DUNG, BAOGIAID, NGAY_TIEP_XUC, THOI_GIAN_TAO, "
                                  "TEN_NGUOI_TIEP_XUC FROM NOI_DUNG_TIEP_XUC ORDER BY TIEPXUCID")));
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), ma(i));
        QCOMPARE(q.value(1).toString(), i == 1 ? QStringLiteral("KH1") : QStringLiteral("KH2"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("nv1"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Hỏi giá <b>xe</b>"));
        // A new entry has no quotation, a creation time, and the employee name from the login.
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toDate(), ngay);
        QVERIFY(!q.value(6).isNull());
        QCOMPARE(q.value(7).toString(), QStringLiteral("Nguyễn Văn Một"));
    }
    QVERIFY(!q.next());
}

void TestTiepXuc::newEntryMovesLastContactOnlyForward_data()
{
    QTest::addColumn<QString>("khid");
    QTest::addColumn<QDate>("ngayTiepXuc");
    QTest::addColumn<QDate>("ketQua");
    QTest::newRow("later date moves it") << "KH1" << QDate(2017, 6, 2) << QDate(2017, 6, 2);
    // An entry dated before 2017-05-10 leaves the customer's date as it was.
    QTest::newRow("earlier date keeps it") << "KH1" << QDate(2017, 4, 1) << QDate(2017, 5, 10);
    QTest::newRow("first contact sets it") << "KH2" << QDate(2016, 1, 5) << QDate(2016, 1, 5);
}

void TestTiepXuc::newEntryMovesLastContactOnlyForward()
{
    QFETCH(QString, khid);
    QFETCH(QDate, ngayTiepXuc);
    QFETCH(QDate, ketQua);
    kd_themNoiDungTiepXuc dlg(khid, QString());
    dlg.findChild<QDateEdit *>(QStringLiteral("dateEdit"))->setDate(ngayTiepXuc);
    dlg.on_pushButtonThem_clicked();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(ngayKhachHang(khid), ketQua);
    // The entry itself always stores the date that was chosen.
    QCOMPARE(giaTri(QStringLiteral("SELECT NGAY_TIEP_XUC FROM NOI_DUNG_TIEP_XUC WHERE KHID='%1'").arg(khid)).toDate(),
             ngayTiepXuc);
    // Nothing else of the customer is written.
    QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM KHACH_HANG WHERE KHID='KH1' AND IS_DA_DUYET=1 "
                                   "AND TEN='Công ty Hoàng Long'"))
                 .toInt(),
             1);
}

void TestTiepXuc::failedInsertKeepsDialogOpen()
{
    // A key longer than the column: the strict server refuses the insert.
    const QString khid(150, QLatin1Char('K'));
    // A 150-character key is longer than the key column, so the insert fails.
    kd_themNoiDungTiepXuc dlg(khid, QString());
    auto *noiDung = dlg.findChild<QTextEdit *>(QStringLiteral("textEditNoiDung"));
    noiDung->setPlainText(QStringLiteral("Nội dung giữ lại"));
    QStringList titles, texts;
    // Collects the error notice and answers it with Escape.
    Modal modal({Modal::nut(QString(), &titles, &texts)});
    dlg.on_pushButtonThem_clicked();
    QCOMPARE(modal.done(), 1);
    QCOMPARE(titles, QStringList{QStringLiteral("Error")});
    // The message is "Lỗi thêm mới " followed by a reason, which the length check confirms is not
    // empty.
    QVERIFY2(texts.value(0).startsWith(QStringLiteral("Lỗi thêm mới ")), qPrintable(texts.value(0)));
    QVERIFY(texts.value(0).size() > QStringLiteral("Lỗi thêm mới ").size());
    // The dialog stays open with the typed text kept, and no row is written.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(noiDung->toPlainText(), QStringLiteral("Nội dung giữ lại"));
    QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC")).toInt(), 0);
}

void TestTiepXuc::editChangesOnlyTheContent()
{
    // An existing entry by nv2 with its own date, creation time and name.
    QCOMPARE(TestDb::exec({QStringLiteral(
                 "INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, USERNAME, NOI_DUNG, NGAY_TIEP_XUC, THOI_GIAN_TAO, "
                 "TEN_NGUOI_TIEP_XUC) VALUES ('TX17050001', 'KH1', 'nv2', 'Cũ', '2017-03-04', '2017-03-04 08:00:00', "
                 "'Người Hai')")}),
             QString());
    kd_themNoiDungTiepXuc dlg(QStringLiteral("KH1"), QStringLiteral("TX17050001"));
    // Opening with an id puts the dialog in edit mode: the button reads "Cập nhật" and the date is
    // disabled.
    QVERIFY(dlg.laSua());
    QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("pushButtonThem"))->text(), QStringLiteral("Cập nhật"));
    auto *ngay = dlg.findChild<QDateEdit *>(QStringLiteral("dateEdit"));
    auto *ten = dlg.findChild<QLineEdit *>(QStringLiteral("lineEditNhanVienTX"));
    auto *noiDung = dlg.findChild<QTextEdit *>(QStringLiteral("textEditNoiDung"));
    QCOMPARE(ngay->date(), QDate(2017, 3, 4));
    QVERIFY(!ngay->isEnabled());
    QCOMPARE(ten->text(), QStringLiteral("Người Hai"));
    QCOMPARE(noiDung->toPlainText(), QStringLiteral("Cũ"));

    // A quotation made from the entry while the dialog is open stays linked.
    QCOMPARE(TestDb::exec({QStringLiteral("UPDATE NOI_DUNG_TIEP_XUC SET BAOGIAID='BG17050001'")}), QString());
    // The date is changed in code although the widget is disabled. The stored date must still stay
    // 2017-03-04.
    ngay->setDate(QDate(2018, 1, 1));
    noiDung->setPlainText(QStringLiteral("Mới"));
    dlg.on_pushButtonThem_clicked();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QSqlQuery q(QStringLiteral("SELECT NOI_DUNG, NGAY_TIEP_XUC, USERNAME, TEN_NGUOI_TIEP_XUC, BAOGIAID, THOI_GIAN_TAO, "
                               "KHID FROM NOI_DUNG_TIEP_XUC"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Mới"));
    // Only NOI_DUNG changes. Date, user, name, creation time and customer stay as stored.
    QCOMPARE(q.value(1).toDate(), QDate(2017, 3, 4));
    QCOMPARE(q.value(2).toString(), QStringLiteral("nv2"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Người Hai"));
    // The quotation key set after the dialog opened survives the save.
    QCOMPARE(q.value(4).toString(), QStringLiteral("BG17050001"));
    QCOMPARE(q.value(5).toDateTime(), QDateTime(QDate(2017, 3, 4), QTime(8, 0)));
    QCOMPARE(q.value(6).toString(), QStringLiteral("KH1"));
    // Editing an entry does not touch the customer's last-contact date.
    QCOMPARE(ngayKhachHang(QStringLiteral("KH1")), QDate(2017, 5, 10));
}

void TestTiepXuc::editOfMissingEntryWarns()
{
    QStringList titles, texts;
    // Built before the dialog, because the load error appears while the constructor is running.
    Modal modal({Modal::nut(QString(), &titles, &texts)});
    kd_themNoiDungTiepXuc dlg(QStringLiteral("KH1"), QStringLiteral("TX00009999"));
    QCOMPARE(modal.done(), 1);
    QCOMPARE(titles.value(0), QStringLiteral("Error"));
    QVERIFY(texts.value(0).startsWith(QStringLiteral("Lỗi load thông tin")));
    // The dialog stays in edit mode with empty content.
    QVERIFY(dlg.laSua());
    QVERIFY(dlg.findChild<QTextEdit *>(QStringLiteral("textEditNoiDung"))->toPlainText().isEmpty());
}

void TestTiepXuc::historyListsTheCustomerAndEntries()
{
    // TX2 belongs to KH2 and must not be listed for KH1.
    QCOMPARE(TestDb::exec({QStringLiteral(
                 "INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG, NGAY_TIEP_XUC, TEN_NGUOI_TIEP_XUC) VALUES "
                 "('TX1', 'KH1', 'Gặp lần đầu', '2017-05-03', 'Một'), ('TX2', 'KH2', 'Khác', '2017-05-04', 'Hai'), "
                 "('TX3', 'KH1', 'Gọi lại', '2017-05-10', 'Một')")}),
             QString());
    kd_chi_tiet_so_lantiepxucKH dlg(QStringLiteral("KH1"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tiếp xúc khách hàng"));
    const QList<QPair<const char *, QString>> chiTiet = {
        {"lineEditTenKH", QStringLiteral("Công ty Hoàng Long")},
        {"lineEditDiaChi", QStringLiteral("12 Nguyễn Văn Linh, Long Biên, Hà Nội")},
        {"lineEditDienThoai", QStringLiteral("0243")},
        {"lineEditTenNguoiLienhe", QStringLiteral("Anh Hùng")},
        {"lineEditDienThoaiNLH", QStringLiteral("0912345678")},
        {"lineEditMailNLH", QStringLiteral("hung@hl.vn")},
        {"lineEditNgahNghe", QStringLiteral("Vận tải")},
        {"lineEditLinhVuc", QString()},
        {"lineEditNguon", QStringLiteral("Hội chợ")},
        {"lineEditMucDich", QString()},
    };
    for (const auto &c : chiTiet) {
        auto *e = dlg.findChild<QLineEdit *>(QLatin1String(c.first));
        QVERIFY2(e, c.first);
        QCOMPARE(e->text(), c.second);
        // Every detail field is read-only.
        QVERIFY(!e->isEnabled());
    }
    QSqlQueryModel *m = dlg.model();
    QCOMPARE(m->rowCount(), 2);
    QStringList keys;
    for (int r = 0; r < m->rowCount(); ++r)
        keys << m->index(r, kd_chi_tiet_so_lantiepxucKH::ColTiepXucId).data().toString();
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("TX1"), QStringLiteral("TX3")}));
    // Dates are shown as ten-character text.
    QCOMPARE(m->index(0, kd_chi_tiet_so_lantiepxucKH::ColNgay).data().toString().size(), 10);
    auto *view = dlg.findChild<QTableView *>(QStringLiteral("tableView"));
    // Columns 0 to 2 and 6 are hidden and 3, 4, 5 and 7 are visible; cells cannot be edited.
    for (int c = 0; c < 8; ++c)
        QCOMPARE(view->isColumnHidden(c), c <= 2 || c == 6);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ngày tiếp xúc"));
    QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Số báo giá"));
    QCOMPARE(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Tên NV tiếp xúc"));

    // A key with a quote is data, not SQL: no such customer, which the
    // history says instead of opening.
    NoticeRecorder notices;
    // Matches no customer. The history shows an empty list and a "cannot load" notice, and exec()
    // returns Rejected straight away.
    kd_chi_tiet_so_lantiepxucKH khac(QStringLiteral("KH1' OR '1'='1"));
    QCOMPARE(khac.model()->rowCount(), 0);
    QVERIFY(khac.findChild<QLineEdit *>(QStringLiteral("lineEditTenKH"))->text().isEmpty());
    QCOMPARE(notices.lastTitle(), QStringLiteral("Không tải được dữ liệu"));
    QCOMPARE(khac.exec(), int(QDialog::Rejected));
}

void TestTiepXuc::historyDeleteNeedsAdkd_data()
{
    QTest::addColumn<bool>("adkd");
    // With the right the entry is deleted with no notice. Without it a refusal is shown and
    // nothing is deleted.
    QTest::newRow("sales admin deletes without asking") << true;
    QTest::newRow("others are refused") << false;
}

void TestTiepXuc::historyDeleteNeedsAdkd()
{
    QFETCH(bool, adkd);
    // Logs in again with or without the sales-admin right, depending on the data row.
    dangNhap(QStringLiteral("nv1"), QStringLiteral("Một"), adkd);
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG, BAOGIAID) VALUES "
                                          "('TX1', 'KH1', 'Một', 'BG1'), ('TX2', 'KH1', 'Hai', NULL)")}),
             QString());
    kd_chi_tiet_so_lantiepxucKH dlg(QStringLiteral("KH1"));
    QCOMPARE(dlg.duocXoa(), adkd);
    auto *view = dlg.findChild<QTableView *>(QStringLiteral("tableView"));
    int row = 0;
    // Finds TX1's row. The loop has no bound, so the fixture must contain TX1.
    while (dlg.model()->index(row, 0).data().toString() != QLatin1String("TX1"))
        ++row;
    // Selects a cell of TX1's row through the proxy, which is what the delete acts on.
    view->setCurrentIndex(dlg.proxy()->index(row, 4));
    QStringList titles, texts;
    Modal modal({Modal::nut(QString(), &titles, &texts)});
    dlg.xoaNoiDungTiepXuc();
    QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC WHERE TIEPXUCID='TX1'")).toInt(), adkd ? 0 : 1);
    QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC")).toInt(), adkd ? 1 : 2);
    QCOMPARE(dlg.model()->rowCount(), adkd ? 1 : 2);
    if (adkd) {
        // No question is asked: Modal handled no steps.
        QCOMPARE(modal.done(), 0);
    } else {
        QCOMPARE(titles, QStringList{QStringLiteral("Không được phép xóa")});
        QCOMPARE(texts.value(0), QStringLiteral("Chỉ có admin mới được phép xóa nội dung tiếp xúc. \n"
                                                "Xin hãy liên hệ admin để giúp đỡ"));
    }
}

void TestTiepXuc::historyQuotationOnSelectedEntryWithoutQuotation()
{
    // BAOGIAID is an empty string rather than NULL.
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG, BAOGIAID) VALUES "
                                          "('TX1', 'KH1', 'Một', '')")}),
             QString());
    kd_chi_tiet_so_lantiepxucKH dlg(QStringLiteral("KH1"));
    auto *view = dlg.findChild<QTableView *>(QStringLiteral("tableView"));
    bool moiCho = false;
    // An empty text is a quotation key all the same: the user is asked.
    view->setCurrentIndex(dlg.proxy()->index(0, 4));
    {
        QStringList titles;
        // The answer No ends the action; only the question's title is checked.
        Modal hoi({Modal::nut(QStringLiteral("No"), &titles)});
        dlg.on_pushButtonThemThemBaoGia_clicked();
        QCOMPARE(titles, QStringList{QStringLiteral("Tự tạo nội dung báo giá")});
    }

    // With the key NULL, the selected entry takes the new quotation without a question.
    QCOMPARE(TestDb::exec({QStringLiteral("UPDATE NOI_DUNG_TIEP_XUC SET BAOGIAID=NULL")}), QString());
    dlg.taiLai();
    view->setCurrentIndex(dlg.proxy()->index(0, 4));
    // Waits for a kd_FormBaogia, sets the flag and rejects it. A question coming first would get
    // Escape and never reach this step.
    Modal form({Modal::dong<kd_FormBaogia>(&moiCho)});
    dlg.on_pushButtonThemThemBaoGia_clicked();
    // Opened at once (the question's escape would have ended the action),
    // for the selected entry: no entry is added.
    QVERIFY(moiCho);
    // The quotation was opened for the existing entry, so the entry count stays at 1.
    QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC")).toInt(), 1);
}

void TestTiepXuc::historyQuotationMakesNewEntry_data()
{
    QTest::addColumn<QString>("traLoi");
    QTest::newRow("yes makes an entry") << "Yes";
    QTest::newRow("no makes nothing") << "No";
}

void TestTiepXuc::historyQuotationMakesNewEntry()
{
    QFETCH(QString, traLoi);
    dangNhap(QStringLiteral("nv1"), QStringLiteral("Nguyễn Văn Một"), false);
    // An entry coded ma(1) already exists, for KH2, so the new one must take ma(2). KH1 has no
    // entries, so nothing is selected.
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG) VALUES "
                                          "('%1', 'KH2', 'Khác')")
                               .arg(ma(1))}),
             QString());
    kd_chi_tiet_so_lantiepxucKH dlg(QStringLiteral("KH1"));
    bool moiCho = false;
    // The first step answers the question and the second catches the quotation form if it opens.
    Modal modal({Modal::nut(traLoi), Modal::dong<kd_FormBaogia>(&moiCho)});
    dlg.on_pushButtonThemThemBaoGia_clicked();
    if (traLoi == QLatin1String("No")) {
        // On No the question is the only step used, the form never opens and no entry is added.
        QCOMPARE(modal.done(), 1);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM NOI_DUNG_TIEP_XUC")).toInt(), 1);
        return;
    }
    QVERIFY(moiCho);
    // On Yes a new entry is written before the form opens: KH1, "Báo giá", today, the login user
    // and name, with no quotation key and no creation time.
    QSqlQuery q(QStringLiteral("SELECT KHID, NOI_DUNG, NGAY_TIEP_XUC, USERNAME, TEN_NGUOI_TIEP_XUC, BAOGIAID, "
                               "THOI_GIAN_TAO FROM NOI_DUNG_TIEP_XUC WHERE TIEPXUCID='%1'")
                    .arg(ma(2)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("KH1"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Báo giá"));
    QCOMPARE(q.value(2).toDate(), QDate::currentDate());
    QCOMPARE(q.value(3).toString(), QStringLiteral("nv1"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Nguyễn Văn Một"));
    QVERIFY(q.value(5).isNull());
    QVERIFY(q.value(6).isNull());
    // The quotation was not saved: the customer keeps its date and the list
    // is not reloaded.
    QCOMPARE(ngayKhachHang(QStringLiteral("KH1")), QDate(2017, 5, 10));
    // KH1 had no entries when the history opened, and the list still shows none.
    QCOMPARE(dlg.model()->rowCount(), 0);
}

void TestTiepXuc::historyDoubleClick()
{
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG) VALUES "
                                          "('TX1', 'KH1', 'Một')")}),
             QString());
    kd_chi_tiet_so_lantiepxucKH dlg(QStringLiteral("KH1"));
    // No quotation: a double-click on its cell opens nothing.
    {
        // The step would answer any notice. done() staying 0 proves nothing was shown.
        Modal khong({Modal::nut(QString())});
        dlg.on_tableView_doubleClicked(dlg.proxy()->index(0, kd_chi_tiet_so_lantiepxucKH::ColBaoGiaId));
        QCOMPARE(khong.done(), 0);
    }

    // Any other cell edits the entry; the edit is stored and listed.
    {
        QString suaId;
        // Gets the edit dialog, reads the id it was opened with, changes the content and saves it;
        // any other dialog is rejected.
        Modal sua({[&](QWidget *w) {
            auto *entry = qobject_cast<kd_themNoiDungTiepXuc *>(w);
            if (!entry) {
                Modal::dongHop(w);
                return true;
            }
            suaId = entry->tiepXucId();
            entry->findChild<QTextEdit *>(QStringLiteral("textEditNoiDung"))->setPlainText(QStringLiteral("Sửa"));
            entry->on_pushButtonThem_clicked();
            return true;
        }});
        dlg.on_tableView_doubleClicked(dlg.proxy()->index(0, kd_chi_tiet_so_lantiepxucKH::ColNoiDung));
        QCOMPARE(sua.done(), 1);
        QCOMPARE(suaId, QStringLiteral("TX1"));
        // The history reloads after the edit, so the new content is listed.
        QCOMPARE(dlg.model()->index(0, kd_chi_tiet_so_lantiepxucKH::ColNoiDung).data().toString(), QStringLiteral("Sửa"));
    }

    // With a quotation the quotation opens.
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID) VALUES ('BG17050003', 'KH1')"),
                           QStringLiteral("UPDATE NOI_DUNG_TIEP_XUC SET BAOGIAID='BG17050003'")}),
             QString());
    // Reloads so the list holds the new quotation key.
    dlg.taiLai();
    bool baoGia = false;
    {
        // Catches the quotation form and rejects it.
        Modal mo({Modal::dong<kd_FormBaogia>(&baoGia)});
        dlg.on_tableView_doubleClicked(dlg.proxy()->index(0, kd_chi_tiet_so_lantiepxucKH::ColBaoGiaId));
    }
    // Cleans up before the check, because BANG_BAO_GIA is not among the tables init clears.
    QCOMPARE(TestDb::exec({QStringLiteral("UPDATE NOI_DUNG_TIEP_XUC SET BAOGIAID = NULL"),
                           QStringLiteral("DELETE FROM BANG_BAO_GIA WHERE BAOGIAID = 'BG17050003'")}),
             QString());
    QVERIFY(baoGia);
}

// Runs every private slot of TestTiepXuc, with init before each.
QTEST_MAIN(TestTiepXuc)
#include "tst_tiepxuc.moc"
