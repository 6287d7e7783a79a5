// The price-proposal dialog against the real database: save and reopen, the
// all-or-nothing save with a retry, numbers of proposals opened together,
// the payment kind's bank columns, e-mail and phone, closing after a failed
// save, and the proposal print with its templates.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRelationalTableModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <dqreconnect.h>

#include "busyseen.h"
#include "dialogcloser.h"
#include "documentnumbers.h"
#include "dq.h"
#include "hddngb.h"
#include "hddngbchitiet.h"
#include "kd_dnchitietdongthungmodel.h"
#include "kd_formhopdong.h"
#include "kd_hddngb.h"
#include "kd_hddngbchonxe.h"
#include "loginstate.h"
#include "lostcommitanswer.h"
#include "dropproxy.h"
#include "noticerecorder.h"
#include "oldcomponentsrefused.h"
#include "pendingwrite.h"
#include "servergoneduring.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "testdb.h"

namespace {

const QStringList kTables = {"HD_DNGB", "HD_DNGB_CHI_TIET", "HD_DNGB_CHI_TIET_DONG_THUNG",
                             "HD_DNGB_CHI_TIET_DINH_KEM", "HD_DNGB_HOA_HONG", "KHACH_HANG",
                             "DANH_MUC_NGAN_HANG", "DANH_MUC_NGUON_NGAN_HANG", "MODEL_XE", "LOAI_THUNG",
                             "MAU_DONG_THUNG", "LOAI_XE", "MAU_SON"};

QVariant scalar(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

int count(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

QVariant column(const QString &key, const QString &name)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM HD_DNGB WHERE DENGHIGIABANID = :k"));
    q.bindValue(QStringLiteral(":k"), key);
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0);
}

// Answers every notice: with no text chosen its first button, else the button
// with that text; keeps "title|text" of each, and of the timed "saved" box
// the form shows itself (closed at once by its button).
class BoxWatcher
{
public:
    explicit BoxWatcher(const QString &answer = QString())
    {
        if (!answer.isEmpty())
            for (int i = 0; i < 100; ++i)
                m_notices.buttonTexts << answer;
    }
    QStringList seen() const { return m_notices.texts() + m_closer.boxes; }
    bool saw(const QString &title) const
    {
        for (const QString &s : seen())
            if (s.startsWith(title + QLatin1Char('|')))
                return true;
        return false;
    }

private:
    NoticeRecorder m_notices;
    DialogCloser m_closer;
};

template <typename T>
T *widget(QWidget &dlg, const char *name)
{
    T *w = dlg.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

QString key(KD_HDDNGB &dlg)
{
    return dlg.deNghi()->DENGHIGIABANID.get(false).toString();
}

// Appends a vehicle line with one body component to the proposal (as the
// vehicle chooser does). Without a paint colour its insert fails.
std::shared_ptr<HDDNGBChiTiet> addLine(KD_HDDNGB &dlg, bool valid = true, const QString &model = "M1")
{
    HDDNGB *d = dlg.deNghi();
    auto line = std::make_shared<HDDNGBChiTiet>();
    const QString id = d->maChiTietMoi();
    line->IDCHITIETXE = id;
    line->setDeNghiGiaBanID(key(dlg));
    line->setModelXeID(model);
    if (valid)
        line->MAUSONID = 1;
    line->LOAITHUNGID = 1;
    line->LOAIXEID = 1;
    line->DONGTHUNGID = QStringLiteral("T40");
    line->SO_LUONG = 2;
    line->DON_GIA = 110;
    line->THANH_TIEN = 220;
    line->GIA_THUNG_THAY_DOI = 44;
    line->THANH_TIEN_THUNG = 88;
    line->setGiaGomXeThung(true);
    line->setHanhDong(HDDNGBChiTiet::Insert);
    QSqlTableModel *m = line->modelChiTietDongThung;
    m->insertRows(0, 1);
    m->setData(m->index(0, m->fieldIndex("IDCHITIETXE")), id);
    m->setData(m->index(0, m->fieldIndex("DONGTHUNGID")), QStringLiteral("T40"));
    m->setData(m->index(0, m->fieldIndex("CHITIETTHUNGID")), QStringLiteral("CT1"));
    m->setData(m->index(0, m->fieldIndex("TEN")), QStringLiteral("Sàn thùng"));
    m->setData(m->index(0, m->fieldIndex("TEN_QUY_CACH")), QStringLiteral("Thép dày 3 ly"));
    d->listHDDNGBChiTiet.append(line);
    d->baoGiaChiTietXeModel->appendRow(d->taoDongChiTiet("Xe tải", model, "2026", "Trắng", "Thùng kín", "T40",
                                                         "8000", "5000", "2", 154, 308, "1", "1", "1"));
    return line;
}

// One charged attached item and one commission row, pending.
void addAttachedAndCommission(KD_HDDNGB &dlg, const QString &model = "M1")
{
    HDDNGB *d = dlg.deNghi();
    QSqlTableModel *k = d->modelChiTietDinhKem;
    const int r = k->rowCount();
    k->insertRows(r, 1);
    k->setData(k->index(r, 0), key(dlg));
    k->setData(k->index(r, 1), model);
    k->setData(k->index(r, 3), QStringLiteral("Camera lùi"));
    k->setData(k->index(r, 5), 1);
    k->setData(k->index(r, 10), 50);
    k->setData(k->index(r, 14), true);
    QSqlTableModel *h = d->modelHoaHong;
    const int s = h->rowCount();
    h->insertRows(s, 1);
    h->setData(h->index(s, 0), QStringLiteral("MG1"));
    h->setData(h->index(s, 1), model);
    h->setData(h->index(s, 2), key(dlg));
    h->setData(h->index(s, 3), QStringLiteral("Trần Văn Môi"));
    h->setData(h->index(s, 7), 1000000);
}

} // namespace

class TestProposalDialog : public QObject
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
        thamSo->CTY_NAME = QStringLiteral("Công ty Ô tô Torvo");
        thamSo->BG_NOI_DUNG_THANH_TOAN_TM = QStringLiteral("Tiền mặt");
        thamSo->BG_NOI_DUNG_THANH_TOAN_NH = QStringLiteral("Chuyển khoản");
        thamSo->CONTRACT_LAW_HEADER = QStringLiteral("Căn cứ Bộ luật Dân sự");
        thamSo->CONTRACT_RULES = QStringLiteral("Điều khoản chung");
        thamSo->KD_PTTT_TIEN_MAT = QStringLiteral("Thời gian giao xe: %1 (thanh toán bằng tiền mặt).");
        thamSo->KD_PTTT_NGAN_HANG = QStringLiteral("Thời gian giao xe: %1 (thanh toán qua ngân hàng).");
        tenDangNhap = QStringLiteral("lan");
        hoTenNguoiDung = QStringLiteral("Nguyễn Thị Lan");
    }

    void init()
    {
        if (!TestDb::available())
            return;
        QCOMPARE(TestDb::clear(kTables), QString());
        QCOMPARE(TestDb::exec(
                     {"INSERT INTO KHACH_HANG (KHID, TEN, DIA_CHI, DIEN_THOAI, FAX, MAIL, TEN_NGUOI_LIEN_HE) VALUES "
                      "('KH1', 'Công ty Vận tải Minh Anh', 'Số 5 Lê Lợi', '0281234', '0285678', "
                      "'minhanh@vt.vn', 'Lê Minh')",
                      "INSERT INTO DANH_MUC_NGAN_HANG (DANHMUCNGANHANGID, TEN_NGAN_HANG) VALUES "
                      "('NH1', 'Vietcombank'), ('NH2', 'BIDV')",
                      "INSERT INTO DANH_MUC_NGUON_NGAN_HANG (NGUONNGANHANGID, TEN_NGUON) VALUES "
                      "('NG1', 'Chi nhánh Sài Gòn'), ('NG2', 'Chi nhánh Hà Nội')"}),
                 QString());
    }

    void cleanupTestCase()
    {
        if (TestDb::available())
            TestDb::clear(kTables);
        m_layer.close();
    }

    void contractBesideItsProposal_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("contract saved, then a proposal window opened before it saves") << 0;
        QTest::newRow("proposal saved, then a contract form opened before it saves") << 1;
        QTest::newRow("contract form opened from the proposal window, then the window saves") << 2;
        QTest::newRow("a buyer's name typed in the window, then the contract form opened from it saves another")
            << 3;
    }

    // A stored proposal, its window and its contract form: the contract's
    // save writes the contract's columns alone, from the version its writer
    // read. Of a proposal window and a contract form opened on the same
    // version, the one that saves second is refused in the box that says
    // the proposal changed elsewhere, and writes nothing over the first. The
    // contract form opened from the proposal window writes through that
    // window's version: the window takes over what the contract stored of
    // their shared columns, and its next save goes on, the contract's
    // columns kept. A value typed in the window before is not taken over:
    // it stays, the window's next save is refused once in a box naming the
    // field with both values, and the save after stores what was typed.
    void contractBesideItsProposal()
    {
        TESTDB_REQUIRE();
        QFETCH(int, road);
        NoticeRecorder boxes;
        QString so;
        {
            KD_HDDNGB moi(QStringLiteral("KH1"), nullptr, nullptr);
            addLine(moi);
            QVERIFY(moi.luuDeNghi());
            so = key(moi);
        }
        QCOMPARE(boxes.texts(), QStringList());
        KD_HDDNGB deNghi(so);
        const auto saveContract = [&boxes](KD_FormHopDong &hopDong) {
            widget<QLineEdit>(hopDong, "lineEditTenKhachHang")->setText(QStringLiteral("Công ty Minh Anh (HĐ)"));
            widget<QLineEdit>(hopDong, "lineEditDiaChiGiaoXe")->setText(QStringLiteral("Cảng Cát Lái"));
            // The whole total (the line's 308) in the first instalment.
            widget<QDoubleSpinBox>(hopDong, "doubleSpinBoxd1")->setValue(308);
            return hopDong.luuHopDong();
        };
        const auto saveProposal = [&deNghi] {
            widget<QTextEdit>(deNghi, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm giá"));
            widget<QDateEdit>(deNghi, "dateEditNgayHieuLuc")->setDate(QDate(2027, 1, 31));
            return deNghi.luuDeNghi();
        };
        const QString contract = QStringLiteral("SELECT CONCAT(TEN_KHACH_HANG, '|', DIA_CHI_GIAO_XE, '|', "
                                                "COALESCE(FIRST_INSTALLMENT_PAYMENT, 0)) FROM HD_DNGB");
        const QString proposal = QStringLiteral("SELECT CONCAT(COALESCE(THONG_TIN_DOI_THU, '-'), '|', "
                                                "COALESCE(NGAY_CO_HIEU_LUC_DEN, '-')) FROM HD_DNGB");
        const QString contractStored = QStringLiteral("Công ty Minh Anh (HĐ)|Cảng Cát Lái|308");
        const QString proposalStored = QStringLiteral("Đối thủ giảm giá|2027-01-31");
        const QString asSaved = scalar(contract).toString();
        const QString proposalAsSaved = scalar(proposal).toString();

        if (road == 0 || road == 1) {
            KD_FormHopDong hopDong(so);
            QVERIFY(hopDong.daDocHopDong());
            const bool first = road == 0 ? saveContract(hopDong) : saveProposal();
            QVERIFY(first);
            QCOMPARE(boxes.texts(), road == 0 ? QStringList{QStringLiteral("Cập nhật hợp đồng|Đã lưu hợp đồng.")}
                                              : QStringList());
            boxes.clear();
            const bool second = road == 0 ? saveProposal() : saveContract(hopDong);
            QVERIFY(!second);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(changedElsewhereText()), qPrintable(boxes.lastText()));
            QCOMPARE(scalar(contract).toString(), road == 0 ? contractStored : asSaved);
            QCOMPARE(scalar(proposal).toString(), road == 0 ? proposalAsSaved : proposalStored);
            QCOMPARE(count("HD_DNGB"), 1);
            return;
        }

        // From the proposal window's "Hợp đồng": the form saves, then closes.
        DialogCloser closer;
        closer.handlers << [&](QDialog *dialog) {
            auto *hopDong = qobject_cast<KD_FormHopDong *>(dialog);
            QVERIFY(hopDong);
            QVERIFY(saveContract(*hopDong));
            dialog->reject();
        };
        const QString typed = QStringLiteral("Tên vừa nhập");
        if (road == 3)
            widget<QLineEdit>(deNghi, "lineEditTenKhachHang")->setText(typed);
        deNghi.on_pushButton_In_clicked();
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_FormHopDong")});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Cập nhật hợp đồng|Đã lưu hợp đồng.")});
        QCOMPARE(scalar(contract).toString(), contractStored);
        // The window shows what the contract stored of the columns it writes
        // too, but what the clerk typed there.
        QCOMPARE(widget<QLineEdit>(deNghi, "lineEditTenKhachHang")->text(),
                 road == 3 ? typed : QStringLiteral("Công ty Minh Anh (HĐ)"));
        QCOMPARE(widget<QLineEdit>(deNghi, "lineEditDiaChiGiaoXe")->text(), QStringLiteral("Cảng Cát Lái"));
        boxes.clear();
        if (road == 3) {
            QVERIFY(!saveProposal());
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(
                         QStringLiteral("Tên khách hàng: hợp đồng lưu \"Công ty Minh Anh (HĐ)\", vừa nhập \"%1\"")
                             .arg(typed)),
                     qPrintable(boxes.lastText()));
            QCOMPARE(scalar(contract).toString(), contractStored);
            QCOMPARE(widget<QLineEdit>(deNghi, "lineEditTenKhachHang")->text(), typed);
            boxes.clear();
        }
        QVERIFY(saveProposal());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(scalar(contract).toString(),
                 road == 3 ? typed + QStringLiteral("|Cảng Cát Lái|308") : contractStored);
        QCOMPARE(scalar(proposal).toString(), proposalStored);
    }

    void contractAnswerLost_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("form closed, outcome read by the proposal's save") << 0;
        QTest::newRow("outcome read as the form closes") << 1;
        QTest::newRow("control: the contract saved again first") << 2;
    }

    // The contract form opened from its proposal's window saves the buyer's
    // name and the delivery place; the answer to its COMMIT is lost and the
    // server cannot be reached, so whether it is stored is not known yet.
    // However that outcome is read later (by the window's next save, as the
    // form closes, or by the form's next save), the window takes over what
    // the contract stored: its next save stores its own change and keeps
    // the contract's values, never the older ones it showed.
    void contractAnswerLost()
    {
        TESTDB_REQUIRE();
        QFETCH(int, road);
        const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
        DropProxy proxy;
        QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
        ThroughProxy route(proxy);
        QVERIFY2(route.opened(), qPrintable(route.error()));
        NoticeRecorder boxes;
        QString so;
        {
            KD_HDDNGB moi(QStringLiteral("KH1"), nullptr, nullptr);
            addLine(moi);
            QVERIFY(moi.luuDeNghi());
            so = key(moi);
        }
        KD_HDDNGB deNghi(so);
        const QString contractStored = QStringLiteral("Tên theo hợp đồng|Cảng Cát Lái");
        // Read on a connection of its own, whatever the program's meets.
        const QSqlDatabase check = TestDb::open(QStringLiteral("proposal_contract_check"));
        QVERIFY(check.isOpen());
        const auto contract = [&check, &so] {
            QSqlQuery q(check);
            q.prepare(QStringLiteral("SELECT CONCAT(TEN_KHACH_HANG, '|', DIA_CHI_GIAO_XE) FROM HD_DNGB "
                                     "WHERE DENGHIGIABANID = ?"));
            q.addBindValue(so);
            return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<unread>");
        };
        boxes.clear();
        DialogCloser closer;
        closer.handlers << [&](QDialog *dialog) {
            auto *hopDong = qobject_cast<KD_FormHopDong *>(dialog);
            QVERIFY(hopDong);
            widget<QLineEdit>(*hopDong, "lineEditTenKhachHang")->setText(QStringLiteral("Tên theo hợp đồng"));
            widget<QLineEdit>(*hopDong, "lineEditDiaChiGiaoXe")->setText(QStringLiteral("Cảng Cát Lái"));
            proxy.dropAfterCommit(true);
            widget<QPushButton>(*hopDong, "pushButton_insertUpdater")->click();
            QVERIFY(proxy.fired());
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
            if (road >= 1)
                proxy.back();
            if (road == 2) {
                QCoreApplication::processEvents();
                widget<QPushButton>(*hopDong, "pushButton_insertUpdater")->click();
                QCOMPARE(boxes.lastText(), QStringLiteral("Đã lưu hợp đồng."));
            }
            // "Thoát", a press of its own: while the outcome cannot be read,
            // the form asks first; "Bỏ thay đổi" closes it.
            QCoreApplication::processEvents();
            widget<QPushButton>(*hopDong, "pushButton")->click();
        };
        deNghi.on_pushButton_In_clicked();
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_FormHopDong")});
        const QList<Notifier::Notice> asClosed = boxes.notices;
        // Read stored as the form closed: the window shows it at once.
        const QString shownAsClosed = widget<QLineEdit>(deNghi, "lineEditTenKhachHang")->text();
        proxy.back();
        QCOMPARE(contract(), contractStored);
        // What the closing read is told once that action ended.
        QCoreApplication::processEvents();
        const QStringList toldAsClosed = boxes.texts().mid(asClosed.size());
        boxes.clear();
        widget<QTextEdit>(deNghi, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm giá"));
        QVERIFY(deNghi.luuDeNghi());
        QCoreApplication::processEvents();
        // Whoever reads the outcome tells it, once: the window's save, or
        // the form as it closes (the form's own save again, found stored,
        // ends as its save does).
        const QString told = QStringLiteral("Cập nhật hợp đồng|Hợp đồng lưu trước đó (lúc đó chưa biết đã được lưu "
                                            "hay chưa) đã được lưu.");
        QCOMPARE(boxes.texts(), road == 0 ? QStringList{told} : QStringList());
        QCOMPARE(toldAsClosed, road == 1 ? QStringList{told} : QStringList());
        QCOMPARE(contract(), contractStored);
        QCOMPARE(column(so, "THONG_TIN_DOI_THU").toString(), QStringLiteral("Đối thủ giảm giá"));
        QCOMPARE(widget<QLineEdit>(deNghi, "lineEditTenKhachHang")->text(), QStringLiteral("Tên theo hợp đồng"));
        QCOMPARE(widget<QLineEdit>(deNghi, "lineEditDiaChiGiaoXe")->text(), QStringLiteral("Cảng Cát Lái"));
        if (road == 0) {
            // Closed while the outcome could not be read: asked first.
            QCOMPARE(asClosed.size(), 2);
            QCOMPARE(asClosed.last().customButtons,
                     (QStringList{QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}));
            QVERIFY2(asClosed.last().text.startsWith(QStringLiteral("Chưa biết lần lưu trước")),
                     qPrintable(asClosed.last().text));
        } else {
            QCOMPARE(asClosed.size(), road == 1 ? 1 : 2);
            QCOMPARE(shownAsClosed, QStringLiteral("Tên theo hợp đồng"));
        }
    }

    void contractDeliveryFollowsPayment_data()
    {
        QTest::addColumn<bool>("cashFirst");
        QTest::addColumn<bool>("changeKind");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("printed");
        QTest::newRow("cash, then a bank loan")
            << true << true << "20 ngày" << "Thời gian giao xe: 20 ngày (thanh toán qua ngân hàng).";
        QTest::newRow("bank loan, then cash")
            << false << true << "20 ngày" << "Thời gian giao xe: 20 ngày (thanh toán bằng tiền mặt).";
        QTest::newRow("cash, delivery time changed")
            << true << false << "35 ngày" << "Thời gian giao xe: 35 ngày (thanh toán bằng tiền mặt).";
        QTest::newRow("cash, nothing of it changed")
            << true << false << "20 ngày" << "Thời gian giao xe: 20 ngày (thanh toán bằng tiền mặt).";
    }

    // A proposal with its contract stored; the proposal's window then
    // changes the payment kind or the delivery time and saves. The contract
    // prints the delivery clause of the payment kind stored, beside its
    // financing source, never the one of the kind it was first saved with.
    void contractDeliveryFollowsPayment()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, cashFirst);
        QFETCH(bool, changeKind);
        QFETCH(QString, delivery);
        QFETCH(QString, printed);
        NoticeRecorder boxes;
        const auto choose = [](KD_HDDNGB &dlg, bool cash) {
            widget<QComboBox>(dlg, "comboBox")->setCurrentIndex(cash ? 0 : 1);
            if (!cash) {
                widget<QComboBox>(dlg, "comboBoxTenNganHang")->setCurrentIndex(0);
                widget<QComboBox>(dlg, "comboBoxNguon")->setCurrentIndex(0);
            }
        };
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        addLine(dlg);
        choose(dlg, cashFirst);
        widget<QLineEdit>(dlg, "lineEditthoiGianGiaoXedikien")->setText(QStringLiteral("20 ngày"));
        QVERIFY(dlg.luuDeNghi());
        const QString so = key(dlg);
        DialogCloser closer;
        closer.handlers << [](QDialog *dialog) {
            auto *hopDong = qobject_cast<KD_FormHopDong *>(dialog);
            QVERIFY(hopDong);
            QVERIFY(hopDong->luuHopDong());
            dialog->reject();
        };
        dlg.on_pushButton_In_clicked();
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_FormHopDong")});
        const QString first = column(so, "TIME_GIAO_XE").toString();
        QVERIFY2(first.contains(cashFirst ? "tiền mặt" : "ngân hàng"), qPrintable(first));

        if (changeKind)
            choose(dlg, !cashFirst);
        widget<QLineEdit>(dlg, "lineEditthoiGianGiaoXedikien")->setText(delivery);
        QVERIFY(dlg.luuDeNghi());
        QCOMPARE(column(so, "TIME_GIAO_XE").toString(), printed);

        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_hop_dong.lrxml"), false),
                 qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("denghigiabanid"), so);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        const bool cashNow = changeKind ? !cashFirst : cashFirst;
        const QString source = cashNow ? QStringLiteral("Nguồn tiền khách hàng") : QStringLiteral("Nguồn vay từ ngân hàng");
        QVERIFY2(text.contains(QStringLiteral("Nguồn tài chính: ") + source), qPrintable(text));
        QVERIFY2(text.contains(printed), qPrintable(text));
        QVERIFY2(!text.contains(cashNow ? QStringLiteral("(thanh toán qua ngân hàng)")
                                        : QStringLiteral("(thanh toán bằng tiền mặt)")),
                 qPrintable(text));
        if (!qEnvironmentVariableIsEmpty("CONTRACT_PDF"))
            QVERIFY(report.printToPDF(qEnvironmentVariable("CONTRACT_PDF")));
        // A proposal without a contract has no delivery clause of its own.
        KD_HDDNGB other(QStringLiteral("KH1"), nullptr, nullptr);
        addLine(other);
        QVERIFY(other.luuDeNghi());
        choose(other, false);
        QVERIFY(other.luuDeNghi());
        QVERIFY(column(key(other), "TIME_GIAO_XE").isNull());
    }

    // A save the database refuses neither enables printing nor accepts the
    // dialog; nothing of it is stored.
    void failedSaveNeverLooksSaved()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        addLine(dlg);
        widget<QLineEdit>(dlg, "lineEditChucVuNguoiDaiDien")->setText(QString(300, QLatin1Char('x')));
        dlg.on_pushButton_capNhat_clicked();
        QVERIFY(!boxes.saw(QStringLiteral("Hoàn thành tiến trình")));
        QVERIFY(!widget<QPushButton>(dlg, "pushButton_In")->isEnabled());
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(count("HD_DNGB"), 0);
        QCOMPARE(count("HD_DNGB_CHI_TIET"), 0);
    }

    // A new proposal shows the customer and today's number; its first save
    // inserts everything with the creator's values, a reopen shows it all
    // again and a second save updates the row without touching the
    // contract columns another form wrote meanwhile.
    void saveAndReopen()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        QString so;
        {
            KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
            so = widget<QLineEdit>(dlg, "lineEditSoHD")->text();
            QCOMPARE(so, QStringLiteral("HD") + namThangHienTai() + QStringLiteral("0001"));
            QVERIFY(widget<QLineEdit>(dlg, "lineEditSoHD")->isReadOnly());
            QCOMPARE(widget<QLineEdit>(dlg, "lineEditTenKhachHang")->text(), QStringLiteral("Công ty Vận tải Minh Anh"));
            QCOMPARE(widget<QLineEdit>(dlg, "lineEditTenNguoiDaiDien")->text(), QStringLiteral("Lê Minh"));
            QCOMPARE(widget<QLineEdit>(dlg, "lineEditDiaChiGiaoXe")->text(), QStringLiteral("Công ty Ô tô Torvo"));
            QCOMPARE(widget<QPushButton>(dlg, "pushButton_capNhat")->text(), QStringLiteral("Tạo đề nghị"));
            QVERIFY(!widget<QPushButton>(dlg, "pushButton_In")->isEnabled());
            QVERIFY(!widget<QComboBox>(dlg, "comboBoxTenNganHang")->isEnabled());
            QCOMPARE(widget<QDateEdit>(dlg, "dateEditNgayHieuLuc")->date(), QDate::currentDate().addMonths(1));

            addLine(dlg);
            addAttachedAndCommission(dlg);
            widget<QLineEdit>(dlg, "lineEditChucVuNguoiDaiDien")->setText(QStringLiteral("Giám đốc"));
            widget<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ chào thấp hơn"));
            dlg.on_pushButton_capNhat_clicked();
            QVERIFY(boxes.saw(QStringLiteral("Hoàn thành tiến trình")));
            QVERIFY(dlg.daLuuDeNghi());
            QCOMPARE(widget<QPushButton>(dlg, "pushButton_capNhat")->text(), QStringLiteral("Cập nhật"));
            QVERIFY(widget<QPushButton>(dlg, "pushButton_In")->isEnabled());
            QCOMPARE(dlg.deNghi()->listHDDNGBChiTiet.first()->hanhDong(), int(HDDNGBChiTiet::NoAction));
        }
        QCOMPARE(count("HD_DNGB"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM"), 1);
        QCOMPARE(count("HD_DNGB_HOA_HONG"), 1);
        QCOMPARE(column(so, "NGUOITAO_USERNAME").toString(), QStringLiteral("lan"));
        QCOMPARE(column(so, "TEN_NGUOI_DE_NGHI").toString(), QStringLiteral("Nguyễn Thị Lan"));
        QCOMPARE(column(so, "CONTRACT_LAW_HEADER").toString(), QStringLiteral("Căn cứ Bộ luật Dân sự"));
        QCOMPARE(column(so, "CONTRACT_RULES").toString(), QStringLiteral("Điều khoản chung"));
        QCOMPARE(column(so, "KHID").toString(), QStringLiteral("KH1"));
        QCOMPARE(column(so, "NOI_DUNG_THANH_TOAN_TM").toString(), QStringLiteral("Tiền mặt"));
        QCOMPARE(column(so, "IS_TIEN_MAC").toInt(), 1);

        // Meanwhile the contract form saved its columns.
        QCOMPARE(TestDb::exec({"UPDATE HD_DNGB SET A_NAME = 'Bên bán', FIRST_INSTALLMENT_PAYMENT = 5000000000, "
                               "CONTENT_BILLING = 'Điều khoản thanh toán'"}),
                 QString());
        KD_HDDNGB dlg(so);
        QCOMPARE(widget<QLineEdit>(dlg, "lineEditSoHD")->text(), so);
        QCOMPARE(widget<QLineEdit>(dlg, "lineEditChucVuNguoiDaiDien")->text(), QStringLiteral("Giám đốc"));
        QCOMPARE(widget<QTextEdit>(dlg, "textEditThongTinDoiThu")->toPlainText(), QStringLiteral("Đối thủ chào thấp hơn"));
        QCOMPARE(widget<QLineEdit>(dlg, "lineEditNguoiBaoGia")->text(), QStringLiteral("Nguyễn Thị Lan"));
        QVERIFY(!widget<QDateEdit>(dlg, "dateEditNgayBaoGia")->isEnabled());
        QCOMPARE(dlg.deNghi()->baoGiaChiTietXeModel->rowCount(), 1);
        QCOMPARE(dlg.deNghi()->modelChiTietDinhKem->rowCount(), 1);
        QCOMPARE(dlg.deNghi()->modelHoaHong->rowCount(), 1);
        QCOMPARE(dlg.deNghi()->listHDDNGBChiTiet.first()->modelChiTietDongThung->rowCount(), 1);

        widget<QLineEdit>(dlg, "lineEditDiaChiGiaoXe")->setText(QStringLiteral("Kho Bình Dương"));
        QVERIFY(dlg.luuDeNghi());
        QCOMPARE(count("HD_DNGB"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM"), 1);
        QCOMPARE(count("HD_DNGB_HOA_HONG"), 1);
        QCOMPARE(column(so, "DIA_CHI_GIAO_XE").toString(), QStringLiteral("Kho Bình Dương"));
        QCOMPARE(column(so, "A_NAME").toString(), QStringLiteral("Bên bán"));
        QCOMPARE(column(so, "FIRST_INSTALLMENT_PAYMENT").toLongLong(), 5000000000LL);
        QCOMPARE(column(so, "CONTENT_BILLING").toString(), QStringLiteral("Điều khoản thanh toán"));
    }

    // A line that cannot be written rolls everything back, new proposal or
    // stored one; once the cause is fixed the next save writes it all.
    void failedLineRollsBackAndRetryWritesAll_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("new proposal") << false;
        QTest::newRow("stored proposal") << true;
    }
    void failedLineRollsBackAndRetryWritesAll()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, stored);
        BoxWatcher boxes;
        std::unique_ptr<KD_HDDNGB> dlg;
        int before = 0;
        if (stored) {
            KD_HDDNGB first(QStringLiteral("KH1"), nullptr, nullptr);
            addLine(first);
            QVERIFY(first.luuDeNghi());
            dlg.reset(new KD_HDDNGB(key(first)));
            before = 1;
        } else {
            dlg.reset(new KD_HDDNGB(QStringLiteral("KH1"), nullptr, nullptr));
        }
        const QString so = key(*dlg);
        addLine(*dlg, true, "M2");
        auto bad = addLine(*dlg, false, "M3");
        addAttachedAndCommission(*dlg);
        widget<QLineEdit>(*dlg, "lineEditEMail")->setText(QStringLiteral("moi@vt.vn"));

        QVERIFY(!dlg->luuDeNghi());
        // One box, naming the proposal and what failed.
        QCOMPARE(boxes.seen().size(), 1);
        QVERIFY2(boxes.seen().first().startsWith(QStringLiteral("Lỗi lưu đề nghị giá bán|Đề nghị giá bán %1 chưa "
                                                                "được lưu: không lưu được chi tiết xe.")
                                                     .arg(so)),
                 qPrintable(boxes.seen().first()));
        QCOMPARE(dlg->daLuuDeNghi(), stored);
        QCOMPARE(count("HD_DNGB"), before);
        QCOMPARE(count("HD_DNGB_CHI_TIET"), before);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), before);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM"), 0);
        QCOMPARE(count("HD_DNGB_HOA_HONG"), 0);
        if (stored)
            QVERIFY(column(so, "EMAIL_NLH").toString() != QStringLiteral("moi@vt.vn"));

        bad->MAUSONID = 2;
        QVERIFY(dlg->luuDeNghi());
        QCOMPARE(count("HD_DNGB"), 1);
        QCOMPARE(count("HD_DNGB_CHI_TIET"), before + 2);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), before + 2);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DINH_KEM"), 1);
        QCOMPARE(count("HD_DNGB_HOA_HONG"), 1);
        QCOMPARE(column(so, "EMAIL_NLH").toString(), QStringLiteral("moi@vt.vn"));
        for (const auto &line : dlg->deNghi()->listHDDNGBChiTiet)
            QCOMPARE(line->hanhDong(), int(HDDNGBChiTiet::NoAction));
        QCOMPARE(dlg->deNghi()->modelChiTietDinhKem->rowCount(), 1);
        QCOMPARE(dlg->deNghi()->modelHoaHong->rowCount(), 1);
    }

    void savesAroundALoss_data()
    {
        QTest::addColumn<int>("loss");
        QTest::newRow("server gone in the lines") << 0;
        QTest::newRow("answer lost, stored") << 1;
        QTest::newRow("answer lost, read by the next save") << 2;
        QTest::newRow("COMMIT never reaches the server, read by the next save") << 3;
    }

    // A proposal with a line (a body component), an attached item and a
    // commission row around a lost connection: the save it meets holds a
    // second line and a second attached item (with the answer of its COMMIT
    // lost and read only by the next save, it is the proposal's first);
    // before the next save the clerk adds a third line and a third item and
    // renames the first item. The next save stores the proposal once under
    // its number, each line, component and row once, as the clerk sees them.
    void savesAroundALoss()
    {
        TESTDB_REQUIRE();
        QFETCH(int, loss);
        // Whatever the row leaves behind, the next finds the server.
        const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
        // The connection runs through a proxy that drops it where the row says.
        DropProxy proxy;
        QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
        ThroughProxy route(proxy);
        QVERIFY2(route.opened(), qPrintable(route.error()));
        NoticeRecorder boxes;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        const QString so = key(dlg);
        QSqlTableModel *dinhKem = dlg.deNghi()->modelChiTietDinhKem;
        addLine(dlg);
        addAttachedAndCommission(dlg);
        if (loss < 2) {
            QVERIFY(dlg.luuDeNghi());
            QCOMPARE(count("HD_DNGB_CHI_TIET"), 1);
        }
        // A line of a model with an attached item of its own.
        const auto addLineWithItem = [&](const QString &model, const QString &item) {
            addLine(dlg, true, model);
            const int r = dinhKem->rowCount();
            QVERIFY(dinhKem->insertRows(r, 1));
            dinhKem->setData(dinhKem->index(r, 0), so);
            dinhKem->setData(dinhKem->index(r, 1), model);
            dinhKem->setData(dinhKem->index(r, 3), item);
        };
        addLineWithItem(QStringLiteral("M2"), QStringLiteral("Bạt phủ"));
        QCoreApplication::processEvents();
        boxes.clear();
        if (loss == 0) {
            // The server goes away as the save writes the second line (the
            // attached items written before it), and stays out of reach.
            QCOMPARE(serverGoneDuring(QStringLiteral("HD_DNGB_CHI_TIET"), QStringLiteral("NEW.MODELXEID = 'M2'"),
                                      [&] { QVERIFY(!dlg.luuDeNghi()); }),
                     QString());
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi lưu đề nghị giá bán"));
        } else if (loss == 1) {
            LostCommitAnswer lost(false);
            QVERIFY(dlg.luuDeNghi());
            QVERIFY(lost.fired);
            QCOMPARE(count("HD_DNGB_CHI_TIET"), 2);
        } else if (loss == 3) {
            proxy.dropBeforeCommit(true);
            QVERIFY(!dlg.luuDeNghi());
            QVERIFY(proxy.fired());
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
            QCoreApplication::processEvents();
            QVERIFY(!dlg.luuDeNghi());
            QCOMPARE(boxes.count(), 2);
            proxy.back();
            QCOMPARE(count("HD_DNGB"), 0);
        } else {
            LostCommitAnswer lost(true);
            QVERIFY(!dlg.luuDeNghi());
            QVERIFY(lost.fired);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
            QCoreApplication::processEvents();
            QVERIFY(!dlg.luuDeNghi());
            QCOMPARE(boxes.count(), 2);
            QVERIFY2(boxes.lastText().endsWith(SaveJournal::unknownText()), qPrintable(boxes.lastText()));
        }
        QCOMPARE(boxes.driverEnglish(), QStringList());

        addLineWithItem(QStringLiteral("M3"), QStringLiteral("Hộp đồ"));
        dinhKem->setData(dinhKem->index(0, 3), QStringLiteral("Camera hành trình"));
        QCoreApplication::processEvents();
        boxes.clear();
        QVERIFY(dlg.luuDeNghi());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(key(dlg), so);
        QCOMPARE(count("HD_DNGB"), 1);
        QCOMPARE(column(so, "DENGHIGIABANID").toString(), so);
        QCOMPARE(count("HD_DNGB_CHI_TIET"), 3);
        QCOMPARE(count("HD_DNGB_CHI_TIET_DONG_THUNG"), 3);
        QCOMPARE(count("HD_DNGB_HOA_HONG"), 1);
        QStringList items;
        QSqlQuery q(QStringLiteral("SELECT DIEN_GIAI FROM HD_DNGB_CHI_TIET_DINH_KEM ORDER BY DIEN_GIAI"));
        while (q.next())
            items << q.value(0).toString();
        QCOMPARE(items.join(QLatin1Char('|')), QStringLiteral("Bạt phủ|Camera hành trình|Hộp đồ"));
        QCOMPARE(dinhKem->rowCount(), 3);
        QVERIFY(!dinhKem->isDirty());
    }

    // Two proposals opened before either is saved show the same number; the
    // second save takes the next one, its lines and attached rows with it.
    void proposalsOpenedTogetherGetDistinctNumbers()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        KD_HDDNGB a(QStringLiteral("KH1"), nullptr, nullptr);
        KD_HDDNGB b(QStringLiteral("KH1"), nullptr, nullptr);
        const QString so = key(a);
        QCOMPARE(key(b), so);
        addLine(a);
        addLine(b);
        addAttachedAndCommission(b);
        QVERIFY(a.luuDeNghi());
        QVERIFY(b.luuDeNghi());
        const QString soMoi = QStringLiteral("HD") + namThangHienTai() + QStringLiteral("0002");
        QCOMPARE(key(b), soMoi);
        QCOMPARE(widget<QLineEdit>(b, "lineEditSoHD")->text(), soMoi);
        QVERIFY(boxes.saw(QStringLiteral("Số đề nghị")));
        QCOMPARE(count("HD_DNGB"), 2);
        QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET WHERE DENGHIGIABANID = '" + soMoi
                        + "' AND IDCHITIETXE = '" + soMoi + "0000'").toInt(), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DONG_THUNG WHERE IDCHITIETXE = '" + soMoi + "0000'")
                     .toInt(), 1);
        QCOMPARE(scalar("SELECT DENGHIGIABANID FROM HD_DNGB_CHI_TIET_DINH_KEM").toString(), soMoi);
        QCOMPARE(scalar("SELECT DENGHIGIABANID FROM HD_DNGB_HOA_HONG").toString(), soMoi);
        QCOMPARE(b.deNghi()->modelChiTietDinhKem->rowCount(), 1);
    }

    void newProposalWhoseMarkIsGone_data()
    {
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<bool>("headerChanged");
        QTest::newRow("stored, changed elsewhere since") << true << false;
        QTest::newRow("stored, its header changed elsewhere since") << true << true;
        QTest::newRow("not stored, its number taken by another proposal") << false << false;
    }

    // A new proposal's save whose answer is lost with the server out of
    // reach; once back, its mark is not on the server (deleted by hand, or
    // swept as old, or never stored), and a proposal is stored under its
    // number: this save's, its version taken further since by another write
    // (the next save is refused as one of a proposal changed elsewhere, and
    // nothing is inserted again), or another clerk's first save of a new
    // proposal (this one is not stored: its next save stores it under the
    // next number).
    void newProposalWhoseMarkIsGone()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, reaches);
        QFETCH(bool, headerChanged);
        const QString check = QStringLiteral("proposal_mark_check");
        QVERIFY(TestDb::open(check).isOpen());
        // No version left of a proposal an earlier test stored under the
        // same number.
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM PHIEN_BAN_PHIEU WHERE BANG = 'HD_DNGB'")}, check), QString());
        const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
        DropProxy proxy;
        QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
        ThroughProxy route(proxy);
        QVERIFY2(route.opened(), qPrintable(route.error()));
        NoticeRecorder boxes;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        const QString so = key(dlg);
        addLine(dlg);
        if (reaches)
            proxy.dropAfterCommit(true);
        else
            proxy.dropBeforeCommit(true);
        QVERIFY(!dlg.luuDeNghi());
        QVERIFY(proxy.fired());
        QCOMPARE(boxes.count(), 1);
        proxy.back();
        boxes.clear();
        // The next press: an action of its own.
        QCoreApplication::processEvents();
        if (reaches) {
            QStringList byHand{QStringLiteral("DELETE FROM DAU_LUU"),
                               QStringLiteral("UPDATE PHIEN_BAN_PHIEU SET PHIEN_BAN = PHIEN_BAN + 1, DAULUUID = NULL "
                                              "WHERE BANG = 'HD_DNGB' AND KHOA = '%1'")
                                   .arg(so)};
            // Another clerk's save of it, its buyer's name changed: whose
            // proposal it is can no longer be told from what it holds.
            if (headerChanged)
                byHand << QStringLiteral("UPDATE HD_DNGB SET TEN_KHACH_HANG = 'Người khác' WHERE DENGHIGIABANID = '%1'")
                              .arg(so);
            QCOMPARE(TestDb::exec(byHand, check), QString());
            QVERIFY(!dlg.luuDeNghi());
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.lastText().contains(changedElsewhereText()), qPrintable(boxes.lastText()));
            QCOMPARE(count("HD_DNGB"), 1);
            QCOMPARE(count("HD_DNGB_CHI_TIET"), 1);
            return;
        }
        {
            KD_HDDNGB other(QStringLiteral("KH1"), nullptr, nullptr);
            QCOMPARE(key(other), so);
            addLine(other);
            QVERIFY(other.luuDeNghi());
        }
        QVERIFY(dlg.luuDeNghi());
        const QString soMoi = QStringLiteral("HD") + namThangHienTai() + QStringLiteral("0002");
        QCOMPARE(key(dlg), soMoi);
        QCOMPARE(count("HD_DNGB"), 2);
        QCOMPARE(scalar("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET WHERE DENGHIGIABANID = '" + soMoi + "'").toInt(), 1);
    }

    void lineDeleteAroundALostAnswer_data()
    {
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<bool>("down");
        QTest::newRow("COMMIT taken, answer lost, road back at once") << true << false;
        QTest::newRow("COMMIT never reaches the server, road back at once") << false << false;
        QTest::newRow("COMMIT taken, answer lost, road down a while") << true << true;
        QTest::newRow("COMMIT never reaches the server, road down a while") << false << true;
    }

    // A stored proposal's vehicle line deleted at once, the connection lost
    // at its COMMIT: what the clerk is told is what the server holds. Stored,
    // the line is gone and the next save goes on (no other window is
    // blamed); not stored, the line is still there and the clerk told nothing
    // was deleted; not known yet, said so, and read by the next save before
    // it writes, which then shows and stores the lines the server holds.
    void lineDeleteAroundALostAnswer()
    {
        TESTDB_REQUIRE();
        QFETCH(bool, reaches);
        QFETCH(bool, down);
        const auto back = qScopeGuard([] { DQReconnect::prepareSession(QSqlDatabase::database()); });
        // What the server holds, read on a connection of the test's own.
        const QString check = QStringLiteral("proposal_line_delete_check");
        QVERIFY(TestDb::open(check).isOpen());
        const auto stored = [&](const QString &table) {
            QSqlQuery q(QSqlDatabase::database(check));
            return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next() ? q.value(0).toInt() : -1;
        };
        DropProxy proxy;
        QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
        ThroughProxy route(proxy);
        QVERIFY2(route.opened(), qPrintable(route.error()));
        BoxWatcher saved;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        addLine(dlg);
        addLine(dlg, true, QStringLiteral("M2"));
        QVERIFY(dlg.luuDeNghi());
        QCOMPARE(stored(QStringLiteral("HD_DNGB_CHI_TIET")), 2);
        QTableView *lines = widget<QTableView>(dlg, "tableViewChiTietHang");
        lines->setCurrentIndex(lines->model()->index(1, 0));

        NoticeRecorder h;
        h.answers << 0; // "Yes"
        if (reaches)
            proxy.dropAfterCommit(down);
        else
            proxy.dropBeforeCommit(down);
        dlg.xoaMotChiiet();
        QVERIFY(proxy.fired());
        const int left = reaches ? 1 : 2;
        QStringList titles;
        for (const Notifier::Notice &n : qAsConst(h.notices))
            titles << n.title;
        if (down) {
            QCOMPARE(titles, (QStringList{QStringLiteral("Xác nhận xóa một chi tiết"), QStringLiteral("Xóa chi tiết")}));
            QVERIFY2(h.lastText().endsWith(SaveJournal::unknownText()), qPrintable(h.lastText()));
            // Not known: the line stays on screen until it is.
            QCOMPARE(dlg.deNghi()->listHDDNGBChiTiet.size(), 2);
            proxy.back();
        } else if (reaches) {
            QCOMPARE(titles, QStringList{QStringLiteral("Xác nhận xóa một chi tiết")});
        } else {
            QCOMPARE(titles,
                     (QStringList{QStringLiteral("Xác nhận xóa một chi tiết"), QStringLiteral("Lỗi xóa chi tiết")}));
            QVERIFY2(h.lastText().contains(QStringLiteral("Chi tiết chưa bị xóa")), qPrintable(h.lastText()));
            QVERIFY2(!h.lastText().contains(changedElsewhereText()), qPrintable(h.lastText()));
        }
        QCOMPARE(h.driverEnglish(), QStringList());
        QCOMPARE(stored(QStringLiteral("HD_DNGB_CHI_TIET")), left);
        QCOMPARE(stored(QStringLiteral("HD_DNGB")), 1);

        // The next save: no other window blamed; the lines shown are the
        // lines stored.
        h.clear();
        widget<QLineEdit>(dlg, "lineEditDiaChi")->setText(QStringLiteral("12 Lê Lợi, Hải Phòng"));
        QVERIFY(dlg.luuDeNghi());
        // What the deletion not known then came to is told once the save's
        // action ends (the save itself says nothing).
        QCoreApplication::processEvents();
        if (down) {
            QCOMPARE(h.count(), 1);
            const QString said = reaches ? QStringLiteral("đã được xóa") : QStringLiteral("chưa bị xóa");
            QVERIFY2(h.lastText().startsWith(QStringLiteral("Chi tiết xe M2 xóa trước đó")) && h.lastText().contains(said),
                     qPrintable(h.lastText()));
        } else {
            QCOMPARE(h.texts(), QStringList());
        }
        QCOMPARE(stored(QStringLiteral("HD_DNGB_CHI_TIET")), left);
        QCOMPARE(dlg.deNghi()->listHDDNGBChiTiet.size(), left);
        QCOMPARE(dlg.deNghi()->baoGiaChiTietXeModel->rowCount(), left);
    }

    // The number a proposal shows is held by another user's save not
    // finished yet (the lock of that number of the series, as a session
    // the server keeps for a PC that is gone would hold it): the proposal is
    // stored at once under the next number, and the clerk told so.
    void heldNumberPassedOver()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        const QString so = key(dlg);
        addLine(dlg);
        const DocumentSeries series{QStringLiteral("HD_DNGB"), QStringLiteral("HD"), QStringLiteral("DENGHIGIABANID")};
        QSqlQuery holder(TestDb::open(QStringLiteral("proposal_number_holder")));
        QVERIFY(holder.prepare(QStringLiteral("SELECT GET_LOCK(?, 0)")));
        holder.addBindValue(documentNumberLock(series, so));
        QVERIFY(holder.exec() && holder.next() && holder.value(0).toInt() == 1);
        const auto release = qScopeGuard([&] { holder.exec(QStringLiteral("DO RELEASE_ALL_LOCKS()")); });
        QVERIFY(dlg.luuDeNghi());
        const QString soMoi = QStringLiteral("HD") + namThangHienTai() + QStringLiteral("0002");
        QCOMPARE(key(dlg), soMoi);
        QVERIFY(boxes.saw(QStringLiteral("Số đề nghị")));
        QCOMPARE(count("HD_DNGB"), 1);
        QCOMPARE(column(soMoi, "DENGHIGIABANID").toString(), soMoi);
    }

    // A bank loan stores the bank and the source with their names; going
    // back to the customer's own money clears all four in the row.
    void ownMoneyClearsBankColumns()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        QString so;
        {
            KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
            so = key(dlg);
            widget<QComboBox>(dlg, "comboBox")->setCurrentIndex(1);
            QVERIFY(widget<QComboBox>(dlg, "comboBoxTenNganHang")->isEnabled());
            widget<QComboBox>(dlg, "comboBoxTenNganHang")->setCurrentIndex(1);
            widget<QComboBox>(dlg, "comboBoxNguon")->setCurrentIndex(0);
            QVERIFY(dlg.luuDeNghi());
        }
        QCOMPARE(column(so, "DANHMUCNGANHANGID").toString(), QStringLiteral("NH2"));
        QCOMPARE(column(so, "TEN_NGAN_HANG_TU_VAN").toString(), QStringLiteral("BIDV"));
        QCOMPARE(column(so, "NGUONNGANHANGID").toString(), QStringLiteral("NG1"));
        QCOMPARE(column(so, "NHAN_VIEN_TU_VAN_NGAN_HANG").toString(), QStringLiteral("Chi nhánh Sài Gòn"));
        QCOMPARE(column(so, "IS_TIEN_MAC").toInt(), 0);
        QCOMPARE(column(so, "HINH_THUC_THANH_TOAN").toString(), QStringLiteral("Nguồn vay từ ngân hàng"));

        KD_HDDNGB dlg(so);
        QCOMPARE(widget<QComboBox>(dlg, "comboBox")->currentIndex(), 1);
        QVERIFY(widget<QComboBox>(dlg, "comboBoxNguon")->isEnabled());
        QCOMPARE(widget<QComboBox>(dlg, "comboBoxTenNganHang")->currentText(), QStringLiteral("BIDV"));
        QCOMPARE(widget<QComboBox>(dlg, "comboBoxNguon")->currentText(), QStringLiteral("Chi nhánh Sài Gòn"));
        widget<QComboBox>(dlg, "comboBox")->setCurrentIndex(0);
        QVERIFY(!widget<QComboBox>(dlg, "comboBoxNguon")->isEnabled());
        QCOMPARE(widget<QComboBox>(dlg, "comboBoxTenNganHang")->currentIndex(), -1);
        QVERIFY(dlg.luuDeNghi());
        for (const char *c : {"DANHMUCNGANHANGID", "TEN_NGAN_HANG_TU_VAN", "NGUONNGANHANGID",
                              "NHAN_VIEN_TU_VAN_NGAN_HANG"})
            QVERIFY2(column(so, c).isNull(), c);
        QCOMPARE(column(so, "IS_TIEN_MAC").toInt(), 1);
        QCOMPARE(column(so, "HINH_THUC_THANH_TOAN").toString(), QStringLiteral("Nguồn tiền khách hàng"));
    }

    // The e-mail field shows and saves the contact's e-mail (not the
    // contract's buyer e-mail), the phone field is saved, and a new
    // proposal stores the phone the form shows.
    void emailAndPhoneRoundTrip()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        QString so;
        {
            KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
            so = key(dlg);
            QCOMPARE(widget<QLineEdit>(dlg, "lineEditEMail")->text(), QStringLiteral("minhanh@vt.vn"));
            QCOMPARE(widget<QLineEdit>(dlg, "lineEditDienThoai")->text(), QStringLiteral("0281234"));
            QVERIFY(dlg.luuDeNghi());
        }
        QCOMPARE(column(so, "DIEN_THOAI_KHACH_HANG").toString(), QStringLiteral("0281234"));
        QCOMPARE(column(so, "EMAIL_NLH").toString(), QStringLiteral("minhanh@vt.vn"));
        QCOMPARE(column(so, "EMAIL").toString(), QStringLiteral("minhanh@vt.vn"));
        QCOMPARE(column(so, "FAX").toString(), QStringLiteral("0285678"));
        QCOMPARE(column(so, "B_FAX").toString(), QStringLiteral("0285678"));
        // The contract's quick fill wrote the buyer's own e-mail.
        QCOMPARE(TestDb::exec({"UPDATE HD_DNGB SET B_EMAIL = 'ketoan@vt.vn'"}), QString());

        KD_HDDNGB dlg(so);
        QCOMPARE(widget<QLineEdit>(dlg, "lineEditEMail")->text(), QStringLiteral("minhanh@vt.vn"));
        QCOMPARE(widget<QLineEdit>(dlg, "lineEditDienThoai")->text(), QStringLiteral("0281234"));
        QCOMPARE(widget<QLineEdit>(dlg, "lineEditFax")->text(), QStringLiteral("0285678"));
        widget<QLineEdit>(dlg, "lineEditEMail")->setText(QStringLiteral("le.minh@vt.vn"));
        widget<QLineEdit>(dlg, "lineEditDienThoai")->setText(QStringLiteral("0909 111 222"));
        QVERIFY(dlg.luuDeNghi());
        QCOMPARE(column(so, "EMAIL_NLH").toString(), QStringLiteral("le.minh@vt.vn"));
        QCOMPARE(column(so, "EMAIL").toString(), QStringLiteral("le.minh@vt.vn"));
        QCOMPARE(column(so, "B_EMAIL").toString(), QStringLiteral("ketoan@vt.vn"));
        QCOMPARE(column(so, "DIEN_THOAI_KHACH_HANG").toString(), QStringLiteral("0909 111 222"));
        KD_HDDNGB again(so);
        QCOMPARE(widget<QLineEdit>(again, "lineEditEMail")->text(), QStringLiteral("le.minh@vt.vn"));
        QCOMPARE(widget<QLineEdit>(again, "lineEditDienThoai")->text(), QStringLiteral("0909 111 222"));
    }

    // A proposal stored without its dates (a kept database, a row written by
    // hand) opens on today and a month on, as a new one, and a save of
    // another field stores those, never the date edits' first date.
    void storedWithoutItsDates()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        QCOMPARE(TestDb::exec({"INSERT INTO HD_DNGB (DENGHIGIABANID, KHID, TEN_KHACH_HANG, HINH_THUC_THANH_TOAN, "
                               "IS_TIEN_MAC) VALUES ('HD17010001', 'KH1', 'Công ty Vận tải Minh Anh', "
                               "'Nguồn tiền khách hàng', 1)"}),
                 QString());
        const QDate homNay = QDate::currentDate();
        {
            KD_HDDNGB dlg(QStringLiteral("HD17010001"));
            QCOMPARE(widget<QDateEdit>(dlg, "dateEditNgayBaoGia")->date(), homNay);
            QCOMPARE(widget<QDateEdit>(dlg, "dateEditNgayHieuLuc")->date(), homNay.addMonths(1));
            widget<QTextEdit>(dlg, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm giá"));
            QVERIFY(dlg.luuDeNghi());
        }
        QCOMPARE(column(QStringLiteral("HD17010001"), "NGAY_LAM_DE_NGHI").toDate(), homNay);
        QCOMPARE(column(QStringLiteral("HD17010001"), "NGAY_CO_HIEU_LUC_DEN").toDate(), homNay.addMonths(1));
    }

    // "Có" in the closing question saves; a failed save keeps the dialog
    // open with its lines, a successful one closes it. "Không" closes
    // without saving.
    void closingAfterFailedSaveKeepsDialogOpen()
    {
        TESTDB_REQUIRE();
        {
            BoxWatcher boxes(QStringLiteral("Có"));
            KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
            auto bad = addLine(dlg, false);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QVERIFY(!dlg.close());
            QVERIFY(dlg.isVisible());
            QVERIFY(boxes.saw(QStringLiteral("Lỗi lưu đề nghị giá bán")));
            QCOMPARE(count("HD_DNGB"), 0);
            QCOMPARE(dlg.deNghi()->listHDDNGBChiTiet.size(), 1);
            bad->MAUSONID = 1;
            QVERIFY(dlg.close());
            QVERIFY(!dlg.isVisible());
            QCOMPARE(count("HD_DNGB"), 1);
            QCOMPARE(count("HD_DNGB_CHI_TIET"), 1);
        }
        {
            BoxWatcher boxes(QStringLiteral("Không"));
            KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
            addLine(dlg, false);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QVERIFY(dlg.close());
            QCOMPARE(count("HD_DNGB"), 1);
        }
    }

    void oldBodyComponentsDeletedFromTheChooser_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("deleted at once") << QString();
        QTest::newRow("proposal changed elsewhere meanwhile") << QStringLiteral("changed");
        QTest::newRow("the server refuses the deletion") << QStringLiteral("server");
    }

    // A stored proposal's line (its body's three components stored, as the
    // demo's) reopened in the chooser from the dialog, "Loại thùng" set to
    // the default (no body), "Cập nhật", "Yes" to deleting the old
    // components: they are deleted at once, from the version the dialog
    // read, and the dialog's save stores the line without them. A deletion
    // not stored is told in one box, the chooser stays open with the line as
    // it was, and nothing stored changes.
    void oldBodyComponentsDeletedFromTheChooser()
    {
        TESTDB_REQUIRE();
        QFETCH(QString, road);
        const QString so = QStringLiteral("HD17050001");
        const QString dong = QStringLiteral("HD170500010000");
        QCOMPARE(TestDb::exec({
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
                     "INSERT INTO HD_DNGB (DENGHIGIABANID, KHID, TEN_KHACH_HANG) VALUES ('HD17050001', 'KH1', "
                     "'Công ty Vận tải Minh Anh')",
                     "INSERT INTO HD_DNGB_CHI_TIET (IDCHITIETXE, DENGHIGIABANID, MODELXEID, MAUSONID, LOAITHUNGID, "
                     "LOAIXEID, DONGTHUNGID, NAM_SAN_XUAT_XE, TONG_TRONG_TAI, SO_LUONG, DON_GIA, VAT, THANH_TIEN, "
                     "SO_LUONG_THUNG, GIA_GOM_XE_THUNG, GIA_THUNG_THAY_DOI, THANH_TIEN_THUNG) VALUES "
                     "('HD170500010000', 'HD17050001', 'FC9JLSW', 1, 2, 2, 'MDT0001', 2017, 11000, 2, 1265000000, "
                     "10, 2530000000, 2, 1, 66000000, 132000000)",
                     "INSERT INTO HD_DNGB_CHI_TIET_DONG_THUNG (DONGTHUNGID, CHITIETTHUNGID, IDCHITIETXE, QUYCACHID, "
                     "TEN, TEN_QUY_CACH, IS_THAYDOI, QUYCACHID_CHUAN) VALUES "
                     "('MDT0001', 'CT001', 'HD170500010000', 'QC001', 'Sàn thùng', 'Thép CT3 dày 2 ly', 0, 'QC001'), "
                     "('MDT0001', 'CT002', 'HD170500010000', 'QC002', 'Vách thùng', 'Inox 304', 1, 'QC001'), "
                     "('MDT0001', 'CT003', 'HD170500010000', 'QC003', 'Mui bạt', 'Bạt PVC', 0, 'QC003')",
                 }),
                 QString());
        const auto boTrigger = qScopeGuard([] { TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS chan_xoa_dt")}); });
        const QString thanhPhan =
            QStringLiteral("SELECT COUNT(*) FROM HD_DNGB_CHI_TIET_DONG_THUNG WHERE IDCHITIETXE = '%1'").arg(dong);
        NoticeRecorder boxes;
        DialogCloser closer;
        KD_HDDNGB deNghi(so);
        QCOMPARE(deNghi.deNghi()->listHDDNGBChiTiet.size(), 1);
        if (road == QLatin1String("changed")) {
            // Another clerk's dialog saves the proposal after this one read it.
            KD_HDDNGB khac(so);
            widget<QTextEdit>(khac, "textEditThongTinDoiThu")->setPlainText(QStringLiteral("Đối thủ giảm giá"));
            QVERIFY(khac.luuDeNghi());
        } else if (road == QLatin1String("server")) {
            QCOMPARE(TestDb::exec({QStringLiteral("CREATE TRIGGER chan_xoa_dt BEFORE DELETE ON "
                                                  "HD_DNGB_CHI_TIET_DONG_THUNG FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                                  "SET MESSAGE_TEXT = 'khong cho xoa'")}),
                     QString());
        }
        QCOMPARE(boxes.texts(), QStringList());

        bool conMo = false;
        QString loaiThungCuaDong;
        closer.handlers << [&](QDialog *dialog) {
            auto *chon = qobject_cast<KD_HDDNGBChonXe *>(dialog);
            QVERIFY(chon && chon->dangCapNhat());
            auto *loaiThung = widget<QComboBox>(*chon, "comboBoxLoaiThung");
            loaiThung->setCurrentIndex(loaiThung->findText(QStringLiteral("Không đóng thùng")));
            auto *capNhat = widget<QPushButton>(*chon, "pushButton_them");
            QCOMPARE(capNhat->text(), QStringLiteral("Cập nhật"));
            capNhat->click();
            conMo = chon->isVisible();
            loaiThungCuaDong = chon->chiTietXe()->LOAITHUNGID.get(false).toString();
            if (conMo)
                QTest::keyClick(chon, Qt::Key_Escape);
        };
        deNghi.on_tableViewChiTietHang_doubleClicked(deNghi.deNghi()->baoGiaChiTietXeModel->index(0, 0));
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDDNGBChonXe")});
        QCOMPARE(boxes.count(), road.isEmpty() ? 1 : 2);
        QCOMPARE(boxes.texts().first(),
                 QStringLiteral("Không chọn mẫu thùng, xóa chi tiết cũ|Bạn có chắc không chọn mẫu thùng không?"));
        QCOMPARE(scalar(thanhPhan).toInt(), road.isEmpty() ? 0 : 3);
        QCOMPARE(conMo, !road.isEmpty());
        if (!road.isEmpty()) {
            const QString wrong =
                oldComponentsRefusalWrong(boxes, QStringLiteral("FC9JLSW"), road == QLatin1String("changed"));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            QCOMPARE(loaiThungCuaDong, QStringLiteral("2"));
        }

        boxes.clear();
        deNghi.on_pushButton_capNhat_clicked();
        // The completion box follows a stored save only.
        const bool daLuu = road != QLatin1String("changed");
        QCOMPARE(closer.boxes.filter(QStringLiteral("Hoàn thành tiến trình")).size(), daLuu ? 1 : 0);
        QCOMPARE(boxes.count(), daLuu ? 0 : 1);
        QCOMPARE(scalar(thanhPhan).toInt(), road.isEmpty() ? 0 : 3);
        QCOMPARE(scalar(QStringLiteral("SELECT CONCAT(LOAITHUNGID, '|', DONGTHUNGID) FROM HD_DNGB_CHI_TIET"))
                     .toString(),
                 road.isEmpty() ? QStringLiteral("4|MDT0002") : QStringLiteral("2|MDT0001"));
    }

    // While a save writes and reads its outcome the dialog shows it is busy;
    // a refused save's box, and whatever follows a save, without it.
    void saveShowsItIsBusy()
    {
        TESTDB_REQUIRE();
        NoticeRecorder boxes;
        const BusySeen busy;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        auto line = addLine(dlg, false);
        QVERIFY(!dlg.luuDeNghi());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(busy.atNotice, QList<bool>{false});
        QVERIFY(!QGuiApplication::overrideCursor());

        line->MAUSONID = 1;
        boxes.clear();
        QVERIFY(dlg.luuDeNghi());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(busy.atCommit, QList<bool>{true});
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(count("HD_DNGB"), 1);
    }

    // "In đề nghị" previews the proposal template with the proposal and the
    // current row's own line; both templates print the stored proposal.
    void printPicksCurrentLine()
    {
        TESTDB_REQUIRE();
        BoxWatcher boxes;
        KD_HDDNGB dlg(QStringLiteral("KH1"), nullptr, nullptr);
        addLine(dlg);
        addLine(dlg, true, "M2");
        addAttachedAndCommission(dlg);
        QVERIFY(dlg.luuDeNghi());
        const QString so = key(dlg);
        const QString second = dlg.deNghi()->listHDDNGBChiTiet.at(1)->IDCHITIETXE.get(false).toString();
        QTableView *lines = widget<QTableView>(dlg, "tableViewChiTietHang");
        lines->setCurrentIndex(lines->model()->index(1, 0));
        {
            LimeReport::ReportRecorder recorder;
            dlg.inDeNghiGiaBan();
            QCOMPARE(recorder.calls().size(), 1);
            QCOMPARE(recorder.calls().first().templateName(), QStringLiteral("kd_de_nghi_gia_ban.lrxml"));
            QCOMPARE(recorder.calls().first().variables.value("denghigiabanid").toString(), so);
            QCOMPARE(recorder.calls().first().variables.value("idchitietxe").toString(), second);
        }

        QCOMPARE(TestDb::exec({"INSERT INTO MODEL_XE (MODELXEID, MO_TA) VALUES ('M2', 'Hino 500 FG8JP7A')"}),
                 QString());
        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_de_nghi_gia_ban.lrxml"), false),
                 qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("denghigiabanid"), so);
        report.dataManager()->setReportVariable(QStringLiteral("idchitietxe"), second);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        // Lines 308 each, one charged item of 50: 666.
        for (const QString &expected : {so, QStringLiteral("Công ty Vận tải Minh Anh"), QStringLiteral("Hino 500 FG8JP7A"),
                                        QStringLiteral("Sàn thùng"), QStringLiteral("Camera lùi"),
                                        QStringLiteral("666"), QStringLiteral("Nguyễn Thị Lan")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1String(" missing in:\n") + text));

        LimeReport::ReportEngine body;
        QVERIFY2(body.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_de_nghi_gia_ban_ct_dong_thung.lrxml"), false),
                 qPrintable(body.lastError()));
        body.dataManager()->setReportVariable(QStringLiteral("baogiaid"), so);
        body.dataManager()->setReportVariable(QStringLiteral("modelxeid"), second);
        const QString bodyText = body.renderedText();
        QVERIFY2(body.lastError().isEmpty(), qPrintable(body.lastError()));
        for (const QString &expected : {QStringLiteral("M2"), QStringLiteral("Sàn thùng"),
                                        QStringLiteral("Thép dày 3 ly")})
            QVERIFY2(bodyText.contains(expected), qPrintable(expected + QLatin1String(" missing in:\n") + bodyText));
        QVERIFY(!bodyText.contains(QStringLiteral(">M1<")));
    }

private:
    DQConnection m_layer;
};

QTEST_MAIN(TestProposalDialog)
#include "tst_proposal_dialog.moc"
