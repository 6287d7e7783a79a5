// The contract and applicant-file records: initial values, the contract
// form's mapping into HopDong, and the HO_SO table as the applicant grid
// reads it.
#include "amountinwords.h"
#include "hopdong.h"
#include "hoso.h"
#include "testdb.h"
#include "ui_dialoghopdong.h"

#include <QDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QtTest>
#include <functional>

// Qt Test runs each private slot below as one test, in declaration order, with initTestCase first;
// a failed check in initTestCase skips all the others.
class TestContractRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newContractIsEmpty();
    void newApplicantFileIsNull();
    void copiedApplicantFileCarriesEveryMember();
    void formMapping();
    void applicantTableColumnPositions();
};

void TestContractRecords::initTestCase()
{
    TESTDB_REQUIRE();
    // Every later test reaches the database through the default connection, so nothing else can
    // run if it does not open here.
    QVERIFY(TestDb::open().isOpen());
}

void TestContractRecords::newContractIsEmpty()
{
    HopDong hd;
    // The loop takes addresses so it checks the members in place. isEmpty accepts both null and
    // empty strings; the HoSo test below uses the stricter isNull check.
    for (const QString *s : {&hd.nhanVienId, &hd.chucVu, &hd.thoiGioLamViec, &hd.phuongTienDiLam, &hd.bhCtNop,
                             &hd.bhNldNop, &hd.tenNld, &hd.quocTichNld, &hd.ngaySinhNld, &hd.trinhDoNld, &hd.diaChiNld,
                             &hd.soCmndNld, &hd.noiCapCmndNld, &hd.ngayCapNld, &hd.chucDanh, &hd.phongBan,
                             &hd.noiLamViec, &hd.hinhThucTraLuong, &hd.tenGiamDoc, &hd.tenCongTy, &hd.diaChiCongTy,
                             &hd.dienThoaiCongTy, &hd.tienChuBaoHiem, &hd.tienChuLuong, &hd.loaiHopDong})
        QVERIFY(s->isEmpty());
    QVERIFY(hd.tuNgay.isNull());
    QVERIFY(hd.denNgay.isNull());
    QCOMPARE(hd.khongXacDinh, false);
    // The integer members are copied into the initializer list, and every one must start at zero.
    for (int n : {hd.tienLuong, hd.mucLuong, hd.hoTroBaoHiem, hd.phuCapKhac, hd.thuTu, hd.luongCoBan, hd.soThang,
                  hd.tongPhuCap})
        QCOMPARE(n, 0);
    QCOMPARE(hd.ngayLap, 0.0);
    QCOMPARE(hd.phanTramBhNsdl, 0.0f);
    QCOMPARE(hd.phanTramBhNld, 0.0f);
    // The query runs on the default connection.
    QVERIFY(hd.query.prepare(QStringLiteral("select 1")));
    QVERIFY(hd.query.exec() && hd.query.next());
    // These traits are known at compile time but are checked at run time. If HopDong became
    // copyable, this test fails. HoSo, by contrast, is copied on purpose further down.
    QVERIFY(!std::is_copy_constructible<HopDong>::value);
    QVERIFY(!std::is_copy_assignable<HopDong>::value);
}

