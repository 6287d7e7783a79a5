/*
 * Refuses, before a statement runs, any write to a table of a versioned document unless the
 * connection's open transaction has claimed that document. All shared state sits in one
 * mutex-guarded GuardState. setVersionedTables fills the table-to-header map, claimed adds a
 * header to a connection's set inside a transaction, and forget drops that set. allowsStatement
 * passes the text to writesOf, which screens out most reads by their first character or word,
 * lexes the rest into tokens and lets StatementWrites walk them for the written tables. Each table
 * then goes through allowsTable, which logs a refusal and fills the error.
 */
#include "dqwriteguard.h"

#include "dqreconnect.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <mysql.h>

namespace {

// Stored as the native error code of every refusal built here. isRefusal tells a refusal from a
// server error by comparing against it.
const char kRefusalCode[] = "torvo-unclaimed-write";

struct GuardState
{
    QMutex mutex;
    // Upper-case table name -> header table.
    QHash<QString, QString> documentOf;
    // Connection name -> header tables its transaction has claimed.
    QHash<QString, QSet<QString>> claims;
};

GuardState &state()
{
    // A function-local static is built once, on first use, and its initialization is thread-safe.
    // Every connection and thread shares it.
    static GuardState s;
    return s;
}

// The tables a statement writes, read from its tokens (writesOf).
class StatementWrites
{
public:
    // Only a reference to tokens is kept, so the vector must outlive the object. writesOf builds
    // the object and calls read in one expression.
    StatementWrites(const QVector<DQSqlToken> &tokens, DQSqlReading reading, unsigned long serverVersion)
        : m_tokens(tokens)
        , m_reading(reading)
        , m_serverVersion(serverVersion)
    {
    }

    // The statement that begins at token i.
    DQWriteGuard::Writes read(int i) const
    {
        // A compound statement (BEGIN NOT ATOMIC ... END, IF, CASE, LOOP,
        // REPEAT, WHILE, FOR, or one behind a label) runs the statements
        // inside it, which are not read here. BEGIN alone, or BEGIN WORK,
        // begins a transaction.
        if (word(i, "BEGIN")) {
            // Example: "BEGIN;" skips WORK if present and then the semicolons, reaches the end and
            // is None. "BEGIN NOT ATOMIC" still has a token left and is Unreadable.
            int j = word(i + 1, "WORK") ? i + 2 : i + 1;
            while (at(j) && at(j)->isMark(';'))
                ++j;
            return at(j) ? unreadable() : DQWriteGuard::Writes{};
        }
        // Any name followed by a colon counts as a label, so "lbl: LOOP" is refused as a compound
        // statement.
        if (anyWord(i, {"IF", "CASE", "LOOP", "REPEAT", "WHILE", "FOR"}) || labelAt(i))
            return unreadable();
        if (word(i, "INSERT") || word(i, "REPLACE"))
            return insert(i);
        if (word(i, "UPDATE"))
            return update(i);
        if (word(i, "DELETE"))
            return remove(i);
        if (word(i, "TRUNCATE")) {
            // An empty name from qualifiedName makes changes return Unreadable.
            int j = word(i + 1, "TABLE") ? i + 2 : i + 1;
            return changes(qualifiedName(&j));
        }
        if (word(i, "LOAD"))
            return load(i);
        if (word(i, "SET")) {
            // A plain SET of a session variable writes nothing.
            if (!word(i + 1, "STATEMENT"))
                return {};
            // SET STATEMENT variable = value, ... FOR statement.
            for (int j = i + 2; at(j);) {
                if (word(j, "FOR"))
                    return read(j + 1);
                // Parentheses are skipped whole so that a FOR inside a value's subquery is not
                // taken for the start of the statement. A negative index ends the loop, because
                // at() is null for it, and the result is Unreadable.
                j = at(j)->isMark('(') ? dqAfterParentheses(m_tokens, j) : j + 1;
            }
            return unreadable();
        }
        if (word(i, "WITH")) {
            const int statement = dqAfterWith(m_tokens, i);
            // A negative index means the WITH clauses could not be read. Otherwise the statement
            // after them decides.
            return statement < 0 ? unreadable() : read(statement);
        }
        if (word(i, "ANALYZE")) {
            // ANALYZE [FORMAT = JSON] statement runs it; ANALYZE TABLE only
            // reads.
            int j = i + 1;
            // FORMAT = JSON takes three tokens. ANALYZE TABLE reaches read with TABLE first and
            // falls through to None.
            if (word(j, "FORMAT") && at(j + 1) && at(j + 1)->isMark('='))
                j += 3;
            return read(j);
        }
        if (word(i, "PREPARE"))
            return word(i + 2, "FROM") ? fromText(i + 3) : unreadable();
        if (word(i, "EXECUTE"))
            return word(i + 1, "IMMEDIATE") ? fromText(i + 2) : unreadable();
        // What a procedure writes is not visible in the statement.
        if (word(i, "CALL"))
            return unreadable();
        return {};
    }

private:
    struct TableRef
    {
        QString table; // empty for a table made by a query
        QString alias;
    };

