#pragma once

// Timing for tests that compare how work grows (n against 4n, a reading
// against the opening it rests on). They count the processor time this
// process uses, not the wall clock: on a machine busy with other builds the
// scheduler takes the cores away for whole slices, which the wall clock
// counts and the processor time does not. Waits on the database server are
// not counted either.
//
//   const QVector<double> ms = CpuTime::quickest({[&] { readSmall(); }, [&] { readLarge(); }}, 5);
//   QVERIFY(ms[1] / ms[0] < 8);

#include <QVector>

#include <ctime>
#include <functional>

namespace CpuTime {

// The processor time this process has used so far, in ms.
inline double now()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double of(const std::function<void()> &work)
{
    const double start = now();
    work();
    return now() - start;
}

// Runs the sides in turn, `rounds` times over, and gives the quickest time
// of each: a spell of other work on the machine slows the sides alike, and
// seldom every run of one.
inline QVector<double> quickest(const QVector<std::function<void()>> &sides, int rounds)
{
    QVector<double> best(sides.size(), -1);
    for (int round = 0; round < rounds; ++round)
        for (int k = 0; k < sides.size(); ++k) {
            const double ms = of(sides.at(k));
            if (best[k] < 0 || ms < best[k])
                best[k] = ms;
        }
    return best;
}

} // namespace CpuTime
