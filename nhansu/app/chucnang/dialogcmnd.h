#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class NhanVien;

namespace Ui {
class DialogCMND;
}

// The identity card of one employee: number, date and place of issue.
class DialogCMND : public QDialog
{
    Q_OBJECT

public:
    explicit DialogCMND(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogCMND() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogCMND> ui;
    std::unique_ptr<NhanVien> nhanVien;
    QString maNhanVien;
};
