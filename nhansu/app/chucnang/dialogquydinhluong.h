#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class NhanVien;
class QLineEdit;

namespace Ui {
class DialogQuyDinhLuong;
}

// The five pay figures of one employee (base and time salary, responsibility,
// hazard and fuel allowances), read once when opened and written back by OK.
// Each figure is a whole number from 0 to 2,147,483,647: any other text is
// refused with a message and the dialog stays open. It saves only for a
// holder of "quyDinhLuong" or "qlQuyetDinh", and closes only when the save
// succeeded.
class DialogQuyDinhLuong : public QDialog
{
    Q_OBJECT

public:
    explicit DialogQuyDinhLuong(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogQuyDinhLuong() override;

private slots:
    void on_buttonBox_accepted();

private:
    // The figure of the line edit; false (after a box naming the field) when
    // it is not a whole number in range.
    bool docSo(QLineEdit *o, const QString &tenTruong, int *so);

    std::unique_ptr<Ui::DialogQuyDinhLuong> ui;
    std::unique_ptr<NhanVien> m_nhanVien;
    QString m_nhanVienId;
    bool m_duocLuu = false;
};
