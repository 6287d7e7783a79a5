#pragma once
#include <QDialog>
#include <memory>

class ChucVu;
class QMenu;
class QSqlTableModel;

namespace Ui {
class DialogChucVu;
}

// The positions catalogue: a grid of names edited while "Sửa" is ticked, an
// add line and a row menu to delete. OK writes the grid and is accepted only
// when that succeeded, so accepted() means saved.
class DialogChucVu : public QDialog
{
    Q_OBJECT

public:
    explicit DialogChucVu(QWidget *parent = nullptr);
    ~DialogChucVu() override;

private slots:
    void on_pushButton_clicked();
    void on_buttonBox_accepted();
    void customMenuRequested(const QPoint &pos);
    void xoaChucVu();

private:
    std::unique_ptr<Ui::DialogChucVu> ui;
    QSqlTableModel *m_model;
    std::unique_ptr<ChucVu> m_chucVu;
    QMenu *m_menu;
};
