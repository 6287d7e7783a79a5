#include "lrreadingstatement.h"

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

// One piece of a statement as the server's lexer splits it; comments and
// white space are dropped.
struct StatementToken {
    enum Kind {
        Word,         // letters and digits that may be a keyword
        Name,         // a `quoted` name, a name after a point or one that begins with digits
        Text,         // a '...' text
        DoubleQuoted, // a "..." text, a name under ANSI_QUOTES
        Number,
        Variable,     // @name, @@name
        Mark          // any other character; ":=" as one mark
    } kind;
    QString value; // a word or variable as written, a name or "..." without its quotes, a mark
    int at;        // where it begins in the statement
};

// As the server reads a name: any character outside ASCII belongs to it.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isExponent(QChar c)
{
    return c == QLatin1Char('e') || c == QLatin1Char('E');
}

QChar charAt(const QString &sql, int i)
{
    return i < sql.size() ? sql.at(i) : QChar();
}

// From i, just after the point of a number, the end of the number: digits and
// an exponent ("1.5", ".5", "1.", "1.5e-3"). -1 for an exponent without
// digits ("1.5e", "1.5eINTO"), which the server does not read as a number.
int fractionEnd(const QString &sql, int i)
{
    while (isDigit(charAt(sql, i)))
        ++i;
    if (!isExponent(charAt(sql, i)))
        return i;
    ++i;
    if (charAt(sql, i) == QLatin1Char('+') || charAt(sql, i) == QLatin1Char('-'))
        ++i;
    if (!isDigit(charAt(sql, i)))
        return -1;
    while (isDigit(charAt(sql, i)))
        ++i;
    return i;
}

// The end of the number starting at i (a digit, or a point before a digit),
// read as the server reads it: a number ends where its form ends, even when a
// letter follows ("1.5INTO" is 1.5 and INTO, "1e1INTO" is 1e1 and INTO), but
// digits followed by a letter that does not continue a number begin a name
// ("123abc", "1eINTO", "0x1Fg"): then i is returned. -1 for what the server
// does not read at all.
int numberEnd(const QString &sql, int i)
{
    if (sql.at(i) == QLatin1Char('.'))
        return fractionEnd(sql, i + 1);
    // 0x1F and 0b01, with a lower-case x or b only, and nothing of a name after them.
    const QChar radix = charAt(sql, i + 1);
    if (sql.at(i) == QLatin1Char('0') && (radix == QLatin1Char('x') || radix == QLatin1Char('b'))) {
        int j = i + 2;
        while (radix == QLatin1Char('x') ? isHexDigit(charAt(sql, j))
                                         : (charAt(sql, j) == QLatin1Char('0') || charAt(sql, j) == QLatin1Char('1')))
            ++j;
        if (j > i + 2 && !isWordChar(charAt(sql, j)))
            return j;
        // Otherwise "0x..." or "0b..." is a name, as below.
    }
    int j = i;
    while (isDigit(charAt(sql, j)))
        ++j;
    const QChar c = charAt(sql, j);
    if (isExponent(c)) {
        int k = j + 1;
        if (charAt(sql, k) == QLatin1Char('+') || charAt(sql, k) == QLatin1Char('-'))
            ++k;
        if (!isDigit(charAt(sql, k)))
            return i; // "1e", "1eINTO": a name
        while (isDigit(charAt(sql, k)))
            ++k;
        return k;
    }
    if (isWordChar(c))
        return i;
    if (c == QLatin1Char('.'))
        return fractionEnd(sql, j + 1);
    return j;
}

