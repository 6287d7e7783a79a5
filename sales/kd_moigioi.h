#ifndef KD_MOIGIOI_H
#define KD_MOIGIOI_H

#include <QDialog>
#include <QPoint>
#include <memory>

class CustomProxyModel;
class HoaHongChoMoiGioi;
class QAction;
class QMenu;
class QSqlTableModel;

namespace Ui {
class KD_MoiGioi;
}

// The broker catalogue (HOA_HONG_CHO_MOI_GIOI). The grid is locked until
// "Sửa" is ticked; its edits are held until OK writes them all (a failed
// write is shown and the catalogue stays open). "Xóa" on the row header's
// menu deletes a broker at once, without a question (pending grid edits are
// dropped as the list is read again); "+" registers a new one.
class KD_MoiGioi : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MoiGioi(QWidget *parent = nullptr);
    ~KD_MoiGioi() override;

    QSqlTableModel *model() const { return m_model; }

public slots:
    void on_buttonBox_accepted();
    void customMenuRequested(QPoint pos);
    void xoa();
    void on_toolButton_clicked();

private:
    std::unique_ptr<Ui::KD_MoiGioi> ui;
    QSqlTableModel *m_model;
    CustomProxyModel *m_proxy;
    QMenu *m_menu;
    QAction *m_actionXoa;
    std::unique_ptr<HoaHongChoMoiGioi> m_moiGioi;
};

#endif
