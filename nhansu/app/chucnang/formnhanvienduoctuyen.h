#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class QMenu;
class QSqlQueryModel;

namespace Ui {
class FormNhanVienDuocTuyen;
}

// The employees hired in one recruitment period (NHAN_VIEN.KYTUYENNVID); its
// menu deletes an employee ("Xoa"), which the database refuses while other
// rows refer to the employee.
class FormNhanVienDuocTuyen : public QWidget
{
    Q_OBJECT

public:
    FormNhanVienDuocTuyen(const QString &kyTuyenNVId, QWidget *parent = nullptr);
    ~FormNhanVienDuocTuyen() override;

private slots:
    void customMenuRequested(const QPoint &pos);
    void hanhDongXoa();

private:
    void napDanhSach();

    std::unique_ptr<Ui::FormNhanVienDuocTuyen> ui;
    QSqlQueryModel *m_model;
    QMenu *m_menu;
    QString m_kyTuyenNVId;
};
