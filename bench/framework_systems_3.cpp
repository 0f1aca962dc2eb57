// Quarter 3 of the framework benchmarks' thousand systems (framework_scene.h says why in quarters).
#include "framework_scene.h"

namespace framework_bench {
void AddSystems3(World& world, Transform& parent) {
    AddCounters<3 * kQuarter>(world, parent, std::make_integer_sequence<int, kQuarter>{});
}
}  // namespace framework_bench
