/*
 * Builds and runs SELECT and DELETE statements for one record class. DQSqlWhere turns a DQWhere
 * tree into SQL text with numbered named placeholders plus a map of their values. DQQuery is
 * implicitly shared: filter, limit, select and orderBy each return a changed copy. exec() and
 * remove() ask the connection's DQSqlStatement for the text, which reads the query's settings
 * through DQQueryView, and then run it through execCached with the where's values bound. Rows are
 * read with next(), value() and recordTo(), which matches columns to record fields by name;
 * loadFirst, count, call and toList are built on exec().
 */
#include "dqquery.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>

#include "dqabstractmodel.h"
#include "dqmodelmetainfo.h"
#include "dqreconnect.h"
#include "dqsqlexecutor.h"
#include "dqsqlstatement.h"
#include "dqstatementcache.h"
#include "dqwriteguard.h"

// ---------------------------------------------------------------- DQSqlWhere

class DQSqlWherePriv : public QSharedData
{
public:
    QString text;
    QMap<QString, QVariant> values;
    int nextArg = 0;
    // True only for a default-built where; one built from a DQWhere is never null, even when its
    // text is empty.
    bool null = true;

    QString bind(const QVariant &value)
    {
        // One counter for the whole where gives each value its own name: the first is :arg0, the
        // next :arg1.
        const QString name = QStringLiteral(":arg%1").arg(nextArg++);
        values.insert(name, value);
        return name;
    }

    QString whereText(const DQWhere &where)
    {
        // A bare field is written as its own text and binds nothing.
        if (where.isField())
            return where.toString();
        // The left operand first, so placeholders number from left to right.
        const QString left = operandText(where.left());
        const QString right = operandText(where.right());
        return QStringLiteral("%1 %2 %3").arg(left, where.op(), right);
    }

    QString operandText(const QVariant &operand)
    {
        const int type = operand.userType();
        // A nested where is put in parentheses unless it is a bare field.
        if (type == DQWhere::whereTypeId()) {
            const DQWhere inner = operand.value<DQWhere>();
            if (inner.isField())
                return inner.toString();
            return QStringLiteral("(%1)").arg(whereText(inner));
        }
        if (type == DQWhere::fieldTypeId())
            return operand.value<DQWhereFieldPriv>().text();
        if (type == DQWhere::dataTypeId()) {
            const DQWhereDataPriv data = operand.value<DQWhereDataPriv>();
            const QList<QVariant> list = data.list();
            if (data.type() == DQWhereDataPriv::List) {
                QStringList names;
                for (const QVariant &v : list)
                    names << bind(v);
                // A list binds one placeholder per item: three values give "(:arg0,:arg1,:arg2)".
                return QStringLiteral("(%1)").arg(names.join(QLatin1Char(',')));
            }
            if (data.type() == DQWhereDataPriv::Range) {
                const QString low = bind(list.value(0));
                const QString high = bind(list.value(1));
                // A range binds its first two items as ":argN and :argN+1"; a missing item is
                // bound as an invalid QVariant.
                return QStringLiteral("%1 and %2").arg(low, high);
            }
            qWarning("DQWhereDataPriv - Unsupported type");
            return QString();
        }
        // Any other operand is a plain value and is bound as a placeholder.
        return bind(operand);
    }
};

DQSqlWhere::DQSqlWhere()
    : d(new DQSqlWherePriv)
{
}

DQSqlWhere::DQSqlWhere(const DQWhere &where)
    : d(new DQSqlWherePriv)
{
    // A null DQWhere leaves the text empty but still marks the where as given.
    if (!where.isNull())
        d->text = d->whereText(where);
    d->null = false;
}

DQSqlWhere::DQSqlWhere(const DQSqlWhere &other) = default;
DQSqlWhere &DQSqlWhere::operator=(const DQSqlWhere &other) = default;
DQSqlWhere::~DQSqlWhere() = default;

QString DQSqlWhere::sql() const
{
    return d->text;
}

QMap<QString, QVariant> DQSqlWhere::bindValues() const
{
    return d->values;
}

bool DQSqlWhere::isNull() const
{
    return d->null;
}

// ------------------------------------------------------------------- DQQuery

