// The writes of a document alone (an order's completion and its undo, a
// credit mark, an invoice number, a contract from its proposal, a vehicle
// chooser's deletion of old body components) whose COMMIT's answer is lost
// with the road to the server down: the clerk is told that it is not known
// yet; the road back, the window's next press reads what it came to and the
// clerk is told, in one box (or in the press's own words), what it was. A
// write found stored is not written again; a typed value is never replaced
// by what a contract stored meanwhile.

#include "dialogcloser.h"
#include "dropproxy.h"
#include "dv_hosophieudahoantat.h"
#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "dv_xuathoadonchophieu.h"
#include "dv_xuattamnokhach.h"
#include "hddngb.h"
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

enum class Write { SaleCompletion, RepairCompletion, Undo, Credit, Invoice, Contract, Chooser };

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
// marked nor issued), and a price proposal whose line's body has three
// stored components; the error text, empty when all ran.
QString layDown()
{
    QString loi = datLai();
    if (loi.isEmpty())
        loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHK_NHAP_XUAT", "PHK_NHAP_XUAT_CHI_TIET",
                             "HD_DNGB", "HD_DNGB_CHI_TIET", "HD_DNGB_CHI_TIET_DONG_THUNG", "HD_DNGB_CHI_TIET_DINH_KEM",
                             "HD_DNGB_HOA_HONG", "DANH_MUC_NGAN_HANG", "DANH_MUC_NGUON_NGAN_HANG", "MODEL_XE",
                             "LOAI_THUNG", "MAU_DONG_THUNG", "LOAI_XE", "MAU_SON"});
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
        QTest::addColumn<bool>("stored");
        // Each text the one box of the next press holds; none: no box.
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("state");
        // The document's versions and the saves' marks the two presses added.
        QTest::addColumn<int>("versions");
        QTest::addColumn<int>("newMarks");

        const auto row = [](const char *name, Write w, bool stored, const QStringList &told, const QString &state,
                            int versions, int newMarks) {
            QTest::newRow(name) << int(w) << stored << told << state << versions << newMarks;
        };
        // The next press after the road is back: "Cập nhật" with an edit.
        row("parts sale's completion, found stored", Write::SaleCompletion, true,
            {QStringLiteral("phiếu đã được hoàn tất (lần hoàn tất trước đã được lưu)")}, QStringLiteral("1|"), 1, 1);
        row("parts sale's completion, found not stored", Write::SaleCompletion, false,
            {QStringLiteral("Phiếu chưa được hoàn tất"), QStringLiteral("bấm \"Hoàn thành\" lại"),
             QStringLiteral("Những thay đổi trên phiếu đã được lưu.")},
            QStringLiteral("0|Giao trước 5 giờ"), 1, 1);
        row("repair order's completion, found stored", Write::RepairCompletion, true,
            {QStringLiteral("phiếu đã được hoàn tất (lần hoàn tất trước đã được lưu)")}, QStringLiteral("1|"), 1, 1);
        row("repair order's completion, found not stored", Write::RepairCompletion, false,
            {QStringLiteral("Phiếu chưa được hoàn tất"), QStringLiteral("bấm \"Hoàn tất\" lại"),
             QStringLiteral("Những thay đổi trên phiếu đã được lưu.")},
            QStringLiteral("0|Giao trước 5 giờ"), 1, 1);
        // The same row of the register of completed orders double-clicked
        // again: found stored, nothing asked or written again.
        row("its undo, found stored", Write::Undo, true,
            {QStringLiteral("Phiếu PB17070001 đã được hủy hoàn thành: lần hủy trước đó"), QStringLiteral("đã được lưu")},
            QStringLiteral("0"), 1, 1);
        row("its undo, found not stored", Write::Undo, false,
            {QStringLiteral("Bạn có muốn hủy hoàn thành phiếu PB17070001")}, QStringLiteral("0"), 1, 1);
        // The order's number typed in the credit dialog again (its list lost
        // with the road).
        row("credit mark, found stored", Write::Credit, true,
            {QStringLiteral("Dấu \"Nợ khách\" của phụ tùng VT1 ghi trước đó"), QStringLiteral("đã được lưu.")},
            QStringLiteral("1"), 1, 1);
        row("credit mark, found not stored", Write::Credit, false,
            {QStringLiteral("Lần lưu trước của phiếu đã không được lưu: máy chủ không nhận được")}, QStringLiteral("0"),
            0, 0);
        // Save pressed again: stored, as a first save that stores is.
        row("invoice number, found stored", Write::Invoice, true, {},
            QStringLiteral("HD-LOST|") + QDate::currentDate().toString(Qt::ISODate), 1, 1);
        row("invoice number, found not stored", Write::Invoice, false, {},
            QStringLiteral("HD-LOST|") + QDate::currentDate().toString(Qt::ISODate), 1, 1);
        // The proposal's "Cập nhật", a new buyer's name typed since.
        row("contract, found stored", Write::Contract, true,
            {QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) đã được lưu."),
             QStringLiteral("Tên khách hàng: hợp đồng lưu \"Tên theo hợp đồng\", vừa nhập \"Tên vừa nhập\""),
             QStringLiteral("bấm \"Cập nhật\" lần nữa")},
            QStringLiteral("Tên theo hợp đồng"), 1, 1);
        row("contract, found not stored", Write::Contract, false,
            {QStringLiteral("Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu hay chưa) chưa được lưu"),
             QStringLiteral("Đã lưu thông tin thành công")},
            QStringLiteral("Tên vừa nhập"), 1, 1);
        // The chooser left by Escape; the proposal's "Cập nhật".
        row("chooser's deletion, found stored", Write::Chooser, true,
            {QStringLiteral("Chi tiết thùng cũ của xe FC9JLSW xóa trước đó"), QStringLiteral("đã được xóa."),
             QStringLiteral("Đã lưu thông tin thành công")},
            QStringLiteral("0"), 2, 2);
        row("chooser's deletion, found not stored", Write::Chooser, false,
            {QStringLiteral("Chi tiết thùng cũ của xe FC9JLSW xóa trước đó"), QStringLiteral("chưa bị xóa"),
             QStringLiteral("Đã lưu thông tin thành công")},
            QStringLiteral("3"), 1, 1);
    }

    // The write, its COMMIT's answer lost with the road down: "not known
    // yet". The road back, the window's next press: one box (or none, the
    // press storing the same thing) says what it was, the server holds what
    // the box says, and a write found stored was not written again.
    void owedWriteToldWhenRead()
    {
        QFETCH(int, write);
        QFETCH(bool, stored);
        QFETCH(QStringList, told);
        QFETCH(QString, state);
        QFETCH(int, versions);
        QFETCH(int, newMarks);
        const Write w = Write(write);
        NoticeRecorder boxes;
        DialogCloser closer;
        const bool proposal = w == Write::Contract || w == Write::Chooser;
        const QString key = proposal ? kDeNghi : w == Write::RepairCompletion ? kSC : kBan;
        // What the server holds as the write is pressed.
        qlonglong v0 = 0;
        int m0 = 0;
        const auto before = [&] {
            v0 = version(key);
            m0 = marks();
        };
        QString stateSql;
        // The write, then, the road back, the next press.
        std::unique_ptr<QWidget> window;
        std::function<void()> next;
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
            press(window.get(), sc ? "on_pushButtonHoanTat_clicked" : "on_pushButtonHoanThanh_clicked");
            next = [&window, sc] {
                child<QTextEdit>(window.get(), sc ? "textEditYeuCauKH" : "textEditYcKh")
                    ->setPlainText(QStringLiteral("Giao trước 5 giờ"));
                press(window.get(), "on_pushButtonUpdate_clicked");
            };
            break;
        }
        case Write::Undo: {
            stateSql = QStringLiteral("SELECT HOAN_TAT FROM PHIEU_BAN_VT");
            QCOMPARE(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT SET HOAN_TAT = 1")}, QLatin1String(kCheck)),
                     QString());
            TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), true);
            auto *completed = new DV_HoSoPhieuDaHoanTat;
            window.reset(completed);
            TestFixture::dangNhap(QString::fromUtf8(kAdviser), QString::fromUtf8(kAdviserName), false);
            QCOMPARE(completed->modelPhieuBanVt()->rowCount(), 1);
            const QModelIndex row = completed->modelPhieuBanVt()->index(0, 1);
            before();
            loseCommit(stored);
            completed->on_tableViewPhieuBanVt_doubleClicked(row);
            QCoreApplication::processEvents();
            next = [completed, row] {
                completed->on_tableViewPhieuBanVt_doubleClicked(row);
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
            next = [credit] { press(credit, "on_lineEditMaPhieu_returnPressed"); };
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
            next = [invoice, save] {
                save->click();
                QCoreApplication::processEvents();
                QVERIFY(!invoice->isVisible());
            };
            break;
        }
        case Write::Contract:
        case Write::Chooser: {
            auto *deNghi = new KD_HDDNGB(kDeNghi);
            window.reset(deNghi);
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
            } else {
                stateSql = QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DONG_THUNG");
                // No body, "Cập nhật", "Yes": the deletion's answer lost; the
                // chooser stays, and is left by Escape.
                closer.handlers << [&](QDialog *dialog) {
                    auto *chon = qobject_cast<KD_HDDNGBChonXe *>(dialog);
                    QVERIFY(chon && chon->dangCapNhat());
                    auto *loaiThung = child<QComboBox>(chon, "comboBoxLoaiThung");
                    loaiThung->setCurrentIndex(loaiThung->findText(QStringLiteral("Không đóng thùng")));
                    loseCommit(stored);
                    child<QPushButton>(chon, "pushButton_them")->click();
                    QCoreApplication::processEvents();
                    QVERIFY(chon->isVisible());
                    QTest::keyClick(chon, Qt::Key_Escape);
                };
                deNghi->on_tableViewChiTietHang_doubleClicked(deNghi->deNghi()->baoGiaChiTietXeModel->index(0, 0));
                QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDDNGBChonXe")});
            }
            next = [deNghi, w] {
                if (w == Write::Contract)
                    child<QLineEdit>(deNghi, "lineEditTenKhachHang")->setText(QStringLiteral("Tên vừa nhập"));
                deNghi->on_pushButton_capNhat_clicked();
                QCoreApplication::processEvents();
            };
            break;
        }
        }
        QVERIFY(m_proxy->fired());
        QVERIFY2(toldUnknown(boxes), qPrintable(boxes.texts().join(QStringLiteral(" // "))));
        m_proxy->back();
        boxes.clear();

        next();
        if (told.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            QCOMPARE(boxes.count(), 1);
            for (const QString &t : told)
                QVERIFY2(boxes.lastText().contains(t), qPrintable(boxes.lastText()));
        }
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QCOMPARE(closer.boxes, QStringList());
        QCOMPARE(checked(stateSql).toString(), state);
        QCOMPARE(version(key) - v0, qlonglong(versions));
        QCOMPARE(marks() - m0, newMarks);

        if (w == Write::Contract && stored) {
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
