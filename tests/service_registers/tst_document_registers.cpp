// The registers of the service desk over the real database: default rows,
// bound searches with their wildcards, the re-run after a document dialog,
// the commission, vehicle and parts registers.

#include "dv_hosobanvt.h"
#include "dv_hosobaogia.h"
#include "dv_hosodenghidutru.h"
#include "dv_hosodenghitt.h"
#include "dv_hosodexuathoahong.h"
#include "dv_hosonhapkho.h"
#include "dv_hososuachua.h"
#include "dv_hosovtpt.h"
#include "dv_hosoxesuachua.h"
#include "dv_hosoxuatkho.h"
#include "customproxymodel.h"
#include "localerun.h"
#include "registerfixture.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace RegisterFixture;

namespace {

// A register whose document dialog is recorded instead of run; `khiMo` runs
// where the dialog would.
template <class R>
class Ghi : public R
{
public:
    // Holds each key passed to createDialog, in call order. The create button passes an empty
    // QString.
    QStringList keys;
    // Runs inside createDialog, so changes it makes to the database land before the register runs
    // its search again.
    std::function<void()> khiMo;

protected:
    // Records the key and runs khiMo at the moment the real dialog would run. Returning nullptr
    // means the register goes on to its refresh with no dialog shown.
    QDialog *createDialog(const QString &key) override
    {
        keys << key;
        if (khiMo)
            khiMo();
        return nullptr;
    }
};

// These values select the register in tao() and the column in cotSo(). The data rows carry them as
// int because the "loai" column is int.
enum Loai { SoBaoGia, SoSuaChua, SoBanVt, SoNhapKho, SoXuatKho, SoDuTru, SoDeNghiTT, SoDeXuatHH, SoXeSC, SoVtpt };

// Builds each register inside Ghi, so no test that uses it opens a real dialog. The default branch
// covers SoVtpt and any value outside the enum.
std::unique_ptr<DV_HoSoBase> tao(int loai)
{
    switch (loai) {
    case SoBaoGia: return std::make_unique<Ghi<DV_HoSoBaoGia>>();
    case SoSuaChua: return std::make_unique<Ghi<DV_HoSoSuaChua>>();
    case SoBanVt: return std::make_unique<Ghi<DV_HoSoBanVt>>();
    case SoNhapKho: return std::make_unique<Ghi<DV_HoSoNhapKho>>();
    case SoXuatKho: return std::make_unique<Ghi<DV_HoSoXuatKho>>();
    case SoDuTru: return std::make_unique<Ghi<DV_HoSoDeNghiDuTru>>();
    case SoDeNghiTT: return std::make_unique<Ghi<DV_HoSoDeNghiTT>>();
    case SoDeXuatHH: return std::make_unique<Ghi<DV_HoSoDeXuatHoaHong>>();
    case SoXeSC: return std::make_unique<Ghi<DV_HoSoXeSuaChua>>();
    default: return std::make_unique<Ghi<DV_HoSoVtpt>>();
    }
}

// The number column of each register (the plate in the vehicle register, the
// code in the parts register).
int cotSo(int loai)
{
    return loai == SoXeSC || loai == SoVtpt ? 0 : 1;
}

// Types the text into the child named "lineEdit", runs the return-pressed handler, and reads the
// register's number column. The result is sorted so the test does not depend on the order of the
// SQL result.
QStringList timVa(DV_HoSoBase &r, const QString &text, int loai)
{
    r.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
    r.on_lineEdit_returnPressed();
    return sorted(cot(r.queryModel(), cotSo(loai)));
}

} // namespace

