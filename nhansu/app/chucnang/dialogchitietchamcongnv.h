#pragma once
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class DialogChiTietChamCongNV;
}
class ChamCong;
class ChamCongAbtractModel;
class QSqlQueryModel;

// One employee's attendance of one pay period, day by day, with every total
// recomputed as a day is edited. The attendance window hands over its list
// (column 1 the employee key, column 2 the name); ">" and "<" save the
// employee shown and step along that list; "Cập nhật và đóng" saves, marks
// the row reviewed and closes.
class DialogChiTietChamCongNV : public QDialog
{
    Q_OBJECT

public:
    DialogChiTietChamCongNV(int row, int kyId, QWidget *parent = nullptr);
    ~DialogChiTietChamCongNV() override;

    // Takes the attendance window's list (not owned) and shows the employee
    // at the row given to the constructor.
    void setDanhSach(QSqlQueryModel *danhSach);
    // Shows the employee at the current row.
    void layDuLieu();

    // The attendance object of the employee shown (for the tests).
    ChamCong *chamCong() const { return m_chamCong.get(); }
    int dong() const { return m_row; }

private slots:
    void test(int row);
    void setGiaTri();
    void on_pushButtonUpAndClose_clicked();
    void on_pushButtonKeTiep_clicked();
    void on_pushButtonLui_clicked();
    void on_doubleSpinBoxNgayCongQuyDinh_valueChanged(double value);

private:
    // Every save checks, where it writes, the lock of the period and the
    // user's right to the employee's department: the window checked the lock
    // when it opened the dialog, but the day or the rights may have changed
    // since. Refuses with a box.
    bool duocLuu();
    // Detaches the grid, moves the row by `buoc` and, unless the list ends
    // there, saves the employee shown and loads the next one.
    void buocToi(int buoc, const QString &tieuDeCuoi);
    void goModel();

    std::unique_ptr<Ui::DialogChiTietChamCongNV> ui;
    std::unique_ptr<ChamCong> m_chamCong;
    QPointer<ChamCongAbtractModel> m_model;
    QString m_nhanVienId;
    int m_kyId;
    int m_row;
    QSqlQueryModel *m_danhSach = nullptr;
};
