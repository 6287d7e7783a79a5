// The frozen-column table, the spanning header and the attendance row
// colours (no database).
#include "chamcongproxybackground.h"
#include "nhanvientablefreeze.h"
#include "tuychinhheader.h"

#include <QBrush>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Each slot builds its own model and view, so the three cases share no state and need no database.
class TestViewHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Five columns of 50, 60, 70, 80 and 90 pixels. The custom header's first section spans
    // 50+60+70 = 180 and its second spans 80+90 = 170. Resizing a section moves the change onto
    // the view's columns: section 0 at 200 keeps column 2 at 90, and section 1 at 150 leaves
    // columns 3 and 4 at 80 and 70.
    void spanningHeader()
    {
        QStandardItemModel m(2, 5);
        QTableView t;
        t.setModel(&m);
        const QList<int> rong = {50, 60, 70, 80, 90};
        for (int i = 0; i < rong.size(); ++i)
            t.setColumnWidth(i, rong.at(i));
        // The header is created as a child of the view's own horizontal header, which the next
        // check confirms.
        auto *h = new TuyChinhHeader(t.horizontalHeader());
        QCOMPARE(h->parent(), t.horizontalHeader());
        QCOMPARE(h->sectionSize(0), 180);
        QCOMPARE(h->sectionSize(1), 170);
        QCOMPARE(h->count(), 10);
        h->resizeSection(0, 200);
        QCOMPARE(t.columnWidth(2), 90);
        QCOMPARE(t.columnWidth(0) + t.columnWidth(1) + t.columnWidth(2), 200);
        h->resizeSection(1, 150);
        QCOMPARE(t.columnWidth(3), 80);
        QCOMPARE(t.columnWidth(4), 70);
    }

    // The overlay is a second table drawn over column 0. It shares the model and the selection
    // model, and only its column 0 is visible. Its width follows column 0 alone, and scrolling and
    // row heights are mirrored in both directions.
    void frozenColumn()
    {
        QStandardItemModel m(30, 6);
        NhanVienTableFreeze t;
        t.setModel(&m);
        t.resize(400, 300);
        // The view is shown and exposed first. A scroll bar clamps setValue to its range, and with
        // 30 rows in 300 pixels the range exists only once the layout is done.
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTableView *o = t.overlay();
        QCOMPARE(o->model(), &m);
        QCOMPARE(o->selectionModel(), t.selectionModel());
        for (int c = 1; c < 6; ++c)
            QVERIFY(o->isColumnHidden(c));
        QVERIFY(!o->isColumnHidden(0));

        t.setColumnWidth(0, 120);
        QCOMPARE(o->columnWidth(0), 120);
        QCOMPARE(o->width(), 120);
        // Widening another column must not change the overlay's width.
        t.setColumnWidth(1, 200);
        QCOMPARE(o->columnWidth(0), 120);
        QCOMPARE(o->width(), 120);

        // Scrolling one view scrolls the other.
        t.verticalScrollBar()->setValue(40);
        QCOMPARE(o->verticalScrollBar()->value(), 40);
        o->verticalScrollBar()->setValue(10);
        QCOMPARE(t.verticalScrollBar()->value(), 10);

        t.setRowHeight(3, 50);
        QCOMPARE(o->rowHeight(3), 50);
    }

    // Rows 1, 7 and 12 expect their own colours. Rows 0 and 13 fall outside them and expect white.
    void rowColours_data()
    {
        QTest::addColumn<int>("hang");
        QTest::addColumn<QColor>("mau");
        QTest::newRow("12") << 12 << QColor(204, 153, 255);
        QTest::newRow("1") << 1 << QColor(102, 153, 255);
        QTest::newRow("7") << 7 << QColor(240, 168, 204);
        QTest::newRow("0") << 0 << QColor(Qt::white);
        QTest::newRow("13") << 13 << QColor(Qt::white);
    }
    void rowColours()
    {
        QFETCH(int, hang);
        QFETCH(QColor, mau);
        QStandardItemModel m(15, 2);
        for (int r = 0; r < 15; ++r) {
            m.setData(m.index(r, 1), QStringLiteral("x%1").arg(r));
            // Every source cell carries a red background. A white result for rows 0 and 13
            // therefore shows that the proxy replaces the source brush rather than passing it on.
            m.setData(m.index(r, 1), QBrush(Qt::red), Qt::BackgroundRole);
        }
        ChamCongProxyBackground p;
        p.setSourceModel(&m);
        const QModelIndex i = p.index(hang, 1);
        QCOMPARE(i.data(Qt::BackgroundRole).value<QBrush>(), QBrush(mau));
        // Only the background role is changed; the display text passes through unchanged.
        QCOMPARE(i.data().toString(), QStringLiteral("x%1").arg(hang));
    }
};

QTEST_MAIN(TestViewHelpers)
#include "tst_view_helpers.moc"
