#pragma once
// A statement's text split into tokens as MariaDB's own lexer splits it
// (numbers, texts, names, variables, marks; white space and comments
// dropped), for the code that reads a statement before it is sent: the
// write guard, a report's check that its statement only reads, the values of
// a statement sent unprepared.

#include <QString>
#include <QVector>

struct DQSqlToken
{
    enum Kind {
        Word,         // letters and digits that may be a keyword
        Name,         // a `quoted` name, a name after a point or one that begins with digits
        Text,         // a '...' text
        DoubleQuoted, // a "..." text, a name under ANSI_QUOTES
        Number,
        Variable,     // @name, @@name
        Mark          // any other character; ":=" as one mark
    };
    Kind kind;
    // A word, number or variable as written; a name or a text without its
    // quotes (a doubled quote, and under BackslashEscapes a backslash's
    // escape, read); a mark.
    QString value;
    int at; // where it begins in the statement

    bool isWord(const char *word) const;
    bool isMark(char mark) const;
};

// How the text is read where servers and sessions could read it otherwise.
enum class DQSqlReading {
    // Only as every sql_mode and server version reads it: an executable
    // comment ("/*!", "/*M!"), a backslash before a closing quote or outside
    // a text, a NUL or a lone surrogate make the text unreadable.
    Strict,
    // As the server runs it under its default sql_mode: a backslash in a
    // text escapes the character after it, and an executable comment's text
    // is statement text when the server runs it (see DQSqlLexer).
    BackslashEscapes,
    // The same under NO_BACKSLASH_ESCAPES: a backslash is a character like
    // any other.
    NoBackslashEscapes,
};

// Reads a statement's tokens one by one.
//
// An executable comment is read as MariaDB reads it. "/*!" and "/*M!" with
// no version after them hold statement text. With a version (five digits,
// or six; a digit more belongs to the text), the text is run only by a
// server whose version is not below it (serverVersion, as the server names
// itself in such comments: 10.11.19 is 101119), and for "/*!" only when the
// version is not one of MySQL 5.7 and later (50700 to 99999), which MariaDB
// skips; a comment not run is skipped as a comment, with one comment inside
// it. An executable comment run inside another makes the server refuse the
// text, and so does one never closed: such a text cannot be read. Without a
// server version (0) a comment with a version cannot be read either.
class DQSqlLexer
{
public:
    DQSqlLexer(const QString &sql, DQSqlReading reading, unsigned long serverVersion = 0);
    // The next token; false at the end of the text, or when the rest cannot
    // be read (failed(): an unterminated text or comment, a number the server
    // does not read, and what the reading refuses).
    bool next(DQSqlToken *token);
    bool failed() const { return m_failed; }

private:
    bool fail();
    // From `from`, just after a comment's opening, the end of a comment the
    // server skips with one comment inside it; -1 when it is not closed.
    int afterSkippedComment(int from) const;

    const QString &m_sql;
    const DQSqlReading m_reading;
    const unsigned long m_serverVersion;
    int m_at = 0;
    bool m_inExecutableComment = false;
    bool m_failed = false;
    // A name glued after a point, read with the point.
    bool m_nameAfterPoint = false;
};

// All the tokens of sql; false (tokens as far as read) when it cannot be
// read whole.
bool dqSplitSql(const QString &sql, DQSqlReading reading, QVector<DQSqlToken> *tokens);

// From an opening parenthesis at i, the index after its closing one; -1
// when it is not closed.
int dqAfterParentheses(const QVector<DQSqlToken> &tokens, int i);
// From a WITH at i, the index of the statement its common table
// expressions stand before (each "name [(columns)] AS (query)", separated
// by commas); -1 when they cannot be read so.
int dqAfterWith(const QVector<DQSqlToken> &tokens, int i);