// Splits sql into tokens. False for what the server could read otherwise
// than this reading (executable comments, a backslash before the closing
// quote or outside a text, a character that does not reach the server as
// written), for a number the server does not read and for an unterminated
// text or comment.
bool splitStatement(const QString &sql, QVector<StatementToken> *tokens)
{
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c.isNull() || c.isLowSurrogate())
            return false;
        if (c.isHighSurrogate()) {
            if (!charAt(sql, i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    const auto wordEnd = [&sql, n](int j) {
        while (j < n && isWordChar(sql.at(j)))
            ++j;
        return j;
    };
    int i = 0;
    while (i < n) {
        const int start = i;
        const QChar c = sql.at(i);
        const QChar next = charAt(sql, i + 1);
        if (c.unicode() <= 0x20 && c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('#')
                   || (c == QLatin1Char('-') && next == QLatin1Char('-')
                       && (i + 2 >= n || sql.at(i + 2).unicode() <= 0x20 || sql.at(i + 2).unicode() == 0x7f))) {
            // To the end of the line.
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // "/*!" and "/*M!" hold statement text the server runs.
            if (sql.midRef(i + 2, 1) == QLatin1String("!") || sql.midRef(i + 2, 2) == QLatin1String("M!"))
                return false;
            // Not nested: the first "*/" ends it.
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    return false;
                const QChar d = sql.at(j);
                if (d == QLatin1Char('\\') && c != QLatin1Char('`')) {
                    // Without NO_BACKSLASH_ESCAPES (or as an ANSI_QUOTES
                    // name) "\'" would end the text here or not.
                    if (j + 1 >= n || sql.at(j + 1) == c)
                        return false;
                    value += sql.midRef(j, 2);
                    j += 2;
                } else if (d == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        value += c; // a doubled quote
                        j += 2;
                    } else {
                        break;
                    }
                } else {
                    value += d;
                    ++j;
                }
            }
            if (c == QLatin1Char('`'))
                tokens->append({StatementToken::Name, value, start});
            else if (c == QLatin1Char('"'))
                tokens->append({StatementToken::DoubleQuoted, value, start});
            else
                tokens->append({StatementToken::Text, QString(), start});
            i = j + 1;
        } else if (isDigit(c) || (c == QLatin1Char('.') && isDigit(next))) {
            const int end = numberEnd(sql, i);
            if (end < 0)
                return false;
            if (end > i) {
                tokens->append({StatementToken::Number, sql.mid(i, end - i), start});
                i = end;
            } else {
                const int j = wordEnd(i);
                tokens->append({StatementToken::Name, sql.mid(i, j - i), start});
                i = j;
            }
        } else if (c == QLatin1Char('.')) {
            // The server reads what is glued after a point as a name, never
            // as a keyword ("T.INTO" is a column).
            tokens->append({StatementToken::Mark, QString(c), start});
            ++i;
            if (i < n && isWordChar(sql.at(i))) {
                const int j = wordEnd(i);
                tokens->append({StatementToken::Name, sql.mid(i, j - i), i});
                i = j;
            }
        } else if (c == QLatin1Char('@')) {
            // @@name: a system variable, its name glued to the two marks;
            // @name: a user variable, whose name may hold points ("@a.b").
            // Before a quote the name is read as a text or quoted name.
            int j = i + 1;
            if (next == QLatin1Char('@')) {
                j = wordEnd(i + 2);
                if (j == i + 2)
                    j = i + 1;
            } else {
                while (j < n && (isWordChar(sql.at(j)) || sql.at(j) == QLatin1Char('.')))
                    ++j;
            }
            if (j == i + 1)
                tokens->append({StatementToken::Mark, QString(c), start});
            else
                tokens->append({StatementToken::Variable, sql.mid(i, j - i), start});
            i = j;
        } else if (isWordChar(c)) {
            const int j = wordEnd(i);
            tokens->append({StatementToken::Word, sql.mid(i, j - i), start});
            i = j;
        } else if (c == QLatin1Char('\\')) {
            // Outside a text the server reads "\N" as NULL ("\NINTO" is NULL
            // and INTO) and takes the character after any other backslash
            // with it.
            return false;
        } else if (c == QLatin1Char(':') && next == QLatin1Char('=')) {
            tokens->append({StatementToken::Mark, QStringLiteral(":="), start});
            i += 2;
        } else {
            tokens->append({StatementToken::Mark, QString(c), start});
            ++i;
        }
    }
    return true;
}

bool isWord(const QVector<StatementToken> &tokens, int i, const char *word)
{
    return i >= 0 && i < tokens.size() && tokens.at(i).kind == StatementToken::Word
           && tokens.at(i).value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isMark(const QVector<StatementToken> &tokens, int i, const char *mark)
{
    return i >= 0 && i < tokens.size() && tokens.at(i).kind == StatementToken::Mark
           && tokens.at(i).value == QLatin1String(mark);
}

// True for a call at i of a function in kRefusedFunctions.
bool refusedCallAt(const QVector<StatementToken> &tokens, int i)
{
    const StatementToken &t = tokens.at(i);
    if (t.kind != StatementToken::Word && t.kind != StatementToken::Name && t.kind != StatementToken::DoubleQuoted)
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
bool refusedSequenceAt(const QVector<StatementToken> &tokens, int i)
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

// From an opening parenthesis at i, the index after its closing one; -1
// when it is not closed.
int afterParentheses(const QVector<StatementToken> &tokens, int i)
{
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        if (isMark(tokens, i, "("))
            ++depth;
        else if (isMark(tokens, i, ")") && --depth == 0)
            return i + 1;
    }
    return -1;
}

// True when a SELECT, after any opening parentheses, starts at i.
bool selectAt(const QVector<StatementToken> &tokens, int i)
{
    while (isMark(tokens, i, "("))
        ++i;
    return isWord(tokens, i, "SELECT");
}

// The statement after a WITH at i: each "name [(columns)] AS (query)",
// separated by commas, and then a SELECT.
bool selectAfterWith(const QVector<StatementToken> &tokens, int i)
{
    ++i;
    if (isWord(tokens, i, "RECURSIVE"))
        ++i;
    for (;;) {
        if (i >= tokens.size()
            || (tokens.at(i).kind != StatementToken::Word && tokens.at(i).kind != StatementToken::Name))
            return false;
        ++i;
        if (isMark(tokens, i, "(")) {
            i = afterParentheses(tokens, i);
            if (i < 0)
                return false;
        }
        if (!isWord(tokens, i, "AS") || !isMark(tokens, i + 1, "("))
            return false;
        i = afterParentheses(tokens, i + 1);
        if (i < 0)
            return false;
        if (!isMark(tokens, i, ","))
            break;
        ++i;
    }
    return selectAt(tokens, i);
}

} // namespace

QString positionalParameters(const QString &sql, QStringList *names)
{
    QVector<StatementToken> tokens;
    if (!splitStatement(sql, &tokens))
        return QString();
    QString positional;
    int copied = 0;
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        const StatementToken &colon = tokens.at(i);
        const StatementToken &name = tokens.at(i + 1);
        if (colon.kind != StatementToken::Mark || colon.value != QLatin1String(":") || name.kind != StatementToken::Word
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
    QVector<StatementToken> tokens;
    if (!splitStatement(sql, &tokens))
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
        return selectAfterWith(tokens, 0);
    return selectAt(tokens, 0);
}

} // namespace LimeReport
