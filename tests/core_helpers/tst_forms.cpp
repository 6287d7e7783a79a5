// The designer forms as Qt builds them. A property a form sets with
// stdset="0" reaches its widget through QObject::setProperty, which makes a
// dynamic property of a name the widget's class does not have and says
// nothing: every such property of every form in forms/ must be one of its
// class's own. And every number box a form asks to show its thousands marks
// (Qt's showGroupSeparator, written so by Designer, or its setter's name,
// groupSeparatorShown) shows them, as the grids do, under C.UTF-8 and
// vi_VN.UTF-8: 1,100,000,000 and 1.100.000.000.

#include "localerun.h"
#include "numberbox.h"
#include "numbertext.h"

#include "ui_dialogchitietchamcongnv.h"
#include "ui_dialogchitietluongnhanvien.h"
#include "ui_dialoghocthuviec.h"
#include "ui_dialoghopdong.h"
#include "ui_dialogquydinhluong.h"
#include "ui_dialogthemchitieu.h"
#include "ui_dialogthuviec.h"
#include "ui_dv_baogia.h"
#include "ui_dv_pdndutru.h"
#include "ui_dv_phieubanvt.h"
#include "ui_dv_phieudxhoahong.h"
#include "ui_dv_phieusc.h"
#include "ui_dv_vtpt.h"
#include "ui_formchitieutrongky.h"
#include "ui_formquanlyluong.h"
#include "ui_formthuong.h"
#include "ui_formthuongle.h"
#include "ui_kd_chonchitietxe.h"
#include "ui_kd_createupdatemodelxe.h"
#include "ui_kd_createupdatephukienoption.h"
#include "ui_kd_formhopdong.h"
#include "ui_kd_hdchiphilienquan.h"
#include "ui_kd_hddngbchonxe.h"
#include "ui_kd_mauchitietdongthung.h"
#include "ui_thamsodialog.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The classes whose widgets the forms may give a stdset="0" property: their
// own properties and those they inherit.
const QMap<QString, const QMetaObject *> &formClasses()
{
    // Built once. Keys are the class attributes of the .ui files. A widget of a class not listed
    // here that has a stdset="0" property is reported as unknown, so a new class needs an entry.
    // indexOfProperty also finds inherited properties.
    static const QMap<QString, const QMetaObject *> classes{
        {"QWidget", &QWidget::staticMetaObject},
        {"QDialog", &QDialog::staticMetaObject},
        {"QSpinBox", &QSpinBox::staticMetaObject},
        {"QDoubleSpinBox", &QDoubleSpinBox::staticMetaObject},
        {"IntegerBox", &IntegerBox::staticMetaObject},
        {"DecimalBox", &DecimalBox::staticMetaObject},
    };
    return classes;
}

QString formsDir()
{
    // The path comes from the FORMS_DIR macro given at compile time.
    return QStringLiteral(FORMS_DIR);
}

// Every <widget> of a form with its class, name and the properties set on
// it directly (name, whether through setProperty, value as text).
struct FormProperty
{
    QString name;
    // True only when the element has stdset="0".
    bool dynamic;
    // The trimmed text of the property element, so <bool>true</bool> gives "true".
    QString value;
};
struct FormWidget
{
    QString className;
    QString name;
    QList<FormProperty> properties;
};

// Takes every <widget> element in document order, nested ones included, each with only its own
// direct <property> children. If the file cannot be opened, the error is empty, so the file's
// errorString is used. On any failure the list is empty. error must not be null.
QList<FormWidget> formWidgets(const QString &path, QString *error)
{
    QFile file(path);
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file, error)) {
        if (error->isEmpty())
            *error = file.errorString();
        return {};
    }
    QList<FormWidget> widgets;
    const QDomNodeList nodes = doc.elementsByTagName(QStringLiteral("widget"));
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        FormWidget w{e.attribute(QStringLiteral("class")), e.attribute(QStringLiteral("name")), {}};
        for (QDomElement p = e.firstChildElement(QStringLiteral("property")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("property")))
            w.properties << FormProperty{p.attribute(QStringLiteral("name")),
                                         p.attribute(QStringLiteral("stdset")) == QLatin1String("0"),
                                         p.text().trimmed()};
        widgets << w;
    }
    return widgets;
}

