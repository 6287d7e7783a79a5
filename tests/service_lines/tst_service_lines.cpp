// The self-pricing line models of service quotations and repair orders, each
// over its real line table: rows added and written through the model as the
// documents do, submitted, selected again and read back by position.

#include "recordfixture.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "tabclddongmodelbg.h"
#include "tabclddongmodelsc.h"
#include "tabcldmodelbg.h"
#include "tabcldmodelsc.h"
#include "tabvtdsmodel.h"
#include "tabvtdsmodelsc.h"
#include "tabvtptgcmodel.h"
#include "tabvtptgcmodelsc.h"
#include "testdb.h"
#include "thamso.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// Document key every test line is written under. Each model filters on it and init clears the line
// tables, so a model sees only the lines its own test made.
const QString kDoc = QStringLiteral("DOC-1");

// toString gives the UUID in braces, 38 characters, and mid(1, 36) keeps the bare form. Each line
// gets its own key so it can be found again after a select reorders the rows.
QString newKey()
{
    return QUuid::createUuid().toString().mid(1, 36);
}

// Runs before every test: empties the catalogues and every line table, then seeds the rows that
// the expected numbers rest on.
void napDanhMuc()
{
    // Worked example: VT0001 sells at 150000, so SC01's factor 1.1 prices it at 165000. VT0009 has
    // no TON_KHO row. Of the teams, TQ has IS_TQ only, DS has IS_DONG_SON only, NO has neither and
    // BOTH has both. M0 and M5 differ from the others only by factors of 1 and by MAP_TINH_GIA_CLD
    // 0 and 5.
    const QString loi = TestDb::exec({
        QStringLiteral("DELETE FROM MA_SC"),
        QStringLiteral("DELETE FROM TON_KHO"),
        QStringLiteral("DELETE FROM DC_DANH_MUC_VTPT"),
        QStringLiteral("DELETE FROM TO_SUA_CHUA"),
        QStringLiteral("DELETE FROM DANH_MUC_CONG_LD"),
        QStringLiteral("DELETE FROM DINH_MUC_DONG_SON"),
        QStringLiteral("DELETE FROM PHIEU_BAO_GIA_VTPT_GC"),
        QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_VTPT_GC"),
        QStringLiteral("DELETE FROM PHIEU_BAO_GIA_CONG_LD"),
        QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_CONG_LD"),
        QStringLiteral("DELETE FROM PHIEU_BAO_GIA_CLD_DONG_SON"),
        QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_CLD_DONG_SON"),
        QStringLiteral("DELETE FROM PHIEU_BAO_GIA_VT_DS"),
        QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_VT_DS"),
        // SC01 and the M* codes charge the sale price, BH01 the dealer price.
        QStringLiteral("INSERT INTO MA_SC (MASCID, MA_SC_TEN, HE_SO_TINH_GIA_VT, THEO_GIA_BAN, HE_SO_TINH_GIA_CLD, "
                       "MAP_TINH_GIA_CLD, TINH_TRANG, TEN_DOI_TAC) VALUES "
                       "('SC01', 'Khách lẻ', 1.1, 1, 0.7, 1, 1, 'Đối tác A'), "
                       "('BH01', 'Bảo hành', 1.1, 0, 0.7, 1, 1, 'Nhà máy'), "
                       "('M0', 'Giá vốn', 1, 1, 1, 0, 1, NULL), "
                       "('M5', 'Không giá', 1, 1, 1, 5, 1, NULL)"),
        QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DVTID, DON_GIA_BAN, DON_GIA_DL) VALUES "
                       "('VT0001', 'Lọc dầu', 'Cái', 'DVT1', 150000, 120000), "
                       "('VT0002', 'Sơn lót', 'Lít', 'DVT2', 12345.6, 80000), "
                       "('VT0009', 'Má phanh', 'Bộ', 'DVT3', 500000, 400000)"),
        QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES "
                       "('VT0001', '1', 8, 'Kệ A1'), ('VT0002', '1', 40, 'Kệ B2')"),
        QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO, TINH_TRANG, IS_TQ, IS_DONG_SON) VALUES "
                       "('TQ', 'Máy', 1, 1, 0), ('DS', 'Đồng sơn', 1, 0, 1), ('NO', 'Rửa', 1, 0, 0), "
                       "('BOTH', 'Cả hai', 1, 1, 1)"),
        QStringLiteral("INSERT INTO DANH_MUC_CONG_LD (CONGLAODONGID, TEN_DVT, TEN_CONG_LD, SO_LUONG_MAC_DINH) VALUES "
                       "('CLD1', 'Giờ', 'Bảo dưỡng', 2.5)"),
        QStringLiteral("INSERT INTO DINH_MUC_DONG_SON (DINHMUCDONGSONID, DIEN_GIAI, TEN_DVT, SO_LUONG_MAC_DINH) VALUES "
                       "('DM25', 'Gò cửa', 'Cái', 2.5), ('DM13', 'Sơn cản', 'Cái', 1.3), "
                       "('DM15', 'Sơn nắp', 'Cái', 1.5)"),
    });
    // TestDb::exec returns an empty string when every statement ran, otherwise the error text,
    // which is shown with the failure.
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
}

void datThamSo()
{
    // A fresh ThamSo for each test undoes rate changes made by an earlier test, such as the
    // body/paint rate edits.
    thamSo.reset(new ThamSo);
    thamSo->khoHienTai = QStringLiteral("1");
    // VAT here and the 10 written into each parts line are both 10, and the amounts expected below
    // add 10 % on top. DV_MUC_GIAM_TOI_DA caps the discount of the sale-price code SC01 at 20,
    // while the dealer code BH01 accepts up to 100 (see discounts).
    thamSo->VAT = 10;
    thamSo->DV_MUC_GIAM_TOI_DA = 20;
    // The body/paint rate is used for IS_DONG_SON teams, also when IS_TQ is set, and the TQ rate
    // for IS_TQ teams (teamRate). DV_DON_GIA_CONG_TINH_KHACH times SC01's 0.7 gives the 70000
    // labour unit price.
    thamSo->DV_DON_GIA_CONG_KTV_DS = 120000;
    thamSo->DV_DON_GIA_CONG_KTV_TQ = 150000;
    thamSo->DV_DON_GIA_CONG_TINH_KHACH = 100000;
    thamSo->DV_DON_GIA_QZT = 90000;
}

