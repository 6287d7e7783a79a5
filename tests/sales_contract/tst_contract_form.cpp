// The sales contract form and its quick fill against the real database:
// opening a new and a stored contract, the representative kept across
// re-saves, the payment clause by payment source and only on a changed amount,
// the visible buyer fields saved, the quick fill, a save on a missing row, and
// the contract print with its template.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "amountinwords.h"
#include "dialogcloser.h"
#include "dq.h"
#include "hddngb.h"
#include "kd_formhopdong.h"
#include "kd_hdfastfill.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "thamso.h"
#include "testdb.h"

namespace {

// Reads one column of the proposal row with the given key, using the default connection. Only the
// key is bound; the column name is joined into the SQL as it is, so only fixed names are passed. A
// failed query or a missing row returns the text "<no row>". That keeps a missing row apart from a
// NULL column, which comes back as a null QVariant.
QVariant column(const QString &key, const QString &name)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM HD_DNGB WHERE DENGHIGIABANID = :k"));
    q.bindValue(QStringLiteral(":k"), key);
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0);
}

template <typename T>
T *widget(QWidget &dlg, const char *name)
{
    // Widgets are looked up by objectName. A missing one calls qFatal and ends the whole run, so a
    // renamed widget is reported by name.
    T *w = dlg.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

void setAmount(KD_FormHopDong &form, const char *name, double value)
{
    auto *spin = widget<QDoubleSpinBox>(form, name);
    // setValue alone does not emit editingFinished, and the form rebuilds the clause on that
    // signal, so the signal is emitted by hand as if the user had left the field.
    spin->setValue(value);
    emit spin->editingFinished();
}

bool save(KD_FormHopDong &form, QStringList *boxes = nullptr)
{
    // Each notice is answered with its first button; a box still shown
    // directly is closed by the closer and listed all the same.
    NoticeRecorder notices;
    DialogCloser closer;
    const bool ok = form.luuHopDong();
    if (boxes)
        *boxes = notices.texts() + closer.boxes;
    return ok;
}

} // namespace

class TestContractForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        // QStandardPaths test mode keeps the run away from the user's real settings and data
        // folders.
        QStandardPaths::setTestModeEnabled(true);
        // The database is opened on the default connection; column() and the form's layer both use
        // that same connection.
        QVERIFY(TestDb::open().isOpen());
        QVERIFY(m_layer.open(QSqlDatabase::database()));
        thamSo = std::make_unique<ThamSo>();
        // The cash and bank clause templates differ only in their "TM: " and "NH: " prefixes, and
        // each uses all six markers. The tests tell which one was chosen by its prefix.
        thamSo->KDND_THANH_TOAN_TM = QStringLiteral("<p>TM: %1 (%2); %3 (%4); %5 (%6)</p>");
        thamSo->KDND_THANH_TOAN_NH = QStringLiteral("<p>NH: %1 (%2); %3 (%4); %5 (%6)</p>");
        thamSo->KD_PTTT_TIEN_MAT = QStringLiteral("Tiền mặt, giao trong %1");
        thamSo->KD_PTTT_NGAN_HANG = QStringLiteral("Ngân hàng, giao trong %1");
        thamSo->CTY_NAME = QStringLiteral("Công ty Ô tô Tây Đô");
        thamSo->CTY_DIA_CHI = QStringLiteral("Cần Thơ");
        thamSo->CTY_MST = QStringLiteral("1800");
        thamSo->CTY_TEL = QStringLiteral("0292");
        thamSo->CTY_SO_TK = QStringLiteral("0111");
        thamSo->CTY_TEN_CUA_NH = QStringLiteral("VCB");
        thamSo->FAX = QStringLiteral("0292-FAX");
    }

    void init()
    {
        TESTDB_REQUIRE();
        // The helpers return an error text, which is empty on success. The detail tables are
        // listed before HD_DNGB itself.
        QCOMPARE(TestDb::clear({"HD_DNGB_HOA_HONG", "HD_DNGB_CHI_TIET_DINH_KEM", "HD_DNGB_CHI_TIET_DONG_THUNG", "HD_DNGB_CHI_TIET", "HD_DNGB"}), QString());
        // There are three accounts. Two are authorised, one with a power-of-attorney number and
        // one with NULL; the third has a number but is not authorised. There are three proposals,
        // with a bank source, the customer's own money and an unknown source. The first is marked
        // IS_TIEN_MAC 1 despite its bank source, which lets the tests show that the clause follows
        // the source while the delivery text follows IS_TIEN_MAC.
        QCOMPARE(TestDb::exec({
                     "DELETE FROM TAI_KHOAN WHERE USERNAME LIKE 'hdtest%'",
                     "INSERT INTO TAI_KHOAN (USERNAME, PASSWORD, TEN_NV, SO_GIAY_UY_QUYEN, IS_DUOC_UY_QUYEN, TEN_CHUC_VU) "
                     "VALUES ('hdtest1', 'x', 'Anh An', '12/UQ', 1, 'Giám đốc'), "
                     "('hdtest2', 'x', 'Chị Bình', NULL, 1, 'Phó giám đốc'), "
                     "('hdtest3', 'x', 'Cô Chưa', '9/UQ', 0, 'Nhân viên')",
                     "INSERT INTO HD_DNGB (DENGHIGIABANID, TEN_KHACH_HANG, DIA_CHI_KHACH_HANG, HINH_THUC_THANH_TOAN, "
                     "IS_TIEN_MAC, THOI_GIAN_GIAO_XE_DU_KIEN, TEN_NGUOI_DE_NGHI) VALUES "
                     "('HD26120001', 'Cty Vận tải X', 'Sóc Trăng', 'Nguồn vay từ ngân hàng', 1, '30 ngày', 'Người đề nghị'), "
                     "('HD26120002', 'Bà Y', 'Cà Mau', 'Nguồn tiền khách hàng', 0, '45 ngày', NULL), "
                     "('HD26120003', 'Ông Z', 'Bạc Liêu', 'khác', 0, NULL, NULL)",
                 }),
                 QString());
    }

    // A never-saved contract opens on today with nothing in it.
    void newContractOpens()
    {
        KD_FormHopDong form(QStringLiteral("HD26120001"));
        // The row exists, so the load succeeds. It has no contract dates or amounts, so the dates
        // default to today and the amounts to 0.
        QVERIFY(form.daDocHopDong());
        QCOMPARE(widget<QLineEdit>(form, "lineEditSoHD")->text(), QStringLiteral("HD26120001"));
        QCOMPARE(widget<QLineEdit>(form, "lineEditTenKhachHang")->text(), QStringLiteral("Cty Vận tải X"));
        QCOMPARE(widget<QDateEdit>(form, "dateEditNgayTaoHD")->date(), QDate::currentDate());
        QCOMPARE(widget<QDateEdit>(form, "dateEditKyHD")->date(), QDate::currentDate());
        QCOMPARE(widget<QDoubleSpinBox>(form, "doubleSpinBoxd1")->value(), 0.0);
        // The first authorised account is proposed, with its own number.
        QCOMPARE(widget<QComboBox>(form, "comboBoxNguoiDaiDien")->currentText(), QStringLiteral("Anh An"));
        QCOMPARE(widget<QLineEdit>(form, "lineEditSoGiayUyQuyen")->text(),
                 QStringLiteral("Kèm theo giấy ủy quyền số: 12/UQ"));
        QVERIFY(widget<QTextEdit>(form, "textEdit")->toPlainText().isEmpty());
        // The test expects this combo on index 1 and disabled for a new contract.
        QCOMPARE(widget<QComboBox>(form, "comboBox")->currentIndex(), 1);
        QVERIFY(!widget<QComboBox>(form, "comboBox")->isEnabled());
        // Only authorised accounts; never the password column.
        auto *nguoi = widget<QComboBox>(form, "comboBoxNguoiDaiDien");
        QVERIFY(nguoi->findText(QStringLiteral("Anh An")) >= 0);
        QVERIFY(nguoi->findText(QStringLiteral("Chị Bình")) >= 0);
        QCOMPARE(nguoi->findText(QStringLiteral("Cô Chưa")), -1);
        // The representatives' model has four columns; this count is how the test checks that no
        // extra column, such as the password, is loaded.
        QVERIFY(nguoi->model()->columnCount() == 4);
    }

    void powerOfAttorneyFollowsRepresentative()
    {
        KD_FormHopDong form(QStringLiteral("HD26120001"));
        auto *nguoi = widget<QComboBox>(form, "comboBoxNguoiDaiDien");
        auto *so = widget<QLineEdit>(form, "lineEditSoGiayUyQuyen");
        // The second authorised account has a NULL number, so switching to it clears the phrase;
        // switching back restores the first account's phrase.
        nguoi->setCurrentIndex(nguoi->findText(QStringLiteral("Chị Bình")));
        QCOMPARE(so->text(), QString());
        nguoi->setCurrentIndex(nguoi->findText(QStringLiteral("Anh An")));
        QCOMPARE(so->text(), QStringLiteral("Kèm theo giấy ủy quyền số: 12/UQ"));
    }

    // The clause comes from the template of the payment source; an unknown
    // source leaves it alone.
    void clauseBySource_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("bank") << "HD26120001" << "NH: ";
        QTest::newRow("own money") << "HD26120002" << "TM: ";
        QTest::newRow("other") << "HD26120003" << "";
    }
    void clauseBySource()
    {
        QFETCH(QString, key);
        QFETCH(QString, prefix);
        KD_FormHopDong form(key);
        // Setting the first and third amounts leaves the second at 0, which is why "0 (không)"
        // sits in the middle of the expected clause.
        setAmount(form, "doubleSpinBoxd1", 12000000);
        setAmount(form, "doubleSpinBoxd3", 1500000);
        const QString clause = widget<QTextEdit>(form, "textEdit")->toPlainText();
        // For the unknown source the template is null, so the clause editor keeps its empty
        // starting text.
        if (prefix.isEmpty()) {
            QVERIFY(clause.isEmpty());
            return;
        }
        // toPlainText drops the <p> tags of the template, leaving only the filled text.
        QCOMPARE(clause, prefix + "12.000.000 (" + amountInWords(12000000) + "); 0 (không); 1.500.000 ("
                             + amountInWords(1500000) + ")");
    }

    // Leaving an amount unchanged keeps what the user typed into the clause.
    void clauseRebuiltOnlyOnChange()
    {
        KD_FormHopDong form(QStringLiteral("HD26120001"));
        auto *text = widget<QTextEdit>(form, "textEdit");
        text->setPlainText(QStringLiteral("Điều khoản gõ tay"));
        // The second amount is already 0, so this edit changes nothing and the typed clause
        // survives. Changing it to 5000 rebuilds the whole clause from the bank template and
        // overwrites the typed text.
        setAmount(form, "doubleSpinBoxd2", 0);
        QCOMPARE(text->toPlainText(), QStringLiteral("Điều khoản gõ tay"));
        setAmount(form, "doubleSpinBoxd2", 5000);
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("NH: 0 (không); 5.000")));
    }

    void saveAndReopen()
    {
        const QString key = QStringLiteral("HD26120001");
        {
            KD_FormHopDong form(key);
            auto *nguoi = widget<QComboBox>(form, "comboBoxNguoiDaiDien");
            nguoi->setCurrentIndex(nguoi->findText(QStringLiteral("Anh An")));
            // This amount is above 32 bits, to show that the value is stored and shown without
            // being cut.
            setAmount(form, "doubleSpinBoxd1", 523456789012.0);
            setAmount(form, "doubleSpinBoxd2", 2000000);
            widget<QDateEdit>(form, "dateEditNgayTaoHD")->setDate(QDate(2026, 12, 1));
            widget<QDateEdit>(form, "dateEditKyHD")->setDate(QDate(2026, 12, 5));
            widget<QLineEdit>(form, "lineEditTenKhachHang")->setText(QStringLiteral("Cty Vận tải X mới"));
            widget<QLineEdit>(form, "lineEditDiaChiGiaoXe")->setText(QStringLiteral("Kho Cái Răng"));
            QStringList boxes;
            // The save goes on after the sum question, because the first button answers "Có".
            QVERIFY(save(form, &boxes));
            // The proposal has no line (a total of 0): the instalments are
            // asked about, "Có", then stored.
            QCOMPARE(boxes.size(), 2);
            // The worked sum is 523 456 789 012 + 2 000 000 + 0 = 523 458 789 012. It differs from
            // the contract total, which is 0 because the proposal has no lines.
            QVERIFY2(boxes.first().startsWith(QStringLiteral("Cập nhật hợp đồng|Các đợt thanh toán (523.456.789.012 + "
                                                             "2.000.000 + 0 = 523.458.789.012 đồng) không bằng tổng "
                                                             "giá trị hợp đồng 0 đồng.")),
                     qPrintable(boxes.first()));
            QCOMPARE(boxes.last(), QStringLiteral("Cập nhật hợp đồng|Đã lưu hợp đồng."));
        }
        // The representative's name, position and phrase, plus the firm's name and bank, are
        // written into the row on save.
        const QList<QPair<QString, QVariant>> expected = {
            {"A_REPRE_NAME", "Anh An"},
            {"A_REPRE_OFFICE", "Giám đốc"},
            {"A_REPRE_NUMBER", "Kèm theo giấy ủy quyền số: 12/UQ"},
            {"A_NAME", "Công ty Ô tô Tây Đô"},
            {"A_ACCOUNT_BANK_NAME", "VCB"},
            // The row's FAX is the buyer's, the proposal's: the contract
            // prints the firm's from the parameters and leaves it alone.
            {"FAX", ""},
            {"FIRST_INSTALLMENT_PAYMENT", 523456789012LL},
            {"SECOND_INSTALLMENT_PAYMENT", 2000000LL},
            {"THIRD_INSTALLMENT_PAYMENT", 0LL},
            {"CONTRACT_DATE_CREATE", QDate(2026, 12, 1)},
            {"CONTRACT_DATE_SIGN", QDate(2026, 12, 5)},
            {"TEN_KHACH_HANG", "Cty Vận tải X mới"},
            {"DIA_CHI_GIAO_XE", "Kho Cái Răng"},
            {"TIME_GIAO_XE", "Tiền mặt, giao trong 30 ngày"},
            {"IS_TIEN_MAC", 1},
            {"TONG", 0LL},
        };
        for (const auto &e : expected)
            QCOMPARE(column(key, e.first).toString(), e.second.toString());
        QVERIFY(column(key, "CONTENT_BILLING").toString().contains(QStringLiteral("523.456.789.012")));

        // Reopened: the stored signer is chosen again and kept by a re-save.
        KD_FormHopDong again(key);
        QCOMPARE(widget<QComboBox>(again, "comboBoxNguoiDaiDien")->currentText(), QStringLiteral("Anh An"));
        QCOMPARE(widget<QDoubleSpinBox>(again, "doubleSpinBoxd1")->value(), 523456789012.0);
        QCOMPARE(widget<QDateEdit>(again, "dateEditKyHD")->date(), QDate(2026, 12, 5));
        // A re-save without touching the combo must not replace the stored representative with the
        // first authorised account.
        QVERIFY(save(again));
        QCOMPARE(column(key, "A_REPRE_NAME").toString(), QStringLiteral("Anh An"));
        QCOMPARE(column(key, "A_REPRE_NUMBER").toString(), QStringLiteral("Kèm theo giấy ủy quyền số: 12/UQ"));
    }

    void closingAfterARefusedSave_data()
    {
        // The three ways to close are the Thoát button, the Escape key and the window's close box.
        QTest::addColumn<int>("way");
        QTest::newRow("Thoát") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("the close box") << 2;
    }

    // A save the server refuses (a buyer's position longer than its column)
    // leaves the form open with everything typed. Closing it then asks first,
    // as the document windows do: "Ở lại phiếu" keeps the form and all that
    // was typed, and the next save stores it; once stored, the form closes
    // without a question.
    void closingAfterARefusedSave()
    {
        QFETCH(int, way);
        NoticeRecorder boxes;
        KD_FormHopDong form(QStringLiteral("HD26120001"));
        // The form is shown and exposed so that Escape and close() act on a real window.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *chucVu = widget<QLineEdit>(form, "lineEditChucVuNguoiDaiDien");
        widget<QLineEdit>(form, "lineEditTenKhachHang")->setText(QStringLiteral("Cty Vận tải X (HĐ)"));
        setAmount(form, "doubleSpinBoxd1", 12000000);
        // This 300-character position is longer than its column, so the server refuses the save.
        chucVu->setText(QString(300, QLatin1Char('x')));
        widget<QPushButton>(form, "pushButton_insertUpdater")->click();
        // The instalment beside a total of 0 asked about ("Có"), then the
        // refusal.
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Không lưu được hợp đồng: ")),
                 qPrintable(boxes.lastText()));
        // The sum question is kept, so the second save can be checked to ask the very same
        // question.
        const QString hoiDot = boxes.texts().first();
        QVERIFY2(hoiDot.contains(QStringLiteral("không bằng tổng giá trị hợp đồng")), qPrintable(hoiDot));
        const auto close = [&] {
            if (way == 0)
                widget<QPushButton>(form, "pushButton")->click();
            else if (way == 1)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                form.close();
        };
        boxes.clear();
        // The recorder is told to answer the closing question with "Ở lại phiếu", keeping the form
        // open.
        boxes.buttonTexts << QStringLiteral("Ở lại phiếu");
        close();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Hợp đồng HD26120001"));
        QCOMPARE(boxes.notices.last().customButtons,
                 (QStringList{QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}));
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Lần lưu trước của phiếu đã không được lưu: ")),
                 qPrintable(boxes.lastText()));
        QVERIFY(form.isVisible());
        QCOMPARE(widget<QLineEdit>(form, "lineEditTenKhachHang")->text(), QStringLiteral("Cty Vận tải X (HĐ)"));
        QCOMPARE(chucVu->text(), QString(300, QLatin1Char('x')));
        // The refused save left the stored name untouched.
        QCOMPARE(column("HD26120001", "TEN_KHACH_HANG").toString(), QStringLiteral("Cty Vận tải X"));

        // A short position lets the next save through.
        chucVu->setText(QStringLiteral("Giám đốc"));
        boxes.clear();
        widget<QPushButton>(form, "pushButton_insertUpdater")->click();
        QCOMPARE(boxes.texts(), (QStringList{hoiDot, QStringLiteral("Cập nhật hợp đồng|Đã lưu hợp đồng.")}));
        QCOMPARE(column("HD26120001", "TEN_KHACH_HANG").toString(), QStringLiteral("Cty Vận tải X (HĐ)"));
        QCOMPARE(column("HD26120001", "FIRST_INSTALLMENT_PAYMENT").toLongLong(), 12000000LL);
        boxes.clear();
        // After a successful save, closing raises no box and hides the form.
        close();
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!form.isVisible());
    }

    // A row that is not there is reported and nothing is written.
    void saveOnMissingRowReported()
    {
        // The recorder is created before the form so that the load error shown by the constructor
        // is captured.
        NoticeRecorder opened;
        KD_FormHopDong form(QStringLiteral("HD26129999"));
        QVERIFY(!form.daDocHopDong());
        // Said, and not opened as a blank contract.
        QCOMPARE(opened.texts(), QStringList{QStringLiteral("Không tải được dữ liệu|Không tải được hợp đồng của đề "
                                                            "nghị HD26129999: không có trong cơ sở dữ liệu (có thể "
                                                            "đã bị xóa).")});
        // A form that failed to load returns Rejected from exec straight away, without waiting for
        // the user.
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QStringList boxes;
        QVERIFY(!save(form, &boxes));
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first().contains(QStringLiteral("HD26129999")));
        // No row was created for the missing key; column() reports its "<no row>" text.
        QCOMPARE(column("HD26129999", "A_NAME").toString(), QStringLiteral("<no row>"));

        // Deleted after the form opened: the same.
        KD_FormHopDong gone(QStringLiteral("HD26120002"));
        QCOMPARE(TestDb::exec({"DELETE FROM HD_DNGB WHERE DENGHIGIABANID = 'HD26120002'"}), QString());
        QVERIFY(!save(gone));
    }

    // The quick fill writes into the form's record only; OK refreshes the
    // form, Cancel changes nothing.
    void quickFill()
    {
        KD_FormHopDong form(QStringLiteral("HD26120002"));
        // The fill dialog edits this record of the form directly; it keeps no copy of its own.
        HDDNGB *d = form.hopDong();
        {
            KD_HDFastFill fill(d, &form);
            QCOMPARE(fill.windowTitle(), QStringLiteral("Điền nhanh thông tin hợp đồng"));
            QCOMPARE(widget<QLineEdit>(fill, "lineEditTenKH")->text(), QStringLiteral("Bà Y"));
            widget<QLineEdit>(fill, "lineEditTenKH")->setText(QStringLiteral("Bỏ đi"));
            widget<QDialogButtonBox>(fill, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        }
        QCOMPARE(d->TEN_KHACH_HANG.get(false).toString(), QStringLiteral("Bà Y"));

        {
            DialogCloser closer;
            // The closer passes the dialog opened by the tool button to this handler. The handler
            // fills the dialog and accepts it, so the click returns.
            closer.handlers << [](QDialog *dialog) {
                auto *fill = qobject_cast<KD_HDFastFill *>(dialog);
                QVERIFY(fill);
                widget<QLineEdit>(*fill, "lineEditTenKH")->setText(QStringLiteral("Bà Y (Cty TNHH Y)"));
                widget<QLineEdit>(*fill, "lineEditSOCMND")->setText(QStringLiteral("0123"));
                widget<QLineEdit>(*fill, "lineEditEmail")->setText(QStringLiteral("y@example.vn"));
                widget<QDateEdit>(*fill, "dateEditNgayKy")->setDate(QDate(2026, 12, 20));
                widget<QDialogButtonBox>(*fill, "buttonBox")->button(QDialogButtonBox::Ok)->click();
            };
            widget<QToolButton>(form, "toolButtonMoRong")->click();
            // Exactly one dialog, the quick fill, was opened by the click.
            QCOMPARE(closer.dialogs, QStringList{QStringLiteral("KD_HDFastFill")});
        }
        // Accepting the dialog refreshed the form's widgets from the record.
        QCOMPARE(widget<QLineEdit>(form, "lineEditTenKhachHang")->text(), QStringLiteral("Bà Y (Cty TNHH Y)"));
        QCOMPARE(widget<QDateEdit>(form, "dateEditKyHD")->date(), QDate(2026, 12, 20));
        QVERIFY(save(form));
        const QString key = QStringLiteral("HD26120002");
        QCOMPARE(column(key, "TEN_KHACH_HANG").toString(), QStringLiteral("Bà Y (Cty TNHH Y)"));
        QCOMPARE(column(key, "B_IDENTITY_CARD").toString(), QStringLiteral("0123"));
        QCOMPARE(column(key, "B_EMAIL").toString(), QStringLiteral("y@example.vn"));
        QCOMPARE(column(key, "CONTRACT_DATE_SIGN").toDate(), QDate(2026, 12, 20));
        // No identity-card date was set: none is stored.
        QVERIFY(column(key, "B_IDENTITY_DATE").isNull());
        // This row has IS_TIEN_MAC 0, so the bank delivery template is filled with its own 45
        // days.
        QCOMPARE(column(key, "TIME_GIAO_XE").toString(), QStringLiteral("Ngân hàng, giao trong 45 ngày"));
    }

    void print()
    {
        KD_FormHopDong form(QStringLiteral("HD26120001"));
        // The recorder captures each print request instead of running the report.
        LimeReport::ReportRecorder rec;
        widget<QPushButton>(form, "pushButtonInHD")->click();
        QCOMPARE(rec.calls().size(), 1);
        QCOMPARE(rec.calls().first().templateName(), QStringLiteral("kd_hop_dong.lrxml"));
        // The report finds the contract through the variable denghigiabanid, which holds the
        // proposal key.
        QCOMPARE(rec.calls().first().variables.value("denghigiabanid").toString(), QStringLiteral("HD26120001"));
    }

    // The template itself renders the stored contract.
    void templateRenders()
    {
        KD_FormHopDong form(QStringLiteral("HD26120001"));
        setAmount(form, "doubleSpinBoxd1", 12000000);
        QVERIFY(save(form));
        // The real engine loads the template from REPORTS_DIR and renders it against the row just
        // saved.
        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/kd_hop_dong.lrxml"), false),
                 qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("denghigiabanid"), QStringLiteral("HD26120001"));
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        QVERIFY(text.contains(QStringLiteral("HD26120001")));
        // The test expects the template to show the customer's name in capitals.
        QVERIFY(text.contains(QStringLiteral("CTY VẬN TẢI X")));
        QVERIFY(text.contains(QStringLiteral("Anh An")));
        // When CONTRACT_PDF is set, the rendered contract is also written to that path as a PDF.
        if (!qEnvironmentVariableIsEmpty("CONTRACT_PDF"))
            QVERIFY(report.printToPDF(qEnvironmentVariable("CONTRACT_PDF")));
        QVERIFY(text.contains(QStringLiteral("12.000.000")));
    }

private:
    // This is the data layer, opened once in initTestCase on the default connection and kept for
    // the whole run.
    DQConnection m_layer;
};

// QTEST_MAIN creates the QApplication that the forms and dialogs need.
QTEST_MAIN(TestContractForm)
#include "tst_contract_form.moc"