class DQQueryPriv : public QSharedData
{
public:
    DQConnection connection;
    QString func;
    DQModelMetaInfo *metaInfo = nullptr;
    int limit = -1;
    QSqlQuery query{nullptr};
    // Keeps the cached statement behind query this query's own while its rows
    // may still be read.
    std::shared_ptr<DQStatementLease> lease;
    DQSqlWhere where;
    QStringList fields;
    QStringList orderBy;
};

namespace {

// The record layer opens no window: it logs, and the application core routes
// the notice to the user (see core/notifier.cpp).
void showColumnNotFound(const QString &title, const QString &text)
{
    qWarning().noquote() << title << ":" << text;
}

DQQuery::ColumnNotFoundHandler &columnNotFoundHandler()
{
    // Static, so one handler serves every query in the process; showColumnNotFound until replaced.
    static DQQuery::ColumnNotFoundHandler handler = showColumnNotFound;
    return handler;
}

} // namespace

DQQuery::DQQuery()
    : d(new DQQueryPriv)
{
    d->connection = DQConnection::defaultConnection();
}

DQQuery::DQQuery(const DQConnection &connection)
    : d(new DQQueryPriv)
{
    d->connection = connection;
}

DQQuery::DQQuery(const DQQuery &other) = default;
DQQuery &DQQuery::operator=(const DQQuery &other) = default;
DQQuery::~DQQuery() = default;

DQQuery DQQuery::filter(const DQWhere &where) const
{
    // Writing through copy.d detaches the copy's data, so the query this was called on keeps its
    // own settings.
    DQQuery copy(*this);
    copy.d->where = DQSqlWhere(where);
    return copy;
}

DQQuery DQQuery::limit(int n) const
{
    DQQuery copy(*this);
    copy.d->limit = n;
    return copy;
}

DQQuery DQQuery::select(const QStringList &fields) const
{
    DQQuery copy(*this);
    copy.d->fields = fields;
    return copy;
}

DQQuery DQQuery::select(const QString &field) const
{
    return select(QStringList(field));
}

DQQuery DQQuery::orderBy(const QStringList &fields) const
{
    DQQuery copy(*this);
    copy.d->orderBy = fields;
    return copy;
}

DQQuery DQQuery::orderBy(const QString &field) const
{
    return orderBy(QStringList(field));
}

void DQQuery::setModel(DQModelMetaInfo *metaInfo)
{
    d->metaInfo = metaInfo;
}

void DQQuery::setConnection(const DQConnection &connection)
{
    d->connection = connection;
}

void DQQuery::reset()
{
    // Keeps the connection and record class but drops where, limit, fields, order, function, rows
    // and lease.
    DQQueryPriv *fresh = new DQQueryPriv;
    fresh->connection = d->connection;
    fresh->metaInfo = d->metaInfo;
    d = fresh;
}

namespace {

// Prepares and runs a statement of the query's connection; false when the
// layer has no generator, no open database or no record class.
bool runStatement(DQQueryPriv *p, const DQQuery &self, bool isDelete)
{
    DQSqlStatement *statement = p->connection.sql().statement();
    // On refusal the old rows and lease are dropped, so next() cannot read results left over from
    // an earlier run.
    if (!statement || !p->connection.isReady() || !p->metaInfo) {
        qWarning().noquote() << (p->metaInfo ? dqNotConnectedError()
                                             : QStringLiteral("DQQuery - no record class set"));
        p->query = QSqlQuery(nullptr);
        p->lease.reset();
        return false;
    }
    // A table of a versioned document is deleted from only under its claim.
    QSqlError refused;
    // Only deletes are checked by the write guard. A refusal is stored as the query's error and as
    // the connection's last query, so callers can read the reason.
    if (isDelete && !DQWriteGuard::allowsWrite(p->connection.sql().database(), p->metaInfo->tableName(), &refused)) {
        p->query = QSqlQuery(p->connection.sql().database());
        DQReconnect::setQueryError(p->query, refused);
        p->lease.reset();
        p->connection.setLastQuery(p->query);
        return false;
    }
    const QString text = isDelete ? statement->deleteFrom(self) : statement->select(self);
    const QMap<QString, QVariant> values = p->where.bindValues();
    // The statement this query read before is free for others from here.
    p->query = QSqlQuery(nullptr);
    p->lease.reset();
    const bool ok = p->connection.sql().execCached(
        text,
        [&values](QSqlQuery &q) {
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                q.bindValue(it.key(), it.value(), QSql::In);
        },
        &p->query, &p->lease, !isDelete);
    p->connection.setLastQuery(p->query);
    return ok;
}

} // namespace

