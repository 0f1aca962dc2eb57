// Playing sounds in steady play: every effect over and over through the OpenAL backend, muting
// and unmuting on the way, and proof that none of it allocates, neither in our code nor inside
// the sound library (which is C, so its allocations are counted here at malloc).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "alloc_counter.h"
#include "platform/audio/audio.h"
#include "platform/audio/openal_audio.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

// ---- Every C allocation in the process, the sound library's included. glibc keeps its own
// entry points under __libc_*, so counting is a matter of passing through.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {
std::atomic<std::uint64_t> g_cAllocations{0};
void CountC() { g_cAllocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
    CountC();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    CountC();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    CountC();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    CountC();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountC();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    CountC();
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}

namespace {

// A real device that mixes into nothing: no speaker needed, none reached.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

void BM_PlayAllocatesNothing(benchmark::State& state) {
    benchmark::DoNotOptimize(kNullDriver);
    {
        // A zero below means something only if the counter sees C allocations at all.
        const auto probe = g_cAllocations.load();
        void* volatile p = std::malloc(1);
        std::free(p);
        if (g_cAllocations.load() == probe) {
            state.SkipWithError("C allocations are not being counted");
            return;
        }
    }
    OpenALAudio openal;
    if (!openal.HasDevice()) {
        state.SkipWithError("OpenAL Soft's null device did not open");
        return;
    }
    World world;
    world.services().audio = &openal;
    auto round = [] {
        for (SoundId id : kAllSounds) Audio::Play(id);
        Audio::SetMuted(true);
        Audio::Play(SoundId::Coins);  // refused
        Audio::SetMuted(false);
    };
    for (int i = 0; i < 8; ++i) round();  // every voice has been started once
    const auto before = AllocCounter::Count();
    const auto beforeC = g_cAllocations.load();
    for (auto _ : state) round();
    const auto allocations = AllocCounter::Count() - before;
    const auto cAllocations = g_cAllocations.load() - beforeC;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["c_allocations"] = static_cast<double>(cAllocations);
    if (allocations != 0 || cAllocations != 0) state.SkipWithError("playing a sound allocated");
}
BENCHMARK(BM_PlayAllocatesNothing)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
