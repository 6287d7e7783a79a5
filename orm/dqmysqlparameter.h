#pragma once
// A value bound to a statement prepared through the MySQL client library
// itself, as Qt's driver binds it (a type it does not name goes as text),
// for the code that runs statements without Qt's driver (a report's rows
// read as they come, a save's writes kept prepared).

#include <QByteArray>
#include <QVariant>

#include <mysql.h>

#include <vector>

struct DQMySqlParameter
{
    // Points `bind` (zeroed by the caller) at `value`, kept here: the
    // parameter must outlive the run.
    void bind(const QVariant &value, MYSQL_BIND *bind);
    // The value written as a literal of a statement's text, read by the
    // server as the value bind() binds: NULL, a number (a double in the
    // fewest digits that give it back), a 'text' escaped by the client
    // library as mysql's session reads it (its character set, its sql_mode's
    // backslashes), a 'date', 'time' or 'date time', X'...' bytes.
    static QByteArray literal(MYSQL *mysql, const QVariant &value);

    QByteArray bytes;
    qlonglong integer = 0;
    qint32 small = 0;
    double real = 0;
    my_bool flag = 0;
    MYSQL_TIME moment{};
    unsigned long length = 0;
};

// The values of one run of a statement, bound to it; kept until the run is
// over.
struct DQMySqlParameters
{
    // Binds values to stmt, which has as many placeholders (the caller made
    // sure); false when the client library refuses them (the statement's
    // error says why).
    bool bindTo(MYSQL_STMT *stmt, const QVariantList &values);

    std::vector<DQMySqlParameter> parameters;
    std::vector<MYSQL_BIND> binds;
};