bool DQQuery::exec()
{
    // Detaching first means copies of this query keep their own results when this one runs.
    d.detach();
    const bool ok = runStatement(d.data(), *this, false);
    // Failures that ran no text at all are logged only by runStatement.
    if (!ok && !d->query.lastQuery().isEmpty())
        qWarning().noquote() << QStringLiteral("Failed : %1").arg(d->query.executedQuery());
    return ok;
}

bool DQQuery::next()
{
    return d->query.next();
}

QSqlQuery DQQuery::query() const
{
    return d->query;
}

QVariant DQQuery::value() const
{
    return d->query.value(0);
}

bool DQQuery::recordTo(DQAbstractModel *model)
{
    const QSqlRecord row = d->query.record();
    const int columns = row.count();
    // A row without columns writes nothing and counts as success.
    if (columns == 0)
        return true;
    bool ok = true;
    for (int i = 0; i < columns; ++i) {
        const QString name = row.fieldName(i);
        const QVariant value = d->query.value(i);
        // A column the record class does not know, or any column when no class is set, goes to the
        // handler and makes the result false; the remaining columns are still copied.
        if (d->metaInfo && d->metaInfo->setValue(model, name, value))
            continue;
        ok = false;
        const QString table = d->metaInfo ? d->metaInfo->tableName() : QString();
        columnNotFoundHandler()(QStringLiteral("Column not found table ") + table,
                                QStringLiteral("Can't record to field ") + name + QStringLiteral(" value: ")
                                    + value.toString());
    }
    return ok;
}

bool DQQuery::loadFirst(DQAbstractModel *model)
{
    // The limit stays on this query after the call.
    d->limit = 1;
    if (!exec() || !next())
        return false;
    return recordTo(model);
}

int DQQuery::count()
{
    d->func = QStringLiteral("count");
    // A failed run and a missing row both give 0, the same as an empty table.
    if (!exec() || !next())
        return 0;
    return value().toInt();
}

QVariant DQQuery::call(const QString &function, const QStringList &fields)
{
    d->func = function;
    // This replaces any fields chosen earlier with select().
    d->fields = fields;
    if (!exec() || !next())
        return QVariant();
    return value();
}

QVariant DQQuery::call(const QString &function, const QString &field)
{
    return call(function, QStringList(field));
}

bool DQQuery::remove()
{
    d.detach();
    return runStatement(d.data(), *this, true);
}

DQSharedList DQQuery::toList()
{
    DQSharedList list;
    list.setMetaInfo(d->metaInfo);
    if (!exec())
        return list;
    while (next()) {
        // exec() has already refused a query without a record class, so metaInfo is set here;
        // column errors from recordTo are not reported in the list.
        DQAbstractModel *record = d->metaInfo->create();
        recordTo(record);
        list.append(record);
    }
    return list;
}

void DQQuery::setColumnNotFoundHandler(const ColumnNotFoundHandler &handler)
{
    // An empty handler restores the default logging handler.
    columnNotFoundHandler() = handler ? handler : ColumnNotFoundHandler(showColumnNotFound);
}

// --------------------------------------------------------------- DQQueryView

DQQueryView::DQQueryView()
    : d(new DQQueryPriv)
{
}

DQQueryView::DQQueryView(const DQQueryView &other) = default;
DQQueryView &DQQueryView::operator=(const DQQueryView &other) = default;

DQQueryView &DQQueryView::operator=(const DQQuery &query)
{
    // The view shares the query's data and reads it only through constData, so it never causes a
    // detach.
    d = query.d;
    return *this;
}

DQQueryView::~DQQueryView() = default;

QString DQQueryView::func() const { return d.constData()->func; }
int DQQueryView::limit() const { return d.constData()->limit; }
DQModelMetaInfo *DQQueryView::metaInfo() const { return d.constData()->metaInfo; }
DQSqlWhere DQQueryView::sqlWhere() const { return d.constData()->where; }
QStringList DQQueryView::fields() const { return d.constData()->fields; }
QStringList DQQueryView::orderBy() const { return d.constData()->orderBy; }
