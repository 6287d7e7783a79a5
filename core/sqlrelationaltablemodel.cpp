/*
 * Relational table model that builds its own SELECT. Each column with a valid relation is replaced
 * by the display column of a joined table aliased relTblAl_<column>, using that relation's join
 * kind. The related keys, extra expressions, filter, GROUP BY and ORDER BY follow. Related tables
 * load lazily into child models, whose rows fill a key-to-text dictionary that setData checks
 * edits against; both persist until clearRelationCaches. Writes pass through toTableRecord, which
 * maps the wider select result back onto the table's own columns by position.
 */
#include "sqlrelationaltablemodel.h"
#include "dataaccess.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// "dbo.LOAI" gives "LOAI"; a name without a dot comes back whole.
QString tablePart(const QString &table)
{
    const int dot = table.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? table : table.mid(dot + 1);
}

// Delimiters are removed only when the driver sees the name as escaped; with no driver the name is
// returned as is.
QString stripped(const QSqlDriver *driver, const QString &name, QSqlDriver::IdentifierType type)
{
    if (driver && driver->isIdentifierEscaped(name, type))
        return driver->stripDelimiters(name, type);
    return name;
}

void fetchAll(QSqlQueryModel *model)
{
    while (model->canFetchMore())
        model->fetchMore();
}

} // namespace

SqlRelationalTableModel::SqlRelationalTableModel(QObject *parent, QSqlDatabase db)
    : QSqlRelationalTableModel(parent, db)
{
    // The qualified call makes groupBy and extraColumns start empty along with the base state.
    SqlRelationalTableModel::clear();
}

SqlRelationalTableModel::~SqlRelationalTableModel() = default;

void SqlRelationalTableModel::setRelation(int column, const SqlRelation &relation)
{
    if (column < 0)
        return;
    // Growing fills the gap with default entries, whose relations are invalid and so act as plain
    // columns.
    if (relations.size() <= column)
        relations.resize(column + 1);
    RelationEntry &entry = relations[column];
    entry.parentModel = this;
    entry.relation = relation;
}

SqlRelation SqlRelationalTableModel::relation(int column) const
{
    if (column < 0 || column >= relations.size())
        return SqlRelation();
    return relations.at(column).relation;
}

void SqlRelationalTableModel::setGroupBy(const QString &columns)
{
    // E.g. "A, B" becomes " GROUP BY A, B", placed after the WHERE clause; an empty text removes
    // the clause.
    groupBy = columns.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + columns;
}

void SqlRelationalTableModel::addColumn(const QString &expression)
{
    // Each expression is appended with a leading comma, e.g. "COUNT(*)" adds " ,COUNT(*)". This
    // relies on the table's own columns coming first in the select list.
    extraColumns += QStringLiteral(" ,") + expression;
}

void SqlRelationalTableModel::clearColumns()
{
    extraColumns.clear();
}

void SqlRelationalTableModel::setColumnEditable(int column, bool editable)
{
    // Columns are editable by default; only those in readOnlyColumns lose the flag in flags().
    if (editable)
        readOnlyColumns.remove(column);
    else
        readOnlyColumns.insert(column);
}

void SqlRelationalTableModel::clearRelationCaches()
{
    for (RelationEntry &entry : relations) {
        // The cached model is a child of this one; it goes once control returns
        // to the event loop (a relation editor may still show it).
        if (entry.relatedModel)
            entry.relatedModel->deleteLater();
        // With the flag cleared, the next checked edit reloads the dictionary from a new related
        // model.
        entry.relatedModel = nullptr;
        entry.dictionary.clear();
        entry.dictionaryLoaded = false;
    }
}

void SqlRelationalTableModel::setSort(int column, Qt::SortOrder order)
{
    // Kept so orderByClause can sort a relation column by its shown text instead of the key.
    sortColumn = column;
    sortOrder = order;
    // Plain columns sort through Qt's own clause.
    QSqlTableModel::setSort(column, order);
}

void SqlRelationalTableModel::clear()
{
    QSqlRelationalTableModel::clear();
    groupBy.clear();
    extraColumns.clear();
}

Qt::ItemFlags SqlRelationalTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    if (readOnlyColumns.contains(index.column()))
        f &= ~Qt::ItemIsEditable;
    return f;
}