    // Every lookahead goes through at(), which returns null outside the vector, so reading past
    // either end needs no separate index check.
    const DQSqlToken *at(int i) const { return i >= 0 && i < m_tokens.size() ? &m_tokens.at(i) : nullptr; }
    // A label ("name:") before a compound statement.
    bool labelAt(int i) const { return nameAt(i) && at(i + 1) && at(i + 1)->isMark(':'); }
    bool word(int i, const char *w) const { return at(i) && at(i)->isWord(w); }
    bool anyWord(int i, std::initializer_list<const char *> words) const
    {
        for (const char *w : words) {
            if (word(i, w))
                return true;
        }
        return false;
    }
    bool nameAt(int i) const
    {
        // Double-quoted tokens count as names as well as Word and Name tokens, so a table written
        // in double quotes is still found.
        return at(i)
               && (at(i)->kind == DQSqlToken::Word || at(i)->kind == DQSqlToken::Name
                   || at(i)->kind == DQSqlToken::DoubleQuoted);
    }

    static DQWriteGuard::Writes unreadable() { return {DQWriteGuard::Write::Unreadable, {}}; }
    static DQWriteGuard::Writes changes(const QString &table)
    {
        // An empty table name means the statement could not be read, never that it writes nothing.
        return table.isEmpty() ? unreadable() : DQWriteGuard::Writes{DQWriteGuard::Write::Change, {table}};
    }

    // A name at *i, its database's before a point left out; *i moved past
    // it (and past ".*" after it). Empty when there is none.
    QString qualifiedName(int *i) const
    {
        // Example: the tokens db . t give t, with *i past t. The tokens t . * give t, with *i past
        // the star, which is the form DELETE uses for its targets.
        if (!nameAt(*i))
            return QString();
        QString name = at(*i)->value;
        ++*i;
        while (at(*i) && at(*i)->isMark('.')) {
            if (nameAt(*i + 1)) {
                name = at(*i + 1)->value;
                *i += 2;
            } else {
                if (at(*i + 1) && at(*i + 1)->isMark('*'))
                    *i += 2;
                break;
            }
        }
        return name;
    }

    // The alias after a table at *i, if any; *i moved past it.
    QString alias(int *i) const
    {
        // AS makes the next name the alias. A clause or join keyword right after the table means
        // there is no alias. Otherwise a bare name is taken as the alias.
        if (word(*i, "AS"))
            ++*i;
        else if (anyWord(*i, {"SET", "WHERE", "JOIN", "INNER", "CROSS", "LEFT", "RIGHT", "NATURAL", "STRAIGHT_JOIN",
                              "FULL", "OUTER", "ON", "USING", "PARTITION", "USE", "IGNORE", "FORCE", "FOR", "ORDER",
                              "LIMIT", "RETURNING", "GROUP", "HAVING", "WINDOW", "UNION", "EXCEPT", "INTERSECT",
                              "FROM"}))
            return QString();
        // Example: in UPDATE t x SET the token x is the alias, and *i ends on SET.
        return nameAt(*i) ? m_tokens.at((*i)++).value : QString();
    }

