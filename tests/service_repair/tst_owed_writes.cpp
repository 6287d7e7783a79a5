// The writes of a document alone (an order's completion and its undo, a
// credit mark, an invoice number, a contract from its proposal, a vehicle
// chooser's deletion of old body components, a proposal's or a quotation's
// line or accessory deleted at once) whose COMMIT's answer is lost with the
// road to the server down: the clerk is told that it is not known yet; the
// road back, the outcome is read and the clerk told, in one box (or in the
// press's own words), what it was, in the write's own words and as the
// server holds it then: by the same press again, by another press, or as
// the window, register or dialog closes (the proposal and the quotation
// closed answering "Không" to their question whether to save). A write
// found stored is not written again; a typed value is never replaced by
// what a contract stored meanwhile.

#include "connectionwatch.h"
#include "dialogcloser.h"
#include "dropproxy.h"
#include "dv_hosophieudahoantat.h"
#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "dv_xuathoadonchophieu.h"
#include "dv_xuattamnokhach.h"
#include "hddngb.h"
#include "kd_chonchitietxe.h"
#include "kd_formbaogia.h"
#include "kd_formhopdong.h"
#include "kd_hddngb.h"
#include "kd_hddngbchonxe.h"
#include "noticerecorder.h"
#include "pendingwrite.h"
#include "repairfixture.h"

#include <dqreconnect.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace RepairFixture;

namespace OwedWrites {

// The test's own connection: what the server holds, whatever became of the
// program's.
const char kCheck[] = "owed_writes_check";

const QString kBan = QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b");
const QString kSC = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
const QString kDeNghi = QStringLiteral("HD17050001");
const QString kBaoGia = QStringLiteral("BG17050001");

enum class Write {
    SaleCompletion,
    RepairCompletion,
    Undo,
    Credit,
    Invoice,
    Contract,
    Chooser,
    ProposalLine,
    QuoteChooser,
    QuoteLine,
    QuoteAccessory,
    QuoteSave
};

// How the outcome owed is read once the road is back: the same press again,
// another press of the window, or the window closed (the proposal and the
// quotation answering "Không" to their question whether to save);
// ClosedUnknown: closed first while the road is still down (the clerk stays),
// then closed again once it is back.
enum class Settle { Same, Another, Closed, ClosedUnknown };

// Another clerk's write of the document meanwhile (its version taken one
// further, as every write of the program takes it): `set` on the row of
// `table` under `key`.
QStringList otherClerk(const QString &table, const QString &keyColumn, const QString &key, const QString &set)
{
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3 = '%4'").arg(table, set, keyColumn, key),
            QStringLiteral("INSERT INTO PHIEN_BAN_PHIEU (BANG, KHOA, PHIEN_BAN) VALUES ('%1', '%2', 1) ON DUPLICATE "
                           "KEY UPDATE PHIEN_BAN = PHIEN_BAN + 1")
                .arg(table, key)};
}

// The texts the general words of an owed outcome begin with: every outcome
// here is told in its own.
bool generalWords(const QString &text)
{
    return text.contains(QStringLiteral("Lần lưu trước của phiếu"))
           || text.contains(QStringLiteral("Lần ghi trước đó của phiếu"))
           || text.contains(QStringLiteral("Lần lưu trước đó của phiếu"));
}

QVariant checked(const QString &sql)
{
    QSqlQuery q(TestDb::open(QLatin1String(kCheck)));
    return q.exec(sql) && q.next() ? q.value(0) : QVariant(q.lastError().text());
}

// The version the server holds of the document under `key`, and the marks
// of the saves.
qlonglong version(const QString &key)
{
    return checked(QStringLiteral("SELECT COALESCE(MAX(PHIEN_BAN), 0) FROM PHIEN_BAN_PHIEU WHERE KHOA = '%1'").arg(key))
        .toLongLong();
}

int marks()
{
    return checked(QStringLiteral("SELECT COUNT(*) FROM DAU_LUU")).toInt();
}

