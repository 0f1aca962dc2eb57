/*
 * Add sorts each sample into a logarithmic bin and Percentile walks the bins upwards until enough
 * samples are behind it.
 */
#include "app/session/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace {
// kBins bins span nine decades: each is 10^(9/2048), about 1.0102, times wider than the last.
constexpr double kDecades = 9.0;
double BinsPerDecade() { return 2048.0 / kDecades; }
}  // namespace

void FrameStats::Add(double micros) {
    if (!(micros >= 0)) micros = 0;  // also NaN
    ++count_;
    sum_ += micros;
    max_ = std::max(max_, micros);
    int bin = 0;
    // A sample of 1 µs is two decades above the lowest edge: 2 * 227.56 gives bin 455. The guard
    // keeps log10 away from zero.
    if (micros > kLowestMicros) bin = static_cast<int>(std::log10(micros / kLowestMicros) * BinsPerDecade());
    ++bins_[static_cast<size_t>(std::clamp(bin, 0, kBins - 1))];
}

double FrameStats::Percentile(double q) const {
    if (count_ == 0) return 0.0;
    // The rank counts from 1: for q = 0.99 and 150 samples, 148.5 rounds up to 149.
    const long long rank = std::max(1LL, static_cast<long long>(std::ceil(q * static_cast<double>(count_))));
    long long seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen >= rank) {
            const double upper = kLowestMicros * std::pow(10.0, (i + 1) / BinsPerDecade());
            return std::min(upper, max_);
        }
    }
    return max_;
}
