#pragma once
#include <QMainWindow>
#include <QStringList>

// Stands where the HR main window will stand: the login shows it and hands it
// the user; it then opens the HR window named on the command line.
class HrLauncherWindow : public QMainWindow
{
    Q_OBJECT

public:
    // tenCuaSo: the window to open; thamSo: its arguments.
    HrLauncherWindow(const QString &tenCuaSo, const QStringList &thamSo, QWidget *parent = nullptr);

    // The windows this launcher can open, with their arguments.
    static QStringList danhSachCuaSo();

public slots:
    void capnhatPhanQuyen(QString userName);

private:
    void moCuaSo();
    void moChiTietChamCong();
    void moChamCong();
    void moNgayPhep();
    void moNhanVien();
    void moDanhSachNhanVien();
    void moLuong();
    template <typename Dialog> void moHopThoai();

    QString m_tenCuaSo;
    QStringList m_thamSo;
};
