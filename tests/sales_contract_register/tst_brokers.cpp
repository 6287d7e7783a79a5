// Brokers and commissions: the broker code series, the entry dialog, the
// catalogue's OK that keeps the dialog open when writing fails, the broker
// delete without a question, and the commission chooser's rows, name search
// and broker list.

#include "noticerecorder.h"
#include "documentnumbers.h"
#include "fixture.h"
#include "hddngb.h"
#include "kd_capnhatupdatemoigioi.h"
#include "kd_hddngbchonnguoichihh.h"
#include "kd_moigioi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace HopDongTest;

namespace {

// Runs the statement on the default connection and returns the first column of every row as text.
// If the statement fails, it returns the single entry "error: " plus the SQL, so a comparison
// against expected values fails and shows which statement went wrong.
QStringList cot(const QString &sql)
{
    QStringList values;
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(sql))
        return {QStringLiteral("error: ") + sql};
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Clicks the OK button of the child box named "buttonBox" as a user would, so the dialog's own
// accept handling runs instead of calling accept() directly.
void bamOk(QDialog &dialog)
{
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// Reads column 1 of every row of the chooser's broker model in model order; callers sort the list
// because the order is not what they check.
QStringList tenMoiGioi(KD_HDDNGBChonNguoiChiHH &w)
{
    QStringList names;
    for (int r = 0; r < w.modelMoiGioi()->rowCount(); ++r)
        names << w.modelMoiGioi()->index(r, 1).data().toString();
    return names;
}

} // namespace

// Tests for the broker catalogue, the broker entry dialog and the commission chooser, all against
// the test database.
class TestMoiGioi : public QObject
{
    Q_OBJECT

private slots:
    // Opens the database once for the whole run; each test then starts from the state that init()
    // leaves.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        // Without a test database, init() does nothing, and each test's own TESTDB_REQUIRE decides
        // what happens to it.
        if (!TestDb::available())
            return;
        // Every test runs as user "an" with the second login flag false.
        dangNhap(QStringLiteral("an"), false);
        // Empties both broker tables before each test, so counts and code series start from
        // nothing. clear() reports success as an empty string.
        QCOMPARE(TestDb::clear({QStringLiteral("HOA_HONG_CHO_MOI_GIOI"), QStringLiteral("HD_DNGB_HOA_HONG")}),
                 QString());
    }

