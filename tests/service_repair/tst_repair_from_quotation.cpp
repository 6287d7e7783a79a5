// A repair order made from a service quotation: the header it takes over,
// the six tabs' lines, the quotation's prices kept on parts and materials,
// labour re-priced, a quoted part without a stock row, a quotation without
// lines, its commission, unsaved quotation edits, and a second conversion.

#include "dv_phieusc.h"
#include "noticerecorder.h"
#include "phieubaogia.h"
#include "repairfixture.h"
#include "tabvtptgcmodel.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace RepairFixture;

namespace {

const QString kQ = QStringLiteral("qqqqqqqq-0000-0000-0000-00000000000q");

// Reads one column of one repair order by its key. The column name is spliced into the SQL text
// and only the key is bound, so `cot` must be a column name written in the test.
QVariant cotPhieu(const QString &cot, const QString &phieu)
{
    return giaTri(QStringLiteral("SELECT %1 FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?").arg(cot), {phieu});
}

// Inserts only the quotation header, with no lines; each test adds the lines it needs. It returns
// TestDb::exec's text, which the callers require to be empty. The header's TONG_TIEN of 1,650,000
// is above the 1,000,000 minimum set in initTestCase, and it carries a commission of 60,000
// actually paid and 75,000 possible, with CO_CHI_HH and DA_CHI_HH both set to 1.
QString baoGia()
{
    return TestDb::exec(
        {QStringLiteral("INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, LOAICONGVIECID, KHID, BIEN_SO, NHANVIENID, "
                        "TEN_LOAI_CV, PHIEU_DX_CHI_HH, SO_KM_CU, SO_KM_MOI, TONG_TIEN, LOI_NHUAN, YEU_CAU_KH, "
                        "NGAY_BAO_GIA, HOA_HONG_THUC_CHI, HOA_HONG_CO_THE, CO_CHI_HH, TEN_KH, DIA_CHI_KH, DIEN_THOAI_KH, "
                        "FAX_KH, MST_KH, TEN_NLH, DIEN_THOAI_NLH, LUU_Y, EMAIL_KH, DA_CHI_HH) VALUES ('%1', 'BG1', "
                        "'LCV02', 'KH1', '%2', 'NV7', 'Sửa chữa chung', 'DX9', 1000, 2000, 1650000, 600000, 'Kêu máy', "
                        "'2017-07-03', 60000, 75000, 1, 'Khách Q', 'Địa chỉ Q', '0903', '0904', '0105', 'Chị Q', '0905', "
                        "'Lưu ý', 'q@x.vn', 1)")
             .arg(kQ, QString::fromUtf8(kPlate))});
}

} // namespace

