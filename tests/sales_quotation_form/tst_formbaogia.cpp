// The quotation form and its vehicle-line picker against the test database:
// lines with body components saved in one transaction, reopened and edited,
// a failing line rolled back and retried, numbering against a second user,
// cancelling the picker, and the dialog's result for the customer windows.

#include "recordfixture.h"
#include "bangbaogia.h"
#include "bangbaogiachitiet.h"
#include "busyseen.h"
#include "customproxymodel.h"
#include "dialogcloser.h"
#include "hddngb.h"
#include "headerstate.h"
#include "kd_chitietdongthungmodel.h"
#include "kd_bangbaogiakemphukien.h"
#include "kd_chonchitietxe.h"
#include "kd_formbaogia.h"
#include "kd_hddngb.h"
#include "kd_tiepxuckhachhang.h"
#include "khachhang.h"
#include "killwhileholding.h"
#include "localerun.h"
#include "loginstate.h"
#include "lostcommitanswer.h"
#include "documentnumbers.h"
#include "dropproxy.h"
#include "noticerecorder.h"
#include "oldcomponentsrefused.h"
#include "pendingwrite.h"
#include "qadvancedtableview.h"
#include "servergoneduring.h"
#include "sqlrelationaltablemodel.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

#include <dqreconnect.h>

namespace {

// The titles of the notices, in order.
QStringList tieuDe(const NoticeRecorder &h)
{
    QStringList out;
    for (const Notifier::Notice &n : h.notices)
        out << n.title;
    return out;
}

int dem(const QString &bang, const QString &dieuKien = QStringLiteral("1"))
{
    return TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(bang, dieuKien)).toInt();
}

QString soDau()
{
    return QStringLiteral("BG") + QDate::currentDate().toString(QStringLiteral("yyMM")) + QStringLiteral("0001");
}

kd_chonchitietxe *chonXe(kd_FormBaogia &f, const QString &mau = QString(), bool lietKe = true)
{
    auto *p = new kd_chonchitietxe(f.baoGia(), &f);
    if (!mau.isEmpty()) {
        auto *cb = p->findChild<QComboBox *>(QStringLiteral("comboBoxMauThung"));
        cb->setCurrentIndex(cb->findText(mau));
    }
    if (lietKe)
        p->on_pushButtonLoaddulieu_clicked();
    return p;
}

void them(kd_chonchitietxe *p)
{
    p->findChild<QPushButton *>(QStringLiteral("pushButton_them"))->click();
    delete p;
}

// A new quotation of KH1 from contact entry TX1 with one line per template.
void themDong(kd_FormBaogia &f, const QStringList &mau)
{
    for (const QString &m : mau)
        them(chonXe(f, m));
}

// Lines T1 and T2 saved on the new quotation f, the second line's row
// current (as the clerk points at it for the lines menu).
bool luuHaiDongChonDongHai(kd_FormBaogia &f)
{
    themDong(f, {QStringLiteral("T1"), QStringLiteral("T2")});
    if (!f.luuBaoGia())
        return false;
    auto *view = f.findChild<QTableView *>(QStringLiteral("tableViewChiTietHang"));
    view->setCurrentIndex(view->model()->index(1, 0));
    return true;
}

} // namespace

class TestFormBaoGia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pickerOpensOnDefaultBodyType();
    void unitPriceOfLines_data();
    void unitPriceOfLines();
    void pricesStayInRange();
    void keyColumnsStayHidden();
    void twoLinesSavedReopenedEdited();
    void undatedQuotationSavedToday();
    void anotherTemplateRelistsComponents();
    void failingLineRollsBackAndRetrySavesAll();
    void killedSessionStoresNothingThenAll();
    void savesAroundALoss_data();
    void savesAroundALoss();
    void proposalFromQuotationIsForItsCustomer();
    void secondUserGetsOwnNumber();
    void numberTakenAfterALostSave();
    void twoProcessesSaveAtOnce();
    void cancelLeavesLinesAsTheyWere();
    void lineDeleteTakesOnlyItsRow();
    void oldBodyComponentsDeletedFromThePicker_data();
    void oldBodyComponentsDeletedFromThePicker();
    void lineDeleteAroundALostAnswer_data();
    void lineDeleteAroundALostAnswer();
    void newQuotationWhoseMarkIsGone_data();
    void newQuotationWhoseMarkIsGone();
    void twoWindowsOnOneQuotation();
    void closingAfterANotStoredSaveAsksOnce();
    void closingAfterARefusedSaveAsks_data();
    void closingAfterARefusedSaveAsks();
    void saveShowsItIsBusy();
    void accessoryDeleteTakesOnlyItsRow();
    void accessoryQuantityShownAsStored_data();
    void accessoryQuantityShownAsStored();
    void contactDateAfterAcceptedDialog_data();
    void contactDateAfterAcceptedDialog();
    void unchangedSaveSendsNothing();

private:
    std::unique_ptr<KhachHang> khachHang;
};

void TestFormBaoGia::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    TESTDB_REQUIRE();
    QVERIFY(TestFixture::moCsdl());
}

void TestFormBaoGia::init()
{
    TESTDB_REQUIRE();
    QCOMPARE(TestDb::clear({QStringLiteral("BANG_BAO_GIA"), QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
                            QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"),
                            QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("MAU_DONG_THUNG"),
                            QStringLiteral("MAU_DONG_THUNG_CHI_TIET"), QStringLiteral("CHI_TIET_THUNG"),
                            QStringLiteral("CHI_TIET_QUY_CACH_THUNG"), QStringLiteral("QUY_CACH"),
                            QStringLiteral("MODEL_XE"), QStringLiteral("LOAI_XE"), QStringLiteral("LOAI_THUNG"),
                            QStringLiteral("MAU_SON"), QStringLiteral("KHACH_HANG"), QStringLiteral("NOI_DUNG_TIEP_XUC"),
                            QStringLiteral("NHU_CAU_KHACH_HANG"), QStringLiteral("NHAN_VIEN_TIEP_XUC")}),
             QString());
    QCOMPARE(
        TestDb::exec({
            QStringLiteral("INSERT INTO LOAI_XE (LOAIXEID, TEN) VALUES (1, 'Xe tải')"),
            QStringLiteral("INSERT INTO MAU_SON (MAUSONID, TEN) VALUES (1, 'Trắng'), (2, 'Đỏ')"),
            QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN) VALUES (1, 'Thùng mui bạt')"),
            QStringLiteral("INSERT INTO MODEL_XE (MODELXEID, LOAIXEID, GIA_BAN, GIA_NHAP, MO_TA, TONG_TRONG_TAI, "
                           "NAM_SX, SO_CHO_NGOI, KIEU_SX) VALUES ('M1', 1, 800000000, 700000000, 'Xe 6 tấn', 11000, "
                           "2017, 3, 'lắp ráp')"),
            QStringLiteral("INSERT INTO MAU_DONG_THUNG (DONGTHUNGID, LOAITHUNGID, MO_TA, GIA_BAN, GIA_NHAP, "
                           "TAI_TRONG_HH_DU_KIEN, TONG_TRONG_TAI, SO_NGUOI_NGOI, MODELXEID, MAC_DINH) VALUES "
                           "('T1', 1, 'Mui bạt A', 200000000, 150000000, 6000, 11000, 3, 'M1', 0), "
                           "('T2', 1, 'Mui bạt B', 100000000, 80000000, 6500, 11000, 3, 'M1', 0), "
                           "('T0', NULL, 'Không đóng thùng', 0, 0, 7600, 11000, 3, NULL, 1)"),
            QStringLiteral("INSERT INTO QUY_CACH (QUYCACHID, TEN) VALUES ('QC1', 'Thép'), ('QC2', 'Inox')"),
            QStringLiteral("INSERT INTO CHI_TIET_THUNG (CHITIETTHUNGID, QUYCACHID, TEN) VALUES "
                           "('CT1', 'QC1', 'Sàn thùng'), ('CT2', 'QC1', 'Vách thùng')"),
            QStringLiteral("INSERT INTO MAU_DONG_THUNG_CHI_TIET (DONGTHUNGID, CHITIETTHUNGID, QUYCACHID, TEN) VALUES "
                           "('T1', 'CT1', 'QC1', 'Thép'), ('T1', 'CT2', 'QC1', 'Thép'), ('T2', 'CT1', 'QC1', 'Thép')"),
            QStringLiteral("INSERT INTO CHI_TIET_QUY_CACH_THUNG (CHITIETTHUNGID, QUYCACHID) VALUES ('CT1', 'QC1'), "
                           "('CT1', 'QC2')"),
            QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIEN_THOAI, MAIL, TEN_NGUOI_LIEN_HE, DIEN_THOAI_NLH, "
                           "NGAY_TIEP_XUC_GAN_NHAT) VALUES ('KH1', 'Công ty A', '0241', 'a@a.vn', 'Anh Ba', '0912', "
                           "'2017-06-05')"),
            QStringLiteral("INSERT INTO NOI_DUNG_TIEP_XUC (TIEPXUCID, KHID, NOI_DUNG) VALUES ('TX1', 'KH1', 'Báo giá')"),
        }),
        QString());
    tenDangNhap = QStringLiteral("nv1");
    hoTenNguoiDung = QStringLiteral("Nhân viên Một");
    auto quyen = std::make_unique<QJsonArray>();
    quyen->append(QJsonObject{{QStringLiteral("adkd"), true}});
    danhSachQuyen = std::move(quyen);
    thamSo = std::make_unique<ThamSo>();
    thamSo->VAT = 10;
    thamSo->BG_NOI_DUNG_THANH_TOAN_TM = QStringLiteral("Tiền mặt");
    khachHang = std::make_unique<KhachHang>();
    QVERIFY(khachHang->loadKhachHang(QStringLiteral("KH1")));
}