    // Table references from i (tables, joins, tables made by a query, in
    // parentheses or not) up to one of `stops` outside them, or the end:
    // the index there, -1 when they cannot be read.
    int tableRefs(int i, QVector<TableRef> *refs, std::initializer_list<const char *> stops) const
    {
        // factor is true where a table or a derived table is expected and false between tables.
        // nested counts open parentheses that group table references rather than start a query.
        bool factor = true; // a table comes next
        int nested = 0;
        while (at(i)) {
            const DQSqlToken &t = *at(i);
            // Stop words count only outside grouping parentheses, so a SET or WHERE inside them
            // does not end the list.
            if (nested == 0 && anyWord(i, stops))
                return i;
            if (factor) {
                if (t.isMark('(')) {
                    int inner = i;
                    // Leading parentheses are skipped to see whether a query starts inside them.
                    // So ((SELECT ...)) d is a derived table and (t1 JOIN t2) is a group.
                    while (at(inner) && at(inner)->isMark('('))
                        ++inner;
                    if (!anyWord(inner, {"SELECT", "WITH", "VALUES", "TABLE"})) {
                        ++nested; // table references in parentheses
                        ++i;
                        continue;
                    }
                    i = dqAfterParentheses(m_tokens, i);
                    if (i < 0)
                        return -1;
                    // A derived table is recorded with an empty table and its alias, so an alias
                    // naming it resolves to no stored table.
                    refs->append({QString(), alias(&i)});
                } else {
                    TableRef ref;
                    ref.table = qualifiedName(&i);
                    if (ref.table.isEmpty())
                        return -1;
                    // A PARTITION (...) list between the table and its alias is skipped.
                    if (word(i, "PARTITION") && at(i + 1) && at(i + 1)->isMark('(')) {
                        i = dqAfterParentheses(m_tokens, i + 1);
                        if (i < 0)
                            return -1;
                    }
                    ref.alias = alias(&i);
                    refs->append(ref);
                }
                factor = false;
            } else if (t.isMark(',') || ((t.isWord("JOIN") || t.isWord("STRAIGHT_JOIN")) && !word(i - 1, "FOR"))) {
                factor = true;
                ++i;
            } else if (t.isMark(')')) {
                // The old value is tested, so a ')' with no grouping '(' open makes the list
                // unreadable.
                if (nested-- == 0)
                    return -1;
                ++i;
            } else if (t.isMark('(')) {
                // A join's condition or columns, an index hint's names.
                i = dqAfterParentheses(m_tokens, i);
                if (i < 0)
                    return -1;
            } else {
                ++i;
            }
        }
        // Parentheses still open at the end make the list unreadable.
        return nested == 0 ? i : -1;
    }

    // The tables `name` (an alias or a table) stands for among refs: the
    // one(s) it is the alias of, else the table of that name.
    static QStringList resolved(const QString &name, const QVector<TableRef> &refs)
    {
        QStringList tables;
        bool isAlias = false;
        for (const TableRef &ref : refs) {
            // Aliases match without regard to case. Example: with refs t1 a and a derived table b,
            // a gives t1, b gives nothing, and t2 gives t2 itself.
            if (ref.alias.compare(name, Qt::CaseInsensitive) == 0) {
                isAlias = true;
                if (!ref.table.isEmpty())
                    tables << ref.table;
            }
        }
        if (!isAlias)
            tables << name;
        return tables;
    }

    static QStringList realTables(const QVector<TableRef> &refs)
    {
        QStringList tables;
        for (const TableRef &ref : refs) {
            if (!ref.table.isEmpty())
                tables << ref.table;
        }
        return tables;
    }

