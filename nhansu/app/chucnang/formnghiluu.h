#pragma once
#include <QModelIndex>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>

class NhanVien;
class QAction;
class QMenu;
class QSqlQueryModel;

namespace Ui {
class FormNghiLuu;
}

// The archive of resignations: the resignations of the last six months when
// it opens, a search by name over all of them, and a row menu that restores
// the employee ("Phục hồi") or changes the employee's code ("Đổi mã số"); a
// double click opens the employee. Without the right "qlNghiLuu" it loads
// nothing.
class FormNghiLuu : public QWidget
{
    Q_OBJECT

public:
    explicit FormNghiLuu(QWidget *parent = nullptr);
    ~FormNghiLuu() override;

private slots:
    void on_pushButtonTim_clicked();
    void customMenuRequested(const QPoint &pos);
    void phucHoiNhanVien();
    void chuyenMaSo();
    void on_treeView_doubleClicked(const QModelIndex &index);

private:
    // Shows the statement with its values and keeps both for a reload.
    void chay(const QString &cauLenh, const QVariantList &giaTri);
    QString nhanVienDangChon() const;

    std::unique_ptr<Ui::FormNghiLuu> ui;
    QSqlQueryModel *m_model;
    std::unique_ptr<QMenu> m_menu;
    QAction *m_phucHoi;
    QAction *m_doiMaSo;
    std::unique_ptr<NhanVien> m_nhanVien;
    QString m_cauLenh;
    QVariantList m_giaTri;
    bool m_duocXem = false;
};