// The picker opens on the body type marked MAC_DINH and runs its reaction;
// with none marked the first body type stays chosen.
void TestFormBaoGia::pickerOpensOnDefaultBodyType()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    {
        std::unique_ptr<kd_chonchitietxe> p(chonXe(f, QString(), false));
        QCOMPARE(p->findChild<QComboBox *>(QStringLiteral("comboBoxLoaiThung"))->currentText(),
                 QStringLiteral("Thùng mui bạt"));
    }
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN, MAC_DINH) VALUES "
                                          "(2, 'Không đóng thùng', 1)")}),
             QString());
    std::unique_ptr<kd_chonchitietxe> p(chonXe(f, QString(), false));
    QCOMPARE(p->findChild<QComboBox *>(QStringLiteral("comboBoxLoaiThung"))->currentText(),
             QStringLiteral("Không đóng thùng"));
    QCOMPARE(p->findChild<QComboBox *>(QStringLiteral("comboBoxMauThung"))->count(), 0);
    QCOMPARE(p->findChild<QDoubleSpinBox *>(QStringLiteral("soChoNgoidoubleSpinBox_2"))->value(), 3.0);
    QCOMPARE(p->findChild<QDoubleSpinBox *>(QStringLiteral("trongTaiHHduKiendoubleSpinBox_2"))->value(), 0.0);
}

void TestFormBaoGia::unitPriceOfLines_data()
{
    QTest::addColumn<QString>("modelGia");
    QTest::addColumn<QString>("mauGia");
    QTest::addColumn<qint64>("truocLietKe");
    QTest::addColumn<qint64>("sauLietKe");
    QTest::newRow("truck and body") << "800000000" << "200000000" << qint64(880000000) << qint64(1100000000);
    // The arithmetic itself (rounding, overflow) is tested with giaCoVat.
}

// Model reaction: truck price with VAT; listing adds the body with its VAT.
void TestFormBaoGia::unitPriceOfLines()
{
    QFETCH(QString, modelGia);
    QFETCH(QString, mauGia);
    QFETCH(qint64, truocLietKe);
    QFETCH(qint64, sauLietKe);
    QCOMPARE(TestDb::exec({QStringLiteral("UPDATE MODEL_XE SET GIA_BAN = %1").arg(modelGia),
                           QStringLiteral("UPDATE MAU_DONG_THUNG SET GIA_BAN = %1 WHERE DONGTHUNGID='T1'").arg(mauGia)}),
             QString());
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    kd_chonchitietxe *p = chonXe(f, QStringLiteral("T1"), false);
    QCOMPARE(p->donGia(), truocLietKe);
    p->findChild<QSpinBox *>(QStringLiteral("soLuongSpinbox"))->setValue(3);
    QCOMPARE(p->thanhTien(), truocLietKe * 3);
    p->on_pushButtonLoaddulieu_clicked();
    QCOMPARE(p->donGia(), sauLietKe);
    them(p);
    QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.first()->DON_GIA.get(false).toLongLong(), sauLietKe);
    // The line keeps the VAT rate its price was worked out with.
    QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.first()->VAT.get(false).toDouble(), 10.0);
}

// Unit price and amount hold 0 to 1e11: a larger price is held at the
// maximum, a quantity that would pass it is refused with a warning.
void TestFormBaoGia::pricesStayInRange()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    kd_chonchitietxe *p = chonXe(f, QStringLiteral("T1"), false);
    auto *gia = p->findChild<QDoubleSpinBox *>(QStringLiteral("donGiadoubleSpinBox"));
    QCOMPARE(gia->maximum(), 1e11);
    QCOMPARE(p->findChild<QDoubleSpinBox *>(QStringLiteral("thanhTiendoubleSpinBox"))->maximum(), 1e11);
    gia->setValue(999999999999999.0);
    QCOMPARE(p->donGia(), qint64(100000000000LL));
    QCOMPARE(p->thanhTien(), qint64(100000000000LL));
    {
        NoticeRecorder hop;
        p->findChild<QSpinBox *>(QStringLiteral("soLuongSpinbox"))->setValue(2);
        QCOMPARE(tieuDe(hop), QStringList{QStringLiteral("Giá không hợp lệ")});
    }
    QCOMPARE(p->findChild<QSpinBox *>(QStringLiteral("soLuongSpinbox"))->value(), 1);
    QCOMPARE(p->thanhTien(), qint64(100000000000LL));
    gia->setValue(2000000000.0);
    p->findChild<QSpinBox *>(QStringLiteral("soLuongSpinbox"))->setValue(50);
    QCOMPARE(p->thanhTien(), qint64(100000000000LL));
    delete p;
}

// The id columns 11 to 13 of the line table stay hidden on a new quotation
// (they come with its first line) and on a reopened one, whatever header
// state was stored.
void TestFormBaoGia::keyColumnsStayHidden()
{
    {
        QStandardItemModel m(0, 14);
        QTableView v;
        v.setModel(&m);
        saveHeaderState(&v, QLatin1String(HeaderKeys::BaoGiaGeo), QLatin1String(HeaderKeys::BaoGiaState));
    }
    auto hidden = [](kd_FormBaogia &f) {
        auto *v = f.findChild<QTableView *>(QStringLiteral("tableViewChiTietHang"));
        QString s;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            s += v->isColumnHidden(c) ? QLatin1Char('x') : QLatin1Char('.');
        return s;
    };
    QString so;
    {
        kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
        so = f.baoGiaId();
        them(chonXe(f, QStringLiteral("T1")));
        QCOMPARE(hidden(f), QStringLiteral("...........xxx"));
        QVERIFY(f.luuBaoGia());
    }
    kd_FormBaogia f(so);
    QCOMPARE(hidden(f), QStringLiteral("...........xxx"));
}

void TestFormBaoGia::twoLinesSavedReopenedEdited()
{
    QString so;
    {
        kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
        so = f.baoGiaId();
        QCOMPARE(so, soDau());
        QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("lineEditTenKhachHang"))->text(), QStringLiteral("Công ty A"));
        QVERIFY(f.findChild<QLineEdit *>(QStringLiteral("lineEditSoBaoGia"))->isReadOnly());

        kd_chonchitietxe *p = chonXe(f, QStringLiteral("T1"));
        // The first component gets another quy cách than the standard one.
        QSqlRecord quyCach;
        quyCach.append(QSqlField(QStringLiteral("TEN"), QVariant::String));
        quyCach.append(QSqlField(QStringLiteral("QUYCACHID"), QVariant::String));
        quyCach.setValue(0, QStringLiteral("Inox"));
        quyCach.setValue(1, QStringLiteral("QC2"));
        p->reciveDataFromCustomDialog(0, quyCach);
        them(p);
        them(chonXe(f, QStringLiteral("T2")));
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), 2);

        // Same model and template again: refused, the list keeps its two lines.
        {
            NoticeRecorder h;
            them(chonXe(f, QStringLiteral("T1")));
            QCOMPARE(tieuDe(h), QStringList{QStringLiteral("Trùng thông tin ")});
        }
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), 2);
        QCOMPARE(f.baoGia()->modelChiTietXe->rowCount(), 2);
        QVERIFY(f.luuBaoGia());
        QVERIFY(f.daLuu());
    }
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT CONCAT(KHID, '|', USERNAME, '|', TIEPXUCID, '|', NOI_DUNG_THANH_TOAN_TM) "
                                   "FROM BANG_BAO_GIA WHERE BAOGIAID='%1'")
                        .arg(so))
                 .toString(),
             QStringLiteral("KH1|nv1|TX1|Tiền mặt"));
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT BAOGIAID FROM NOI_DUNG_TIEP_XUC WHERE TIEPXUCID='TX1'")).toString(), so);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T1' AND DON_GIA=1100000000")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T2' AND DON_GIA=990000000")), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T1'")), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"),
                 QStringLiteral("DONGTHUNGID='T1' AND CHITIETTHUNGID='CT1' AND QUYCACHID='QC2' AND IS_THAYDOI=1 "
                                "AND QUYCACHID_CHUAN='QC1' AND BAOGIAID='%1' AND MODELXEID='M1'")
                     .arg(so)),
             1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T2'")), 1);
    const QString dongT1 = TestFixture::giaTri(QStringLiteral("SELECT CONCAT(id, '|', SO_LUONG, '|', DON_GIA, '|', THANH_TIEN) FROM "
                                                 "BANG_BAO_GIA_CHI_TIET WHERE DONGTHUNGID='T1'"))
                               .toString();

    // The catalogue price changes; the stored line keeps its own (the new
    // price with VAT, 1,045,000,000, is not the stored 990,000,000).
    QCOMPARE(TestDb::exec({QStringLiteral("UPDATE MODEL_XE SET GIA_BAN = 950000000")}), QString());
    {
        kd_FormBaogia f(so);
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), 2);
        const int hang = f.baoGia()->modelChiTietXe->index(0, 5).data().toString() == QLatin1String("T2") ? 0 : 1;
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.at(1 - hang)->modelChiTietDongThung->rowCount(), 2);
        auto *p = new kd_chonchitietxe(f.baoGia(), &f);
        p->loadLine(hang);
        QCOMPARE(p->donGia(), qint64(990000000));
        p->findChild<QSpinBox *>(QStringLiteral("soLuongSpinbox"))->setValue(3);
        them(p);
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.at(hang)->hanhDong(), int(DQModel::Update));
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.at(1 - hang)->hanhDong(), int(DQModel::NoAction));
        QCOMPARE(f.baoGia()->modelChiTietXe->index(hang, 8).data().toString(), QStringLiteral("3"));
        QVERIFY(f.luuBaoGia());
    }
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 2);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
                 QStringLiteral("DONGTHUNGID='T2' AND SO_LUONG=3 AND DON_GIA=990000000 AND THANH_TIEN=2970000000")),
             1);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT CONCAT(id, '|', SO_LUONG, '|', DON_GIA, '|', THANH_TIEN) FROM "
                                   "BANG_BAO_GIA_CHI_TIET WHERE DONGTHUNGID='T1'"))
                 .toString(),
             dongT1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T1'")), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("QUYCACHID='QC2'")), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T2'")), 1);
}

