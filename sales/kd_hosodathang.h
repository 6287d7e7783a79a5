#ifndef KD_HOSODATHANG_H
#define KD_HOSODATHANG_H

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QSqlTableModel;

namespace Ui {
class KD_HoSoDatHang;
}

// The shared design of the vehicle order, body order and vehicle stock
// windows: one whole table, read once, shown under the sales desk's nine
// register captions. The list only shows: it is never edited from here. The
// three windows keep their header layout under one pair of keys.
class KD_HoSoDatHang : public QWidget
{
    Q_OBJECT
public:
    ~KD_HoSoDatHang() override;

    QSqlTableModel *model() const { return m_model; }
    // The header layout from the shared settings keys.
    void restoreHeaderState();

public slots:
    void customMenuRequested(const QPoint &pos);
    void mo_formBaoGia();
    void on_pushButtonThemMoi_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);

protected:
    // Builds the window on the given table; `objectName` names the form and
    // `tieuDe` is its title line.
    KD_HoSoDatHang(const QString &bang, const QString &objectName, const QString &tieuDe, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

    std::unique_ptr<Ui::KD_HoSoDatHang> ui;

private:
    QSqlTableModel *m_model;
    QMenu *m_menu;
    QAction *m_actionTaoBaoGia;
    QAction *m_actionSua;
    QAction *m_actionXoa;
};

#endif
