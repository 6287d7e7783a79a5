#pragma once
#include <QMainWindow>
#include <QStringList>

// Shows one HR window on its own ("hr_launcher cuaso NAME ..."): the login
// shows it and hands it the user; it then opens the window named.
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
