#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class NhanVien;

namespace Ui {
class DialogHoKhau;
}

// The household registration of one employee. OK saves first and closes
// only when the save succeeded; the id shown cannot be edited.
class DialogHoKhau : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHoKhau(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogHoKhau() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogHoKhau> ui;
    std::unique_ptr<NhanVien> nhanVien;
    QString maNhanVien;
};
