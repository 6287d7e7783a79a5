/*
 * Builds SQL text from model meta info and query views. Data statements name each value by a
 * ":field" placeholder that DQSqlExecutor binds later, while schema statements write names, types
 * and constraints straight into the text. select and deleteFrom copy the DQQuery into a
 * DQQueryView and join the pieces returned by the overridable builders with single spaces.
 * DQSqliteStatement supplies the CREATE TABLE text.
 */
#include "dqsqlstatement.h"

#include <QDebug>

#include "dqfieldinfo.h"
#include "dqindex.h"
#include "dqmodelmetainfo.h"
#include "dqquery.h"

DQSqlStatement::~DQSqlStatement() = default;

QString DQSqlStatement::createTable(DQModelMetaInfo *info) const
{
    // createTable always yields the IF NOT EXISTS form, so running it on an existing table changes
    // nothing.
    return createTableIfNotExists(info);
}

QString DQSqlStatement::dropTable(DQModelMetaInfo *info) const
{
    return QStringLiteral("drop table %1;").arg(info->tableName());
}

QString DQSqlStatement::createIndexIfNotExists(const DQIndexSpec &spec) const
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 on %2 (%3);")
        .arg(spec.name())
        .arg(spec.metaInfo() ? spec.metaInfo()->tableName() : QString())
        .arg(spec.columns().join(QLatin1Char(',')));
}

QString DQSqlStatement::dropIndexIfExists(const QString &name) const
{
    return QStringLiteral("DROP INDEX IF EXISTS %1;").arg(name);
}

QString DQSqlStatement::insertInto(DQModelMetaInfo *info, const QStringList &fields) const
{
    return insertStatement(info, QStringLiteral("INSERT"), fields);
}

QString DQSqlStatement::update(DQModelMetaInfo *info, const QStringList &fields, const QString &where) const
{
    return updateStatement(info, fields, where);
}

// Example: fields [a,b], table t, orderBy [a] and limit 10 give "SELECT ALL a,b FROM t ORDER BY a
// LIMIT 10 ;".
QString DQSqlStatement::select(const DQQuery &query) const
{
    DQQueryView view;
    view = query;
    QStringList parts;
    parts << selectCore(view);
    if (!view.orderBy().isEmpty())
        parts << orderBy(view);
    // The offset passed is 0, so OFFSET never appears here; a limit of 0 or less adds no LIMIT.
    if (view.limit() > 0)
        parts << limitAndOffset(view.limit(), 0);
    parts << QStringLiteral(";");
    return parts.join(QLatin1Char(' '));
}

QString DQSqlStatement::deleteFrom(const DQQuery &query) const
{
    DQQueryView view;
    view = query;
    QStringList parts;
    parts << QStringLiteral("DELETE FROM %1").arg(view.metaInfo() ? view.metaInfo()->tableName() : QString());
    const DQSqlWhere where = view.sqlWhere();
    // A null where adds no WHERE clause, so the delete covers every row of the table, up to the
    // limit.
    if (!where.isNull())
        parts << QStringLiteral("WHERE %1").arg(where.sql());
    if (view.limit() > 0)
        parts << limitAndOffset(view.limit(), 0);
    parts << QStringLiteral(";");
    return parts.join(QLatin1Char(' '));
}

// Only QString and QChar values are quoted, through dqQuoteString with trim as given; numbers,
// dates and other types are written unquoted through QVariant::toString.
QString DQSqlStatement::formatValue(const QVariant &value, bool trim) const
{
    const int type = value.userType();
    if (type == QMetaType::QString || type == QMetaType::QChar) {
        return dqQuoteString(value.toString(), trim);
    }
    return value.toString();
}

