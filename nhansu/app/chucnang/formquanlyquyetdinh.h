#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class CacQuyetDinh;
class QSqlQueryModel;

namespace Ui {
class FormQuanLyQuyetDinh;
}

// Personnel decisions: the employees still working with their latest
// decision, a search by name, and a new decision (number, effective date,
// content) for the employee selected in the list, whose decisions the lower
// grid shows. Without the right "qlQuyetDinh" it loads nothing.
class FormQuanLyQuyetDinh : public QWidget
{
    Q_OBJECT

public:
    explicit FormQuanLyQuyetDinh(QWidget *parent = nullptr);
    ~FormQuanLyQuyetDinh() override;

    // NHANVIENID of the selected employee; empty when none is selected.
    QString nhanVienHienTai() const;

private slots:
    void on_pushButtonTim_clicked();
    void on_pushButtonQDCongViec_clicked();
    void on_pushButtonluong_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void napNhanVien(const QString &ten);
    void napQuyetDinh(const QString &nhanVienId);
    // The selected employee, or a message and an empty key.
    QString canNhanVien(const QString &viec);

    std::unique_ptr<Ui::FormQuanLyQuyetDinh> ui;
    QSqlQueryModel *m_nhanVien;
    QSqlQueryModel *m_quyetDinh;
    std::unique_ptr<CacQuyetDinh> m_cacQuyetDinh;
    bool m_duocXem = false;
};
