#pragma once

#include <QString>

// Searches by part of a text: the pattern finds the text anywhere. A % or _
// the user types keeps its LIKE meaning (any run of characters, any one
// character); the pattern is always bound, never spliced into a statement.
QString likeContainsPattern(const QString &text);