QString DQSqlStatement::insertStatement(DQModelMetaInfo *info, const QString &verb, const QStringList &fields) const
{
    QStringList placeholders;
    for (const QString &field : fields)
        placeholders << QLatin1Char(':') + field;
    // The verb goes into %4: fields [name,age] of table t give "INSERT INTO t (name,age) values
    // (:name,:age);".
    return QStringLiteral("%4 INTO %1 (%2) values (%3);")
        .arg(info->tableName(), fields.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')), verb);
}

QString DQSqlStatement::updateStatement(DQModelMetaInfo *info, const QStringList &fields, const QString &where) const
{
    QStringList assignments;
    for (const QString &field : fields)
        assignments << field + QStringLiteral("=:") + field;
    // where is inserted as given: fields [name] with where "id=:id" give "UPDATE t SET name=:name
    // where id=:id;".
    return QStringLiteral("UPDATE %1 SET %2 where %3;")
        .arg(info->tableName(), assignments.join(QLatin1Char(',')), where);
}

QString DQSqlStatement::selectCore(const DQQueryView &view) const
{
    QStringList parts;
    parts << QStringLiteral("SELECT %1 %2 FROM %3")
                 .arg(QStringLiteral("ALL"))
                 .arg(selectResultColumn(view))
                 .arg(view.metaInfo() ? view.metaInfo()->tableName() : QString());
    const DQSqlWhere where = view.sqlWhere();
    if (!where.isNull())
        parts << QStringLiteral("WHERE %1").arg(where.sql());
    return parts.join(QLatin1Char(' '));
}

QString DQSqlStatement::selectResultColumn(const DQQueryView &view) const
{
    // With no fields every column is selected, and a func wraps the list, so func "count" with no
    // fields gives "count(*)".
    QString columns = view.fields().join(QLatin1Char(','));
    if (columns.isEmpty())
        columns = QStringLiteral("*");
    if (!view.func().isEmpty())
        columns = QStringLiteral("%1(%2)").arg(view.func(), columns);
    return columns;
}

QString DQSqlStatement::limitAndOffset(int limit, int offset) const
{
    QStringList parts;
    parts << QStringLiteral("LIMIT %1").arg(limit);
    // An offset of 0 or less adds no OFFSET clause.
    if (offset > 0)
        parts << QStringLiteral("OFFSET %1").arg(offset);
    return parts.join(QLatin1Char(' '));
}

QString DQSqlStatement::orderBy(const DQQueryView &view) const
{
    QStringList parts;
    parts << QStringLiteral("ORDER BY") << view.orderBy().join(QLatin1Char(','));
    return parts.join(QLatin1Char(' '));
}

// Any other type gets a null QString, and createTableIfNotExists tests isNull to skip such
// columns.
QString DQSqlStatement::columnTypeName(int type)
{
    switch (type) {
    case QMetaType::Bool:
        return QStringLiteral("BOOLEAN");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("INTEGER");
    case QMetaType::Double:
        return QStringLiteral("DOUBLE");
    case QMetaType::QString:
    case QMetaType::QStringList:
        return QStringLiteral("TEXT");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB");
    case QMetaType::QDate:
        return QStringLiteral("DATE");
    case QMetaType::QDateTime:
        return QStringLiteral("DATETIME");
    default:
        return QString();
    }
}

QString DQSqlStatement::columnConstraint(const DQColumnClause &clause)
{
    QStringList parts;
    // Constraints are written in a fixed order: NOT NULL, UNIQUE, DEFAULT, then PRIMARY KEY
    // AUTOINCREMENT. The default value's text is inserted unquoted.
    if (clause.testFlag(DQColumnClause::NotNull))
        parts << QStringLiteral("NOT NULL");
    if (clause.testFlag(DQColumnClause::Unique))
        parts << QStringLiteral("UNIQUE");
    if (clause.testFlag(DQColumnClause::DefaultValue))
        parts << QStringLiteral("DEFAULT %1 ").arg(clause.flag(DQColumnClause::DefaultValue).toString());
    if (clause.testFlag(DQColumnClause::PrimaryKey))
        parts << QStringLiteral("PRIMARY KEY AUTOINCREMENT");
    return parts.join(QLatin1Char(' '));
}

QString DQSqlStatement::existsStatement(DQModelMetaInfo *info)
{
    // Reads SQLite's catalog, which is why DQSqlExecutor::exists accepts only the QSQLITE driver.
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' and name ='%1'").arg(info->tableName());
}

DQSqliteStatement::~DQSqliteStatement() = default;

QString DQSqliteStatement::driverName() const
{
    return QStringLiteral("SQLITE");
}

QString DQSqliteStatement::createTableIfNotExists(DQModelMetaInfo *info) const
{
    QStringList lines;
    const QString table = info->tableName();
    // Writes one line per field whose type has a column type name; any other field is reported and
    // left out of the table.
    for (int i = 0; i < info->size(); ++i) {
        const DQFieldInfo &field = info->at(i);
        const QString type = columnTypeName(field.type);
        if (type.isNull()) {
            qWarning().noquote() << QStringLiteral("%1::%3 - DQField<%2> is not supported yet")
                                        .arg(table, QString::fromLatin1(QVariant::typeToName(field.type)), field.name);
            continue;
        }
        lines << QStringLiteral("%1 %2 %3").arg(field.name).arg(type).arg(columnConstraint(field.clause));
    }
    const QList<DQFieldInfo> foreignKeys = info->foreignKeyList();
    for (const DQFieldInfo &field : foreignKeys) {
        // The foreign-key flag carries the target's meta info as a void pointer, and the key
        // always references that table's id column; with no target, the table name is empty.
        auto *target = static_cast<DQModelMetaInfo *>(field.clause.flag(DQColumnClause::ForeignKey).value<void *>());
        lines << QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(id)").arg(field.name, target ? target->tableName() : QString());
    }
    const QString head = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ").arg(table);
    // The lines are joined with ",\n" inside the parentheses, for example "CREATE TABLE IF NOT
    // EXISTS t  (\nid INTEGER PRIMARY KEY AUTOINCREMENT\n);".
    return QStringLiteral("%1 (\n%2\n);").arg(head).arg(lines.join(QStringLiteral(",\n")));
}