void TestContractRecords::newApplicantFileIsNull()
{
    HoSo hs;
    QCOMPARE(hs.chucVuId, 0);
    QCOMPARE(hs.kyTuyenNvId, 0);
    // isNull fails for an empty but non-null string. Null matters because a null QString binds as
    // SQL NULL rather than as an empty text.
    for (const QString *s : {&hs.hoSoId, &hs.hoVaTen, &hs.tel, &hs.ngaySinh, &hs.namSinh, &hs.soCmnd, &hs.noiDktc,
                             &hs.noiCap, &hs.ngayCap, &hs.trinhDoChuyenMon, &hs.nganh, &hs.loaiHinhDaoTao,
                             &hs.gioiTinh, &hs.danToc, &hs.tonGiao, &hs.hoKhau, &hs.hkDiachi, &hs.diaChiLd,
                             &hs.ncksXp, &hs.ncksQh, &hs.ncksTp, &hs.nguyenQuan, &hs.giaDinh, &hs.kinhNghiem,
                             &hs.ghiChu})
        QVERIFY(s->isNull());

    // A value bound from an unfilled text is NULL, so the date and year
    // columns accept it under the strict mode.
    QCOMPARE(TestDb::clear({"HO_SO"}), QString());
    // Only the key gets a value. The four other bound strings are still null from construction.
    hs.hoSoId = QStringLiteral("HS00001");
    // The placeholders are positional, so the addBindValue calls below must follow the column list
    // order: key, name, then the three date or year columns.
    hs.query.prepare(QStringLiteral("insert into HO_SO (HOSOID, HO_VA_TEN, NGAY_SINH, NAM_SINH, NGAY_CAP) "
                                    "values (?, ?, ?, ?, ?)"));
    for (const QString &v : {hs.hoSoId, hs.hoVaTen, hs.ngaySinh, hs.namSinh, hs.ngayCap})
        hs.query.addBindValue(v);
    // Under strict mode a non-null empty string in a date column would be rejected; QVERIFY2 shows
    // the driver's error text if that happens.
    QVERIFY2(hs.query.exec(), qPrintable(hs.query.lastError().text()));
    // Each `is null` yields 1 or 0. DUOC_TUYEN is not in the insert, so it takes its column
    // default.
    QSqlQuery q(QStringLiteral("select HO_VA_TEN is null, NGAY_SINH is null, NAM_SINH is null, NGAY_CAP is null, "
                               "DUOC_TUYEN from HO_SO"));
    QVERIFY(q.next());
    // Columns 0 to 3 are the four null flags. Column 4 is DUOC_TUYEN, expected to default to 0.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(q.value(i).toInt(), 1);
    QCOMPARE(q.value(4).toInt(), 0);
    // An empty returned QString means the helper reported no error. The table is emptied again so
    // the row does not reach later tests.
    QCOMPARE(TestDb::clear({"HO_SO"}), QString());
}

void TestContractRecords::copiedApplicantFileCarriesEveryMember()
{
    HoSo hs;
    hs.chucVuId = 4;
    hs.kyTuyenNvId = 7;
    // The pointers follow the same member order as the copied list further down, so index i pairs
    // a source member with its copy.
    QList<QString *> texts = {&hs.hoSoId, &hs.hoVaTen, &hs.tel, &hs.ngaySinh, &hs.namSinh, &hs.soCmnd, &hs.noiDktc,
                              &hs.noiCap, &hs.ngayCap, &hs.trinhDoChuyenMon, &hs.nganh, &hs.loaiHinhDaoTao,
                              &hs.gioiTinh, &hs.danToc, &hs.tonGiao, &hs.hoKhau, &hs.hkDiachi, &hs.diaChiLd,
                              &hs.ncksXp, &hs.ncksQh, &hs.ncksTp, &hs.nguyenQuan, &hs.giaDinh, &hs.kinhNghiem,
                              &hs.ghiChu};
    // Each of the 25 members gets its own text, v0 to v24. A member copied from the wrong source
    // would then show a different number.
    for (int i = 0; i < texts.size(); ++i)
        *texts[i] = QStringLiteral("v%1").arg(i);
    // The query is only prepared, never run. lastQuery still returns the prepared text, which lets
    // the copy's query state be checked.
    hs.query.prepare(QStringLiteral("select 42"));

    HoSo copy(hs);
    QCOMPARE(copy.chucVuId, 4);
    QCOMPARE(copy.kyTuyenNvId, 7);
    const QList<const QString *> copied = {
        &copy.hoSoId, &copy.hoVaTen, &copy.tel, &copy.ngaySinh, &copy.namSinh, &copy.soCmnd, &copy.noiDktc,
        &copy.noiCap, &copy.ngayCap, &copy.trinhDoChuyenMon, &copy.nganh, &copy.loaiHinhDaoTao, &copy.gioiTinh,
        &copy.danToc, &copy.tonGiao, &copy.hoKhau, &copy.hkDiachi, &copy.diaChiLd, &copy.ncksXp, &copy.ncksQh,
        &copy.ncksTp, &copy.nguyenQuan, &copy.giaDinh, &copy.kinhNghiem, &copy.ghiChu};
    for (int i = 0; i < copied.size(); ++i)
        QCOMPARE(*copied[i], QStringLiteral("v%1").arg(i));
    // The copy's query carries the text prepared on the original, so the query member is copied
    // along with the strings.
    QCOMPARE(copy.query.lastQuery(), QStringLiteral("select 42"));
}

