/*
 * Times World::Step with a 1/60 s step on a world given no objects.
 */
#include <benchmark/benchmark.h>
#include "platform/scene/world.h"
static void BM_EmptyFrame(benchmark::State& s) { World w; for (auto _ : s) w.Step(1.0f / 60.0f); }
BENCHMARK(BM_EmptyFrame);
BENCHMARK_MAIN();
