// Purchase-request launcher: opens the database from "connect.conf" (working
// directory) like the program, runs the real login dialog and, once logged
// in, opens one of the dialogs of purchasing:
//   request_launcher dutru [KEY]        reserve request (new, or KEY)
//   request_launcher thongthuong [KEY]  ordinary request
//   request_launcher nhap [KEY]         stock receipt
// With REQUEST_SHOTS naming a folder it logs in as admin/admin by itself and
// makes a reserve request with three lines, shows the open-order picker with
// an order chosen, makes an ordinary request from it, makes a receipt from
// the demo reserve request, and grabs each dialog; both requests are printed
// to PDF.
#include "dv_chonphieudenghitt.h"
#include "dv_denghitt.h"
#include "dv_pdndutru.h"
#include "dv_phieunhap.h"
#include "lrreportengine.h"
#include "notifier.h"
#include "phknhapxuat.h"
#include "pkhdndutru.h"
#include "pkhdnthongthuong.h"
#include "loginstate.h"
#include "thamso.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include "../support/launcherlogin.h"

namespace {

// Finds a child by objectName and type, null if none; the names used below must exist in the
// forms.
template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

// Pending paint is processed before the grab; the file is dir/name.png.
void chup(QWidget *w, const QString &dir, const QString &name)
{
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    w->grab().save(path);
    qInfo() << "request_launcher: anh" << path;
}

// Loads reports/MAU.lrxml beside the executable, passes the record key as "maphieuuuid", and
// writes the PDF. A failure is logged, not returned.
void inPdf(const QString &mau, const QString &key, const QString &file)
{
    LimeReport::ReportEngine report;
    report.loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + mau
                            + QStringLiteral(".lrxml"),
                        false);
    report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), key);
    if (!report.printToPDF(file))
        qWarning() << "request_launcher: pdf" << report.lastError();
}

// Writes one cell through the model as an editor would, logs a refusal, and returns whether it was
// taken.
bool datO(QAbstractItemModel *m, int row, int column, const QVariant &v)
{
    const bool ok = m->setData(m->index(row, column), v, Qt::EditRole);
    if (!ok)
        qWarning() << "request_launcher: o" << row << column << "khong nhan" << v;
    return ok;
}

} // namespace

// Login target window for the purchase dialogs; the login calls capnhatPhanQuyen once the user is
// in.
class RequestLauncherWindow : public QMainWindow
{
    Q_OBJECT
public:
    RequestLauncherWindow(const QStringList &args, const QString &shots) : m_args(args), m_shots(shots)
    {
        setWindowTitle(QStringLiteral("Torvo - Đề nghị mua hàng (thử)"));
    }

public slots:
    // Sets the current store as the service window does, then defers the work so the slot returns
    // first. With no shots folder a dialog is opened by hand, otherwise the scripted round runs.
    void capnhatPhanQuyen(QString)
    {
        // As the service main window does when it opens.
        if (thamSo)
            thamSo->khoHienTai = QStringLiteral("1");
        QTimer::singleShot(0, this, [this] { m_shots.isEmpty() ? moPhieu() : kichBan(); });
    }

private:
    // The first argument picks the dialog and the second, if given, is the key to load; an empty
    // key opens a new record. Any other word opens a reserve request.
    void moPhieu()
    {
        const QString viec = m_args.value(0);
        QDialog *dlg = nullptr;
        if (viec == QLatin1String("thongthuong"))
            dlg = new DV_DeNghiTT(m_args.value(1), this);
        else if (viec == QLatin1String("nhap"))
            dlg = new DV_PhieuNhap(m_args.value(1), this);
        else
            dlg = new DV_PDNDuTru(m_args.value(1), this);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        // exec blocks until the user closes the dialog; then the launcher window is closed too.
        dlg->exec();
        close();
    }

