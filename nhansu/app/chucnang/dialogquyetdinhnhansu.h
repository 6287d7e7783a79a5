#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class CacQuyetDinh;
class DialogNghiviec;

namespace Ui {
class DialogQuyetDinhNhanSu;
}

// A personnel decision for one employee (CAC_QUYET_DINH). Ticking "Nghỉ việc"
// records the resignation through DialogNghiviec. Each successful save emits
// finished(0) and the dialog stays open. Saving needs the right "qlQuyetDinh".
class DialogQuyetDinhNhanSu : public QDialog
{
    Q_OBJECT

public:
    explicit DialogQuyetDinhNhanSu(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogQuyetDinhNhanSu() override;

    QString nhanVienId() const { return m_nhanVienId; }

    // Ticks or clears the resignation box without opening the resignation
    // dialog. chonNghiViec is the same setter under its other name.
    void datNghiViec(bool checked);
    void chonNghiViec(bool checked) { datNghiViec(checked); }

private slots:
    void on_pushButton_clicked();
    void on_checkBoxNghiViec_clicked(bool checked);
    void khi_NhanTinHieuKetThucThanhCong(int ketQua);
    void khi_huyThaoTacNghiViec();

private:
    std::unique_ptr<Ui::DialogQuyetDinhNhanSu> ui;
    QString m_nhanVienId;
    std::unique_ptr<CacQuyetDinh> m_quyetDinh;
    QPointer<DialogNghiviec> m_nghiViec;
};