// A quotation stored without its dates (a kept database) opens on today and
// valid a month on, as a new one, and is saved so: never with the date
// edits' placeholder (1 January 2000).
void TestFormBaoGia::undatedQuotationSavedToday()
{
    const QString so = QStringLiteral("BG17050002");
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID) VALUES ('%1', 'KH1')").arg(so),
                           QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, "
                                          "LOAITHUNGID, LOAIXEID, DONGTHUNGID, NAM_SAN_XUAT_XE, SO_LUONG, DON_GIA, VAT, "
                                          "THANH_TIEN) VALUES ('M1', '%1', 1, 1, 1, 'T1', 2017, 1, 1100000000, 10, "
                                          "1100000000)")
                               .arg(so)}),
             QString());
    const QDate homNay = QDate::currentDate();
    NoticeRecorder h;
    {
        kd_FormBaogia f(so);
        QCOMPARE(f.findChild<QDateEdit *>(QStringLiteral("dateEditNgayBaoGia"))->date(), homNay);
        QCOMPARE(f.findChild<QDateEdit *>(QStringLiteral("dateEditNgayHieuLuc"))->date(), homNay.addMonths(1));
        QVERIFY(f.luuBaoGia());
    }
    QCOMPARE(h.texts(), QStringList());
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT NGAY_BAO_GIA FROM BANG_BAO_GIA WHERE BAOGIAID = ?"), {so}).toDate(),
             homNay);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT NGAY_CO_HIEU_LUC_DEN FROM BANG_BAO_GIA WHERE BAOGIAID = ?"), {so})
                 .toDate(),
             homNay.addMonths(1));
}

// Choosing another template after a listing lists the new template's
// components; nothing of the old template stays.
void TestFormBaoGia::anotherTemplateRelistsComponents()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    kd_chonchitietxe *p = chonXe(f, QStringLiteral("T1"));
    auto *cb = p->findChild<QComboBox *>(QStringLiteral("comboBoxMauThung"));
    cb->setCurrentIndex(cb->findText(QStringLiteral("T2")));
    KD_ChiTietDongThungModel *bang = p->line()->modelChiTietDongThung;
    QCOMPARE(bang->rowCount(), 1);
    QCOMPARE(bang->index(0, 4).data().toString(), QStringLiteral("T2"));
    QCOMPARE(p->line()->DONGTHUNGID.get(false).toString(), QStringLiteral("T2"));
    QCOMPARE(p->donGia(), qint64(990000000));
    them(p);
    QVERIFY(f.luuBaoGia());
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T2'")), 1);
}

void TestFormBaoGia::failingLineRollsBackAndRetrySavesAll()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    themDong(f, {QStringLiteral("T1"), QStringLiteral("T2")});
    SqlRelationalTableModel *phuKien = f.baoGia()->modelPhuKien;
    QVERIFY(phuKien->insertRows(0, 1));
    phuKien->setData(phuKien->index(0, 0), f.baoGiaId());
    phuKien->setData(phuKien->index(0, 1), QStringLiteral("M1"));
    phuKien->setData(phuKien->index(0, 3), QStringLiteral("Camera lùi"));

    // The second line cannot be written: nothing at all is stored.
    const std::shared_ptr<BangBaoGiaChiTiet> hong = f.baoGia()->listBangBaoGiaChiTiet.at(1);
    hong->MAUSONID = QStringLiteral("x");
    {
        NoticeRecorder h;
        QVERIFY(!f.luuBaoGia());
        QCOMPARE(h.count(), 1);
    }
    QVERIFY(!f.daLuu());
    QCOMPARE(f.findChild<QPushButton *>(QStringLiteral("pushButton_capNhat"))->text(), QStringLiteral("Tạo báo giá"));
    for (const QString &bang : {QStringLiteral("BANG_BAO_GIA"), QStringLiteral("BANG_BAO_GIA_CHI_TIET"),
                                QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"),
                                QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM")})
        QCOMPARE(dem(bang), 0);
    QVERIFY(TestFixture::giaTri(QStringLiteral("SELECT BAOGIAID FROM NOI_DUNG_TIEP_XUC WHERE TIEPXUCID='TX1'")).isNull());

    // Mended, the next save writes every line with its components.
    hong->MAUSONID = 1;
    QVERIFY(f.luuBaoGia());
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T1'")), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T2'")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"),
                 QStringLiteral("BAOGIAID='%1'").arg(f.baoGiaId())),
             1);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT BAOGIAID FROM NOI_DUNG_TIEP_XUC WHERE TIEPXUCID='TX1'")).toString(),
             f.baoGiaId());
    for (const auto &line : f.baoGia()->listBangBaoGiaChiTiet)
        QCOMPARE(line->hanhDong(), int(DQModel::NoAction));
    // A second save updates: still one quotation, two lines.
    QVERIFY(f.luuBaoGia());
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 3);
}