// Table, manual submit, the document's filter, select: as the owners do.
template <class M>
std::unique_ptr<M> moModel(const QString &table, const QString &docColumn, const QString &tab)
{
    std::unique_ptr<M> m(new M);
    m->setTable(table);
    // Edits stay in the model's cache until submitAll, so pricing is checked on cached values, and
    // luuVaDocLai checks what reached the table.
    m->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // For example "PHIEUBAOGIAID = 'DOC-1' and IS_VT_PHU_TUNG = true"; a tab of "1" leaves only
    // the document condition in effect.
    m->setFilter(QStringLiteral("%1 = '%2' and %3").arg(docColumn, kDoc, tab));
    m->select();
    return m;
}

// Appends a row and writes the cells in order through the model's setData.
int themDong(QSqlTableModel *m, const QList<QPair<int, QVariant>> &cells)
{
    // The new row goes at the end; -1 when insertRows fails.
    const int row = m->rowCount();
    if (!m->insertRows(row, 1))
        return -1;
    // Cells are written in list order and each setData result is dropped, so a refused cell simply
    // stays as it was. The order matters, because writing a code or a part is what prices a line.
    for (const auto &c : cells)
        m->setData(m->index(row, c.first), c.second);
    return row;
}

// EditRole returns the stored value rather than a display form, so null cells stay
// distinguishable.
QVariant o(const QSqlTableModel *m, int row, int column)
{
    return m->data(m->index(row, column), Qt::EditRole);
}

// Submits, selects again and gives the row whose key column holds `key`.
int luuVaDocLai(QSqlTableModel *m, int keyColumn, const QString &key)
{
    // A failed submit logs the database error and gives -1, which fails the callers' r >= 0 check.
    if (!m->submitAll()) {
        qWarning() << m->lastError().text();
        return -1;
    }
    // select reloads from the table, so the values read next are what was stored; rows may come
    // back in another order, hence the search by key.
    m->select();
    for (int r = 0; r < m->rowCount(); ++r)
        if (o(m, r, keyColumn).toString() == key)
            return r;
    // -1 when no row holds the key.
    return -1;
}

// Column layout of the two parts models.
struct PartsCols
{
    // Table, the column holding the document key, and the extra filter condition.
    QString table, docColumn, tab;
    // Column indexes, which differ between the quotation table and the repair-order table.
    int price, discount, amount, discountAmount, cost, partnerAmount, partnerName;
    // true selects the repair-order model, with its lock and stock columns.
    bool order;
};

PartsCols partsCols(bool order)
{
    // In the order table the price is in column 12 and the amount in column 15; in the quotation
    // table they are columns 7 and 9. A tab of "1" filters order lines by document only.
    if (order)
        return {QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC"), QStringLiteral("PHIEUSUACHUAID"), QStringLiteral("1"),
                12, 14, 15, 16, 18, 24, 25, true};
    return {QStringLiteral("PHIEU_BAO_GIA_VTPT_GC"), QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("IS_VT_PHU_TUNG = true"),
            7, 8, 9, 10, 13, 19, 20, false};
}

// Both concrete models are returned as ServiceLineModel, so the tests share one code path.
std::unique_ptr<ServiceLineModel> moParts(const PartsCols &c)
{
    if (c.order)
        return moModel<TabVTPTGCModelSC>(c.table, c.docColumn, c.tab);
    return moModel<TabVTPTGCModel>(c.table, c.docColumn, c.tab);
}

// A new parts line as the documents add it (no code, no part yet).
int themDongParts(ServiceLineModel *m, const PartsCols &c, const QString &key, double quantity)
{
    // Key, document and quantity go first; the remaining cells depend on the table.
    QList<QPair<int, QVariant>> cells{{0, key}, {1, kDoc}, {6, quantity}};
    // The order also clears its two lock columns 8 and 9, which disable every cell when true
    // (partsFlags), and writes 10 to column 13; the quotation writes 10 to column 12.
    if (c.order)
        cells << qMakePair(8, QVariant(false)) << qMakePair(9, QVariant(false)) << qMakePair(13, QVariant(10.0))
              << qMakePair(21, QVariant(true));
    else
        cells << qMakePair(12, QVariant(10.0)) << qMakePair(16, QVariant(true));
    return themDong(m, cells);
}

} // namespace

