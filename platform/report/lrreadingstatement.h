#pragma once
// Whether a data source's statement only reads, decided on its text before
// anything is sent to the server.

#include <QString>
#include <QStringList>

namespace LimeReport {

// True when `sql` is one statement that reads: SELECT, WITH ... SELECT or a
// parenthesised SELECT, with no INTO (OUTFILE, DUMPFILE or variables), no
// assignment ":=", no call of a function that does more than read or waits
// (locks, sleeps, sequences, server files, replication waits) and no second
// statement (one trailing ";" is allowed). The text is split into tokens as
// the server splits it (numbers, texts, names, variables, comments);
// executable comments ("/*!", "/*M!"), a backslash before a closing quote,
// which reads differently under another sql_mode, or outside a text, are
// refused, as is an unterminated text or comment.
bool isReadingStatement(const QString &sql);

// The statement with each parameter ":name" replaced by "?", as the server's
// prepared statements take them, and the names in the order they stand (a
// name used twice is listed twice). A parameter is a ":" glued to a name
// outside texts, quoted names and comments, read by the same split as
// above. Empty for a text that split refuses.
QString positionalParameters(const QString &sql, QStringList *names);

} // namespace LimeReport
