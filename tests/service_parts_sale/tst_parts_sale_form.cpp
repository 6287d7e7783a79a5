// The parts-sale order dialog driven offscreen over the real database: a new
// order and its saves, numbers, loads by key and by number, the plate and
// customer lookups, a failing line submit, the totals and the commission,
// completion, the two prints and the order made from a service quotation.

#include "celltyping.h"
#include "cputime.h"
#include "dialogcloser.h"
#include "dv_phieubanvt.h"
#include "dv_phieuchung.h"
#include "gridformat.h"
#include "lrreportengine.h"
#include "localerun.h"
#include "lrreportrecorder.h"
#include "messagelog.h"
#include "noticerecorder.h"
#include "phieubaogia.h"
#include "repairfixture.h"
#include "tabvtptgcmodel.h"

#include <QCheckBox>
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <malloc.h>

using namespace RepairFixture;

namespace {

// Parts G0 .. G(count - 1) in the catalogue; the server's refusal, if any.
QString phuTungG(int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("('G%1', 'Phụ tùng %1', 'Cái', %2, 1000)").arg(i).arg(10000 + i);
    return TestDb::exec({QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, "
                                        "DON_GIA_DL) VALUES ")
                         + parts.join(QLatin1Char(','))});
}

const QString kA = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
const QString kQ = QStringLiteral("qqqqqqqq-0000-0000-0000-00000000000q");

void bam(QObject *dlg, const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(dlg, slot));
}

QVariant cotPhieu(const char *cot, const QString &phieu)
{
    return giaTri(QStringLiteral("SELECT %1 FROM PHIEU_BAN_VT WHERE PHIEUBANVTID = ?").arg(QLatin1String(cot)), {phieu});
}

int soDong(const QString &phieu)
{
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ?"), {phieu}).toInt();
}

QAbstractItemModel *dong(QWidget *dlg)
{
    return con<QTableView>(dlg, "tableViewVTPTGC")->model();
}

// Adds a line of `vtpt` with `soLuong` through the "+" button.
void themDong(QWidget *dlg, const QString &vtpt, double soLuong)
{
    bam(dlg, "on_toolButtonInsert_clicked");
    QAbstractItemModel *m = dong(dlg);
    const int r = m->rowCount() - 1;
    QVERIFY(m->setData(m->index(r, 4), soLuong));
    QVERIFY(m->setData(m->index(r, 1), vtpt));
}

// Types `text` into a cell of the grid through the editor its delegate opens,
// as a clerk does, and commits it with Enter.
void goVaoO(QTableView *v, int row, int column, const QString &text)
{
    const QModelIndex o = v->model()->index(row, column);
    v->setCurrentIndex(o);
    v->edit(o);
    auto *editor = v->viewport()->findChild<QAbstractSpinBox *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!v->viewport()->findChild<QAbstractSpinBox *>());
}

} // namespace

class TestPartsSaleForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE = 5;
        thamSo->DV_MIN_DT_CHO_PHEP_CHI_HH = 1000000;
        thamSo->DV_MIN_CHI_HH = 50000;
    }

    void init()
    {
        QString loi = datLai();
        if (loi.isEmpty())
            loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHK_NHAP_XUAT_CHI_TIET", "PHIEU_BAO_GIA",
                                 "PHIEU_BAO_GIA_VTPT_GC", "THAM_SO"});
        if (loi.isEmpty())
            loi = TestDb::exec({QStringLiteral(
                "INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT, TEN_DVT, DON_GIA_BAN, DON_GIA_DL) VALUES "
                "('VT9', 'Bơm cao áp', 'Bộ', 1500000, 1000000), ('VTL', 'Cầu sau', 'Bộ', 545454545, 1)")});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void cleanup()
    {
        TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS hong_pb")});
    }

    void newOrderSaved()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Phiếu bán vtpt"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonHoanThanh")->isEnabled());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenCoVan")->text(), QString::fromUtf8(kAdviserName));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoaiCoVan")->text(), QString::fromUtf8(kAdviserTel));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoPhieu")->text(), QString());
        const QString key = dlg.maPhieu();
        QCOMPARE(key.size(), 36);
        themDong(&dlg, "VT1", 2);
        // The cells an added line holds.
        QAbstractItemModel *m = dong(&dlg);
        QCOMPARE(m->index(0, 0).data().toString(), key);
        QCOMPARE(m->index(0, 10).data().toDouble(), 10.0);
        QCOMPARE(m->index(0, 18).data().toBool(), true);
        // Esc does nothing.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(cotPhieu("TEN_CVDV", key).toString(), QString::fromUtf8(kAdviserName));
        QCOMPARE(cotPhieu("DIEN_THOAI_CVDV", key).toString(), QString::fromUtf8(kAdviserTel));
        QCOMPARE(cotPhieu("USERNAME", key).toString(), QString::fromUtf8(kAdviser));
        QVERIFY(cotPhieu("SOPHIEUID", key).toString().startsWith(QStringLiteral("PB")));
        QCOMPARE(cotPhieu("TONG_TIEN", key).toLongLong(), 220000LL);
        QCOMPARE(soDong(key), 1);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        QVERIFY(con<QPushButton>(&dlg, "pushButtonHoanThanh")->isEnabled());
    }

    void twoNewDialogsTwoNumbers()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT a{QString()};
        DV_PhieuBanVT b{QString()};
        bam(&a, "on_pushButtonUpdate_clicked");
        bam(&b, "on_pushButtonUpdate_clicked");
        const QString soA = cotPhieu("SOPHIEUID", a.maPhieu()).toString();
        const QString soB = cotPhieu("SOPHIEUID", b.maPhieu()).toString();
        QVERIFY(!soA.isEmpty());
        QVERIFY(soA != soB);
        QCOMPARE(boxes.count(), 1);
    }

    // A stored commission reopens ticked with its amount and survives an
    // unchanged save.
    void storedCommissionKept()
    {
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, CO_CHI_HH, "
                                             "HOA_HONG_THUC_CHI, TONG_TIEN) VALUES ('%1', 'PB17070001', 1, 60000, "
                                             "1650000)")
                                  .arg(kA),
                              QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, "
                                             "SL_YEU_CAU, DON_GIA, THANH_TIEN, GIA_VON, IS_VT_PHU_TUNG) VALUES "
                                             "('%1', 'VT9', 'Bơm cao áp', 1, 1500000, 1650000, 1000000, 1)")
                                  .arg(kA)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(kA);
        QVERIFY(con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->isChecked());
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->value(), 60000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->maximum(), 75000.0);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(cotPhieu("CO_CHI_HH", kA).toInt(), 1);
        QCOMPARE(cotPhieu("HOA_HONG_THUC_CHI", kA).toLongLong(), 60000LL);
        QCOMPARE(cotPhieu("HOA_HONG_CO_THE", kA).toLongLong(), 75000LL);
        QCOMPARE(cotPhieu("LOI_NHUAN", kA).toLongLong(), 500000LL);
    }

    void failedLineSubmitKeepsLines()
    {
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_pb BEFORE INSERT ON PHIEU_BAN_VT_CHI_TIET FOR EACH ROW "
                                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'hong'")})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        themDong(&dlg, "VT1", 1);
        themDong(&dlg, "VT2", 1);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi cập nhật"));
        QVERIFY(boxes.lastText().startsWith(QStringLiteral("Lỗi cập nhật tab ")));
        QCOMPARE(soDong(dlg.maPhieu()), 0);
        QCOMPARE(dong(&dlg)->rowCount(), 2);
        QVERIFY(TestDb::exec({QStringLiteral("DROP TRIGGER hong_pb")}).isEmpty());
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(soDong(dlg.maPhieu()), 2);
        QCOMPARE(dong(&dlg)->rowCount(), 2);
    }

    // A line left without its part is named before anything is written, on
    // a new order and on a stored one; once removed, the save goes through.
    void lineWithoutPartRefused()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        themDong(&dlg, "VT1", 1);
        bam(&dlg, "on_toolButtonInsert_clicked");
        themDong(&dlg, "VT2", 1);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        const QString dong2 = QStringLiteral("Dòng 2 chưa có mã phụ tùng: xin nhập mã phụ tùng hoặc xóa dòng đó.\n\n")
                              + PhieuChung::chuaLuuGi();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi thêm phiếu bán phụ tùng|") + dong2});
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_BAN_VT")).toInt(), 0);
        QCOMPARE(dong(&dlg)->rowCount(), 3);

        // The line the box names goes without a word of its own.
        auto *v = con<QTableView>(&dlg, "tableViewVTPTGC");
        v->setCurrentIndex(v->model()->index(1, 1));
        boxes.clear();
        bam(&dlg, "clickXoaVtpt");
        QCOMPARE(dong(&dlg)->rowCount(), 2);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(soDong(dlg.maPhieu()), 2);

        bam(&dlg, "on_toolButtonInsert_clicked");
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi cập nhật phiếu bán phụ tùng|Dòng 3 chưa có mã phụ "
                                                           "tùng: xin nhập mã phụ tùng hoặc xóa dòng đó.\n\n")
                                            + PhieuChung::chuaLuuGi()});
        QCOMPARE(soDong(dlg.maPhieu()), 2);
    }

    // A part typed into the grid that another line of the order holds is
    // refused, and the clerk told which line holds it: on a line added with
    // "+" as on a loaded one.
    void partAlreadyOnTheOrder_data()
    {
        QTest::addColumn<bool>("dongMoi");
        QTest::newRow("line added with +") << true;
        QTest::newRow("loaded line") << false;
    }
    void partAlreadyOnTheOrder()
    {
        QFETCH(bool, dongMoi);
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID) VALUES ('%1', "
                                             "'PB17070001')")
                                  .arg(kA),
                              QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, SL_YEU_CAU, "
                                             "IS_VT_PHU_TUNG) VALUES ('%1', 'VT1', 1, 1), ('%1', 'VT9', 1, 1)")
                                  .arg(kA)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(kA);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *v = con<QTableView>(&dlg, "tableViewVTPTGC");
        QAbstractItemModel *m = v->model();
        int coVT9 = -1;
        int go = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            (m->index(r, 1).data().toString() == QLatin1String("VT9") ? coVT9 : go) = r;
        QVERIFY(coVT9 >= 0 && go >= 0);
        if (dongMoi) {
            bam(&dlg, "on_toolButtonInsert_clicked");
            go = m->rowCount() - 1;
        }
        const QString truoc = m->index(go, 1).data().toString();
        typeIntoCell(v, m->index(go, 1), QStringLiteral("VT9"));
        QCOMPARE(m->index(go, 1).data().toString(), truoc);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Phụ tùng trùng|Phụ tùng VT9 đã có ở dòng %1 của phiếu; "
                                                           "mỗi phụ tùng chỉ ghi một dòng. Xin sửa số lượng ở dòng %1.")
                                                .arg(coVT9 + 1)});
    }

    // A save the server refuses tells the clerk, in the box titled by the
    // parts sale, what was refused, in Vietnamese: the server's words go to
    // the log. Nothing is stored.
    void refusedSaveInWords_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        const QString kiemTra = QStringLiteral("Máy chủ cơ sở dữ liệu không nhận thay đổi này: dữ liệu không qua được "
                                               "quy tắc kiểm tra của cơ sở dữ liệu.");
        QTest::newRow("header refused by a trigger")
            << "BEFORE INSERT ON PHIEU_BAN_VT FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho them'"
            << "Lỗi thêm phiếu bán phụ tùng" << QStringLiteral("Không thể thêm phiếu bán phụ tùng: ") + kiemTra;
        QTest::newRow("header without a required value")
            << "BEFORE INSERT ON PHIEU_BAN_VT FOR EACH ROW SET NEW.PHIEUBANVTID = NULL"
            << "Lỗi thêm phiếu bán phụ tùng"
            << "Không thể thêm phiếu bán phụ tùng: Máy chủ cơ sở dữ liệu không nhận thay đổi này: thiếu giá trị bắt "
               "buộc ở cột PHIEUBANVTID.";
        QTest::newRow("line refused by a trigger")
            << "BEFORE INSERT ON PHIEU_BAN_VT_CHI_TIET FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'hong'"
            << "Lỗi cập nhật" << kiemTra;
        QTest::newRow("line without a required value")
            << "BEFORE INSERT ON PHIEU_BAN_VT_CHI_TIET FOR EACH ROW SET NEW.IS_VT_PHU_TUNG = NULL"
            << "Lỗi cập nhật"
            << "Máy chủ cơ sở dữ liệu không nhận thay đổi này: thiếu giá trị bắt buộc ở cột IS_VT_PHU_TUNG.";
    }
    void refusedSaveInWords()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, title);
        QFETCH(QString, words);
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_pb ") + trigger}).isEmpty());
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        themDong(&dlg, "VT1", 1);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), title);
        QVERIFY2(boxes.lastText().contains(words), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_BAN_VT")).toInt(), 0);
    }

    void failedLoads()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(QStringLiteral("khong-co"));
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Không load được phiếu báo giá|Không thể load được phiếu "
                                                            "báo giá lúc này. Xin thử lại sau")}));
        bam(&dlg, "on_pushButtonUpdate_clicked");
        bam(&dlg, "on_pushButtonHoanThanh_clicked");
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_BAN_VT")).toInt(), 0);
        QCOMPARE(boxes.count(), 1);

        // An unknown number leaves the order on screen.
        DV_PhieuBanVT moi{QString()};
        const QString key = moi.maPhieu();
        con<QLineEdit>(&moi, "lineEditSoPhieu")->setText(QStringLiteral("PB0000"));
        bam(&moi, "on_lineEditSoPhieu_returnPressed");
        QCOMPARE(boxes.lastText(), QStringLiteral("Chúng tôi không tìm thấy số phiếu theo yêu cầu. Xin hãy thử lại"));
        QCOMPARE(moi.maPhieu(), key);
        // A known number loads into the dialog that could not load its key.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TEN_KH) VALUES "
                                             "('%1', 'PB17070002', 'Khách B')")
                                  .arg(kA)})
                    .isEmpty());
        con<QLineEdit>(&dlg, "lineEditSoPhieu")->setText(QStringLiteral("PB17070002"));
        bam(&dlg, "on_lineEditSoPhieu_returnPressed");
        QCOMPARE(dlg.maPhieu(), kA);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Khách B"));
        QVERIFY(con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
    }

    void plateAndCustomerLookups()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        con<QLineEdit>(&dlg, "lineEditBienSoXe")->setText(QString::fromUtf8(kPlate));
        bam(&dlg, "on_lineEditBienSoXe_returnPressed");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Công ty Vận tải A"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNLH")->text(), QStringLiteral("Anh Hùng"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoKhung")->text(), QStringLiteral("KHUNG1"));
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(cotPhieu("KHID", dlg.maPhieu()).toString(), QStringLiteral("KH1"));
        QCOMPARE(cotPhieu("EMAIL_KH", dlg.maPhieu()).toString(), QStringLiteral("a@vantai.vn"));
        QCOMPARE(cotPhieu("BIEN_SO", dlg.maPhieu()).toString(), QString::fromUtf8(kPlate));

        // Ctrl+F in the customer code: the finder, modal over the dialog.
        DV_PhieuBanVT moi{QString()};
        moi.show();
        QVERIFY(QTest::qWaitForWindowExposed(&moi));
        QLineEdit *maKh = con<QLineEdit>(&moi, "lineEditMaKh");
        maKh->setFocus();
        QTRY_VERIFY(maKh->hasFocus());
        DialogCloser closer;
        QWidget *cha = nullptr;
        bool modal = false;
        closer.handlers << [&](QDialog *d) {
            cha = d->parentWidget();
            modal = d->isModal();
            QMetaObject::invokeMethod(d, "sendData", Q_ARG(QVariant, QStringLiteral("KH1")));
            d->accept();
        };
        QTest::keyClick(maKh, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(closer.dialogs, QStringList{"TimKhachHang"});
        QCOMPARE(cha, &moi);
        QVERIFY(modal);
        QCOMPARE(maKh->text(), QStringLiteral("KH1"));
        QCOMPARE(con<QLineEdit>(&moi, "lineEditDiaChiKh")->text().startsWith(QStringLiteral("1 Lê Lợi")), true);
    }

    void totals_data()
    {
        QTest::addColumn<QString>("vtpt");
        QTest::addColumn<double>("soLuong");
        QTest::addColumn<qint64>("tong");
        QTest::addColumn<qint64>("coThe");
        QTest::newRow("1,650,000") << "VT9" << 1.0 << 1650000LL << 75000LL;
        QTest::newRow("999,999: no commission") << "VT9" << 0.60606 << 999999LL << 0LL;
        QTest::newRow("1,200,000,000 not clamped") << "VTL" << 2.0 << 1200000000LL << 54545455LL;
    }
    void totals()
    {
        QFETCH(QString, vtpt);
        QFETCH(double, soLuong);
        QFETCH(qint64, tong);
        QFETCH(qint64, coThe);
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        QCheckBox *co = con<QCheckBox>(&dlg, "checkBoxCoChihoaHong");
        co->setChecked(true);
        themDong(&dlg, vtpt, soLuong);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), double(tong));
        // The line's amount is painted grouped, as the machine groups it.
        {
            auto *v = con<QTableView>(&dlg, "tableViewVTPTGC");
            auto *m = qobject_cast<QSqlTableModel *>(v->model());
            QVERIFY(m);
            const int cot = m->fieldIndex(QStringLiteral("THANH_TIEN"));
            auto *tien = qobject_cast<MoneyDelegate *>(v->itemDelegateForColumn(cot));
            QVERIFY(tien);
            QCOMPARE(tien->displayText(m->index(0, cot).data(), v->locale()), QLocale().toString(tong));
        }
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(cotPhieu("TONG_TIEN", dlg.maPhieu()).toLongLong(), tong);
        if (coThe >= 0) {
            QCOMPARE(cotPhieu("HOA_HONG_CO_THE", dlg.maPhieu()).toLongLong(), coThe);
            QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->value(), double(coThe));
        }
        // Removing the line lowers the total at once.
        auto *v = con<QTableView>(&dlg, "tableViewVTPTGC");
        v->setCurrentIndex(v->model()->index(0, 1));
        bam(&dlg, "clickXoaVtpt");
        QVERIFY(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value() < double(tong));
        QCOMPARE(boxes.texts(), QStringList());
    }

    void completion()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        themDong(&dlg, "VT1", 1);
        // Not issued yet: the list of parts, no completion; the order was saved first.
        DialogCloser closer;
        bam(&dlg, "on_pushButtonHoanThanh_clicked");
        QCOMPARE(closer.dialogs, QStringList{"QDialog"});
        QCOMPARE(soDong(dlg.maPhieu()), 1);
        QCOMPARE(cotPhieu("HOAN_TAT", dlg.maPhieu()).toInt(), 0);
        QCOMPARE(boxes.count(), 0);
        // A stock line of the order marked issued lets it complete.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHK_NHAP_XUAT_CHI_TIET (PHIEUBANVTID, VTPTID, IS_SU_DUNG) "
                                             "VALUES ('%1', 'VT1', 1)")
                                  .arg(dlg.maPhieu())})
                    .isEmpty());
        bam(&dlg, "on_pushButtonHoanThanh_clicked");
        // The question speaks of the parts sale, not of a repair order.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Hoàn tất phiếu bán phụ tùng|Bạn có chắc muốn hoàn tất "
                                                           "phiếu bán phụ tùng này không?")});
        QCOMPARE(cotPhieu("HOAN_TAT", dlg.maPhieu()).toInt(), 1);
        QCOMPARE(cotPhieu("NGAY_HOAN_TAT", dlg.maPhieu()).toDate(), QDate::currentDate());
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        // A later completion keeps the first date.
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT SET NGAY_HOAN_TAT = '2020-01-02', HOAN_TAT = 0")})
                    .isEmpty());
        DV_PhieuBanVT lai(dlg.maPhieu());
        bam(&lai, "on_pushButtonHoanThanh_clicked");
        QCOMPARE(cotPhieu("HOAN_TAT", dlg.maPhieu()).toInt(), 1);
        QCOMPARE(cotPhieu("NGAY_HOAN_TAT", dlg.maPhieu()).toDate(), QDate(2020, 1, 2));
    }

    // A completed sale stays as it was completed: neither a second "Hoàn
    // thành" nor the save writes a later line, request or commission, in
    // the dialog that completed it or in one that loads it completed.
    void completedSaleNotWritten()
    {
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg{QString()};
        con<QTextEdit>(&dlg, "textEditYcKh")->setPlainText(QStringLiteral("Thay bơm"));
        themDong(&dlg, "VT9", 1);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        const QString key = dlg.maPhieu();
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHK_NHAP_XUAT_CHI_TIET (PHIEUBANVTID, VTPTID, IS_SU_DUNG) "
                                             "VALUES ('%1', 'VT9', 1)")
                                  .arg(key)})
                    .isEmpty());
        bam(&dlg, "on_pushButtonHoanThanh_clicked");
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Hoàn tất phiếu bán phụ tùng|Bạn có chắc muốn hoàn tất "
                                                           "phiếu bán phụ tùng này không?")});
        QCOMPARE(cotPhieu("HOAN_TAT", key).toInt(), 1);
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT SET NGAY_HOAN_TAT = '2020-01-02'")}).isEmpty());
        const QString daHoanTat = QStringLiteral("Phiếu đã hoàn tất|Phiếu bán phụ tùng này đã hoàn tất: những thay đổi "
                                                 "trên phiếu không được lưu.");

        // Every path that could write, after the completion and after a
        // reload of the completed sale.
        const auto suaVaBam = [&](DV_PhieuBanVT &d, const QString &yeuCau) {
            con<QTextEdit>(&d, "textEditYcKh")->setPlainText(yeuCau);
            themDong(&d, "VT1", 2);
            QAbstractItemModel *m = dong(&d);
            QVERIFY(m->setData(m->index(0, 4), 3.0));
            con<QCheckBox>(&d, "checkBoxCoChihoaHong")->setChecked(true);
            QVERIFY(!con<QPushButton>(&d, "pushButtonUpdate")->isEnabled());
            boxes.clear();
            bam(&d, "on_pushButtonHoanThanh_clicked");
            bam(&d, "on_pushButtonUpdate_clicked");
            d.reject();
            QCOMPARE(soDong(key), 1);
            QCOMPARE(giaTri(QStringLiteral("SELECT SL_YEU_CAU FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ?"), {key})
                         .toDouble(),
                     1.0);
            QCOMPARE(cotPhieu("YEU_CAU_KH", key).toString(), QStringLiteral("Thay bơm"));
            QCOMPARE(cotPhieu("TONG_TIEN", key).toLongLong(), 1650000LL);
            QCOMPARE(cotPhieu("CO_CHI_HH", key).toInt(), 0);
            QCOMPARE(cotPhieu("HOAN_TAT", key).toInt(), 1);
            QCOMPARE(cotPhieu("NGAY_HOAN_TAT", key).toDate(), QDate(2020, 1, 2));
            QCOMPARE(boxes.texts(), QStringList{daHoanTat});
        };
        suaVaBam(dlg, QStringLiteral("Thêm lọc dầu"));
        DV_PhieuBanVT lai(key);
        suaVaBam(lai, QStringLiteral("Thêm lọc dầu nữa"));

        // Found by its number, a completed sale is shown as completed; an
        // open one found next can be saved again.
        DV_PhieuBanVT moi{QString()};
        con<QLineEdit>(&moi, "lineEditSoPhieu")->setText(cotPhieu("SOPHIEUID", key).toString());
        bam(&moi, "on_lineEditSoPhieu_returnPressed");
        QCOMPARE(moi.maPhieu(), key);
        suaVaBam(moi, QStringLiteral("Theo số phiếu"));
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, HOAN_TAT) VALUES "
                                             "('%1', 'PB17070009', 0)")
                                  .arg(kA)})
                    .isEmpty());
        con<QLineEdit>(&moi, "lineEditSoPhieu")->setText(QStringLiteral("PB17070009"));
        bam(&moi, "on_lineEditSoPhieu_returnPressed");
        QVERIFY(con<QPushButton>(&moi, "pushButtonUpdate")->isEnabled());
        con<QTextEdit>(&moi, "textEditYcKh")->setPlainText(QStringLiteral("Mở"));
        bam(&moi, "on_pushButtonUpdate_clicked");
        QCOMPARE(cotPhieu("YEU_CAU_KH", kA).toString(), QStringLiteral("Mở"));
    }

    void prints_data()
    {
        QTest::addColumn<int>("hanhDong");
        QTest::addColumn<QString>("mau");
        QTest::addColumn<QStringList>("chu");
        QTest::newRow("request to issue") << 0 << "dv_phieu_ban_dn_xuat_vtpt.lrxml"
                                          << QStringList{"PHIẾU ĐỀ NGHỊ XUẤT", "Nguyễn Cố Vấn"};
        QTest::newRow("estimate") << 1 << "dv_bang_du_toan_ban_vt.lrxml"
                                  << QStringList{"BẢNG DỰ TOÁN", "1.650.000", "1.500.000", "150.000"};
    }
    void prints()
    {
        QFETCH(int, hanhDong);
        QFETCH(QString, mau);
        QFETCH(QStringList, chu);
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO THAM_SO (CTY_NAME, CTY_DIA_CHI, CTY_MST, CTY_TEL, VAT) VALUES "
                                             "('Công ty Torvo', '5 Láng Hạ', '0100999', '024 3999', 10)"),
                              QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TEN_KH, BIEN_SO, "
                                             "TEN_CVDV, TONG_TIEN) VALUES ('%1', 'PB17070001', 'Khách A', '%2', "
                                             "'Nguyễn Cố Vấn', 1650000)")
                                  .arg(kA, QString::fromUtf8(kPlate)),
                              QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, "
                                             "SL_YEU_CAU, DON_GIA, THANH_TIEN, IS_VT_PHU_TUNG) VALUES "
                                             "('%1', 'VT9', 'Bơm cao áp', 1, 1500000, 1650000, 1)")
                                  .arg(kA)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(kA);
        const QList<QAction *> actions = con<QPushButton>(&dlg, "pushButtonXem")->menu()->actions();
        QCOMPARE(actions.size(), 2);
        {
            LimeReport::ReportRecorder rec;
            actions.at(hanhDong)->trigger();
            QCOMPARE(rec.calls().size(), 1);
            QCOMPARE(rec.calls().first().templateName(), mau);
            QCOMPARE(rec.calls().first().variables, (QVariantMap{{QStringLiteral("maphieuuuid"), kA}}));
        }
        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/") + mau, false), qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), kA);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        for (const QString &c : chu + QStringList{"PB17070001", "Bơm cao áp", QString::fromUtf8(kPlate), "CÔNG TY TORVO",
                                                  "0100999", "Khách A"})
            QVERIFY2(text.contains(c), qPrintable(c + QStringLiteral(" missing in ") + text));
        QTemporaryDir dir;
        const QString pdf = qEnvironmentVariableIsEmpty("PARTS_PDF_DIR")
                                ? dir.filePath(QStringLiteral("x.pdf"))
                                : qEnvironmentVariable("PARTS_PDF_DIR") + QLatin1Char('/') + mau + ".pdf";
        QVERIFY2(report.printToPDF(pdf), qPrintable(report.lastError()));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void fromQuotation()
    {
        // A quotation with two parts lines (one part twice), a line that is
        // not a parts line, and a catalogue price changed since.
        QVERIFY(TestDb::exec({
                                 QStringLiteral("INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, KHID, BIEN_SO, "
                                                "TEN_KH, DIA_CHI_KH, DIEN_THOAI_KH, FAX_KH, MST_KH, TEN_NLH, "
                                                "DIEN_THOAI_NLH, TEN_LOAI_CV, PHIEU_DX_CHI_HH, SO_KM_CU, SO_KM_MOI, "
                                                "TONG_TIEN, LOI_NHUAN, YEU_CAU_KH, NGAY_BAO_GIA, HOA_HONG_THUC_CHI, "
                                                "HOA_HONG_CO_THE, CO_CHI_HH, DA_CHI_HH) VALUES ('%1', 'BG17070001', "
                                                "'KH1', '%2', 'Khách Q', 'Địa chỉ Q', '0903', '0904', '0105', 'Chị Q', "
                                                "'0905', 'Bảo dưỡng', 'DX1', 100, 200, 330000, 50000, 'Thay lọc', "
                                                "'2017-07-03', 0, 0, 0, 1)")
                                     .arg(kQ, QString::fromUtf8(kPlate)),
                                 QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VTPT_GC (PHIEUBAOGIAVTPTGCID, PHIEUBAOGIAID, "
                                                "VTPTID, TEN_VTPT, TEN_DVT, SL_YEU_CAU, DON_GIA, GIAM_GIA, THANH_TIEN, "
                                                "TIEN_GIAM, VAT, IS_VT_PHU_TUNG) VALUES "
                                                "('l1', '%1', 'VT1', 'Lọc dầu cũ', 'Cái', 3, 90000, 0, 297000, 0, 10, 1), "
                                                "('l2', '%1', 'VT1', 'Lọc dầu', 'Cái', 1, 90000, 0, 99000, 0, 10, 1), "
                                                "('l3', '%1', 'VT2', 'Dầu máy', 'Lít', 1, 50000, 0, 55000, 0, 10, 0)")
                                     .arg(kQ),
                             })
                    .isEmpty());
        PhieuBaoGia bg;
        QVERIFY(bg.load(DQWhere(QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("="), kQ)));
        bg.locTheoPhieu(true);
        QCOMPARE(bg.modelVtpt->rowCount(), 2);
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(&bg);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().endsWith(QStringLiteral("VT1")));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Khách Q"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaKh")->text(), QString());
        QAbstractItemModel *m = dong(&dlg);
        QCOMPARE(m->rowCount(), 1);
        // The quotation's figures, although the catalogue sells VT1 at 100,000 now.
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("VT1"));
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("Lọc dầu cũ"));
        QCOMPARE(m->index(0, 4).data().toDouble(), 3.0);
        QCOMPARE(m->index(0, 9).data().toLongLong(), 90000LL);
        QCOMPARE(m->index(0, 12).data().toLongLong(), 297000LL);
        QCOMPARE(m->index(0, 13).data().toLongLong(), 0LL);
        QCOMPARE(m->index(0, 10).data().toDouble(), 10.0);
        QVERIFY(m->index(0, 18).data().toBool());
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_BAN_VT")).toInt(), 0);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        const QString key = dlg.maPhieu();
        QCOMPARE(cotPhieu("IS_BAO_GIA_BAN", key).toInt(), 1);
        QCOMPARE(cotPhieu("DA_CHI_HH", key).toInt(), 0);
        QCOMPARE(cotPhieu("KHID", key).toString(), QStringLiteral("KH1"));
        QCOMPARE(cotPhieu("TEN_LOAI_CV", key).toString(), QStringLiteral("Bảo dưỡng"));
        QCOMPARE(cotPhieu("SO_KM_MOI", key).toInt(), 200);
        QCOMPARE(cotPhieu("NGAY_BAO_GIA", key).toDate(), QDate(2017, 7, 3));
        QCOMPARE(cotPhieu("DIEN_THOAI_NLH", key).toString(), QStringLiteral("0905"));
        QCOMPARE(cotPhieu("DIEN_THOAI_CVDV", key).toString(), QString::fromUtf8(kAdviserTel));
        QCOMPARE(cotPhieu("TONG_TIEN", key).toLongLong(), 297000LL);
        QCOMPARE(soDong(key), 1);
        // The quotation is unchanged.
        QCOMPARE(giaTri(QStringLiteral("SELECT COUNT(*) FROM PHIEU_BAO_GIA_VTPT_GC WHERE PHIEUBAOGIAID = ?"), {kQ}).toInt(),
                 3);
        QCOMPARE(giaTri(QStringLiteral("SELECT DA_CHI_HH FROM PHIEU_BAO_GIA")).toInt(), 1);
    }

    void decimalsTypedInTheMachinesLocale_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("twoAndAHalf"); // 2.5 as the locale writes it
        QTest::addColumn<QString>("loaded");      // the loaded line's amount as the grid paints it
        QTest::addColumn<QString>("typed");       // and after the typed quantity and discount
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QStringLiteral("2.5") << QStringLiteral("1,100,000")
                                 << QStringLiteral("268,125");
        QTest::newRow("vi_VN.UTF-8") << QByteArray("vi_VN.UTF-8") << QStringLiteral("2,5")
                                     << QStringLiteral("1.100.000") << QStringLiteral("268.125");
    }
    // On a bare machine and on the firm's Vietnamese ones alike, the line grid
    // (as the start-up sets grids up) reads a quantity and a discount typed as
    // the machine writes numbers, shows its dates day first and its money
    // grouped as the machine groups it (as its totals and prints do): one
    // meaning of the comma in one row.
    void decimalsTypedInTheMachinesLocale()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, twoAndAHalf);
        QFETCH(QString, loaded);
        QFETCH(QString, typed);
        TORVO_UNDER_LOCALE(lang);
        QCOMPARE(QLocale().toString(2.5), twoAndAHalf);
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TONG_TIEN) VALUES "
                                             "('%1', 'PB17070001', 110000)")
                                  .arg(kA),
                              QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, "
                                             "SL_YEU_CAU, NGAY_TAM_XUAT, DON_GIA, VAT, THANH_TIEN, GIA_VON, "
                                             "IS_VT_PHU_TUNG) VALUES ('%1', 'VT1', 'Lọc dầu', 1, '2017-07-03', "
                                             "100000, 10, 1100000, 80000, 1)")
                                  .arg(kA)})
                    .isEmpty());
        useGridDateFormat();
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(kA);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *v = con<QTableView>(&dlg, "tableViewVTPTGC");
        auto *m = qobject_cast<QSqlTableModel *>(v->model());
        QVERIFY(m);
        const auto painted = [v, m](const char *field) {
            const QModelIndex o = m->index(0, m->fieldIndex(QLatin1String(field)));
            return qobject_cast<QStyledItemDelegate *>(v->itemDelegate(o))->displayText(o.data(), v->locale());
        };
        QCOMPARE(painted("NGAY_TAM_XUAT"), QStringLiteral("03/07/2017"));
        QCOMPARE(painted("THANH_TIEN"), loaded);
        // The tab's total shows whole and grouped as the grid does.
        auto *tabTotal = con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTongTienVtpt");
        QCOMPARE(tabTotal->text(), loaded);

        goVaoO(v, 0, m->fieldIndex(QStringLiteral("SL_YEU_CAU")), twoAndAHalf);
        goVaoO(v, 0, m->fieldIndex(QStringLiteral("GIAM_GIA")), twoAndAHalf);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m->index(0, m->fieldIndex(QStringLiteral("SL_YEU_CAU"))).data().toDouble(), 2.5);
        QCOMPARE(m->index(0, m->fieldIndex(QStringLiteral("GIAM_GIA"))).data().toDouble(), 2.5);
        QCOMPARE(tabTotal->text(), typed);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        const QVariantList stored = {kA};
        QCOMPARE(giaTri(QStringLiteral("SELECT SL_YEU_CAU FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ?"), stored)
                     .toDouble(),
                 2.5);
        QCOMPARE(giaTri(QStringLiteral("SELECT GIAM_GIA FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ?"), stored)
                     .toDouble(),
                 2.5);
        // The amount follows: 2.5 at 100,000 less 2.5 %, with 10 % VAT.
        QCOMPARE(painted("THANH_TIEN"), typed);
    }

    // A line added to an order of 800 lines takes about as long as one added
    // to an order of 200: processor time, and a generous bound. Adding lines
    // once slowed with every line already there (the total and a repeated
    // part read from every line, each cell asked for through Qt's count of
    // the rows, which walks the pending lines). A try adds 40 lines (and
    // takes them out again), long enough that one burst of other work on the
    // machine is a small part of it; the two orders take their tries in
    // turn, and the quickest of seven of each counts, so a busy spell falls
    // on both sides alike and seldom on every try of one. Adding and pricing
    // a line prints no line of its own, so the thousands of lines added here
    // neither stop the log before the figures below reach it nor time one
    // side with its printing and the other without.
    void addingLinesKeepsItsPace()
    {
        QCOMPARE(phuTungG(800), QString());
        NoticeRecorder boxes;
        {
            DV_PhieuBanVT dlg{QString()};
            MessageLog log;
            // The quantity first, on a line without its part yet, then the part.
            themDong(&dlg, QStringLiteral("G0"), 1);
            themDong(&dlg, QStringLiteral("G1"), 2);
            QCOMPARE(dong(&dlg)->rowCount(), 2);
            // Nothing of their own.
            QCOMPARE(log.lines(), QStringList());
        }
        const int k = 40;
        DV_PhieuBanVT small{QString()};
        DV_PhieuBanVT large{QString()};
        // A try on an order of `size` lines: its last k lines added, then
        // taken out again.
        const auto tryOn = [k](DV_PhieuBanVT &dlg, int size) {
            for (int i = 0; i < size - k; ++i)
                themDong(&dlg, QStringLiteral("G%1").arg(i), 1);
            return [&dlg, size, k] {
                for (int i = size - k; i < size; ++i)
                    themDong(&dlg, QStringLiteral("G%1").arg(i), 1);
                dong(&dlg)->removeRows(size - k, k);
            };
        };
        const QVector<double> ms = CpuTime::quickest({tryOn(small, 200), tryOn(large, 800)}, 7);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(dong(&small)->rowCount(), 200 - k);
        QCOMPARE(dong(&large)->rowCount(), 800 - k);
        const double few = ms[0] / k;
        const double many = ms[1] / k;
        QVERIFY(few > 0 && many > 0);
        qInfo("a line added to 200 lines: %.2f ms, to 800: %.2f ms", few, many);
        QVERIFY2(many < 3 * few, qPrintable(QString::number(many / few)));
    }

    // The first save of an order takes time in step with its lines: a line
    // of a save of 1,600 lines costs what a line of a save of 400 does (a
    // writer that went through the lines for every line would take 4 times
    // as much a line, 16 times in all). Timed by processor time, the filling
    // of the windows left out: one save of 1,600 lines against four of 400,
    // so that the two sides take as long as each other while the pace is
    // kept (a spell of other work on the machine is as likely to fall on
    // either), in turn, the quickest of three of each counting.
    void firstSaveKeepsItsPace()
    {
        const int few = 400;
        const int many = 4 * few;
        QCOMPARE(phuTungG(many), QString());
        NoticeRecorder boxes;
        // The processor time of the first saves of `count` new orders of
        // `size` lines each.
        const auto saves = [&](int count, int size) {
            double ms = 0;
            for (int k = 0; k < count; ++k) {
                DV_PhieuBanVT dlg{QString()};
                for (int i = 0; i < size; ++i)
                    themDong(&dlg, QStringLiteral("G%1").arg(i), 1);
                ms += CpuTime::of([&] { bam(&dlg, "on_pushButtonUpdate_clicked"); });
                if (soDong(dlg.maPhieu()) != size)
                    return -1.0;
            }
            return ms;
        };
        // The memory a save of 1,600 lines takes is kept by the process once
        // a first one has had it (a warm-up), rather than handed back to the
        // system after every save and taken again a page at a time: on a
        // busy virtual machine taking a page costs many times what it does
        // on a quiet one, and the four shorter saves reuse theirs in turn.
        // However the test ends, both thresholds go back to glibc's starting
        // values (128 KiB). What cannot be put back: setting either turns
        // off for good glibc's sliding of the mmap threshold (which raises it
        // as large blocks are freed), so the rest of this program allocates
        // with the thresholds fixed at those starting values.
        struct KeptMemory
        {
            KeptMemory()
            {
                mallopt(M_TRIM_THRESHOLD, 256 << 20);
                mallopt(M_MMAP_THRESHOLD, 32 << 20);
            }
            ~KeptMemory()
            {
                mallopt(M_TRIM_THRESHOLD, 128 << 10);
                mallopt(M_MMAP_THRESHOLD, 128 << 10);
            }
        } keptMemory;
        QVERIFY(saves(1, many) > 0);
        double fourFew = -1;
        double oneMany = -1;
        for (int round = 0; round < 3; ++round) {
            const double a = saves(4, few);
            const double b = saves(1, many);
            QVERIFY(a > 0 && b > 0);
            fourFew = fourFew < 0 ? a : qMin(fourFew, a);
            oneMany = oneMany < 0 ? b : qMin(oneMany, b);
        }
        QCOMPARE(boxes.texts(), QStringList());
        qInfo("first saves of %d lines: %.3f ms a line (four: %.1f ms); of %d: %.3f ms a line (%.1f ms): %.2f times "
              "a line",
              few, fourFew / many, fourFew, many, oneMany / many, oneMany, oneMany / fourFew);
        QVERIFY2(oneMany < 3 * fourFew, qPrintable(QString::number(oneMany / fourFew)));
    }

    // A save's writes (a line's by its key, the version's claim, the mark)
    // are each prepared once on the session and kept: once two saves have
    // written one line and four, a save that edits four lines prepares no
    // more statements than one that edits one, on the same session (counted
    // by the server; none here). Prepared anew for each line, the four would
    // take three more (3 and 6, measured).
    void savesPrepareEachWriteOnce()
    {
        QStringList lines;
        for (const char *part : {"VT1", "VT2", "VT3", "VT9"})
            lines << QStringLiteral("('%1', '%2', 'Phụ tùng', 1, 1000, 1100, 1000, 1)").arg(kA, QLatin1String(part));
        QCOMPARE(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TONG_TIEN) VALUES "
                                              "('%1', 'PB17070001', 4400)")
                                   .arg(kA),
                               QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, "
                                              "SL_YEU_CAU, DON_GIA, THANH_TIEN, GIA_VON, IS_VT_PHU_TUNG) VALUES ")
                                   + lines.join(QLatin1Char(','))}),
                 QString());
        // What the server counted of this session's prepares (read without
        // one).
        const auto prepares = [] {
            QSqlQuery q(QSqlDatabase::database());
            return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'")) && q.next() ? q.value(1).toInt()
                                                                                                   : -1;
        };
        NoticeRecorder boxes;
        DV_PhieuBanVT dlg(kA);
        QAbstractItemModel *m = dong(&dlg);
        QCOMPARE(m->rowCount(), 4);
        double quantity = 1;
        // A save that gives `rows` lines a new quantity: the prepares it took.
        const auto save = [&](int rows) {
            quantity += 1;
            for (int r = 0; r < rows; ++r)
                m->setData(m->index(r, 4), quantity);
            const int before = prepares();
            bam(&dlg, "on_pushButtonUpdate_clicked");
            return prepares() - before;
        };
        // The first saves on the session prepare what they keep.
        const int first = save(1);
        const int second = save(4);
        const int one = save(1);
        const int four = save(4);
        qInfo("statements prepared by saves of 1, 4, 1 and 4 lines: %d, %d, %d, %d", first, second, one, four);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri(QStringLiteral("SELECT SUM(SL_YEU_CAU) FROM PHIEU_BAN_VT_CHI_TIET WHERE PHIEUBANVTID = ?"), {kA})
                     .toDouble(),
                 4 * quantity);
        QCOMPARE(four, one);
    }

    // A save after a small edit costs about as much on an order of 12,800
    // lines as on one of 3,200: it writes what changed, reads again only the
    // grids it wrote and looks at no line of a grid with nothing pending
    // (nor does the check for lines without a part). A save that read every
    // grid again after it, or looked at or wrote every line of a grid it did
    // not change, takes three to four times as long at four times the
    // lines: the orders are large enough that a mere look at each line
    // outweighs what the save itself costs. A try types the contact's phone
    // anew and saves, three times over; by processor time, the two orders in
    // turn, the quickest of nine tries of each counting.
    void smallEditSaveKeepsItsPace()
    {
        const int few = 3200;
        const int many = 4 * few;
        QCOMPARE(phuTungG(many), QString());
        // A stored order of `size` lines.
        const auto stored = [](const QString &key, int size) {
            QStringList lines;
            for (int i = 0; i < size; ++i)
                lines << QStringLiteral("('%1', 'G%2', 'Phụ tùng %2', 1, '2017-07-03', %3, 10, %4, 1000, 1)")
                             .arg(key)
                             .arg(i)
                             .arg(10000 + i)
                             .arg(11000 + i);
            return TestDb::exec(
                {QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID) VALUES ('%1', '%2')")
                     .arg(key, key.left(8)),
                 QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, SL_YEU_CAU, "
                                "NGAY_TAM_XUAT, DON_GIA, VAT, THANH_TIEN, GIA_VON, IS_VT_PHU_TUNG) VALUES ")
                     + lines.join(QLatin1Char(','))});
        };
        const QString smallKey = QStringLiteral("it000000-0000-0000-0000-000000003200");
        const QString largeKey = QStringLiteral("nhieu000-0000-0000-0000-000000012800");
        QCOMPARE(stored(smallKey, few), QString());
        QCOMPARE(stored(largeKey, many), QString());
        NoticeRecorder boxes;
        DV_PhieuBanVT small{smallKey};
        DV_PhieuBanVT large{largeKey};
        QCOMPARE(dong(&small)->rowCount(), few);
        QCOMPARE(dong(&large)->rowCount(), many);
        int typed = 0;
        const auto threeSaves = [&typed](DV_PhieuBanVT &dlg) {
            return [&dlg, &typed] {
                for (int k = 0; k < 3; ++k) {
                    con<QLineEdit>(&dlg, "lineEditDienThoaiNLH")->setText(QString::number(900000 + ++typed));
                    bam(&dlg, "on_pushButtonUpdate_clicked");
                }
            };
        };
        // The first save of each takes the order's version and writes its
        // figures: not timed.
        threeSaves(small)();
        threeSaves(large)();
        const QVector<double> ms = CpuTime::quickest({threeSaves(small), threeSaves(large)}, 9);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(cotPhieu("DIEN_THOAI_NLH", largeKey).toString(), QString::number(900000 + typed));
        QCOMPARE(soDong(largeKey), many);
        qInfo("three saves after a small edit: %.2f ms at %d lines, %.2f ms at %d: %.2f times", ms[0], few, ms[1],
              many, ms[1] / ms[0]);
        QVERIFY2(ms[1] < 2 * ms[0], qPrintable(QString::number(ms[1] / ms[0])));
    }
};

QTEST_MAIN(TestPartsSaleForm)
#include "tst_parts_sale_form.moc"
