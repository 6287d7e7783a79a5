#pragma once
#include <QMainWindow>
#include <QStringList>

class DV_PhieuSC;

// Stands where the service main window will stand: the login shows it and
// hands it the user; it then opens the repair-order dialog, or plays the
// scripted round of "kichban" and saves screenshots.
class RepairLauncherWindow : public QMainWindow
{
    Q_OBJECT

public:
    RepairLauncherWindow(const QString &viec, const QStringList &thamSo, QWidget *parent = nullptr);

public slots:
    void capnhatPhanQuyen(QString userName);

private:
    void moPhieu();
    void kichBan();
    void hoanTat();
    void hoSo();
    void chup(QWidget *dlg, const QString &ten);
    void chupCuaSoModal(const QString &ten);
    // Parts sale with three lines and the commission, then the demo
    // quotation made into a repair order and a parts sale ("banvt OUTDIR").
    void kichBanBanVT();
    // The credit dialog on a demo order with marks ticked, then a new stock
    // issue taking that order over ("kho OUTDIR").
    void kichBanKho();
    // The demo order in two windows: the first saves a quantity, the
    // second, read before, is refused in its box ("haicua OUTDIR").
    void haiCuaSo();

    QString m_viec;
    QStringList m_thamSo;
};