    static DQWriteGuard::Writes changesOf(QStringList tables)
    {
        // Duplicates are dropped. A list left empty, such as targets that are only derived tables,
        // is Unreadable.
        tables.removeDuplicates();
        return tables.isEmpty() ? unreadable() : DQWriteGuard::Writes{DQWriteGuard::Write::Change, tables};
    }

    DQWriteGuard::Writes insert(int i) const
    {
        const bool replace = word(i, "REPLACE");
        int j = i + 1;
        // Modifiers and INTO are skipped until the table name.
        while (anyWord(j, {"LOW_PRIORITY", "DELAYED", "HIGH_PRIORITY", "IGNORE", "INTO"}))
            ++j;
        const QString table = qualifiedName(&j);
        if (table.isEmpty())
            return unreadable();
        bool updates = replace;
        // REPLACE is a Change from the start, while an INSERT scans its tokens for ON DUPLICATE
        // KEY UPDATE. Example: INSERT INTO t VALUES (1) is an Insert of t. With ON DUPLICATE KEY
        // UPDATE a = 2 after it, it is a Change of t.
        for (; !updates && at(j + 3); ++j)
            updates = word(j, "ON") && word(j + 1, "DUPLICATE") && word(j + 2, "KEY") && word(j + 3, "UPDATE");
        return {updates ? DQWriteGuard::Write::Change : DQWriteGuard::Write::Insert, {table}};
    }

    // UPDATE: the tables whose columns it sets.
    DQWriteGuard::Writes update(int i) const
    {
        int j = i + 1;
        while (anyWord(j, {"LOW_PRIORITY", "IGNORE"}))
            ++j;
        QVector<TableRef> refs;
        j = tableRefs(j, &refs, {"SET"});
        // If no SET follows the tables, or no table comes before it, the statement is unreadable.
        if (j < 0 || !word(j, "SET") || refs.isEmpty())
            return unreadable();
        // With one table every column set belongs to it, so no assignment needs to be read.
        if (refs.size() == 1)
            return changesOf(realTables(refs));
        QStringList tables;
        ++j;
        while (at(j)) {
            // [[database.]table.]column = value
            QStringList parts;
            for (;;) {
                if (!nameAt(j))
                    return unreadable();
                parts << at(j)->value;
                ++j;
                if (!at(j) || !at(j)->isMark('.'))
                    break;
                ++j;
            }
            // A bare column may belong to any table named. A qualified column belongs to the part
            // just before it. Example: UPDATE t1 a JOIN t2 b ON ... SET a.x = 1, y = 2 gives t1,
            // then t1 and t2. For db.t.col the second-last part, t, is used.
            tables << (parts.size() > 1 ? resolved(parts.at(parts.size() - 2), refs) : realTables(refs));
            // The value, to the next assignment or the end of them.
            while (at(j) && !at(j)->isMark(',') && !anyWord(j, {"WHERE", "ORDER", "LIMIT", "RETURNING"})) {
                // Parentheses are skipped whole so that a comma inside a function call does not
                // end the value.
                j = at(j)->isMark('(') ? dqAfterParentheses(m_tokens, j) : j + 1;
                if (j < 0)
                    return unreadable();
            }
            // A clause keyword or the end of the tokens closes the list of assignments.
            if (!at(j) || !at(j)->isMark(','))
                break;
            ++j;
        }
        return changesOf(tables);
    }

