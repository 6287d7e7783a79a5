/*
 * Declares the statement generator. Public builders such as insertInto, update, select and
 * createTable call virtual pieces (insertStatement, updateStatement, selectCore, orderBy,
 * limitAndOffset, createTableIfNotExists), so a subclass can change one clause by overriding one
 * method. A concrete generator must supply driverName and createTableIfNotExists, as
 * DQSqliteStatement does. Copying is deleted, so a generator lives behind a pointer, which
 * DQSqlExecutor::setStatement takes over.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "dqcolumnclause.h"

class DQIndexSpec;
class DQModelMetaInfo;
class DQQuery;
class DQQueryView;

// Builds the SQL text of the layer's statements; never touches the database
// and never puts a value into the text.
class DQSqlStatement
{
public:
    DQSqlStatement() = default;
    virtual ~DQSqlStatement();

    virtual QString driverName() const = 0;
    virtual QString createTable(DQModelMetaInfo *info) const;
    virtual QString dropTable(DQModelMetaInfo *info) const;
    virtual QString createIndexIfNotExists(const DQIndexSpec &spec) const;
    virtual QString dropIndexIfExists(const QString &name) const;
    virtual QString insertInto(DQModelMetaInfo *info, const QStringList &fields) const;
    virtual QString update(DQModelMetaInfo *info, const QStringList &fields, const QString &where) const;
    virtual QString select(const DQQuery &query) const;
    virtual QString deleteFrom(const DQQuery &query) const;
    virtual QString formatValue(const QVariant &value, bool trim = true) const;
    // createTable calls this, so every generator's table text comes from its override.
    virtual QString createTableIfNotExists(DQModelMetaInfo *info) const = 0;
    virtual QString insertStatement(DQModelMetaInfo *info, const QString &verb, const QStringList &fields) const;
    virtual QString updateStatement(DQModelMetaInfo *info, const QStringList &fields, const QString &where) const;
    virtual QString selectCore(const DQQueryView &view) const;
    virtual QString selectResultColumn(const DQQueryView &view) const;
    virtual QString limitAndOffset(int limit, int offset = 0) const;
    virtual QString orderBy(const DQQueryView &view) const;

    // columnTypeName returns a null QString for a type it does not map; createTableIfNotExists
    // skips fields of such types.
    static QString columnTypeName(int type);
    static QString columnConstraint(const DQColumnClause &clause);
    static QString existsStatement(DQModelMetaInfo *info);

private:
    DQSqlStatement(const DQSqlStatement &) = delete;
    DQSqlStatement &operator=(const DQSqlStatement &) = delete;
};

// The one concrete generator (its schema texts are SQLite's; the data
// statements are accepted by MySQL).
class DQSqliteStatement : public DQSqlStatement
{
public:
    DQSqliteStatement() = default;
    ~DQSqliteStatement() override;

    QString driverName() const override;
    QString createTableIfNotExists(DQModelMetaInfo *info) const override;
};
