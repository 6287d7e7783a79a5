#ifndef KD_PHUKIENOPTION_H
#define KD_PHUKIENOPTION_H

#include <QDialog>
#include <QModelIndex>
#include <QPoint>

#include <memory>

class CustomProxyModel;
class PhuKienOption;
class QAction;
class QDialogButtonBox;
class QMenu;
class QSqlQueryModel;
class QTableView;
class QToolButton;

// The accessories and options (PHU_KIEN_OPTION) with their unit and prices.
// "+" and a double-click open the editor; "Xóa" on a row header deletes the
// accessory at once.
class KD_PhuKienOption : public QDialog
{
    Q_OBJECT
public:
    explicit KD_PhuKienOption(QWidget *parent = nullptr);
    ~KD_PhuKienOption() override;

    QSqlQueryModel *listModel() const { return m_model; }
    QTableView *tableView() const { return m_tableView; }
    QAction *deleteAction() const { return m_xoa; }

    // The list statement (the prices come formatted by the database).
    static QString listStatement();

public slots:
    void on_toolButton_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void customMenuRequested(const QPoint &pos);
    void xoa();
    void on_buttonBox_accepted();

private:
    void lamMoi();
    void moTrinhSua(const QString &ma);

    QToolButton *m_toolButton = nullptr;
    QTableView *m_tableView = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QSqlQueryModel *m_model = nullptr;
    CustomProxyModel *m_proxy = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_xoa = nullptr;
    std::unique_ptr<PhuKienOption> m_record;
};

#endif
