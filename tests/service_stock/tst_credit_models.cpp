// The check-box delegate of the credit dialog, and the four credit-view line
// models by their differences from the models they follow.

#include "checkboxdelegate.h"
#include "masc.h"
#include "noticerecorder.h"
#include "qsqlquerymodelcheckable.h"
#include "recordfixture.h"
#include "tabvtptgcmodelpbvt.h"
#include "tabvtptgcmodelsc.h"
#include "tamnokhachmodel.h"
#include "testdb.h"
#include "thamso.h"
#include "vtpttamnokhachpb.h"
#include "vtpttamnokhachsc.h"

#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QtTest>

// Every slot runs on the test database opened in initTestCase and builds its own models. The
// prices, names and stock rows seeded there are what the expected numbers below are derived from.
class TestCreditModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        // thamSo is replaced before any model exists, so warehouse "1" and VAT 10 are what the
        // models read. The 10 % is what turns 100000 into 110000 and 40000 into 44000 below.
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        thamSo->VAT = 10;
        // VT1 has a stock row in warehouse 1 (4 at A1) and VT2 has none; repairPartsCredit relies
        // on that difference. Repair code BH has factor 1 and THEO_GIA_BAN 0, and carries the
        // partner name checked there.
        const QString loi = TestDb::exec({
            QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) VALUES "
                           "('VT1', 'Lọc dầu', 'Cái', 100000, 80000), ('VT2', 'Dầu', 'Lít', 50000, 40000)"),
            QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES ('VT1', '1', 4, 'A1')"),
            QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, TINH_TRANG, "
                           "TEN_DOI_TAC) VALUES ('BH', 'Bảo hành', 1, 0, 1, 'Nhà máy')"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void delegate()
    {
        // Column 0 holds true and column 1 false, so the two paints below differ only in the
        // value.
        QStandardItemModel m(1, 2);
        m.setData(m.index(0, 0), true);
        m.setData(m.index(0, 1), false);
        CheckBoxDelegate d;
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 40, 20);
        // Painted ticked from the display value: the two pictures differ.
        QImage a(40, 20, QImage::Format_ARGB32), b(40, 20, QImage::Format_ARGB32);
        // Both images start white, so any difference comes from the delegate's drawing.
        a.fill(Qt::white);
        b.fill(Qt::white);
        {
            // Each QPainter lives in its own block so painting ends before the images are
            // compared.
            QPainter p(&a);
            d.paint(&p, opt, m.index(0, 0));
        }
        {
            QPainter p(&b);
            d.paint(&p, opt, m.index(0, 1));
        }
        QVERIFY(a != b);
        // A release of any button: toggle(row, column), consumed, model unchanged.
        QSignalSpy spy(&d, &CheckBoxDelegate::toggle);
        QMouseEvent nha(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QVERIFY(d.editorEvent(&nha, &m, opt, m.index(0, 1)));
        // A left-button press returns false and adds no signal, so the spy's single entry comes
        // from the release alone.
        QMouseEvent bam(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!d.editorEvent(&bam, &m, opt, m.index(0, 1)));
        QCOMPARE(spy.count(), 1);
        // The signal carries the index's row and column, 0 and 1, while the model keeps false: the
        // delegate only reports the click and leaves any write to its listener.
        QCOMPARE(spy.first(), (QList<QVariant>{0, 1}));
        QCOMPARE(m.data(m.index(0, 1)).toBool(), false);
        // Its editor commits a bool.
        QWidget cha;
        QWidget *e = d.createEditor(&cha, opt, m.index(0, 0));
        auto *box = qobject_cast<QCheckBox *>(e);
        QVERIFY(box);
        d.setEditorData(box, m.index(0, 0));
        QVERIFY(box->isChecked());
        box->setChecked(false);
        d.setModelData(box, &m, m.index(0, 0));
        // The stored value must be a real bool, not an int or string, which userType() checks
        // before the value itself.
        QCOMPARE(m.data(m.index(0, 0)).userType(), int(QMetaType::Bool));
        QCOMPARE(m.data(m.index(0, 0)).toBool(), false);
    }

    void queryModelCheckable()
    {
        QsqlQueryModelCheckable m;
        // Five selected columns give six: the model adds one column past the query's.
        m.setQuery(QStringLiteral("SELECT 1, 2, 3, 4, 5"));
        QCOMPARE(m.columnCount(), 6);
        // The added column has no data and refuses setData, and setData on a query column fails
        // too, leaving 1 in place.
        QVERIFY(!m.index(0, 5).data().isValid());
        QVERIFY(!m.setData(m.index(0, 5), 1));
        QVERIFY(!m.setData(m.index(0, 0), 9));
        QCOMPARE(m.index(0, 0).data().toInt(), 1);
    }

    // Flags of a line whose credit flag is set: the parts-sale twin locks it.
    void partsSaleNoLock()
    {
        TabVTPTGCModelPBVT khoa;
        VTPTTamNoKhachPB mo;
        // Both models get the same table, an empty selection ("1 = 0") and one new row with column
        // 17 set, so any difference in flags comes from the classes alone.
        for (QSqlTableModel *m : {static_cast<QSqlTableModel *>(&khoa), static_cast<QSqlTableModel *>(&mo)}) {
            m->setTable(QStringLiteral("PHIEU_BAN_VT_CHI_TIET"));
            m->setEditStrategy(QSqlTableModel::OnManualSubmit);
            m->setFilter(QStringLiteral("1 = 0"));
            QVERIFY(m->select());
            m->insertRow(0);
            m->setData(m->index(0, 17), true);
        }
        for (int c : {1, 4, 11}) {
            // Flags of only ItemIsEditable, without ItemIsEnabled, are the locked state: columns
            // 1, 4 and 11 are locked on the first model and open on the second.
            QCOMPARE(khoa.flags(khoa.index(0, c)), Qt::ItemFlags(Qt::ItemIsEditable));
            QCOMPARE(mo.flags(mo.index(0, c)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        }
        // Column 2 stays locked on the credit model as well.
        QCOMPARE(mo.flags(mo.index(0, 2)), Qt::ItemFlags(Qt::ItemIsEditable));
        NoticeRecorder boxes;
        QVERIFY(mo.setData(mo.index(0, 4), 2));
        QVERIFY(mo.setData(mo.index(0, 1), QStringLiteral("VT2")));
        // Two of VT2 at the sale price 50000 plus 10 % VAT: 2 × 50000 × 1.1 = 110000 in column 12.
        QCOMPARE(mo.index(0, 12).data().toLongLong(), 110000LL);
    }

    void repairPartsCredit()
    {
        NoticeRecorder boxes;
        TabVTPTGCModelSC sc;
        VTPTTamNoKhachSC no;
        for (QSqlTableModel *m : {static_cast<QSqlTableModel *>(&sc), static_cast<QSqlTableModel *>(&no)}) {
            m->setTable(QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC"));
            m->setEditStrategy(QSqlTableModel::OnManualSubmit);
            m->setFilter(QStringLiteral("1 = 0"));
            QVERIFY(m->select());
            m->insertRow(0);
            // Column 9 is set here the way column 17 was set for the parts-sale table.
            m->setData(m->index(0, 9), true);
        }
        // Editable cells: 2, 3, 14, no lock; the twin 2, 3, 6, 14 and locked.
        for (int c = 0; c < 26; ++c) {
            const bool sua = c == 2 || c == 3 || c == 14;
            QCOMPARE(no.flags(no.index(0, c)), sua ? Qt::ItemIsEnabled | Qt::ItemIsEditable
                                                   : Qt::ItemFlags(Qt::ItemIsEditable));
            // The repair twin locks all 26 columns.
            QCOMPARE(sc.flags(sc.index(0, c)), Qt::ItemFlags(Qt::ItemIsEditable));
        }
        // A part without a stock row: read from the catalogue, no stock row made,
        // no location or stock written; the partner name waits for the price.
        QVERIFY(no.setData(no.index(0, 3), QStringLiteral("VT2")));
        QCOMPARE(no.index(0, 4).data().toString(), QStringLiteral("Dầu"));
        // Columns 7 and 11 stay null because VT2 has no stock row to copy a location or quantity
        // from.
        QVERIFY(no.index(0, 7).data().isNull());
        QVERIFY(no.index(0, 11).data().isNull());
        QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO WHERE VTPTID = 'VT2'")).toInt(), 0);
        QVERIFY(no.index(0, 25).data().isNull());
        QVERIFY(no.setData(no.index(0, 6), 1));
        QVERIFY(no.setData(no.index(0, 2), QStringLiteral("BH")));
        QCOMPARE(no.index(0, 25).data().toString(), QStringLiteral("Nhà máy"));
        // With 1 in column 6 and code BH (factor 1, not by sale price), the price comes from VT2's
        // DON_GIA_DL of 40000; column 24 adds 10 % VAT, giving 44000.
        QCOMPARE(no.index(0, 12).data().toLongLong(), 40000LL);
        QCOMPARE(no.index(0, 24).data().toLongLong(), 44000LL);
        // The twin writes location and stock from the warehouse row.
        QVERIFY(sc.setData(sc.index(0, 3), QStringLiteral("VT1")));
        // VT1's stock row supplies location A1 and quantity 4.
        QCOMPARE(sc.index(0, 7).data().toString(), QStringLiteral("A1"));
        QCOMPARE(sc.index(0, 11).data().toDouble(), 4.0);
        // None of the edits above raised a notice.
        QCOMPARE(boxes.texts(), QStringList());
    }

    void stockTwin()
    {
        NoticeRecorder boxes;
        TamNoKhachModel m;
        QCOMPARE(m.tableName(), QStringLiteral("PHK_NHAP_XUAT_CHI_TIET"));
        QCOMPARE(m.editStrategy(), QSqlTableModel::OnManualSubmit);
        m.setFilter(QStringLiteral("1 = 0"));
        QVERIFY(m.select());
        m.insertRow(0);
        // Column 6 is set to 5 and column 7 to 10. Once VT1 is chosen, its price 100000 gives 5 ×
        // 100000 × 1.1 = 550000 in column 9, and tinhTongTien() returns the same sum for this one
        // row.
        m.setData(m.index(0, 6), 5);
        m.setData(m.index(0, 7), 10);
        QVERIFY(m.setData(m.index(0, 3), QStringLiteral("VT1")));
        QCOMPARE(m.index(0, 9).data().toLongLong(), 550000LL);
        // Choosing the part raises exactly one notice, and its text ends with the part's name.
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().endsWith(QStringLiteral("Lọc dầu")));
        QCOMPARE(m.flags(m.index(0, 7)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QCOMPARE(m.tinhTongTien(), 550000LL);
    }
};

QTEST_MAIN(TestCreditModels)
#include "tst_credit_models.moc"
