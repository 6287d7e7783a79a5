#include "testdb.h"

#include <dqreconnect.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtGlobal>

namespace TestDb {

namespace {

// The program's account, or with admin the tooling account that creates
// the test databases and changes their schema (the program's own account
// holds data rights only; without an admin account in the environment the
// program's is used for both).
void configure(QSqlDatabase &db, const QString &databaseName, bool admin = false)
{
    const bool hasAdmin = admin && qEnvironmentVariableIsSet("TORVO_DB_ADMIN_USER");
    db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")));
    db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    db.setUserName(qEnvironmentVariable(hasAdmin ? "TORVO_DB_ADMIN_USER" : "TORVO_DB_USER"));
    db.setPassword(qEnvironmentVariable(hasAdmin ? "TORVO_DB_ADMIN_PASS" : "TORVO_DB_PASS"));
    db.setDatabaseName(databaseName);
}

// Statements that change the schema (tables, columns, triggers), which only
// the tooling account may run.
bool changesSchema(const QString &statement)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER|RENAME|TRUNCATE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(statement).hasMatch();
}

// The tooling account's connection to the database of connectionName, kept
// open for the process. A schema change waits at most 30 s for a lock that
// the program's connection holds, instead of hanging the test.
QSqlDatabase adminConnection(const QString &connectionName)
{
    const QString databaseName = QSqlDatabase::database(connectionName, false).databaseName();
    const QString name = QStringLiteral("testdb_admin_") + databaseName;
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    configure(db, databaseName, true);
    if (!DQReconnect::open(db))
        qWarning("test database (schema account): %s", qPrintable(db.lastError().text()));
    else
        QSqlQuery(db).exec(QStringLiteral("SET SESSION lock_wait_timeout = 30"));
    return db;
}

// A digest of the database's shape: its tables and columns, indexes and
// triggers. A database a later process of the run finds with another shape
// than the schema gave it (a test renamed a table, dropped a trigger) is
// made anew.
QString shapeDigest(QSqlQuery &q, const QString &name, QString *error)
{
    q.prepare(QStringLiteral(
        "SELECT MD5(CONCAT_WS('#', "
        "(SELECT GROUP_CONCAT(CONCAT_WS(':', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
        "IFNULL(COLUMN_DEFAULT, '-'), EXTRA) ORDER BY TABLE_NAME, ORDINAL_POSITION SEPARATOR '|') "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ?), "
        "(SELECT GROUP_CONCAT(CONCAT_WS(':', TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE) "
        "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX SEPARATOR '|') "
        "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ?), "
        "(SELECT GROUP_CONCAT(CONCAT_WS(':', TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, "
        "MD5(ACTION_STATEMENT)) ORDER BY TRIGGER_NAME SEPARATOR '|') "
        "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ?)))"));
    for (int i = 0; i < 3; ++i)
        q.addBindValue(name);
    if (!q.exec() || !q.next()) {
        *error = QStringLiteral("shape of %1: %2").arg(name, q.lastError().text());
        return QString();
    }
    return q.value(0).toString();
}