// The session killed while the save writes an accessory (an administrator,
// a server restart): nothing of the quotation is stored and the form keeps
// what was typed; the next save stores all of it, the accessory that the
// killed session had written before included.
void TestFormBaoGia::killedSessionStoresNothingThenAll()
{
    QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS giet_phu_kien")}), QString());
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    themDong(f, {QStringLiteral("T1")});
    SqlRelationalTableModel *phuKien = f.baoGia()->modelPhuKien;
    QVERIFY(phuKien->insertRows(0, 1));
    phuKien->setData(phuKien->index(0, 0), f.baoGiaId());
    phuKien->setData(phuKien->index(0, 1), QStringLiteral("M1"));
    phuKien->setData(phuKien->index(0, 3), QStringLiteral("Camera 1"));
    QVERIFY(f.luuBaoGia());
    // Written again: the model keeps the statement of that update.
    phuKien->setData(phuKien->index(0, 3), QStringLiteral("Camera 2"));
    QVERIFY(f.luuBaoGia());
    const auto luu = [](const char *cot, const char *bang) {
        return TestFixture::giaTri(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(cot), QLatin1String(bang)))
            .toString();
    };
    QCOMPARE(luu("DIEN_GIAI", "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("Camera 2"));
    const QString nguoiLienHe = luu("TEN_NGUOI_LIEN_HE", "BANG_BAO_GIA");

    QCOMPARE(TestDb::exec({QStringLiteral("CREATE TRIGGER giet_phu_kien BEFORE UPDATE ON "
                                          "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM FOR EACH ROW BEGIN IF NEW.DIEN_GIAI = "
                                          "'Camera 3' THEN ")
                           + KillWhileHolding::waitHere() + QStringLiteral(" END IF; END")}),
             QString());
    phuKien->setData(phuKien->index(0, 3), QStringLiteral("Camera 3"));
    f.findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"))->setText(QStringLiteral("Chị Tư"));
    {
        NoticeRecorder h;
        KillWhileHolding kill;
        QVERIFY(!f.luuBaoGia());
        QVERIFY2(kill.killed(), qPrintable(kill.error()));
        QCOMPARE(h.count(), 1);
    }
    QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER giet_phu_kien")}), QString());
    QCOMPARE(luu("DIEN_GIAI", "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("Camera 2"));
    QCOMPARE(luu("TEN_NGUOI_LIEN_HE", "BANG_BAO_GIA"), nguoiLienHe);
    QCOMPARE(phuKien->index(0, 3).data().toString(), QStringLiteral("Camera 3"));

    NoticeRecorder h;
    QVERIFY(f.luuBaoGia());
    QCOMPARE(h.texts(), QStringList());
    QCOMPARE(luu("DIEN_GIAI", "BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("Camera 3"));
    QCOMPARE(luu("TEN_NGUOI_LIEN_HE", "BANG_BAO_GIA"), QStringLiteral("Chị Tư"));
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);
}

void TestFormBaoGia::savesAroundALoss_data()
{
    QTest::addColumn<int>("loss");
    QTest::newRow("server gone in the lines") << 0;
    QTest::newRow("answer lost, stored") << 1;
    QTest::newRow("answer lost, read by the next save") << 2;
    QTest::newRow("COMMIT never reaches the server, read by the next save") << 3;
}

// A quotation with a line (two body components) and accessories A and B
// around a lost connection: the save it meets holds A typed anew and C added
// (with the answer of its COMMIT lost, or the COMMIT itself, and read only by
// the next save, it is the quotation's first); before the next save the clerk adds D and types B
// anew. The next save stores the quotation once, under its number, its line
// and components once, and the accessories as the clerk sees them.
void TestFormBaoGia::savesAroundALoss()
{
    QFETCH(int, loss);
    // Whatever the row leaves behind, the next finds the server.
    const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
    // The connection runs through a proxy that drops it where the row says.
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    const QString so = f.baoGiaId();
    SqlRelationalTableModel *phuKien = f.baoGia()->modelPhuKien;
    const auto them = [&](const QString &ten) {
        const int r = phuKien->rowCount();
        QVERIFY(phuKien->insertRows(r, 1));
        phuKien->setData(phuKien->index(r, 0), f.baoGiaId());
        phuKien->setData(phuKien->index(r, 1), QStringLiteral("M1"));
        phuKien->setData(phuKien->index(r, 3), ten);
    };
    const auto sua = [&](const QString &cu, const QString &moi) {
        for (int r = 0; r < phuKien->rowCount(); ++r)
            if (phuKien->index(r, 3).data().toString() == cu)
                QVERIFY(phuKien->setData(phuKien->index(r, 3), moi));
    };
    const auto luuPhuKien = [] {
        QStringList ten;
        QSqlQuery q(QStringLiteral("SELECT DIEN_GIAI FROM BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM ORDER BY DIEN_GIAI"));
        while (q.next())
            ten << q.value(0).toString();
        return ten.join(QLatin1Char(' '));
    };
    themDong(f, {QStringLiteral("T1")});
    them(QStringLiteral("A"));
    them(QStringLiteral("B"));
    NoticeRecorder h;
    if (loss < 2) {
        QVERIFY(f.luuBaoGia());
        QCOMPARE(luuPhuKien(), QStringLiteral("A B"));
    }
    sua(QStringLiteral("A"), QStringLiteral("A2"));
    them(QStringLiteral("C"));
    QCoreApplication::processEvents();
    h.clear();
    if (loss == 0) {
        // The server goes away as the save writes C, and stays out of reach.
        QCOMPARE(serverGoneDuring(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"),
                                  QStringLiteral("NEW.DIEN_GIAI = 'C'"), [&] { QVERIFY(!f.luuBaoGia()); }),
                 QString());
        QCOMPARE(h.count(), 1);
        QVERIFY2(DQReconnect::saysConnectionLost(h.lastText()), qPrintable(h.lastText()));
    } else if (loss == 1) {
        LostCommitAnswer lost(false);
        QVERIFY(f.luuBaoGia());
        QVERIFY(lost.fired);
        QCOMPARE(h.texts(), QStringList());
        QCOMPARE(luuPhuKien(), QStringLiteral("A2 B C"));
    } else if (loss == 3) {
        proxy.dropBeforeCommit(true);
        QVERIFY(!f.luuBaoGia());
        QVERIFY(proxy.fired());
        QCOMPARE(h.count(), 1);
        QVERIFY2(h.lastText().endsWith(SaveJournal::unknownText()), qPrintable(h.lastText()));
        QCoreApplication::processEvents();
        QVERIFY(!f.luuBaoGia());
        QCOMPARE(h.count(), 2);
        proxy.back();
        QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 0);
    } else {
        LostCommitAnswer lost(true);
        QVERIFY(!f.luuBaoGia());
        QVERIFY(lost.fired);
        // One box, titled in Vietnamese, naming the quotation.
        QCOMPARE(h.texts(), QStringList{QStringLiteral("Lỗi lưu báo giá|Báo giá %1: ").arg(so)
                                        + SaveJournal::unknownText()});
        QCoreApplication::processEvents();
        QVERIFY(!f.luuBaoGia());
        QCOMPARE(h.count(), 2);
        QVERIFY2(h.lastText().endsWith(SaveJournal::unknownText()), qPrintable(h.lastText()));
    }
    QCOMPARE(h.driverEnglish(), QStringList());

    them(QStringLiteral("D"));
    sua(QStringLiteral("B"), QStringLiteral("B2"));
    QCoreApplication::processEvents();
    h.clear();
    QVERIFY(f.luuBaoGia());
    QCOMPARE(h.texts(), QStringList());
    QCOMPARE(f.baoGiaId(), so);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA"), QStringLiteral("BAOGIAID = '%1'").arg(so)), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 2);
    QCOMPARE(luuPhuKien(), QStringLiteral("A2 B2 C D"));
    QCOMPARE(phuKien->rowCount(), 4);
    QVERIFY(!phuKien->isDirty());
}

// "Chuyển thành hợp đồng" opens a proposal for the quotation's customer,
// with its lines.
void TestFormBaoGia::proposalFromQuotationIsForItsCustomer()
{
    QString so;
    {
        kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
        so = f.baoGiaId();
        themDong(f, {QStringLiteral("T1")});
        QVERIFY(f.luuBaoGia());
    }
    kd_FormBaogia f(so);
    QString khid, ten;
    int soDong = -1;
    NoticeRecorder h;
    h.escapeByDefault = true;
    DialogCloser closer;
    closer.handlers << [&](QDialog *dialog) {
        if (auto *deNghi = qobject_cast<KD_HDDNGB *>(dialog)) {
            khid = deNghi->deNghi()->KHID.get(false).toString();
            ten = deNghi->findChild<QLineEdit *>(QStringLiteral("lineEditTenKhachHang"))->text();
            soDong = deNghi->deNghi()->listHDDNGBChiTiet.size();
        }
        dialog->reject();
    };
    f.findChild<QPushButton *>(QStringLiteral("pushButtonChuyenThanhHopDong"))->click();
    QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDDNGB")});
    // Only the form's own question as it closes after the proposal.
    QCOMPARE(h.texts(), QStringList{QStringLiteral("|Bạn có muốn lưu lại thay đổi trước khi đóng không?")});
    QCOMPARE(khid, QStringLiteral("KH1"));
    QCOMPARE(ten, QStringLiteral("Công ty A"));
    QCOMPARE(soDong, 1);
}

// Two forms show the same number; the one saved second takes the next.
void TestFormBaoGia::secondUserGetsOwnNumber()
{
    kd_FormBaogia a(QStringLiteral("TX1"), khachHang.get());
    kd_FormBaogia b(QString(), khachHang.get());
    QCOMPARE(a.baoGiaId(), soDau());
    QCOMPARE(b.baoGiaId(), soDau());
    themDong(b, {QStringLiteral("T2")});
    QVERIFY(b.luuBaoGia());

    themDong(a, {QStringLiteral("T1")});
    SqlRelationalTableModel *phuKien = a.baoGia()->modelPhuKien;
    QVERIFY(phuKien->insertRows(0, 1));
    phuKien->setData(phuKien->index(0, 0), a.baoGiaId());
    phuKien->setData(phuKien->index(0, 3), QStringLiteral("Camera lùi"));
    NoticeRecorder h;
    a.on_pushButton_capNhat_clicked();
    const QString so2 = soDau().left(soDau().size() - 1) + QLatin1Char('2');
    QCOMPARE(a.baoGiaId(), so2);
    QCOMPARE(a.findChild<QLineEdit *>(QStringLiteral("lineEditSoBaoGia"))->text(), so2);
    QCOMPARE(tieuDe(h), QStringList{QStringLiteral("Đã lưu")});
    QVERIFY(h.notices.first().text.contains(so2));
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 2);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID='%1' AND DONGTHUNGID='T1'").arg(so2)), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID='%1'").arg(so2)), 2);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("BAOGIAID='%1'").arg(so2)), 1);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT BAOGIAID FROM NOI_DUNG_TIEP_XUC WHERE TIEPXUCID='TX1'")).toString(), so2);
    // b's quotation is untouched.
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID='%1'").arg(soDau())), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID='%1'").arg(soDau())), 1);
}

