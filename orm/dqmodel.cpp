/*
 * Implements the base record. save() inserts the non-null fields. The update forms write the
 * non-null fields other than the key under a key or DQWhere condition. load() reads the first
 * matching row and remove() deletes all matching rows. Each operation needs the class's meta
 * information and a ready connection, records the executed query as the connection's last query,
 * and puts a message in error on failure. action and where let runAutoCRUD() run one of these
 * operations later.
 */
#include "dqmodel.h"

#include <QDebug>
#include <QSqlError>

#include "dqquery.h"
#include "dqreconnect.h"
#include "dqsqlexecutor.h"

namespace {

// Placeholder of the key in an update by key text; no column is named so.
const QString kKeyPlaceholder = QStringLiteral(":__key");

QString noMetaInfoError()
{
    return QStringLiteral("The record class has no meta information");
}

} // namespace

// The prefix that load() puts before the condition text when no row matches.
QString dqNoRowError()
{
    return QStringLiteral("return no result, check where clause ");
}

DQModel::DQModel()
    : id(QStringLiteral("id"))
    , m_connection(DQConnection::defaultConnection())
    , m_action(NoAction)
{
}

DQModel::DQModel(const DQConnection &connection)
    : id(QStringLiteral("id"))
    , m_connection(connection)
    , m_action(NoAction)
{
}

DQModel::~DQModel() = default;

QList<DQFieldInfo> DQModel::fieldList()
{
    QList<DQFieldInfo> result;
    // The base list names only the key column, reached through the member id.
    result << DQFieldInfo(QStringLiteral("id"), &DQModel::id);
    return result;
}

DQModelMetaInfo *DQModel::metaInfo() const
{
    // A plain DQModel has no meta information, so its save, update, load and remove fail with the
    // no-meta-information message.
    return nullptr;
}

bool DQModel::save()
{
    if (!clean()) {
        qDebug() << "model not clean";
        return false;
    }
    DQModelMetaInfo *info = metaInfo();
    if (!info) {
        error = noMetaInfoError();
        return false;
    }
    if (!m_connection.isReady()) {
        error = dqNotConnectedError();
        return false;
    }
    QStringList fields;
    const QStringList names = info->fieldNameList();
    for (const QString &name : names) {
        // Null fields are left out of the insert, so the database fills those columns itself; the
        // key is included when it is set.
        if (!info->value(this, name, false).isNull())
            fields << name;
    }
    // MySQL would accept "INSERT INTO T () values ()" and add a blank row.
    if (fields.isEmpty()) {
        error = QStringLiteral("No field to insert into %1: every field is null").arg(info->tableName());
        return false;
    }
    DQSqlExecutor sql = m_connection.sql();
    const bool ok = sql.insertInto(info, this, fields, false);
    // The query is recorded whether or not it succeeded, and error is read from that recorded
    // query.
    m_connection.setLastQuery(sql.lastQuery());
    if (!ok)
        error = DQReconnect::userText(m_connection.lastQuery().lastError());
    return ok;
}

void DQModel::setPrimaryKeyName(const QString &name)
{
    id.setName(name);
}

QString DQModel::tableName() const
{
    return QString();
}

bool DQModel::update(const QString &key)
{
    return runKeyUpdate(key, nullptr);
}

bool DQModel::update(const DQWhere &where)
{
    const DQSqlWhere compiled(where);
    return runUpdate(compiled.sql(), compiled.bindValues());
}

bool DQModel::updateColumns(const QString &key, const QStringList &columns)
{
    return runKeyUpdate(key, &columns);
}

bool DQModel::runKeyUpdate(const QString &key, const QStringList *only)
{
    QMap<QString, QVariant> values;
    values.insert(kKeyPlaceholder, key);
    // For the key column id this gives "id=:__key", with the key text bound to the placeholder
    // rather than written into the SQL.
    return runUpdate(QStringLiteral("%1=%2").arg(id.name(), kKeyPlaceholder), values, only);
}