bool SqlRelationalTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int column = index.column();
    // Column 0 is never checked. The value is compared as text against the dictionary keys, e.g.
    // keys "1" and "2" reject 3, returning false without touching the row.
    if (role == Qt::EditRole && column > 0 && column < relations.size()) {
        RelationEntry &entry = relations[column];
        if (entry.relation.isValid() && entry.parentModel) {
            if (!entry.dictionaryLoaded)
                loadDictionary(entry);
            if (!entry.dictionary.contains(value.toString()))
                return false;
        }
    }
    return QSqlTableModel::setData(index, value, role);
}

SqlRelationalTableModel *SqlRelationalTableModel::relationModel(int column) const
{
    if (column < 0 || column >= relations.size())
        return nullptr;
    RelationEntry &entry = relations[column];
    if (!entry.relation.isValid() || !entry.parentModel)
        return nullptr;
    // Built once per column as a child of the parent model, selecting the whole related table, and
    // reused until clearRelationCaches.
    if (!entry.relatedModel) {
        auto *model = new SqlRelationalTableModel(entry.parentModel, entry.parentModel->database());
        Sql::setTable(model, entry.relation.tableName());
        Sql::select(model);
        entry.relatedModel = model;
    }
    return entry.relatedModel;
}

void SqlRelationalTableModel::loadDictionary(RelationEntry &entry) const
{
    // The entry's column is recovered from its position in the relations vector.
    if (!entry.relatedModel)
        relationModel(int(&entry - relations.data()));
    SqlRelationalTableModel *model = entry.relatedModel;
    if (model) {
        fetchAll(model);
        const QSqlDriver *driver = entry.parentModel->database().driver();
        const QString indexName = stripped(driver, entry.relation.indexColumn(), QSqlDriver::FieldName);
        const QString displayName = stripped(driver, entry.relation.displayColumn(), QSqlDriver::FieldName);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QSqlRecord rec = model->record(row);
            // Keyed by the key column's text; a later row with the same key overwrites the earlier
            // display value.
            entry.dictionary.insert(rec.field(indexName).value().toString(),
                                    rec.field(displayName).value());
        }
    }
    // Set even when no related model could be made, leaving an empty dictionary that rejects every
    // edit of that column.
    entry.dictionaryLoaded = true;
}

QSqlRecord SqlRelationalTableModel::columnsRecord() const
{
    // The table's own columns, also after a select whose result carries the
    // related and extra columns under other names.
    QSqlRecord rec = database().record(tableName());
    // Falls back to the model's current record when the database reports no columns for the table
    // name.
    if (rec.isEmpty())
        rec = record();
    return rec;
}

