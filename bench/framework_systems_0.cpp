// Quarter 0 of the framework benchmarks' thousand systems (framework_scene.h says why in quarters).
#include "framework_scene.h"

namespace framework_bench {
void AddSystems0(World& world, Transform& parent) {
    AddCounters<0 * kQuarter>(world, parent, std::make_integer_sequence<int, kQuarter>{});
}
}  // namespace framework_bench
