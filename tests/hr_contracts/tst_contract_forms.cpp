// The designer forms of the contract work: the in-form connections, ranges,
// item lists and initial values the contract, register, decision and
// apprenticeship windows rely on.
#include "hopdong.h"
#include "ui_dialoghocthuviec.h"
#include "ui_dialoghopdong.h"
#include "ui_dialogquyetdinhnhansu.h"
#include "ui_formquanlyhopdong.h"

#include <QDialog>
#include <QSignalSpy>
#include <QtTest>

class TestContractForms : public QObject
{
    Q_OBJECT

private slots:
    void contractForm();
    void registerAndDecisionForms();
    void apprenticeshipForm();
};

void TestContractForms::contractForm()
{
    // themMucChon fills the items after setupUi has built the widgets, and the window is shown so
    // the visibility checks can mean anything.
    QDialog dlg;
    Ui::DialogHopDong ui;
    ui.setupUi(&dlg);
    HopDong::themMucChon(ui);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    // Initial values and the dialog's items with their data.
    QCOMPARE(ui.dateEditTu->date(), QDate(2000, 11, 15));
    QCOMPARE(ui.dateEditDen->date(), QDate(2016, 11, 15));
    QCOMPARE(ui.lineEditQuocTichNLD->text(), QStringLiteral("Việt Nam"));
    QCOMPARE(ui.lineEditChucVuGD->text(), QStringLiteral("Giám đốc"));
    QVERIFY(ui.radioButtonPTDoNguoiLaoDong->isChecked());
    QVERIFY(ui.radioButtonTGVanPhong->isChecked());
    QCOMPARE(ui.comboBoxLoaiHDThang->count(), 4);
    QCOMPARE(ui.comboBoxLoaiHDThang->itemData(1).toString(), QStringLiteral("6"));
    QCOMPARE(ui.comboBoxLoaiHDThang->itemData(3).toString(), QStringLiteral("36"));
    // The fourth template is "-" and has empty data, so choosing it adds nothing after the prefix.
    QCOMPARE(ui.comboBoxIdex->count(), 4);
    QCOMPARE(ui.comboBoxIdex->itemData(1).toString(), QStringLiteral("/HĐLĐ2/ZQ"));
    QCOMPARE(ui.comboBoxIdex->itemText(3), QStringLiteral("-"));
    QCOMPARE(ui.comboBoxIdex->itemData(3).toString(), QString());
    QVERIFY(ui.comboBoxChucVu->isEditable());
    QVERIFY(ui.comboBoxPhongBan->isEditable());

    // "Không xác định" disables the kind and the end date, unchecking enables them.
    ui.checkBoxKhongXacDinh->click();
    QVERIFY(!ui.comboBoxLoaiHDThang->isEnabled());
    QVERIFY(!ui.dateEditDen->isEnabled());
    ui.checkBoxKhongXacDinh->click();
    QVERIFY(ui.comboBoxLoaiHDThang->isEnabled());
    QVERIFY(ui.dateEditDen->isEnabled());

    // Each "Khác" shows its free text; another button of the group hides it.
    struct Group {
        QRadioButton *khac;
        QRadioButton *other;
        QLineEdit *text;
    };
    // Each entry pairs a group's "Khác" button with another button of the same group and the free
    // text field it controls.
    for (const Group &g : {Group{ui.radioKhacPhuongTienDL, ui.radioButtonPTDoCongTyHT, ui.lineEditKhacPhuongTienLV},
                           Group{ui.radioKhacThoiGio, ui.radioButtonTGtheoCa, ui.lineEditKhacThoiGioLV}}) {
        // The field is hidden first, so a visible field afterwards can only come from the click.
        g.text->hide();
        g.khac->click();
        QVERIFY(g.text->isVisible());
        g.other->click();
        QVERIFY(!g.text->isVisible());
    }

    // Amounts up to 999,999,999 with group separators; percentages with one decimal and "%".
    for (QSpinBox *s : {ui.spinBoxCongTyDongBH, ui.spinBoxNguoiLDBH, ui.spinBoxLuong}) {
        // The value is kept, so each maximum is at least 999,999,999, and negative amounts are
        // excluded.
        s->setValue(999999999);
        QCOMPARE(s->value(), 999999999);
        QVERIFY(s->isGroupSeparatorShown());
        QCOMPARE(s->minimum(), 0);
    }
    QCOMPARE(ui.doubleSpinBoxNguoiSuDLD->value(), 22.0);
    QCOMPARE(ui.doubleSpinBoxNLD->value(), 10.5);
    for (QDoubleSpinBox *s : {ui.doubleSpinBoxNguoiSuDLD, ui.doubleSpinBoxNLD}) {
        QCOMPARE(s->decimals(), 1);
        QCOMPARE(s->suffix(), QStringLiteral("%"));
    }
    // The decimal separator follows the current locale, so the expected text is built with
    // QLocale() rather than written as "10.5%".
    QCOMPARE(ui.doubleSpinBoxNLD->text(), QLocale().toString(10.5, 'f', 1) + QStringLiteral("%"));

    // "Đóng" rejects.
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    // The close button is connected to reject, which sets the Rejected result and hides the
    // dialog.
    ui.pushButtonDong->click();
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

void TestContractForms::registerAndDecisionForms()
{
    QWidget w;
    Ui::FormQuanLyHopDong reg;
    reg.setupUi(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Quản lý hợp đồng"));
    // The register's filter offers three contracts and "Tất cả" as fixed items, starts on the
    // first, and the window has no check box at all.
    QCOMPARE(reg.comboBox->count(), 4);
    QCOMPARE(reg.comboBox->currentIndex(), 0);
    QCOMPARE(reg.comboBox->itemText(0), QStringLiteral("Hợp đồng 1"));
    QCOMPARE(reg.comboBox->itemText(3), QStringLiteral("Tất cả"));
    QVERIFY(!reg.comboBox->isEditable());
    QVERIFY(!w.findChild<QCheckBox *>());

    QDialog d;
    Ui::DialogQuyetDinhNhanSu qd;
    qd.setupUi(&d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Quyết định nhân sự"));
    QVERIFY(qd.comboBoxHinhThuc->isEditable());
    // The decision kinds are editable and come in this order: reward, discipline, appointment,
    // leaving.
    QCOMPARE(qd.comboBoxHinhThuc->count(), 4);
    const QStringList kinds = {"Khen thưởng", "Kỷ luật", "Bổ nhiệm", "Nghỉ việc"};
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(qd.comboBoxHinhThuc->itemText(i), kinds.at(i));
    QVERIFY(!qd.checkBoxNghiViec->isChecked());
    QCOMPARE(qd.pushButton->text(), QStringLiteral("Tạo quyết định"));
}

void TestContractForms::apprenticeshipForm()
{
    QDialog d;
    Ui::DialogHocThuViec ui;
    ui.setupUi(&d);
    QDoubleSpinBox *p = ui.doubleSpinBoxPhanTramLuongCb;
    // The percentage starts at 85 and steps by 0.5, so one step up gives 85.5. Values outside 0 to
    // 100 are clamped: 150 gives 100, and -3 gives 0.
    QCOMPARE(p->value(), 85.0);
    QCOMPARE(p->singleStep(), 0.5);
    QCOMPARE(p->suffix(), QStringLiteral("%"));
    QCOMPARE(p->minimum(), 0.0);
    QCOMPARE(p->maximum(), 100.0);
    p->stepUp();
    QCOMPARE(p->value(), 85.5);
    p->setValue(150);
    QCOMPARE(p->value(), 100.0);
    p->setValue(-3);
    QCOMPARE(p->value(), 0.0);
    QCOMPARE(ui.spinBoxLuongCoBan->value(), 0);
    QCOMPARE(ui.spinBoxLuongCoBan->singleStep(), 1);
    QCOMPARE(ui.spinBoxLuong->singleStep(), 1000);
    QCOMPARE(ui.spinBoxLuong->maximum(), 999999999);
    QCOMPARE(ui.lineEditChucVu->text(), QStringLiteral("Giám đốc"));
    QCOMPARE(ui.pushButtonIn->text(), QStringLiteral("In "));
    QCOMPARE(ui.pushButtonThem->text(), QStringLiteral("Thêm"));
}

QTEST_MAIN(TestContractForms)
#include "tst_contract_forms.moc"
