// The provisional-issue / customer-credit dialog and the stock issue form
// over the real database: the two marks, the stock test, the material half,
// the parts-sale date, grouped parts, an unknown number, a failing second
// write, the grouped statements under ONLY_FULL_GROUP_BY, and the issue's
// takeover, save, order mark and reopening.

#include "dv_phieuxuat.h"
#include "dv_xuattamnokhach.h"
#include "noticerecorder.h"
#include "phknhapxuatmodel.h"
#include "recordfixture.h"
#include "testdb.h"
#include "thamso.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

namespace {

// Primary keys of the seeded repair order and parts-sale order. They are compared with model cells
// and bound into queries, while the dialogs are given the numbers SC26120001 and PB26120001.
const QString kSC = QStringLiteral("sc000000-0000-0000-0000-000000000001");
const QString kPB = QStringLiteral("pb000000-0000-0000-0000-000000000001");

QVariant giaTri(const QString &sql, const QVariantList &values = {})
{
    return TestFixture::giaTri(sql, values);
}

// Finds a child widget by object name and returns null when none of that type has the name. The
// tests dereference the result directly, so the names must match the forms.
template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

// "tam/no" of a part's line(s) on a table.
QString dau(const char *bang, const char *cotPhieu, const QString &phieu, const char *vtpt)
{
    // The table and key column are pasted in as text, and only the order key and part are bound.
    // Each matching line gives "IS_TAM_XUAT/IS_NO_KHACH" as ints, joined by spaces in result
    // order, e.g. "1/0 1/0" for VT1's two repair lines. A failed query or no lines gives an empty
    // string.
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT IS_TAM_XUAT, IS_NO_KHACH FROM %1 WHERE %2 = ? AND VTPTID = ?")
                  .arg(QLatin1String(bang), QLatin1String(cotPhieu)));
    q.addBindValue(phieu);
    q.addBindValue(QLatin1String(vtpt));
    QStringList out;
    if (q.exec())
        while (q.next())
            out << QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
    return out.join(QLatin1Char(' '));
}

// Returns the first row whose column 0 is the part. When the model has at least 9 columns, that
// row's column 8 must also differ from vatTu, which separates a part listed both as a parts line
// and as a material line. Returns -1 when nothing matches.
int dongCua(QSqlQueryModel *m, const QString &vtpt, bool vatTu = false)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == vtpt && (m->columnCount() < 9 || m->index(r, 8).data().toBool() != vatTu))
            return r;
    return -1;
}

} // namespace