    // The tables a DELETE deletes from: named after FROM (one table, or
    // several before USING), or before FROM.
    DQWriteGuard::Writes remove(int i) const
    {
        int j = i + 1;
        while (anyWord(j, {"LOW_PRIORITY", "QUICK", "IGNORE"}))
            ++j;
        // Example: DELETE FROM t WHERE ... has one target and no USING, so it is a Change of t.
        // DELETE a FROM t1 a JOIN t2 ... and DELETE FROM a USING t1 a ... resolve each target
        // through the references. DELETE FROM t1, t2 without USING is Unreadable.
        const bool from = word(j, "FROM");
        if (from)
            ++j;
        QStringList targets;
        for (;;) {
            const QString target = qualifiedName(&j);
            if (target.isEmpty())
                return unreadable();
            targets << target;
            if (!at(j) || !at(j)->isMark(','))
                break;
            ++j;
        }
        // Without FROM, the targets come first and the references follow FROM. With FROM, the
        // references follow USING.
        const char *refsAfter = from ? "USING" : "FROM";
        if (!word(j, refsAfter))
            return from && targets.size() == 1 ? changesOf(targets) : unreadable();
        QVector<TableRef> refs;
        if (tableRefs(j + 1, &refs, {"WHERE", "ORDER", "LIMIT", "RETURNING"}) < 0)
            return unreadable();
        QStringList tables;
        for (const QString &target : qAsConst(targets))
            tables << resolved(target, refs);
        return changesOf(tables);
    }

    // LOAD DATA|XML ... INTO TABLE table.
    DQWriteGuard::Writes load(int i) const
    {
        // Other LOAD statements, such as LOAD INDEX, write no table.
        if (!word(i + 1, "DATA") && !word(i + 1, "XML"))
            return {};
        // The first INTO TABLE decides. If there is none, the statement cannot be read.
        for (int j = i + 2; at(j); ++j) {
            if (word(j, "INTO") && word(j + 1, "TABLE")) {
                int name = j + 2;
                return changes(qualifiedName(&name));
            }
        }
        return unreadable();
    }

    // A statement given as a text (PREPARE ... FROM, EXECUTE IMMEDIATE).
    DQWriteGuard::Writes fromText(int i) const
    {
        if (!at(i) || (at(i)->kind != DQSqlToken::Text && at(i)->kind != DQSqlToken::DoubleQuoted))
            return unreadable();
        // The text token's value is read again as a whole statement, with the same backslash
        // reading and server version.
        return DQWriteGuard::writesOf(at(i)->value, m_reading, m_serverVersion);
    }

    const QVector<DQSqlToken> &m_tokens;
    const DQSqlReading m_reading;
    const unsigned long m_serverVersion;
};

// allowsWrite, and allowsInsert with headerFree.
bool allowsTable(const QSqlDatabase &db, const QString &table, bool headerFree, QSqlError *error)
{
    GuardState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        // When no versioned tables are set, nothing is refused.
        if (s.documentOf.isEmpty())
            return true;
        const auto document = s.documentOf.constFind(table.toUpper());
        if (document == s.documentOf.constEnd())
            return true;
        // Keys are upper-cased but header names keep their case, so the comparison ignores case. A
        // header maps to itself, so inserting a header passes here. A line table maps to a
        // different header and still needs a claim.
        if (headerFree && document->compare(table, Qt::CaseInsensitive) == 0)
            return true;
        // Claims are keyed by connection name and stored upper-cased, so the header from the map
        // is upper-cased before the lookup.
        const auto claims = s.claims.constFind(db.connectionName());
        if (claims != s.claims.constEnd() && claims->contains(document->toUpper()))
            return true;
    }
    // The lock has already been released when the refusal is logged and its error built.
    qWarning().noquote() << "refused before it ran: a write of" << table
                         << "outside a transaction that has taken the version of its document"
                         << "(PendingTables: a window's save, or writeAlone)";
    // error may be null; in that case the refusal is still logged and false is returned.
    if (error)
        *error = QSqlError(QStringLiteral("write of %1 without the document's version").arg(table),
                           QStringLiteral("Chương trình định ghi vào phiếu (bảng %1) mà không lấy phiên bản của "
                                          "phiếu: không có gì được ghi. Xin báo người quản trị chương trình.")
                               .arg(table),
                           QSqlError::StatementError, QLatin1String(kRefusalCode));
    return false;
}

} // namespace

