#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class NhanVien;

namespace Ui {
class DialogTheNganHang;
}

// The bank account of one employee: number, bank and note. OK saves first
// and closes only when the save succeeded.
class DialogTheNganHang : public QDialog
{
    Q_OBJECT

public:
    DialogTheNganHang(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogTheNganHang() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogTheNganHang> ui;
    QString m_nhanVienId;
    std::unique_ptr<NhanVien> m_nhanVien;
};
