// The quotation record, its vehicle lines and quoted body components against
// the test database; the VAT arithmetic; the print previews and templates.

#include "baogiafixture.h"
#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "giabaogia.h"
#include "kd_bgchitietdongthungmodel.h"
#include "kd_chitietdongthungmodel.h"
#include "lrreportrecorder.h"
#include "maudongthungbaogia.h"
#include "maudongthungbaogiachitiet.h"
#include "pendingwrite.h"
#include "sqlrelationaltablemodel.h"
#include "underclaim.h"

#include <QStandardItemModel>
#include <QtTest>

using namespace BaoGiaTest;

namespace {

// The quotation that taoDanhMuc inserts; it has no lines until a test adds them.
const QString kBaoGia = QStringLiteral("BG26120001");
// Table name passed with the quotation key to underClaim and claimFor, the condition under which
// the saves below run.
const QString kBangBaoGia = QStringLiteral("BANG_BAO_GIA");
// A model code typed with quotes: it must stay a value in every statement.
const QString kModelLa = QStringLiteral("M' OR '1'='1");

// Counts every row of the table, whatever the quotation. The name is concatenated, so it is only
// given fixed literals.
int soDong(const QString &table)
{
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// A new line of the quotation with one component pending insert.
std::shared_ptr<BangBaoGiaChiTiet> dongMoi(const QString &model, const QString &mau,
                                           const QString &chiTiet = QStringLiteral("CT0002"))
{
    // Id 0 together with the Insert action gives a line without a stored id, so customUpdate and
    // luuChiTiet take the insert path for it.
    auto line = std::make_shared<BangBaoGiaChiTiet>(0);
    line->setBaoGiaID(kBaoGia);
    line->setModelXeID(model);
    line->DONGTHUNGID = mau;
    line->MAUSONID = 1;
    line->LOAITHUNGID = 1;
    line->LOAIXEID = 1;
    line->SO_LUONG = 1;
    line->DON_GIA = qlonglong(880000000);
    line->THANH_TIEN = qlonglong(880000000);
    line->setHanhDong(DQModel::Insert);
    KD_ChiTietDongThungModel *m = line->modelChiTietDongThung;
    const int r = m->rowCount();
    m->insertRow(r);
    // Twelve values written by column position. Position 0 is the component id, 5 and 6 are the
    // component and spec names, and 9 is IS_THAYDOI, set to 1 here so the component counts as
    // changed.
    const QVariantList values = {chiTiet, QStringLiteral("QC02"), kBaoGia, model, mau, QStringLiteral("Vách thùng"),
                                 QStringLiteral("Thép mạ kẽm"), 0, 0, 1, 0, QStringLiteral("QC01")};
    for (int c = 0; c < values.size(); ++c)
        m->setData(m->index(r, c), values.at(c));
    return line;
}

// Returns the first loaded line using the template, or null when none matches.
std::shared_ptr<BangBaoGiaChiTiet> dongCoMau(BangBaoGia &bg, const QString &mau)
{
    for (const auto &line : bg.listBangBaoGiaChiTiet)
        if (line->DONGTHUNGID.get(false).toString() == mau)
            return line;
    return nullptr;
}

} // namespace

class TestBaoGia : public QObject
{
    Q_OBJECT

private slots:
    // Logs in as "an" with "adkd", the user who owns the quotation.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        dangNhap(QStringLiteral("an"), true);
    }

    // Returns without touching the database when none is available, leaving each test's own
    // TESTDB_REQUIRE to deal with it.
    void init()
    {
        if (!TestDb::available())
            return;
        // Each case starts from the same wiped and refilled state, so the whole-table counts the
        // tests compare are exact.
        QCOMPARE(xoaDuLieu(), QString());
        QCOMPARE(taoDanhMuc(), QString());
    }

    // The rows use the numeric action codes named in their titles. "stored" chooses the loaded
    // TK01 line or a new FRR90 line. The last three columns give the table counts and the line's
    // stored quantity after the call; the setup gives 2 lines and 2 components.
    void lineActions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("actionAfter");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("components");
        QTest::addColumn<int>("quantity"); // of the line's own row; -1 when it has none

