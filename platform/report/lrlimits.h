#pragma once
// How long a report may read and how much of what it reads it may keep. A
// template's data sources are written by hand: one mistaken join or a
// column of huge texts must not hold the program (which prints on the
// window's thread) for minutes or take its memory. A read beyond a bound is
// refused with the report layer's "Lỗi báo cáo", naming the bound.
//
// Time: the statements of one report together run for at most readSeconds;
// each is sent as "SET STATEMENT max_statement_time=<what is left> FOR ...",
// so the server itself ends it when the time is up (also when the program
// is gone by then).
//
// Size: the rows are read one at a time as the server sends them (not the
// whole result first, as Qt's driver does) and counted as they are kept
// (heldBytes); the statement is ended on the server as soon as the count
// would pass readBytes. The rows a model gives count alike. Beyond the
// bound the program holds at most the row being read (the server sends a
// row whole; a value within it is at most the server's max_allowed_packet).
//
// Both bounds leave a wide margin over the largest real reports, the payroll
// lists of a period of 10,000 employees: each reads in under 70 ms and keeps
// at most 2.4 MiB (bench/desk_bench reports), some 400 and 25 times below
// the bounds.
//
// Tests set lower bounds through setReadBounds(); nothing else does.
//
// Layout: what is read within those bounds can still be far more than a
// document a clerk prints (a million rows of one number read in a second or
// two and hold 48 MiB, and would make some 22,000 pages). The layout takes
// time in step with the pages it makes (some tens of ms a page), so a
// document is bounded in rows before it is laid out (the rows of its bands
// together, layoutRows) and in pages while its pages are placed
// (layoutPages, for rows of many lines). Beyond either it is refused with
// the bound named, before anything is printed. The firm's largest
// documents, the payroll lists of a period of 10,000 employees, lay out
// 10,000 rows on at most 358 pages (bench/desk_bench reports), five times
// below both bounds.
//
// Tests and benches set other bounds through setLayoutBounds().

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace LimeReport {
namespace Limits {

constexpr int readSeconds = 30;
constexpr qint64 readBytes = qint64(64) << 20;

// A kept value: its QVariant, and a text's characters (two bytes each) or a
// byte array's bytes beside it.
constexpr qint64 valueBytes = 16;
// A kept row: its vector and its place in the list of rows.
constexpr qint64 rowBytes = 32;

inline qint64 heldBytes(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return valueBytes + 2 * qint64(value.toString().size());
    case QMetaType::QByteArray:
        return valueBytes + value.toByteArray().size();
    default:
        return valueBytes;
    }
}

constexpr int layoutRows = 50000;
constexpr int layoutPages = 2000;

struct ReadBounds {
    int seconds = readSeconds;
    qint64 bytes = readBytes;
};

struct LayoutBounds {
    int rows = layoutRows;
    int pages = layoutPages;
};

// The bounds in force of each kind: the ones above unless a test or a bench
// set others.
template <typename Bounds>
inline Bounds &boundsInForce()
{
    static Bounds bounds;
    return bounds;
}

inline ReadBounds readBounds()
{
    return boundsInForce<ReadBounds>();
}

inline void setReadBounds(const ReadBounds &bounds)
{
    boundsInForce<ReadBounds>() = bounds;
}

inline LayoutBounds layoutBounds()
{
    return boundsInForce<LayoutBounds>();
}

inline void setLayoutBounds(const LayoutBounds &bounds)
{
    boundsInForce<LayoutBounds>() = bounds;
}

// The bounds as the messages name them.
inline QString secondsText(int seconds)
{
    return QStringLiteral("%1 giây").arg(seconds);
}

inline QString bytesText(qint64 bytes)
{
    return QStringLiteral("%1 MiB").arg(bytes >> 20);
}

} // namespace Limits
} // namespace LimeReport
