/*
 * Builds a LIKE pattern matching text anywhere: "abc" becomes "%abc%".
 */
#include "likepattern.h"

QString likeContainsPattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}
