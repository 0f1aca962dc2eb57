// Gathering the scene for drawing: cost per frame for a harbour-sized scene, and proof that a
// steady frame allocates nothing once the lists have grown.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "alloc_counter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_batches.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"

namespace {
// Roots with a few children each, as fish and props under their spawners.
void Populate(World& world, int objects) {
    const MeshShape kinds[] = {MeshShape::Fish, MeshShape::Box, MeshShape::Crate, MeshShape::Tree, MeshShape::Character};
    world.CreateObject("sea").AddComponent<WaterSurface>();
    for (int i = 0; i < objects;) {
        SceneObject& group = world.CreateObject("group");
        group.transform().SetLocalPosition({float(i % 50), 0, float(i / 50)});
        for (int k = 0; k < 4 && i < objects; ++k, ++i) {
            SceneObject& o = world.CreateObject("item", &group.transform());
            o.transform().SetLocalPosition({0.2f * k, 0, 0});
            auto& r = o.AddComponent<MeshRenderer>();
            r.shape = kinds[i % 5];
            if (i % 7 == 0) r.material().color.a = 0.5f;
        }
    }
}

void BM_CollectBatches(benchmark::State& state) {
    World world;
    Populate(world, static_cast<int>(state.range(0)));
    RenderBatches batches;
    batches.Collect(world);  // warm-up: the lists grow to the scene's size here
    const auto before = AllocCounter::Count();
    for (auto _ : state) {
        batches.Collect(world);
        benchmark::DoNotOptimize(batches.instanceCount());
    }
    const auto allocations = AllocCounter::Count() - before;
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["batches"] = batches.batchCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (allocations != 0) {
        std::fprintf(stderr, "RENDER: gathering a steady scene allocated %llu times\n", static_cast<unsigned long long>(allocations));
        std::exit(1);
    }
}
BENCHMARK(BM_CollectBatches)->Arg(500)->Arg(5000);
}  // namespace

BENCHMARK_MAIN();