// Each private slot is one test; a slot ending in _data feeds rows to the slot of the same name,
// which then runs once per row.
class TestServiceLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // TESTDB_REQUIRE comes first; the database is then opened once for the whole run.
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
    }

    void init()
    {
        // init runs before every test function and every data row, so each starts from the same
        // catalogue and empty line tables.
        napDanhMuc();
        datThamSo();
    }

    // Runs parts once against the quotation model and once against the repair-order model.
    void parts_data()
    {
        QTest::addColumn<bool>("order");
        QTest::newRow("quotation") << false;
        QTest::newRow("repair order") << true;
    }

    // Pricing from code and part, the cells each model writes, read back
    // after the save.
    void parts()
    {
        QFETCH(bool, order);
        const PartsCols c = partsCols(order);
        // Collects the notices raised while it is in scope; their count and texts show which
        // refusals said why.
        NoticeRecorder boxes;
        auto m = moParts(c);
        // thanhTienThayDoi carries a line's amount when the line is priced.
        QSignalSpy spy(m.get(), SIGNAL(thanhTienThayDoi(int)));

        const QString key = newKey();
        const int row = themDongParts(m.get(), c, key, 2);
        // Part on a line without a code: name and unit only.
        QVERIFY(m->setData(m->index(row, 3), QStringLiteral("VT0001")));
        QCOMPARE(o(m.get(), row, 4).toString(), QStringLiteral("Lọc dầu"));
        QCOMPARE(o(m.get(), row, 5).toString(), QStringLiteral("Cái"));
        // Without a code there is nothing to price, so the price and the amount stay null.
        QVERIFY(o(m.get(), row, c.price).isNull());
        QVERIFY(o(m.get(), row, c.amount).isNull());
        // Only the order model fills the stock place and the on-hand quantity, from TON_KHO for
        // warehouse "1" (thamSo->khoHienTai).
        if (order) {
            QCOMPARE(o(m.get(), row, 7).toString(), QStringLiteral("Kệ A1"));
            QCOMPARE(o(m.get(), row, 11).toDouble(), 8.0);
        }
        // A discount written before pricing is stored without a signal; it is applied when the
        // code arrives.
        QVERIFY(m->setData(m->index(row, c.discount), 5));
        QCOMPARE(spy.count(), 0);
        // The code entered afterwards prices the line.
        QVERIFY(m->setData(m->index(row, 2), QStringLiteral("SC01")));
        // 165000 × 2 = 330000, plus 10 % = 363000, less the stored 5 % (18150) = 344850.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toInt(), 344850);

        const QString key2 = newKey();
        // The second line takes code, then discount, then part; writing the part last still prices
        // the line.
        const int row2 = themDongParts(m.get(), c, key2, 2);
        QVERIFY(m->setData(m->index(row2, 2), QStringLiteral("BH01")));
        QVERIFY(m->setData(m->index(row2, c.discount), 5));
        QVERIFY(m->setData(m->index(row2, 3), QStringLiteral("VT0001")));
        // Neither line raised a notice.
        QCOMPARE(boxes.count(), 0);

        int r = luuVaDocLai(m.get(), 0, key);
        QVERIFY(r >= 0);
        // These models do not fill the cost column, so it reads back null and tongGiaVon stays 0.
        QCOMPARE(o(m.get(), r, c.price).toLongLong(), 165000LL);
        QCOMPARE(o(m.get(), r, c.amount).toLongLong(), 344850LL);
        QCOMPARE(o(m.get(), r, c.discountAmount).toLongLong(), 18150LL);
        QCOMPARE(o(m.get(), r, c.partnerAmount).toLongLong(), 0LL);
        // The partner name comes from the code's TEN_DOI_TAC; under the sale-price code the
        // partner amount is 0.
        QCOMPARE(o(m.get(), r, c.partnerName).toString(), QStringLiteral("Đối tác A"));
        QVERIFY(o(m.get(), r, c.cost).isNull());

        // Dealer-price code: 120000 × 1.1 = 132000; the partner bears it all.
        r = luuVaDocLai(m.get(), 0, key2);
        QVERIFY(r >= 0);
        QCOMPARE(o(m.get(), r, c.price).toLongLong(), 132000LL);
        // 132000 × 2 = 264000, plus 10 % = 290400, less 5 % (14520) = 275880.
        QCOMPARE(o(m.get(), r, c.amount).toLongLong(), 275880LL);
        QCOMPARE(o(m.get(), r, c.discountAmount).toLongLong(), 14520LL);
        QCOMPARE(o(m.get(), r, c.partnerAmount).toLongLong(), 275880LL);
        QCOMPARE(o(m.get(), r, c.partnerName).toString(), QStringLiteral("Nhà máy"));
        QVERIFY(o(m.get(), r, c.cost).isNull());
        // tinhTongTien sums the amount column over the model's rows: 344850 + 275880 = 620730.
        QCOMPARE(m->tinhTongTien(), 344850LL + 275880LL);
        QCOMPARE(m->tongGiaVon(), 0LL);

        // An unknown part or code is refused with one warning each saying
        // why; nothing changes, and no stock row is made for the part.
        QVERIFY(!m->setData(m->index(r, 3), QStringLiteral("KHONG_CO")));
        QVERIFY(!m->setData(m->index(r, 2), QStringLiteral("KHONG_CO")));
        QCOMPARE(o(m.get(), r, 3).toString(), QStringLiteral("VT0001"));
        QCOMPARE(o(m.get(), r, 2).toString(), QStringLiteral("BH01"));
        QCOMPARE(boxes.texts(),
                 (QStringList{QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã KHONG_CO: không có trong danh mục vật tư "
                                             "phụ tùng."),
                              QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã KHONG_CO: không có trong danh mục mã sửa "
                                             "chữa.")}));
        // Checked in the table itself, because the order model's part lookup can create stock rows
        // (orderPartWithoutStockRow).
        QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM TON_KHO WHERE VTPTID = 'KHONG_CO'")).toInt(), 0);
    }

    // Cells other than code, part, quantity and discount carry ItemIsEditable without
    // ItemIsEnabled, so a view shows them disabled.
    void partsFlags()
    {
        for (bool order : {false, true}) {
            const PartsCols c = partsCols(order);
            auto m = moParts(c);
            const int row = themDongParts(m.get(), c, newKey(), 1);
            for (int col = 0; col < m->columnCount(); ++col) {
                const bool editable = col == 2 || col == 3 || col == 6 || col == c.discount;
                QCOMPARE(m->flags(m->index(row, col)),
                         editable ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::ItemFlags(Qt::ItemIsEditable));
            }
            // Only the order table has the lock columns.
            if (!order)
                continue;
            // Either lock alone disables every cell; it is cleared again before the next lock is
            // tried.
            for (int lock : {8, 9}) {
                QVERIFY(m->setData(m->index(row, lock), true));
                for (int col = 0; col < m->columnCount(); ++col)
                    QCOMPARE(m->flags(m->index(row, col)), Qt::ItemFlags(Qt::ItemIsEditable));
                QVERIFY(m->setData(m->index(row, lock), false));
            }
        }
    }

    // The repair order's part lookup creates the missing stock row and refuses
    // the first entry; the second is accepted.
    void orderPartWithoutStockRow()
    {
        NoticeRecorder boxes;
        const PartsCols c = partsCols(true);
        auto m = moParts(c);
        const int row = themDongParts(m.get(), c, newKey(), 1);
        // VT0009 is in the catalogue but has no TON_KHO row; the refused write leaves column 3
        // null.
        QVERIFY(!m->setData(m->index(row, 3), QStringLiteral("VT0009")));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lấy dữ liệu |Kiểm tra lỗi Xin ban hay thu lan nua")});
        QVERIFY(o(m.get(), row, 3).isNull());
        // The retry reads the part's on-hand quantity as 0 and raises no second notice.
        QVERIFY(m->setData(m->index(row, 3), QStringLiteral("VT0009")));
        QCOMPARE(o(m.get(), row, 4).toString(), QStringLiteral("Má phanh"));
        QCOMPARE(o(m.get(), row, 11).toDouble(), 0.0);
        QCOMPARE(boxes.count(), 1);
    }

    // Five rows per kind: dealer code BH01 at 100 and 100.5, sale code SC01 at the cap of 20 and
    // just above it, and -1.
    void discounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("accepted");
        for (const QString &kind : {QStringLiteral("parts"), QStringLiteral("labour"), QStringLiteral("body/paint")}) {
            const QByteArray k = kind.toUtf8();
            QTest::newRow((k + " dealer 100").constData()) << kind << "BH01" << 100.0 << true;
            QTest::newRow((k + " dealer 100.5").constData()) << kind << "BH01" << 100.5 << false;
            QTest::newRow((k + " sale at max").constData()) << kind << "SC01" << 20.0 << true;
            QTest::newRow((k + " sale above max").constData()) << kind << "SC01" << 20.5 << false;
            QTest::newRow((k + " negative").constData()) << kind << "SC01" << -1.0 << true;
        }
    }

    // Builds a priced line of the given kind, then checks that the discount write returns the
    // expected accept decision.
    void discounts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(bool, accepted);
        NoticeRecorder boxes;
        std::unique_ptr<ServiceLineModel> m;
        int row = -1;
        int discountColumn = 0;
        if (kind == QLatin1String("parts")) {
            const PartsCols c = partsCols(false);
            m = moParts(c);
            row = themDongParts(m.get(), c, newKey(), 2);
            // Code before part, so the part write prices the line.
            m->setData(m->index(row, 2), code);
            m->setData(m->index(row, 3), QStringLiteral("VT0001"));
            discountColumn = c.discount;
        } else if (kind == QLatin1String("labour")) {
            // Labour tables hold the document in column 0 and the line key in column 1, the
            // reverse of the other tables; the code is written last, once the quantity is there.
            m = moModel<TabCldModelBG>(QStringLiteral("PHIEU_BAO_GIA_CONG_LD"), QStringLiteral("PHIEUBAOGIAID"),
                                       QStringLiteral("1"));
            row = themDong(m.get(), {{0, kDoc}, {1, newKey()}, {7, 2}, {2, code}});
            discountColumn = 10;
        } else {
            m = moModel<TabCldDongModelBG>(QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"),
                                           QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("IS_DONG=true"));
            // Column 17 true matches the IS_DONG=true filter; column 10 is the line's VAT and
            // column 9 its unit price.
            row = themDong(m.get(), {{0, newKey()}, {1, kDoc}, {17, true}, {7, 2}, {10, 10.0}, {2, code}, {9, 100000}});
            discountColumn = 11;
        }
        QVERIFY(row >= 0);
        // The line must be priced first, or a 100 % discount could not be seen taking the amount
        // to 0.
        QVERIFY(m->data(m->index(row, m->amountColumn())).toLongLong() > 0);
        // The return value of setData is the accept decision.
        QCOMPARE(m->setData(m->index(row, discountColumn), value), accepted);
        if (accepted) {
            QCOMPARE(o(m.get(), row, discountColumn).toDouble(), value);
            if (value == 100.0)
                QCOMPARE(o(m.get(), row, m->amountColumn()).toLongLong(), 0LL);
        } else {
            // A refused value leaves no discount on the line.
            QVERIFY(o(m.get(), row, discountColumn).isNull() || o(m.get(), row, discountColumn).toDouble() == 0.0);
        }
        // Refused discounts raise no notice, unlike unknown codes.
        QCOMPARE(boxes.count(), 0);
    }
    void labour_data()
    {
        QTest::addColumn<bool>("order");
        QTest::newRow("quotation") << false;
        QTest::newRow("repair order") << true;
    }

    // Unit price by MAP_TINH_GIA_CLD, cost by the team's rate, partner amount,
    // labour item and unknown code; read back after the save.
    void labour()
    {
        QFETCH(bool, order);
        NoticeRecorder boxes;
        std::unique_ptr<ServiceLineModel> m;
        if (order)
            m = moModel<TabCldModelSC>(QStringLiteral("PHIEU_SUA_CHUA_CONG_LD"), QStringLiteral("PHIEUSUACHUAID"),
                                       QStringLiteral("1"));
        else
            m = moModel<TabCldModelBG>(QStringLiteral("PHIEU_BAO_GIA_CONG_LD"), QStringLiteral("PHIEUBAOGIAID"),
                                       QStringLiteral("1"));
        QSignalSpy spy(m.get(), SIGNAL(thanhTienThayDoi(int)));
        // The team is written before the code, so the pricing triggered by the code already knows
        // the team; each call returns the new line's key.
        auto line = [&](const QString &team, double quantity, const QString &code) {
            const QString key = newKey();
            themDong(m.get(), {{0, kDoc}, {1, key}, {7, quantity}, {9, team}, {2, code}});
            return key;
        };
        const QString customer = line(QStringLiteral("NO"), 1, QStringLiteral("SC01"));
        // SC01: 100000 × 0.7 = 70000 per unit, × 1, plus 10 % = 77000.
        QCOMPARE(spy.last().at(0).toInt(), 77000);
        const QString map5 = line(QStringLiteral("TQ"), 2, QStringLiteral("M5"));
        const QString map0None = line(QStringLiteral("NO"), 2, QStringLiteral("M0"));
        const QString map0Tq = line(QStringLiteral("TQ"), 2.5, QStringLiteral("M0"));
        const QString dealer = line(QStringLiteral("NO"), 1, QStringLiteral("BH01"));
        // 10 % discount on the line just added, the last row.
        QVERIFY(m->setData(m->index(m->rowCount() - 1, 10), 10));
        const QString sale = line(QStringLiteral("NO"), 1, QStringLiteral("SC01"));
        QVERIFY(m->setData(m->index(m->rowCount() - 1, 10), 10));
        const QString item = line(QStringLiteral("NO"), 1, QStringLiteral("SC01"));
        // The labour item CLD1 brings its default quantity 2.5, its name and its unit.
        QVERIFY(m->setData(m->index(m->rowCount() - 1, 3), QStringLiteral("CLD1")));
        // An unknown code or item changes nothing, saying why.
        const int last = m->rowCount() - 1;
        // Signal count so far, to show that the refusals below emit nothing.
        const int signals_ = spy.count();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!m->setData(m->index(last, 2), QStringLiteral("XX")));
        QVERIFY(!m->setData(m->index(last, 3), QStringLiteral("XX")));
        QCOMPARE(spy.count(), signals_);
        QCOMPARE(o(m.get(), last, 2).toString(), QStringLiteral("SC01"));
        QCOMPARE(boxes.texts(),
                 (QStringList{QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã XX: không có trong danh mục mã sửa chữa."),
                              QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã XX: không có trong danh mục công lao "
                                             "động.")}));
        // A team that is not in the database cannot price the line: refused,
        // saying so; the line keeps its team and amounts.
        {
            // A separate recorder, so only the team refusal is counted.
            NoticeRecorder boxes;
            QVERIFY(!m->setData(m->index(last, 9), QStringLiteral("XX")));
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(QStringLiteral("tổ sửa chữa XX")), qPrintable(boxes.lastText()));
        }
        QCOMPARE(spy.count(), signals_);
        QCOMPARE(o(m.get(), last, 9).toString(), QStringLiteral("NO"));
        // Writing the team the line already holds is accepted.
        QVERIFY(m->setData(m->index(last, 9), QStringLiteral("NO")));

        // Price is column 6, cost 14, amount 11, discount amount 12, partner amount 15.
        struct Expect { QString key; qint64 price; double cost; qint64 amount; qint64 discount; qint64 partner; };
        // map5: M5 gives price 0, and the cost is 2 × the TQ rate 150000. map0Tq: M0 prices at the
        // TQ rate 150000; the cost is 2.5 × 150000 = 375000, and 375000 plus 10 % = 412500. dealer
        // and sale: 10 % of 77000 = 7700, put on the partner only under BH01. item: 2.5 × 70000
        // plus 10 % = 192500.
        const QList<Expect> expected{
            {customer, 70000, 0, 77000, 0, 0},
            {map5, 0, 300000, 0, 0, 0},
            {map0None, 0, 0, 0, 0, 0},
            {map0Tq, 150000, 375000, 412500, 0, 0},
            {dealer, 70000, 0, 77000 - 7700, 7700, 7700},
            {sale, 70000, 0, 77000 - 7700, 7700, 0},
            {item, 70000, 0, 192500, 0, 0},
        };
        // Each lookup submits again; with nothing pending it only reselects.
        for (const Expect &e : expected) {
            const int r = luuVaDocLai(m.get(), 1, e.key);
            QVERIFY(r >= 0);
            QCOMPARE(o(m.get(), r, 6).toLongLong(), e.price);
            QCOMPARE(o(m.get(), r, 14).toDouble(), e.cost);
            QCOMPARE(o(m.get(), r, 11).toLongLong(), e.amount);
            QCOMPARE(o(m.get(), r, 12).toLongLong(), e.discount);
            QCOMPARE(o(m.get(), r, 15).toLongLong(), e.partner);
            // Every line reads back 10 in column 8.
            QCOMPARE(o(m.get(), r, 8).toDouble(), 10.0);
        }
        const int r = luuVaDocLai(m.get(), 1, item);
        QCOMPARE(o(m.get(), r, 7).toDouble(), 2.5);
        QCOMPARE(o(m.get(), r, 4).toString(), QStringLiteral("Bảo dưỡng"));
        QCOMPARE(o(m.get(), r, 5).toString(), QStringLiteral("Giờ"));
        // The dealer line's column 16 holds BH01's TEN_DOI_TAC.
        QCOMPARE(o(m.get(), luuVaDocLai(m.get(), 1, dealer), 16).toString(), QStringLiteral("Nhà máy"));
        // Name and unit are editable only while no labour item is set.
        QCOMPARE(m->flags(m->index(r, 4)), Qt::ItemFlags(Qt::ItemIsEditable));
        QCOMPARE(m->flags(m->index(luuVaDocLai(m.get(), 1, sale), 4)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        // Column 0's title names the document type; column 13's title is the same for both.
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(),
                 order ? QStringLiteral("Phiếu SC ID") : QStringLiteral("Phiếu báo giá ID"));
        QCOMPARE(m->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Tên ktv"));
    }

    // BOTH gets the body/paint rate, so with both flags that rate wins; NO and an empty team give
    // 0.
    void teamRate_data()
    {
        QTest::addColumn<QString>("team");
        QTest::addColumn<double>("cost");
        QTest::newRow("body/paint") << "DS" << 120000.0;
        QTest::newRow("IS_TQ") << "TQ" << 150000.0;
        QTest::newRow("both flags") << "BOTH" << 120000.0;
        QTest::newRow("neither") << "NO" << 0.0;
        QTest::newRow("no team") << "" << 0.0;
    }

    void teamRate()
    {
        QFETCH(QString, team);
        QFETCH(double, cost);
        auto m = moModel<TabCldModelSC>(QStringLiteral("PHIEU_SUA_CHUA_CONG_LD"), QStringLiteral("PHIEUSUACHUAID"),
                                        QStringLiteral("1"));
        // M5 gives no unit price, so column 14 shows the team's rate × quantity 1.
        const int row = themDong(m.get(), {{0, kDoc}, {1, newKey()}, {7, 1}, {9, team}, {2, QStringLiteral("M5")}});
        QCOMPARE(o(m.get(), row, 14).toDouble(), cost);
    }

    // Cost from labour units or quantity, the typed unit price and its own VAT.
    void bodyPaintLabour()
    {
        for (bool order : {false, true}) {
            // Rates are reset on each pass because this test changes DV_DON_GIA_CONG_KTV_DS.
            datThamSo();
            NoticeRecorder boxes;
            std::unique_ptr<ServiceLineModel> m;
            if (order)
                m = moModel<TabCldDongModelSC>(QStringLiteral("PHIEU_SUA_CHUA_CLD_DONG_SON"),
                                               QStringLiteral("PHIEUSUACHUAID"), QStringLiteral("IS_DONG = false"));
            else
                m = moModel<TabCldDongModelBG>(QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"),
                                               QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("IS_DONG = false"));
            QSignalSpy spy(m.get(), SIGNAL(thanhTienThayDoi(int)));
            auto line = [&](double quantity) {
                const QString key = newKey();
                // Column 17 false matches the IS_DONG = false filter; column 10 is the line's VAT.
                themDong(m.get(), {{0, key}, {1, kDoc}, {17, false}, {7, quantity}, {10, 10.0}});
                return key;
            };
            // Norm of 2.5 units on a body/paint team at 120000.
            const QString norm = line(1);
            int row = m->rowCount() - 1;
            // Team DS before norm DM25: the norm's 2.5 units at the DS rate 120000 give a cost of
            // 300000 in column 13; there is no code yet, so the unit price in column 9 stays null.
            QVERIFY(m->setData(m->index(row, 3), QStringLiteral("DS")));
            QVERIFY(m->setData(m->index(row, 4), QStringLiteral("DM25")));
            QCOMPARE(o(m.get(), row, 8).toDouble(), 2.5);
            QCOMPARE(o(m.get(), row, 13).toDouble(), 300000.0);
            QCOMPARE(o(m.get(), row, 5).toString(), QStringLiteral("Gò cửa"));
            QVERIFY(o(m.get(), row, 9).isNull());
            QVERIFY(!m->setData(m->index(row, 4), QStringLiteral("XX")));
            QCOMPARE(o(m.get(), row, 4).toString(), QStringLiteral("DM25"));
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã XX: không có trong danh "
                                                               "mục định mức đồng sơn.")});
            // Units × rate, half đồng up.
            thamSo->DV_DON_GIA_CONG_KTV_DS = 150000;
            // 1.3 × 150000 = 195000; the signal carries 0 because the line has no unit price.
            QVERIFY(m->setData(m->index(row, 8), 1.3));
            QCOMPARE(o(m.get(), row, 13).toDouble(), 195000.0);
            QCOMPARE(spy.last().at(0).toInt(), 0);
            thamSo->DV_DON_GIA_CONG_KTV_DS = 99999;
            // 1.5 × 99999 = 149998.5, rounded to 149999.
            QVERIFY(m->setData(m->index(row, 8), 1.5));
            QCOMPARE(o(m.get(), row, 13).toDouble(), 149999.0);
            // A team change takes quantity × rate, a units edit units × rate.
            thamSo->DV_DON_GIA_CONG_KTV_DS = 100000;
            const QString team = line(2);
            row = m->rowCount() - 1;
            // The team write prices quantity 2 × 100000 = 200000, ignoring the 1.5 units; the
            // units edit after it gives 1.5 × 100000.
            QVERIFY(m->setData(m->index(row, 8), 1.5));
            QVERIFY(m->setData(m->index(row, 3), QStringLiteral("DS")));
            QCOMPARE(o(m.get(), row, 13).toDouble(), 200000.0);
            QVERIFY(m->setData(m->index(row, 8), 1.5));
            QCOMPARE(o(m.get(), row, 13).toDouble(), 150000.0);

            // Unit price edit under either kind of code: the amounts with the
            // line's VAT, its discount amount and partner cells with them.
            for (const QString &code : {QStringLiteral("SC01"), QStringLiteral("BH01")}) {
                for (double vat : {10.0, 5.0}) {
                    line(2);
                    row = m->rowCount() - 1;
                    QVERIFY(m->setData(m->index(row, 2), code));
                    // Discount 10 % in column 11, written before any unit price, so the discount
                    // amount stays 0 and the VAT edit below emits nothing.
                    QVERIFY(m->setData(m->index(row, 11), 10));
                    QCOMPARE(o(m.get(), row, 14).toLongLong(), 0LL);
                    const int before = spy.count();
                    QVERIFY(m->setData(m->index(row, 10), vat));
                    QCOMPARE(spy.count(), before);
                    // 2 × 500000 = 1000000. With VAT 10 that is 1100000, less 10 % (110000) =
                    // 990000; with VAT 5 it is 1050000, less 105000 = 945000. BH01 puts the
                    // discount amount on the partner, SC01 puts 0.
                    QVERIFY(m->setData(m->index(row, 9), 500000));
                    const qint64 amount = vat == 10.0 ? 990000 : 945000;
                    const qint64 discountAmount = vat == 10.0 ? 110000 : 105000;
                    const qint64 partner = code == QLatin1String("SC01") ? 0 : discountAmount;
                    QCOMPARE(o(m.get(), row, 12).toLongLong(), amount);
                    QCOMPARE(spy.last().at(0).toLongLong(), amount);
                    QCOMPARE(o(m.get(), row, 14).toLongLong(), discountAmount);
                    QCOMPARE(o(m.get(), row, 15).toLongLong(), partner);
                    // A quantity edit prices with the line's VAT too.
                    QVERIFY(m->setData(m->index(row, 7), 2));
                    QCOMPARE(o(m.get(), row, 12).toLongLong(), amount);
                    QCOMPARE(o(m.get(), row, 14).toLongLong(), discountAmount);
                    QCOMPARE(o(m.get(), row, 15).toLongLong(), partner);
                }
            }
            const int r = luuVaDocLai(m.get(), 0, norm);
            QVERIFY(r >= 0);
            QCOMPARE(o(m.get(), r, 13).toDouble(), 149999.0);
            QCOMPARE(o(m.get(), r, 8).toDouble(), 1.5);
            QCOMPARE(o(m.get(), luuVaDocLai(m.get(), 0, team), 13).toDouble(), 150000.0);
            // Four priced lines, one per code and VAT; the norm and team lines have no unit price.
            QCOMPARE(m->tinhTongTien(), 2 * (990000LL + 945000LL));
            // Only the quotation model titles column 17; the order model shows the field name.
            QCOMPARE(m->headerData(17, Qt::Horizontal).toString(),
                     order ? m->record().fieldName(17) : QStringLiteral("Là VT đồng"));
            QCOMPARE(m->flags(m->index(r, 5)), Qt::ItemFlags(Qt::ItemIsEditable));
            QCOMPARE(m->flags(m->index(r, 10)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        }
    }

    void materials_data()
    {
        QTest::addColumn<bool>("order");
        QTest::newRow("quotation") << false;
        QTest::newRow("repair order") << true;
    }

    // Columns differ by table: quotation price 7, amount 9, cost 10, flag 11, discount 12; the
    // order's are five higher.
    void materials()
    {
        QFETCH(bool, order);
        const int price = order ? 12 : 7;
        const int amount = order ? 14 : 9;
        const int cost = order ? 15 : 10;
        const int flag = order ? 16 : 11;
        const int discount = order ? 17 : 12;
        NoticeRecorder boxes;
        std::unique_ptr<ServiceLineModel> m;
        const QString table = order ? QStringLiteral("PHIEU_SUA_CHUA_VT_DS") : QStringLiteral("PHIEU_BAO_GIA_VT_DS");
        const QString doc = order ? QStringLiteral("PHIEUSUACHUAID") : QStringLiteral("PHIEUBAOGIAID");
        const QString tab = QStringLiteral("IS_VT_DONG = true");
        if (order)
            m = moModel<TabVtDSModelSC>(table, doc, tab);
        else
            m = moModel<TabVtDSModel>(table, doc, tab);
        QSignalSpy spy(m.get(), SIGNAL(thanhTienThayDoi(int)));
        const QString key = newKey();
        // Column 13 (order) or 8 (quotation) gets 5, the line's own VAT used below; the order line
        // also starts with both locks off.
        QList<QPair<int, QVariant>> cells{{0, key}, {1, kDoc}, {flag, !order}, {6, 1}, {order ? 13 : 8, 5.0}};
        if (order)
            cells << qMakePair(8, QVariant(false)) << qMakePair(9, QVariant(false));
        const int row = themDong(m.get(), cells);
        // Discount written before the part, so it is stored without a signal.
        QVERIFY(m->setData(m->index(row, discount), 10));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!m->setData(m->index(row, 3), QStringLiteral("XX")));
        QVERIFY(o(m.get(), row, 3).isNull());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lấy dữ liệu |Không nhận mã XX: không có trong danh mục "
                                                           "vật tư phụ tùng.")});
        // VT0002 brings name, unit, unit id DVT2 into column 2, the sale price 12345.6, and the
        // dealer price 80000 × quantity 1 as cost.
        QVERIFY(m->setData(m->index(row, 3), QStringLiteral("VT0002")));
        QCOMPARE(o(m.get(), row, 4).toString(), QStringLiteral("Sơn lót"));
        QCOMPARE(o(m.get(), row, 5).toString(), QStringLiteral("Lít"));
        QCOMPARE(o(m.get(), row, 2).toString(), QStringLiteral("DVT2"));
        QCOMPARE(o(m.get(), row, price).toDouble(), 12345.6);
        QCOMPARE(o(m.get(), row, cost).toDouble(), 80000.0);
        // 12346 + VAT 617 (the line's own 5 %), less its own 10 % discount.
        QCOMPARE(o(m.get(), row, amount).toLongLong(), 12963LL - 1296LL);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toInt(), 0);
        // Quantity 3: 37036.8 rounds to 37037, VAT 5 % of 1852 gives 38889, less 10 % (3889) =
        // 35000; cost 3 × 80000 = 240000.
        QVERIFY(m->setData(m->index(row, 6), 3));
        QCOMPARE(o(m.get(), row, amount).toLongLong(), 38889LL - 3889LL);
        QCOMPARE(o(m.get(), row, cost).toDouble(), 240000.0);
        QCOMPARE(spy.last().at(0).toInt(), 0);
        if (order) {
            // The check box stores a boolean; the line stays on its tab.
            QVERIFY(m->setData(m->index(row, flag), Qt::Unchecked, Qt::CheckStateRole));
            QCOMPARE(m->data(m->index(row, flag), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QVERIFY(m->setData(m->index(row, flag), Qt::Checked, Qt::CheckStateRole));
            QCOMPARE(m->data(m->index(row, flag), Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(o(m.get(), row, amount).toLongLong(), 35000LL);
        }
        const int r = luuVaDocLai(m.get(), 0, key);
        QVERIFY(r >= 0);
        QCOMPARE(o(m.get(), r, price).toDouble(), 12345.6);
        QCOMPARE(o(m.get(), r, amount).toLongLong(), 35000LL);
        QCOMPARE(o(m.get(), r, flag).toBool(), true);
        // Totals over this single line: amount 35000, cost 240000.
        QCOMPARE(m->tinhTongTien(), 35000LL);
        QCOMPARE(m->tongGiaVon(), 240000LL);
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Mã VTPT"));
        QCOMPARE(m->headerData(5, Qt::Horizontal).toString(),
                 order ? QStringLiteral("Đơn vị tính") : m->record().fieldName(5));
        // Editable cells and the order's lock.
        auto editable = [&](int col) { return bool(m->flags(m->index(r, col)) & Qt::ItemIsEnabled); };
        // A cell counts as editable here when ItemIsEnabled is set: only part, quantity and, on
        // the order, the flag.
        for (int col = 0; col < m->columnCount(); ++col)
            QCOMPARE(editable(col), col == 3 || col == 6 || (order && col == flag));
        if (order) {
            QVERIFY(m->flags(m->index(r, flag)) & Qt::ItemIsUserCheckable);
            // Setting either lock disables every cell; both are cleared after the loop, and the
            // three editable cells return.
            for (int lock : {8, 9}) {
                QVERIFY(m->setData(m->index(r, lock), true));
                for (int col = 0; col < m->columnCount(); ++col)
                    QCOMPARE(m->flags(m->index(r, col)), Qt::ItemFlags(Qt::ItemIsEditable));
            }
            QVERIFY(m->setData(m->index(r, 8), false));
            QVERIFY(m->setData(m->index(r, 9), false));
            QVERIFY(editable(3) && editable(6) && editable(flag));
        }
    }

    // Seven values for each of five kinds: numbers and numeric text at or above 0 are accepted;
    // negatives, non-numbers and empty text are refused.
    void quantities_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        for (const QString &kind : {QStringLiteral("parts"), QStringLiteral("order parts"), QStringLiteral("labour"),
                                    QStringLiteral("body/paint"), QStringLiteral("materials")}) {
            const QByteArray k = kind.toUtf8();
            QTest::newRow((k + " 3").constData()) << kind << QVariant(3) << true;
            QTest::newRow((k + " 0").constData()) << kind << QVariant(0.0) << true;
            QTest::newRow((k + " 1.5 as text").constData()) << kind << QVariant(QStringLiteral("1.5")) << true;
            QTest::newRow((k + " -1").constData()) << kind << QVariant(-1) << false;
            QTest::newRow((k + " -0.5 as text").constData()) << kind << QVariant(QStringLiteral("-0.5")) << false;
            QTest::newRow((k + " not a number").constData()) << kind << QVariant(QStringLiteral("abc")) << false;
            QTest::newRow((k + " empty").constData()) << kind << QVariant(QString()) << false;
        }
    }

    // Every line table refuses a quantity that is not a number or below zero
    // and says so; the line keeps its quantity and amount, so the tab's total
    // is the sum of its lines.
    void quantities()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        std::unique_ptr<ServiceLineModel> m;
        int row = -1;
        int quantity = 0;
        // Parts and order parts share the parts setup, chosen by the prefix; the quantity column
        // is 6 for parts and materials and 7 for labour and body/paint.
        if (kind.endsWith(QLatin1String("parts"))) {
            const PartsCols c = partsCols(kind.startsWith(QLatin1String("order")));
            m = moParts(c);
            row = themDongParts(m.get(), c, newKey(), 2);
            m->setData(m->index(row, 2), QStringLiteral("SC01"));
            m->setData(m->index(row, 3), QStringLiteral("VT0001"));
            quantity = 6;
        } else if (kind == QLatin1String("labour")) {
            m = moModel<TabCldModelBG>(QStringLiteral("PHIEU_BAO_GIA_CONG_LD"), QStringLiteral("PHIEUBAOGIAID"),
                                       QStringLiteral("1"));
            row = themDong(m.get(), {{0, kDoc}, {1, newKey()}, {7, 2}, {2, QStringLiteral("SC01")}});
            quantity = 7;
        } else if (kind == QLatin1String("body/paint")) {
            m = moModel<TabCldDongModelBG>(QStringLiteral("PHIEU_BAO_GIA_CLD_DONG_SON"),
                                           QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("IS_DONG=true"));
            row = themDong(m.get(), {{0, newKey()}, {1, kDoc}, {17, true}, {7, 2}, {10, 10.0}, {9, 100000},
                                     {2, QStringLiteral("SC01")}});
            quantity = 7;
        } else {
            m = moModel<TabVtDSModel>(QStringLiteral("PHIEU_BAO_GIA_VT_DS"), QStringLiteral("PHIEUBAOGIAID"),
                                      QStringLiteral("IS_VT_DONG = true"));
            // Column 11 true matches the IS_VT_DONG filter; quantity 2 and part VT0002 price the
            // line.
            row = themDong(m.get(), {{0, newKey()}, {1, kDoc}, {11, true}, {6, 2}, {3, QStringLiteral("VT0002")}});
            quantity = 6;
        }
        QVERIFY(row >= 0);
        // Every setup starts at quantity 2 with a positive amount.
        QCOMPARE(o(m.get(), row, quantity).toDouble(), 2.0);
        const qint64 before = o(m.get(), row, m->amountColumn()).toLongLong();
        QVERIFY(before > 0);
        // Created after the setup, so only the quantity edit's notices count.
        NoticeRecorder boxes;
        QCOMPARE(m->setData(m->index(row, quantity), value), accepted);
        if (accepted) {
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(o(m.get(), row, quantity).toDouble(), value.toDouble());
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Số lượng không hợp lệ"));
            QCOMPARE(o(m.get(), row, quantity).toDouble(), 2.0);
            QCOMPARE(o(m.get(), row, m->amountColumn()).toLongLong(), before);
        }
        QVERIFY(o(m.get(), row, m->amountColumn()).toLongLong() >= 0);
        // init emptied the table, so this is the model's only line and the total must equal its
        // amount.
        QCOMPARE(m->tinhTongTien(), o(m.get(), row, m->amountColumn()).toLongLong());
    }

    void totals()
    {
        auto m = moModel<TabCldModelBG>(QStringLiteral("PHIEU_BAO_GIA_CONG_LD"), QStringLiteral("PHIEUBAOGIAID"),
                                        QStringLiteral("1"));
        // An empty model totals 0.
        QCOMPARE(m->tinhTongTien(), 0LL);
        QCOMPARE(m->tongGiaVon(), 0LL);
        const QString a = newKey();
        const QString b = newKey();
        // Amount and cost are written directly, and with no code nothing reprices them. 1500000000
        // twice exceeds a 32-bit int, so the qint64 total must reach 3000000000.
        themDong(m.get(), {{0, kDoc}, {1, a}, {11, 1500000000LL}, {14, 12.5}});
        themDong(m.get(), {{0, kDoc}, {1, b}, {11, 1500000000LL}, {14, 12.49}});
        QCOMPARE(m->tinhTongTien(), 3000000000LL);
        // 12.5 and 12.49 come to 25.
        QCOMPARE(m->tongGiaVon(), 25LL);
        // Non-numeric cells count as 0.
        const int c = themDong(m.get(), {{0, kDoc}, {1, newKey()}, {11, QStringLiteral("abc")}, {14, QStringLiteral("x")}});
        QCOMPARE(m->tinhTongTien(), 3000000000LL);
        QCOMPARE(m->tongGiaVon(), 25LL);
        // A row that was never saved is dropped at once.
        QVERIFY(m->removeRows(c, 1));
        // This submit stores both a and b.
        QVERIFY(luuVaDocLai(m.get(), 1, a) >= 0);
        // A stored line marked for removal no longer counts.
        QVERIFY(m->removeRows(luuVaDocLai(m.get(), 1, b), 1));
        // The removed stored row stays in the model until the next submit, yet the totals leave it
        // out: 1500000000, and 12.5 rounded up to 13.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->tinhTongTien(), 1500000000LL);
        QCOMPARE(m->tongGiaVon(), 13LL);
    }

    // Non-driving columns and other roles only store; a line that lacks its
    // code or part stores the edit and keeps its amounts; one whose part has
    // gone from the catalogue refuses the edit, saying so.
    void skeleton()
    {
        const PartsCols c = partsCols(true);
        auto m = moParts(c);
        QSignalSpy spy(m.get(), SIGNAL(thanhTienThayDoi(int)));
        const int row = themDongParts(m.get(), c, newKey(), 1);
        // Amount and note are not input columns, so writing them only stores the value.
        QVERIFY(m->setData(m->index(row, c.amount), 777));
        QVERIFY(m->setData(m->index(row, 17), QStringLiteral("ghi chú")));
        // A DisplayRole write is not taken: column 2 stays null and nothing is priced.
        m->setData(m->index(row, 2), QStringLiteral("SC01"), Qt::DisplayRole);
        QCOMPARE(spy.count(), 0);
        QVERIFY(o(m.get(), row, 2).isNull());
        QCOMPARE(o(m.get(), row, 17).toString(), QStringLiteral("ghi chú"));
        QVERIFY(o(m.get(), row, c.price).isNull());
        // No code: the quantity and the part are stored, nothing priced.
        QVERIFY(m->setData(m->index(row, 6), 4));
        QVERIFY(m->setData(m->index(row, 3), QStringLiteral("VT0001")));
        QCOMPARE(o(m.get(), row, 6).toDouble(), 4.0);
        QCOMPARE(o(m.get(), row, c.amount).toLongLong(), 777LL);
        QCOMPARE(spy.count(), 0);
        // A part gone from the catalogue.
        QVERIFY(m->setData(m->index(row, 2), QStringLiteral("SC01")));
        QCOMPARE(spy.count(), 1);
        const qint64 priced = o(m.get(), row, c.amount).toLongLong();
        // Deleting the part from the catalogue after pricing leaves the line pointing at a part
        // that is no longer there.
        QVERIFY(TestDb::exec({QStringLiteral("DELETE FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT0001'")}).isEmpty());
        NoticeRecorder boxes;
        // The quantity edit is refused with one notice naming the part; quantity, amount and
        // signal count stay unchanged.
        QVERIFY(!m->setData(m->index(row, 6), 9));
        QCOMPARE(o(m.get(), row, 6).toDouble(), 4.0);
        QCOMPARE(o(m.get(), row, c.amount).toLongLong(), priced);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("phụ tùng VT0001")), qPrintable(boxes.lastText()));
    }
};

// QTEST_MAIN creates the application and runs every private slot of TestServiceLines.
QTEST_MAIN(TestServiceLines)
#include "tst_service_lines.moc"
