#pragma once
// A table of one cost against a size that doubles from row to row, with the ratio per doubling
// (about 2 where the cost grows linearly, 4 where it grows with the square).
#include <time.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Scaling {

/// Seconds of CPU this thread has used: the machine may be shared, so wall time says less.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Row {
    double size = 0;
    std::vector<double> costs;  // one per column
};

struct Table {
    std::string sizeName;
    std::vector<std::string> columns;
    std::vector<Row> rows;

    void Print() const {
        if (rows.empty()) return;
        std::printf("\n%14s", sizeName.c_str());
        for (const std::string& c : columns) std::printf(" %16s  x/doubling", c.c_str());
        std::printf("\n");
        for (size_t r = 0; r < rows.size(); ++r) {
            std::printf("%14g", rows[r].size);
            for (size_t c = 0; c < columns.size(); ++c) {
                const double cost = rows[r].costs[c];
                std::printf(" %16.3f", cost);
                // Per doubling, also when a row was left out: (cost ratio) ^ (1 / doublings).
                if (r > 0 && rows[r - 1].costs[c] > 0 && rows[r].size > rows[r - 1].size) {
                    const double doublings = std::log2(rows[r].size / rows[r - 1].size);
                    std::printf("  %10.2f", std::pow(cost / rows[r - 1].costs[c], 1.0 / doublings));
                } else {
                    std::printf("  %10s", "");
                }
            }
            std::printf("\n");
        }
    }
};

}  // namespace Scaling
