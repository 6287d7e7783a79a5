#include "lrreadingstatement.h"

#include <dqsqltokens.h>

#include <QVector>

namespace LimeReport {

namespace {

// Functions a report may not call, compared without regard to case: they act
// beyond reading the data (locks, sequences, the connection's last insert id,
// files on the server) or hold the program waiting (sleeps, busy loops,
// replication waits). A function is refused wherever the server could call
// it: as a word, a quoted name or a name after a point, followed by "(" with
// or without space or comments between. IS_FREE_LOCK and IS_USED_LOCK only
// look at a lock and stay allowed. The sequences are also reached without a
// call: "NEXT VALUE FOR s", "PREVIOUS VALUE FOR s" and, in the Oracle mode,
// "s.NEXTVAL" and "s.CURRVAL" (see refusedSequenceAt).
const char *const kRefusedFunctions[] = {
    "GET_LOCK", "RELEASE_LOCK", "RELEASE_ALL_LOCKS",
    "SLEEP", "BENCHMARK",
    "NEXTVAL", "SETVAL", "LASTVAL",
    "LAST_INSERT_ID",
    "LOAD_FILE",
    "MASTER_POS_WAIT", "MASTER_GTID_WAIT", "SOURCE_POS_WAIT", "WAIT_FOR_EXECUTED_GTID_SET",
    "WAIT_UNTIL_SQL_THREAD_AFTER_GTIDS", "WSREP_SYNC_WAIT_UPTO_GTID",
};

bool isWord(const QVector<DQSqlToken> &tokens, int i, const char *word)
{
    return i >= 0 && i < tokens.size() && tokens.at(i).kind == DQSqlToken::Word
           && tokens.at(i).value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isMark(const QVector<DQSqlToken> &tokens, int i, const char *mark)
{
    return i >= 0 && i < tokens.size() && tokens.at(i).kind == DQSqlToken::Mark
           && tokens.at(i).value == QLatin1String(mark);
}

// True for a call at i of a function in kRefusedFunctions.
bool refusedCallAt(const QVector<DQSqlToken> &tokens, int i)
{
    const DQSqlToken &t = tokens.at(i);
    if (t.kind != DQSqlToken::Word && t.kind != DQSqlToken::Name && t.kind != DQSqlToken::DoubleQuoted)
        return false;
    if (!isMark(tokens, i + 1, "("))
        return false;
    for (const char *f : kRefusedFunctions)
        if (t.value.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// True for a sequence reached without a call at i: NEXT VALUE FOR,
// PREVIOUS VALUE FOR, .NEXTVAL and .CURRVAL.
bool refusedSequenceAt(const QVector<DQSqlToken> &tokens, int i)
{
    if ((isWord(tokens, i, "NEXT") || isWord(tokens, i, "PREVIOUS")) && isWord(tokens, i + 1, "VALUE")
        && isWord(tokens, i + 2, "FOR"))
        return true;
    if (!isMark(tokens, i, ".") || i + 1 >= tokens.size())
        return false;
    const QString &name = tokens.at(i + 1).value;
    return name.compare(QLatin1String("NEXTVAL"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("CURRVAL"), Qt::CaseInsensitive) == 0;
}

// True when a SELECT, after any opening parentheses, starts at i.
bool selectAt(const QVector<DQSqlToken> &tokens, int i)
{
    while (isMark(tokens, i, "("))
        ++i;
    return isWord(tokens, i, "SELECT");
}

} // namespace

QString positionalParameters(const QString &sql, QStringList *names)
{
    QVector<DQSqlToken> tokens;
    if (!dqSplitSql(sql, DQSqlReading::Strict, &tokens))
        return QString();
    QString positional;
    int copied = 0;
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        const DQSqlToken &colon = tokens.at(i);
        const DQSqlToken &name = tokens.at(i + 1);
        if (colon.kind != DQSqlToken::Mark || colon.value != QLatin1String(":") || name.kind != DQSqlToken::Word
            || name.at != colon.at + 1)
            continue;
        positional += sql.midRef(copied, colon.at - copied);
        positional += QLatin1Char('?');
        copied = name.at + name.value.size();
        names->append(name.value);
        ++i;
    }
    positional += sql.midRef(copied);
    return positional;
}

bool isReadingStatement(const QString &sql)
{
    QVector<DQSqlToken> tokens;
    if (!dqSplitSql(sql, DQSqlReading::Strict, &tokens))
        return false;
    // One statement: a ";" only as the very last token.
    if (isMark(tokens, tokens.size() - 1, ";"))
        tokens.removeLast();
    for (int i = 0; i < tokens.size(); ++i) {
        // INTO writes a file or variables, ":=" a variable.
        if (isMark(tokens, i, ";") || isWord(tokens, i, "INTO") || isMark(tokens, i, ":=")
            || refusedCallAt(tokens, i) || refusedSequenceAt(tokens, i))
            return false;
    }
    if (isWord(tokens, 0, "WITH"))
        return selectAt(tokens, dqAfterWith(tokens, 0));
    return selectAt(tokens, 0);
}

} // namespace LimeReport
