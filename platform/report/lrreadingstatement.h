#pragma once
// Whether a data source's statement only reads, decided on its text before
// anything is sent to the server.

#include <QString>

namespace LimeReport {

// True when `sql` is one statement that reads: SELECT, WITH ... SELECT or a
// parenthesised SELECT, with no INTO (OUTFILE, DUMPFILE or variables) and no
// second statement (one trailing ";" is allowed). Comments and quoted texts
// are read as the server reads them; executable comments ("/*!", "/*M!") and
// a backslash before a closing quote, which read differently under another
// sql_mode, are refused, as is an unterminated text or comment.
bool isReadingStatement(const QString &sql);

} // namespace LimeReport
