#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <memory>

class HocThuViec;
class NhanVien;

namespace Ui {
class DialogThuViec;
}

// The probation agreement of one employee: the worker's and employer's data,
// the period, the post and the pay as a share of a base pay with its words.
// "Thêm" stores it (right "taoHDThuViec"); "In " shows once it is stored.
class DialogThuViec : public QDialog
{
    Q_OBJECT

public:
    explicit DialogThuViec(const QString &nhanVienId, QWidget *parent = nullptr);

    // Today's date as the dialog takes it for its start and end dates
    // (replaceable, e.g. to open on a fixed day).
    static QDate (*homNay)();
    ~DialogThuViec() override;

    QString nhanVienId() const { return m_nhanVienId; }

private slots:
    void on_pushButtonThem_clicked();
    void on_pushButtonIn_clicked();
    void on_spinBoxLuongCoBan_valueChanged(int luongCoBan);
    void on_doubleSpinBox_valueChanged(double phanTram);
    void on_spinBoxLuong_valueChanged(int luong);
    void on_buttonBox_accepted();

private:
    void tinhLuong();

    std::unique_ptr<Ui::DialogThuViec> ui;
    QString m_nhanVienId;
    std::unique_ptr<HocThuViec> m_hocThuViec;
    std::unique_ptr<NhanVien> m_nhanVien;
};