QString SqlRelationalTableModel::selectStatement() const
{
    const QString table = tableName();
    if (table.isEmpty())
        return QString();
    const QSqlRecord rec = columnsRecord();
    const QSqlDriver *driver = database().driver();

    // Output names and how often each occurs.
    QHash<QString, int> counts;
    QVector<QString> names(rec.count());
    // First pass: the output name each column will carry, so clashes can be counted. A relation's
    // display column takes the related table's own spelling when it matches case-insensitively.
    for (int i = 0; i < rec.count(); ++i) {
        const SqlRelation rel = relation(i);
        QString name;
        if (rel.isValid()) {
            name = stripped(driver, rel.displayColumn(), QSqlDriver::FieldName);
            const QSqlRecord related = database().record(rel.tableName());
            for (int f = 0; f < related.count(); ++f) {
                if (related.fieldName(f).compare(name, Qt::CaseInsensitive) == 0) {
                    name = related.fieldName(f);
                    break;
                }
            }
        } else {
            name = rec.fieldName(i);
        }
        counts[name] += 1;
        names[i] = name;
    }

    QString list;
    QString joins;
    for (int j = 0; j < rec.count(); ++j) {
        const SqlRelation rel = relation(j);
        const QString escapedField = driver
            ? driver->escapeIdentifier(rec.fieldName(j), QSqlDriver::FieldName)
            : rec.fieldName(j);
        if (rel.isValid()) {
            const QString alias = QStringLiteral("relTblAl_") + QString::number(j);
            if (!list.isEmpty())
                list += QStringLiteral(", ");
            list += alias + QLatin1Char('.') + rel.displayColumn();
            int &count = counts[names[j]];
            // Clashing relation outputs get an alias, counting down. With two relations both
            // showing TEN from LOAI and NHOM, the first gets AS LOAI_TEN_2; the second, with the
            // count now 1, keeps the plain name.
            if (count > 1) {
                list += QStringLiteral(" AS %1_%2_%3")
                            .arg(stripped(driver, tablePart(rel.tableName()), QSqlDriver::TableName),
                                 stripped(driver, rel.displayColumn(), QSqlDriver::FieldName))
                            .arg(count);
                --count;
            }
            switch (rel.getJoinKind()) {
            case SqlRelation::LEFT:  joins += QStringLiteral(" LEFT JOIN "); break;
            case SqlRelation::RIGHT: joins += QStringLiteral(" RIGHT JOIN "); break;
            case SqlRelation::INNER: joins += QStringLiteral(" INNER JOIN "); break;
            case SqlRelation::OUTER: joins += QStringLiteral(" FULL OUTER JOIN "); break;
            // A join kind outside the four values gives a plain JOIN.
            default:                 joins += QStringLiteral(" JOIN "); break;
            }
            // Joins the table's own column, escaped by the driver, to the related key. E.g. table
            // T, column F at position 2 and key ID give " LEFT JOIN LOAI relTblAl_2 ON T.F =
            // relTblAl_2.ID".
            joins += rel.tableName() + QLatin1Char(' ') + alias + QStringLiteral(" ON ") + table
                     + QLatin1Char('.') + escapedField + QStringLiteral(" = ") + alias
                     + QLatin1Char('.') + rel.indexColumn();
        } else {
            if (!list.isEmpty())
                list += QStringLiteral(", ");
            list += table + QLatin1Char('.') + escapedField;
        }
    }
    // The related keys come after all table columns, e.g. ", relTblAl_2.ID AS LOAI_ID", so the
    // first outputs keep the table's column order.
    for (int j = 0; j < rec.count(); ++j) {
        const SqlRelation rel = relation(j);
        if (!rel.isValid())
            continue;
        list += QStringLiteral(", relTblAl_") + QString::number(j) + QLatin1Char('.')
                + rel.indexColumn()
                + QStringLiteral(" AS %1_%2").arg(tablePart(rel.tableName()), rel.indexColumn());
    }
    if (!extraColumns.isEmpty())
        list += extraColumns + QLatin1Char(' ');
    // A table without columns and without extra expressions gives no statement.
    if (list.isEmpty())
        return QString();

    QString stmt = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table + joins;
    const QString where = filter();
    // The filter stays in parentheses as one condition ahead of GROUP BY and ORDER BY.
    if (!where.isEmpty())
        stmt += QStringLiteral(" WHERE (") + where + QStringLiteral(") ");
    stmt += groupBy;
    const QString order = orderByClause();
    if (!order.isEmpty())
        stmt += QLatin1Char(' ') + order;
    return stmt;
}

QString SqlRelationalTableModel::orderByClause() const
{
    // A sort column with a valid relation sorts by the joined display text through its alias;
    // other columns fall back to Qt's clause.
    if (sortColumn >= 0 && sortColumn < relations.size()) {
        const SqlRelation rel = relations.at(sortColumn).relation;
        if (rel.isValid())
            return QStringLiteral("ORDER BY relTblAl_") + QString::number(sortColumn)
                   + QLatin1Char('.') + rel.displayColumn()
                   + (sortOrder == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return QSqlTableModel::orderByClause();
}

QSqlRecord SqlRelationalTableModel::toTableRecord(const QSqlRecord &values) const
{
    // The select list holds one output per table column, in the table's
    // order, before the related keys and extra expressions.
    QSqlRecord table = columnsRecord();
    if (table.isEmpty())
        return values;
    // Values are taken by position; table columns with no value are marked not generated, so the
    // write leaves them out.
    for (int i = 0; i < table.count(); ++i) {
        if (i < values.count()) {
            table.setValue(i, values.value(i));
            table.setGenerated(i, values.isGenerated(i));
        } else {
            table.setGenerated(i, false);
        }
    }
    return table;
}

bool SqlRelationalTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    return QSqlTableModel::updateRowInTable(row, toTableRecord(values));
}

bool SqlRelationalTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    // When Sql::isStatementReset holds, the record goes to the base insert unmapped.
    if (Sql::isStatementReset(values))
        return QSqlTableModel::insertRowIntoTable(values);
    return QSqlTableModel::insertRowIntoTable(toTableRecord(values));
}

void SqlRelationalTableModel::setQuery(const QSqlQuery &query)
{
    // Logs the statement text of every query set on the model.
    qDebug() << "Last query " << query.lastQuery();
    QSqlTableModel::setQuery(query);
}
