// What the contract prints of its proposal after the proposal's window
// changes it, driven as a clerk does on the demo's proposal (two trucks with
// canvas bodies, a charged accessory, the contract stored): the payment
// clause after the payment kind changes, a line without a body, and the
// stored total after the lines change, read from the rows and from the
// printed contract, the contract form not saved again.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

#include "amountinwords.h"
#include "dialogcloser.h"
#include "dq.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "hopdongthanhtoan.h"
#include "kd_formhopdong.h"
#include "kd_hddngb.h"
#include "kd_hddngbchonxe.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "pendingwrite.h"
#include "testdb.h"
#include "thamso.h"

namespace HopDongDeNghiTest {

const QString kSo = QStringLiteral("HD17050001");

QVariant cotDeNghi(const QString &cot)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT ") + cot + QStringLiteral(" FROM HD_DNGB WHERE DENGHIGIABANID = ?"));
    q.addBindValue(kSo);
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0);
}

QVariant mot(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0);
}

template <typename T>
T *oCua(QWidget &w, const char *ten)
{
    T *o = w.findChild<T *>(QLatin1String(ten));
    if (!o)
        qFatal("no widget %s", ten);
    return o;
}

// The contract as the template prints it now.
QString hopDongIn()
{
    LimeReport::ReportEngine report;
    if (!report.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_hop_dong.lrxml"), false))
        return QStringLiteral("<template: ") + report.lastError() + QLatin1Char('>');
    report.dataManager()->setReportVariable(QStringLiteral("denghigiabanid"), kSo);
    const QString text = report.renderedText();
    if (!report.lastError().isEmpty())
        return QStringLiteral("<render: ") + report.lastError() + QLatin1Char('>');
    if (!qEnvironmentVariableIsEmpty("CONTRACT_PDF"))
        report.printToPDF(qEnvironmentVariable("CONTRACT_PDF"));
    return text;
}

// The payment kind as the proposal window's clerk picks it: a bank loan with
// its bank and source.
void chonHinhThuc(KD_HDDNGB &dlg, bool tienMat)
{
    oCua<QComboBox>(dlg, "comboBox")->setCurrentIndex(tienMat ? 0 : 1);
    if (!tienMat) {
        oCua<QComboBox>(dlg, "comboBoxTenNganHang")->setCurrentIndex(0);
        oCua<QComboBox>(dlg, "comboBoxNguon")->setCurrentIndex(0);
    }
}

// The demo contract's instalments: they add up to its total 2.671.240.000.
const QList<qint64> kDot = {801372000, 1602744000, 267124000};

// The three instalments typed into the contract form, each finished as the
// clerk leaves it (the clause made from its template).
void nhapDot(KD_FormHopDong &form, const QList<qint64> &dot)
{
    const char *o[3] = {"doubleSpinBoxd1", "doubleSpinBoxd2", "doubleSpinBoxd3"};
    for (int i = 0; i < 3; ++i) {
        auto *spin = oCua<QDoubleSpinBox>(form, o[i]);
        spin->setValue(double(dot.at(i)));
        emit spin->editingFinished();
    }
}

// The contract form, opened on its own, saves the three instalments (the
// clause made from its template) and, when given, a sentence typed at the
// end of the clause.
bool luuHopDong(const QString &themTay)
{
    NoticeRecorder hop;
    KD_FormHopDong form(kSo);
    nhapDot(form, kDot);
    if (!themTay.isEmpty()) {
        QTextEdit *dieuKhoan = oCua<QTextEdit>(form, "textEdit");
        QTextCursor c(dieuKhoan->document());
        c.movePosition(QTextCursor::End);
        c.insertText(themTay);
    }
    return form.luuHopDong() && hop.texts() == QStringList{QStringLiteral("Cập nhật hợp đồng|Đã lưu hợp đồng.")};
}

} // namespace HopDongDeNghiTest

using namespace HopDongDeNghiTest;

class TestProposalContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        QVERIFY(m_layer.open(QSqlDatabase::database()));
        thamSo.reset(new ThamSo);
        thamSo->VAT = 10;
        thamSo->CTY_NAME = QStringLiteral("Công ty TNHH Ô tô Torvo");
        thamSo->KDND_THANH_TOAN_TM = QStringLiteral(
            "Bên B thanh toán cho Bên A bằng tiền mặt làm ba đợt: đợt 1 đặt cọc %1 đồng (bằng chữ: %2) khi ký hợp "
            "đồng; đợt 2 %3 đồng (bằng chữ: %4) trước khi giao xe; đợt 3 %5 đồng (bằng chữ: %6) khi nhận xe.");
        thamSo->KDND_THANH_TOAN_NH = QStringLiteral(
            "<p>Bên B thanh toán cho Bên A bằng chuyển khoản làm ba đợt:</p><p>đợt 1 đặt cọc %1 đồng (bằng chữ: "
            "%2) khi ký hợp đồng;</p><p>đợt 2 %3 đồng (bằng chữ: %4) khi ngân hàng giải ngân; đợt 3 %5 đồng (bằng "
            "chữ: %6) khi nhận xe.</p>");
        thamSo->KD_PTTT_TIEN_MAT = QStringLiteral("Thời gian giao xe: %1 (thanh toán bằng tiền mặt).");
        thamSo->KD_PTTT_NGAN_HANG = QStringLiteral("Thời gian giao xe: %1 (thanh toán qua ngân hàng).");
        tenDangNhap = QStringLiteral("admin");
        hoTenNguoiDung = QStringLiteral("Quản trị hệ thống");
    }

    // The demo's proposal HD17050001 with its catalogues: its line of two
    // trucks FC9JLSW at 1.265.000.000 with canvas bodies at 66.000.000
    // (type 2, template MDT0001, three components), the body type without a
    // body (4, "Không đóng thùng") and its template, a camera given and a
    // tracking device charged (8.400.000 and its 10 % VAT). Stored total
    // 2.671.240.000; no contract yet.
    void init()
    {
        if (!TestDb::available())
            return;
        QCOMPARE(TestDb::clear({"HD_DNGB_HOA_HONG", "HD_DNGB_CHI_TIET_DINH_KEM", "HD_DNGB_CHI_TIET_DONG_THUNG",
                                "HD_DNGB_CHI_TIET", "HD_DNGB", "KHACH_HANG", "DANH_MUC_NGAN_HANG",
                                "DANH_MUC_NGUON_NGAN_HANG", "MODEL_XE", "MAU_DONG_THUNG", "LOAI_THUNG", "LOAI_XE",
                                "MAU_SON"}),
                 QString());
        QCOMPARE(TestDb::exec({
                     "INSERT INTO KHACH_HANG (KHID, TEN) VALUES ('KH00001', 'Công ty TNHH Vận tải Hoàng Long')",
                     "INSERT INTO DANH_MUC_NGAN_HANG (DANHMUCNGANHANGID, TEN_NGAN_HANG) VALUES ('NH1', 'Vietcombank')",
                     "INSERT INTO DANH_MUC_NGUON_NGAN_HANG (NGUONNGANHANGID, TEN_NGUON) VALUES ('NG1', 'Chi nhánh "
                     "Hà Nội')",
                     "INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (2, 'Xe tải trung')",
                     "INSERT INTO MAU_SON (MAUSONID, TEN) VALUES (1, 'Trắng')",
                     "INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN, MAC_DINH) VALUES (2, 'Thùng mui bạt', 0), "
                     "(4, 'Không đóng thùng', 1)",
                     "INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN, GIA_NHAP, TONG_TRONG_TAI, NAM_SX, "
                     "SO_CHO_NGOI) VALUES ('FC9JLSW', 2, 1150000000, 1050000000, 11000, 2017, 3)",
                     "INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, LOAITHUNGID, MODELXEID, GIA_BAN, GIA_NHAP, "
                     "TAI_TRONG_HH_DU_KIEN, TONG_TRONG_TAI, SO_NGUOI_NGOI, MAC_DINH) VALUES "
                     "('MDT0001', 2, 'FC9JLSW', 60000000, 52000000, 6300, 11000, 3, 0), "
                     "('MDT0002', 4, 'FC9JLSW', 0, 0, 7650, 11000, 3, 1)",
                     "INSERT INTO HD_DNGB (DENGHIGIABANID, BAOGIAID, KHID, NGUOITAO_USERNAME, TEN_NGUOI_DE_NGHI, "
                     "TONG, TONG_TIEN_BANG_CHU, TEN_KHACH_HANG, NGAY_LAM_DE_NGHI, NGAY_CO_HIEU_LUC_DEN, "
                     "THOI_GIAN_GIAO_XE_DU_KIEN, HINH_THUC_THANH_TOAN, IS_TIEN_MAC) VALUES ('HD17050001', NULL, "
                     "'KH00001', 'admin', 'Quản trị hệ thống', 2671240000, ' hai tỷ sáu trăm bảy mươi mốt triệu "
                     "hai trăm bốn mươi nghìn', 'Công ty TNHH Vận tải Hoàng Long', '2017-05-12', '2017-06-12', "
                     "'Trong vòng 20 ngày', 'Nguồn tiền khách hàng', 1)",
                     "INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID, LOAITHUNGID, "
                     "LOAIXEID, DONGTHUNGID, NAM_SAN_XUAT_XE, TONG_TRONG_TAI, SO_LUONG, DON_GIA, VAT, THANH_TIEN, "
                     "GIA_BAN, SO_LUONG_THUNG, GIA_GOM_XE_THUNG, GHI_CHU_THEM, GIA_THUNG_THAY_DOI, "
                     "THANH_TIEN_THUNG) VALUES ('HD170500010000', 'HD17050001', 'FC9JLSW', 1, 2, 2, 'MDT0001', "
                     "2017, 11000, 2, 1265000000, 10, 2530000000, 1150000000, 2, 1, 'Xe (cab chassis) và thùng', "
                     "66000000, 132000000)",
                     "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, CHITIETTHUNGID, IDCHITIETXE, QUYCACHID, "
                     "TEN, TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES "
                     "('MDT0001', 'CT001', 'HD170500010000', 'QC001', 'Sàn thùng', 'Thép CT3 dày 2 ly', 0, 'QC001'), "
                     "('MDT0001', 'CT002', 'HD170500010000', 'QC002', 'Vách thùng', 'Inox 304', 1, 'QC001'), "
                     "('MDT0001', 'CT003', 'HD170500010000', 'QC003', 'Mui bạt', 'Bạt PVC', 0, 'QC003')",
                     "INSERT INTO HD_DNGB_CHI_TIET_DINH_KEM (DENGHIGIABANID, MODELXEID, PHUKIENID, DIEN_GIAI, "
                     "SO_LUONG, DON_GIA, GIA_BAN, VAT, THANH_TIEN, IS_TINH_TIEN) VALUES "
                     "('HD17050001', 'FC9JLSW', 'PK0002', 'Camera lùi', 2, 3500000, 3500000, 10, 7000000, 0), "
                     "('HD17050001', 'FC9JLSW', 'PK0003', 'Thiết bị giám sát hành trình', 2, 4200000, 4200000, 10, "
                     "8400000, 1)",
                 }),
                 QString());
    }

    void cleanupTestCase() { m_layer.close(); }

    void paymentClauseFollowsThePaymentKind_data()
    {
        QTest::addColumn<bool>("cashFirst");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<bool>("changeKind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("storedClause");
        // clause: "form" as the contract form saved it, "edited" the same
        // with a sentence typed after it, "template" as the template gives
        // it (the demo's row), "new" the new kind's already, "none" no
        // contract saved. storedClause: "new" made from the new kind's
        // template, "kept" as it was.
        QTest::newRow("cash -> bank, as its template made it")
            << true << "form" << true << "" << false << true << "new";
        QTest::newRow("bank -> cash, as its template made it")
            << false << "form" << true << "" << false << true << "new";
        QTest::newRow("cash -> bank, as the template gives it (stored by hand)")
            << true << "template" << true << "" << false << true << "new";
        QTest::newRow("cash -> bank, edited by hand, Có") << true << "edited" << true << "Có" << true << true << "new";
        QTest::newRow("cash -> bank, edited by hand, Không")
            << true << "edited" << true << "Không" << true << false << "kept";
        QTest::newRow("bank -> cash, edited by hand, Có") << false << "edited" << true << "Có" << true << true << "new";
        QTest::newRow("bank -> cash, edited by hand, Không")
            << false << "edited" << true << "Không" << true << false << "kept";
        QTest::newRow("cash -> bank, the clause already the bank's")
            << true << "new" << true << "" << false << true << "kept";
        QTest::newRow("cash -> bank, no contract saved") << true << "none" << true << "" << false << true << "kept";
        QTest::newRow("kind not changed, edited by hand")
            << true << "edited" << false << "" << false << true << "kept";
        QTest::newRow("bank, kind not changed, as its template made it")
            << false << "form" << false << "" << false << true << "kept";
    }

    // The proposal's window changes the payment kind and saves ("Cập nhật"):
    // the printed contract never shows the clause of the other kind. A
    // clause as its template made it is made again from the new kind's
    // template with the stored instalments, in the same save; one edited by
    // hand only once the clerk agrees to the one question asked before the
    // save ("Không": nothing stored, everything typed still on screen), and
    // the completion box then says to look at it in the contract form.
    void paymentClauseFollowsThePaymentKind()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, cashFirst);
        QFETCH(QString, clause);
        QFETCH(bool, changeKind);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        QFETCH(QString, storedClause);
        const qint64 dot[3] = {801372000, 1602744000, 267124000};
        const auto mau = [&](bool tienMat) {
            return HopDongThanhToan::noiDungThanhToan(tienMat ? thamSo->KDND_THANH_TOAN_TM : thamSo->KDND_THANH_TOAN_NH,
                                                      dot[0], dot[1], dot[2]);
        };
        if (!cashFirst)
            QCOMPARE(TestDb::exec({"UPDATE HD_DNGB SET HINH_THUC_THANH_TOAN = 'Nguồn vay từ ngân hàng', "
                                   "IS_TIEN_MAC = 0, DANHMUCNGANHANGID = 'NH1', NGUONNGANHANGID = 'NG1'"}),
                     QString());
        if (clause == QLatin1String("form") || clause == QLatin1String("edited")) {
            QVERIFY(luuHopDong(clause == QLatin1String("edited") ? QStringLiteral(" Phí chuyển khoản do Bên B chịu.")
                                                                 : QString()));
        } else if (clause != QLatin1String("none")) {
            const bool tienMat = clause == QLatin1String("template") ? cashFirst : !cashFirst;
            QSqlQuery q;
            QVERIFY(q.prepare(QStringLiteral("UPDATE HD_DNGB SET CONTENT_BILLING = ?, FIRST_INSTALLMENT_PAYMENT = ?, "
                                             "SECOND_INSTALLMENT_PAYMENT = ?, THIRD_INSTALLMENT_PAYMENT = ?")));
            q.addBindValue(mau(tienMat));
            for (qint64 d : dot)
                q.addBindValue(d);
            QVERIFY(q.exec());
        }
        const QVariant before = cotDeNghi(QStringLiteral("CONTENT_BILLING"));
        QCOMPARE(before.isNull(), clause == QLatin1String("none"));
        if (clause == QLatin1String("edited"))
            QVERIFY(before.toString().endsWith(QStringLiteral(" Phí chuyển khoản do Bên B chịu.")));

        NoticeRecorder boxes;
        if (!answer.isEmpty())
            boxes.buttonTexts << answer;
        DialogCloser closer;
        KD_HDDNGB dlg(kSo);
        const bool tienMatMoi = changeKind ? !cashFirst : cashFirst;
        if (changeKind)
            chonHinhThuc(dlg, tienMatMoi);
        oCua<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm 2%"));
        oCua<QPushButton>(dlg, "pushButton_capNhat")->click();

        const QString hoi = QStringLiteral("Điều khoản thanh toán của hợp đồng");
        QCOMPARE(boxes.count(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(boxes.lastTitle(), hoi);
            QCOMPARE(boxes.notices.last().customButtons, (QStringList{QStringLiteral("Có"), QStringLiteral("Không")}));
            QVERIFY2(boxes.lastText().contains(QStringLiteral("đã được sửa tay"))
                         && boxes.lastText().contains(cashFirst ? QStringLiteral("Nguồn tiền khách hàng")
                                                                : QStringLiteral("Nguồn vay từ ngân hàng")),
                     qPrintable(boxes.lastText()));
        }
        // The save's own box, once stored; with the note when a hand edit
        // was given up.
        QCOMPARE(closer.boxes.size(), saved ? 1 : 0);
        if (saved) {
            QVERIFY2(closer.boxes.first().startsWith(QStringLiteral("Hoàn thành tiến trình|Đã lưu thông tin thành "
                                                                    "công")),
                     qPrintable(closer.boxes.first()));
            QCOMPARE(closer.boxes.first().contains(QStringLiteral("xin xem lại trong hợp đồng")), asked);
        }
        QCOMPARE(cotDeNghi(QStringLiteral("THONG_TIN_DOI_THU")).toString(),
                 saved ? QStringLiteral("Đối thủ giảm 2%") : QString());
        QCOMPARE(cotDeNghi(QStringLiteral("HINH_THUC_THANH_TOAN")).toString(),
                 (saved ? tienMatMoi : cashFirst) ? QStringLiteral("Nguồn tiền khách hàng")
                                                  : QStringLiteral("Nguồn vay từ ngân hàng"));
        // "Không": everything typed stays on screen.
        QCOMPARE(oCua<QComboBox>(dlg, "comboBox")->currentIndex(), tienMatMoi ? 0 : 1);
        QCOMPARE(oCua<QTextEdit>(dlg, "textEditThongTinDoiThu")->toPlainText(), QStringLiteral("Đối thủ giảm 2%"));

        const QVariant after = cotDeNghi(QStringLiteral("CONTENT_BILLING"));
        if (storedClause == QLatin1String("kept")) {
            QCOMPARE(after, before);
        } else {
            // As the contract form stores a clause it makes: shown as HTML
            // in its editor, kept as the editor's raw text.
            QTextEdit editor;
            editor.setHtml(mau(tienMatMoi));
            QCOMPARE(after.toString(), editor.document()->toRawText());
        }

        // The printed contract, its form not saved again.
        const QString printed = hopDongIn();
        const QString nguon = (saved ? tienMatMoi : cashFirst) ? QStringLiteral("Nguồn tiền khách hàng")
                                                               : QStringLiteral("Nguồn vay từ ngân hàng");
        QVERIFY2(printed.contains(QStringLiteral("Nguồn tài chính: ") + nguon), qPrintable(printed));
        if (clause != QLatin1String("none") && saved && (storedClause == QLatin1String("new") || !changeKind
                                                         || clause == QLatin1String("new"))) {
            const bool tienMatIn = saved ? tienMatMoi : cashFirst;
            QVERIFY2(printed.contains(tienMatIn ? QStringLiteral("bằng tiền mặt làm ba đợt")
                                                : QStringLiteral("bằng chuyển khoản làm ba đợt")),
                     qPrintable(printed));
            QVERIFY2(!printed.contains(tienMatIn ? QStringLiteral("bằng chuyển khoản làm ba đợt")
                                                 : QStringLiteral("bằng tiền mặt làm ba đợt")),
                     qPrintable(printed));
        }
    }

    void paymentClauseSavedOnClosing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Có") << "Có";
        QTest::newRow("Không") << "Không";
    }

    // The window closed after the payment kind changed beside a clause
    // edited by hand, "Có" to saving it: the same one question first. "Có":
    // stored, and the clerk told to look at the clause in the contract form,
    // although the save on closing shows no completion box; "Không": nothing
    // stored, and the window stays open with what was typed.
    void paymentClauseSavedOnClosing()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, answer);
        QVERIFY(luuHopDong(QStringLiteral(" Phí chuyển khoản do Bên B chịu.")));
        const QVariant before = cotDeNghi(QStringLiteral("CONTENT_BILLING"));
        NoticeRecorder boxes;
        boxes.buttonTexts << QStringLiteral("Có") << answer;
        DialogCloser closer;
        KD_HDDNGB dlg(kSo);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        chonHinhThuc(dlg, false);
        const bool saved = answer == QStringLiteral("Có");
        QCOMPARE(dlg.close(), saved);
        QStringList titles;
        for (const Notifier::Notice &n : qAsConst(boxes.notices))
            titles << n.title;
        QStringList expected{QString(), QStringLiteral("Điều khoản thanh toán của hợp đồng")};
        if (saved)
            expected << QStringLiteral("Hoàn thành tiến trình");
        QCOMPARE(titles, expected);
        QCOMPARE(closer.boxes, QStringList());
        if (saved)
            QVERIFY2(boxes.lastText().contains(QStringLiteral("xin xem lại trong hợp đồng")), qPrintable(boxes.lastText()));
        QCOMPARE(dlg.isVisible(), !saved);
        QCOMPARE(oCua<QComboBox>(dlg, "comboBox")->currentIndex(), 1);
        QCOMPARE(cotDeNghi(QStringLiteral("HINH_THUC_THANH_TOAN")).toString(),
                 saved ? QStringLiteral("Nguồn vay từ ngân hàng") : QStringLiteral("Nguồn tiền khách hàng"));
        QCOMPARE(cotDeNghi(QStringLiteral("CONTENT_BILLING")) == before, !saved);
        QCOMPARE(cotDeNghi(QStringLiteral("CONTENT_BILLING")).toString().contains(QStringLiteral("chuyển khoản làm ba "
                                                                                                 "đợt")),
                 saved);
        if (!saved) {
            boxes.buttonTexts.clear();
            boxes.buttonTexts << QStringLiteral("Không");
            QVERIFY(dlg.close());
        }
    }

    // A contract saved elsewhere (its form opened from the register) after
    // the proposal's window read the proposal: the window's save that
    // changes the payment kind is refused in the one box that says so, and
    // neither the kind nor the clause changes.
    void paymentClauseAfterAContractSavedElsewhere()
    {
        TESTDB_REQUIRE();
        QVERIFY(luuHopDong(QString()));
        const QVariant clause = cotDeNghi(QStringLiteral("CONTENT_BILLING"));
        NoticeRecorder boxes;
        DialogCloser closer;
        KD_HDDNGB dlg(kSo);
        QVERIFY(luuHopDong(QString()));
        boxes.clear();
        chonHinhThuc(dlg, false);
        QVERIFY(!dlg.luuDeNghi());
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(changedElsewhereText()), qPrintable(boxes.lastText()));
        QCOMPARE(cotDeNghi(QStringLiteral("CONTENT_BILLING")), clause);
        QCOMPARE(cotDeNghi(QStringLiteral("HINH_THUC_THANH_TOAN")).toString(), QStringLiteral("Nguồn tiền khách hàng"));
    }

    void paymentClauseAskedOnlyOfItsOwnChange_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("another clerk changed the kind, this window did not") << "other's kind";
        QTest::newRow("this window changed the kind, another clerk saved a note") << "own kind, stale";
        QTest::newRow("the kind's template changed since the clause was made") << "template changed";
    }

    // The payment-clause question is decided against the payment kind as the
    // window read it: a window that did not change the kind is never asked
    // about another clerk's change, and a window whose save the proposal's
    // version refuses (changed elsewhere since) is refused in its one box,
    // without a question first. A clause that is no longer its template's
    // because the template changed since is asked about in words true of
    // that too.
    void paymentClauseAskedOnlyOfItsOwnChange()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, road);
        const QString tay = QStringLiteral(" Phí chuyển khoản do Bên B chịu.");
        const QString mauTM = thamSo->KDND_THANH_TOAN_TM;
        NoticeRecorder boxes;
        DialogCloser closer;
        QVERIFY(luuHopDong(road == QLatin1String("template changed") ? QString() : tay));
        KD_HDDNGB dlg(kSo);
        if (road == QLatin1String("other's kind")) {
            // Another clerk: a bank loan ("Có" to his question), then a
            // sentence typed into the clause in the contract form.
            {
                KD_HDDNGB khac(kSo);
                chonHinhThuc(khac, false);
                boxes.buttonTexts << QStringLiteral("Có");
                QVERIFY(khac.luuDeNghi());
            }
            QVERIFY(luuHopDong(tay));
        } else if (road == QLatin1String("own kind, stale")) {
            {
                KD_HDDNGB khac(kSo);
                oCua<QTextEdit>(khac, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Ghi chú khác"));
                QVERIFY(khac.luuDeNghi());
            }
            chonHinhThuc(dlg, false);
        } else {
            thamSo->KDND_THANH_TOAN_TM = mauTM + QStringLiteral(" Giao xe tại kho Bên A.");
            chonHinhThuc(dlg, false);
        }
        const QVariant truoc = cotDeNghi(QStringLiteral("CONTENT_BILLING"));
        const QString hinhThucTruoc = cotDeNghi(QStringLiteral("HINH_THUC_THANH_TOAN")).toString();
        boxes.clear();
        closer.boxes.clear();
        boxes.buttonTexts = QStringList{QStringLiteral("Có")};
        oCua<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm 2%"));
        const bool luu = dlg.luuDeNghi();
        thamSo->KDND_THANH_TOAN_TM = mauTM;
        if (road != QLatin1String("template changed")) {
            QVERIFY(!luu);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(changedElsewhereText()), qPrintable(boxes.lastText()));
            QCOMPARE(cotDeNghi(QStringLiteral("CONTENT_BILLING")), truoc);
            QCOMPARE(cotDeNghi(QStringLiteral("HINH_THUC_THANH_TOAN")).toString(), hinhThucTruoc);
            return;
        }
        QVERIFY(luu);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Điều khoản thanh toán của hợp đồng"));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("đã được sửa tay, hoặc mẫu điều khoản trong tham số hệ "
                                                          "thống đã đổi từ khi điều khoản được lập")),
                 qPrintable(boxes.lastText()));
        QVERIFY2(cotDeNghi(QStringLiteral("CONTENT_BILLING")).toString().contains(QStringLiteral("bằng chuyển khoản")),
                 qPrintable(cotDeNghi(QStringLiteral("CONTENT_BILLING")).toString()));
    }

    void savesSendWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        // What the save sends beside a save that changes a note only (the
        // proposal's version, its row, the save's mark): reads, updates,
        // inserts; "none" for nothing at all.
        QTest::addColumn<QString>("more");
        QTest::newRow("nothing changed") << "nothing" << "none";
        QTest::newRow("another note") << "note" << "0|0|0";
        // The contract's clause read.
        QTest::newRow("the payment kind") << "kind" << "1|0|0";
        // The line written; the total read and written.
        QTest::newRow("a line's quantity") << "line" << "1|2|0";
    }

    // What a save of the stored proposal sends, counted on the program's own
    // session, beside a save of a note in the same window just before: a save
    // that changes nothing sends nothing; the contract's clause is read only
    // when the payment kind changed, the total worked out and written only
    // when a line or an attached item changed.
    void savesSendWhatChanged()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, change);
        QFETCH(QString, more);
        QVERIFY(luuHopDong(QString()));
        NoticeRecorder boxes;
        DialogCloser closer;
        KD_HDDNGB dlg(kSo);
        // Statements of the program's session: reads, updates, inserts and
        // all (this read itself is one).
        const auto dem = [] {
            QSqlQuery q;
            QMap<QString, qlonglong> m;
            if (q.exec(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Com_select', "
                                      "'Com_update', 'Com_insert')")))
                while (q.next())
                    m.insert(q.value(0).toString(), q.value(1).toLongLong());
            return m;
        };
        const auto luu = [&] {
            const auto truoc = dem();
            if (!dlg.luuDeNghi())
                return QStringLiteral("<not saved>");
            const auto sau = dem();
            if (sau.value(QStringLiteral("Questions")) - truoc.value(QStringLiteral("Questions")) == 1)
                return QStringLiteral("none");
            return QStringLiteral("%1|%2|%3")
                .arg(sau.value(QStringLiteral("Com_select")) - truoc.value(QStringLiteral("Com_select")))
                .arg(sau.value(QStringLiteral("Com_update")) - truoc.value(QStringLiteral("Com_update")))
                .arg(sau.value(QStringLiteral("Com_insert")) - truoc.value(QStringLiteral("Com_insert")));
        };
        oCua<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm 2%"));
        const QStringList ghiChu = luu().split(QLatin1Char('|'));
        QCOMPARE(ghiChu.size(), 3);
        if (change == QLatin1String("note"))
            oCua<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm 3%"));
        else if (change == QLatin1String("kind"))
            chonHinhThuc(dlg, false);
        else if (change == QLatin1String("line"))
            dlg.deNghi()->listHDDNGBChiTiet.first()->setHanhDong(HDDNGBChiTiet::Update);
        const QString sent = luu();
        if (more == QLatin1String("none")) {
            QCOMPARE(sent, more);
        } else {
            const QStringList them = more.split(QLatin1Char('|'));
            QStringList expected;
            for (int i = 0; i < 3; ++i)
                expected << QString::number(ghiChu.at(i).toInt() + them.at(i).toInt());
            QCOMPARE(sent, expected.join(QLatin1Char('|')));
        }
        QCOMPARE(boxes.texts(), QStringList());
    }

    void storedTotalFollowsTheLines_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("bodyPrice");
        QTest::addColumn<qint64>("bodyAmount");
        QTest::addColumn<qint64>("total");
        // The charged tracking device: 8.400.000 and its 10 % VAT.
        const qint64 thietBi = 9240000;
        QTest::newRow("no body in the chooser, Yes") << "no body, Yes" << qint64(0) << qint64(0)
                                                     << qint64(2530000000LL + thietBi);
        QTest::newRow("no body in the chooser, No") << "no body, No" << qint64(0) << qint64(0)
                                                    << qint64(2530000000LL + thietBi);
        QTest::newRow("no body, a body price typed after it") << "no body, typed" << qint64(0) << qint64(0)
                                                               << qint64(2530000000LL + thietBi);
        QTest::newRow("body price cleared by hand") << "body price 0" << qint64(0) << qint64(0)
                                                    << qint64(2530000000LL + thietBi);
        QTest::newRow("three trucks") << "three trucks" << qint64(66000000) << qint64(198000000)
                                      << qint64(3795000000LL + 198000000 + thietBi);
        QTest::newRow("line deleted from the row menu") << "deleted" << qint64(-1) << qint64(-1) << qint64(0);
        QTest::newRow("a new proposal's first save") << "new" << qint64(44) << qint64(88) << qint64(220 + 88);
    }

    // A proposal line changed in the vehicle chooser ("Cập nhật"), then the
    // proposal saved; or deleted at once from the row menu; or a new
    // proposal's first save. A line without a body carries no body price (in
    // the chooser's boxes, the line, the grid and the stored row), and the
    // proposal's stored total and its words are those of the lines stored
    // with it, as the contract prints them without its form saved again.
    void storedTotalFollowsTheLines()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, action);
        QFETCH(qint64, bodyPrice);
        QFETCH(qint64, bodyAmount);
        QFETCH(qint64, total);
        NoticeRecorder boxes;
        DialogCloser closer;
        QString so = kSo;
        if (action == QLatin1String("new")) {
            // One line of 2 at 110 with bodies at 44, nothing attached.
            KD_HDDNGB dlg(QStringLiteral("KH00001"), nullptr, nullptr);
            so = dlg.deNghi()->DENGHIGIABANID.get(false).toString();
            HDDNGB *d = dlg.deNghi();
            auto line = std::make_shared<HDDNGBChiTiet>();
            line->IDCHITIETXE = d->maChiTietMoi();
            line->setDeNghiGiaBanID(so);
            line->setModelXeID(QStringLiteral("FC9JLSW"));
            line->MAUSONID = 1;
            line->LOAITHUNGID = 2;
            line->LOAIXEID = 2;
            line->SO_LUONG = 2;
            line->DON_GIA = 110;
            line->THANH_TIEN = 220;
            line->GIA_THUNG_THAY_DOI = 44;
            line->THANH_TIEN_THUNG = 88;
            line->setHanhDong(HDDNGBChiTiet::Insert);
            d->listHDDNGBChiTiet.append(line);
            d->baoGiaChiTietXeModel->appendRow(d->taoDongChiTiet("Xe tải trung", "FC9JLSW", "2017", "Trắng",
                                                                 "Thùng mui bạt", "", "11000", "0", "2", 154, 308,
                                                                 "2", "1", "2"));
            QVERIFY(dlg.luuDeNghi());
        } else {
            KD_HDDNGB dlg(so);
            QStandardItemModel *luoi = dlg.deNghi()->baoGiaChiTietXeModel;
            if (action == QLatin1String("deleted")) {
                QTableView *bang = oCua<QTableView>(dlg, "tableViewChiTietHang");
                bang->setCurrentIndex(bang->model()->index(0, 0));
                boxes.answers << 0; // "Yes"
                dlg.xoaMotChiiet();
                QCOMPARE(luoi->rowCount(), 0);
                QCOMPARE(mot(QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET")).toInt(), 0);
            } else {
                QString giaThungHop;
                closer.handlers << [&](QDialog *dialog) {
                    auto *chon = qobject_cast<KD_HDDNGBChonXe *>(dialog);
                    QVERIFY(chon && chon->dangCapNhat());
                    auto *loaiThung = oCua<QComboBox>(*chon, "comboBoxLoaiThung");
                    QCOMPARE(loaiThung->currentText(), QStringLiteral("Thùng mui bạt"));
                    QCOMPARE(oCua<QDoubleSpinBox>(*chon, "donGiadoubleSpinBoxThung")->value(), 66000000.0);
                    if (action == QLatin1String("no body, typed")) {
                        loaiThung->setCurrentIndex(loaiThung->findText(QStringLiteral("Không đóng thùng")));
                        oCua<QDoubleSpinBox>(*chon, "donGiadoubleSpinBoxThung")->setValue(5000000);
                        boxes.buttonTexts << QStringLiteral("Yes");
                    } else if (action.startsWith(QLatin1String("no body"))) {
                        loaiThung->setCurrentIndex(loaiThung->findText(QStringLiteral("Không đóng thùng")));
                        boxes.buttonTexts << action.mid(9);
                    } else if (action == QLatin1String("body price 0")) {
                        oCua<QDoubleSpinBox>(*chon, "donGiadoubleSpinBoxThung")->setValue(0);
                    } else {
                        oCua<QSpinBox>(*chon, "soLuongSpinbox")->setValue(3);
                    }
                    giaThungHop = QStringLiteral("%1|%2").arg(
                        oCua<QDoubleSpinBox>(*chon, "donGiadoubleSpinBoxThung")->value(), 0, 'f', 0).arg(
                        oCua<QDoubleSpinBox>(*chon, "thanhTiendoubleSpinBoxThung")->value(), 0, 'f', 0);
                    oCua<QPushButton>(*chon, "pushButton_them")->click();
                };
                dlg.on_tableViewChiTietHang_doubleClicked(luoi->index(0, 0));
                QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDDNGBChonXe")});
                // The chooser's boxes (but a price typed for no body), the
                // line and its grid row.
                QCOMPARE(giaThungHop, action == QLatin1String("no body, typed")
                                          ? QStringLiteral("5000000|10000000")
                                          : QStringLiteral("%1|%2").arg(bodyPrice).arg(bodyAmount));
                const auto &line = dlg.deNghi()->listHDDNGBChiTiet.first();
                QCOMPARE(line->GIA_THUNG_THAY_DOI.get(false).toLongLong(), bodyPrice);
                QCOMPARE(line->THANH_TIEN_THUNG.get(false).toLongLong(), bodyAmount);
                const qint64 soXe = action == QLatin1String("three trucks") ? 3 : 2;
                QCOMPARE(luoi->index(0, 9).data().toLongLong(), 1265000000LL + bodyPrice);
                QCOMPARE(luoi->index(0, 10).data().toLongLong(), 1265000000LL * soXe + bodyAmount);
                QVERIFY(dlg.luuDeNghi());
            }
            if (bodyPrice >= 0)
                QCOMPARE(mot(QStringLiteral("SELECT CONCAT(GIA_THUNG_THAY_DOI, '|', THANH_TIEN_THUNG) FROM "
                                            "HD_DNGB_CHI_TIET"))
                             .toString(),
                         QStringLiteral("%1|%2").arg(bodyPrice).arg(bodyAmount));
        }
        const auto cot = [&so](const char *ten) {
            return mot(QStringLiteral("SELECT %1 FROM HD_DNGB WHERE DENGHIGIABANID = '%2'").arg(QLatin1String(ten), so));
        };
        QCOMPARE(cot("TONG").toLongLong(), total);
        QCOMPARE(cot("TONG_TIEN_BANG_CHU").toString(), amountInWords(total));
        QCOMPARE(cot("TONG").toLongLong(),
                 mot(QStringLiteral("SELECT COALESCE(SUM(THANH_TIEN + THANH_TIEN_THUNG), 0) FROM HD_DNGB_CHI_TIET "
                                    "WHERE DENGHIGIABANID = '%1'")
                         .arg(so))
                         .toLongLong()
                     + (total > 0 && so == kSo ? 9240000 : 0));

        if (so == kSo) {
            const QString printed = hopDongIn();
            QVERIFY2(printed.contains(QStringLiteral("Tổng giá trị hợp đồng: %1 đồng")
                                          .arg(HopDongThanhToan::soTien(total))),
                     qPrintable(printed));
        }
        QVERIFY2(boxes.texts().filter(QStringLiteral("Lỗi")).isEmpty(), qPrintable(boxes.texts().join('\n')));
    }

    void instalmentsBesideAMovedTotal_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<qint64>>("instalments");
        QTest::addColumn<qint64>("total");
        // What the proposal's window says of the moved total; empty: nothing.
        QTest::addColumn<QString>("told");
        const QList<qint64> khong = {0, 0, 0};
        const QList<qint64> tongMoi = {1000000000, 2000000000, 1002240000};
        const QString doi = QStringLiteral("Tổng giá trị hợp đồng đã đổi từ 2.671.240.000 đồng thành %1 đồng, nhưng "
                                           "các đợt thanh toán của hợp đồng vẫn như đã nhập (801.372.000 + "
                                           "1.602.744.000 + 267.124.000 = 2.671.240.000 đồng), không bằng tổng mới. "
                                           "Xin đặt lại các đợt thanh toán trong hợp đồng (nút \"Hợp đồng\") trước "
                                           "khi in hợp đồng.");
        QTest::newRow("three trucks") << "three trucks" << kDot << qint64(4002240000LL)
                                      << doi.arg(QStringLiteral("4.002.240.000"));
        QTest::newRow("the only line deleted") << "deleted" << kDot << qint64(0) << doi.arg(QStringLiteral("0"));
        QTest::newRow("three trucks, instalments all 0") << "three trucks" << khong << qint64(4002240000LL)
                                                         << QString();
        QTest::newRow("three trucks, instalments of the new total")
            << "three trucks" << tongMoi << qint64(4002240000LL) << QString();
        QTest::newRow("a note only") << "note" << kDot << qint64(2671240000LL) << QString();
    }

    // The contract stored with its instalments; the proposal's window then
    // moves the total (a line's quantity 2 -> 3 in the chooser and
    // "Cập nhật", or the only line deleted from the row menu). The
    // instalments stay as the clerk typed them; a total moved away from
    // them, not all 0, is said in the box of that write (the old and the new
    // total, the instalments' sum, where to set them). Then the contract
    // form: its "In ấn" and its "Cập nhật" ask once about instalments that
    // do not add up to the total; "Không" prints or stores nothing, "Có"
    // goes on.
    void instalmentsBesideAMovedTotal()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, action);
        QFETCH(QList<qint64>, instalments);
        QFETCH(qint64, total);
        QFETCH(QString, told);
        {
            NoticeRecorder hop;
            KD_FormHopDong form(kSo);
            nhapDot(form, instalments);
            QVERIFY(form.luuHopDong());
        }
        const QString dotDaLuu = QStringLiteral("SELECT CONCAT(FIRST_INSTALLMENT_PAYMENT, '|', "
                                                "SECOND_INSTALLMENT_PAYMENT, '|', THIRD_INSTALLMENT_PAYMENT) FROM "
                                                "HD_DNGB");
        const QString dot = mot(dotDaLuu).toString();
        QCOMPARE(dot, QStringLiteral("%1|%2|%3").arg(instalments.at(0)).arg(instalments.at(1)).arg(instalments.at(2)));

        NoticeRecorder boxes;
        DialogCloser closer;
        {
            KD_HDDNGB dlg(kSo);
            if (action == QLatin1String("deleted")) {
                QTableView *bang = oCua<QTableView>(dlg, "tableViewChiTietHang");
                bang->setCurrentIndex(bang->model()->index(0, 0));
                boxes.buttonTexts << QStringLiteral("Yes");
                dlg.xoaMotChiiet();
                QCOMPARE(dlg.deNghi()->baoGiaChiTietXeModel->rowCount(), 0);
                QStringList expected{QStringLiteral("Xác nhận xóa một chi tiết|Bạn có chắc muốn xóa chi tiết này "
                                                    "không?")};
                if (!told.isEmpty())
                    expected << QStringLiteral("Các đợt thanh toán của hợp đồng|Đã xóa chi tiết. ") + told;
                QCOMPARE(boxes.texts(), expected);
            } else {
                if (action == QLatin1String("three trucks")) {
                    closer.handlers << [](QDialog *dialog) {
                        auto *chon = qobject_cast<KD_HDDNGBChonXe *>(dialog);
                        QVERIFY(chon && chon->dangCapNhat());
                        oCua<QSpinBox>(*chon, "soLuongSpinbox")->setValue(3);
                        oCua<QPushButton>(*chon, "pushButton_them")->click();
                    };
                    dlg.on_tableViewChiTietHang_doubleClicked(dlg.deNghi()->baoGiaChiTietXeModel->index(0, 0));
                    QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDDNGBChonXe")});
                } else {
                    oCua<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm 2%"));
                }
                oCua<QPushButton>(dlg, "pushButton_capNhat")->click();
                QCOMPARE(boxes.texts(), QStringList());
                // The completion box, which stays until read when it has
                // something to say.
                QCOMPARE(closer.boxes,
                         QStringList{told.isEmpty()
                                         ? QStringLiteral("Hoàn thành tiến trình|Đã lưu thông tin thành công")
                                         : QStringLiteral("Hoàn thành tiến trình|Đã lưu thông tin thành công.\n\n")
                                               + told});
            }
        }
        QCOMPARE(cotDeNghi(QStringLiteral("TONG")).toLongLong(), total);
        // The instalments are the clerk's: nothing split them again.
        QCOMPARE(mot(dotDaLuu).toString(), dot);

        // The contract form: "In ấn", then "Cập nhật", each answered "Không"
        // and then "Có" when asked.
        const bool lech = HopDongThanhToan::dotLechTong(total, instalments.at(0), instalments.at(1),
                                                        instalments.at(2));
        const QString tong = HopDongThanhToan::soTien(total);
        const QString cong = HopDongThanhToan::congDot(instalments.at(0), instalments.at(1), instalments.at(2));
        boxes.clear();
        KD_FormHopDong form(kSo);
        QDoubleSpinBox *dot1 = oCua<QDoubleSpinBox>(form, "doubleSpinBoxd1");
        for (const QString &answer : {QStringLiteral("Không"), QStringLiteral("Có")}) {
            LimeReport::ReportRecorder printed;
            boxes.clear();
            boxes.buttonTexts = QStringList{answer};
            oCua<QPushButton>(form, "pushButtonInHD")->click();
            QCOMPARE(boxes.texts(),
                     lech ? QStringList{QStringLiteral("In hợp đồng|Các đợt thanh toán của hợp đồng đã lưu (%1) không "
                                                       "bằng tổng giá trị hợp đồng %2 đồng. Vẫn in?\n\nCó: in hợp "
                                                       "đồng như đã lưu. Không: chưa in; có thể sửa các đợt thanh "
                                                       "toán rồi bấm \"Cập nhật\".")
                                            .arg(cong, tong)}
                          : QStringList());
            QCOMPARE(printed.calls().size(), lech && answer == QStringLiteral("Không") ? 0 : 1);

            // A first instalment one đồng more, saved.
            const qint64 dauMoi = instalments.at(0) + (answer == QStringLiteral("Không") ? 1 : 2);
            dot1->setValue(double(dauMoi));
            emit dot1->editingFinished();
            const bool lechKhiLuu = HopDongThanhToan::dotLechTong(total, dauMoi, instalments.at(1), instalments.at(2));
            boxes.clear();
            boxes.buttonTexts = QStringList{answer};
            QCOMPARE(form.luuHopDong(), !lechKhiLuu || answer == QStringLiteral("Có"));
            if (lechKhiLuu)
                QCOMPARE(boxes.texts().first(),
                         QStringLiteral("Cập nhật hợp đồng|Các đợt thanh toán (%1) không bằng tổng giá trị hợp đồng "
                                        "%2 đồng. Vẫn lưu hợp đồng?\n\nCó: lưu như đã nhập. Không: chưa lưu gì, mọi "
                                        "thứ đã nhập vẫn giữ trên màn hình.")
                             .arg(HopDongThanhToan::congDot(dauMoi, instalments.at(1), instalments.at(2)), tong));
            QCOMPARE(cotDeNghi(QStringLiteral("FIRST_INSTALLMENT_PAYMENT")).toLongLong(),
                     lechKhiLuu && answer == QStringLiteral("Không") ? instalments.at(0) : dauMoi);
            if (!lechKhiLuu)
                break;
        }
    }

private:
    DQConnection m_layer;
};

QTEST_MAIN(TestProposalContract)
#include "tst_proposal_contract.moc"
