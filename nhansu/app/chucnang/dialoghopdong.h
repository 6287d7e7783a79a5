#pragma once
#include <QDialog>
#include <QString>
#include <memory>

#include "tienich.h"

class HopDong;
class NhanVien;
class QSqlQueryModel;

namespace Ui {
class DialogHopDong;
}

// The labour contract dialog: draws up one contract for one employee, stores
// it with the employee's contract columns and previews it once stored. Saving
// needs the right "taoHD".
class DialogHopDong : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHopDong(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogHopDong() override;

    QString nhanVienId() const { return m_nhanVienId; }

private slots:
    void on_pushButtonXemHD_clicked();
    void on_pushButtonLuu_clicked();
    void on_comboBoxLoaiHDThang_currentIndexChanged(int index);
    void on_spinBoxLuong_valueChanged(int luong);
    void on_lineEditTienToHD_textChanged(const QString &tienTo);
    void on_spinBoxSoThang_valueChanged(int soThang);
    void on_checkBoxKhongXacDinh_clicked();
    void on_spinBoxNguoiLDBH_valueChanged(int soTien);

private:
    // Both insurance amounts from the salary and the two percentages.
    void tinhBaoHiem();
    // The position and department combos on the employee's own.
    void chonChucVuPhongBanCuaNhanVien();

    std::unique_ptr<Ui::DialogHopDong> ui;
    QString m_nhanVienId;
    std::unique_ptr<NhanVien> m_nhanVien;
    QSqlQueryModel *m_chucVuModel = nullptr;
    QSqlQueryModel *m_phongBanModel = nullptr;
    std::unique_ptr<HopDong> m_hopDong;
    TienIch m_tienIch;
};
