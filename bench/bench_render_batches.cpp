// Gathering the scene for drawing: cost per frame for a harbour-sized scene and for moving bodies
// with their shadows, walks and wakes, and proof that a steady frame allocates nothing once the
// lists have grown.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics/rigidbody.h"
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

// Bodies moving over the sea as the game's do: characters walking (a stride each), boats fast
// enough to leave a wake, fish leaping out of the water and back (a splash each time). Their
// shadows, poses and foam are remembered from frame to frame; none of it allocates once every
// body has been seen.
void BM_CollectMovingBodies(benchmark::State& state) {
    World world;
    world.CreateObject("sea").AddComponent<WaterSurface>().size = {400, 400};
    const MeshShape kinds[] = {MeshShape::Character, MeshShape::BoatHull, MeshShape::Fish};
    std::vector<Transform*> bodies;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& body = world.CreateObject("body");
        body.AddComponent<Rigidbody>().isKinematic = true;
        body.transform().SetPosition({float(i % 20) * 4.0f, -0.2f, float(i / 20) * 4.0f});
        auto& r = world.CreateObject("model", &body.transform()).AddComponent<MeshRenderer>();
        r.shape = kinds[i % 3];
        bodies.push_back(&body.transform());
    }
    RenderBatches batches;
    int frame = 0;
    auto step = [&] {
        ++frame;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float speed = i % 3 == 1 ? 0.12f : 0.05f;  // boats 7 units a second, the rest 3
            const float leap = i % 3 == 2 ? std::max(0.0f, std::sin(frame * 0.2f + float(i))) * 1.5f : 0.0f;
            Vector3 p = bodies[i]->position();
            const float x = p.x + speed > 150.0f ? -150.0f : p.x + speed;  // round and round the sea
            bodies[i]->SetPosition({x, -0.2f + leap, p.z});
        }
        world.Step(1.0f / 60.0f);
        batches.Collect(world);
    };
    for (int i = 0; i < 120; ++i) step();  // warm-up: every body seen, every list grown
    const auto before = AllocCounter::Count();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(batches.decals().size());
    }
    const auto allocations = AllocCounter::Count() - before;
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["decals"] = static_cast<double>(batches.decals().size());
    if (allocations != 0) {
        std::fprintf(stderr, "RENDER: moving bodies allocated %llu times\n", static_cast<unsigned long long>(allocations));
        std::exit(1);
    }
}
BENCHMARK(BM_CollectMovingBodies)->Arg(60)->Arg(600);
}  // namespace

BENCHMARK_MAIN();
