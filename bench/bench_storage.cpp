// What a save costs the frame it happens in: on a healthy file, and on a file another program
// holds a write transaction on, where a frame must never wait more than a few milliseconds (the
// first write that fails, then each retry, waits out the store's short busy timeout; the writes in
// between only join the queue).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/storage/retrying_stored_settings.h"
#include "platform/storage/sqlite_stored_settings.h"

namespace {
// A new progress record's text, as every sale saves it.
constexpr const char* kRecord = "AQIAAAABAAAAAAAAAIkAAAABAQADAAAAAAAAAAEAAAAAAAAAAQAAAAEAAAAAAAAAAgAAAAAAAAAAAAAAAAAAAOBQxko=";

struct SaveFile {
    std::filesystem::path dir;
    SaveFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidepaws-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~SaveFile() { std::filesystem::remove_all(dir); }
    std::filesystem::path file() const { return dir / SqliteStoredSettings::kFileName; }
};

// Another program's connection in the middle of a write.
struct Holder {
    sqlite3* db = nullptr;
    explicit Holder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~Holder() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

// The game's store on a save file that another program holds, with a save already waiting.
struct HeldSave {
    ScopedLogCapture quiet;
    SaveFile save;
    SqliteStoredSettings sqlite{save.file()};
    Holder other{save.file()};
    RetryingStoredSettings store{sqlite};
    HeldSave() { store.SetString("saveKey", kRecord); }
};

void BM_SaveOnAHealthyFile(benchmark::State& state) {
    SaveFile save;
    SqliteStoredSettings sqlite(save.file());
    RetryingStoredSettings store(sqlite);
    for (auto _ : state) store.SetString("saveKey", kRecord);
}
BENCHMARK(BM_SaveOnAHealthyFile)->Unit(benchmark::kMillisecond);

// The frame of the save that finds the file held: one wait of the busy timeout, then the write waits.
void BM_FirstSaveOnAHeldFile(benchmark::State& state) {
    HeldSave held;
    for (auto _ : state) {
        RetryingStoredSettings store(held.sqlite);
        store.SetString("saveKey", kRecord);
        if (store.saving()) state.SkipWithError("the held file took the write");
    }
}
BENCHMARK(BM_FirstSaveOnAHeldFile)->Unit(benchmark::kMillisecond);

// Later saves while the file is held: they only join the queue.
void BM_SaveWhileWritesWait(benchmark::State& state) {
    HeldSave held;
    for (auto _ : state) held.store.SetString("saveKey", kRecord);
}
BENCHMARK(BM_SaveWhileWritesWait);

// The frame a retry falls in while the file is still held: one wait of the busy timeout, however
// many keys wait.
void BM_RetryOnAHeldFile(benchmark::State& state) {
    HeldSave held;
    held.store.SetString("TutorialDataController", "{\"CompletedNodes\":[]}");
    double now = 0;
    for (auto _ : state) held.store.Tick(now += RetryingStoredSettings::kRetrySeconds);
}
BENCHMARK(BM_RetryOnAHeldFile)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
