// The tutorial's progress as the game reads it at start-up: any text under
// "TutorialDataController". Reading must never throw. A value it refuses is kept, exactly, under
// the damaged key, with an error in the log, and the tutorial starts with nothing finished; a
// value it takes must survive a finished node being saved on top of it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"
#include "tutorial/engine/tutorial_data_controller.h"

namespace {
using Snippets::Tutorial::TutorialDataController;

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "tutorial_progress: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;  // current from here on: its own in-memory store is the one the game reads
    const std::string text(reinterpret_cast<const char*>(data), size);
    StoredSettings::DeleteAll();
    StoredSettings::SetString(TutorialDataController::kKey, text);
    ScopedLogCapture log;

    TutorialDataController controller;
    if (StoredSettings::HasKey(TutorialDataController::kDamagedKey)) {
        Require(StoredSettings::GetString(TutorialDataController::kDamagedKey) == text, "the damaged copy differs from the value");
        Require(StoredSettings::GetString(TutorialDataController::kKey) == text, "a refused value was changed before a node finished");
        Require(controller.CompletedNodes().empty(), "a refused value left finished nodes");
        Require(log.sink.Count(LogLevel::Error) == 1, "a refused value was not reported once");
        return 0;
    }
    Require(log.sink.Count(LogLevel::Error) == 0, "a value that was taken was reported as damaged");

    std::vector<std::string> finished = controller.CompletedNodes();
    controller.CompleteNode("fuzz");
    finished.push_back("fuzz");
    const TutorialDataController reread;
    Require(!StoredSettings::HasKey(TutorialDataController::kDamagedKey), "saved progress read back as damaged");
    Require(reread.CompletedNodes() == finished, "saved progress read back different");
    return 0;
}
