#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

class DQIndexSpec;
class DQModel;
class DQModelMetaInfo;
class DQSqlExecutorPriv;
class DQSqlStatement;

// Runs the generator's statement text on the database. Copies share one
// private part (explicit sharing).
class DQSqlExecutor
{
public:
    explicit DQSqlExecutor(DQSqlStatement *statement = nullptr);
    DQSqlExecutor(const DQSqlExecutor &other);
    DQSqlExecutor &operator=(const DQSqlExecutor &other);
    ~DQSqlExecutor();

    // Takes ownership; the generator replaced is deleted.
    void setStatement(DQSqlStatement *statement);
    DQSqlStatement *statement() const;

    void setDatabase(const QSqlDatabase &db);
    QSqlDatabase database() const;
    QSqlQuery query() const;

    void setLastQuery(const QSqlQuery &query);
    QSqlQuery lastQuery() const;

    bool insertInto(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, bool updateId = false);
    bool update(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, const QString &where);
    // The same, with extra values bound for placeholders inside the where text.
    bool update(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, const QString &where,
                const QMap<QString, QVariant> &whereValues);

    bool createTableIfNotExists(DQModelMetaInfo *info);
    bool dropTable(DQModelMetaInfo *info);
    bool createIndexIfNotExists(const DQIndexSpec &spec);
    bool dropIndexIfExists(const QString &name);
    bool exists(DQModelMetaInfo *info);

    // The text of the last failure that never reached the database (no
    // generator, no open database); empty otherwise.
    QString lastError() const;

private:
    bool ready(const char *operation);

    QExplicitlySharedDataPointer<DQSqlExecutorPriv> d;
};