bool showsGroups(const FormWidget &w)
{
    // Either property name counts, but only with the exact value "true".
    for (const FormProperty &p : w.properties)
        if ((p.name == QLatin1String("showGroupSeparator") || p.name == QLatin1String("groupSeparatorShown"))
            && p.value == QLatin1String("true"))
            return true;
    return false;
}

// A form built as its window builds it.
template <class Ui, class Top>
QWidget *buildForm()
{
    // The caller owns top. ui can go out of scope because setupUi parents every widget it makes to
    // top.
    auto *top = new Top;
    Ui ui;
    ui.setupUi(top);
    return top;
}

using Builder = QWidget *(*)();
const QMap<QString, Builder> &formsWithGroups()
{
    // Keys are .ui base names. The set of keys must equal the set of forms that have a grouped
    // box, as checked at the end of boxesShowTheirGroups.
    static const QMap<QString, Builder> forms{
        {"dialogchitietchamcongnv", &buildForm<Ui::DialogChiTietChamCongNV, QDialog>},
        {"dialogchitietluongnhanvien", &buildForm<Ui::DialogChiTietLuongNhanVien, QDialog>},
        {"dialoghocthuviec", &buildForm<Ui::DialogHocThuViec, QDialog>},
        {"dialoghopdong", &buildForm<Ui::DialogHopDong, QDialog>},
        {"dialogquydinhluong", &buildForm<Ui::DialogQuyDinhLuong, QDialog>},
        {"dialogthemchitieu", &buildForm<Ui::DialogThemChiTieu, QDialog>},
        {"dialogthuviec", &buildForm<Ui::DialogThuViec, QDialog>},
        {"dv_baogia", &buildForm<Ui::DV_BaoGia, QDialog>},
        {"dv_pdndutru", &buildForm<Ui::DV_PDNDuTru, QDialog>},
        {"dv_phieubanvt", &buildForm<Ui::DV_PhieuBanVT, QDialog>},
        {"dv_phieudxhoahong", &buildForm<Ui::DV_PhieuDXHoaHong, QDialog>},
        {"dv_phieusc", &buildForm<Ui::DV_PhieuSC, QDialog>},
        {"dv_vtpt", &buildForm<Ui::DV_Vtpt, QDialog>},
        {"formchitieutrongky", &buildForm<Ui::FormChiTieuTrongKy, QWidget>},
        {"formquanlyluong", &buildForm<Ui::FormQuanLyLuong, QWidget>},
        {"formthuong", &buildForm<Ui::FormThuong, QWidget>},
        {"formthuongle", &buildForm<Ui::FormThuongLe, QWidget>},
        {"kd_chonchitietxe", &buildForm<Ui::kd_chonchitietxe, QDialog>},
        {"kd_createupdatemodelxe", &buildForm<Ui::KD_CreateUpdateModelXe, QDialog>},
        {"kd_createupdatephukienoption", &buildForm<Ui::KD_CreateUpdatePhuKienOption, QDialog>},
        {"kd_formhopdong", &buildForm<Ui::KD_FormHopDong, QDialog>},
        {"kd_hdchiphilienquan", &buildForm<Ui::KD_HDChiPhiLienQuan, QDialog>},
        {"kd_hddngbchonxe", &buildForm<Ui::KD_HDDNGBChonXe, QDialog>},
        {"kd_mauchitietdongthung", &buildForm<Ui::KD_MauChiTietDongThung, QDialog>},
        {"thamsodialog", &buildForm<Ui::ThamSoDialog, QDialog>},
    };
    return forms;
}

