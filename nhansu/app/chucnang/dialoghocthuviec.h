#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class HocThuViec;
class NhanVien;

namespace Ui {
class DialogHocThuViec;
}

// The apprenticeship agreement of one employee: the worker's and employer's
// data, the period and the pay as a share of a base pay with its words.
// Saving needs the right "taoHDThuViec"; a failed save is shown.
class DialogHocThuViec : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHocThuViec(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogHocThuViec() override;

    QString nhanVienId() const { return m_nhanVienId; }

private slots:
    void on_pushButtonThem_clicked();
    void on_pushButtonIn_clicked();
    void on_spinBoxLuong_valueChanged(int luong);
    void on_spinBoxLuongCoBan_valueChanged(int luongCoBan);
    void on_doubleSpinBoxPhanTramLuongCb_valueChanged(double phanTram);

private:
    void tinhLuong();

    std::unique_ptr<Ui::DialogHocThuViec> ui;
    QString m_nhanVienId;
    std::unique_ptr<HocThuViec> m_hocThuViec;
    std::unique_ptr<NhanVien> m_nhanVien;
};