// The rows seeded in initTestCase stay for every test function, because no init() clears them. A
// test that adds rows, as rerunAfterDialog does, deletes them again so that later expectations
// hold.
class TestDocumentRegisters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        // TestDb::exec gives the error text, which is empty on success. The third document of each
        // kind is completed, so the searches can show it is left out. 'O''Brien' doubles the quote
        // inside the SQL literal. n1 has no warehouse, x1 keeps leading zeros in its number, and
        // VT3 and VT4 have a NULL group and an empty group.
        QString loi = TestDb::exec({
            // Documents: open ones, a completed one, a name with a quote.
            QStringLiteral("INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, BIEN_SO, TEN_KH, HOAN_TAT, TONG_TIEN) "
                           "VALUES ('b1', 'BG1', '29C-111.11', 'Công ty A', 0, 1650000), ('b2', 'BG2', '51D-222.22', "
                           "'Khách O''Brien', 0, 0), ('b3', 'BG3', '29C-111.99', 'Công ty A', 1, 0)"),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, TEN_KH, HOAN_TAT) VALUES "
                           "('s1', 'SC1', '29C-111.11', 'Công ty A', 0), ('s2', 'SC2', '51D-222.22', 'Khách O''Brien', "
                           "0), ('s3', 'SC3', '29C-111.99', 'Công ty A', 1)"),
            QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, BIEN_SO, TEN_KH, HOAN_TAT) VALUES "
                           "('p1', 'PB1', '29C-111.11', 'Công ty A', 0), ('p2', 'PB2', '51D-222.22', 'Khách O''Brien', "
                           "0), ('p3', 'PB3', '29C-111.99', 'Công ty A', 1)"),
            // Stock: a receipt without a warehouse, one in warehouse 1, an issue.
            QStringLiteral("INSERT INTO KHO (KHOID, TEN) VALUES ('1', 'Kho Gia Lâm')"),
            QStringLiteral("INSERT INTO PHK_NHAP_XUAT (PHIEUNXID, USERNAME, KHOID, SOPHIEUID, SOPHIEUNX, IS_PHIEU_NHAP, "
                           "TEN_NCC, TEN_KH, TONG_TIEN) VALUES ('n1', 'admin', NULL, 'PN1', NULL, 1, 'NCC Việt', "
                           "'Khách nhập', 1000), ('n2', 'admin', '1', 'PN2', NULL, 1, 'NCC Việt', NULL, 2000), "
                           "('x1', 'admin', '1', 'PX1', '000123', 0, NULL, 'Khách xuất', 3000)"),
            // Requests on several dates, one of each completed.
            QStringLiteral("INSERT INTO PHK_DN_DU_TRU (PHKDNDUTRUID, SOPHIEUID, NGAY_LAP, LY_DO, IS_HOAN_TAT, TONG_TIEN) "
                           "VALUES ('d1', 'DT1', '2017-05-15 09:00:00', 'Dầu nhớt', 1, 100), ('d2', 'DT2', "
                           "'2017-07-05 14:30:00', 'Sơn', 0, 200), ('d3', 'DT3', '2017-06-01 08:00:00', 'Lọc', 0, 300)"),
            QStringLiteral("INSERT INTO PHK_DN_THONG_THUONG (PHKDNTTID, SOPHIEUID, NGAY_LAP, LY_DO, IS_HOAN_TAT) VALUES "
                           "('t1', 'TT1', '2017-05-15 09:00:00', 'Má phanh', 1), ('t2', 'TT2', '2017-07-05 14:30:00', "
                           "'Lọc gió', 0), ('t3', 'TT3', '2017-06-01 08:00:00', NULL, 0)"),
            QStringLiteral("INSERT INTO PHIEU_DX_CHI_HOA_HONG (PHIEUDEXUATHHID, SO_PHIEU, KHACH_HANG, PHIEUSUACHUAID, "
                           "NGAY_TAO) VALUES ('h1', 'HH.17060001', 'Nguyễn Văn Hùng', '00012', '2017-06-22 10:00:00'), "
                           "('h2', 'HH.17060002', 'Phạm Thành Công', NULL, '2017-06-23 10:00:00')"),
            QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH1', 'Công ty A')"),
            QStringLiteral("INSERT INTO XE_SUA_CHUA (BIEN_SO, KHID) VALUES ('29C-111.11', 'KH1'), ('51D-222.22', NULL), "
                           "('12345', NULL)"),
            QStringLiteral("INSERT INTO DC_NHOM_DANH_MUC (NHOMDMPTID, MA_NHOM, TEN_NHOM) VALUES ('NH01', 'PT', "
                           "'Phụ tùng'), ('NH02', 'VTS', 'Vật tư sơn')"),
            QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, NHOMDMPTID, TEN_VTPT, TEN_NHOM_DM, DON_GIA_BAN) VALUES "
                           "('VT1', 'NH01', 'Lọc dầu', 'Phụ tùng', 450000), ('VT2', 'NH02', 'Sơn trắng', 'Vật tư sơn', "
                           "320000), ('VT3', NULL, 'Má phanh', NULL, 900000), ('VT4', '', 'Dây curoa', NULL, 1)"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // One table of searches per kind of register.
    void search_data()
    {
        QTest::addColumn<int>("loai");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The three document registers share one layout: so[0] and so[1] are open and so[2] is
        // completed, so each case below is written once for all three.
        const struct
        {
            int loai;
            const char *ten;
            QString so[3];
        } docs[] = {{SoBaoGia, "quotation", {"BG1", "BG2", "BG3"}},
                    {SoSuaChua, "repair order", {"SC1", "SC2", "SC3"}},
                    {SoBanVt, "parts sale", {"PB1", "PB2", "PB3"}}};
        for (const auto &d : docs) {
            const QStringList open{d.so[0], d.so[1]};
            // Each row is named "<kind>: <case>", which keeps row names unique across the three
            // kinds.
            const auto row = [&](const char *c) -> QTestData & { return QTest::addRow("%s: %s", d.ten, c); };
            row("empty gives the open ones") << d.loai << "" << open;
            // The apostrophe is taken as plain text and matches 'Khách O''Brien' only. search()
            // also checks that it leaves no SQL error.
            row("a quote matches itself") << d.loai << "O'Brien" << QStringList{d.so[1]};
            row("% is every open one") << d.loai << "%" << open;
            // "_" stands in for the '-' of 29C-111.11. 29C-111.99 would also match, but it is
            // completed and so drops out.
            row("_ is any one character") << d.loai << "29C_111" << QStringList{d.so[0]};
            row("completed: not by name") << d.loai << "Công ty A" << QStringList{d.so[0]};
            row("completed: not by number") << d.loai << d.so[2] << QStringList();
            row("completed: not by plate") << d.loai << "111.99" << QStringList();
        }
        // PN1 has a NULL warehouse and is still listed, so a missing warehouse does not hide a
        // receipt.
        QTest::newRow("receipts: empty") << int(SoNhapKho) << "" << QStringList{"PN1", "PN2"};
        // 'Khách xuất' belongs to issue x1, so an empty result shows that the receipt register
        // lists receipts only.
        QTest::newRow("receipts: an issue's customer") << int(SoNhapKho) << "Khách xuất" << QStringList();
        // "nhập" matches only the customer 'Khách nhập' of n1. n2 has no customer.
        QTest::newRow("receipts: customer name") << int(SoNhapKho) << "nhập" << QStringList{"PN1"};
        QTest::newRow("receipts: a quote") << int(SoNhapKho) << "'" << QStringList();
        QTest::newRow("issues: empty") << int(SoXuatKho) << "" << QStringList{"PX1"};
        QTest::newRow("issues: customer name") << int(SoXuatKho) << "Khách" << QStringList{"PX1"};
        QTest::newRow("issues: a receipt's number") << int(SoXuatKho) << "PN1" << QStringList();
        QTest::newRow("issues: number") << int(SoXuatKho) << "PX" << QStringList{"PX1"};
        // Unlike the document registers, the reserve register also lists the completed DT1.
        QTest::newRow("reserve: empty lists completed too") << int(SoDuTru) << "" << QStringList{"DT1", "DT2", "DT3"};
        // Dates are matched as text, so "2017-05" is found in DT1's '2017-05-15 09:00:00'.
        QTest::newRow("reserve: part of a date") << int(SoDuTru) << "2017-05" << QStringList{"DT1"};
        QTest::newRow("reserve: reason") << int(SoDuTru) << "Sơn" << QStringList{"DT2"};
        QTest::newRow("ordinary: part of a date") << int(SoDeNghiTT) << "07-05" << QStringList{"TT2"};
        // 'Lọc gió' is TT2's reason. The reserve register searches its reason (row above), but
        // this register does not.
        QTest::newRow("ordinary: a reason is not searched") << int(SoDeNghiTT) << "Lọc gió" << QStringList();
        QTest::newRow("ordinary: _ in a number") << int(SoDeNghiTT) << "T_3" << QStringList{"TT3"};
        QTest::newRow("commission: number") << int(SoDeXuatHH) << "060002" << QStringList{"HH.17060002"};
        QTest::newRow("commission: customer") << int(SoDeXuatHH) << "Hùng" << QStringList{"HH.17060001"};
        QTest::newRow("commission: empty") << int(SoDeXuatHH) << "" << QStringList{"HH.17060001", "HH.17060002"};
        QTest::newRow("vehicles: plate") << int(SoXeSC) << "29C" << QStringList{"29C-111.11"};
        // The owner name comes from KHACH_HANG through KHID. Only 29C-111.11 has an owner, yet the
        // empty search lists the two vehicles without one as well.
        QTest::newRow("vehicles: owner") << int(SoXeSC) << "Công ty" << QStringList{"29C-111.11"};
        QTest::newRow("vehicles: empty lists all") << int(SoXeSC) << "" << QStringList{"12345", "29C-111.11", "51D-222.22"};
        // "VT" matches all four codes, including VT3 with a NULL group and VT4 with an empty one.
        // A search is not limited to one group.
        QTest::newRow("parts: code over all groups") << int(SoVtpt) << "VT" << QStringList{"VT1", "VT2", "VT3", "VT4"};
        QTest::newRow("parts: name") << int(SoVtpt) << "phanh" << QStringList{"VT3"};
        QTest::newRow("parts: a quote") << int(SoVtpt) << "'" << QStringList();
    }

    // Each row runs twice on the same register: first through the return-pressed handler, then
    // through the "pushButton" click. Both runs must give the same numbers. In between, the test
    // checks that the query model holds no SQL error, which matters for the quote rows.
    void search()
    {
        QFETCH(int, loai);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        auto r = tao(loai);
        QCOMPARE(timVa(*r, text, loai), sorted(expected));
        QVERIFY2(!r->queryModel()->lastError().isValid(), qPrintable(r->queryModel()->lastError().text()));
        // "Tìm" runs the same search.
        r->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
        r->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        QCOMPARE(sorted(cot(r->queryModel(), cotSo(loai))), sorted(expected));
    }

    // These registers are built without Ghi, and nothing is searched, so the rows checked here are
    // the ones loaded at construction.
    void defaultRowsAndColumns()
    {
        DV_HoSoSuaChua sc;
        QCOMPARE(sc.windowTitle(), QStringLiteral("Phiêu sửa chữa"));
        QCOMPARE(sorted(cot(sc.queryModel(), 1)), (QStringList{"SC1", "SC2"}));
        auto *view = sc.findChild<QTableView *>(QStringLiteral("tableViewHoSo"));
        QVERIFY(view->isColumnHidden(0));
        QCOMPARE(sc.queryModel()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Tổng tiền"));
        QCOMPARE(view->horizontalHeader()->sectionResizeMode(5), QHeaderView::Stretch);

        // A receipt without a warehouse is listed with an empty name.
        DV_HoSoNhapKho nhap;
        // The row is found by its number, because the order of the receipts is not fixed. Column 4
        // holds the warehouse name.
        const int r = cot(nhap.queryModel(), 1).indexOf(QStringLiteral("PN1"));
        QVERIFY(r >= 0);
        QCOMPARE(nhap.queryModel()->index(r, 4).data().toString(), QString());
        // Digits shown as stored in the issue register.
        DV_HoSoXuatKho xuat;
        // There is only one issue, so proxy row 0 is PX1. '000123' must keep its zeros rather than
        // be shown as a number.
        QCOMPARE(xuat.proxyModel()->index(0, 2).data().toString(), QStringLiteral("000123"));

        // Requests open newest first.
        DV_HoSoDeNghiDuTru dt;
        // The order is compared unsorted and follows NGAY_LAP descending: 07-05, then 06-01, then
        // 05-15.
        QCOMPARE(cot(dt.queryModel(), 1), (QStringList{"DT2", "DT3", "DT1"}));
        DV_HoSoDeNghiTT tt;
        QCOMPARE(cot(tt.queryModel(), 1), (QStringList{"TT2", "TT3", "TT1"}));

        // A refused statement keeps the rows and columns shown, and loses no
        // column set-up for the next one.
        DV_HoSoBaoGia bg;
        auto *bgView = bg.findChild<QTableView *>(QStringLiteral("tableViewHoSo"));
        const int cotTruoc = bg.queryModel()->columnCount();
        const int dongTruoc = bg.queryModel()->rowCount();
        QVERIFY(cotTruoc > 0);
        // runCondition returns false when the statement fails. The model must keep its earlier
        // columns and rows rather than be emptied.
        QVERIFY(!bg.runCondition(QStringLiteral("NO_SUCH_COLUMN = 1")));
        QCOMPARE(bg.queryModel()->columnCount(), cotTruoc);
        QCOMPARE(bg.queryModel()->rowCount(), dongTruoc);
        // The next search must bring back the hidden key column and the header of column 1.
        bg.on_lineEdit_returnPressed();
        QVERIFY(bgView->isColumnHidden(0));
        QCOMPARE(bg.queryModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sô phiếu"));
        // Its total right-aligned as in the other registers.
        QVERIFY(bg.proxyModel()->rowCount() > 0);
        QCOMPARE(bg.proxyModel()->index(0, 7).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // Closing a document dialog runs the search again with its bound values.
    void rerunAfterDialog()
    {
        // A search bound to "29C" finds SC1 only, because SC3 is completed.
        Ghi<DV_HoSoSuaChua> r;
        QCOMPARE(timVa(r, QStringLiteral("29C"), SoSuaChua), QStringList{"SC1"});
        // The hook inserts s4 (29C) and s5 (51D). After the dialog the search runs again with
        // "29C", so SC4 appears and SC5 does not. lastValues() is expected to hold 3 entries.
        r.khiMo = [] {
            TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, HOAN_TAT) "
                                         "VALUES ('s4', 'SC4', '29C-444.44', 0), ('s5', 'SC5', '51D-555.55', 0)")});
        };
        r.findChild<QToolButton *>(QStringLiteral("toolButtonTaoPhieuBg"))->click();
        QCOMPARE(r.keys, QStringList{QString()});
        QCOMPARE(sorted(cot(r.queryModel(), 1)), (QStringList{"SC1", "SC4"}));
        QCOMPARE(r.lastValues().size(), 3);

        r.khiMo = nullptr;
        // The row number is found in the query model and used on the proxy. Clicking column 3
        // still opens the row's key "s4".
        r.on_tableViewHoSo_doubleClicked(r.proxyModel()->index(cot(r.queryModel(), 1).indexOf("SC4"), 3));
        QCOMPARE(r.keys.last(), QStringLiteral("s4"));
        QCOMPARE(sorted(cot(r.queryModel(), 1)), (QStringList{"SC1", "SC4"}));
        // Outside the rows nothing opens.
        r.on_tableViewHoSo_doubleClicked(QModelIndex());
        QCOMPARE(r.keys.size(), 2);
        // Removes both added rows so that the shared rows match the expectations of the other
        // tests.
        TestDb::exec({QStringLiteral("DELETE FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID IN ('s4', 's5')")});
    }

    // The server dropped the connection while the register was open: its
    // refresh after a dialog, and a search, read the rows again on the
    // reopened connection and keep the column set-up.
    void comeBackAfterLostConnection_data()
    {
        QTest::addColumn<int>("loai");
        QTest::newRow("quotations") << int(SoBaoGia);
        QTest::newRow("repair orders") << int(SoSuaChua);
        QTest::newRow("parts sales") << int(SoBanVt);
        QTest::newRow("stock receipts") << int(SoNhapKho);
        QTest::newRow("reserve requests") << int(SoDuTru);
        QTest::newRow("commission proposals") << int(SoDeXuatHH);
        QTest::newRow("vehicles") << int(SoXeSC);
    }

    // Before the connection is killed, the test records the numbers, the header of column 1 and
    // whether the key column is hidden. killSession() returns an empty string on success.
    void comeBackAfterLostConnection()
    {
        QFETCH(int, loai);
        auto r = tao(loai);
        r->on_lineEdit_returnPressed();
        const QStringList truoc = sorted(cot(r->queryModel(), cotSo(loai)));
        QVERIFY(!truoc.isEmpty());
        const QString tieuDe = r->queryModel()->headerData(1, Qt::Horizontal).toString();
        auto *view = r->findChild<QTableView *>(QStringLiteral("tableViewHoSo"));
        const bool anKhoa = view->isColumnHidden(0);

        QCOMPARE(TestDb::killSession(), QString());
        // The create button goes through Ghi's createDialog, and the refresh after it must run on
        // the reopened connection.
        r->findChild<QToolButton *>(QStringLiteral("toolButtonTaoPhieuBg"))->click();
        QCOMPARE(sorted(cot(r->queryModel(), cotSo(loai))), truoc);
        QCOMPARE(r->queryModel()->headerData(1, Qt::Horizontal).toString(), tieuDe);
        QCOMPARE(view->isColumnHidden(0), anKhoa);

        QCOMPARE(TestDb::killSession(), QString());
        // After a second kill, an empty search must give the same rows as before.
        QCOMPARE(timVa(*r, QString(), loai), truoc);
    }

    // The double-click on row 0 opens h2, the only row that "Phạm" leaves, by its key.
    void commissionRegisterOpensProposals()
    {
        Ghi<DV_HoSoDeXuatHoaHong> r;
        QCOMPARE(timVa(r, QStringLiteral("Phạm"), SoDeXuatHH), QStringList{"HH.17060002"});
        r.on_tableViewHoSo_doubleClicked(r.proxyModel()->index(0, 1));
        QCOMPARE(r.keys, QStringList{"h2"});
        // Column 2 as stored; the creation date on the right.
        r.on_lineEdit_returnPressed();
        // After the search for "Hùng", row 0 is h1. Its column 2 shows '00012' with the zeros
        // kept.
        timVa(r, QStringLiteral("Hùng"), SoDeXuatHH);
        QCOMPARE(r.proxyModel()->index(0, 2).data().toString(), QStringLiteral("00012"));
        QCOMPARE(r.proxyModel()->index(0, 7).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void moneyGroupedAsTheMachine_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("shown");
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QStringLiteral("1,650,000");
        QTest::newRow("vi_VN.UTF-8") << QByteArray("vi_VN.UTF-8") << QStringLiteral("1.650.000");
    }
    // A register's money column is grouped as the machine groups money, as
    // the totals and prints are: dots on the firm's Vietnamese machines.
    void moneyGroupedAsTheMachine()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, shown);
        TORVO_UNDER_LOCALE(lang);
        DV_HoSoBaoGia bg;
        const int r = cot(bg.queryModel(), 1).indexOf(QStringLiteral("BG1"));
        QVERIFY(r >= 0);
        QCOMPARE(bg.queryModel()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Tổng tiền"));
        // The shown text follows the locale's grouping, e.g. 1,650,000 or 1.650.000.
        QCOMPARE(bg.proxyModel()->index(r, 7).data().toString(), shown);
        // The edit role still gives the plain number 1650000, so the grouping affects display
        // only.
        QCOMPARE(bg.proxyModel()->index(r, 7).data(Qt::EditRole).toLongLong(), 1650000LL);
    }

    // The parts register opens empty until a group is double-clicked.
    void partsRegisterByGroup()
    {
        Ghi<DV_HoSoVtpt> r;
        QCOMPARE(r.queryModel()->rowCount(), 0);
        auto *list = r.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(list);
        // The list shows column 2 of the group model. Groups are found by their id in column 0.
        QCOMPARE(list->modelColumn(), 2);
        const QStringList nhom = cot(r.groupModel(), 0);
        r.on_listView_doubleClicked(r.groupModel()->index(nhom.indexOf("NH01"), 2));
        // NH01 holds only VT1. VT3 and VT4, which have no group, are shown under no group.
        QCOMPARE(cot(r.queryModel(), 0), QStringList{"VT1"});
        QCOMPARE(r.queryModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tên danh mục"));
        // The price in column 3 is formatted with the current QLocale.
        QCOMPARE(r.proxyModel()->index(0, 3).data().toString(), QLocale().toString(450000));
        r.on_listView_doubleClicked(r.groupModel()->index(nhom.indexOf("NH02"), 2));
        QCOMPARE(cot(r.queryModel(), 0), QStringList{"VT2"});
        // Opening VT2 records its key, and the register stays on group NH02.
        r.on_tableViewHoSo_doubleClicked(r.proxyModel()->index(0, 1));
        QCOMPARE(r.keys, QStringList{"VT2"});
        QCOMPARE(cot(r.queryModel(), 0), QStringList{"VT2"});
    }
};

// QTEST_MAIN builds an application object, which the registers need as widgets. The totals test
// needs none and uses QTEST_APPLESS_MAIN.
QTEST_MAIN(TestDocumentRegisters)
#include "tst_document_registers.moc"
