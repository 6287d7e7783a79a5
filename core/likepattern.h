#pragma once

#include <QString>

// Searches by part of a text: the pattern finds the text anywhere, and the
// user's own % and _ are taken literally. The statement must say
// `LIKE ? ESCAPE '!'` (see likeEscapeClause).
QString likeContainsPattern(const QString &text);

// The escape clause that goes with likeContainsPattern.
inline QString likeEscapeClause()
{
    return QStringLiteral(" ESCAPE '!'");
}