// A whole number as a box of `decimals` shows it, grouped in the locale.
QString groupedText(qint64 whole, int decimals)
{
    QString text = NumberText().whole(whole);
    if (decimals > 0)
        text += QLocale().decimalPoint() + QString(decimals, QLocale().zeroDigit());
    return text;
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void propertiesAreTheClasses()
    {
        const QStringList forms = QDir(formsDir()).entryList({QStringLiteral("*.ui")}, QDir::Files);
        // This guards against a wrong directory, whose empty list would let the test pass with
        // nothing checked.
        QVERIFY(forms.size() > 100);
        QStringList wrong;
        for (const QString &form : forms) {
            QString error;
            const QList<FormWidget> widgets = formWidgets(QDir(formsDir()).filePath(form), &error);
            QVERIFY2(error.isEmpty(), qPrintable(form + QStringLiteral(": ") + error));
            for (const FormWidget &w : widgets)
                for (const FormProperty &p : w.properties) {
                    if (!p.dynamic)
                        continue; // uic calls its setter: the build fails without one
                    // An unlisted class gives nullptr here.
                    const QMetaObject *meta = formClasses().value(w.className);
                    if (!meta)
                        wrong << QStringLiteral("%1: %2 %3 sets \"%4\" with stdset=\"0\": a class this test "
                                                "does not know")
                                     .arg(form, w.className, w.name, p.name);
                    else if (meta->indexOfProperty(p.name.toLatin1().constData()) < 0)
                        wrong << QStringLiteral("%1: %2 %3 has no property \"%4\"")
                                     .arg(form, w.className, w.name, p.name);
                }
        }
        // All problems are collected first and then reported together.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void boxesShowTheirGroups_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("C") << QByteArray("C.UTF-8");
        QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
    }

    void boxesShowTheirGroups()
    {
        QFETCH(QByteArray, lang);
        TORVO_UNDER_LOCALE(lang);
        const QStringList forms = QDir(formsDir()).entryList({QStringLiteral("*.ui")}, QDir::Files);
        QSet<QString> asking;
        int boxes = 0;
        for (const QString &file : forms) {
            QString error;
            const QList<FormWidget> widgets = formWidgets(QDir(formsDir()).filePath(file), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QList<FormWidget> grouped;
            for (const FormWidget &w : widgets)
                if (showsGroups(w))
                    grouped << w;
            if (grouped.isEmpty())
                continue;
            // Removes the ".ui" extension to get the key of formsWithGroups.
            const QString form = QFileInfo(file).completeBaseName();
            asking.insert(form);
            const Builder build = formsWithGroups().value(form);
            QVERIFY2(build, qPrintable(form + QStringLiteral(": a form whose boxes show their groups, not built here")));
            // Deleting top also deletes every child box.
            const std::unique_ptr<QWidget> top(build());
            for (const FormWidget &w : grouped) {
                // uic sets each widget's objectName from its name attribute.
                auto *box = top->findChild<QAbstractSpinBox *>(w.name);
                QVERIFY2(box, qPrintable(form + QStringLiteral(": no box ") + w.name));
                const QString where = form + QStringLiteral(", ") + w.name + QStringLiteral(": ");
                QVERIFY2(box->isGroupSeparatorShown(), qPrintable(where + QStringLiteral("no groups")));
                // The largest of 1,100,000,000 and the box's bounds.
                const double most = box->property("maximum").toDouble();
                // A box whose maximum is 999999999 is given 999999999 instead of 1,100,000,000.
                const qint64 whole = qint64(qMin(most, 1100000000.0));
                // The property goes through the meta-object, so an integer box converts the double
                // to its own int value.
                box->setProperty("value", double(whole));
                // An integer box has no decimals, so 0 is used.
                const int decimals = qobject_cast<QDoubleSpinBox *>(box)
                                         ? static_cast<QDoubleSpinBox *>(box)->decimals()
                                         : 0;
                const QString prefix = box->property("prefix").toString();
                const QString suffix = box->property("suffix").toString();
                QCOMPARE(box->text(), prefix + groupedText(whole, decimals) + suffix);
                ++boxes;
            }
        }
        // The two sets must match both ways: no grouped form may be missing from the map, and no
        // map entry may be left without a grouped box.
        QCOMPARE(asking, QSet<QString>(formsWithGroups().keyBegin(), formsWithGroups().keyEnd()));
        // At least 90 boxes must be checked in each locale.
        QVERIFY(boxes >= 90);
    }
};

// The forms are widgets, so a full QApplication is created.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