class TestRepairFromQuotation : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class. The thamSo values set here hold for both tests.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE = 5;
        // This is the threshold the commission checks turn on. The 954,458 of copied lines falls
        // below it and gets no commission, while the bare quotation's 1,650,000 is above it and
        // keeps 60,000.
        thamSo->DV_MIN_DT_CHO_PHEP_CHI_HH = 1000000;
        thamSo->DV_MIN_CHI_HH = 50000;
        // The labour rate the dialog can re-price with. The test only checks that the quoted unit
        // price of 999 does not survive, not what replaces it.
        thamSo->DV_DON_GIA_CONG_TINH_KHACH = 100000;
        thamSo->DV_MUC_GIAM_TOI_DA = 20;
    }

    // Runs before each test. Each step runs only while the earlier ones returned an empty error
    // text, so the first failure stops the chain and is the one reported.
    void init()
    {
        QString loi = datLai();
        if (loi.isEmpty())
            loi = TestDb::clear({"PHIEU_BAO_GIA", "PHIEU_BAO_GIA_VTPT_GC", "PHIEU_BAO_GIA_CONG_LD",
                                 "PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEU_BAO_GIA_VT_DS", "TO_SUA_CHUA", "DANH_MUC_CONG_LD"});
        // Seeds the repair team 'NO' and the labour item CLD1 that the quoted labour line refers
        // to. It also adds the catalogue part VT4, which the quotation lists but which has no
        // stock row.
        if (loi.isEmpty())
            loi = TestDb::exec({
                QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO, TINH_TRANG, IS_TQ, IS_DONG_SON) VALUES "
                               "('NO', 'Rửa', 1, 0, 0)"),
                QStringLiteral("INSERT INTO DANH_MUC_CONG_LD (CONGLAODONGID, TEN_DVT, TEN_CONG_LD) VALUES "
                               "('CLD1', 'Giờ', 'Bảo dưỡng')"),
                // A part quoted but not stocked in warehouse 1.
                QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN) VALUES "
                               "('VT4', 'Má phanh', 'Bộ', 300000)"),
            });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // Converts a quotation that has lines on all six tabs, checks the dialog before and after
    // saving, and then converts the same quotation a second time.
    void headerAndLines()
    {
        QVERIFY(baoGia().isEmpty());
        // The lines split across the six tabs as 2, 1, 1, 1, 1, 1. Body and paint labour share one
        // table and are told apart by IS_DONG; body and paint materials share another and are told
        // apart by IS_VT_DONG. Line p1 works out as 3 × 90,000 = 270,000, plus 10% VAT = 297,000,
        // minus a 10% discount of 29,700 = 267,300.
        QVERIFY(TestDb::exec({
                                 QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VTPT_GC (PHIEUBAOGIAVTPTGCID, PHIEUBAOGIAID, "
                                                "MASCID, VTPTID, TEN_VTPT, TEN_DVT, SL_YEU_CAU, DON_GIA, GIAM_GIA, "
                                                "THANH_TIEN, TIEN_GIAM, GHI_CHU, VAT, IS_VT_PHU_TUNG) VALUES "
                                                "('p1', '%1', 'SC01', 'VT1', 'Lọc dầu', 'Cái', 3, 90000, 10, 267300, "
                                                "29700, 'gc', 10, 1), "
                                                "('p2', '%1', 'SC01', 'VT4', 'Má phanh', 'Bộ', 1, 300000, 0, 330000, "
                                                "0, '', 10, 1)")
                                     .arg(kQ),
                                 QStringLiteral("INSERT INTO PHIEU_BAO_GIA_CONG_LD (PHIEUBAOGIAID, PHIEUBAOGIACONGLDID, "
                                                "MASCID, CONGLAODONGID, TEN_CONG_LD, TEN_DVT, DON_GIA, SO_LUONG, VAT, "
                                                "TOSUACHUAID, GIAM, THANH_TIEN, TIEN_GIAM, TEN_KTV, GIA_VON) VALUES "
                                                "('%1', 'c1', 'SC01', 'CLD1', 'Bảo dưỡng', 'Giờ', 999, 2, 10, 'NO', 0, "
                                                "2198, 0, 'KTV A', 0)")
                                     .arg(kQ),
                                 QStringLiteral("INSERT INTO PHIEU_BAO_GIA_CLD_DONG_SON (PHIEUBAOGIACLDDONGSONID, "
                                                "PHIEUBAOGIAID, MASCID, DIEN_GIAI, TEN_DVT, SO_LUONG, SO_CONG, DON_GIA, "
                                                "VAT, GIAM, THANH_TIEN, GIA_VON, TIEN_GIAM, IS_DONG) VALUES "
                                                "('d1', '%1', 'SC01', 'Gò cửa', 'Cái', 1, 2, 123456, 10, 0, 271603, 5, "
                                                "0, 1), ('s1', '%1', 'SC01', 'Sơn cửa', 'Cái', 1, 1, 77777, 10, 0, "
                                                "85555, 6, 0, 0)")
                                     .arg(kQ),
                                 QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VT_DS (PHIEUBAOGIAVTDSID, PHIEUBAOGIAID, DVTID, "
                                                "VTPTID, TEN_VTPT, TEN_DVT, SO_LUONG, DON_GIA, VAT, THANH_TIEN, "
                                                "GIA_VON, IS_VT_DONG) VALUES ('v1', '%1', 'DVT1', 'VT2', 'Dầu máy', "
                                                "'Lít', 2, 45000, 10, 99000, 40000, 1), ('v2', '%1', 'DVT2', 'VT3', "
                                                "'Sơn trắng', 'Lít', 1, 190000, 10, 209000, 150000, 0)")
                                     .arg(kQ),
                             })
                    .isEmpty());
        // The dialog is built from this loaded quotation object, not from a key, so it reads
        // whatever the object holds.
        PhieuBaoGia bg;
        QVERIFY(bg.load(DQWhere(QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("="), kQ)));
        bg.locTheoPhieu(true);
        // Must record no notice while the dialog is built, not even for VT4, which has no stock
        // row.
        NoticeRecorder boxes;
        // A conversion is not saved on opening. The button reads "Thêm", the received time is the
        // current time, and PHIEU_SUA_CHUA is still empty.
        DV_PhieuSC dlg(&bg);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));
        QVERIFY(qAbs(con<QDateTimeEdit>(&dlg, "dateTimeEditNhan")->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA")).toInt(), 0);
        // The quotation's commission is shown.
        QVERIFY(con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->isChecked());

        // The tab order is parts, labour, body labour, body materials, paint labour, paint
        // materials. The indexes 0 to 5 in the checks below follow this order.
        const char *bangs[6] = {"tableViewVTPTGC", "tableViewCld", "tableViewCldDong", "tableViewVtDong",
                                "tableViewCldSon", "tableViewVts"};
        QList<QAbstractItemModel *> m;
        for (const char *b : bangs)
            m << con<QTableView>(&dlg, b)->model();
        const QList<int> dem{2, 1, 1, 1, 1, 1};
        for (int t = 0; t < 6; ++t)
            QCOMPARE(m[t]->rowCount(), dem[t]);
        // The new order's key, which every copied line must carry. It sits in column 1 on most
        // tabs and in column 0 on the labour tab.
        const QString key = dlg.maPhieu();
        // Parts: the quotation's price although the catalogue sells VT1 at 100,000.
        struct O { int tab; int row; int col; QVariant v; };
        // Each entry is {tab, row, column, expected value}. The body labour line d1 lands on tab 2
        // with its flag set, and the paint labour line s1 lands on tab 4 with the flag cleared.
        const QList<O> o{
            {0, 0, 1, key}, {0, 0, 3, "VT1"}, {0, 0, 4, "Lọc dầu"}, {0, 0, 6, 3}, {0, 0, 12, 90000}, {0, 0, 14, 10},
            {0, 0, 15, 267300}, {0, 0, 16, 29700}, {0, 0, 17, "gc"}, {0, 0, 13, 10}, {0, 0, 21, true},
            {0, 1, 3, "VT4"}, {0, 1, 12, 300000}, {0, 1, 15, 330000},
            {1, 0, 0, key}, {1, 0, 3, "CLD1"}, {1, 0, 13, "KTV A"}, {1, 0, 9, "NO"},
            {2, 0, 1, key}, {2, 0, 9, 123456}, {2, 0, 12, 271603}, {2, 0, 5, "Gò cửa"}, {2, 0, 17, true},
            {4, 0, 9, 77777}, {4, 0, 12, 85555}, {4, 0, 17, false},
            {3, 0, 1, key}, {3, 0, 3, "VT2"}, {3, 0, 5, "Lít"}, {3, 0, 12, 45000}, {3, 0, 14, 99000},
            {3, 0, 15, 40000}, {3, 0, 16, true},
            {5, 0, 3, "VT3"}, {5, 0, 12, 190000}, {5, 0, 14, 209000}, {5, 0, 16, false},
        };
        // Bool expectations are compared as bools and everything else as strings, so 3 matches
        // "3". The failure message counts tabs from 1 and shows the value that was found.
        for (const O &c : o)
            QVERIFY2(c.v.userType() == QMetaType::Bool
                         ? m[c.tab]->index(c.row, c.col).data().toBool() == c.v.toBool()
                         : m[c.tab]->index(c.row, c.col).data().toString() == c.v.toString(),
                     qPrintable(QStringLiteral("tab %1 row %2 col %3: %4").arg(c.tab + 1).arg(c.row).arg(c.col)
                                    .arg(m[c.tab]->index(c.row, c.col).data().toString())));
        // Labour re-priced at today's rates.
        QVERIFY(m[1]->index(0, 6).data().toLongLong() != 999);
        // Fresh line keys, none of the quotation's.
        QSet<QString> khoa;
        // The line key is in column 1 on the labour tab and in column 0 on the others.
        for (int t = 0; t < 6; ++t)
            for (int r = 0; r < m[t]->rowCount(); ++r)
                khoa << m[t]->index(r, t == 1 ? 1 : 0).data().toString();
        // Seven is 2 + 1 + 1 + 1 + 1 + 1. Two equal keys would shrink the set below seven, and the
        // 36-character check below rules out reuse of the short quotation keys p1, c1, d1, s1, v1
        // and v2.
        QCOMPARE(khoa.size(), 7);
        for (const QString &k : khoa)
            QCOMPARE(k.size(), 36);

        // Saves through the slot, invoked by name exactly as the button would.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        // The adviser fields come from the fixture's signed-in user, while NHANVIENID keeps the
        // quotation's NV7. DA_CHI_HH starts at 0 even though the quotation's is 1, and EMAIL_KH is
        // expected to be null.
        const QList<QPair<QString, QVariant>> cot{
            {"LOAICONGVIECID", "LCV02"}, {"KHID", "KH1"}, {"BIEN_SO", QString::fromUtf8(kPlate)}, {"NHANVIENID", "NV7"},
            {"TEN_LOAI_CV", "Sửa chữa chung"}, {"PHIEU_DX_CHI_HH", "DX9"}, {"SO_KM_CU", 1000}, {"SO_KM_MOI", 2000},
            {"YEU_CAU_KH", "Kêu máy"}, {"NGAY_BAO_GIA", QDate(2017, 7, 3)}, {"CO_CHI_HH", 1}, {"TEN_KH", "Khách Q"},
            {"DIA_CHI_KH", "Địa chỉ Q"}, {"DIEN_THOAI_KH", "0903"}, {"FAX_KH", "0904"}, {"MST_KH", "0105"},
            {"TEN_NLH", "Chị Q"}, {"DIEN_THOAI_NLH", "0905"}, {"USERNAME", QString::fromUtf8(kAdviser)},
            {"TEN_CVDV", QString::fromUtf8(kAdviserName)}, {"DIEN_THOAI_CVDV", QString::fromUtf8(kAdviserTel)},
            {"IS_BAO_GIA_BAN", 1}, {"DA_CHI_HH", 0}, {"HOAN_TAT", 0}, {"DA_XUAT_KHO", 0}, {"TINH_TRANG", 1},
            {"GHI_CHU_QUYET_TOAN", "Ghi chú quyết toán"}, {"EMAIL_KH", QVariant()}};
        // Each pair is compared by its string form, and the failure message names the column and
        // the value read.
        for (const auto &c : cot)
            QVERIFY2(cotPhieu(c.first, key).toString() == c.second.toString(),
                     qPrintable(c.first + ": " + cotPhieu(c.first, key).toString()));
        // The saved order's own number is generated with the prefix "SC" and is not the
        // quotation's BG1.
        QVERIFY(cotPhieu("SOPHIEUID", key).toString().startsWith(QStringLiteral("SC")));
        // The copied lines total 954,458, under the minimum for a commission:
        // the quotation's 60,000 is not paid.
        QCOMPARE(cotPhieu("TONG_TIEN", key).toLongLong(), 954458LL);
        // The quotation's 60,000 commission is not carried over because the copied total is below
        // the 1,000,000 minimum.
        QCOMPARE(cotPhieu("HOA_HONG_THUC_CHI", key).toLongLong(), 0LL);
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_VTPT_GC WHERE PHIEUSUACHUAID = ?"), {key})
                     .toInt(),
                 2);
        // Both material tabs save into PHIEU_SUA_CHUA_VT_DS, so the one body line and the one
        // paint line make 2.
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_VT_DS WHERE PHIEUSUACHUAID = ?"), {key}).toInt(),
                 2);
        // The quotation is unchanged; a second conversion gives a second order.
        QCOMPARE(giaTri(QStringLiteral("SELECT DA_CHI_HH FROM PHIEU_BAO_GIA")).toInt(), 1);
        // A second dialog from the same, unchanged quotation gets a new key. Saving it gives a
        // second order whose number differs from the first.
        DV_PhieuSC lai(&bg);
        QVERIFY(lai.maPhieu() != key);
        QVERIFY(QMetaObject::invokeMethod(&lai, "on_pushButtonUpdate_clicked"));
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_SUA_CHUA")).toInt(), 2);
        QVERIFY(cotPhieu("SOPHIEUID", lai.maPhieu()).toString() != cotPhieu("SOPHIEUID", key).toString());
    }

    // Converts a quotation that has no lines. It then converts again after adding an unsaved line
    // to the loaded quotation.
    void withoutLinesAndUnsavedEdits()
    {
        QVERIFY(baoGia().isEmpty());
        PhieuBaoGia bg;
        QVERIFY(bg.load(DQWhere(QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("="), kQ)));
        bg.locTheoPhieu(true);
        NoticeRecorder boxes;
        {
            // The scope destroys this dialog before the quotation object is edited below.
            DV_PhieuSC dlg(&bg);
            QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
            const QString key = dlg.maPhieu();
            // With no lines to sum, the total, profit and both commission figures are copied from
            // the header. Because 1,650,000 reaches the minimum, the 60,000 commission is kept.
            QCOMPARE(cotPhieu("TONG_TIEN", key).toLongLong(), 1650000LL);
            QCOMPARE(cotPhieu("LOI_NHUAN", key).toLongLong(), 600000LL);
            QCOMPARE(cotPhieu("HOA_HONG_CO_THE", key).toLongLong(), 75000LL);
            QCOMPARE(cotPhieu("HOA_HONG_THUC_CHI", key).toLongLong(), 60000LL);
        }
        // A line added in the quotation and not saved is copied as it stands.
        bg.themVtpt();
        QAbstractItemModel *q = bg.modelVtpt.get();
        QVERIFY(q->setData(q->index(0, 2), QStringLiteral("SC01")));
        QVERIFY(q->setData(q->index(0, 3), QStringLiteral("VT2")));
        // Built from the edited object, so the VT2 line that was never written to
        // PHIEU_BAO_GIA_VTPT_GC still appears on the parts tab.
        DV_PhieuSC dlg(&bg);
        QAbstractItemModel *m = con<QTableView>(&dlg, "tableViewVTPTGC")->model();
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("VT2"));
        // Joins any recorded notices into the failure message.
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output has to be included after
// QTEST_MAIN for its slots to be found by name.
QTEST_MAIN(TestRepairFromQuotation)
#include "tst_repair_from_quotation.moc"
