#include "dqsqltokens.h"

namespace {

// As the server reads a name: any character outside ASCII belongs to it.
bool isSqlWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

bool isSqlDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSqlHexDigit(QChar c)
{
    return isSqlDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isSqlExponent(QChar c)
{
    return c == QLatin1Char('e') || c == QLatin1Char('E');
}

QChar sqlCharAt(const QString &sql, int i)
{
    return i < sql.size() ? sql.at(i) : QChar();
}

// From i, just after the point of a number, the end of the number: digits and
// an exponent ("1.5", ".5", "1.", "1.5e-3"). -1 for an exponent without
// digits ("1.5e", "1.5eINTO"), which the server does not read as a number.
int fractionEnd(const QString &sql, int i)
{
    while (isSqlDigit(sqlCharAt(sql, i)))
        ++i;
    if (!isSqlExponent(sqlCharAt(sql, i)))
        return i;
    ++i;
    if (sqlCharAt(sql, i) == QLatin1Char('+') || sqlCharAt(sql, i) == QLatin1Char('-'))
        ++i;
    if (!isSqlDigit(sqlCharAt(sql, i)))
        return -1;
    while (isSqlDigit(sqlCharAt(sql, i)))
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
    const QChar radix = sqlCharAt(sql, i + 1);
    if (sql.at(i) == QLatin1Char('0') && (radix == QLatin1Char('x') || radix == QLatin1Char('b'))) {
        int j = i + 2;
        while (radix == QLatin1Char('x') ? isSqlHexDigit(sqlCharAt(sql, j))
                                         : (sqlCharAt(sql, j) == QLatin1Char('0') || sqlCharAt(sql, j) == QLatin1Char('1')))
            ++j;
        if (j > i + 2 && !isSqlWordChar(sqlCharAt(sql, j)))
            return j;
        // Otherwise "0x..." or "0b..." is a name, as below.
    }
    int j = i;
    while (isSqlDigit(sqlCharAt(sql, j)))
        ++j;
    const QChar c = sqlCharAt(sql, j);
    if (isSqlExponent(c)) {
        int k = j + 1;
        if (sqlCharAt(sql, k) == QLatin1Char('+') || sqlCharAt(sql, k) == QLatin1Char('-'))
            ++k;
        if (!isSqlDigit(sqlCharAt(sql, k)))
            return i; // "1e", "1eINTO": a name
        while (isSqlDigit(sqlCharAt(sql, k)))
            ++k;
        return k;
    }
    if (isSqlWordChar(c))
        return i;
    if (c == QLatin1Char('.'))
        return fractionEnd(sql, j + 1);
    return j;
}

// The character a backslash and c stand for in a text the server reads with
// backslash escapes ("\%" and "\_" keep their backslash, for LIKE).
QString escaped(QChar c)
{
    switch (c.unicode()) {
    case 'n': return QStringLiteral("\n");
    case 't': return QStringLiteral("\t");
    case 'r': return QStringLiteral("\r");
    case 'b': return QStringLiteral("\b");
    case '0': return QString(QChar(0));
    case 'Z': return QString(QChar(0x1a));
    case '%':
    case '_': return QLatin1Char('\\') + QString(c);
    default: return QString(c);
    }
}

} // namespace

bool DQSqlToken::isWord(const char *word) const
{
    return kind == Word && value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool DQSqlToken::isMark(char mark) const
{
    return kind == Mark && value.size() == 1 && value.at(0) == QLatin1Char(mark);
}

DQSqlLexer::DQSqlLexer(const QString &sql, DQSqlReading reading, unsigned long serverVersion)
    : m_sql(sql)
    , m_reading(reading)
    , m_serverVersion(serverVersion)
{
    if (reading != DQSqlReading::Strict)
        return;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c.isNull() || c.isLowSurrogate()) {
            m_failed = true;
            return;
        }
        if (c.isHighSurrogate()) {
            if (!sqlCharAt(sql, i + 1).isLowSurrogate()) {
                m_failed = true;
                return;
            }
            ++i;
        }
    }
}

