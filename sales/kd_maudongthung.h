#ifndef KD_MAUDONGTHUNG_H
#define KD_MAUDONGTHUNG_H

#include <QDialog>
#include <QModelIndex>
#include <memory>

class CustomProxyModel;
class MauDongThung;
class QAction;
class QMenu;
class QSqlTableModel;

namespace Ui {
class KD_MauDongThung;
}

// The catalogue of body templates. A template is added from a typed code
// and a description; a double-click opens the template editor; the row menu
// deletes a template together with its components, unless quotations or
// price proposals use it.
class KD_MauDongThung : public QDialog
{
    Q_OBJECT
public:
    explicit KD_MauDongThung(QWidget *parent = nullptr);
    ~KD_MauDongThung() override;

    QSqlTableModel *tableModel() const { return m_model; }
    QAction *deleteAction() const { return m_xoa; }

public slots:
    void on_buttonBox_accepted();
    void on_pushButton_clicked();
    void customMenuRequested(const QPoint &pos);
    void xoa();
    void on_tableView_doubleClicked(const QModelIndex &index);

private:
    bool xoaMau(const QString &ma, QString *loi);

    std::unique_ptr<Ui::KD_MauDongThung> ui;
    QSqlTableModel *m_model = nullptr;
    CustomProxyModel *m_proxy = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_xoa = nullptr;
    std::unique_ptr<MauDongThung> m_record;
};

#endif
