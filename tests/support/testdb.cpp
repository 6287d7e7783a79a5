#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

namespace TestDb {

bool available()
{
    return qEnvironmentVariableIsSet("TORVO_DB_PORT");
}

QSqlDatabase open(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")));
    db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    db.setUserName(qEnvironmentVariable("TORVO_DB_USER"));
    db.setPassword(qEnvironmentVariable("TORVO_DB_PASS"));
    db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME"));
    if (!db.open())
        qWarning("test database: %s", qPrintable(db.lastError().text()));
    return db;
}

QString exec(const QStringList &statements, const QString &connectionName)
{
    QSqlQuery q(QSqlDatabase::database(connectionName));
    for (const QString &s : statements) {
        if (!q.exec(s))
            return s + QStringLiteral(": ") + q.lastError().text();
    }
    return QString();
}

QString clear(const QStringList &tables, const QString &connectionName)
{
    QStringList statements;
    for (const QString &t : tables)
        statements << QStringLiteral("DELETE FROM `%1`").arg(t);
    return exec(statements, connectionName);
}

} // namespace TestDb