// A new quotation's COMMIT never reaches the server, which stays out of
// reach ("chưa biết"); meanwhile another clerk stores a quotation under the
// same number. Once the server is back, the next save finds the first one
// not stored and stores the quotation under the next free number, as a
// first save does: both quotations are stored, neither over the other.
void TestFormBaoGia::numberTakenAfterALostSave()
{
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    kd_FormBaogia a(QStringLiteral("TX1"), khachHang.get());
    const QString so = a.baoGiaId();
    themDong(a, {QStringLiteral("T1")});
    a.findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("Thùng của A"));
    NoticeRecorder h;
    proxy.dropBeforeCommit(true);
    QVERIFY(!a.luuBaoGia());
    QVERIFY(proxy.fired());
    QCOMPARE(h.count(), 1);
    QVERIFY2(h.lastText().endsWith(SaveJournal::unknownText()), qPrintable(h.lastText()));

    // The other clerk's connection of its own.
    TestDb::open(QStringLiteral("thu_ky_khac"));
    QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, GHI_CHU_THUNG) VALUES ('%1', "
                                          "'KH1', 'Thùng của B')")
                               .arg(so)},
                          QStringLiteral("thu_ky_khac")),
             QString());
    proxy.back();
    h.clear();
    a.on_pushButton_capNhat_clicked();
    const QString so2 = so.left(so.size() - 1) + QLatin1Char('2');
    QCOMPARE(a.baoGiaId(), so2);
    QCOMPARE(tieuDe(h), QStringList{QStringLiteral("Đã lưu")});
    QVERIFY2(h.notices.first().text.contains(so2), qPrintable(h.notices.first().text));
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 2);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT GHI_CHU_THUNG FROM BANG_BAO_GIA WHERE BAOGIAID='%1'").arg(so))
                 .toString(),
             QStringLiteral("Thùng của B"));
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT GHI_CHU_THUNG FROM BANG_BAO_GIA WHERE BAOGIAID='%1'").arg(so2))
                 .toString(),
             QStringLiteral("Thùng của A"));
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID='%1'").arg(so2)), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID='%1'").arg(so2)), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 2);
}

// Two users in two processes save a new quotation at the same moment: a
// third connection holds the number both were shown, uncommitted, so both
// inserts wait on it; it then commits. Each save takes a free number from
// the committed rows and both quotations are stored.
void TestFormBaoGia::twoProcessesSaveAtOnce()
{
    QSqlDatabase khoa = TestDb::open(QStringLiteral("khoa"));
    QVERIFY(khoa.isOpen());
    QVERIFY(khoa.transaction());
    QSqlQuery q(khoa);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID) VALUES ('%1', 'KH1')").arg(soDau())));

    QProcess a;
    QProcess b;
    a.start(QStringLiteral(QUOTATION_SAVER), {QStringLiteral("nvA")});
    b.start(QStringLiteral(QUOTATION_SAVER), {QStringLiteral("nvB")});
    for (QProcess *p : {&a, &b}) {
        QVERIFY(p->waitForStarted(30000));
        QVERIFY(p->waitForReadyRead(60000));
        QCOMPARE(QString::fromUtf8(p->readLine()).trimmed(), soDau());
    }
    a.write("go\n");
    b.write("go\n");
    // Both inserts now wait on the uncommitted row.
    QTest::qWait(1500);
    QVERIFY(khoa.commit());

    QStringList so;
    for (QProcess *p : {&a, &b}) {
        if (!p->waitForFinished(60000))
            p->kill();
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        so << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    }
    QVERIFY2(so.at(0) != so.at(1), qPrintable(so.join(' ')));
    QVERIFY(!so.contains(soDau()));
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 3);
    for (const QString &s : so)
        QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA"), QStringLiteral("BAOGIAID = '%1'").arg(s)), 1);
}

void TestFormBaoGia::cancelLeavesLinesAsTheyWere()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    themDong(f, {QStringLiteral("T1")});
    QVERIFY(f.luuBaoGia());
    BangBaoGia *bg = f.baoGia();

    // A new line: Esc, the window's close button, or a picker dropped.
    for (int cach = 0; cach < 3; ++cach) {
        kd_chonchitietxe *p = chonXe(f, QStringLiteral("T2"));
        QCOMPARE(bg->listBangBaoGiaChiTiet.size(), 2);
        if (cach == 0) {
            p->reject();
        } else if (cach == 1) {
            p->show();
            p->close();
        }
        delete p;
        QCOMPARE(bg->listBangBaoGiaChiTiet.size(), 1);
        QCOMPARE(bg->modelChiTietXe->rowCount(), 1);
    }

    // An existing line: its template and components come back as they were.
    const std::shared_ptr<BangBaoGiaChiTiet> line = bg->listBangBaoGiaChiTiet.first();
    auto *p = new kd_chonchitietxe(bg, &f);
    p->loadLine(0);
    auto *cb = p->findChild<QComboBox *>(QStringLiteral("comboBoxMauThung"));
    QCOMPARE(cb->currentText(), QStringLiteral("T1"));
    cb->setCurrentIndex(cb->findText(QStringLiteral("T2")));
    QVERIFY(line->modelChiTietDongThung->isDirty());
    p->reject();
    delete p;
    QCOMPARE(line->DONGTHUNGID.get(false).toString(), QStringLiteral("T1"));
    QVERIFY(!line->modelChiTietDongThung->isDirty());
    QCOMPARE(line->modelChiTietDongThung->rowCount(), 2);
    QCOMPARE(line->hanhDong(), int(DQModel::NoAction));
    QCOMPARE(bg->modelChiTietXe->index(0, 5).data().toString(), QStringLiteral("T1"));
    QVERIFY(f.luuBaoGia());
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T1'")), 2);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 2);
}

void TestFormBaoGia::oldBodyComponentsDeletedFromThePicker_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("deleted at once") << QString();
    QTest::newRow("quotation changed elsewhere meanwhile") << QStringLiteral("changed");
    QTest::newRow("the server refuses the deletion") << QStringLiteral("server");
}

