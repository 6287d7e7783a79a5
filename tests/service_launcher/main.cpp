// Service launcher: opens the database from "connect.conf" (working
// directory) like the program, runs the real login dialog and, once logged
// in, opens the service quotation dialog (new, or the key given on the
// command line).
//
// With SERVICE_SHOTS naming a folder it logs in as admin/admin by itself and
// walks a new quotation for the demo vehicle through a parts line, a labour
// line, the commission check box, the save and a reopening, grabbing the
// dialog at each step; the saved and the demo quotation are printed to PDF.
#include "dv_baogia.h"
#include "lrreportengine.h"
#include "phieubaogia.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QTableView>
#include <QTimer>

#include "../support/launcherlogin.h"

namespace {

// Key of a quotation the database must already hold; the shots run opens it for the sixth grab and
// prints it to PDF beside the new one.
const QString kDemoQuotation = QStringLiteral("5c8e1f2a-3b4d-4e6f-8a1b-9c0d1e2f3a01");

// Lets pending events run first, so text, tab and model changes made just before are painted, then
// saves the widget as name.png in dir; a failed save is not reported.
void chup(QWidget *w, const QString &dir, const QString &name)
{
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Loads the quotation report from the reports folder next to the executable, passes the key as the
// report variable maphieuuuid and prints to file; a failure only logs the engine's error, so the
// run goes on.
void inPdf(const QString &key, const QString &file)
{
    LimeReport::ReportEngine report;
    report.loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/dv_phieu_bao_gia.lrxml"),
                        false);
    report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), key);
    if (!report.printToPDF(file))
        qWarning() << "pdf" << report.lastError();
}

// Writes into the last row of the view's model, the row the insert button just appended, through
// EditRole as an editor would.
void datO(QTableView *view, int column, const QVariant &value)
{
    QAbstractItemModel *m = view->model();
    m->setData(m->index(m->rowCount() - 1, column), value, Qt::EditRole);
}

// Drives the dialog like a user, reaching its private slots by name with invokeMethod; the results
// of those calls are not checked, so a slot that is not found shows up only as a missing step in
// the grabs.
void dienPhieu(DV_BaoGia *dlg, const QString &dir)
{
    // setText does not emit returnPressed, so the slot that acts on the plate number is called
    // directly afterwards.
    dlg->findChild<QLineEdit *>(QStringLiteral("lineEditBienSoXe"))->setText(QStringLiteral("29C-123.45"));
    QMetaObject::invokeMethod(dlg, "on_lineEditBienSoXe_returnPressed");
    dlg->findChild<QComboBox *>(QStringLiteral("comboBoxLoaiCv"))->setCurrentIndex(0);
    dlg->findChild<QTextEdit *>(QStringLiteral("textEditYeuCauKH"))
        ->setPlainText(QStringLiteral("Thay má phanh cho cả đội xe, bảo dưỡng cấp 1."));
    // Appends an empty parts row; the three writes below fill its code, its part and column 6, in
    // that order.
    QMetaObject::invokeMethod(dlg, "on_toolButtonInsert_clicked");
    auto *vtpt = dlg->findChild<QTableView *>(QStringLiteral("tableViewVTPTGC"));
    datO(vtpt, 2, QStringLiteral("SC01"));
    datO(vtpt, 3, QStringLiteral("VT0004"));
    datO(vtpt, 6, 30);
    auto *tabs = dlg->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // Grabbed while the first tab is still current, so the first picture shows the parts lines.
    chup(dlg, dir, QStringLiteral("1-phu-tung"));
    tabs->setCurrentIndex(1);
    // Adds a labour row on tab 1, then fills its code, column 9 and column 3, in that order.
    QMetaObject::invokeMethod(dlg, "on_toolButtonThemCongLd_clicked");
    auto *cld = dlg->findChild<QTableView *>(QStringLiteral("tableViewCld"));
    datO(cld, 2, QStringLiteral("SC01"));
    datO(cld, 9, QStringLiteral("TO01"));
    datO(cld, 3, QStringLiteral("CLD001"));
    dlg->findChild<QCheckBox *>(QStringLiteral("checkBoxCoChihoaHong"))->setChecked(true);
    chup(dlg, dir, QStringLiteral("2-cong-lao-dong-hoa-hong"));
    // Saves through the dialog's own update slot; the third grab shows the dialog after saving.
    QMetaObject::invokeMethod(dlg, "on_pushButtonUpdate_clicked");
    chup(dlg, dir, QStringLiteral("3-da-luu"));
}

} // namespace

