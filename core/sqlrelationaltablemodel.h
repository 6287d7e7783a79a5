#pragma once
#include "sqlrelation.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRelationalTableModel>
#include <QVariant>
#include <QVector>

class SqlRelationalTableModel;

// One relation of the model with its lazily built related model and the
// dictionary (related key as text -> display value) used to check edits.
struct RelationEntry
{
    SqlRelation relation;
    SqlRelationalTableModel *relatedModel = nullptr;
    QHash<QString, QVariant> dictionary;
    SqlRelationalTableModel *parentModel = nullptr;
    bool dictionaryLoaded = false;
};

// Editable SQL table model that keeps its own relations, each with its own
// join kind, and builds its own SELECT: the table's columns qualified by the
// table name, the display column of each relation under the alias
// relTblAl_<column>, the relations' key columns, extra expressions, the
// filter, a GROUP BY and an ORDER BY that can sort by a related column.
// Relations given to Qt's setRelation(int, QSqlRelation) go to Qt's own list,
// which this model's statement ignores.
class SqlRelationalTableModel : public QSqlRelationalTableModel
{
    Q_OBJECT
public:
    explicit SqlRelationalTableModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
    ~SqlRelationalTableModel() override;

    using QSqlRelationalTableModel::setRelation;
    void setRelation(int column, const SqlRelation &relation);
    SqlRelation relation(int column) const;

    // " GROUP BY " + columns; an empty text removes it.
    void setGroupBy(const QString &columns);
    // Appends " ," + expression to the select list.
    void addColumn(const QString &expression);
    void clearColumns();
    void setColumnEditable(int column, bool editable);
    // Drops the related models and dictionaries.
    void clearRelationCaches();

    void setSort(int column, Qt::SortOrder order) override;
    void clear() override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit of a related column (other than column 0) must name a key of
    // the related table; otherwise nothing is stored and false comes back.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    SqlRelationalTableModel *relationModel(int column) const override;

    QString selectStatement() const override;
    QString orderByClause() const override;

    // Writes the statement to the debug output, then sets it.
    virtual void setQuery(const QSqlQuery &query);

protected:
    // Rows are written under the table's own column names: after a select
    // with relations or extra columns the result names differ from them.
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool insertRowIntoTable(const QSqlRecord &values) override;

private:
    QSqlRecord toTableRecord(const QSqlRecord &values) const;
    void loadDictionary(RelationEntry &entry) const;
    QSqlRecord columnsRecord() const;

    QSet<int> readOnlyColumns;
    mutable QVector<RelationEntry> relations;
    QString groupBy;
    QString extraColumns;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};