// A stored quotation's line reopened in the picker from the form, "Loại
// thùng" set to the default (no body; its model has no template of that
// type), "Cập nhật", "Yes" to deleting the old components: they are deleted
// at once, from the version the form read, and the form's save stores the
// line without a body. A deletion not stored is told in one box, the picker
// stays open with the line as it was, and nothing stored changes: no line
// without a body beside its old components.
void TestFormBaoGia::oldBodyComponentsDeletedFromThePicker()
{
    QFETCH(QString, road);
    const QString so = QStringLiteral("BG17050001");
    QCOMPARE(TestDb::exec({
                 QStringLiteral("INSERT INTO LOAI_THUNG (LOAITHUNGID, TEN, MAC_DINH) VALUES (2, 'Không đóng thùng', 1)"),
                 QStringLiteral("INSERT INTO BANG_BAO_GIA (BAOGIAID, KHID, NGAY_BAO_GIA) VALUES ('%1', 'KH1', "
                                "'2017-05-10')")
                     .arg(so),
                 QStringLiteral("INSERT INTO BANG_BAO_GIA_CHI_TIET (MODELXEID, BAOGIAID, MAUSONID, LOAITHUNGID, "
                                "LOAIXEID, DONGTHUNGID, NAM_SAN_XUAT_XE, SO_LUONG, DON_GIA, VAT, THANH_TIEN) VALUES "
                                "('M1', '%1', 1, 1, 1, 'T1', 2017, 1, 1100000000, 10, 1100000000)")
                     .arg(so),
                 QStringLiteral("INSERT INTO MAU_DONG_THUNG_BAO_GIA_CHI_TIET (CHITIETTHUNGID, QUYCACHID, BAOGIAID, "
                                "MODELXEID, DONGTHUNGID, TEN, TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES "
                                "('CT1', 'QC1', '%1', 'M1', 'T1', 'Sàn thùng', 'Thép', 0, 'QC1'), "
                                "('CT2', 'QC2', '%1', 'M1', 'T1', 'Vách thùng', 'Inox', 1, 'QC1')")
                     .arg(so),
             }),
             QString());
    const auto boTrigger = qScopeGuard([] { TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS chan_xoa_ct")}); });
    const QString cuaDong = QStringLiteral("BAOGIAID='%1'").arg(so);
    NoticeRecorder h;
    kd_FormBaogia f(so);
    QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), 1);
    if (road == QLatin1String("changed")) {
        // Another clerk's window saves the quotation after this one read it.
        kd_FormBaogia khac(so);
        khac.findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("Thùng theo xe"));
        QVERIFY(khac.luuBaoGia());
    } else if (road == QLatin1String("server")) {
        QCOMPARE(TestDb::exec({QStringLiteral("CREATE TRIGGER chan_xoa_ct BEFORE DELETE ON "
                                              "MAU_DONG_THUNG_BAO_GIA_CHI_TIET FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                              "SET MESSAGE_TEXT = 'khong cho xoa'")}),
                 QString());
    }

    QCOMPARE(h.texts(), QStringList());
    DialogCloser closer;
    bool conMo = false;
    QString loaiThungCuaDong;
    closer.handlers << [&](QDialog *dialog) {
        auto *chon = qobject_cast<kd_chonchitietxe *>(dialog);
        QVERIFY(chon && chon->editMode());
        auto *loaiThung = chon->findChild<QComboBox *>(QStringLiteral("comboBoxLoaiThung"));
        loaiThung->setCurrentIndex(loaiThung->findText(QStringLiteral("Không đóng thùng")));
        QCOMPARE(chon->findChild<QComboBox *>(QStringLiteral("comboBoxMauThung"))->count(), 0);
        auto *capNhat = chon->findChild<QPushButton *>(QStringLiteral("pushButton_them"));
        QCOMPARE(capNhat->text(), QStringLiteral("Cập nhật"));
        capNhat->click();
        conMo = chon->isVisible();
        loaiThungCuaDong = chon->line()->LOAITHUNGID.get(false).toString();
        if (conMo)
            QTest::keyClick(chon, Qt::Key_Escape);
    };
    f.on_tableViewChiTietHang_doubleClicked(f.baoGia()->modelChiTietXe->index(0, 0));
    QCOMPARE(closer.dialogs, QStringList{QStringLiteral("kd_chonchitietxe")});
    QCOMPARE(h.count(), road.isEmpty() ? 1 : 2);
    QCOMPARE(h.texts().first(),
             QStringLiteral("Không chọn mẫu thùng, xóa chi tiết cũ|Bạn có chắc không chọn mẫu thùng không?"));
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), cuaDong), road.isEmpty() ? 0 : 2);
    QCOMPARE(conMo, !road.isEmpty());
    if (!road.isEmpty()) {
        const QString wrong = oldComponentsRefusalWrong(h, QStringLiteral("M1"), road == QLatin1String("changed"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The line keeps its body.
        QCOMPARE(loaiThungCuaDong, QStringLiteral("1"));
    }

    h.clear();
    f.on_pushButton_capNhat_clicked();
    // Stored only what the clerk sees: a line without a body and no
    // components, or the line as it was with its components.
    const bool daLuu = road != QLatin1String("changed");
    QCOMPARE(tieuDe(h), QStringList{daLuu ? QStringLiteral("Đã lưu") : QStringLiteral("Lỗi lưu báo giá")});
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET"), cuaDong), road.isEmpty() ? 0 : 2);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT CONCAT(LOAITHUNGID, '|', DONGTHUNGID) FROM "
                                                "BANG_BAO_GIA_CHI_TIET WHERE %1")
                                     .arg(cuaDong))
                 .toString(),
             road.isEmpty() ? QStringLiteral("2|No Rear Body") : QStringLiteral("1|T1"));
}

// The "Xóa" of the lines menu deletes the line of that row only, at once.
void TestFormBaoGia::lineDeleteTakesOnlyItsRow()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    QVERIFY(luuHaiDongChonDongHai(f));
    {
        NoticeRecorder h;
        h.answers << 0; // "Yes"
        f.xoaMotChiiet();
        QCOMPARE(tieuDe(h), QStringList{QStringLiteral("Xác nhận xóa một chi tiết")});
    }
    QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), 1);
    QCOMPARE(f.baoGia()->modelChiTietXe->rowCount(), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T1'")), 1);
    QCOMPARE(dem(QStringLiteral("MAU_DONG_THUNG_BAO_GIA_CHI_TIET")), 2);
}

void TestFormBaoGia::lineDeleteAroundALostAnswer_data()
{
    QTest::addColumn<bool>("reaches");
    QTest::addColumn<bool>("down");
    QTest::newRow("COMMIT taken, answer lost, road back at once") << true << false;
    QTest::newRow("COMMIT never reaches the server, road back at once") << false << false;
    QTest::newRow("COMMIT taken, answer lost, road down a while") << true << true;
    QTest::newRow("COMMIT never reaches the server, road down a while") << false << true;
}

// A stored quotation's vehicle line deleted at once, the connection lost at
// its COMMIT: what the clerk is told is what the server holds. Stored, the
// line is gone and the next save goes on (no other window is blamed); not
// stored, the line is still there and the clerk told nothing was deleted;
// not known yet, said so, and read by the next save before it writes.
void TestFormBaoGia::lineDeleteAroundALostAnswer()
{
    QFETCH(bool, reaches);
    QFETCH(bool, down);
    const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
    // What the server holds, read on a connection of the test's own.
    const auto stored = [](const QString &bang, const QString &dieuKien = QStringLiteral("1")) {
        QSqlQuery q(TestDb::open(QStringLiteral("line_delete_check")));
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(bang, dieuKien)) && q.next()
                   ? q.value(0).toInt()
                   : -1;
    };
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    QVERIFY(luuHaiDongChonDongHai(f));
    NoticeRecorder h;
    h.answers << 0; // "Yes"
    if (reaches)
        proxy.dropAfterCommit(down);
    else
        proxy.dropBeforeCommit(down);
    f.xoaMotChiiet();
    QVERIFY(proxy.fired());
    const int left = reaches ? 1 : 2;
    if (down) {
        QCOMPARE(tieuDe(h), (QStringList{QStringLiteral("Xác nhận xóa một chi tiết"), QStringLiteral("Xóa chi tiết")}));
        QVERIFY2(h.lastText().endsWith(SaveJournal::unknownText()), qPrintable(h.lastText()));
        // Not known: the line stays on screen until it is.
        QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), 2);
        proxy.back();
    } else if (reaches) {
        QCOMPARE(tieuDe(h), QStringList{QStringLiteral("Xác nhận xóa một chi tiết")});
    } else {
        QCOMPARE(tieuDe(h), (QStringList{QStringLiteral("Xác nhận xóa một chi tiết"), QStringLiteral("Lỗi xóa chi tiết")}));
        QVERIFY2(h.lastText().contains(QStringLiteral("Chi tiết chưa bị xóa")), qPrintable(h.lastText()));
        QVERIFY2(!h.lastText().contains(changedElsewhereText()), qPrintable(h.lastText()));
    }
    QCOMPARE(h.driverEnglish(), QStringList());
    QCOMPARE(stored(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), left);
    QCOMPARE(stored(QStringLiteral("BANG_BAO_GIA")), 1);

    // The next save: no other window blamed; the lines shown are the lines
    // stored.
    h.clear();
    f.findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"))->setText(QStringLiteral("Chị Lan"));
    QVERIFY(f.luuBaoGia());
    // What the deletion not known then came to is told once the save's
    // action ends (the save itself says nothing).
    QCoreApplication::processEvents();
    if (down) {
        QCOMPARE(h.count(), 1);
        const QString said = reaches ? QStringLiteral("đã được xóa") : QStringLiteral("chưa bị xóa");
        QVERIFY2(h.lastText().startsWith(QStringLiteral("Chi tiết xe M1 xóa trước đó")) && h.lastText().contains(said),
                 qPrintable(h.lastText()));
    } else {
        QCOMPARE(h.texts(), QStringList());
    }
    QCOMPARE(stored(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), left);
    QCOMPARE(stored(QStringLiteral("BANG_BAO_GIA"), QStringLiteral("TEN_NGUOI_LIEN_HE = 'Chị Lan'")), 1);
    QCOMPARE(f.baoGia()->listBangBaoGiaChiTiet.size(), left);
    QCOMPARE(f.baoGia()->modelChiTietXe->rowCount(), left);
}

void TestFormBaoGia::newQuotationWhoseMarkIsGone_data()
{
    QTest::addColumn<bool>("reaches");
    QTest::newRow("stored, changed elsewhere since") << true;
    QTest::newRow("not stored, its number taken by another quotation") << false;
}