namespace DQWriteGuard {

void setVersionedTables(const QHash<QString, QString> &documentOf)
{
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    // The whole map is replaced. Keys are upper-cased so that any case of a table name finds its
    // entry.
    s.documentOf.clear();
    for (auto it = documentOf.constBegin(); it != documentOf.constEnd(); ++it)
        s.documentOf.insert(it.key().toUpper(), it.value());
}

QString documentOf(const QString &table)
{
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.documentOf.value(table.toUpper());
}

void claimed(const QSqlDatabase &db, const QString &header)
{
    // Whether a transaction is open is decided by DQReconnect::inTransaction. A recorded claim is
    // dropped only by forget.
    if (!DQReconnect::inTransaction(db))
        return;
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    // Handles that share a connection name share one set of claims.
    s.claims[db.connectionName()].insert(header.toUpper());
}

void forget(const QSqlDatabase &db)
{
    GuardState &s = state();
    QMutexLocker lock(&s.mutex);
    // Removing a name that has no claims does nothing, so forget may be called more than once.
    s.claims.remove(db.connectionName());
}

bool allowsWrite(const QSqlDatabase &db, const QString &table, QSqlError *error)
{
    return allowsTable(db, table, false, error);
}

bool allowsInsert(const QSqlDatabase &db, const QString &table, QSqlError *error)
{
    return allowsTable(db, table, true, error);
}

Writes writesOf(const QString &sql, DQSqlReading reading, unsigned long serverVersion)
{
    // Most statements are reads: told by their first letter or word, the
    // commonest before anything is allocated.
    const int n = sql.size();
    // Example: an empty or all-blank text is None without any lexing.
    int k = 0;
    while (k < n && sql.at(k).isSpace())
        ++k;
    if (k == n)
        return {};
    switch (sql.at(k).toUpper().unicode()) {
    case 'S':
        // SELECT must be followed by the end or by a character that is not a letter or digit, so
        // SELECTED is not taken for SELECT. Any other word starting with S, such as SET, goes on
        // to the lexer.
        if (sql.midRef(k, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0
            && (k + 6 == n || !sql.at(k + 6).isLetterOrNumber()))
            return {};
        break;
    // These letters start a verb that read() handles or a possible label, and these marks start a
    // comment or a quoted name, so all of them go on to the lexer.
    case 'I': case 'R': case 'U': case 'D': case 'T': case 'L': case 'W': case 'A': case 'P': case 'E': case 'C':
    case 'B': case 'F':
    case '/': case '-': case '#': case '`': case '"':
        break;
    default: {
        // Any other word may be a label before a compound statement: a
        // colon after it, or a comment that may hold one.
        int j = k;
        // An identifier runs over letters, digits, '_', '$' and any non-ASCII character.
        while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_') || sql.at(j) == QLatin1Char('$')
                         || sql.at(j).unicode() >= 0x80))
            ++j;
        // A text that starts with some other mark, such as '(', is taken for a read.
        if (j == k)
            return {};
        while (j < n && sql.at(j).isSpace())
            ++j;
        // Only a colon, or a character that may start a comment, keeps the word a possible label.
        // Example: "GRANT ..." reaches a space and then a letter, so it stops here as None.
        if (j == n || (sql.at(j) != QLatin1Char(':') && sql.at(j) != QLatin1Char('/') && sql.at(j) != QLatin1Char('-')
                       && sql.at(j) != QLatin1Char('#')))
            return {};
        break;
    }
    }
    DQSqlLexer lexer(sql, reading, serverVersion);
    // The first token is lexed straight into slot 0 so that the vector holds it for read.
    QVector<DQSqlToken> tokens(1);
    // A text whose first word cannot be read may be a write.
    if (!lexer.next(&tokens[0]))
        return lexer.failed() ? Writes{Write::Unreadable, {}} : Writes{};
    const DQSqlToken &verb = tokens.at(0);
    // These verbs start statements that read() walks. Any other verb is decided by the token after
    // it.
    const bool readWhole = verb.isWord("INSERT") || verb.isWord("REPLACE") || verb.isWord("UPDATE")
                           || verb.isWord("DELETE") || verb.isWord("TRUNCATE") || verb.isWord("LOAD")
                           || verb.isWord("WITH") || verb.isWord("ANALYZE") || verb.isWord("PREPARE")
                           || verb.isWord("EXECUTE") || verb.isWord("CALL") || verb.isWord("BEGIN") || verb.isWord("IF")
                           || verb.isWord("CASE") || verb.isWord("LOOP") || verb.isWord("REPEAT")
                           || verb.isWord("WHILE") || verb.isWord("FOR");
    DQSqlToken token;
    if (!readWhole) {
        // SET STATEMENT ... FOR, and a label before a compound statement,
        // are told by their second token; any other statement is not a
        // write.
        if (verb.kind != DQSqlToken::Word && verb.kind != DQSqlToken::Name && verb.kind != DQSqlToken::DoubleQuoted)
            return {};
        // A failure on the second token is Unreadable, and reaching the end of the text there is
        // None.
        if (!lexer.next(&token))
            return lexer.failed() ? Writes{Write::Unreadable, {}} : Writes{};
        if (!token.isMark(':') && !(verb.isWord("SET") && token.isWord("STATEMENT")))
            return {};
        tokens << token;
    }
    while (lexer.next(&token))
        tokens << token;
    Writes writes = StatementWrites(tokens, reading, serverVersion).read(0);
    // A write cut short where its text could not be read.
    if (lexer.failed() && writes.how != Write::None)
        writes = {Write::Unreadable, {}};
    return writes;
}