bool DQModel::runUpdate(const QString &whereText, const QMap<QString, QVariant> &whereValues,
                        const QStringList *only)
{
    if (!clean()) {
        qDebug() << "model not clean";
        return false;
    }
    DQModelMetaInfo *info = metaInfo();
    if (!info) {
        error = noMetaInfoError();
        return false;
    }
    if (!m_connection.isReady()) {
        error = dqNotConnectedError();
        return false;
    }
    const QString keyName = id.name();
    QStringList fields;
    // With a column list only those columns are candidates; without one, every field of the class
    // is. In both cases the key and null fields are skipped.
    const QStringList names = only ? *only : info->fieldNameList();
    for (const QString &name : names) {
        if (name != keyName && !info->value(this, name, false).isNull())
            fields << name;
    }
    // A column list that leaves nothing to write counts as success without touching the database.
    // Without a list, an empty field set still goes to the executor.
    if (only && fields.isEmpty())
        return true;
    DQSqlExecutor sql = m_connection.sql();
    const bool ok = sql.update(info, this, fields, whereText, whereValues);
    m_connection.setLastQuery(sql.lastQuery());
    if (!ok)
        error = DQReconnect::userText(m_connection.lastQuery().lastError());
    return ok;
}

bool DQModel::load(const DQWhere &where)
{
    DQModelMetaInfo *info = metaInfo();
    if (!info || !m_connection.isReady()) {
        error = info ? dqNotConnectedError() : noMetaInfoError();
        // Every failed path clears id, so after a failure the record holds no key.
        id.clear();
        return false;
    }
    DQQuery query(m_connection);
    query.setModel(info);
    query = query.filter(where).limit(1);
    bool result = false;
    if (!query.exec()) {
        // On a failed execution, error holds the query text rather than the driver's message.
        error = query.query().lastQuery();
        id.clear();
    } else if (query.next()) {
        result = query.recordTo(this);
        if (!result)
            id.clear();
    } else {
        error = dqNoRowError() + where.toString();
        id.clear();
    }
    m_connection.setLastQuery(query.query());
    return result;
}

bool DQModel::load()
{
    // Reloads the row whose key equals the value currently in the key field.
    return load(DQWhere(id.name(), QStringLiteral("="), primaryKeyValue()));
}

bool DQModel::remove(const QVariant &key)
{
    return remove(DQWhere(id.name(), QStringLiteral(" = "), key));
}

bool DQModel::remove(const DQWhere &where)
{
    DQModelMetaInfo *info = metaInfo();
    if (!info || !m_connection.isReady()) {
        error = info ? dqNotConnectedError() : noMetaInfoError();
        qDebug().noquote() << error;
        return false;
    }
    DQQuery query(m_connection);
    query.setModel(info);
    query = query.filter(where);
    // Every row matching the condition is deleted, not only one; on success id is cleared.
    const bool ok = query.remove();
    if (ok) {
        id.clear();
    } else {
        error = DQReconnect::userText(query.query().lastError());
        qDebug().noquote() << error;
    }
    m_connection.setLastQuery(query.query());
    return ok;
}

bool DQModel::runAutoCRUD()
{
    // A null condition is refused for every action, Insert included, even though save() does not
    // use it.
    if (m_where.isNull()) {
        qDebug() << "Can't using autoCRUD with 'where isNull'";
        return false;
    }
    // The action goes back to NoAction only after success, so a failed action stays pending for
    // another call.
    switch (m_action) {
    case Remove:
        if (!remove(DQWhere(m_where)))
            return false;
        m_action = NoAction;
        return true;
    case Update:
        qDebug().noquote() << m_where.toString();
        if (!update(DQWhere(m_where)))
            return false;
        m_action = NoAction;
        return true;
    case Insert:
        if (!save())
            return false;
        m_action = NoAction;
        return true;
    case NoAction:
        return true;
    // Any value outside the four actions is logged and fails.
    default:
        qDebug() << "No action  ";
        return false;
    }
}

bool DQModel::clean()
{
    // The base check always passes; save and the update forms return false when it fails.
    return true;
}

DQSharedList DQModel::initialData()
{
    return DQSharedList();
}

QVariant DQModel::primaryKeyValue() const
{
    DQModelMetaInfo *info = metaInfo();
    if (!info)
        return QVariant();
    // The key is read through the meta information by the key column's name; the cast is needed
    // because value() takes a non-const record.
    return info->value(const_cast<DQModel *>(this), id.name(), false);
}

void DQModel::setPrimaryKeyValue(const QVariant &value)
{
    DQModelMetaInfo *info = metaInfo();
    if (!info || !info->setPrimaryKeyValue(this, id.name(), value))
        qDebug() << "Can't set primarykey value";
}

int DQModel::action() const
{
    return m_action;
}

void DQModel::setAction(int action)
{
    m_action = action;
}

DQWhere DQModel::where() const
{
    return m_where;
}

void DQModel::setWhere(const DQWhere &where)
{
    m_where = where;
}

DQConnection DQModel::connection() const
{
    return m_connection;
}

void DQModel::setConnection(const DQConnection &connection)
{
    m_connection = connection;
}