// A new quotation's save whose answer is lost with the server out of reach;
// once back, its mark is not on the server (deleted by hand, or swept as
// old, or never stored), and a quotation is stored under its number (its
// key): this save's, its version taken further since by another write (the
// next save is refused as one of a quotation changed elsewhere, and nothing
// is inserted again), or another clerk's first save of a new quotation (this
// one is not stored: its next save stores it under the next number).
void TestFormBaoGia::newQuotationWhoseMarkIsGone()
{
    QFETCH(bool, reaches);
    // No version left of a quotation an earlier test stored under the same
    // number.
    QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM PHIEN_BAN_PHIEU WHERE BANG = 'BANG_BAO_GIA'")}), QString());
    const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    const QString so = f.baoGiaId();
    themDong(f, {QStringLiteral("T1")});
    NoticeRecorder h;
    if (reaches)
        proxy.dropAfterCommit(true);
    else
        proxy.dropBeforeCommit(true);
    QVERIFY(!f.luuBaoGia());
    QVERIFY(proxy.fired());
    QCOMPARE(h.count(), 1);
    QVERIFY2(h.lastText().endsWith(SaveJournal::unknownText()), qPrintable(h.lastText()));
    proxy.back();
    h.clear();
    // The next press: an action of its own.
    QCoreApplication::processEvents();
    const QString check = QStringLiteral("quotation_mark_check");
    QVERIFY(TestDb::open(check).isOpen());
    if (reaches) {
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM DAU_LUU"),
                               QStringLiteral("UPDATE PHIEN_BAN_PHIEU SET PHIEN_BAN = PHIEN_BAN + 1, DAULUUID = NULL "
                                              "WHERE BANG = 'BANG_BAO_GIA' AND KHOA = '%1'")
                                   .arg(so)},
                              check),
                 QString());
        QVERIFY(!f.luuBaoGia());
        QCOMPARE(h.count(), 1);
        QVERIFY2(h.lastText().contains(changedElsewhereText()), qPrintable(h.lastText()));
        QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 1);
        QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);
        return;
    }
    {
        kd_FormBaogia other(QStringLiteral("TX1"), khachHang.get());
        QCOMPARE(other.baoGiaId(), so);
        themDong(other, {QStringLiteral("T2")});
        QVERIFY(other.luuBaoGia());
    }
    QCOMPARE(h.texts(), QStringList());
    QVERIFY(f.luuBaoGia());
    const QString soMoi = QStringLiteral("BG") + namThangHienTai() + QStringLiteral("0002");
    QCOMPARE(f.baoGiaId(), soMoi);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 2);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("BAOGIAID = '%1'").arg(soMoi)), 1);
}

// Two windows on one stored quotation: the first deletes a vehicle line
// (written at once), the second changes that line's quantity and saves:
// refused in one box that says the quotation was changed elsewhere and to
// open it again; nothing of the second stored, the line not written back.
void TestFormBaoGia::twoWindowsOnOneQuotation()
{
    QString so;
    {
        kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
        themDong(f, {QStringLiteral("T1"), QStringLiteral("T2")});
        QVERIFY(f.luuBaoGia());
        so = f.baoGiaId();
    }
    kd_FormBaogia first(so);
    kd_FormBaogia second(so);
    const auto hangT2 = [](kd_FormBaogia &f) {
        return f.baoGia()->modelChiTietXe->index(0, 5).data().toString() == QLatin1String("T2") ? 0 : 1;
    };
    auto *view = first.findChild<QTableView *>(QStringLiteral("tableViewChiTietHang"));
    view->setCurrentIndex(view->model()->index(hangT2(first), 0));
    {
        NoticeRecorder h;
        h.answers << 0; // "Yes"
        first.xoaMotChiiet();
        QCOMPARE(tieuDe(h), QStringList{QStringLiteral("Xác nhận xóa một chi tiết")});
    }
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);

    auto *p = new kd_chonchitietxe(second.baoGia(), &second);
    p->loadLine(hangT2(second));
    p->findChild<QSpinBox *>(QStringLiteral("soLuongSpinbox"))->setValue(3);
    them(p);
    NoticeRecorder h;
    QVERIFY(!second.luuBaoGia());
    QCOMPARE(h.count(), 1);
    QVERIFY2(h.lastText().contains(QStringLiteral("mở lại")), qPrintable(h.lastText()));
    QCOMPARE(h.driverEnglish(), QStringList());
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET"), QStringLiteral("DONGTHUNGID='T2' OR SO_LUONG=3")), 0);
    // The first window goes on from what it stored.
    h.clear();
    QVERIFY(first.luuBaoGia());
    QCOMPARE(h.texts(), QStringList());
}

// A quotation whose save's COMMIT never reached the server while it was out
// of reach; back, closing asks once whether to save: "Không" closes it
// without a second question about the same edits, and what the save came to
// is told all the same.
void TestFormBaoGia::closingAfterANotStoredSaveAsksOnce()
{
    const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    f.show();
    themDong(f, {QStringLiteral("T1")});
    NoticeRecorder h;
    proxy.dropBeforeCommit(true);
    QVERIFY(!f.luuBaoGia());
    QVERIFY(proxy.fired());
    QCOMPARE(h.count(), 1);
    proxy.back();
    h.clear();
    h.answers << 1; // "Không"
    QVERIFY(f.close());
    QCoreApplication::processEvents();
    QCOMPARE(h.count(), 2);
    QCOMPARE(h.notices.first().text, QStringLiteral("Bạn có muốn lưu lại thay đổi trước khi đóng không?"));
    QCOMPARE(h.notices.last().text, QStringLiteral("Lần lưu trước đó của phiếu (lúc đó chưa biết đã được lưu hay "
                                                   "chưa) chưa được lưu: máy chủ không nhận được phiếu."));
    QCOMPARE(h.notices.last().customButtons, QStringList());
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), 0);
}

void TestFormBaoGia::closingAfterARefusedSaveAsks_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("COMMIT never reaches the server, the road back at once") << 0;
    QTest::newRow("changed elsewhere") << 1;
    QTest::newRow("held by another clerk") << 2;
}

// A stored quotation, its contact typed anew; its save not stored (its
// COMMIT never reached the server, the road back at once), refused as
// changed in another window, or refused while another clerk's session
// holds it: Esc (the form's close without its own question) asks before
// the typed edits go, every time, and "Ở lại phiếu" keeps them; no box
// comes with the busy cursor. "Thoát" asks whether to save first: "Có"
// stores them and closes the form, or, changed elsewhere, is refused again
// and the form stays, until Esc and "Bỏ thay đổi" close it.
void TestFormBaoGia::closingAfterARefusedSaveAsks()
{
    QFETCH(int, refusal);
    QString so;
    {
        kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
        themDong(f, {QStringLiteral("T1")});
        QVERIFY(f.luuBaoGia());
        so = f.baoGiaId();
    }
    const auto lienHe = [&] {
        return TestFixture::giaTri(QStringLiteral("SELECT TEN_NGUOI_LIEN_HE FROM BANG_BAO_GIA WHERE BAOGIAID = '%1'").arg(so))
            .toString();
    };
    const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    kd_FormBaogia f(so);
    f.show();
    auto *nguoiLienHe = f.findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"));
    QVERIFY(nguoiLienHe);
    nguoiLienHe->setText(QStringLiteral("Chị Năm"));

    NoticeRecorder h;
    const BusySeen ban;
    // What the refusal's box says, and the question after it.
    QString hop;
    QString vi;
    if (refusal == 0) {
        proxy.dropBeforeCommit();
        QVERIFY(!f.luuBaoGia());
        QVERIFY(proxy.fired());
        hop = QStringLiteral("không có gì được lưu");
        vi = QStringLiteral("máy chủ không nhận được");
    } else if (refusal == 1) {
        {
            kd_FormBaogia khac(so);
            khac.findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"))->setText(QStringLiteral("Anh Sáu"));
            QVERIFY(khac.luuBaoGia());
        }
        QCOMPARE(h.texts(), QStringList());
        QVERIFY(!f.luuBaoGia());
        hop = vi = QStringLiteral("cửa sổ khác");
    } else {
        QSqlQuery giu(TestDb::open(QStringLiteral("giu_khoa")));
        QVERIFY(giu.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(giu.exec(QStringLiteral("SELECT * FROM PHIEN_BAN_PHIEU FOR UPDATE")));
        QVERIFY(!f.luuBaoGia());
        QVERIFY(giu.exec(QStringLiteral("ROLLBACK")));
        hop = vi = QStringLiteral("cùng lúc");
    }
    QCOMPARE(h.count(), 1);
    QVERIFY2(h.lastText().contains(hop), qPrintable(h.lastText()));
    QCOMPARE(h.driverEnglish(), QStringList());
    const QString daLuu = lienHe();

    for (int lan = 0; lan < 2; ++lan) {
        h.clear();
        h.buttonTexts << QStringLiteral("Ở lại phiếu");
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QCOMPARE(h.count(), 1);
        QCOMPARE(h.notices.first().customButtons,
                 QStringList({QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}));
        QVERIFY2(h.lastText().contains(QStringLiteral("không được lưu")) && h.lastText().contains(vi),
                 qPrintable(h.lastText()));
    }
    QCOMPARE(nguoiLienHe->text(), QStringLiteral("Chị Năm"));
    QCOMPARE(lienHe(), daLuu);

    h.clear();
    h.buttonTexts << QStringLiteral("Có");
    f.findChild<QPushButton *>(QStringLiteral("pushButtonThoat"))->click();
    QCOMPARE(h.notices.first().text, QStringLiteral("Bạn có muốn lưu lại thay đổi trước khi đóng không?"));
    if (refusal != 1) {
        QCOMPARE(h.count(), 1);
        QVERIFY(!f.isVisible());
        QCOMPARE(lienHe(), QStringLiteral("Chị Năm"));
    } else {
        QCOMPARE(h.count(), 2);
        QVERIFY(f.isVisible());
        h.clear();
        h.buttonTexts << QStringLiteral("Bỏ thay đổi");
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(h.count(), 1);
        QVERIFY(!f.isVisible());
        QCOMPARE(lienHe(), QStringLiteral("Anh Sáu"));
    }
    QVERIFY(!ban.atNotice.contains(true));
}

// While a save writes and reads its outcome the form shows it is busy, and
// not once the save is done.
void TestFormBaoGia::saveShowsItIsBusy()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    themDong(f, {QStringLiteral("T1")});
    NoticeRecorder h;
    const BusySeen ban;
    QVERIFY(f.luuBaoGia());
    QCOMPARE(h.texts(), QStringList());
    QCOMPARE(ban.atCommit, QList<bool>{true});
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Deleting a stored accessory deletes that row; a pending one stays pending.
void TestFormBaoGia::accessoryDeleteTakesOnlyItsRow()
{
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    SqlRelationalTableModel *phuKien = f.baoGia()->modelPhuKien;
    for (const QString &ten : {QStringLiteral("A"), QStringLiteral("B")}) {
        const int r = phuKien->rowCount();
        QVERIFY(phuKien->insertRows(r, 1));
        phuKien->setData(phuKien->index(r, 0), f.baoGiaId());
        phuKien->setData(phuKien->index(r, 3), ten);
    }
    QVERIFY(f.luuBaoGia());
    QCOMPARE(phuKien->rowCount(), 2);
    const int r = phuKien->rowCount();
    QVERIFY(phuKien->insertRows(r, 1));
    phuKien->setData(phuKien->index(r, 0), f.baoGiaId());
    phuKien->setData(phuKien->index(r, 3), QStringLiteral("C"));

    auto *view = f.findChild<QTableView *>(QStringLiteral("tableViewPhuKien"));
    const int hangA = phuKien->index(0, 3).data().toString() == QLatin1String("A") ? 0 : 1;
    view->setCurrentIndex(view->model()->index(hangA, 1));
    f.xoaMotCtPk();
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM")), 1);
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM"), QStringLiteral("DIEN_GIAI='B'")), 1);
    QCOMPARE(phuKien->rowCount(), 2);
    QVERIFY(phuKien->isDirty());
    QVERIFY(f.luuBaoGia());
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA_CHI_TIET_PHU_KIEN_DINH_KEM")), 2);
}

void TestFormBaoGia::accessoryQuantityShownAsStored_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::newRow("C") << QByteArray("C.UTF-8") << "2.5" << "1,650,000" << "4,125,000";
    QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8") << "2,5" << "1.650.000" << "4.125.000";
}

