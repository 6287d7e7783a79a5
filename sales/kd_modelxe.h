#ifndef KD_MODELXE_H
#define KD_MODELXE_H

#include <QDialog>
#include <QModelIndex>
#include <QPoint>

class CustomProxyModel;
class DanhMucTableModel;
class QAction;
class QDialogButtonBox;
class QMenu;
class QSqlTableModel;
class QTableView;
class QToolButton;

// The truck models in use (MODEL_XE) with their vehicle type. "+" and a
// double-click open the editor; cells are edited in place and rows marked
// "Xóa"; OK writes both.
class KD_ModelXe : public QDialog
{
    Q_OBJECT
public:
    explicit KD_ModelXe(QWidget *parent = nullptr);
    ~KD_ModelXe() override;

    QSqlTableModel *tableModel() const;
    QTableView *tableView() const { return m_tableView; }
    QAction *deleteAction() const { return m_xoa; }

public slots:
    void on_toolButtonTaoMoi_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void customMenuRequested(const QPoint &pos);
    void xoa();
    void on_buttonBox_accepted();

private:
    void moTrinhSua(const QString &ma);

    QToolButton *m_toolButton = nullptr;
    QTableView *m_tableView = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    DanhMucTableModel *m_model = nullptr;
    CustomProxyModel *m_proxy = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_xoa = nullptr;
};

#endif