// Each slot runs on data reseeded by init(). Dialogs are driven through child widgets found by
// object name and through slots invoked by name, and results are read back from the database.
class TestStockIssue : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: the user kho1 logged in here is whom later issues are counted under, and VAT 8 is
    // what column 7 of the issue lines reads back.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        thamSo->VAT = 8;
        TestFixture::dangNhap(QStringLiteral("kho1"), QStringLiteral("Thủ Kho"), false);
    }

    void init()
    {
        // Every test starts from the same data: the listed tables are emptied and reseeded, and
        // the first error stops the seeding and fails the test.
        QString loi = TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA_VT_DS", "PHIEU_BAN_VT",
                                     "PHIEU_BAN_VT_CHI_TIET", "DC_DANH_MUC_VTPT", "TON_KHO", "KHO", "DC_NGHIEP_VU",
                                     "KHACH_HANG", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET", "PHIEN_BAN_PHIEU",
                                     "DAU_LUU"});
        if (loi.isEmpty())
            loi = TestDb::exec({
                QStringLiteral("INSERT INTO KHO (KHOID, TEN, VI_TRI) VALUES ('1', 'Kho chính', 'Kho 1'), "
                               "('2', 'Kho sơn', 'Kho 2')"),
                QStringLiteral("INSERT INTO DC_NGHIEP_VU (NGHIEPVUID, TEN_NGHIEP_VU) VALUES ('NV1', 'Xuất sửa chữa'), "
                               "('NV2', 'Xuất bán')"),
                QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, DIEN_THOAI, MAIL) VALUES "
                               "('KH1', 'Khách Một', '1 Lê Lợi', '0241', 'a@x.vn'), ('KH2', 'Khách Hai', '2 Huế', "
                               "'0242', 'b@x.vn')"),
                QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN) VALUES "
                               "('VT1', 'Lọc dầu', 'Cái', 100000), ('VT2', 'Sơn', 'Lít', 200000), "
                               "('VT3', 'Má phanh', 'Bộ', 300000), ('VT4', 'Gioăng', 'Cái', 1000)"),
                QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES "
                               "('VT1', '1', 10, 'A1'), ('VT2', '1', 10, 'B1'), ('VT3', '1', 1, 'C1'), "
                               "('VT4', '2', 50, 'D1')"),
                // Repair order: a parts line of VT1 twice, VT4 (not in warehouse 1),
                // a material line of VT2; a parts-sale order with VT1 and VT3.
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, KHID, TEN_KH, TEN_CVDV, "
                               "DA_XUAT_KHO) VALUES ('%1', 'SC26120001', 'KH1', 'Khách Một', 'Cố Vấn', 0)")
                    .arg(kSC),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, VTPTID, "
                               "TEN_VTPT, SL_YEU_CAU) VALUES ('g1', '%1', 'VT1', 'Lọc dầu', 2), ('g2', '%1', 'VT1', "
                               "'Lọc dầu', 2), ('g3', '%1', 'VT4', 'Gioăng', 1)")
                    .arg(kSC),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, TEN_VTPT, "
                               "SO_LUONG) VALUES ('d1', '%1', 'VT2', 'Sơn', 3)")
                    .arg(kSC),
                QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, KHID, TEN_KH, DA_XUAT_KHO) VALUES "
                               "('%1', 'PB26120001', 'KH2', 'Khách Hai', 0)")
                    .arg(kPB),
                QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, SL_YEU_CAU) VALUES "
                               "('%1', 'VT1', 'Lọc dầu', 1), ('%1', 'VT3', 'Má phanh', 2)")
                    .arg(kPB),
            });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void cleanup()
    {
        // A trigger or session sql_mode left by one test would otherwise carry into the next; IF
        // EXISTS keeps this harmless when a test made none.
        TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS hong_dau"), QStringLiteral("DROP TRIGGER IF EXISTS hong_nx"),
                      QStringLiteral("SET SESSION sql_mode = @@GLOBAL.sql_mode")});
    }

    void creditMarks()
    {
        NoticeRecorder boxes;
        // An empty key opens the dialog for a new entry, as the "Thêm" button text confirms.
        DV_XuatTamNoKhach dlg{QString()};
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Tạm nợ khách"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));
        auto *so = con<QLineEdit>(&dlg, "lineEditMaPhieu");
        so->setText(QStringLiteral("SC26120001"));
        // The handler is reached by name through the meta-object, as a Return press would reach
        // it.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaPhieu_returnPressed"));
        auto *m = qobject_cast<QSqlQueryModel *>(con<QTableView>(&dlg, "tableView")->model());
        // VT1 once for its two lines, VT2 from the materials, VT4 not listed.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenkh")->text(), QStringLiteral("Khách Một"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaPhieuCoVanDV")->text(), QStringLiteral("Cố Vấn"));
        // Calls the dialog's checkbox handler with the row found by dongCua and a column. The
        // checks after each call show that column 5 sets the provisional mark and column 6 the
        // credit mark.
        const auto bam = [&](const QString &vtpt, int cot, bool vatTu = false) {
            QMetaObject::invokeMethod(&dlg, "nhanDuLieuTuCheckBox", Q_ARG(int, dongCua(m, vtpt, vatTu)), Q_ARG(int, cot));
        };
        bam("VT1", 5);
        QCOMPARE(dau("PHIEU_SUA_CHUA_VTPT_GC", "PHIEUSUACHUAID", kSC, "VT1"), QStringLiteral("1/0 1/0"));
        QVERIFY(m->index(dongCua(m, "VT1"), 5).data().toBool());
        // The two marks exclude each other: ticking credit clears provisional on both VT1 lines,
        // and ticking provisional again restores "1/0" on both.
        bam("VT1", 6);
        QCOMPARE(dau("PHIEU_SUA_CHUA_VTPT_GC", "PHIEUSUACHUAID", kSC, "VT1"), QStringLiteral("0/1 0/1"));
        bam("VT1", 5);
        QCOMPARE(dau("PHIEU_SUA_CHUA_VTPT_GC", "PHIEUSUACHUAID", kSC, "VT1"), QStringLiteral("1/0 1/0"));
        // The material row changes the material table only.
        bam("VT2", 5, true);
        QCOMPARE(dau("PHIEU_SUA_CHUA_VT_DS", "PHIEUSUACHUAID", kSC, "VT2"), QStringLiteral("1/0"));
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_VTPT_GC WHERE VTPTID = 'VT2'")).toInt(), 0);

        // An unknown number: warning, the order on screen keeps taking ticks.
        so->setText(QStringLiteral("XX"));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaPhieu_returnPressed"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Không tìm thấy phiếu|Chúng tôi không thể tìm thấy phiếu XX. "
                                                           "Xin hãy kiểm tra lại")});
        // After the failed lookup, ticks still apply to the repair order shown before, so VT2's
        // material line moves to credit.
        bam("VT2", 6, true);
        QCOMPARE(dau("PHIEU_SUA_CHUA_VT_DS", "PHIEUSUACHUAID", kSC, "VT2"), QStringLiteral("0/1"));

        // Parts sale: stock 1 below the 2 asked for VT3 blocks the provisional
        // mark both ways; credit still clears it. Any tick stamps today.
        so->setText(QStringLiteral("PB26120001"));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaPhieu_returnPressed"));
        QCOMPARE(m->rowCount(), 2);
        // VT3 has 1 in stock against 2 asked, so the provisional tick writes nothing.
        bam("VT3", 5);
        QCOMPARE(dau("PHIEU_BAN_VT_CHI_TIET", "PHIEUBANVTID", kPB, "VT3"), QStringLiteral("0/0"));
        // The mark is set directly and the order reloaded, so the next tick starts from "1/0".
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT_CHI_TIET SET IS_TAM_XUAT = 1 WHERE VTPTID = 'VT3'")})
                    .isEmpty());
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaPhieu_returnPressed"));
        // The same shortage keeps the mark from being cleared: it stays "1/0", and since nothing
        // changed no date is stamped.
        bam("VT3", 5);
        QCOMPARE(dau("PHIEU_BAN_VT_CHI_TIET", "PHIEUBANVTID", kPB, "VT3"), QStringLiteral("1/0"));
        QVERIFY(giaTri(QStringLiteral("SELECT NGAY_TAM_XUAT FROM PHIEU_BAN_VT_CHI_TIET WHERE VTPTID = 'VT3'")).isNull());
        // Stock does not hold back credit: VT3 moves to "0/1" and gets today's date.
        bam("VT3", 6);
        QCOMPARE(dau("PHIEU_BAN_VT_CHI_TIET", "PHIEUBANVTID", kPB, "VT3"), QStringLiteral("0/1"));
        QCOMPARE(giaTri(QStringLiteral("SELECT NGAY_TAM_XUAT FROM PHIEU_BAN_VT_CHI_TIET WHERE VTPTID = 'VT3'")).toDate(),
                 QDate::currentDate());
        bam("VT1", 6);
        QCOMPARE(giaTri(QStringLiteral("SELECT NGAY_TAM_XUAT FROM PHIEU_BAN_VT_CHI_TIET WHERE VTPTID = 'VT1'")).toDate(),
                 QDate::currentDate());

        // A second write made to fail leaves the first undone, and the clerk
        // is told in one box.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_dau BEFORE UPDATE ON PHIEU_BAN_VT_CHI_TIET FOR EACH ROW "
                                             "IF NEW.IS_TAM_XUAT = OLD.IS_TAM_XUAT THEN SIGNAL SQLSTATE '45000' SET "
                                             "MESSAGE_TEXT = 'hong'; END IF")})
                    .isEmpty());
        // The trigger rejects any update that leaves IS_TAM_XUAT unchanged, so a write that
        // touches only other columns fails. VT1 still reading "0/1" shows that the change that did
        // pass was undone with it.
        bam("VT1", 5);
        QCOMPARE(dau("PHIEU_BAN_VT_CHI_TIET", "PHIEUBANVTID", kPB, "VT1"), QStringLiteral("0/1"));
        // Two notices in all: the earlier unknown-number warning and this one, titled with the
        // dialog's name and naming the part.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Tạm nợ khách"));
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Chưa đánh dấu được phụ tùng VT1: ")),
                 qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
    }

    void groupedStatementsUnderFullGroupBy()
    {
        // With every parts line and parts-sale line marked provisional, both the credit dialog and
        // the issue form list lines to compare.
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA_VTPT_GC SET IS_TAM_XUAT = 1"),
                              QStringLiteral("UPDATE PHIEU_BAN_VT_CHI_TIET SET IS_TAM_XUAT = 1")})
                    .isEmpty());
        // ketQua[0] is filled under the session's usual mode and ketQua[1] with ONLY_FULL_GROUP_BY
        // added; cleanup() restores the mode afterwards.
        QStringList ketQua[2];
        for (int lan = 0; lan < 2; ++lan) {
            if (lan == 1)
                QVERIFY(TestDb::exec({QStringLiteral("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, "
                                                     "',ONLY_FULL_GROUP_BY')")})
                            .isEmpty());
            NoticeRecorder boxes;
            for (const QString &so : {QStringLiteral("SC26120001"), QStringLiteral("PB26120001")}) {
                DV_XuatTamNoKhach dlg{QString()};
                con<QLineEdit>(&dlg, "lineEditMaPhieu")->setText(so);
                QMetaObject::invokeMethod(&dlg, "on_lineEditMaPhieu_returnPressed");
                QAbstractItemModel *m = con<QTableView>(&dlg, "tableView")->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    ketQua[lan] << so + m->index(r, 0).data().toString() + m->index(r, 5).data().toString();
            }
            for (int k = 0; k < 2; ++k) {
                DV_PhieuXuat dlg{QString()};
                auto *ds = con<QComboBox>(&dlg, "comboBoxDsPhieuDeNghi");
                // Choosing an order in the issue form's combo loads its lines; each entry joins k
                // with columns 3 and 6 of a row.
                ds->setCurrentIndex(ds->findText(k == 0 ? QStringLiteral("SC26120001") : QStringLiteral("PB26120001")));
                QAbstractItemModel *m = con<QTableView>(&dlg, "tableView")->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    ketQua[lan] << QString::number(k) + m->index(r, 3).data().toString()
                                       + m->index(r, 6).data().toString();
            }
        }
        // 2 + 2 + 1 + 2 = 7. The credit dialog gives two rows for each order. The issue form gives
        // VT1's two repair lines as one row, since VT4 has no stock in warehouse 1 and the
        // material line is unmarked, plus the parts sale's VT1 and VT3.
        QCOMPARE(ketQua[0].size(), 2 + 2 + 1 + 2);
        // Equal lists show the grouped statements return the same rows under the stricter mode
        // instead of failing or changing.
        QCOMPARE(ketQua[1], ketQua[0]);
    }

    void issueFromRepairOrder()
    {
        // VT1 and VT4 repair lines, the material line and the parts-sale VT1 line become
        // provisional; VT3 does not, so the parts sale yields one line.
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA_VTPT_GC SET IS_TAM_XUAT = 1 WHERE VTPTID IN "
                                             "('VT1', 'VT4')"),
                              QStringLiteral("UPDATE PHIEU_SUA_CHUA_VT_DS SET IS_TAM_XUAT = 1"),
                              QStringLiteral("UPDATE PHIEU_BAN_VT_CHI_TIET SET IS_TAM_XUAT = 1 WHERE VTPTID = 'VT1'")})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuXuat dlg{QString()};
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Phiếu xuất"));
        auto *ds = con<QComboBox>(&dlg, "comboBoxDsPhieuDeNghi");
        // The combo lists both unissued orders with none chosen, so the line model starts empty.
        QCOMPARE(ds->currentIndex(), -1);
        QCOMPARE(ds->count(), 2);
        auto *m = qobject_cast<PHKNhapXuatModel *>(con<QTableView>(&dlg, "tableView")->model());
        QCOMPARE(m->rowCount(), 0);
        // Warehouse and operation are chosen before any order.
        con<QComboBox>(&dlg, "comboBoxKho")->setCurrentIndex(0);
        con<QComboBox>(&dlg, "comboBoxNghiepVu")->setCurrentIndex(1);
        // A parts-sale order first, then the repair order replaces it.
        ds->setCurrentIndex(ds->findText(QStringLiteral("PB26120001")));
        // The parts-sale line puts its order key in column 1 and leaves column 0 and the date in
        // column 13 null.
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, 1).data().toString(), kPB);
        QVERIFY(m->index(0, 0).data().isNull());
        QVERIFY(m->index(0, 13).data().isNull());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenkh")->text(), QStringLiteral("Khách Hai"));
        ds->setCurrentIndex(ds->findText(QStringLiteral("SC26120001")));
        // Choosing the repair order replaces the lines and customer fields rather than adding to
        // them.
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenkh")->text(), QStringLiteral("Khách Một"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaKh")->text(), QStringLiteral("KH1"));
        // VT1 (two lines, one row) and the material VT2; VT4 has no stock row in warehouse 1.
        QCOMPARE(m->rowCount(), 2);
        // Each line gets the order key, today's date, true in column 18, warehouse "1", VAT 8 from
        // thamSo and the issue's own key from maPhieu().
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(m->index(r, 0).data().toString(), kSC);
            QCOMPARE(m->index(r, 13).data().toDate(), QDate::currentDate());
            QCOMPARE(m->index(r, 18).data().toBool(), true);
            QCOMPARE(m->index(r, 21).data().toString(), QStringLiteral("1"));
            QCOMPARE(m->index(r, 7).data().toDouble(), 8.0);
            QCOMPARE(m->index(r, 10).data().toString(), dlg.maPhieu());
        }
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("VT1"));
        // VT1's two lines of 2 show as one row of 2, at the catalogue price 100000.
        QCOMPARE(m->index(0, 6).data().toDouble(), 2.0);
        QCOMPARE(m->index(0, 8).data().toLongLong(), 100000LL);
        QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("VT2"));
        QCOMPARE(m->index(1, 6).data().toDouble(), 3.0);

        // A line insert that fails stores nothing of the issue (header, lines,
        // the order's mark) until the lines can be stored with it.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_nx BEFORE INSERT ON PHK_NHAP_XUAT_CHI_TIET FOR EACH "
                                             "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'hong'")})
                    .isEmpty());
        con<QTextEdit>(&dlg, "textEditGhiChu")->setPlainText(QStringLiteral("Xuất cho xe"));
        // The save is invoked by name, as a click would trigger it.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi thêm mới"));
        const QString key = dlg.maPhieu();
        // No header exists under the dialog's key and the repair order is not marked issued, while
        // both rows stay on screen for another try.
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHK_NHAP_XUAT WHERE PHIEUNXID = ?"), {key}).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT DA_XUAT_KHO FROM PHIEU_SUA_CHUA")).toInt(), 0);
        QCOMPARE(m->rowCount(), 2);
        QVERIFY(TestDb::exec({QStringLiteral("DROP TRIGGER hong_nx")}).isEmpty());
        // With the trigger gone, the same dialog saves under the same key with no new notice. Both
        // lines are stored and the repair order is marked; the parts-sale order, chosen and then
        // replaced, stays unmarked.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHK_NHAP_XUAT_CHI_TIET WHERE PHIEUNXID = ?"), {key}).toInt(),
                 2);
        QCOMPARE(giaTri(QStringLiteral("SELECT DA_XUAT_KHO FROM PHIEU_SUA_CHUA")).toInt(), 1);
        QCOMPARE(giaTri(QStringLiteral("SELECT DA_XUAT_KHO FROM PHIEU_BAN_VT")).toInt(), 0);
        // The stored issue records the number of the order it came from, and the form shows an
        // issue number beginning "PX.".
        QCOMPARE(giaTri(QStringLiteral("SELECT SOPHIEUNX FROM PHK_NHAP_XUAT")).toString(), QStringLiteral("SC26120001"));
        QVERIFY(con<QLineEdit>(&dlg, "lineEditMaPhieu")->text().startsWith(QStringLiteral("PX.")));
        // After the first save the order combo does nothing.
        ds->setCurrentIndex(ds->findText(QStringLiteral("PB26120001")));
        QCOMPARE(m->rowCount(), 2);

        // Reopened: header fields and lines, no order chosen; the order left the list.
        DV_PhieuXuat lai(key);
        // Opening by key puts the dialog in update mode and reloads the fields saved above. The
        // order list now holds one entry, the repair order no longer being in it.
        QCOMPARE(con<QPushButton>(&lai, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        QCOMPARE(con<QLineEdit>(&lai, "lineEditMaPhieu")->text(), con<QLineEdit>(&dlg, "lineEditMaPhieu")->text());
        QCOMPARE(con<QLineEdit>(&lai, "lineEditTenkh")->text(), QStringLiteral("Khách Một"));
        QCOMPARE(con<QTextEdit>(&lai, "textEditGhiChu")->toPlainText(), QStringLiteral("Xuất cho xe"));
        QCOMPARE(con<QComboBox>(&lai, "comboBoxKho")->currentIndex(), 0);
        QCOMPARE(con<QComboBox>(&lai, "comboBoxNghiepVu")->currentIndex(), 1);
        QCOMPARE(con<QDateEdit>(&lai, "dateEdit")->date(), QDate::currentDate());
        QCOMPARE(con<QTableView>(&lai, "tableView")->model()->rowCount(), 2);
        QCOMPARE(con<QComboBox>(&lai, "comboBoxDsPhieuDeNghi")->currentIndex(), -1);
        QCOMPARE(con<QComboBox>(&lai, "comboBoxDsPhieuDeNghi")->count(), 1);
    }

    void operations_data()
    {
        // Each row gives the operation rows to insert into DC_NGHIEP_VU and the text the operation
        // combo should start on. An empty text means no item is current.
        QTest::addColumn<QString>("dsNghiepVu");
        QTest::addColumn<QString>("batDau");
        QTest::newRow("purchase first") << "('A', 'Nhập mua hàng'), ('B', 'Xuất sửa chữa'), ('C', 'Xuất bán')"
                                        << "Xuất sửa chữa";
        QTest::newRow("transfer before the issue") << "('A', 'Nhập mua hàng'), ('B', 'Chuyển kho'), ('C', 'Xuất bán')"
                                                   << "Xuất bán";
        QTest::newRow("no issue operation") << "('A', 'Nhập mua hàng'), ('B', 'Chuyển kho')" << "Chuyển kho";
        QTest::newRow("only a receipt") << "('A', 'Nhập mua hàng'), ('B', 'nhập trả lại')" << "";
    }

    // A new issue starts on an issue operation, never on the purchase
    // receipt the list begins with; an issue is never stored with a receipt
    // operation: the save says so and writes nothing.
    void operations()
    {
        QFETCH(QString, dsNghiepVu);
        QFETCH(QString, batDau);
        // Only the operation list is replaced per row; the rest of init()'s data stays.
        QVERIFY(TestDb::exec({QStringLiteral("DELETE FROM DC_NGHIEP_VU"),
                              QStringLiteral("INSERT INTO DC_NGHIEP_VU (NGHIEPVUID, TEN_NGHIEP_VU) VALUES ") + dsNghiepVu})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuXuat dlg{QString()};
        auto *nv = con<QComboBox>(&dlg, "comboBoxNghiepVu");
        QCOMPARE(nv->currentText(), batDau);
        // One combo item per inserted row, counted by the opening parentheses in the VALUES text.
        QCOMPARE(nv->count(), dsNghiepVu.count(QLatin1Char('(')));
        // Index 0 is 'Nhập mua hàng' in every row, so the first save always tries the purchase
        // receipt.
        nv->setCurrentIndex(0);
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        // One notice naming the rejected operation, no header written, and the button still reads
        // "Thêm", so the dialog stays in add mode.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Nghiệp vụ không hợp lệ"));
        QVERIFY(boxes.lastText().contains(QStringLiteral("Nhập mua hàng")));
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHK_NHAP_XUAT")).toInt(), 0);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));
        if (batDau.isEmpty())
            return;
        // Switching to the starting operation lets the same dialog save: the notice count stays 1,
        // and the stored operation's name equals batDau.
        nv->setCurrentIndex(nv->findText(batDau));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.count(), 1);
        const QString key = dlg.maPhieu();
        QCOMPARE(giaTri(QStringLiteral("SELECT TEN_NGHIEP_VU FROM PHK_NHAP_XUAT JOIN DC_NGHIEP_VU USING (NGHIEPVUID) "
                                       "WHERE PHIEUNXID = ?"),
                        {key})
                     .toString(),
                 batDau);
        // A stored issue cannot be changed to a receipt operation either.
        nv->setCurrentIndex(0);
        // Going back to index 0 on the stored issue gives a second notice, and the stored
        // NGHIEPVUID still matches batDau.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Nghiệp vụ không hợp lệ"));
        QCOMPARE(giaTri(QStringLiteral("SELECT NGHIEPVUID FROM PHK_NHAP_XUAT WHERE PHIEUNXID = ?"), {key}).toString(),
                 giaTri(QStringLiteral("SELECT NGHIEPVUID FROM DC_NGHIEP_VU WHERE TEN_NGHIEP_VU = ?"), {batDau})
                     .toString());
    }

    // An order chosen, then another that is gone by the time it is chosen
    // (deleted since the list was read): the issue's save marks neither and
    // takes no order's version; the one chosen first is left as it was.
    void orderGoneBeforeItIsChosen()
    {
        NoticeRecorder boxes;
        DV_PhieuXuat dlg{QString()};
        auto *ds = con<QComboBox>(&dlg, "comboBoxDsPhieuDeNghi");
        // The parts-sale order is chosen first, and its lines stay in the form only until the
        // second choice.
        ds->setCurrentIndex(ds->findText(QStringLiteral("PB26120001")));
        // The repair order and its lines are deleted while its number is still listed in the
        // combo.
        QVERIFY(TestDb::exec({QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_VTPT_GC"),
                              QStringLiteral("DELETE FROM PHIEU_SUA_CHUA_VT_DS"),
                              QStringLiteral("DELETE FROM PHIEU_SUA_CHUA")})
                    .isEmpty());
        ds->setCurrentIndex(ds->findText(QStringLiteral("SC26120001")));
        // The save succeeds without a notice and writes the header. Still, the parts-sale order is
        // not marked issued, and no PHIEN_BAN_PHIEU row is keyed by it.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHK_NHAP_XUAT")).toInt(), 1);
        QCOMPARE(giaTri(QStringLiteral("SELECT DA_XUAT_KHO FROM PHIEU_BAN_VT")).toInt(), 0);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEN_BAN_PHIEU WHERE KHOA = ?"), {kPB}).toInt(), 0);
    }

    void issueWithoutLinesAndWithoutOrder()
    {
        NoticeRecorder boxes;
        {
            // The parts-sale order has no provisionally issued line: no lines, still marked.
            DV_PhieuXuat dlg{QString()};
            auto *ds = con<QComboBox>(&dlg, "comboBoxDsPhieuDeNghi");
            // No line of the parts-sale order is provisional after init(), so choosing it loads no
            // rows. Saving still marks the order issued.
            ds->setCurrentIndex(ds->findText(QStringLiteral("PB26120001")));
            QCOMPARE(con<QTableView>(&dlg, "tableView")->model()->rowCount(), 0);
            QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
            QCOMPARE(giaTri(QStringLiteral("SELECT DA_XUAT_KHO FROM PHIEU_BAN_VT")).toInt(), 1);
        }
        {
            // The same user's second issue, without an order: saved, nothing marked.
            DV_PhieuXuat dlg{QString()};
            QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
            // Both issues count under kho1, the user logged in by initTestCase. The second has no
            // order number and marks no order.
            QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHK_NHAP_XUAT WHERE USERNAME = 'kho1'")).toInt(), 2);
            QCOMPARE(giaTri(QStringLiteral("SELECT DA_XUAT_KHO FROM PHIEU_SUA_CHUA")).toInt(), 0);
            QVERIFY(giaTri(QStringLiteral("SELECT SOPHIEUNX FROM PHK_NHAP_XUAT WHERE PHIEUNXID = ?"), {dlg.maPhieu()})
                        .isNull());
        }
        // Neither save raised a notice.
        QCOMPARE(boxes.texts(), QStringList());
    }
};

QTEST_MAIN(TestStockIssue)
#include "tst_stock_issue.moc"