// An accessory of 2,5 units at 1.650.000 shows 2,5 beside its amount of
// 4.125.000, in the quotation's grid and in the accessory picker's, as the
// clerk sees them (it showed 3).
void TestFormBaoGia::accessoryQuantityShownAsStored()
{
    QFETCH(QByteArray, lang);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    TORVO_UNDER_LOCALE(lang);
    kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
    SqlRelationalTableModel *phuKien = f.baoGia()->modelPhuKien;
    QVERIFY(phuKien->insertRows(0, 1));
    const QList<QPair<int, QVariant>> cells{{KD_BangBaoGiaKemPhuKien::CotBaoGiaId, f.baoGiaId()},
                                          {KD_BangBaoGiaKemPhuKien::CotTen, QStringLiteral("Camera lùi")},
                                          {KD_BangBaoGiaKemPhuKien::CotSoLuong, 2.5},
                                          {KD_BangBaoGiaKemPhuKien::CotGiaBan, qlonglong(1650000)},
                                          {KD_BangBaoGiaKemPhuKien::CotThanhTien, qlonglong(4125000)}};
    for (const auto &c : cells)
        phuKien->setData(phuKien->index(0, c.first), c.second);
    QVERIFY(f.luuBaoGia());
    QCOMPARE(phuKien->rowCount(), 1);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    KD_BangBaoGiaKemPhuKien picker(f.baoGia(), &f);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    for (QTableView *view : {f.findChild<QTableView *>(QStringLiteral("tableViewPhuKien")),
                             picker.findChild<QTableView *>(QStringLiteral("tableViewChiTiet"))}) {
        QVERIFY(view);
        const auto shown = [view](int column) {
            const QModelIndex cell = view->model()->index(0, column);
            auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(cell));
            return delegate->displayText(cell.data(), view->locale());
        };
        QVERIFY(!view->isColumnHidden(KD_BangBaoGiaKemPhuKien::CotSoLuong));
        QCOMPARE(shown(KD_BangBaoGiaKemPhuKien::CotSoLuong), quantity);
        QCOMPARE(shown(KD_BangBaoGiaKemPhuKien::CotThanhTien), amount);
        if (!view->isColumnHidden(KD_BangBaoGiaKemPhuKien::CotGiaBan))
            QCOMPARE(shown(KD_BangBaoGiaKemPhuKien::CotGiaBan), price);
    }
}

void TestFormBaoGia::contactDateAfterAcceptedDialog_data()
{
    QTest::addColumn<bool>("luu");
    QTest::newRow("saved") << true;
    QTest::newRow("closed unsaved") << false;
}

// From the customer register: the last contact date moves only when the
// quotation was saved, however the form was then closed.
void TestFormBaoGia::contactDateAfterAcceptedDialog()
{
    QFETCH(bool, luu);
    KD_TiepXucKhachHang reg;
    auto *view = reg.findChild<QAdvancedTableView *>(QStringLiteral("tableView"));
    QVERIFY(view);
    for (int r = 0; r < reg.model()->rowCount(); ++r)
        if (reg.model()->data(reg.model()->index(r, 0)).toString() == QLatin1String("KH1"))
            view->setCurrentIndex(reg.proxy()->index(r, 2));
    bool daThayForm = false;
    NoticeRecorder h;
    h.answers << 0; // "Yes": make a quotation
    DialogCloser dong;
    dong.handlers << [&](QDialog *w) {
        auto *f = qobject_cast<kd_FormBaogia *>(w);
        if (f) {
            daThayForm = true;
            if (luu) {
                themDong(*f, {QStringLiteral("T1")});
                f->on_pushButton_capNhat_clicked();
            }
        }
        w->reject();
    };
    reg.mo_formBaoGia();
    QVERIFY(daThayForm);
    QCOMPARE(tieuDe(h).first(), QStringLiteral("Tự tạo nội dung báo giá"));
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT NGAY_TIEP_XUC_GAN_NHAT FROM KHACH_HANG WHERE KHID='KH1'")).toDate(),
             luu ? QDate::currentDate() : QDate(2017, 6, 5));
    QCOMPARE(dem(QStringLiteral("BANG_BAO_GIA")), luu ? 1 : 0);
}

// A stored quotation saved ("Cập nhật", or the print, which saves first)
// with nothing changed sends nothing, counted on the program's own session;
// saved again with a contact's name typed, it stores it.
void TestFormBaoGia::unchangedSaveSendsNothing()
{
    QString so;
    {
        kd_FormBaogia f(QStringLiteral("TX1"), khachHang.get());
        so = f.baoGiaId();
        them(chonXe(f, QStringLiteral("T1")));
        QVERIFY(f.luuBaoGia());
    }
    const auto cauLenh = [] {
        QSqlQuery q;
        return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")) && q.next() ? q.value(1).toLongLong()
                                                                                          : -1;
    };
    NoticeRecorder h;
    kd_FormBaogia f(so);
    for (int lan = 0; lan < 2; ++lan) {
        const qlonglong truoc = cauLenh();
        QVERIFY(f.luuBaoGia());
        // The status read itself is the one statement between the two.
        QCOMPARE(cauLenh() - truoc, 1LL);
    }
    f.findChild<QLineEdit *>(QStringLiteral("lineEditTenNLH"))->setText(QStringLiteral("Chị Lan"));
    const qlonglong truoc = cauLenh();
    QVERIFY(f.luuBaoGia());
    QVERIFY(cauLenh() - truoc > 1);
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT TEN_NGUOI_LIEN_HE FROM BANG_BAO_GIA WHERE BAOGIAID = ?"), {so})
                 .toString(),
             QStringLiteral("Chị Lan"));
    QCOMPARE(h.texts(), QStringList());
}

QTEST_MAIN(TestFormBaoGia)
#include "tst_formbaogia.moc"
