#pragma once
// Wall-clock cost of the simulated frames, for the report's `perf` figures: mean and 99th
// percentile. Samples go into a fixed log-scale histogram (about 1% wide bins from 10 ns to 10 s),
// so a run of any length costs no memory per frame and never allocates.
#include <array>
#include <cstdint>

class FrameStats {
public:
    void Add(double micros);

    long long count() const { return count_; }
    double meanMicros() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
    /// The 99th percentile, to within a bin (about 1%); never above the slowest sample.
    double p99Micros() const { return Percentile(0.99); }
    double maxMicros() const { return max_; }
    /// The q-quantile (0 < q <= 1) read from the histogram.
    double Percentile(double q) const;

private:
    static constexpr int kBins = 2048;
    static constexpr double kLowestMicros = 0.01;
    std::array<std::uint32_t, kBins> bins_{};
    long long count_ = 0;
    double sum_ = 0, max_ = 0;
};
