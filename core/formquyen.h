#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QPoint>
#include <QSqlQuery>
#include <memory>

class QAction;
class QCheckBox;
class QListView;
class QMenu;
class QSqlQueryModel;
class QStandardItemModel;
class Quyen;

namespace Ui {
class FormQuyen;
}

// Editor of one permission group: its name and its rights document (the
// permission keys it grants and the departments its members work on).
// Opened empty to make a new group, or loaded with hienThiNhomQuyen to
// change an existing one. Needs the right "phanQuyen".
class FormQuyen : public QDialog
{
    Q_OBJECT

public:
    explicit FormQuyen(QWidget *parent = nullptr);
    ~FormQuyen() override;

    // Loads group nhomQuyenId into the editor; "Cập nhật" then overwrites it.
    void hienThiNhomQuyen(int nhomQuyenId);

    // Whether the logged-in user may edit groups; otherwise shows the refusal
    // box (parent: parent) and returns false. Openers ask before opening.
    static bool kiemTraQuyen(QWidget *parent);
    // Whether this editor was built for a user who may edit groups.
    bool duocPhep() const { return m_duocPhep; }
    // Key of the loaded (or last inserted) group, -1 for none.
    int nhomQuyenId() const { return m_nhomQuyenId; }
    Quyen *quyen() const { return m_quyen; }

    // Box object name and the permission key it stands for, in editor order.
    static const QList<QPair<QString, QString>> &hopQuyen();

public slots:
    // Fills the store's name and rights document from the editor.
    void layGiaTri();

private slots:
    void on_pushButton_2_clicked();
    void on_pushButtonCapNhat_clicked();
    void on_listViewPhongBanCC_doubleClicked(const QModelIndex &index);
    void on_listViewPhongBanTL_doubleClicked(const QModelIndex &index);
    void on_listViewPhongBanDS_doubleClicked(const QModelIndex &index);
    void customMenuRequestedCC(const QPoint &pos);
    void customMenuRequestedTL(const QPoint &pos);
    void customMenuRequestedDS(const QPoint &pos);
    void xoaCC();
    void xoaTL();
    void xoaDS();

private:
    void themPhongBan(QStandardItemModel *chon, const QModelIndex &index);
    void xoaPhongBan(QListView *view, QStandardItemModel *chon);
    QCheckBox *hop(const QString &tenHop) const;

    std::unique_ptr<Ui::FormQuyen> ui;
    Quyen *m_quyen;
    QSqlQueryModel *m_phongBan;
    QStandardItemModel *m_chonCC;
    QStandardItemModel *m_chonTL;
    QStandardItemModel *m_chonDS;
    QMenu *m_menuCC;
    QMenu *m_menuTL;
    QMenu *m_menuDS;
    QAction *m_xoaCC;
    QAction *m_xoaTL;
    QAction *m_xoaDS;
    QSqlQuery m_query;
    int m_nhomQuyenId = -1;
    bool m_duocPhep = false;
};