bool allowsStatement(const QSqlDatabase &db, const QString &sql, QSqlError *error)
{
    // Backslashes in a text read as db's session reads them.
    DQSqlReading reading = DQSqlReading::BackslashEscapes;
    if (sql.contains(QLatin1Char('\\'))) {
        MYSQL *mysql = DQReconnect::mysqlHandle(db);
        // The server reports NO_BACKSLASH_ESCAPES in server_status. Without a handle, the default
        // reading stays.
        if (mysql && (mysql->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES))
            reading = DQSqlReading::NoBackslashEscapes;
    }
    // The server version decides whether the text of an executable comment is read as statement
    // text.
    const Writes writes = writesOf(sql, reading, DQReconnect::serverVersion(db));
    switch (writes.how) {
    case Write::None:
        return true;
    case Write::Unreadable: {
        GuardState &s = state();
        {
            QMutexLocker lock(&s.mutex);
            // Unreadable writes are refused only once versioned tables are set.
            if (s.documentOf.isEmpty())
                return true;
        }
        qWarning().noquote() << "refused before it ran: a write whose tables cannot be read from its text:" << sql;
        if (error)
            *error = QSqlError(QStringLiteral("write whose tables cannot be read"),
                               QStringLiteral("Chương trình định ghi vào cơ sở dữ liệu bằng một lệnh mà nó không đọc "
                                              "được là ghi vào bảng nào: không có gì được ghi. Xin báo người quản trị "
                                              "chương trình."),
                               QSqlError::StatementError, QLatin1String(kRefusalCode));
        return false;
    }
    case Write::Insert:
    case Write::Change:
        // Each table is checked in turn, and the first refusal stops the loop with its error left
        // in *error. An Insert passes headerFree, so inserting a header needs no claim.
        for (const QString &table : writes.tables) {
            if (!allowsTable(db, table, writes.how == Write::Insert, error))
                return false;
        }
        return true;
    }
    return true;
}

bool isRefusal(const QSqlError &error)
{
    // Errors from the server carry their own native codes, so only an error built here matches.
    return error.nativeErrorCode() == QLatin1String(kRefusalCode);
}

} // namespace DQWriteGuard
