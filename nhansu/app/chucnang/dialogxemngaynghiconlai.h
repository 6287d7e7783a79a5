#pragma once
#include <QDialog>
#include <QSqlQuery>
#include <memory>

namespace Ui {
class DialogXemNgayNghiConLai;
}
class PhieuLuong;
class QAction;
class QMenu;
class QSqlQueryModel;

// The remaining leave of one pay period, for one department or for all
// (NhanSu::tatCaPhongBan): the balance and its three parts of every employee
// with an attendance row. "Sửa ngày" corrects an employee's leave of the
// period and recomputes the row.
class DialogXemNgayNghiConLai : public QDialog
{
    Q_OBJECT

public:
    explicit DialogXemNgayNghiConLai(const QString &phongBanId, QWidget *parent = nullptr);
    ~DialogXemNgayNghiConLai() override;

    // Stores soNgay as the employee's leave of the period and recomputes and
    // saves the row, all or nothing; then reloads the list.
    bool suaNgayNghi(const QString &nhanVienId, int kyId, double soNgay);

    QAction *suaAction() const { return m_suaAction; }
    QSqlQueryModel *danhSach() const { return m_danhSach; }

private slots:
    void customMenuRequested(QPoint pos);
    void suaNgay();
    void thayDoiKy(int index);
    void on_toolButtonin_clicked();

private:
    void napDanhSach(int kyId);

    std::unique_ptr<Ui::DialogXemNgayNghiConLai> ui;
    std::unique_ptr<PhieuLuong> m_phieuLuong;
    QSqlQueryModel *m_ky = nullptr;
    QSqlQueryModel *m_danhSach = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_suaAction = nullptr;
    QSqlQuery m_query;
    QString m_phongBanId;
    bool m_duocXem = false;
    int m_kyDaNap = -1;
};