bool DQSqlLexer::fail()
{
    m_failed = true;
    return false;
}

int DQSqlLexer::afterSkippedComment(int from) const
{
    const QString &sql = m_sql;
    const int n = sql.size();
    for (int j = from; j < n; ++j) {
        const QChar c = sql.at(j);
        const QChar next = sqlCharAt(sql, j + 1);
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // The comment inside ends at the first "*/".
            const int end = sql.indexOf(QLatin1String("*/"), j + 2);
            if (end < 0)
                return -1;
            j = end + 1;
        } else if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
            return j + 2;
        }
    }
    return -1;
}

bool DQSqlLexer::next(DQSqlToken *token)
{
    if (m_failed)
        return false;
    const QString &sql = m_sql;
    const int n = sql.size();
    const auto wordEnd = [&sql, n](int j) {
        while (j < n && isSqlWordChar(sql.at(j)))
            ++j;
        return j;
    };
    const auto give = [this, token](DQSqlToken::Kind kind, const QString &value, int at, int end) {
        *token = DQSqlToken{kind, value, at};
        m_at = end;
        return true;
    };
    if (m_nameAfterPoint) {
        // The server reads what is glued after a point as a name, never as
        // a keyword ("T.INTO" is a column).
        m_nameAfterPoint = false;
        const int j = wordEnd(m_at);
        return give(DQSqlToken::Name, sql.mid(m_at, j - m_at), m_at, j);
    }
    int &i = m_at;
    while (i < n) {
        const int start = i;
        const QChar c = sql.at(i);
        const QChar next = sqlCharAt(sql, i + 1);
        if (c.unicode() <= 0x20 && c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('#')
                   || (c == QLatin1Char('-') && next == QLatin1Char('-')
                       && (i + 2 >= n || sql.at(i + 2).unicode() <= 0x20 || sql.at(i + 2).unicode() == 0x7f))) {
            // To the end of the line.
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (m_inExecutableComment && c == QLatin1Char('*') && next == QLatin1Char('/')) {
            m_inExecutableComment = false;
            i += 2;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // "/*!" and "/*M!" (MariaDB's own) hold statement text the
            // server runs, unless a version after them says it skips it.
            const bool mariaDbOnly = sqlCharAt(sql, i + 2) == QLatin1Char('M');
            const int bang = mariaDbOnly ? i + 3 : i + 2;
            if (sqlCharAt(sql, bang) == QLatin1Char('!')) {
                if (m_reading == DQSqlReading::Strict)
                    return fail();
                int textAt = bang + 1;
                int digits = 0;
                while (digits < 6 && isSqlDigit(sqlCharAt(sql, textAt + digits)))
                    ++digits;
                if (digits >= 5) {
                    if (m_serverVersion == 0)
                        return fail();
                    const unsigned long version = sql.midRef(textAt, digits).toULong();
                    const bool run = version <= m_serverVersion
                                     && (mariaDbOnly || version < 50700 || version > 99999);
                    if (!run) {
                        const int end = afterSkippedComment(textAt + digits);
                        if (end < 0)
                            return fail();
                        i = end;
                        continue;
                    }
                    textAt += digits;
                }
                if (m_inExecutableComment)
                    return fail();
                m_inExecutableComment = true;
                i = textAt;
                continue;
            }
            // Not nested: the first "*/" ends it.
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return fail();
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    return fail();
                const QChar d = sql.at(j);
                if (d == QLatin1Char('\\') && c != QLatin1Char('`') && m_reading != DQSqlReading::NoBackslashEscapes) {
                    if (j + 1 >= n)
                        return fail();
                    if (m_reading == DQSqlReading::Strict) {
                        // Without NO_BACKSLASH_ESCAPES (or as an ANSI_QUOTES
                        // name) "\'" would end the text here or not.
                        if (sql.at(j + 1) == c)
                            return fail();
                        value += sql.midRef(j, 2);
                    } else {
                        value += escaped(sql.at(j + 1));
                    }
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
            const DQSqlToken::Kind kind = c == QLatin1Char('`')   ? DQSqlToken::Name
                                          : c == QLatin1Char('"') ? DQSqlToken::DoubleQuoted
                                                                  : DQSqlToken::Text;
            return give(kind, value, start, j + 1);
        } else if (isSqlDigit(c) || (c == QLatin1Char('.') && isSqlDigit(next))) {
            const int end = numberEnd(sql, i);
            if (end < 0)
                return fail();
            if (end > i)
                return give(DQSqlToken::Number, sql.mid(i, end - i), start, end);
            const int j = wordEnd(i);
            return give(DQSqlToken::Name, sql.mid(i, j - i), start, j);
        } else if (c == QLatin1Char('.')) {
            m_nameAfterPoint = i + 1 < n && isSqlWordChar(next);
            return give(DQSqlToken::Mark, QString(c), start, i + 1);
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
                while (j < n && (isSqlWordChar(sql.at(j)) || sql.at(j) == QLatin1Char('.')))
                    ++j;
            }
            if (j == i + 1)
                return give(DQSqlToken::Mark, QString(c), start, j);
            return give(DQSqlToken::Variable, sql.mid(i, j - i), start, j);
        } else if (isSqlWordChar(c)) {
            const int j = wordEnd(i);
            return give(DQSqlToken::Word, sql.mid(i, j - i), start, j);
        } else if (c == QLatin1Char('\\') && m_reading == DQSqlReading::Strict) {
            // Outside a text the server reads "\N" as NULL ("\NINTO" is NULL
            // and INTO) and takes the character after any other backslash
            // with it.
            return fail();
        } else if (c == QLatin1Char(':') && next == QLatin1Char('=')) {
            return give(DQSqlToken::Mark, QStringLiteral(":="), start, i + 2);
        } else {
            return give(DQSqlToken::Mark, QString(c), start, i + 1);
        }
    }
    // An executable comment never closed: the server refuses the text.
    if (m_inExecutableComment)
        return fail();
    return false;
}

bool dqSplitSql(const QString &sql, DQSqlReading reading, QVector<DQSqlToken> *tokens)
{
    DQSqlLexer lexer(sql, reading);
    DQSqlToken token;
    while (lexer.next(&token))
        tokens->append(token);
    return !lexer.failed();
}

int dqAfterParentheses(const QVector<DQSqlToken> &tokens, int i)
{
    int depth = 0;
    for (; i >= 0 && i < tokens.size(); ++i) {
        if (tokens.at(i).isMark('('))
            ++depth;
        else if (tokens.at(i).isMark(')') && --depth == 0)
            return i + 1;
    }
    return -1;
}

int dqAfterWith(const QVector<DQSqlToken> &tokens, int i)
{
    const auto at = [&tokens](int k) { return k >= 0 && k < tokens.size() ? &tokens.at(k) : nullptr; };
    ++i;
    if (at(i) && at(i)->isWord("RECURSIVE"))
        ++i;
    for (;;) {
        if (!at(i) || (at(i)->kind != DQSqlToken::Word && at(i)->kind != DQSqlToken::Name))
            return -1;
        ++i;
        if (at(i) && at(i)->isMark('(')) {
            i = dqAfterParentheses(tokens, i);
            if (i < 0)
                return -1;
        }
        if (!at(i) || !at(i)->isWord("AS") || !at(i + 1) || !at(i + 1)->isMark('('))
            return -1;
        i = dqAfterParentheses(tokens, i + 1);
        if (i < 0)
            return -1;
        if (!at(i) || !at(i)->isMark(','))
            return i;
        ++i;
    }
}
