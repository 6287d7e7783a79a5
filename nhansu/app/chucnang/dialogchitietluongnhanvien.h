#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class DialogChiTietLuongNhanVien;
}
class PhieuLuong;
struct DauVaoLuong;

// One employee's pay slip of one period, every amount in its own box: the
// clerk changes the inputs, recomputes ("Tính lại") and saves ("Ghi"). Every
// box takes the whole range of a slip amount, so showing and reading back
// never changes a value; an input that would take a computed figure past
// that range is refused where it is typed.
class DialogChiTietLuongNhanVien : public QDialog
{
    Q_OBJECT

public:
    DialogChiTietLuongNhanVien(const QString &nhanVienId, int kyId, QWidget *parent = nullptr);
    ~DialogChiTietLuongNhanVien() override;

    PhieuLuong *phieuLuong() const { return m_phieuLuong.get(); }

public slots:
    void on_pushButtonGhi_clicked();
    void tongPhuCap();
    void nhanHeSoNguoiGiamTru();
    void tuTinh();
    void on_pushButtonTinhLai_clicked();
    void on_checkBox_clicked();

private:
    void dienVao();
    bool docRa();
    void gioiHanDauVao();
    DauVaoLuong dauVaoDangNhap() const;

    std::unique_ptr<Ui::DialogChiTietLuongNhanVien> ui;
    std::unique_ptr<PhieuLuong> m_phieuLuong;
    QString m_nhanVienId;
    int m_kyId = 0;
    int m_tongPhuCap = 0;
};
