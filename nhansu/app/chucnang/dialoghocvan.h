#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class NhanVien;

namespace Ui {
class DialogHocVan;
}

// The education of one employee: qualification, field, kind of training,
// experience and the seven level flags. OK saves first and closes only when
// the save succeeded; the id shown cannot be edited.
class DialogHocVan : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHocVan(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogHocVan() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogHocVan> ui;
    std::unique_ptr<NhanVien> nhanVien;
    QString maNhanVien;
};
