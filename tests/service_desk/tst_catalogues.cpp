/*
 * Qt Test suite that runs the service-desk catalogue pieces against the test database. It covers
 * the combo-box delegate for the price-basis cell of MA_SC, the check-box handling ToSCModel gives
 * two flag columns of TO_SUA_CHUA, and the windows DV_ToSC and DanhMucMaSc. Before each test, init
 * empties both tables and logs in a user holding "adkd"; cleanup logs out, so every test starts
 * from empty tables with admin rights unless it logs in again itself. Tests seed rows with
 * TestDb::exec, drive the model, delegate or window, then read the stored column back through
 * DeskTest::giaTri, with NoticeRecorder counting the notices shown.
 */
#include "comboboxchomasc.h"
#include "danhmucmasc.h"
#include "deskfixture.h"
#include "dv_tosc.h"
#include "noticerecorder.h"
#include "toscmodel.h"

#include <dqreconnect.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The suite depends on the test database; the connection is opened once here and shared by
        // every test.
        TESTDB_REQUIRE();
        QVERIFY(DeskTest::moCsdl());
    }

    void init()
    {
        // Clearing both tables before each test keeps rows seeded by one test from changing the
        // row counts checked by the next; an empty result string is the only outcome accepted.
        QCOMPARE(TestDb::clear({QStringLiteral("MA_SC"), QStringLiteral("TO_SUA_CHUA")}), QString());
        // Logging in with "adkd" lets DanhMucMaSc open; repairCodeWindowNeedsAdminRight replaces
        // this login with one lacking the key.
        DeskTest::dangNhap(QStringLiteral("ad"), QStringLiteral("Quản trị"), true);
    }

    // Logging out after each test means init's login is always the fresh one.
    void cleanup() { DeskTest::dangXuat(); }

    // The editor opens on the entry whose number is stored; left unchanged it
    // stores that entry's number, or -1 when none matched.
    void basisEditorOpensOnStoredNumber_data()
    {
        // Stored numbers 0, 1 and 2 pick the three entries; 7 and NULL match none, show empty text
        // and commit -1.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("committed");
        QTest::newRow("0") << QVariant(0) << QStringLiteral("Giá vốn") << 0;
        QTest::newRow("1") << QVariant(1) << QStringLiteral("Giá bán") << 1;
        QTest::newRow("2") << QVariant(2) << QStringLiteral("Giá QZT") << 2;
        QTest::newRow("7 matches nothing") << QVariant(7) << QString() << -1;
        QTest::newRow("null") << QVariant() << QString() << -1;
    }

    void basisEditorOpensOnStoredNumber()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(int, committed);
        // A null row writes the NULL keyword; converting an empty QVariant to a string would leave
        // a hole in the VALUES list instead.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID, MAP_TINH_GIA_CLD) VALUES ('SC01', %1)")
                                   .arg(stored.isNull() ? QStringLiteral("NULL") : stored.toString())}),
                 QString());
        QSqlTableModel model;
        model.setTable(QStringLiteral("MA_SC"));
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY(model.select());
        // Column 5 is the cell the delegate serves; repairCodeWindowAppendsRows shows its header
        // and that the window puts this delegate on it.
        const QModelIndex cell = model.index(0, 5);
        ComboboxChoMaSc delegate;
        QWidget parent;
        // The unique_ptr is declared after parent, so it is destroyed first and deletes the editor
        // before parent would.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(box);
        // Three entries; each entry's item data is its number, so entry 2 carries 2.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemData(2).toInt(), 2);
        // setEditorData picks the entry whose number equals the stored one; with no match,
        // currentText stays empty.
        delegate.setEditorData(box, cell);
        QCOMPARE(box->currentText(), shown);

        // Committing the untouched editor writes its number back, so an unmatched 7 or a NULL
        // becomes -1 rather than being kept.
        delegate.setModelData(box, &model, cell);
        QVERIFY(model.submitAll());
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT MAP_TINH_GIA_CLD FROM MA_SC")).toInt(), committed);
    }

    void basisEditorStoresChosenNumber()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID, MAP_TINH_GIA_CLD) VALUES ('SC01', 1)")}),
                 QString());
        QSqlTableModel model;
        model.setTable(QStringLiteral("MA_SC"));
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY(model.select());
        const QModelIndex cell = model.index(0, 5);
        ComboboxChoMaSc delegate;
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        delegate.setEditorData(box, cell);
        QCOMPARE(box->currentText(), QStringLiteral("Giá bán"));
        // The entry is chosen by its text, while setModelData writes the entry's item data.
        box->setCurrentText(QStringLiteral("Giá QZT"));
        delegate.setModelData(box, &model, cell);
        // The cell keeps the number, not the entry's text.
        QCOMPARE(model.data(cell).toInt(), 2);
        QVERIFY(model.submitAll());
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT MAP_TINH_GIA_CLD FROM MA_SC")).toInt(), 2);
    }

    void teamModelCheckIndicator()
    {
        // T1 has both flags set, T2 has both clear and T3 has both NULL, covering the three stored
        // cases.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO, IS_TQ, IS_DONG_SON) VALUES "
                                              "('T1', 'Đồng sơn', 1, 1), ('T2', 'Máy', 0, 0), ('T3', 'Mới', NULL, NULL)")}),
                 QString());
        ToSCModel model;
        // Sorting on the key column fixes the row order to T1, T2, T3 to match the expected list.
        model.setSort(0, Qt::AscendingOrder);
        QVERIFY(model.select());
        QCOMPARE(model.rowCount(), 3);
        // Only column 4 (IS_DONG_SON) reports a check state: 1 gives Checked, while 0 and NULL
        // both give Unchecked.
        const QList<int> expected = {Qt::Checked, Qt::Unchecked, Qt::Unchecked};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(model.data(model.index(row, 4), Qt::CheckStateRole).toInt(), expected.at(row));
            // Column 3 reports no check state even though setData on it is accepted below.
            QVERIFY(!model.data(model.index(row, 3), Qt::CheckStateRole).isValid());
            // Every column reports exactly enabled and editable, with no selectable or
            // user-checkable flag.
            for (int column = 0; column < 5; ++column)
                QCOMPARE(model.flags(model.index(row, column)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        }
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Đồng sơn"));
    }

    void teamModelCheckStateStoresFlag_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("stored");
        // Only Qt::Checked stores 1; PartiallyChecked and any other number, such as 7, store 0.
        QTest::newRow("TQ checked") << 3 << int(Qt::Checked) << 1;
        QTest::newRow("TQ unchecked") << 3 << int(Qt::Unchecked) << 0;
        QTest::newRow("TQ partly") << 3 << int(Qt::PartiallyChecked) << 0;
        QTest::newRow("TQ other number") << 3 << 7 << 0;
        QTest::newRow("DS checked") << 4 << int(Qt::Checked) << 1;
        QTest::newRow("DS unchecked") << 4 << int(Qt::Unchecked) << 0;
    }

    void teamModelCheckStateStoresFlag()
    {
        QFETCH(int, column);
        QFETCH(int, state);
        QFETCH(int, stored);
        // Seeding 5 means both outcomes, 1 and 0, are real changes; TINH_TRANG 1 lets the refused
        // write below be checked against the table.
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TINH_TRANG, IS_TQ, IS_DONG_SON) "
                                              "VALUES ('T1', 1, 5, 5)")}),
                 QString());
        ToSCModel model;
        QVERIFY(model.select());
        QVERIFY(model.setData(model.index(0, column), state, Qt::CheckStateRole));
        QVERIFY(model.submitAll());
        const QString col = column == 3 ? QStringLiteral("IS_TQ") : QStringLiteral("IS_DONG_SON");
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT %1 FROM TO_SUA_CHUA").arg(col)).toInt(), stored);
        // The check state on another column is the base model's: refused.
        QVERIFY(!model.setData(model.index(0, 2), int(Qt::Unchecked), Qt::CheckStateRole));
        // After the refused write, submitting leaves TINH_TRANG at its seeded 1.
        QVERIFY(model.submitAll());
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT TINH_TRANG FROM TO_SUA_CHUA")).toInt(), 1);
    }

    void teamWindow()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO) VALUES ('T1', 'Máy')")}),
                 QString());
        DV_ToSC w;
        // This window carries the same title as DanhMucMaSc, as repairCodeWindowAppendsRows shows.
        QCOMPARE(w.windowTitle(), QStringLiteral("Danh mục mã sửa chữa"));
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Thuộc tổ ĐS"));
        // The window's "+" button appends one row to its model.
        w.findChild<QPushButton *>(QStringLiteral("pushButtonThemMasc"))->click();
        QCOMPARE(w.model()->rowCount(), 2);
    }

    void repairCodeWindowAppendsRows()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN) VALUES ('SC01', 'Bảo dưỡng')")}),
                 QString());
        DanhMucMaSc w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Danh mục mã sửa chữa"));
        // duocPhep holds because init's user has "adkd".
        QVERIFY(w.duocPhep());
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("MAP tính giá CLD"));
        QVERIFY(qobject_cast<ComboboxChoMaSc *>(
            w.findChild<QTableView *>(QStringLiteral("tableViewMasc"))->itemDelegateForColumn(5)));
        auto *them = w.findChild<QPushButton *>(QStringLiteral("pushButtonThemMasc"));
        them->click();
        QCOMPARE(w.model()->rowCount(), 2);
        QVERIFY(w.model()->data(w.model()->index(1, 0)).isNull());
        // The new row left empty is the empty row asked for.
        them->click();
        QCOMPARE(w.model()->rowCount(), 2);
        // A filled one is written before the next empty row comes at the end.
        QVERIFY(w.model()->setData(w.model()->index(1, 0), QStringLiteral("SC02")));
        // Once the new row has a code, "+" writes it (two rows in MA_SC) before appending a third,
        // empty one.
        them->click();
        QCOMPARE(w.model()->rowCount(), 3);
        QVERIFY(w.model()->data(w.model()->index(2, 0)).isNull());
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT COUNT(*) FROM MA_SC")).toInt(), 2);
    }

    // "+" on an empty catalogue gives row 0; a row the database refuses stops
    // "+", saying what was refused (naming the column), and stays.
    void addingAfterRefusedRow()
    {
        // The recorder is created before the window so it captures every notice the window raises.
        NoticeRecorder notices;
        DV_ToSC w;
        QCOMPARE(w.model()->rowCount(), 0);
        auto *them = w.findChild<QPushButton *>(QStringLiteral("pushButtonThemMasc"));
        them->click();
        QCOMPARE(w.model()->rowCount(), 1);
        QVERIFY(w.model()->setData(w.model()->index(0, 1), QStringLiteral("Không mã")));
        // The row has a name but no TOSUACHUAID, so the write is refused and no second row
        // appears.
        them->click();
        QCOMPARE(notices.count(), 1);
        QVERIFY2(notices.lastText().contains(QStringLiteral("TOSUACHUAID")), qPrintable(notices.lastText()));
        // The notice carries no untranslated driver text.
        QCOMPARE(notices.driverEnglish(), QStringList());
        QCOMPARE(w.model()->rowCount(), 1);
        // Once the key is filled, the same click writes the row and appends the next one.
        QVERIFY(w.model()->setData(w.model()->index(0, 0), QStringLiteral("T9")));
        them->click();
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT TEN_TO FROM TO_SUA_CHUA WHERE TOSUACHUAID = 'T9'")).toString(),
                 QStringLiteral("Không mã"));
    }

    // A repeated code is refused in the clerk's words; the row stays as
    // typed and is written once corrected.
    void repairCodeWindowReportsRefusedRow()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN) VALUES ('SC01', 'Bảo dưỡng')")}),
                 QString());
        NoticeRecorder notices;
        DanhMucMaSc w;
        // The view must be shown and exposed before cell editors can open and focus changes can
        // commit rows.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *view = w.findChild<QTableView *>(QStringLiteral("tableViewMasc"));
        w.findChild<QPushButton *>(QStringLiteral("pushButtonThemMasc"))->click();
        QSqlTableModel *m = w.model();
        // Going into the new row and out again while it is empty says nothing.
        view->setCurrentIndex(m->index(1, 1));
        view->setCurrentIndex(m->index(0, 1));
        view->setCurrentIndex(m->index(1, 1));
        QCOMPARE(notices.count(), 0);
        QVERIFY(m->setData(m->index(1, 1), QStringLiteral("Trùng mã")));

        // Edits the code through the view's real line editor, as a clerk would, rather than
        // through setData.
        auto goCode = [&](const QString &code) {
            const QModelIndex cell = m->index(1, 0);
            view->setCurrentIndex(cell);
            view->edit(cell);
            QLineEdit *editor = nullptr;
            // Of the view's line edits, the visible one is the editor just opened.
            for (QLineEdit *e : view->findChildren<QLineEdit *>())
                if (e->isVisible())
                    editor = e;
            QVERIFY(editor);
            editor->setText(code);
            // Leaving the row writes it.
            view->setCurrentIndex(m->index(0, 1));
        };
        // SC01 already exists, so writing the row fails; one notice titled "Lỗi cập nhật" uses
        // DQReconnect's duplicate wording.
        goCode(QStringLiteral("SC01"));
        QVERIFY2(notices.count() == 1, qPrintable(notices.texts().join(QLatin1String(" // "))));
        QCOMPARE(notices.lastTitle(), QStringLiteral("Lỗi cập nhật"));
        QVERIFY2(notices.lastText().contains(DQReconnect::duplicateWords()), qPrintable(notices.lastText()));
        QCOMPARE(notices.driverEnglish(), QStringList());
        QCOMPARE(m->rowCount(), 2);
        // The refused row keeps both typed values, and the stored SC01 keeps its own name.
        QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("SC01"));
        QCOMPARE(m->data(m->index(1, 1)).toString(), QStringLiteral("Trùng mã"));
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT MA_SC_TEN FROM MA_SC WHERE MASCID = 'SC01'")).toString(),
                 QStringLiteral("Bảo dưỡng"));

        // Correcting the code writes the row with no further notice.
        goCode(QStringLiteral("SC02"));
        QCOMPARE(notices.count(), 1);
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT MA_SC_TEN FROM MA_SC WHERE MASCID = 'SC02'")).toString(),
                 QStringLiteral("Trùng mã"));
    }

    void repairCodeCheckBoxClickKeepsValue()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID, THEO_GIA_BAN) VALUES ('SC01', 1)")}), QString());
        DanhMucMaSc w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *view = w.findChild<QTableView *>(QStringLiteral("tableViewMasc"));
        const QModelIndex cell = w.model()->index(0, 3);
        // Clicks at the centre of the THEO_GIA_BAN cell, as a user would.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        // After two clicks the cell still holds 1.
        QCOMPARE(w.model()->data(cell).toInt(), 1);
        // Moving to another cell and submitting shows the stored flag is also still 1.
        view->setCurrentIndex(w.model()->index(0, 0));
        QVERIFY(w.model()->submit());
        QCOMPARE(DeskTest::giaTri(QStringLiteral("SELECT THEO_GIA_BAN FROM MA_SC")).toInt(), 1);
    }

    void repairCodeWindowNeedsAdminRight()
    {
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MA_SC (MASCID) VALUES ('SC01')")}), QString());
        // Replaces init's admin login with a user lacking "adkd".
        DeskTest::dangNhap(QStringLiteral("nv"), QStringLiteral("Nhân viên"), false);
        NoticeRecorder notices;
        DanhMucMaSc w;
        // Without the key, the window raises one notice, loads no rows although SC01 exists, and
        // disables "+".
        QVERIFY(!w.duocPhep());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(w.model()->rowCount(), 0);
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("pushButtonThemMasc"))->isEnabled());
    }
};

// QTEST_MAIN supplies the QApplication that the windows and views need.
QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