// A table name in backquotes.
QString quotedTable(const QString &table)
{
    return QLatin1Char('`') + QString(table).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// Takes the database `name` back to what the schema made of it, when this
// run made it (its comment names the run) and its shape is still the
// schema's: the tables earlier processes filled, or whose counters they
// moved, are emptied (TRUNCATE, so counters start again at 1) and the rows
// the schema itself inserts are put back. False when it has to be made
// anew.
bool resetForRun(QSqlQuery &q, const QString &name, const QString &run, const QStringList &statements)
{
    q.prepare(QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"));
    q.addBindValue(name);
    if (!q.exec() || !q.next() || !q.value(0).toString().startsWith(run + QLatin1Char(' ')))
        return false;
    const QString made = q.value(0).toString().mid(run.size() + 1);
    QString error;
    if (!q.exec(QStringLiteral("SET SESSION group_concat_max_len = 67108864")) || shapeDigest(q, name, &error) != made)
        return false;

    q.prepare(QStringLiteral("SELECT TABLE_NAME, IFNULL(AUTO_INCREMENT, 1) FROM information_schema.TABLES "
                             "WHERE TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE'"));
    q.addBindValue(name);
    if (!q.exec()) {
        qWarning("test database %s made anew: %s", qPrintable(name), qPrintable(q.lastError().text()));
        return false;
    }
    QStringList tables, used, probes;
    while (q.next()) {
        const QString table = q.value(0).toString();
        if (q.value(1).toLongLong() > 1)
            used << table;
        else
            probes << QStringLiteral("SELECT %1 FROM DUAL WHERE EXISTS (SELECT 1 FROM %2.%3)")
                          .arg(tables.size())
                          .arg(quotedTable(name), quotedTable(table));
        tables << table;
    }
    if (!probes.isEmpty()) {
        if (!q.exec(probes.join(QStringLiteral(" UNION ALL ")))) {
            qWarning("test database %s made anew: %s", qPrintable(name), qPrintable(q.lastError().text()));
            return false;
        }
        while (q.next())
            used << tables.value(q.value(0).toInt());
    }
    QStringList reset{QStringLiteral("USE %1").arg(quotedTable(name)), QStringLiteral("SET FOREIGN_KEY_CHECKS = 0")};
    for (const QString &table : qAsConst(used))
        reset << QStringLiteral("TRUNCATE TABLE %1").arg(quotedTable(table));
    reset << QStringLiteral("SET FOREIGN_KEY_CHECKS = 1");
    for (const QString &s : statements)
        if (!changesSchema(s))
            reset << s;
    for (const QString &s : qAsConst(reset)) {
        if (!q.exec(s)) {
            qWarning("test database %s made anew: %s: %s", qPrintable(name), qPrintable(s.left(200)),
                     qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

// Creates this program's database from the schema file, once per process.
// A process started by the same run of the program (TORVO_TEST_RUN names
// the run: a row under a locale of its own, see localerun.h) finds the
// database the run's first such process made and takes it back to what the
// schema made of it, instead of loading the whole schema again. Returns the
// error text, empty on success.
QString createProgramDatabase()
{
    static bool done = false;
    static QString error;
    if (done)
        return error;
    done = true;

    const QString schemaPath = qEnvironmentVariable("TORVO_SCHEMA");
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the schema %1").arg(schemaPath);
        return error;
    }
    const QStringList statements = splitScript(QString::fromUtf8(schema.readAll()));
    const QString name = programDatabaseName();
    // The run's name goes into the database's comment: letters, digits and
    // dashes only (a UUID).
    const QString run = qEnvironmentVariable("TORVO_TEST_RUN").remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")));
    const QString admin = QStringLiteral("testdb_create");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), admin);
        configure(db, QString(), true);
        if (!DQReconnect::open(db)) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (run.isEmpty() || !resetForRun(q, name, run, statements)) {
                QStringList setup{
                    QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name),
                    QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name),
                    QStringLiteral("USE `%1`").arg(name),
                };
                for (const QString &s : setup + statements) {
                    if (!q.exec(s)) {
                        error = s.left(200) + QStringLiteral(": ") + q.lastError().text();
                        break;
                    }
                }
                // Marked as made by this run, with the shape the schema gave it.
                if (error.isEmpty() && !run.isEmpty() && q.exec(QStringLiteral("SET SESSION group_concat_max_len = 67108864"))) {
                    const QString shape = shapeDigest(q, name, &error);
                    if (error.isEmpty()
                        && !q.exec(QStringLiteral("ALTER DATABASE `%1` COMMENT '%2 %3'").arg(name, run, shape)))
                        error = q.lastError().text();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(admin);
    if (error.isEmpty())
        qputenv("TORVO_DB_NAME", name.toUtf8());
    return error;
}

} // namespace

bool available()
{
    return qEnvironmentVariableIsSet("TORVO_DB_PORT");
}

QString programDatabaseName()
{
    QString program = qEnvironmentVariable("TORVO_TEST_GROUP");
    if (program.isEmpty() && QCoreApplication::instance())
        program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        program = QStringLiteral("test");
    program.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    // A database name holds at most 64 characters.
    return (QStringLiteral("torvo_t_") + program).left(64);
}

QSqlDatabase open(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName);
        if (db.isOpen())
            return db;
    }
    // Made once per program: a helper process the test starts inherits
    // TORVO_DB_NAME already naming it and works in the same database.
    if (qEnvironmentVariableIsSet("TORVO_SCHEMA") && available()
        && qEnvironmentVariable("TORVO_DB_NAME") != programDatabaseName()) {
        const QString error = createProgramDatabase();
        if (!error.isEmpty())
            qWarning("test database %s: %s", qPrintable(programDatabaseName()), qPrintable(error));
    }
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    configure(db, qEnvironmentVariable("TORVO_DB_NAME"));
    if (!DQReconnect::open(db))
        qWarning("test database: %s", qPrintable(db.lastError().text()));
    return db;
}

