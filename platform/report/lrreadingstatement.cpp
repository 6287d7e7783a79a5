#include "lrreadingstatement.h"

#include <QVector>

namespace LimeReport {

namespace {

// One piece of a statement as the server's lexer splits it; comments and
// white space are dropped.
struct StatementToken {
    enum Kind { Word, Text, Identifier, Mark } kind;
    QString value; // a word as written, a mark's character; empty for texts
};

// As the server reads a name: any character outside ASCII belongs to it.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

// Splits sql into tokens. False for what the server could read otherwise
// than this reading (executable comments, a backslash before the closing
// quote) and for an unterminated text or comment.
bool splitStatement(const QString &sql, QVector<StatementToken> *tokens)
{
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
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
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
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
                    j += 2;
                } else if (d == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2; // a doubled quote
                    } else {
                        break;
                    }
                } else {
                    ++j;
                }
            }
            tokens->append({c == QLatin1Char('`') ? StatementToken::Identifier : StatementToken::Text, QString()});
            i = j + 1;
        } else if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            tokens->append({StatementToken::Word, sql.mid(i, j - i)});
            i = j;
        } else {
            tokens->append({StatementToken::Mark, QString(c)});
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

bool isMark(const QVector<StatementToken> &tokens, int i, char mark)
{
    return i >= 0 && i < tokens.size() && tokens.at(i).kind == StatementToken::Mark && tokens.at(i).value == QLatin1Char(mark);
}

// From an opening parenthesis at i, the index after its closing one; -1
// when it is not closed.
int afterParentheses(const QVector<StatementToken> &tokens, int i)
{
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        if (isMark(tokens, i, '('))
            ++depth;
        else if (isMark(tokens, i, ')') && --depth == 0)
            return i + 1;
    }
    return -1;
}

// True when a SELECT, after any opening parentheses, starts at i.
bool selectAt(const QVector<StatementToken> &tokens, int i)
{
    while (isMark(tokens, i, '('))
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
            || (tokens.at(i).kind != StatementToken::Word && tokens.at(i).kind != StatementToken::Identifier))
            return false;
        ++i;
        if (isMark(tokens, i, '(')) {
            i = afterParentheses(tokens, i);
            if (i < 0)
                return false;
        }
        if (!isWord(tokens, i, "AS") || !isMark(tokens, i + 1, '('))
            return false;
        i = afterParentheses(tokens, i + 1);
        if (i < 0)
            return false;
        if (!isMark(tokens, i, ','))
            break;
        ++i;
    }
    return selectAt(tokens, i);
}

} // namespace

bool isReadingStatement(const QString &sql)
{
    QVector<StatementToken> tokens;
    if (!splitStatement(sql, &tokens))
        return false;
    // One statement: a ";" only as the very last token.
    if (isMark(tokens, tokens.size() - 1, ';'))
        tokens.removeLast();
    for (int i = 0; i < tokens.size(); ++i) {
        if (isMark(tokens, i, ';') || isWord(tokens, i, "INTO"))
            return false;
    }
    if (isWord(tokens, 0, "WITH"))
        return selectAfterWith(tokens, 0);
    return selectAt(tokens, 0);
}

} // namespace LimeReport
