#pragma once
// The document trees of Qt's XML module are built and freed recursively, so
// text that nests its elements very deep crashes them. Parts read into a
// tree are checked here first, without recursion.

#include <QByteArray>

// Whether the elements of the XML text nest no deeper than maxDepth. Text
// that is not well-formed counts as within: the parser that reads it next
// reports what is wrong.
bool xmlNestingWithin(const QByteArray &xml, int maxDepth);