// Window whose capnhatPhanQuyen slot starts the quotation work; it holds only the key and the
// shots folder.
class ServiceLauncherWindow : public QMainWindow
{
    Q_OBJECT
public:
    ServiceLauncherWindow(const QString &key, const QString &shots) : m_key(key), m_shots(shots) {}

public slots:
    // The argument is ignored; a zero timer queues the work, so the caller's slot returns to the
    // event loop before any modal dialog or chain of dialogs starts.
    void capnhatPhanQuyen(QString)
    {
        QTimer::singleShot(0, this, [this] { moPhieu(); });
    }

private:
    // An empty shots folder gives the interactive path; otherwise the scripted walk runs and then
    // ends the application.
    void moPhieu()
    {
        if (m_shots.isEmpty()) {
            // The dialog is parented to the window and deleted on close; exec blocks until the
            // user closes it, and then the window closes too.
            auto *dlg = new DV_BaoGia(m_key, this);
            dlg->setAttribute(Qt::WA_DeleteOnClose);
            dlg->exec();
            close();
            return;
        }
        // Creates the folder along with any missing parents; the result is not checked.
        QDir().mkpath(m_shots);
        QString key;
        {
            // An empty key opens a new quotation. Each dialog lives in its own block, so it is
            // destroyed before the next one opens, and the key is copied out before the block
            // ends.
            DV_BaoGia dlg{QString()};
            dlg.resize(1280, 860);
            dlg.show();
            dienPhieu(&dlg, m_shots);
            key = dlg.maPhieu();
        }
        {
            // Reopens the quotation just saved, by its key, and grabs both tabs to show what was
            // stored.
            DV_BaoGia lai(key);
            lai.resize(1280, 860);
            lai.show();
            chup(&lai, m_shots, QStringLiteral("4-mo-lai"));
            lai.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
            chup(&lai, m_shots, QStringLiteral("5-mo-lai-cong"));
        }
        {
            DV_BaoGia demo(kDemoQuotation);
            demo.resize(1280, 860);
            demo.show();
            chup(&demo, m_shots, QStringLiteral("6-demo"));
        }
        // The PDFs are printed last, after every dialog is gone.
        inPdf(key, QDir(m_shots).filePath(QStringLiteral("phieu-moi.pdf")));
        inPdf(kDemoQuotation, QDir(m_shots).filePath(QStringLiteral("phieu-demo.pdf")));
        // Ends app.exec with 0, which main passes through LauncherLogin::exitCode.
        QCoreApplication::exit(0);
    }

    // Key from the first command-line argument; empty when none was given.
    QString m_key;
    // Folder named by SERVICE_SHOTS; empty selects the interactive path.
    QString m_shots;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Drops the program name, so value(0) below gives an empty key when no argument was passed.
    const QStringList args = app.arguments().mid(1);
    const QString shots = qEnvironmentVariable("SERVICE_SHOTS");

    LauncherLogin dangNhap;
    ServiceLauncherWindow window(args.value(0), shots);
    dangNhap.show(&window);
    // Only the shots run logs in by itself, with the admin account.
    if (!shots.isEmpty())
        dangNhap.logInBySelf(QStringLiteral("admin"), QStringLiteral("admin"));
    return LauncherLogin::exitCode(app.exec());
}

#include "main.moc"
