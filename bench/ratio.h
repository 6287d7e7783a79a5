#pragma once
// Fair ratios between two ways of doing the same work: the two sides run in
// alternation (A B A B ...), each round gives the ratio B/A of its own two
// runs, and the result is the median of those ratios. A change of machine
// speed during the run then affects both sides of a round alike instead of
// one side's whole block.

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

struct Ratio {
    double medianA = 0;     // ms
    double medianB = 0;     // ms
    double medianRatio = 0; // median of the per-round B/A
    double minRatio = 0;
    double maxRatio = 0;
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double timeMs(const std::function<void()> &body)
{
    QElapsedTimer t;
    t.start();
    body();
    return t.nsecsElapsed() / 1e6;
}

// One warm-up run of each side, then `rounds` rounds of A followed by B.
// Each side returns its own time in ms (a side timed elsewhere, such as in
// another process, reports that time).
inline Ratio alternateTimed(const std::function<double()> &a, const std::function<double()> &b, int rounds)
{
    a();
    b();
    std::vector<double> ta, tb, ratios;
    for (int i = 0; i < rounds; ++i) {
        ta.push_back(a());
        tb.push_back(b());
        ratios.push_back(tb.back() / ta.back());
    }
    Ratio r;
    r.medianA = median(ta);
    r.medianB = median(tb);
    r.medianRatio = median(ratios);
    r.minRatio = *std::min_element(ratios.begin(), ratios.end());
    r.maxRatio = *std::max_element(ratios.begin(), ratios.end());
    return r;
}

inline Ratio alternate(const std::function<void()> &a, const std::function<void()> &b, int rounds)
{
    return alternateTimed([&] { return timeMs(a); }, [&] { return timeMs(b); }, rounds);
}

// One side against several floors: each round runs every floor, then the
// side (after one warm-up run of each), and each floor gets the median of its
// own per-round ratios side/floor. medianB is the side's median everywhere.
inline std::vector<Ratio> againstFloors(const std::vector<std::function<void()>> &floors,
                                        const std::function<void()> &side, int rounds)
{
    for (const auto &f : floors)
        f();
    side();
    std::vector<std::vector<double>> tf(floors.size()), ratios(floors.size());
    std::vector<double> ts;
    for (int i = 0; i < rounds; ++i) {
        std::vector<double> round;
        for (const auto &f : floors)
            round.push_back(timeMs(f));
        ts.push_back(timeMs(side));
        for (size_t k = 0; k < floors.size(); ++k) {
            tf[k].push_back(round[k]);
            ratios[k].push_back(ts.back() / round[k]);
        }
    }
    std::vector<Ratio> out;
    for (size_t k = 0; k < floors.size(); ++k) {
        Ratio r;
        r.medianA = median(tf[k]);
        r.medianB = median(ts);
        r.medianRatio = median(ratios[k]);
        r.minRatio = *std::min_element(ratios[k].begin(), ratios[k].end());
        r.maxRatio = *std::max_element(ratios[k].begin(), ratios[k].end());
        out.push_back(r);
    }
    return out;
}

} // namespace bench
