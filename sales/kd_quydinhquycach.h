#ifndef KD_QUYDINHQUYCACH_H
#define KD_QUYDINHQUYCACH_H

#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QSqlTableModel;
class QuyCachChoPhepModel;

namespace Ui {
class KD_QuyDinhQuyCach;
}

// The quy cách one body component allows, and its default
// quy cách. All quy cách on the left: a double-click allows one
// at once, the list's menu "Set default" makes the current one the
// component's default. The allowed ones on the right: "Xóa" in the row menu
// marks a removal, written by "Chấp nhận" (or by the next allow).
class KD_QuyDinhQuyCach : public QDialog
{
    Q_OBJECT
public:
    explicit KD_QuyDinhQuyCach(const QString &chiTietThungId, QWidget *parent = nullptr);
    ~KD_QuyDinhQuyCach() override;

    QString chiTietThungId() const { return m_chiTietThungId; }
    QSqlTableModel *quyCachModel() const { return m_quyCachModel; }
    QuyCachChoPhepModel *choPhepModel() const { return m_choPhepModel; }
    QAction *actionSetDefault() const { return m_actionSetDefault; }
    QAction *actionXoa() const { return m_actionXoa; }

public slots:
    void on_listViewQuyCach_doubleClicked(const QModelIndex &index);
    void on_pushButtonChapNhan_clicked();
    void customMenuRequested(const QPoint &pos);
    void customMenuRequestedDuocChon(const QPoint &pos);
    void xoadong();
    void setDefaultQuyCach();

private:
    std::unique_ptr<Ui::KD_QuyDinhQuyCach> ui;
    QString m_chiTietThungId;
    QSqlTableModel *m_quyCachModel = nullptr;
    QuyCachChoPhepModel *m_choPhepModel = nullptr;
    QMenu *m_menuList = nullptr;
    QAction *m_actionSetDefault = nullptr;
    QMenu *m_menuTable = nullptr;
    QAction *m_actionXoa = nullptr;
};

#endif