// A parts sale and a repair order (the sale's one part line, VT1, neither
// marked nor issued), a price proposal whose line's body has three stored
// components, and a quotation whose line's body has three too, with one
// accessory; the error text, empty when all ran.
QString layDown()
{
    QString loi = datLai();
    if (loi.isEmpty())
        loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET",
                             "HD_DNGB", "HD_DNGB_CHI_TIET", "HD_DNGB_CHI_TIET_DONG_THUNG", "HD_DNGB_CHI_TIET_DINH_KEM",
                             "HD_DNGB_HOA_HONG", "DANH_MUC_NGAN_HANG", "DANH_MUC_NGUON_NGAN_HANG", "MODEL_XE",
                             "LOAI_THUNG", "MAU_DONG_THUNG", "LOAI_XE", "MAU_SON", "BANG_BAO_GIA",
                             "BANG_BAO_GIA_CHI_TIET", "MAU_DONG_THUNG_BAO_GIA_CHI_TIET",
                             "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"});
    if (!loi.isEmpty())
        return loi;
    return TestDb::exec({
        QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, KHID, TEN_KH, TONG_TIEN, HOAN_TAT, "
                       "TINH_TRANG, DA_XUAT_KHO) VALUES ('%1', 'PB17070001', 'KH1', 'Công ty Vận tải A', 110000, 0, 1, "
                       "0)")
            .arg(kBan),
        QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, TEN_DVT, SL_YEU_CAU, DON_GIA, "
                       "VAT, THANH_TIEN, IS_VT_PHU_TUNG) VALUES ('%1', 'VT1', 'Lọc dầu', 'Cái', 1, 100000, 10, 110000, "
                       "1)")
            .arg(kBan),
        QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, KHID, TEN_KH, HOAN_TAT, "
                       "TONG_TIEN) VALUES ('%1', 'SC17070001', '29C-111.11', 'KH1', 'Công ty Vận tải A', 0, 0)")
            .arg(kSC),
        QStringLiteral("INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (2, 'Xe tải trung')"),
        QStringLiteral("INSERT INTO MAU_SON (MAUSONID, TEN) VALUES (1, 'Trắng')"),
        QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN, MAC_DINH) VALUES (2, 'Thùng mui bạt', 0), "
                       "(4, 'Không đóng thùng', 1)"),
        QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN, GIA_NHAP, TONG_TRONG_TAI, NAM_SX, "
                       "SO_CHO_NGOI) VALUES ('FC9JLSW', 2, 1150000000, 1050000000, 11000, 2017, 3)"),
        QStringLiteral("INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, LOAITHUNGID, MODELXEID, GIA_BAN, GIA_NHAP, "
                       "TAI_TRONG_HH_DU_KIEN, TONG_TRONG_TAI, SO_NGUOI_NGOI, MAC_DINH) VALUES "
                       "('MDT0001', 2, 'FC9JLSW', 60000000, 52000000, 6300, 11000, 3, 0), "
                       "('MDT0002', 4, 'FC9JLSW', 0, 0, 7650, 11000, 3, 1)"),
        QStringLiteral("INSERT INTO HD_DNGB (DENGHIGIABANID, KHID, TEN_KHACH_HANG, IS_TIEN_MAC) VALUES ('%1', 'KH1', "
                       "'Công ty Vận tải A', 1)")
            .arg(kDeNghi),
        QStringLiteral("INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID, LOAITHUNGID, "
                       "LOAIXEID, DONGTHUNGID, NAM_SAN_XUAT_XE, TONG_TRONG_TAI, SO_LUONG, DON_GIA, VAT, THANH_TIEN, "
                       "SO_LUONG_THUNG, GIA_GOM_XE_THUNG, GIA_THUNG_THAY_DOI, THANH_TIEN_THUNG) VALUES "
                       "('HD170500010000', '%1', 'FC9JLSW', 1, 2, 2, 'MDT0001', 2017, 11000, 2, 1265000000, 10, "
                       "2530000000, 2, 1, 66000000, 132000000)")
            .arg(kDeNghi),
        QStringLiteral("INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, CHITIETTHUNGID, IDCHITIETXE, QUYCACHID, "
                       "TEN, TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES "
                       "('MDT0001', 'CT001', 'HD170500010000', 'QC001', 'Sàn thùng', 'Thép CT3 dày 2 ly', 0, 'QC001'), "
                       "('MDT0001', 'CT002', 'HD170500010000', 'QC002', 'Vách thùng', 'Inox 304', 1, 'QC001'), "
                       "('MDT0001', 'CT003', 'HD170500010000', 'QC003', 'Mui bạt', 'Bạt PVC', 0, 'QC003')"),
        QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, NGAY_BAO_GIA) VALUES ('%1', 'KH1', '2017-05-10')")
            .arg(kBaoGia),
        QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, LOAIXEID, "
                       "DONGTHUNGID, NAM_SAN_XUAT_XE, SO_LUONG, DON_GIA, VAT, THANH_TIEN) VALUES ('FC9JLSW', '%1', 1, "
                       "2, 2, 'MDT0001', 2017, 1, 1265000000, 10, 1265000000)")
            .arg(kBaoGia),
        QStringLiteral("INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, QUYCACHID, BAOGIAID, MODELXEID, "
                       "DONGTHUNGID, TEN, TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES "
                       "('CT001', 'QC001', '%1', 'FC9JLSW', 'MDT0001', 'Sàn thùng', 'Thép CT3 dày 2 ly', 0, 'QC001'), "
                       "('CT002', 'QC002', '%1', 'FC9JLSW', 'MDT0001', 'Vách thùng', 'Inox 304', 1, 'QC001'), "
                       "('CT003', 'QC003', '%1', 'FC9JLSW', 'MDT0001', 'Mui bạt', 'Bạt PVC', 0, 'QC003')")
            .arg(kBaoGia),
        QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM (BAOGIAID, MODELXEID, PHUKIENID, "
                       "DIEN_GIAI, SO_LUONG, TEN_DVT, GIA_BAN, THANH_TIEN) VALUES ('%1', 'FC9JLSW', 'PK01', "
                       "'Bạt phủ thùng', 1, 'Bộ', 2000000, 2000000)")
            .arg(kBaoGia),
    });
}

template <typename T>
T *child(QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

// A press of a window's slot, an action of its own: what it left to be told
// once it ends is told then.
void press(QObject *window, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(window, slot), slot);
    QCoreApplication::processEvents();
}

// Whether a box told that the outcome is not known yet.
bool toldUnknown(const NoticeRecorder &boxes)
{
    for (const Notifier::Notice &n : boxes.notices)
        if (n.text.endsWith(SaveJournal::unknownText()))
            return true;
    return false;
}

class TestOwedWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<DropProxy> m_proxy;
    std::unique_ptr<ThroughProxy> m_route;

    // The next COMMIT reaches the server and its answer is lost, or it never
    // reaches it; the road down from then on, until back().
    void loseCommit(bool reaches)
    {
        if (reaches)
            m_proxy->dropAfterCommit(true);
        else
            m_proxy->dropBeforeCommit(true);
    }

    // A vehicle chooser (the proposal's or the quotation's) on a line with
    // stored body components: no body, "Cập nhật", "Yes", the deletion's
    // answer lost; the chooser stays, and is left by Escape.
    void noBodyAnswerLost(QDialog *chon, bool reaches)
    {
        auto *loaiThung = child<QComboBox>(chon, "comboBoxLoaiThung");
        loaiThung->setCurrentIndex(loaiThung->findText(QStringLiteral("Không đóng thùng")));
        loseCommit(reaches);
        child<QPushButton>(chon, "pushButton_them")->click();
        QCoreApplication::processEvents();
        QVERIFY(chon->isVisible());
        QTest::keyClick(chon, Qt::Key_Escape);
    }

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        thamSo->CTY_NAME = QStringLiteral("Công ty Ô tô Torvo");
        thamSo->KD_PTTT_TIEN_MAT = QStringLiteral("Thời gian giao xe: %1 (thanh toán bằng tiền mặt).");
        thamSo->KD_PTTT_NGAN_HANG = QStringLiteral("Thời gian giao xe: %1 (thanh toán qua ngân hàng).");
    }

    void init()
    {
        const QString loi = layDown();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        m_proxy.reset(new DropProxy);
        QVERIFY2(m_proxy->listening(), qPrintable(m_proxy->error()));
        m_route.reset(new ThroughProxy(*m_proxy));
        QVERIFY2(m_route->opened(), qPrintable(m_route->error()));
    }

    void cleanup()
    {
        m_route.reset();
        m_proxy.reset();
        DQReconnect::prepareSession(QSqlDatabase::database());
    }

    void owedWriteToldWhenRead_data()
    {
        QTest::addColumn<int>("write");
        QTest::addColumn<int>("settle");
        QTest::addColumn<bool>("stored");
        // Each text the one box of the settling holds (the proposal's and
        // the quotation's question whether to save aside); none: no box.
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("state");
        // The document's versions and the saves' marks the write and the
        // settling added (another clerk's write among the versions).
        QTest::addColumn<int>("versions");
        QTest::addColumn<int>("newMarks");
        // What another clerk writes of the document while the road is down,
        // and texts the box must not hold then.
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<QStringList>("notTold");

        const auto row = [](const char *name, Write w, Settle how, bool stored, const QStringList &told,
                            const QString &state, int versions, int newMarks, const QStringList &meanwhile = {},
                            const QStringList &notTold = {}) {
            QTest::newRow(name) << int(w) << int(how) << stored << told << state << versions << newMarks
                                << meanwhile << notTold;
        };
        const QString saved = QStringLiteral("Đã lưu thông tin thành công");
        // A question that offers to stay with what is typed.
        const QString asked = QStringLiteral("Bỏ những thay đổi đó và đi tiếp?");
        const QString today = QDate::currentDate().toString(Qt::ISODate);

        // Completions. The same press, "Hoàn thành" again, reads the outcome
        // as its first save does; another: "Cập nhật" with an edit; closed:
        // the window's close.
        for (const bool sc : {false, true}) {
            const Write w = sc ? Write::RepairCompletion : Write::SaleCompletion;
            const QString nut = sc ? QStringLiteral("Hoàn tất") : QStringLiteral("Hoàn thành");
            const QString cua = sc ? QStringLiteral("repair order's completion") : QStringLiteral("parts sale's completion");
            const auto ten = [&](const char *rest) { return (cua + QLatin1String(rest)).toUtf8(); };
            row(ten(", same press, found stored"), w, Settle::Same, true,
                {QStringLiteral("phiếu đã được hoàn tất (lần hoàn tất trước đã được lưu)")}, QStringLiteral("1|"), 1, 1);
            row(ten(", same press, found not stored"), w, Settle::Same, false,
                {QStringLiteral("Phiếu chưa được hoàn tất"), QStringLiteral("bấm \"%1\" lại").arg(nut),
                 QStringLiteral("Bạn có chắc muốn hoàn tất")},
                QStringLiteral("1|"), 1, 1);
            row(ten(", another press, found stored"), w, Settle::Another, true,
                {QStringLiteral("phiếu đã được hoàn tất (lần hoàn tất trước đã được lưu)")}, QStringLiteral("1|"), 1, 1);
            row(ten(", another press, found not stored"), w, Settle::Another, false,
                {QStringLiteral("Phiếu chưa được hoàn tất"), QStringLiteral("bấm \"%1\" lại").arg(nut),
                 QStringLiteral("Những thay đổi trên phiếu đã được lưu.")},
                QStringLiteral("0|Giao trước 5 giờ"), 1, 1);
            row(ten(", closed, found stored"), w, Settle::Closed, true,
                {QStringLiteral("Lần hoàn tất phiếu trước đó (lúc đó chưa biết đã được lưu hay chưa) đã được lưu: "
                                "phiếu đã hoàn tất.")},
                QStringLiteral("1|"), 1, 1);
            row(ten(", closed, found not stored"), w, Settle::Closed, false,
                {QStringLiteral("Phiếu chưa được hoàn tất: lần hoàn tất trước đó (lúc đó chưa biết đã được lưu hay "
                                "chưa) máy chủ không nhận được.")},
                QStringLiteral("0|"), 0, 0);
        }
        // Found not stored while another clerk completed the order: it is
        // completed now, and the edit is refused as made on an order changed
        // since.
        const QStringList hoanTatKhac = otherClerk(QStringLiteral("PHIEU_BAN_VT"), QStringLiteral("PHIEUBANVTID"), kBan,
                                                   QStringLiteral("HOAN_TAT = 1"));
        row("parts sale's completion, another press, found not stored, completed by another clerk",
            Write::SaleCompletion, Settle::Another, false,
            {QStringLiteral("máy chủ không nhận được, nhưng phiếu nay đã được hoàn tất bởi một lần ghi khác"),
             changedElsewhereText()},
            QStringLiteral("1|"), 1, 0, hoanTatKhac, {QStringLiteral("bấm")});
        row("parts sale's completion, closed, found not stored, completed by another clerk", Write::SaleCompletion,
            Settle::Closed, false,
            {QStringLiteral("máy chủ không nhận được, nhưng phiếu nay đã được hoàn tất bởi một lần ghi khác")},
            QStringLiteral("1|"), 1, 0, hoanTatKhac, {QStringLiteral("bấm")});

        // The undo from the register of completed orders. The same row
        // double-clicked again: found stored, nothing asked or written
        // again. Another: the repair order's row. Closed: the register.
        row("its undo, same press, found stored", Write::Undo, Settle::Same, true,
            {QStringLiteral("Phiếu PB17070001 đã được hủy hoàn thành: lần hủy trước đó"), QStringLiteral("đã được lưu")},
            QStringLiteral("0"), 1, 1);
        row("its undo, same press, found not stored", Write::Undo, Settle::Same, false,
            {QStringLiteral("Bạn có muốn hủy hoàn thành phiếu PB17070001")}, QStringLiteral("0"), 1, 1);
        row("its undo, another press, found stored", Write::Undo, Settle::Another, true,
            {QStringLiteral("Phiếu PB17070001 đã được hủy hoàn thành: lần hủy trước đó"),
             QStringLiteral("Bạn có muốn hủy hoàn thành phiếu SC17070001")},
            QStringLiteral("0"), 1, 2);
        row("its undo, another press, found not stored", Write::Undo, Settle::Another, false,
            {QStringLiteral("Phiếu PB17070001 chưa được hủy hoàn thành: lần hủy trước đó"),
             QStringLiteral("Bạn có muốn hủy hoàn thành phiếu SC17070001")},
            QStringLiteral("1"), 0, 1);
        row("its undo, register closed, found stored", Write::Undo, Settle::Closed, true,
            {QStringLiteral("Phiếu PB17070001 đã được hủy hoàn thành: lần hủy trước đó"), QStringLiteral("đã được lưu")},
            QStringLiteral("0"), 1, 1);
        row("its undo, register closed, found not stored", Write::Undo, Settle::Closed, false,
            {QStringLiteral("Phiếu PB17070001 chưa được hủy hoàn thành: lần hủy trước đó"),
             QStringLiteral("máy chủ không nhận được")},
            QStringLiteral("1"), 0, 0);
        row("its undo, register closed while not known, then found stored", Write::Undo, Settle::ClosedUnknown, true,
            {QStringLiteral("Phiếu PB17070001 đã được hủy hoàn thành: lần hủy trước đó")}, QStringLiteral("0"), 1, 1);
        // Undone meanwhile by another clerk: said so, not asked again.
        row("its undo, same press, found not stored, undone by another clerk", Write::Undo, Settle::Same, false,
            {QStringLiteral("phiếu nay đã được hủy hoàn thành bởi một lần ghi khác")}, QStringLiteral("0"), 1, 0,
            otherClerk(QStringLiteral("PHIEU_BAN_VT"), QStringLiteral("PHIEUBANVTID"), kBan,
                       QStringLiteral("HOAN_TAT = 0")),
            {QStringLiteral("Có thể hủy lại"), QStringLiteral("Bạn có muốn")});

        // The credit mark. No same press: the dialog's list is lost with the
        // road, and the order typed again (another press) reads the outcome
        // before it reads the list. Found not stored, nothing of it is left
        // on screen: told, not asked.
        const QString dauNoKhach =
            QStringLiteral("Dấu \"Nợ khách\" của phụ tùng VT1 ghi trước đó (lúc đó chưa biết đã được lưu hay chưa) ");
        row("credit mark, another press, found stored", Write::Credit, Settle::Another, true,
            {dauNoKhach + QStringLiteral("đã được lưu.")}, QStringLiteral("1"), 1, 1);
        row("credit mark, another press, found not stored", Write::Credit, Settle::Another, false,
            {dauNoKhach + QStringLiteral("chưa được lưu: máy chủ không nhận được.")}, QStringLiteral("0"), 0, 0, {},
            {asked});
        row("credit mark, closed, found stored", Write::Credit, Settle::Closed, true,
            {dauNoKhach + QStringLiteral("đã được lưu.")}, QStringLiteral("1"), 1, 1);
        row("credit mark, closed, found not stored", Write::Credit, Settle::Closed, false,
            {dauNoKhach + QStringLiteral("chưa được lưu: máy chủ không nhận được.")}, QStringLiteral("0"), 0, 0, {},
            {asked});

        // The invoice number. Same press: Save again, stored as a first save
        // that stores is. Another: another number typed, Save. Closed:
        // Cancel; found not stored, the number typed is still there to save.
        const QString soLost = QStringLiteral("Số hóa đơn HD-LOST, ngày %1 ghi cho phiếu PB17070001 trước đó (lúc đó "
                                              "chưa biết đã được lưu hay chưa) ")
                                   .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        row("invoice number, same press, found stored", Write::Invoice, Settle::Same, true, {},
            QStringLiteral("HD-LOST|") + today, 1, 1);
        row("invoice number, same press, found not stored", Write::Invoice, Settle::Same, false, {},
            QStringLiteral("HD-LOST|") + today, 1, 1);
        row("invoice number, another press, found stored", Write::Invoice, Settle::Another, true,
            {soLost + QStringLiteral("đã được lưu."), QStringLiteral("đã có số hóa đơn HD-LOST")},
            QStringLiteral("HD-LOST|") + today, 1, 1);
        row("invoice number, another press, found not stored", Write::Invoice, Settle::Another, false,
            {soLost + QStringLiteral("chưa được lưu: máy chủ không nhận được.")}, QStringLiteral("HD-MOI|") + today, 1,
            1);
        row("invoice number, closed, found stored", Write::Invoice, Settle::Closed, true,
            {soLost + QStringLiteral("đã được lưu.")}, QStringLiteral("HD-LOST|") + today, 1, 1);
        row("invoice number, closed, found not stored", Write::Invoice, Settle::Closed, false,
            {soLost + QStringLiteral("chưa được lưu: máy chủ không nhận được. Những gì đã nhập vẫn còn trên màn hình."),
             asked},
            QStringLiteral("-|-"), 0, 0);
        // Found not stored while another clerk gave the order another number:
        // both named, the one here not written again.
        const QStringList soKhac = otherClerk(QStringLiteral("PHIEU_BAN_VT"), QStringLiteral("PHIEUBANVTID"), kBan,
                                              QStringLiteral("HDID = 'HD-KHAC', NGAY_XUAT_HOA_DON = '2017-07-20'"));
        const QString haiSo = soLost
                              + QStringLiteral("chưa được lưu: máy chủ không nhận được. Phiếu nay đã có số hóa đơn "
                                               "HD-KHAC, ngày 20/07/2017 (có thể do người khác vừa nhập): không ghi "
                                               "được số hóa đơn HD-LOST cho phiếu này nữa.");
        row("invoice number, same press, found not stored, another number given by another clerk", Write::Invoice,
            Settle::Same, false, {haiSo}, QStringLiteral("HD-KHAC|2017-07-20"), 1, 0, soKhac);
        row("invoice number, closed, found not stored, another number given by another clerk", Write::Invoice,
            Settle::Closed, false, {haiSo}, QStringLiteral("HD-KHAC|2017-07-20"), 1, 0, soKhac, {asked});

        // The proposal's writes alone. No same press for the contract and
        // the chooser: the contract form that wrote it is closed, and the
        // chooser reads the outcome before it opens (as another press does).
        // Another:
        // the proposal's "Cập nhật" (a new buyer's name typed since, for the
        // contract). Closed: answering "Không" to the question whether to
        // save.
        row("contract, another press, found stored", Write::Contract, Settle::Another, true,
            {QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) đã được lưu."),
             QStringLiteral("Tên khách hàng: hợp đồng lưu \"Tên theo hợp đồng\", vừa nhập \"Tên vừa nhập\""),
             QStringLiteral("bấm \"Cập nhật\" lần nữa")},
            QStringLiteral("Tên theo hợp đồng"), 1, 1);
        row("contract, another press, found not stored", Write::Contract, Settle::Another, false,
            {QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) chưa được lưu"), saved},
            QStringLiteral("Tên vừa nhập"), 1, 1);
        row("contract, closed with \"Không\", found stored", Write::Contract, Settle::Closed, true,
            {QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) đã được lưu.")},
            QStringLiteral("Tên theo hợp đồng"), 1, 1);
        row("contract, closed with \"Không\", found not stored", Write::Contract, Settle::Closed, false,
            {QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) chưa được lưu: máy chủ "
                            "không nhận được.")},
            QStringLiteral("Công ty Vận tải A"), 0, 0);
        const QString thungCu =
            QStringLiteral("Chi tiết thùng cũ của xe FC9JLSW xóa trước đó (lúc đó chưa biết đã được lưu hay chưa) ");
        row("chooser's deletion, another press, found stored", Write::Chooser, Settle::Another, true,
            {thungCu + QStringLiteral("đã được xóa."), saved}, QStringLiteral("0"), 2, 2);
        row("chooser's deletion, another press, found not stored", Write::Chooser, Settle::Another, false,
            {thungCu + QStringLiteral("chưa bị xóa"), saved}, QStringLiteral("3"), 1, 1);
        row("chooser's deletion, closed with \"Không\", found stored", Write::Chooser, Settle::Closed, true,
            {thungCu + QStringLiteral("đã được xóa.")}, QStringLiteral("0"), 1, 1);
        row("chooser's deletion, closed with \"Không\", found not stored", Write::Chooser, Settle::Closed, false,
            {thungCu + QStringLiteral("chưa bị xóa: máy chủ không nhận được.")}, QStringLiteral("3"), 0, 0);
        const QString dongXe =
            QStringLiteral("Chi tiết xe FC9JLSW xóa trước đó (lúc đó chưa biết đã được lưu hay chưa) ");
        // The line's "Xóa" again reads the outcome before it asks, as the
        // quotation's.
        row("proposal's line deleted at once, same press, found stored", Write::ProposalLine, Settle::Same, true,
            {dongXe + QStringLiteral("đã được xóa.")}, QStringLiteral("0|0"), 1, 1, {},
            {QStringLiteral("Bạn có chắc muốn xóa")});
        row("proposal's line deleted at once, same press, found not stored", Write::ProposalLine, Settle::Same, false,
            {dongXe + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Chi tiết vẫn còn trên phiếu."),
             QStringLiteral("Bạn có chắc muốn xóa chi tiết này không?")},
            QStringLiteral("0|0"), 1, 1);
        row("proposal's line deleted at once, another press, found stored", Write::ProposalLine, Settle::Another, true,
            {dongXe + QStringLiteral("đã được xóa."), saved}, QStringLiteral("0|0"), 2, 2);
        row("proposal's line deleted at once, another press, found not stored", Write::ProposalLine, Settle::Another,
            false, {dongXe + QStringLiteral("chưa bị xóa"), saved}, QStringLiteral("1|-"), 1, 1);
        row("proposal's line deleted at once, closed with \"Không\", found stored", Write::ProposalLine,
            Settle::Closed, true, {dongXe + QStringLiteral("đã được xóa.")}, QStringLiteral("0|0"), 1, 1);
        row("proposal's line deleted at once, closed with \"Không\", found not stored", Write::ProposalLine,
            Settle::Closed, false,
            {dongXe + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Chi tiết vẫn còn trên phiếu.")},
            QStringLiteral("1|-"), 0, 0);
        row("proposal's line deleted at once, closed while not known, then found not stored", Write::ProposalLine,
            Settle::ClosedUnknown, false, {dongXe + QStringLiteral("chưa bị xóa")}, QStringLiteral("1|-"), 0, 0);

        // The quotation's writes alone: as the proposal's; its line's
        // "Xóa" again reads the outcome before it asks: found stored, the
        // line is gone and nothing is asked; found not stored, the question
        // comes with it. Its accessory's "Xóa" again is the same deletion:
        // found stored, not deleted again; found not stored, deleted now.
        row("quotation chooser's deletion, another press, found stored", Write::QuoteChooser, Settle::Another, true,
            {thungCu + QStringLiteral("đã được xóa."), saved}, QStringLiteral("0"), 2, 2);
        row("quotation chooser's deletion, another press, found not stored", Write::QuoteChooser, Settle::Another,
            false, {thungCu + QStringLiteral("chưa bị xóa"), saved}, QStringLiteral("3"), 1, 1);
        row("quotation chooser's deletion, closed with \"Không\", found stored", Write::QuoteChooser, Settle::Closed,
            true, {thungCu + QStringLiteral("đã được xóa.")}, QStringLiteral("0"), 1, 1);
        row("quotation chooser's deletion, closed with \"Không\", found not stored", Write::QuoteChooser,
            Settle::Closed, false, {thungCu + QStringLiteral("chưa bị xóa: máy chủ không nhận được.")},
            QStringLiteral("3"), 0, 0);
        row("quotation's line deleted at once, same press, found stored", Write::QuoteLine, Settle::Same, true,
            {dongXe + QStringLiteral("đã được xóa.")}, QStringLiteral("0"), 1, 1, {},
            {QStringLiteral("Bạn có chắc muốn xóa")});
        row("quotation's line deleted at once, same press, found not stored", Write::QuoteLine, Settle::Same, false,
            {dongXe + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Chi tiết vẫn còn trên phiếu."),
             QStringLiteral("Bạn có chắc muốn xóa chi tiết này không?")},
            QStringLiteral("0"), 1, 1);
        row("quotation's line deleted at once, another press, found stored", Write::QuoteLine, Settle::Another, true,
            {dongXe + QStringLiteral("đã được xóa."), saved}, QStringLiteral("0"), 2, 2);
        row("quotation's line deleted at once, another press, found not stored", Write::QuoteLine, Settle::Another,
            false, {dongXe + QStringLiteral("chưa bị xóa"), saved}, QStringLiteral("1"), 1, 1);
        row("quotation's line deleted at once, closed with \"Không\", found stored", Write::QuoteLine, Settle::Closed,
            true, {dongXe + QStringLiteral("đã được xóa.")}, QStringLiteral("0"), 1, 1);
        row("quotation's line deleted at once, closed with \"Không\", found not stored", Write::QuoteLine,
            Settle::Closed, false,
            {dongXe + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Chi tiết vẫn còn trên phiếu.")},
            QStringLiteral("1"), 0, 0);
        row("quotation's line deleted at once, closed while not known, then found stored", Write::QuoteLine,
            Settle::ClosedUnknown, true, {dongXe + QStringLiteral("đã được xóa.")}, QStringLiteral("0"), 1, 1);
        const QString phuKien = QStringLiteral("Phụ kiện \"Bạt phủ thùng\" của xe FC9JLSW xóa trước đó (lúc đó chưa "
                                               "biết đã được lưu hay chưa) ");
        row("quotation's accessory deleted at once, same press, found stored", Write::QuoteAccessory, Settle::Same,
            true, {}, QStringLiteral("0"), 1, 1);
        row("quotation's accessory deleted at once, same press, found not stored", Write::QuoteAccessory,
            Settle::Same, false, {}, QStringLiteral("0"), 1, 1);
        row("quotation's accessory deleted at once, another press, found stored", Write::QuoteAccessory,
            Settle::Another, true, {phuKien + QStringLiteral("đã được xóa."), saved}, QStringLiteral("0"), 2, 2);
        row("quotation's accessory deleted at once, another press, found not stored", Write::QuoteAccessory,
            Settle::Another, false, {phuKien + QStringLiteral("chưa bị xóa"), saved}, QStringLiteral("1"), 1, 1);
        row("quotation's accessory deleted at once, closed with \"Không\", found stored", Write::QuoteAccessory,
            Settle::Closed, true, {phuKien + QStringLiteral("đã được xóa.")}, QStringLiteral("0"), 1, 1);
        row("quotation's accessory deleted at once, closed with \"Không\", found not stored", Write::QuoteAccessory,
            Settle::Closed, false,
            {phuKien + QStringLiteral("chưa bị xóa: máy chủ không nhận được. Phụ kiện vẫn còn trên báo giá.")},
            QStringLiteral("1"), 0, 0);
        // The quotation's own save (a contact's name typed), closed with
        // "Không": what it came to is told, the edits not asked about again.
        row("quotation's save, closed with \"Không\", found stored", Write::QuoteSave, Settle::Closed, true,
            {QStringLiteral("Lần lưu trước đó của phiếu (lúc đó chưa biết đã được lưu hay chưa) đã được lưu.")},
            QStringLiteral("Chị Lan"), 1, 1);
        row("quotation's save, closed with \"Không\", found not stored", Write::QuoteSave, Settle::Closed, false,
            {QStringLiteral("Lần lưu trước đó của phiếu (lúc đó chưa biết đã được lưu hay chưa) chưa được lưu: máy "
                            "chủ không nhận được phiếu.")},
            QStringLiteral("-"), 0, 0, {}, {asked});
    }

    // The write, its COMMIT's answer lost with the road down: "not known
    // yet" (its box, when it has one, no error). The road back, the outcome
    // read by the settling of the row: one box (or none, the press storing
    // the same thing) says in the write's own words what it was, as the
    // server holds it then; the server holds what the box says, and a write
    // found stored was not written again.
    void owedWriteToldWhenRead()
    {
        QFETCH(int, write);
        QFETCH(int, settle);
        QFETCH(bool, stored);
        QFETCH(QStringList, told);
        QFETCH(QString, state);
        QFETCH(int, versions);
        QFETCH(int, newMarks);
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, notTold);
        const Write w = Write(write);
        const Settle how = Settle(settle);
        NoticeRecorder boxes;
        DialogCloser closer;
        const bool proposal = w == Write::Contract || w == Write::Chooser || w == Write::ProposalLine;
        const bool quotation = w == Write::QuoteChooser || w == Write::QuoteLine || w == Write::QuoteAccessory
                               || w == Write::QuoteSave;
        const QString key = proposal    ? kDeNghi
                            : quotation ? kBaoGia
                            : w == Write::RepairCompletion ? kSC
                                                           : kBan;
        // What the server holds as the write is pressed.
        qlonglong v0 = 0;
        int m0 = 0;
        const auto before = [&] {
            v0 = version(key);
            m0 = marks();
        };
        QString stateSql;
        // The window, the write; then, the road back, the same press again
        // and another press (where the window has them).
        std::unique_ptr<QWidget> window;
        std::function<void()> same;
        std::function<void()> another;
        switch (w) {
        case Write::SaleCompletion:
        case Write::RepairCompletion: {
            const bool sc = w == Write::RepairCompletion;
            stateSql = QStringLiteral("SELECT CONCAT(HOAN_TAT, '|', COALESCE(YEU_CAU_KH, '-')) FROM %1")
                           .arg(QLatin1String(sc ? "PHIEU_SUA_CHUA" : "PHIEU_BAN_VT"));
            // The sale's line left on the customer's credit: nothing to issue.
            QCOMPARE(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT_CHI_TIET SET IS_NO_KHACH = 1")},
                                  QLatin1String(kCheck)),
                     QString());
            if (sc)
                window.reset(new DV_PhieuSC(key));
            else
                window.reset(new DV_PhieuBanVT(key));
            window->show();
            // Its figures stored first, as the clerk saves before completing.
            press(window.get(), "on_pushButtonUpdate_clicked");
            QCOMPARE(boxes.texts(), QStringList());
            before();
            loseCommit(stored);
            const char *hoanTat = sc ? "on_pushButtonHoanTat_clicked" : "on_pushButtonHoanThanh_clicked";
            press(window.get(), hoanTat);
            same = [&window, hoanTat] { press(window.get(), hoanTat); };
            another = [&window, sc] {
                child<QTextEdit>(window.get(), sc ? "textEditYeuCauKH" : "textEditYcKh")
                    ->setPlainText(QStringLiteral("Giao trước 5 giờ"));
                press(window.get(), "on_pushButtonUpdate_clicked");
            };
            break;
        }
        case Write::Undo: {
            stateSql = QStringLiteral("SELECT HOAN_TAT FROM PHIEU_BAN_VT");
            QCOMPARE(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT SET HOAN_TAT = 1"),
                                   QStringLiteral("UPDATE PHIEU_SUA_CHUA SET HOAN_TAT = 1")},
                                  QLatin1String(kCheck)),
                     QString());
            TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), true);
            auto *completed = new DV_HoSoPhieuDaHoanTat;
            window.reset(completed);
            TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), false);
            completed->show();
            QCOMPARE(completed->modelPhieuBanVt()->rowCount(), 1);
            QCOMPARE(completed->modelPhieuSC()->rowCount(), 1);
            const QModelIndex row = completed->modelPhieuBanVt()->index(0, 1);
            const QModelIndex scRow = completed->modelPhieuSC()->index(0, 1);
            before();
            loseCommit(stored);
            completed->on_tableViewPhieuBanVt_doubleClicked(row);
            QCoreApplication::processEvents();
            same = [completed, row] {
                completed->on_tableViewPhieuBanVt_doubleClicked(row);
                QCoreApplication::processEvents();
            };
            another = [completed, scRow] {
                completed->on_tableViewPhieuSC_doubleClicked(scRow);
                QCoreApplication::processEvents();
            };
            break;
        }
        case Write::Credit: {
            stateSql = QStringLiteral("SELECT IS_NO_KHACH FROM PHIEU_BAN_VT_CHI_TIET");
            auto *credit = new DV_XuatTamNoKhach(QString());
            window.reset(credit);
            credit->show();
            child<QLineEdit>(credit, "lineEditMaPhieu")->setText(QStringLiteral("PB17070001"));
            press(credit, "on_lineEditMaPhieu_returnPressed");
            auto *list = qobject_cast<QSqlQueryModel *>(child<QTableView>(credit, "tableView")->model());
            QVERIFY(list);
            QCOMPARE(list->rowCount(), 1);
            before();
            loseCommit(stored);
            QVERIFY(QMetaObject::invokeMethod(credit, "nhanDuLieuTuCheckBox", Q_ARG(int, 0), Q_ARG(int, 6)));
            QCoreApplication::processEvents();
            another = [credit] { press(credit, "on_lineEditMaPhieu_returnPressed"); };
            break;
        }
        case Write::Invoice: {
            stateSql = QStringLiteral("SELECT CONCAT(COALESCE(HDID, '-'), '|', COALESCE(NGAY_XUAT_HOA_DON, '-')) "
                                      "FROM PHIEU_BAN_VT");
            auto *invoice = new DV_XuatHoaDonChoPhieu(key, false);
            window.reset(invoice);
            invoice->show();
            child<QLineEdit>(invoice, "lineEditSoHd")->setText(QStringLiteral("HD-LOST"));
            QPushButton *save = child<QDialogButtonBox>(invoice, "buttonBox")->button(QDialogButtonBox::Save);
            before();
            loseCommit(stored);
            save->click();
            QCoreApplication::processEvents();
            QVERIFY(invoice->isVisible());
            same = [save] {
                save->click();
                QCoreApplication::processEvents();
            };
            another = [invoice, save] {
                child<QLineEdit>(invoice, "lineEditSoHd")->setText(QStringLiteral("HD-MOI"));
                save->click();
                QCoreApplication::processEvents();
            };
            break;
        }
        case Write::Contract:
        case Write::Chooser:
        case Write::ProposalLine: {
            auto *deNghi = new KD_HDDNGB(kDeNghi);
            window.reset(deNghi);
            deNghi->show();
            QCOMPARE(boxes.texts(), QStringList());
            before();
            if (w == Write::Contract) {
                stateSql = QStringLiteral("SELECT TEN_KHACH_HANG FROM HD_DNGB");
                // The form saves, its answer lost; closed ("Bỏ thay đổi").
                closer.handlers << [&](QDialog *dialog) {
                    auto *hopDong = qobject_cast<KD_FormHopDong *>(dialog);
                    QVERIFY(hopDong);
                    child<QLineEdit>(hopDong, "lineEditTenKhachHang")->setText(QStringLiteral("Tên theo hợp đồng"));
                    loseCommit(stored);
                    child<QPushButton>(hopDong, "pushButton_insertUpdater")->click();
                    QCoreApplication::processEvents();
                    child<QPushButton>(hopDong, "pushButton")->click();
                };
                deNghi->on_pushButton_In_clicked();
                QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_FormHopDong")});
            } else if (w == Write::Chooser) {
                stateSql = QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DONG_THUNG");
                // No body, "Cập nhật", "Yes": the deletion's answer lost; the
                // chooser stays, and is left by Escape.
                closer.handlers << [&](QDialog *dialog) {
                    auto *chon = qobject_cast<KD_HDDNGBChonXe *>(dialog);
                    QVERIFY(chon && chon->dangCapNhat());
                    noBodyAnswerLost(chon, stored);
                };
                deNghi->on_tableViewChiTietHang_doubleClicked(deNghi->deNghi()->baoGiaChiTietXeModel->index(0, 0));
                QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDDNGBChonXe")});
            } else {
                stateSql = QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM HD_DNGB_CHI_TIET), '|', "
                                          "COALESCE(TONG, '-')) FROM HD_DNGB");
                // "Xóa" of the line's menu, "Yes".
                auto *dong = child<QTableView>(deNghi, "tableViewChiTietHang");
                dong->setCurrentIndex(dong->model()->index(0, 0));
                loseCommit(stored);
                deNghi->xoaMotChiiet();
                QCoreApplication::processEvents();
                // "Xóa" of the same line again.
                same = [deNghi, dong] {
                    dong->setCurrentIndex(dong->model()->index(0, 0));
                    deNghi->xoaMotChiiet();
                    QCoreApplication::processEvents();
                };
            }
            another = [deNghi, w] {
                if (w == Write::Contract)
                    child<QLineEdit>(deNghi, "lineEditTenKhachHang")->setText(QStringLiteral("Tên vừa nhập"));
                deNghi->on_pushButton_capNhat_clicked();
                QCoreApplication::processEvents();
            };
            break;
        }
        case Write::QuoteChooser:
        case Write::QuoteLine:
        case Write::QuoteAccessory:
        case Write::QuoteSave: {
            auto *baoGia = new kd_FormBaogia(kBaoGia);
            window.reset(baoGia);
            baoGia->show();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(baoGia->baoGia()->listBangBaoGiaChiTiet.size(), 1);
            before();
            if (w == Write::QuoteChooser) {
                stateSql = QStringLiteral("SELECT COUNT(*) FROM MAU_DONG_THUNG_BAO_GIA_CHI_TIET");
                closer.handlers << [&](QDialog *dialog) {
                    auto *chon = qobject_cast<kd_chonchitietxe *>(dialog);
                    QVERIFY(chon && chon->editMode());
                    noBodyAnswerLost(chon, stored);
                };
                baoGia->on_tableViewChiTietHang_doubleClicked(baoGia->baoGia()->modelChiTietXe->index(0, 0));
                QCOMPARE(closer.dialogs, QStringList{QStringLiteral("kd_chonchitietxe")});
            } else if (w == Write::QuoteLine) {
                stateSql = QStringLiteral("SELECT COUNT(*) FROM BANG_BAO_GIA_CHI_TIET");
                auto *dong = child<QTableView>(baoGia, "tableViewChiTietHang");
                dong->setCurrentIndex(dong->model()->index(0, 0));
                loseCommit(stored);
                baoGia->xoaMotChiiet();
                QCoreApplication::processEvents();
                // "Xóa" of the same line again.
                same = [baoGia, dong] {
                    dong->setCurrentIndex(dong->model()->index(0, 0));
                    baoGia->xoaMotChiiet();
                    QCoreApplication::processEvents();
                };
            } else if (w == Write::QuoteSave) {
                stateSql = QStringLiteral("SELECT COALESCE(TEN_NGUOI_LIEN_HE, '-') FROM BANG_BAO_GIA");
                child<QLineEdit>(baoGia, "lineEditTenNLH")->setText(QStringLiteral("Chị Lan"));
                loseCommit(stored);
                baoGia->on_pushButton_capNhat_clicked();
                QCoreApplication::processEvents();
            } else {
                stateSql = QStringLiteral("SELECT COUNT(*) FROM BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM");
                auto *dong = child<QTableView>(baoGia, "tableViewPhuKien");
                QCOMPARE(dong->model()->rowCount(), 1);
                dong->setCurrentIndex(dong->model()->index(0, 1));
                loseCommit(stored);
                baoGia->xoaMotCtPk();
                QCoreApplication::processEvents();
                // "Xóa" of the same accessory again.
                same = [baoGia, dong] {
                    dong->setCurrentIndex(dong->model()->index(0, 1));
                    baoGia->xoaMotCtPk();
                    QCoreApplication::processEvents();
                };
            }
            another = [baoGia] {
                baoGia->on_pushButton_capNhat_clicked();
                QCoreApplication::processEvents();
            };
            break;
        }
        }
        QVERIFY(m_proxy->fired());
        QVERIFY2(toldUnknown(boxes), qPrintable(boxes.texts().join(QStringLiteral(" // "))));
        // A deletion not known yet is no error (as a line's, so an
        // accessory's).
        const bool deletion = w == Write::Chooser || w == Write::ProposalLine || w == Write::QuoteChooser
                              || w == Write::QuoteLine || w == Write::QuoteAccessory;
        for (const Notifier::Notice &n : qAsConst(boxes.notices))
            QVERIFY2(!deletion || !n.title.startsWith(QStringLiteral("Lỗi")),
                     qPrintable(n.title + QLatin1Char('|') + n.text));
        if (!meanwhile.isEmpty())
            QCOMPARE(TestDb::exec(meanwhile, QLatin1String(kCheck)), QString());

        // The proposal and the quotation ask whether to save as they close:
        // "Không".
        const bool asksToSave = proposal || quotation;
        const QString saveQuestion = QStringLiteral("Bạn có muốn lưu lại thay đổi trước khi đóng không?");
        const auto closeIt = [&](const QString &then = QString()) {
            if (asksToSave)
                boxes.buttonTexts << QStringLiteral("Không");
            if (!then.isEmpty())
                boxes.buttonTexts << then;
            window->close();
            QCoreApplication::processEvents();
        };
        if (how == Settle::ClosedUnknown) {
            // Closed while the outcome cannot be read: the clerk is asked,
            // and may stay.
            boxes.clear();
            const QString stay = w == Write::Undo ? QStringLiteral("Ở lại") : QStringLiteral("Ở lại phiếu");
            closeIt(stay);
            QVERIFY(window->isVisible());
            QVERIFY(!boxes.notices.isEmpty());
            QVERIFY2(boxes.notices.last().customButtons.contains(stay), qPrintable(boxes.lastText()));
            QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
            QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Chưa biết lần ")), qPrintable(boxes.lastText()));
        }
        m_proxy->back();
        boxes.clear();
        // The register and the credit dialog are each the desk's one of its
        // kind, built anew when chosen again once their list was read on the
        // lost road: not while they hold the outcome owed (they would go
        // without a word).
        if (w == Write::Undo || w == Write::Credit) {
            QVERIFY(ConnectionWatch::readOnLostConnection(window.get()));
            const bool dropped = ConnectionWatch::dropIfReadOnLostConnection(window.get());
            if (dropped)
                (void)window.release();
            QVERIFY(!dropped);
        }

        switch (how) {
        case Settle::Same:
            QVERIFY(same);
            same();
            break;
        case Settle::Another:
            QVERIFY(another);
            another();
            break;
        case Settle::Closed:
        case Settle::ClosedUnknown:
            closeIt();
            QVERIFY(!window->isVisible());
            if (asksToSave) {
                QVERIFY(!boxes.notices.isEmpty());
                QCOMPARE(boxes.notices.first().text, saveQuestion);
                boxes.notices.removeFirst();
            }
            break;
        }
        if (told.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            QCOMPARE(boxes.count(), 1);
            for (const QString &t : told)
                QVERIFY2(boxes.lastText().contains(t), qPrintable(boxes.lastText()));
        }
        for (const QString &t : notTold)
            QVERIFY2(!boxes.lastText().contains(t), qPrintable(boxes.lastText()));
        // Each outcome in its own words, none in the general ones (a save of
        // the whole window has no others).
        for (const Notifier::Notice &n : qAsConst(boxes.notices))
            QVERIFY2(w == Write::QuoteSave || !generalWords(n.text), qPrintable(n.text));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QCOMPARE(closer.boxes, QStringList());
        QCOMPARE(checked(stateSql).toString(), state);
        QCOMPARE(version(key) - v0, qlonglong(versions));
        QCOMPARE(marks() - m0, newMarks);

        if (w == Write::Contract && stored && how == Settle::Another) {
            // The typed name kept on screen, and stored by the next save.
            auto *deNghi = static_cast<KD_HDDNGB *>(window.get());
            QCOMPARE(child<QLineEdit>(deNghi, "lineEditTenKhachHang")->text(), QStringLiteral("Tên vừa nhập"));
            boxes.clear();
            deNghi->on_pushButton_capNhat_clicked();
            QCoreApplication::processEvents();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(closer.boxes.filter(QStringLiteral("Đã lưu thông tin thành công")).size(), 1);
            QCOMPARE(checked(stateSql).toString(), QStringLiteral("Tên vừa nhập"));
        }
    }
};

} // namespace OwedWrites

QTEST_MAIN(OwedWrites::TestOwedWrites)
#include "tst_owed_writes.moc"