    // The code is prefix + yyMM of the given date + a four-digit counter. On an empty table,
    // 2024-12-05 gives MG2412 + 0001.
    void brokerCodes()
    {
        TESTDB_REQUIRE();
        const QString t = QStringLiteral("HOA_HONG_CHO_MOI_GIOI");
        const QString c = QStringLiteral("HOAHONGCHOMOIGIOIID");
        QCOMPARE(nextDocumentCodeOn(QDate(2024, 12, 5), t, QStringLiteral("MG"), c), QStringLiteral("MG24120001"));
        // Two December codes plus a November code with a higher counter (0007). Only same-month
        // codes should count.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID) VALUES "
                                              "('MG24120001'), ('MG24120002'), ('MG24110007')")}),
                 QString());
        // December continues from its own highest code, 0002, to 0003. The November 0007 is
        // ignored, so the counter is per month.
        QCOMPARE(nextDocumentCodeOn(QDate(2024, 12, 20), t, QStringLiteral("MG"), c), QStringLiteral("MG24120003"));
        // A new month and year start again at 0001, even though December rows exist.
        QCOMPARE(nextDocumentCodeOn(QDate(2025, 1, 2), t, QStringLiteral("MG"), c), QStringLiteral("MG25010001"));
    }

    void entryDialogStoresConsecutiveCodes()
    {
        TESTDB_REQUIRE();
        // The dialog numbers codes by today's date, so the expected prefix is built from the
        // current date rather than a fixed one.
        const QString stamp = QStringLiteral("MG") + QDate::currentDate().toString(QStringLiteral("yyMM"));
        // Two dialogs saved one after the other must take consecutive codes, 0001 then 0002, from
        // the same monthly series.
        for (int i = 1; i <= 2; ++i) {
            KD_CapNhatUpdateMoiGioi d;
            d.findChild<QLineEdit *>(QStringLiteral("lineEditTen"))->setText(QStringLiteral("Trần Văn %1").arg(i));
            d.findChild<QTextEdit *>(QStringLiteral("textEditDiaCHi"))->setPlainText(QStringLiteral("1 Lê Lợi\nHuế"));
            d.findChild<QLineEdit *>(QStringLiteral("lineEditTEL"))->setText(QStringLiteral("0905123456"));
            bamOk(d);
            // Accepted shows that the row was written; a failed write leaves the dialog Rejected,
            // as the next test checks.
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // One CONCAT string per row compares code, name, multi-line address, phone and NGAY_CAP at
        // once. NGAY_CAP is never set here, and the dialog is expected to store 2000-01-01. ORDER
        // BY 1 sorts by the code at the front.
        QCOMPARE(cot(QStringLiteral("SELECT CONCAT(HOAHONGCHOMOIGIOIID, '|', TEN, '|', DIA_CHI, '|', TEL, '|', "
                                    "NGAY_CAP) FROM HOA_HONG_CHO_MOI_GIOI ORDER BY 1")),
                 (QStringList{stamp + QStringLiteral("0001|Trần Văn 1|1 Lê Lợi\nHuế|0905123456|2000-01-01"),
                              stamp + QStringLiteral("0002|Trần Văn 2|1 Lê Lợi\nHuế|0905123456|2000-01-01")}));
    }

    void entryDialogFailureStaysOpen()
    {
        TESTDB_REQUIRE();
        KD_CapNhatUpdateMoiGioi d;
        // The dialog is shown so that isVisible() below can tell whether OK closed it.
        d.show();
        // Longer than the column: strict mode refuses the row.
        d.findChild<QLineEdit *>(QStringLiteral("lineEditTEL"))->setText(QString(60, QLatin1Char('9')));
        // Records the notices shown while it lives, as "kind|text" strings.
        NoticeRecorder closer;
        bamOk(d);
        // QTRY_COMPARE keeps processing events until exactly one notice has been recorded.
        QTRY_COMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Error|Khong the them moi ")));
        QVERIFY(d.isVisible());
        // Rejected together with isVisible() means the failed write neither accepted nor closed
        // the dialog.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // A count of 0 shows that nothing of the refused row reached the table.
        QCOMPARE(cot(QStringLiteral("SELECT COUNT(*) FROM HOA_HONG_CHO_MOI_GIOI")), QStringList{"0"});
    }

    void catalogueFailedSubmitStaysOpen()
    {
        TESTDB_REQUIRE();
        // Two stored brokers give the catalogue rows whose keys can be made to clash.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID, TEN, TEL) "
                                              "VALUES ('MG24120001', 'An', '0905'), ('MG24120002', 'Bình', '0906')")}),
                 QString());
        KD_MoiGioi d;
        d.show();
        auto *table = d.findChild<QTableView *>(QStringLiteral("tableView"));
        // Rows cannot be edited until "checkBoxChoPhepSua" is ticked; the click below turns the
        // table on.
        QVERIFY(!table->isEnabled());
        d.findChild<QCheckBox *>(QStringLiteral("checkBoxChoPhepSua"))->click();
        QVERIFY(table->isEnabled());
        // The second broker takes the first one's code: the write must fail.
        QVERIFY(d.model()->setData(d.model()->index(1, 0), QStringLiteral("MG24120001")));
        // A valid name edit on the other row. After the failed OK it must still be pending, and
        // after the mended OK it must be saved.
        QVERIFY(d.model()->setData(d.model()->index(0, 1), QStringLiteral("An đổi")));
        NoticeRecorder closer;
        bamOk(d);
        QTRY_COMPARE(closer.texts().size(), 1);
        QVERIFY(closer.texts().first().startsWith(QStringLiteral("Error|")));
        QVERIFY(d.isVisible());
        // A failed write keeps the dialog open and not accepted.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // isDirty() shows the pending edits were kept for the user to correct, not thrown away.
        QVERIFY(d.model()->isDirty());

        // Once the edit is mended, OK writes and closes.
        QVERIFY(d.model()->setData(d.model()->index(1, 0), QStringLiteral("MG24120002")));
        // With the code set back to MG24120002, the same model edits now write, and OK accepts.
        bamOk(d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Ordered by name: the renamed first broker and the untouched second one.
        QCOMPARE(cot(QStringLiteral("SELECT TEN FROM HOA_HONG_CHO_MOI_GIOI ORDER BY 1")),
                 (QStringList{"An đổi", "Bình"}));
    }

    // "Xóa" removes the broker at once: no question (one would be answered
    // "no" here), and leaving with Cancel does not bring it back.
    void catalogueDeleteAtOnce()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID, TEN) "
                                              "VALUES ('MG24120001', 'An'), ('MG24120002', 'Bình')")}),
                 QString());
        KD_MoiGioi d;
        d.show();
        auto *table = d.findChild<QTableView *>(QStringLiteral("tableView"));
        // The view's current row is what xoa() acts on. Row 1 is MG24120002, the code expected to
        // be gone at the end.
        table->setCurrentIndex(table->model()->index(1, 0));
        NoticeRecorder closer;
        // With this set, any question box that did appear would be dismissed by Escape.
        closer.escapeByDefault = true;
        d.xoa();
        // An empty list shows that no notice or question was shown at all.
        QCOMPARE(closer.texts(), QStringList());
        QCOMPARE(d.model()->rowCount(), 1);
        // Cancel after the delete: the row is still absent from the table afterwards, so the
        // delete was written at once, not held for OK.
        d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(cot(QStringLiteral("SELECT HOAHONGCHOMOIGIOIID FROM HOA_HONG_CHO_MOI_GIOI")),
                 QStringList{"MG24120001"});
    }

    void commissionRowsAddedAndRemoved()
    {
        TESTDB_REQUIRE();
        // Two brokers, and one commission row already stored for MG24120002 on proposal
        // HD26120001.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID, TEN, DIA_CHI, "
                                              "TEL, SO_CMND) VALUES ('MG24120001', 'Lan', 'Huế', '0905123456', "
                                              "'0123456789'), ('MG24120002', 'Tuấn', 'Vinh', '0906', '02')"),
                               QStringLiteral("INSERT INTO HD_DNGB_HOA_HONG (HOAHONGCHOMOIGIOIID, DENGHIGIABANID, "
                                              "TEN_NGUOI_NHAN) VALUES ('MG24120002', 'HD26120001', 'Tuấn')")}),
                 QString());
        // The proposal's id is set again on the field that the chooser copies into new commission
        // rows (column 2 below).
        HDDNGB deNghi(QStringLiteral("HD26120001"));
        deNghi.DENGHIGIABANID = QStringLiteral("HD26120001");
        QList<QStandardItem *> line;
        // One 14-column quote line with "FVR34Q" in column 1; new commission rows take their
        // vehicle model from it.
        for (int c = 0; c < 14; ++c)
            line << new QStandardItem(c == 1 ? QStringLiteral("FVR34Q") : QString());
        deNghi.baoGiaChiTietXeModel->appendRow(line);
        // Restricts the commission model to this proposal, so it starts with the one stored row.
        deNghi.modelHoaHong->setFilter(QStringLiteral("HD_DNGB_HOA_HONG.DENGHIGIABANID = 'HD26120001'"));
        QVERIFY(deNghi.modelHoaHong->select());
        QCOMPARE(deNghi.modelHoaHong->rowCount(), 1);

        // The chooser works directly on the proposal's commission model. Rows it adds or removes
        // show up in deNghi.modelHoaHong.
        KD_HDDNGBChonNguoiChiHH w(&deNghi, nullptr);
        auto *brokers = w.findChild<QTableView *>(QStringLiteral("tableViewMoiGioi"));
        auto *rows = w.findChild<QTableView *>(QStringLiteral("tableView"));
        auto *add = w.findChild<QToolButton *>(QStringLiteral("toolButtonAdd"));
        auto *remove = w.findChild<QToolButton *>(QStringLiteral("toolButtonRemove"));
        // The broker list is read-only; brokers are only picked from it.
        QCOMPARE(brokers->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Codes, phones and card numbers are shown as stored.
        QCOMPARE(brokers->model()->index(0, 3).data().toString(), QStringLiteral("0905123456"));

        // Without a chosen broker nothing is added.
        add->click();
        // Still the one stored row, because no broker was current.
        QCOMPARE(deNghi.modelHoaHong->rowCount(), 1);

        // Sets the combo box to entry 0 and makes broker row 0 (MG24120001, Lan) current before
        // adding.
        w.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(0);
        brokers->setCurrentIndex(brokers->model()->index(0, 1));
        // Two clicks add two rows for the same broker; duplicates are not merged, so the count
        // goes from 1 to 3.
        add->click();
        add->click();
        QCOMPARE(deNghi.modelHoaHong->rowCount(), 3);
        QSqlTableModel *m = deNghi.modelHoaHong;
        // Row 2 is the last one added. Its columns hold the broker code, the quote line's model,
        // the proposal id, then the broker's name, address, card number and phone in that order.
        // Column 7 stays null.
        QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("MG24120001"));
        QCOMPARE(m->index(2, 1).data().toString(), QStringLiteral("FVR34Q"));
        QCOMPARE(m->index(2, 2).data().toString(), QStringLiteral("HD26120001"));
        QCOMPARE(m->index(2, 3).data().toString(), QStringLiteral("Lan"));
        QCOMPARE(m->index(2, 4).data().toString(), QStringLiteral("Huế"));
        QCOMPARE(m->index(2, 5).data().toString(), QStringLiteral("0123456789"));
        QCOMPARE(m->index(2, 6).data().toString(), QStringLiteral("0905123456"));
        QVERIFY(m->index(2, 7).data().isNull());

        // A new row goes at once; the stored one is deleted by the save.
        rows->setCurrentIndex(m->index(2, 0));
        remove->click();
        // The unsaved row 2 leaves the model at once, so the count drops from 3 to 2.
        QCOMPARE(m->rowCount(), 2);
        // Row 0 is the stored MG24120002 row. Removing it only marks it; the delete reaches the
        // table when submitAll() writes.
        rows->setCurrentIndex(m->index(0, 0));
        remove->click();
        QVERIFY(m->submitAll());
        // Only the first added row is left in the table: the stored row was deleted and the other
        // new row never reached the table.
        QCOMPARE(cot(QStringLiteral("SELECT CONCAT(HOAHONGCHOMOIGIOIID, '|', MODELXEID, '|', DENGHIGIABANID) "
                                    "FROM HD_DNGB_HOA_HONG")),
                 QStringList{"MG24120001|FVR34Q|HD26120001"});

        // Without a current commission row "<" does nothing.
        rows->setCurrentIndex(QModelIndex());
        remove->click();
        // After submitAll() the model holds the one saved row, and clicking with no current row
        // leaves it there.
        QCOMPARE(m->rowCount(), 1);
    }

    void brokerSearchIsAValue()
    {
        TESTDB_REQUIRE();
        // Names with an apostrophe and a percent sign test that the search text is matched as a
        // value.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID, TEN) VALUES "
                                              "('MG1', 'Lan Anh'), ('MG2', 'O''Brien'), ('MG3', 'Tuấn'), "
                                              "('MG4', '50% Hòa')")}),
                 QString());
        HDDNGB deNghi(QStringLiteral("HD26120001"));
        KD_HDDNGBChonNguoiChiHH w(&deNghi, nullptr);
        auto *text = w.findChild<QLineEdit *>(QStringLiteral("lineEditTen"));
        auto *find = w.findChild<QPushButton *>(QStringLiteral("pushButton"));
        // "an" also finds "Tuấn", because matching follows the database's comparison of accented
        // letters. Quote text matches nothing instead of changing the query. "%" and "_" still act
        // as LIKE wildcards (any run, one character). An empty text lists every broker.
        const QList<QPair<QString, QStringList>> cases = {
            {QStringLiteral("an"), {"Lan Anh", "Tuấn"}},
            {QStringLiteral("O'B"), {"O'Brien"}},
            {QStringLiteral("' OR 1=1 OR '"), {}},
            {QStringLiteral("a'b"), {}},
            {QStringLiteral("%"), {"Lan Anh", "O'Brien", "Tuấn", "50% Hòa"}},
            {QStringLiteral("T_ấn"), {"Tuấn"}},
            {QString(), {"Lan Anh", "O'Brien", "Tuấn", "50% Hòa"}},
        };
        for (const auto &c : cases) {
            text->setText(c.first);
            find->click();
            QStringList got = tenMoiGioi(w);
            // Both lists are sorted, so only which brokers match is checked, not the model's row
            // order.
            got.sort();
            QStringList want = c.second;
            want.sort();
            QCOMPARE(got, want);
        }
    }

    void okEmitsTheChosenBrokerAndRejects()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO HOA_HONG_CHO_MOI_GIOI (HOAHONGCHOMOIGIOIID, TEN) VALUES "
                                              "('MG1', 'Lan')")}),
                 QString());
        HDDNGB deNghi(QStringLiteral("HD26120001"));
        KD_HDDNGBChonNguoiChiHH w(&deNghi, nullptr);
        // Starts as "none", so a missing signal fails the comparison instead of passing on an
        // empty string.
        QString chosen = QStringLiteral("none");
        connect(&w, &KD_HDDNGBChonNguoiChiHH::nguoiDuocChon, this,
                [&chosen](const HoaHongChoMoiGioi &b) { chosen = b.HOAHONGCHOMOIGIOIID.get(false).toString(); });
        auto *brokers = w.findChild<QTableView *>(QStringLiteral("tableViewMoiGioi"));
        // Makes broker row 0, the only broker MG1, current before OK.
        brokers->setCurrentIndex(brokers->model()->index(0, 0));
        // A result of 5 before OK shows that the 0 afterwards was set by OK itself
        // (QDialog::Rejected), not left over.
        w.setResult(5);
        bamOk(w);
        QCOMPARE(chosen, QStringLiteral("MG1"));
        QCOMPARE(w.result(), 0);
    }
};

// Builds the test application's main(), which runs every private slot of TestMoiGioi in order.
QTEST_MAIN(TestMoiGioi)
#include "tst_brokers.moc"