    // Each dialog lives on the stack inside its own block, so it is destroyed before the next
    // starts; the keys of saved records are carried out in strings.
    void kichBan()
    {
        QDir().mkpath(m_shots);
        Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
            qWarning() << "request_launcher: hop" << n.title << n.text;
            // Boxes with their own buttons get 0, plain ones Ok.
            return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
        });

        QString duTru;
        {
            DV_PDNDuTru dlg{QString()};
            dlg.resize(1000, 600);
            dlg.show();
            // Loads supplier NCC0002 through the dialog's own slot, by name.
            QMetaObject::invokeMethod(&dlg, "loadNhaCCTheoMa", Q_ARG(QVariant, QStringLiteral("NCC0002")));
            con<QComboBox>(&dlg, "comboBoxMauDonHang")->setCurrentIndex(1);
            con<QSpinBox>(&dlg, "spinBoxPhiGuiHang")->setValue(200000);
            con<QTextEdit>(&dlg, "textEditGhiChu")->setPlainText(QStringLiteral("Hàng cần trước ngày 20"));
            QAbstractItemModel *m = con<QTableView>(&dlg, "tableViewDs")->model();
            // Part code and quantity per line: 12, 60 and 4 go into column 5 of rows 0 to 2.
            const QList<QPair<QString, double>> dong{
                {QStringLiteral("VT0001"), 12}, {QStringLiteral("VT0002"), 60}, {QStringLiteral("VT0004"), 4}};
            for (int i = 0; i < dong.size(); ++i) {
                // Adds a line to the record; the loop takes it to be row i of the table.
                dlg.phieu()->themDongVtpt();
                // A part without a stock row here is refused once (its row is made).
                if (!datO(m, i, 2, dong[i].first))
                    datO(m, i, 2, dong[i].first);
                datO(m, i, 5, dong[i].second);
            }
            chup(&dlg, m_shots, QStringLiteral("1-du-tru-truoc-khi-luu"));
            // Calls the save slot directly rather than clicking the button.
            QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked");
            chup(&dlg, m_shots, QStringLiteral("2-du-tru-da-luu"));
            // The key of the saved request, used to reopen it and to print it.
            duTru = dlg.phieu()->PHKDNDUTRUID->toString();
        }
        {
            // Reopened from the database by key to show what was stored.
            DV_PDNDuTru lai(duTru);
            lai.resize(1000, 600);
            lai.show();
            chup(&lai, m_shots, QStringLiteral("3-du-tru-mo-lai"));
        }
        inPdf(QStringLiteral("dv_de_nghi_du_tru"), duTru, QDir(m_shots).filePath(QStringLiteral("du-tru.pdf")));

        QString thongThuong;
        {
            DV_DeNghiTT dlg{QString()};
            dlg.resize(1000, 520);
            dlg.show();
            // The picker's senData is forwarded with its six values to the request's nhanDuLieu,
            // so each picked line lands in the ordinary request.
            DV_ChonPhieuDeNghiTT chon;
            connect(&chon, &DV_ChonPhieuDeNghiTT::senData, &dlg,
                    [&dlg](QVariant a, QVariant b, QVariant c, float d, QVariant e, QVariant f) {
                        QMetaObject::invokeMethod(&dlg, "nhanDuLieu", Q_ARG(QVariant, a), Q_ARG(QVariant, b),
                                                  Q_ARG(QVariant, c), Q_ARG(float, d), Q_ARG(QVariant, e),
                                                  Q_ARG(QVariant, f));
                    });
            chon.resize(1100, 560);
            chon.show();
            chup(&chon, m_shots, QStringLiteral("4-chon-phieu-mo"));
            auto *ds = con<QTableView>(&chon, "tableViewDsPhieu");
            // Each open order is loaded by a double-click on column 1, then each of its lines is
            // sent by a double-click on column 0, and the picker is grabbed after each order.
            for (int r = 0; r < ds->model()->rowCount(); ++r) {
                QMetaObject::invokeMethod(&chon, "on_tableViewDsPhieu_doubleClicked",
                                          Q_ARG(QModelIndex, ds->model()->index(r, 1)));
                auto *vt = con<QTableView>(&chon, "tableViewDsVtptTrongPhieu");
                for (int v = 0; v < vt->model()->rowCount(); ++v)
                    QMetaObject::invokeMethod(&chon, "on_tableViewDsVtptTrongPhieu_doubleClicked",
                                              Q_ARG(QModelIndex, vt->model()->index(v, 0)));
                chup(&chon, m_shots, QStringLiteral("5-chon-phieu-%1").arg(r + 1));
            }
            chon.close();
            chup(&dlg, m_shots, QStringLiteral("6-thong-thuong-truoc-khi-luu"));
            QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked");
            chup(&dlg, m_shots, QStringLiteral("7-thong-thuong-da-luu"));
            // The saved ordinary request's key, used for its PDF.
            thongThuong = dlg.phieu()->PHKDNTTID->toString();
        }
        inPdf(QStringLiteral("dv_de_nghi_thong_thuong"), thongThuong,
              QDir(m_shots).filePath(QStringLiteral("thong-thuong.pdf")));

        QString nhap;
        {
            DV_PhieuNhap dlg{QString()};
            dlg.resize(1000, 560);
            dlg.show();
            chup(&dlg, m_shots, QStringLiteral("8-nhap-mo"));
            auto *deNghi = con<QComboBox>(&dlg, "comboBoxDsPhieuDeNghi");
            // Cleared first so choosing the entry always counts as a change, even when it was
            // already current. If the number is missing, findText gives -1 and nothing is chosen.
            deNghi->setCurrentIndex(-1);
            deNghi->setCurrentIndex(deNghi->findText(QStringLiteral("MDT.17070001")));
            con<QTextEdit>(&dlg, "textEditGhiChu")->setPlainText(QStringLiteral("Nhận hàng theo đề nghị MDT.17070001"));
            chup(&dlg, m_shots, QStringLiteral("9-nhap-tu-de-nghi"));
            QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked");
            chup(&dlg, m_shots, QStringLiteral("10-nhap-da-luu"));
            // The receipt's key, for the reopen below.
            nhap = dlg.phieu()->PHIEUNXID->toString();
        }
        {
            DV_PhieuNhap lai(nhap);
            lai.resize(1000, 560);
            lai.show();
            chup(&lai, m_shots, QStringLiteral("11-nhap-mo-lai"));
        }
        // Ends the event loop with 0 once the last dialog is gone.
        QCoreApplication::exit(0);
    }

    QStringList m_args;
    QString m_shots;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // An empty or unset REQUEST_SHOTS means the dialog is opened by hand and the login waits for a
    // user.
    const QString shots = qEnvironmentVariable("REQUEST_SHOTS");

    LauncherLogin dangNhap;
    RequestLauncherWindow window(args, shots);
    dangNhap.show(&window);
    // Only the scripted round logs in by itself.
    if (!shots.isEmpty())
        dangNhap.logInBySelf(QStringLiteral("admin"), QStringLiteral("admin"));
    return LauncherLogin::exitCode(app.exec());
}

#include "main.moc"