        // With no action, the stored quantity stays 2 even though the test sets 7 in memory.
        QTest::newRow("4 nothing") << 4 << true << true << 4 << 2 << 2 << 2;
        QTest::newRow("2 insert") << 2 << false << true << 4 << 3 << 3 << 7;
        QTest::newRow("1 update own row only") << 1 << true << true << 4 << 2 << 2 << 7;
        // Deleting the stored TK01 line removes its row and its component, leaving only the TL01
        // pair.
        QTest::newRow("0 delete stored") << 0 << true << true << 4 << 1 << 1 << -1;
        // A line that was never stored has nothing to delete, so the call succeeds, both counts
        // stay at 2 and the action is still reset.
        QTest::newRow("0 delete never stored") << 0 << false << true << 4 << 2 << 2 << -1;
        // An unknown code fails and is kept as the action, so nothing is reset and the table stays
        // as it was.
        QTest::newRow("3 refused") << 3 << true << false << 3 << 2 << 2 << 2;
        QTest::newRow("7 refused") << 7 << true << false << 7 << 2 << 2 << 2;
    }

    // Both lines share the quote-laden model code. A statement that spliced it into SQL text, or
    // keyed rows by model alone, would break or would touch the TL01 line that the last checks
    // guard.
    void lineActions()
    {
        TESTDB_REQUIRE();
        QFETCH(int, action);
        QFETCH(bool, stored);
        QFETCH(bool, result);
        QFETCH(int, actionAfter);
        QFETCH(int, lines);
        QFETCH(int, components);
        QFETCH(int, quantity);

        // Two lines of one model with different templates.
        QVERIFY(taoDong(kBaoGia, kModelLa, QStringLiteral("TK01"), 2) > 0);
        const int other = taoDong(kBaoGia, kModelLa, QStringLiteral("TL01"), 3);
        QVERIFY(other > 0);

        BangBaoGia bg(kBaoGia);
        QVERIFY(bg.loadChiTiet());
        QCOMPARE(bg.listBangBaoGiaChiTiet.size(), 2);
        std::shared_ptr<BangBaoGiaChiTiet> line =
            stored ? dongCoMau(bg, QStringLiteral("TK01")) : dongMoi(QStringLiteral("FRR90"), QStringLiteral("TK01"));
        QVERIFY(line);
        // The quantity is changed before the action is set, so an update writes 7 while the other
        // actions show whether it reached the table.
        line->SO_LUONG = 7;
        line->setHanhDong(action);

        // The write runs inside underClaim on the quotation key, the same condition the
        // quotation's own save provides.
        QCOMPARE(underClaim(kBangBaoGia, kBaoGia, [&] { return line->customUpdate(); }), result);
        QCOMPARE(line->hanhDong(), actionAfter);
        QCOMPARE(soDong(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), lines);
        QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), components);
        // -1 stands for a line without a stored id, as in the quantity column of the data rows.
        const QVariant own = line->storedId().isNull()
            ? QVariant()
            : giaTri(QStringLiteral("SELECT SO_LUONG FROM BANG_BAO_GIA_CHI_TIET WHERE id = ?"), {line->storedId()});
        QCOMPARE(own.isNull() ? -1 : own.toInt(), quantity);
        // The other line of the same model is never touched.
        QCOMPARE(giaTri(QStringLiteral("SELECT SO_LUONG FROM BANG_BAO_GIA_CHI_TIET WHERE id = ?"), {other}).toInt(), 3);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET WHERE DONGTHUNGID = 'TL01'"))
                     .toInt(),
                 1);
    }

    // A line whose quotation key was never set is marked for removal.
    void lineWithoutQuotationKeyIsNotDeleted()
    {
        TESTDB_REQUIRE();
        BangBaoGiaChiTiet line(0);
        line.setModelXeID(QStringLiteral("FVR34"));
        line.setHanhDong(DQModel::Remove);
        // The delete is refused with the empty-value message, and the Remove action stays so a
        // later save can retry it.
        QVERIFY(!underClaim(kBangBaoGia, kBaoGia, [&] { return line.customUpdate(); }));
        QCOMPARE(line.error, QStringLiteral("co gia tri rong "));
        QCOMPARE(line.hanhDong(), int(DQModel::Remove));
        // Calling removeChiTiet directly with an empty quotation key is refused as well.
        QVERIFY(!underClaim(kBangBaoGia, kBaoGia,
                            [&] { return line.removeChiTiet(QString(), QStringLiteral("FVR34"), QStringLiteral("TK01")); }));
    }

    // One failing save must leave every pending change in place for a retry, and the retry must
    // then write all of them exactly once.
    void failedComponentsKeepInsertAndRollbackRestoresWork()
    {
        TESTDB_REQUIRE();
        QVERIFY(taoDong(kBaoGia, QStringLiteral("FVR34"), QStringLiteral("TK01"), 2) > 0);
        BangBaoGia bg(kBaoGia);
        QVERIFY(bg.loadChiTiet());
        // A stored line with a changed quantity and a changed quy cách.
        auto stored = bg.listBangBaoGiaChiTiet.first();
        stored->SO_LUONG = 5;
        stored->setHanhDong(DQModel::Update);
        KD_ChiTietDongThungModel *cm = stored->modelChiTietDongThung;
        QCOMPARE(cm->rowCount(), 1);
        cm->setData(cm->index(0, KD_ChiTietDongThungModel::CotTenQuyCach), QStringLiteral("Thép mạ kẽm"));
        cm->setData(cm->index(0, KD_ChiTietDongThungModel::CotThayDoi), 1);
        // A good new line, then one whose component cannot be written.
        bg.listBangBaoGiaChiTiet << dongMoi(QStringLiteral("FRR90"), QStringLiteral("TK01"))
                                 << dongMoi(QStringLiteral("FRR90"), QStringLiteral("TL01"), QString(150, QLatin1Char('x')));
        // A pending accessory.
        SqlRelationalTableModel *pk = bg.modelPhuKien;
        // The accessory row gets the quotation key in column 0 and its text in column 3, and is
        // written by writePendingRows inside the same transaction.
        pk->insertRow(0);
        pk->setData(pk->index(0, 0), kBaoGia);
        pk->setData(pk->index(0, 3), QStringLiteral("Camera lùi"));

        // The snapshot is taken after all pending changes are in place and before anything is
        // written, so restoring it brings back this exact state.
        const BangBaoGia::TrangThaiLuu before = bg.chupTrangThai();
        {
            // Under the quotation's version, as its save writes it.
            Transaction tx;
            QVERIFY(tx.ok());
            QVERIFY(claimFor(kBangBaoGia, kBaoGia));
            QVERIFY(writePendingRows(pk));
            // luuChiTiet fails on the third line. Its Insert action stays, while the first two
            // lines may already have been written and reset inside the transaction.
            QVERIFY(!bg.luuChiTiet());
            QCOMPARE(bg.listBangBaoGiaChiTiet.at(2)->hanhDong(), int(DQModel::Insert));
            // Rolling back undoes the rows written so far, including the accessory.
            tx.rollback();
        }
        // After the rollback the memory state has to be restored by hand. Without it, the second
        // line would keep a stored id and a NoAction state for a row that no longer exists, and
        // the retry would skip it.
        bg.khoiPhucTrangThai(before);

        QCOMPARE(bg.listBangBaoGiaChiTiet.at(0)->hanhDong(), int(DQModel::Update));
        QCOMPARE(bg.listBangBaoGiaChiTiet.at(1)->hanhDong(), int(DQModel::Insert));
        QVERIFY(bg.listBangBaoGiaChiTiet.at(1)->storedId().isNull());
        for (const auto &line : bg.listBangBaoGiaChiTiet)
            QVERIFY(line->modelChiTietDongThung->isDirty());
        QVERIFY(pk->isDirty());
        // Only the row stored by taoDong survives the rollback.
        QCOMPARE(soDong(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);

        // The retry writes everything once the bad value is mended.
        KD_ChiTietDongThungModel *bad = bg.listBangBaoGiaChiTiet.at(2)->modelChiTietDongThung;
        // Replaces the unwritable component id with CT0001, a valid one; the retry then goes
        // through the same claim and accessory write.
        bad->setData(bad->index(0, 0), QStringLiteral("CT0001"));
        {
            Transaction tx;
            QVERIFY(tx.ok());
            QVERIFY(claimFor(kBangBaoGia, kBaoGia));
            QVERIFY(writePendingRows(pk));
            QVERIFY(bg.luuChiTiet());
            QVERIFY(tx.commit());
        }
        // Three line rows, three components and one accessory mean nothing was written twice.
        QCOMPARE(soDong(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 3);
        QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 3);
        QCOMPARE(soDong(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM")), 1);
        QCOMPARE(giaTri(QStringLiteral("SELECT SO_LUONG FROM BANG_BAO_GIA_CHI_TIET WHERE DONGTHUNGID = 'TK01' "
                                       "AND MODELXEID = 'FVR34'"))
                     .toInt(),
                 5);
        // The changed flag set on the stored component before the failure was kept through the
        // restore and written on the retry.
        QCOMPARE(giaTri(QStringLiteral("SELECT IS_THAYDOI FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET WHERE MODELXEID = 'FVR34'"))
                     .toInt(),
                 1);
        for (const auto &line : bg.listBangBaoGiaChiTiet)
            QCOMPARE(line->hanhDong(), int(DQModel::NoAction));
    }

    // Loads two lines of the quotation. Their payloads are given as text, one of them not a whole
    // number.
    void loadChiTiet()
    {
        TESTDB_REQUIRE();
        QVERIFY(taoDong(kBaoGia, QStringLiteral("FVR34"), QStringLiteral("TK01"), 2, QStringLiteral("1500")) > 0);
        QVERIFY(taoDong(kBaoGia, QStringLiteral("FVR34"), QStringLiteral("TL01"), 1, QStringLiteral("12,5")) > 0);
        // Adds a second component to the TL01 line and one for quotation BG99, which must not be
        // loaded.
        QCOMPARE(TestDb::exec({QStringLiteral(
                     "INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, BAOGIAID, MODELXEID, DONGTHUNGID) "
                     "VALUES ('CT0002', 'BG26120001', 'FVR34', 'TL01'), ('CT0002', 'BG99', 'FVR34', 'TL01')")}),
                 QString());

        BangBaoGia bg(kBaoGia);
        QVERIFY(bg.loadChiTiet());
        QCOMPARE(bg.listBangBaoGiaChiTiet.size(), 2);
        QCOMPARE(bg.modelChiTietXe->rowCount(), 2);
        const QStringList expectedTemplates = {QStringLiteral("TK01"), QStringLiteral("TL01")};
        const QStringList expectedPayload = {QStringLiteral("1500"), QStringLiteral("12,5")};
        // "12,5" is not a whole number, so the field's toInt gives 0 while the grid still shows
        // the stored text.
        const QList<int> payloadValue = {1500, 0};
        // TL01 has its taoDong component plus the extra CT0002 row, giving 2; the BG99 row is
        // excluded.
        const QList<int> components = {1, 2};
        for (int row = 0; row < 2; ++row) {
            const auto &line = bg.listBangBaoGiaChiTiet.at(row);
            auto cell = [&](int c) { return bg.modelChiTietXe->index(row, c).data().toString(); };
            QCOMPARE(cell(0), QStringLiteral("Xe tải nặng"));
            QCOMPARE(cell(1), QStringLiteral("FVR34"));
            QCOMPARE(cell(3), QStringLiteral("Trắng"));
            // Both rows show the name of body type 1, because taoDong stores LOAITHUNGID 1 even
            // for the TL01 template.
            QCOMPARE(cell(4), QStringLiteral("Thùng kín"));
            QCOMPARE(cell(5), expectedTemplates.at(row));
            QCOMPARE(cell(7), expectedPayload.at(row));
            QCOMPARE(cell(11), QStringLiteral("1"));
            QCOMPARE(line->TRONG_TAI_HH_DU_KIEN.get(false).toInt(), payloadValue.at(row));
            QCOMPARE(line->hanhDong(), int(DQModel::NoAction));
            QCOMPARE(line->getBaoGiaID(), kBaoGia);
            QCOMPARE(line->modelChiTietDongThung->rowCount(), components.at(row));
        }

        // A quotation with no lines loads successfully into empty models, and saving it with
        // nothing pending also succeeds.
        BangBaoGia empty(QStringLiteral("BG26120002"));
        QVERIFY(empty.loadChiTiet());
        QVERIFY(empty.listBangBaoGiaChiTiet.isEmpty());
        QCOMPARE(empty.modelChiTietXe->rowCount(), 0);
        QCOMPARE(empty.modelChiTietXe->columnCount(), 11);
        QCOMPARE(empty.modelPhuKien->rowCount(), 0);
        QVERIFY(empty.luuChiTiet());

        // Clearing the key makes loadChiTiet fail before any query, with the message checked next.
        BangBaoGia noKey(QStringLiteral("x"));
        noKey.BAOGIAID.clear();
        QVERIFY(!noKey.loadChiTiet());
        QCOMPARE(noKey.error, QStringLiteral("BAOGIAID is null"));
    }

    // "spec" is the QUYCACHID of this quotation's lowest-id component afterwards, or an empty
    // string when none is left.
    void componentActions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("actionAfter");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("spec"); // QUYCACHID of the stored row afterwards

        QTest::newRow("4 nothing") << 4 << true << 4 << 1 << "QC01";
        // The insert adds a second row; the lowest-id row is still the taoDong one, so it keeps
        // QC01.
        QTest::newRow("2 insert") << 2 << true << 4 << 2 << "QC01";
        // The update rewrites the taoDong row to the QC02 held in memory.
        QTest::newRow("1 update") << 1 << true << 4 << 1 << "QC02";
        QTest::newRow("0 delete") << 0 << true << 4 << 0 << "";
        QTest::newRow("3 refused") << 3 << false << 3 << 1 << "QC01";
    }

    // Each case stores this quotation's component for the quote-laden model, plus a BG2 component
    // for FVR34 with the same template and component id.
    void componentActions()
    {
        TESTDB_REQUIRE();
        QFETCH(int, action);
        QFETCH(bool, result);
        QFETCH(int, actionAfter);
        QFETCH(int, rows);
        QFETCH(QString, spec);
        QVERIFY(taoDong(kBaoGia, kModelLa, QStringLiteral("TK01"), 1) > 0);
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, QUYCACHID, "
                                              "BAOGIAID, MODELXEID, DONGTHUNGID) VALUES ('CT0001', 'QC01', 'BG2', "
                                              "'FVR34', 'TK01')")}),
                 QString());

        MauDongThungBaoGiaChiTiet row;
        row.BAOGIAID = kBaoGia;
        row.MODELXEID = kModelLa;
        row.DONGTHUNGID = QStringLiteral("TK01");
        row.CHITIETTHUNGID = QStringLiteral("CT0001");
        row.QUYCACHID = QStringLiteral("QC02");
        row.IS_THAYDOI = true;
        // Before an action is set, a new component reports code 4, the same code as "nothing" in
        // the data rows.
        QCOMPARE(row.getHanhDong(), 4);
        row.setHanhDong(action);
        QCOMPARE(underClaim(kBangBaoGia, kBaoGia, [&] { return row.customUpdate(); }), result);
        QCOMPARE(row.getHanhDong(), actionAfter);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET WHERE BAOGIAID = ?"),
                        {kBaoGia})
                     .toInt(),
                 rows);
        // Ordering by id picks the taoDong row even after an insert has added a second one.
        QCOMPARE(giaTri(QStringLiteral("SELECT QUYCACHID FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET WHERE BAOGIAID = ? "
                                       "ORDER BY id LIMIT 1"),
                        {kBaoGia})
                     .toString(),
                 spec);
        // The other quotation's row is never touched.
        QCOMPARE(giaTri(QStringLiteral("SELECT QUYCACHID FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET WHERE BAOGIAID = 'BG2'"))
                     .toString(),
                 QStringLiteral("QC01"));
    }

    // Rows A, B and C have IS_THAYDOI 1, 0 and NULL; sorting on column 0 keeps them in that order.
    void componentModelColoursAndHeaders()
    {
        TESTDB_REQUIRE();
        QCOMPARE(TestDb::exec({QStringLiteral(
                     "INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, BAOGIAID, IS_THAYDOI) VALUES "
                     "('A', 'BG1', 1), ('B', 'BG1', 0), ('C', 'BG1', NULL)")}),
                 QString());
        KD_ChiTietDongThungModel model;
        model.setTable(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"));
        model.setSort(0, Qt::AscendingOrder);
        QVERIFY(model.select());
        QCOMPARE(model.rowCount(), 3);
        // Only a changed component is tinted in column 5; both 0 and NULL give white.
        const QList<QColor> colours = {QColor(76, 194, 255), QColor(Qt::white), QColor(Qt::white)};
        for (int row = 0; row < 3; ++row)
            QCOMPARE(model.index(row, 5).data(Qt::BackgroundRole).value<QBrush>().color(), colours.at(row));
        // Columns 0, 5 and 6 get Vietnamese titles. Columns 1 and 9 show their raw field names.
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Chi tiết thùng ID"));
        QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tên chi tiết"));
        QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Quy cách"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("QUYCACHID"));
        QCOMPARE(model.headerData(9, Qt::Horizontal).toString(), QStringLiteral("IS_THAYDOI"));
    }

    void quotedTemplate()
    {
        TESTDB_REQUIRE();
        MauDongThungBaoGia mau;
        // Reads the TK01 template for FVR34 from the catalogue. DONGTHUNGBAOGIAID takes the
        // template id, and the description and price come from MAU_DONG_THUNG.
        QVERIFY(mau.loadMauDongThung(QStringLiteral("TK01"), QStringLiteral("FVR34"), kBaoGia));
        QCOMPARE(mau.DONGTHUNGBAOGIAID.get(false).toString(), QStringLiteral("TK01"));
        QCOMPARE(mau.MO_TA.get(false).toString(), QStringLiteral("Thùng kín inox"));
        QCOMPARE(mau.GIA_BAN.get(false).toLongLong(), 200000000LL);
        // The quoted id is used as a value, so it matches no template and the load fails.
        QVERIFY(!mau.loadMauDongThung(QStringLiteral("x' OR '1'='1"), QStringLiteral("FVR34"), kBaoGia));

        // Under the quotation's version, as its save writes it.
        const auto xoa = [&](const QString &mauThung) {
            return underClaim(kBangBaoGia, kBaoGia,
                              [&] { return mau.removeChiTiet(mauThung, QStringLiteral("FVR34"), kBaoGia); });
        };
        // An empty template key is refused before any delete.
        QVERIFY(!xoa(QString()));
        QCOMPARE(mau.error, QStringLiteral("co gia tri rong "));
        QVERIFY(taoDong(kBaoGia, QStringLiteral("FVR34"), QStringLiteral("TK01"), 1) > 0);
        // The only component of this quotation's TK01 line, the one added by taoDong, is removed.
        QVERIFY(xoa(QStringLiteral("TK01")));
        QCOMPARE(soDong(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 0);
        // Deleting again affects no row, which counts as a failure with its own message.
        QVERIFY(!xoa(QStringLiteral("TK01")));
        QCOMPARE(mau.error, QStringLiteral("Khong the tim thay dong tuong ung de cap nhat"));
    }

    // Two lines of the quote-laden model each have one QC01 component; only the TK01 one is loaded
    // and edited.
    void componentRecordModel()
    {
        TESTDB_REQUIRE();
        QVERIFY(taoDong(kBaoGia, kModelLa, QStringLiteral("TK01"), 1) > 0);
        QVERIFY(taoDong(kBaoGia, kModelLa, QStringLiteral("TL01"), 1) > 0);
        KD_BGChiTietDongThungModel model;
        // An empty model key is refused and leaves the model without rows.
        QVERIFY(!model.loadChiTiet(kBaoGia, QString(), QStringLiteral("TK01")));
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.loadChiTiet(kBaoGia, kModelLa, QStringLiteral("TK01")));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Sàn thùng"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Inox 304 dày 3 ly"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tên quy cách"));
        // Column 2 refuses edits, while column 3 takes the spec id and marks the row for update.
        QVERIFY(!model.setData(model.index(0, 2), QStringLiteral("x")));
        QVERIFY(model.setData(model.index(0, 3), QStringLiteral("QC02")));
        QCOMPARE(model.danhSach().first()->getHanhDong(), int(DQModel::Update));
        QVERIFY(underClaim(kBangBaoGia, kBaoGia, [&] { return model.luuChiTiet(); }));
        // Ordered by template: TK01 now has QC02 and TL01 keeps QC01, so only the loaded row was
        // saved.
        QCOMPARE(giaTri(QStringLiteral("SELECT GROUP_CONCAT(QUYCACHID ORDER BY DONGTHUNGID) FROM "
                                       "MAU_DONG_THUNG_BAO_GIA_CHI_TIET"))
                     .toString(),
                 QStringLiteral("QC02,QC01"));
        // giaTriCot reads the edited value back by field name.
        QCOMPARE(model.giaTriCot(0, QStringLiteral("QUYCACHID")).toString(), QStringLiteral("QC02"));
    }

    void printPreviews()
    {
        TESTDB_REQUIRE();
        // The recorder captures each report request in order, so the checks can read template,
        // output mode and variables without showing anything.
        LimeReport::ReportRecorder recorder;
        BangBaoGia bg(kBaoGia);
        bg.inBaoGia(kBaoGia);
        // The second request also passes the model, which limits the body sheet to one vehicle
        // model.
        bg.inChiTietDongThung(kBaoGia, QStringLiteral("FVR34"));
        QCOMPARE(recorder.calls().size(), 2);
        QCOMPARE(recorder.calls().at(0).templateName(), QStringLiteral("kd_bang_bao_gia.lrxml"));
        QCOMPARE(recorder.calls().at(0).output, LimeReport::ReportEngine::Preview);
        QVERIFY(recorder.calls().at(0).showProgress);
        QCOMPARE(recorder.calls().at(0).variables.value(QStringLiteral("baogiaid")).toString(), kBaoGia);
        QCOMPARE(recorder.calls().at(1).templateName(), QStringLiteral("kd_bang_bao_gia_ct_dong_thung.lrxml"));
        QCOMPARE(recorder.calls().at(1).variables.value(QStringLiteral("baogiaid")).toString(), kBaoGia);
        QCOMPARE(recorder.calls().at(1).variables.value(QStringLiteral("modelxeid")).toString(), QStringLiteral("FVR34"));
    }

    // Quotation BG26120009 gets an FRR90 line; it must not appear on the form printed for
    // BG26120001.
    void printedQuotationShowsItsOwnRows()
    {
        TESTDB_REQUIRE();
        QVERIFY(taoDong(kBaoGia, QStringLiteral("FVR34"), QStringLiteral("TK01"), 2) > 0);
        QVERIFY(taoDong(QStringLiteral("BG26120009"), QStringLiteral("FRR90"), QStringLiteral("TK01"), 1) > 0);
        // The accessory's amount is 2 × 1500000 = 3000000, shown on the form as 3.000.000.
        QCOMPARE(TestDb::exec({QStringLiteral(
                     "INSERT INTO BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM (BAOGIAID, MODELXEID, PHUKIENID, "
                     "DIEN_GIAI, SO_LUONG, TEN_DVT, GIA_BAN, VAT, THANH_TIEN, TEN_HINH_THUC, IS_TINH_TIEN) VALUES "
                     "('BG26120001', 'FVR34', 'PK0001', 'Camera lùi', 2, 'Bộ', 1500000, 10, 3000000, 'Bán', 1)")}),
                 QString());

        LimeReport::ReportEngine report;
        // REPORTS_DIR is the directory the templates are loaded from; the load's error text is
        // shown if it fails.
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_bang_bao_gia.lrxml"), false),
                 qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("baogiaid"), kBaoGia);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        for (const QString &expected :
             {kBaoGia, QStringLiteral("Công ty Vận tải Minh Anh"), QStringLiteral("Công ty Ô tô Torvo"),
              QStringLiteral("FVR34"), QStringLiteral("Thùng kín"), QStringLiteral("Camera lùi"),
              QStringLiteral("3.156.049.358"), QStringLiteral("3.000.000"), QStringLiteral("Đặt cọc 20%"),
              QStringLiteral("01/01/2027")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1String(" missing in:\n") + text));
        QVERIFY(!text.contains(QStringLiteral("FRR90")));

        LimeReport::ReportEngine body;
        QVERIFY2(body.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_bang_bao_gia_ct_dong_thung.lrxml"), false),
                 qPrintable(body.lastError()));
        body.dataManager()->setReportVariable(QStringLiteral("baogiaid"), kBaoGia);
        body.dataManager()->setReportVariable(QStringLiteral("modelxeid"), QStringLiteral("FVR34"));
        const QString bodyText = body.renderedText();
        QVERIFY2(body.lastError().isEmpty(), qPrintable(body.lastError()));
        // "Thùng kín inox" is the TK01 template description from the catalogue; the component and
        // spec names come from the taoDong component row.
        for (const QString &expected : {QStringLiteral("FVR34"), QStringLiteral("Thùng kín inox"),
                                        QStringLiteral("Sàn thùng"), QStringLiteral("Inox 304 dày 3 ly")})
            QVERIFY2(bodyText.contains(expected), qPrintable(expected + QLatin1String(" missing in:\n") + bodyText));
        QVERIFY(!bodyText.contains(QStringLiteral("FRR90")));
    }
};

QTEST_MAIN(TestBaoGia)
#include "tst_baogia.moc"
