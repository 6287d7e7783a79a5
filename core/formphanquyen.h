#pragma once

#include <QModelIndex>
#include <QPoint>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QSqlQueryModel;
class QStandardItemModel;

namespace Ui {
class FormPhanQuyen;
}

// Gives permission groups to one user and takes them away: all groups on
// the left, the user's groups on the right. Needs the right "phanQuyen".
class FormPhanQuyen : public QWidget
{
    Q_OBJECT

public:
    explicit FormPhanQuyen(const QString &userName, QWidget *parent = nullptr);
    ~FormPhanQuyen() override;

    // Whether the logged-in user may assign groups; otherwise shows the
    // refusal box and returns false. Openers ask before opening.
    static bool kiemTraQuyen(QWidget *parent);
    bool duocPhep() const { return m_duocPhep; }
    const QString &userName() const { return m_userName; }

private slots:
    void on_pushButton_clicked();
    void on_treeViewQuyenuyen_doubleClicked(const QModelIndex &index);
    void on_treeViewQuyenuyen_entered(const QModelIndex &index);
    void customMenuRequested(const QPoint &pos);
    void customMenuRequestedQuyen(const QPoint &pos);
    void onclickxoa();
    void onclickxoaQuyen();

private:
    // False, with why in *loi, when they could not be read.
    bool napNhomCuaNhanVien(QString *loi);
    void datTieuDe();

    std::unique_ptr<Ui::FormPhanQuyen> ui;
    QString m_userName;
    QSqlQueryModel *m_tatCaNhom;
    QStandardItemModel *m_nhomCuaNv;
    QSqlQuery m_query;
    QMenu *m_menu;
    QMenu *m_menuQuyen;
    QAction *m_xoa;
    QAction *m_xoaQuyen;
    // Ids of the memberships stored in the database, as shown in column 0.
    QSet<QString> m_daLuu;
    bool m_duocPhep = false;
};