void TestContractRecords::formMapping()
{
    // Each case names itself, changes some widgets, then checks the HopDong that docTuForm reads
    // from them. Every case starts from a freshly built form.
    struct Case {
        const char *name;
        std::function<void(Ui::DialogHopDong &)> set;
        std::function<void(const HopDong &)> check;
    };
    const QDate den(2025, 1, 31);
    // For the template cases, comboBoxIdex index n maps to thuTu n + 1. Index 3, the "-" entry,
    // therefore maps to 4.
    const QList<Case> cases = {
        {"indefinite",
         [](Ui::DialogHopDong &u) { u.checkBoxKhongXacDinh->setChecked(true); },
         [](const HopDong &h) {
             QVERIFY(h.khongXacDinh);
             // With the indefinite box ticked, denNgay stays null even though dateEditDen still
             // holds a date.
             QVERIFY(h.denNgay.isNull());
             QCOMPARE(h.loaiHopDong, QStringLiteral("Không xác định thời hạn."));
         }},
        {"twelve months",
         [den](Ui::DialogHopDong &u) {
             u.comboBoxLoaiHDThang->setCurrentIndex(2);
             u.dateEditDen->setDate(den);
         },
         [den](const HopDong &h) {
             QVERIFY(!h.khongXacDinh);
             QCOMPARE(h.denNgay, den);
             QCOMPARE(h.loaiHopDong, QStringLiteral("12 tháng"));
         }},
        {"allowance left empty",
         [](Ui::DialogHopDong &u) {
             // Empty text for the other allowance is read as 0 rather than as an error.
             u.lineEditPhuCapKhac->setText(QString());
             u.spinBoxCongTyDongBH->setValue(1234000);
         },
         [](const HopDong &h) {
             QCOMPARE(h.phuCapKhac, 0);
             QCOMPARE(h.hoTroBaoHiem, 1234000);
             QCOMPARE(h.bhCtNop, QStringLiteral("1234000"));
             // tongPhuCap is phuCapKhac plus hoTroBaoHiem: here 0 + 1234000.
             QCOMPARE(h.tongPhuCap, 1234000);
         }},
        {"allowance a number",
         [](Ui::DialogHopDong &u) {
             u.lineEditPhuCapKhac->setText(QStringLiteral("150000"));
             u.spinBoxCongTyDongBH->setValue(1234000);
         },
         [](const HopDong &h) {
             QCOMPARE(h.phuCapKhac, 150000);
             // The same sum with a typed allowance: 150000 + 1234000 = 1384000.
             QCOMPARE(h.tongPhuCap, 150000 + 1234000);
         }},
        {"allowance grouped as the machine writes it",
         [](Ui::DialogHopDong &u) {
             QLocale grouped;
             // QLocale() is the system locale, and DefaultNumberOptions keeps group separators on,
             // so docTuForm must read the grouped text back as 1650000.
             grouped.setNumberOptions(QLocale::DefaultNumberOptions);
             u.lineEditPhuCapKhac->setText(grouped.toString(1650000)); // 1.650.000 on a Vietnamese machine
         },
         [](const HopDong &h) { QCOMPARE(h.phuCapKhac, 1650000); }},
        {"template 0", [](Ui::DialogHopDong &u) { u.comboBoxIdex->setCurrentIndex(0); },
         [](const HopDong &h) { QCOMPARE(h.thuTu, 1); }},
        {"template 1", [](Ui::DialogHopDong &u) { u.comboBoxIdex->setCurrentIndex(1); },
         [](const HopDong &h) { QCOMPARE(h.thuTu, 2); }},
        {"template 2", [](Ui::DialogHopDong &u) { u.comboBoxIdex->setCurrentIndex(2); },
         [](const HopDong &h) { QCOMPARE(h.thuTu, 3); }},
        {"template -", [](Ui::DialogHopDong &u) { u.comboBoxIdex->setCurrentIndex(3); },
         [](const HopDong &h) { QCOMPARE(h.thuTu, 4); }},
        {"commuting by the company",
         [](Ui::DialogHopDong &u) { u.radioButtonPTDoCongTyHT->setChecked(true); },
         [](const HopDong &h) {
             QCOMPARE(h.phuongTienDiLam, QStringLiteral("Do công ty hỗ trợ"));
             // Only the commuting radio is set, so the working-time text here is what the form
             // yields when no working-time radio was chosen.
             QCOMPARE(h.thoiGioLamViec, QStringLiteral("Văn phòng: theo chế độ 44h/tuần"));
         }},
        {"other commuting and working time",
         [](Ui::DialogHopDong &u) {
             // Each "other" radio makes docTuForm take the free text from its matching line edit
             // instead of a fixed phrase.
             u.radioKhacPhuongTienDL->setChecked(true);
             u.lineEditKhacPhuongTienLV->setText(QStringLiteral("Xe đưa đón"));
             u.radioKhacThoiGio->setChecked(true);
             u.lineEditKhacThoiGioLV->setText(QStringLiteral("Ca đêm"));
         },
         [](const HopDong &h) {
             QCOMPARE(h.phuongTienDiLam, QStringLiteral("Xe đưa đón"));
             QCOMPARE(h.thoiGioLamViec, QStringLiteral("Ca đêm"));
         }},
        {"shift work", [](Ui::DialogHopDong &u) { u.radioButtonTGtheoCa->setChecked(true); },
         [](const HopDong &h) { QCOMPARE(h.thoiGioLamViec, QStringLiteral("Theo ca: Bình quân 8h/ngay, 48h/tuần")); }},
        {"date of issue", [](Ui::DialogHopDong &u) { u.dateEditNgayCap->setDate(QDate(2024, 3, 5)); },
         [](const HopDong &h) { QCOMPARE(h.ngayCapNld, QStringLiteral("2024-3-5")); }},
        {"salary and insurance",
         [](Ui::DialogHopDong &u) {
             // One spin box feeds both tienLuong and luongCoBan.
             u.spinBoxLuong->setValue(3320000);
             u.spinBoxNguoiLDBH->setValue(348600);
         },
         [](const HopDong &h) {
             QCOMPARE(h.tienLuong, 3320000);
             QCOMPARE(h.luongCoBan, 3320000);
             // The expected words come from the same amountInWords function, so this checks the
             // wiring, not the wording.
             QCOMPARE(h.tienChuLuong, amountInWords(3320000));
             // The insurance amounts are stored as plain digits with no group separators.
             QCOMPARE(h.bhNldNop, QStringLiteral("348600"));
             QCOMPARE(h.tienChuBaoHiem, amountInWords(348600));
         }},
        {"employee, position and employer",
         [](Ui::DialogHopDong &u) {
             u.lineEditMaNV->setText(QStringLiteral("NV007"));
             u.lineEditTenNV->setText(QStringLiteral("Lê Văn Tám"));
             u.spinBoxSoThang->setValue(12);
             u.dateEditTu->setDate(QDate(2024, 2, 1));
             u.comboBoxChucVu->setEditText(QStringLiteral("Kỹ thuật viên"));
             u.comboBoxPhongBan->setEditText(QStringLiteral("Xưởng dịch vụ"));
             u.lineEditTenGiamDoc->setText(QStringLiteral("Nguyễn Văn An"));
             u.lineEditTenCongTy->setText(QStringLiteral("Công ty TNHH Ô tô Torvo"));
             u.lineEditDiaChiCty->setText(QStringLiteral("Số 1 Giải Phóng"));
             u.lineEditDienThoaiCty->setText(QStringLiteral("024 3868 0000"));
         },
         [](const HopDong &h) {
             QCOMPARE(h.nhanVienId, QStringLiteral("NV007"));
             QCOMPARE(h.tenNld, QStringLiteral("Lê Văn Tám"));
             // The nationality does not come from any widget set here.
             QCOMPARE(h.quocTichNld, QStringLiteral("Việt Nam"));
             QCOMPARE(h.soThang, 12);
             QCOMPARE(h.tuNgay, QDate(2024, 2, 1));
             QCOMPARE(h.chucDanh, QStringLiteral("Kỹ thuật viên"));
             QCOMPARE(h.phongBan, QStringLiteral("Xưởng dịch vụ"));
             // The pay form and chucVu are fixed texts. The position typed into comboBoxChucVu
             // goes to chucDanh, not to chucVu.
             QCOMPARE(h.hinhThucTraLuong, QStringLiteral("Lương khoán theo thời gian"));
             QCOMPARE(h.chucVu, QStringLiteral("Giám đốc"));
             QCOMPARE(h.tenGiamDoc, QStringLiteral("Nguyễn Văn An"));
             QCOMPARE(h.tenCongTy, QStringLiteral("Công ty TNHH Ô tô Torvo"));
             QCOMPARE(h.diaChiCongTy, QStringLiteral("Số 1 Giải Phóng"));
             QCOMPARE(h.dienThoaiCongTy, QStringLiteral("024 3868 0000"));
             // The two insurance percentages come out as 22 and 10.5 without any widget having
             // been set for them.
             QCOMPARE(h.phanTramBhNsdl, 22.0f);
             QCOMPARE(h.phanTramBhNld, 10.5f);
             // docTuForm leaves mucLuong and ngayLap at their initial zero.
             QCOMPARE(h.mucLuong, 0);
             QCOMPARE(h.ngayLap, 0.0);
         }},
    };
    for (const Case &c : cases) {
        // A new dialog per case keeps one case's widget changes from leaking into the next.
        QDialog dlg;
        Ui::DialogHopDong ui;
        ui.setupUi(&dlg);
        // themMucChon runs before the case's setter, so the setter changes the state that
        // themMucChon leaves.
        HopDong::themMucChon(ui);
        c.set(ui);
        HopDong hd;
        hd.docTuForm(ui);
        // The name is logged before the check because a failed QCOMPARE inside the lambda returns
        // only from the lambda, and the log line is then the only way to tell which case failed.
        qInfo("case: %s", c.name);
        c.check(hd);
        // This stops the loop at the first failing case, since the lambda's early return does not
        // end the test function.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestContractRecords::applicantTableColumnPositions()
{
    // setTable alone reads the column layout. No select is needed to get field names.
    QSqlTableModel model;
    model.setTable(QStringLiteral("HO_SO"));
    const QSqlRecord r = model.record();
    // These indexes are the positions the applicant grid reads. Columns not listed here are not
    // pinned by this test.
    const QList<QPair<int, const char *>> positions = {
        {0, "HOSOID"}, {3, "HO_VA_TEN"}, {4, "TEL"}, {5, "NGANH"}, {6, "TRINH_DO_CHUYEN_MON"},
        {7, "LOAI_HINH_DAO_TAO"}, {8, "KINH_NGHIEM"}, {9, "NGAY_SINH"}, {12, "DIA_CHI_LD"}, {13, "GIOI_TINH"},
        {18, "SO_CMND"}, {19, "NOI_CAP"}, {20, "NGAY_CAP"}};
    for (const auto &p : positions)
        QCOMPARE(r.fieldName(p.first), QString::fromLatin1(p.second));
}

// QTEST_MAIN supplies main and the application object. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestContractRecords)
#include "tst_contract_records.moc"
