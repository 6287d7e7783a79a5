#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QPointer>
#include <QVector>

// Shows the rows of a flat (table) model as a two-level tree: the top level
// holds one row per group, and under each group the source rows whose value in
// the model column (setModelColumn) belongs to it.
//
// Without explicit groups, every distinct value of the model column makes a
// group, in the order of first appearance. With groups added by addGroup, rows
// go to the first group whose value equals theirs; rows matching no group go
// to a last group titled ungroupedItemsTitle() (left out while empty).
//
// A group row shows its title (and, by default, its row count) in column 0;
// item rows show the source row unchanged and edits go to the source model.
class QGroupingProxyModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit QGroupingProxyModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;

    // Column whose values decide the groups (default 0) and the role read.
    void setModelColumn(int column);
    int modelColumn() const;
    void setGroupingRole(int role);
    int groupingRole() const;

    // Explicit groups; each returns the new group's number.
    int addGroup(const QString &title, const QVariant &value);
    int addGroup(const QIcon &icon, const QString &title, const QVariant &value);
    void removeGroup(int group);
    void clearGroups();
    void setUngroupedItemsTitle(const QString &title);
    QString ungroupedItemsTitle() const;
    void setShowItemCount(bool show);
    bool showItemCount() const;

    // The groups as currently shown (top-level rows).
    int groupCount() const;
    QString groupTitle(int group) const;
    QVariant groupValue(int group) const;
    int groupItemCount(int group) const;
    // Top-level row of the group holding the source row, -1 when none.
    int groupOfSourceRow(int sourceRow) const;

    bool isGroup(const QModelIndex &index) const;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Group {
        QString title;
        QVariant value;
        QIcon icon;
        bool explicitGroup = false;
        QVector<int> rows; // source rows
    };

    void rebuild();
    void beginChange();
    void endChange();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    static bool sameValue(const QVariant &a, const QVariant &b);

    QPointer<QAbstractItemModel> m_source;
    QVector<QMetaObject::Connection> m_connections;
    int m_column = 0;
    int m_role = Qt::DisplayRole;
    QVector<Group> m_explicit;      // groups added by addGroup
    QVector<Group> m_groups;        // groups shown
    QVector<int> m_groupOfRow;      // source row -> shown group, -1 none
    QVector<int> m_positionOfRow;   // source row -> row inside its group
    QString m_ungroupedTitle;
    bool m_showCount = true;
    bool m_resetting = false;
};