QStringList splitScript(const QString &script)
{
    QStringList out;
    QString delimiter = QStringLiteral(";");
    QString current;
    const int n = script.size();
    int i = 0;
    bool lineStart = true;
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out << s;
        current.clear();
    };
    while (i < n) {
        const QChar c = script.at(i);
        // "DELIMITER x" is a client command: only at the start of a line.
        if (lineStart && current.trimmed().isEmpty()) {
            int j = i;
            while (j < n && (script.at(j) == QLatin1Char(' ') || script.at(j) == QLatin1Char('\t')))
                ++j;
            if (script.midRef(j, 10).compare(QLatin1String("DELIMITER "), Qt::CaseInsensitive) == 0) {
                int end = script.indexOf(QLatin1Char('\n'), j);
                if (end < 0)
                    end = n;
                delimiter = script.mid(j + 10, end - j - 10).trimmed();
                current.clear();
                i = end;
                continue;
            }
        }
        lineStart = false;
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            current += c;
            ++i;
            continue;
        }
        // Comments: "-- " and "#" to the end of the line, "/* */" (kept
        // only when it is an executable "/*!" comment).
        if ((c == QLatin1Char('-') && script.midRef(i, 2) == QLatin1String("--")
             && (i + 2 >= n || script.at(i + 2).isSpace()))
            || c == QLatin1Char('#')) {
            int end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == QLatin1Char('/') && script.midRef(i, 2) == QLatin1String("/*")) {
            int end = script.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            if (script.midRef(i, 3) == QLatin1String("/*!"))
                current += script.midRef(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            int j = i + 1;
            while (j < n) {
                const QChar d = script.at(j);
                if (d == QLatin1Char('\\') && c != QLatin1Char('`')) {
                    j += 2;
                    continue;
                }
                if (d == c) {
                    if (j + 1 < n && script.at(j + 1) == c) { // doubled quote
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            current += script.midRef(i, j - i);
            i = j;
            continue;
        }
        if (script.midRef(i, delimiter.size()) == delimiter) {
            flush();
            i += delimiter.size();
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return out;
}

QString exec(const QStringList &statements, const QString &connectionName)
{
    QSqlQuery q(QSqlDatabase::database(connectionName));
    for (const QString &s : statements) {
        if (changesSchema(s)) {
            QSqlQuery schema(adminConnection(connectionName));
            if (!schema.exec(s))
                return s + QStringLiteral(": ") + schema.lastError().text();
        } else if (!q.exec(s)) {
            return s + QStringLiteral(": ") + q.lastError().text();
        }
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

namespace {

// Kills the session whose id is given, from a connection named killerName.
QString killSessionId(qlonglong id, const QString &killerName)
{
    QSqlDatabase killer = open(killerName);
    QSqlQuery q(killer);
    if (!q.exec(QStringLiteral("KILL CONNECTION %1").arg(id)))
        return q.lastError().text();
    for (int i = 0; i < 200; ++i) {
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id)))
            return q.lastError().text();
        if (q.next() && q.value(0).toInt() == 0)
            return QString();
        QThread::msleep(20);
    }
    return QStringLiteral("session %1 was not dropped").arg(id);
}

} // namespace

QString killSession(const QString &connectionName)
{
    QSqlQuery id(QSqlDatabase::database(connectionName));
    if (!id.exec(QStringLiteral("SELECT CONNECTION_ID()")) || !id.next())
        return id.lastError().text();
    return killSessionId(id.value(0).toLongLong(), connectionName + QStringLiteral("_killer"));
}

} // namespace TestDb

