#pragma once

#include <QMap>
#include <QSharedDataPointer>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "dqconnection.h"
#include "dqsharedlist.h"
#include "dqwhere.h"

class DQAbstractModel;
class DQModelMetaInfo;
class DQQueryPriv;
class DQSqlWherePriv;

// A compiled where: SQL text with ":argN" placeholders and the bound values.
class DQSqlWhere
{
public:
    DQSqlWhere();
    explicit DQSqlWhere(const DQWhere &where);
    DQSqlWhere(const DQSqlWhere &other);
    DQSqlWhere &operator=(const DQSqlWhere &other);
    ~DQSqlWhere();

    QString sql() const;
    QMap<QString, QVariant> bindValues() const;
    bool isNull() const;

private:
    QSharedDataPointer<DQSqlWherePriv> d;
};

// Reads the rows of one record class's table into records, or deletes them.
// Implicitly shared; filter/limit/select/orderBy return changed copies.
class DQQuery
{
public:
    DQQuery();
    explicit DQQuery(const DQConnection &connection);
    DQQuery(const DQQuery &other);
    DQQuery &operator=(const DQQuery &other);
    ~DQQuery();

    DQQuery filter(const DQWhere &where) const;
    DQQuery limit(int n) const;
    DQQuery select(const QStringList &fields) const;
    DQQuery select(const QString &field) const;
    DQQuery orderBy(const QStringList &fields) const;
    DQQuery orderBy(const QString &field) const;

    void setModel(DQModelMetaInfo *metaInfo);
    void setConnection(const DQConnection &connection);
    void reset();

    bool exec();
    bool next();
    QSqlQuery query() const;
    QVariant value() const;
    // Copies the current row into the record by column name; false when any
    // column had no field (the other columns are still copied).
    bool recordTo(DQAbstractModel *model);
    bool loadFirst(DQAbstractModel *model);
    int count();
    QVariant call(const QString &function, const QStringList &fields);
    QVariant call(const QString &function, const QString &field);
    bool remove();
    DQSharedList toList();

    // Reports a result column that has no field in the record. By default a
    // warning in the log; the application core installs one that tells the
    // user through its notifier, tests install their own.
    typedef std::function<void(const QString &title, const QString &text)> ColumnNotFoundHandler;
    static void setColumnNotFoundHandler(const ColumnNotFoundHandler &handler);

private:
    friend class DQQueryView;
    QSharedDataPointer<DQQueryPriv> d;
};

// Read access to a query for the statement generator.
class DQQueryView
{
public:
    DQQueryView();
    DQQueryView(const DQQueryView &other);
    DQQueryView &operator=(const DQQueryView &other);
    DQQueryView &operator=(const DQQuery &query);
    ~DQQueryView();

    QString func() const;
    int limit() const;
    DQModelMetaInfo *metaInfo() const;
    DQSqlWhere sqlWhere() const;
    QStringList fields() const;
    QStringList orderBy() const;

private:
    QSharedDataPointer<DQQueryPriv> d;
};
