#pragma once
// Timing the sailing frames of a whole game (a GameSession, as `tidepaws sim` runs it): which
// frames are sailing, their wall and CPU time and heap allocations, and a progress record with the
// zoo bought. A frame in which the game saves its progress serializes the record, which allocates;
// those frames are counted apart. Needs the headless front end (TIDEPAWS_HEADLESS).
#include <chrono>
#include <cstring>
#include <vector>

#include "alloc_counter.h"
#include "app/session/game_probe.h"
#include "app/session/game_session.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "framework/save/player_data_installer.h"
#include "platform/serialization/binary_serializer.h"
#include "platform/storage/memory_stored_settings.h"
#include "scaling_table.h"

namespace SailingFrames {

constexpr float kDt = 0.0166667f;
constexpr int kMinute = 3600;

inline bool Sailing() {
    const char* state = PlayerStateName();
    return state && std::strcmp(state, "ShipWalkState") == 0;
}

struct Stretch {
    double micros = 0;     // wall clock
    double cpuMicros = 0;  // this thread's CPU
    long long frames = 0;
    std::uint64_t allocations = 0;
    long long saveFrames = 0;
    std::uint64_t saveAllocations = 0;

    double MicrosPerFrame() const { return frames ? micros / static_cast<double>(frames) : 0.0; }
    double CpuMicrosPerFrame() const { return frames ? cpuMicros / static_cast<double>(frames) : 0.0; }
    void Add(const Stretch& s) {
        micros += s.micros, cpuMicros += s.cpuMicros, frames += s.frames, allocations += s.allocations;
        saveFrames += s.saveFrames, saveAllocations += s.saveAllocations;
    }
};

/// Runs the next `frames` frames of `session` and measures the sailing ones among them;
/// `alsoTimed(world)` runs after each sailing frame inside its timing (for what a shell does with
/// the frame, such as gathering it for drawing).
template <class F>
Stretch Measure(GameSession& session, int frames, F&& alsoTimed) {
    int saves = 0;
    const int subscription = Tolvar::Bootstrap::InScene("SailingFrames::Measure").SaveEvent.Add([&saves] { ++saves; });
    Stretch s;
    for (int i = 0; i < frames; ++i) {
        if (!Sailing()) {
            session.RunFrame(kDt);
            continue;
        }
        const int savesBefore = saves;
        const std::uint64_t before = AllocCounter::Count();
        const double cpu = Scaling::ThreadSeconds();
        const auto begin = std::chrono::steady_clock::now();
        session.RunFrame(kDt);
        alsoTimed(session.world());
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        const double cpuUs = (Scaling::ThreadSeconds() - cpu) * 1e6;
        const std::uint64_t allocated = AllocCounter::Count() - before;
        if (saves != savesBefore) {
            ++s.saveFrames;
            s.saveAllocations += allocated;
            continue;
        }
        s.micros += us;
        s.cpuMicros += cpuUs;
        ++s.frames;
        s.allocations += allocated;
    }
    Tolvar::Bootstrap::InScene("SailingFrames::Measure").SaveEvent.Remove(subscription);
    return s;
}
inline Stretch Measure(GameSession& session, int frames) {
    return Measure(session, frames, [](const World&) {});
}

inline void Skip(GameSession& session, int frames) {
    for (int i = 0; i < frames; ++i) session.RunFrame(kDt);
}

/// A progress record with no money (nothing is bought during the run) and the three animals at
/// `level` (0: none bought).
inline void SaveTheZoo(MemoryStoredSettings& store, int level) {
    Tolvar::PlayerData data;
    data.Money = 0;
    data.CurrentFishLevel = level;
    data.isFirstLaunch = true;
    data.ZooConfigurations = std::vector<ZooConfigurationSave>{{ZooType::cat, level}, {ZooType::dog, level}, {ZooType::beaver, level}};
    store.SetString(Tolvar::PlayerDataInstaller::saveKey, ToBase64(data));
}

}  // namespace SailingFrames
