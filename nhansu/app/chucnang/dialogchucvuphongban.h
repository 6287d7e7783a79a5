#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class NhanVien;
class QSqlQueryModel;
class ViTriLamViec;

namespace Ui {
class DialogChucVuPhongBan;
}

// Moves one employee to another department and position. OK closes the
// dialog first, then writes; a failed write says so and turns the result
// into Rejected.
class DialogChucVuPhongBan : public QDialog
{
    Q_OBJECT

public:
    DialogChucVuPhongBan(const QString &nhanVienId, QWidget *parent = nullptr);
    ~DialogChucVuPhongBan() override;

private slots:
    void on_buttonBox_accepted();

private:
    std::unique_ptr<Ui::DialogChucVuPhongBan> ui;
    QSqlQueryModel *m_phongBanModel;
    QSqlQueryModel *m_chucVuModel;
    QString m_nhanVienId;
    std::unique_ptr<ViTriLamViec> m_viTri;
    std::unique_ptr<NhanVien> m_nhanVien;
};
