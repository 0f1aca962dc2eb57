#pragma once
// A step that writes its calls into a trace and finishes when told to, and a fixture that
// launches the tutorial engine over nodes of such steps, as often as a test wants to "restart"
// the game: each launch is a new world over the same stored settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/storage/stored_settings.h"
#include "tutorial/engine/tutorial_system.h"
#include "support/frames.h"

namespace tutorialtest {

using Snippets::Tutorial::TutorialNode;
using Snippets::Tutorial::TutorialStep;
using Snippets::Tutorial::TutorialSystem;

class ProbeStep final : public TutorialStep {
public:
    ProbeStep(std::string name, std::vector<std::string>& trace) : name_(std::move(name)), trace_(trace) {}
    void OnUpdate() override { ++updates; }
    /// What a step does when its goal is met.
    void Finish() { Complete(); }
    int updates = 0;

protected:
    void OnBegin() override { trace_.push_back(name_ + ".OnBegin"); }
    void OnComplete() override { trace_.push_back(name_ + ".OnComplete"); }

private:
    std::string name_;
    std::vector<std::string>& trace_;
};

struct TutorialTest : ::testing::Test, testsupport::Stepping {
    static constexpr float kDt = 0.02f;

    TutorialTest() : Stepping(kDt) { between.services().storedSettings = &settings; }

    MemoryStoredSettings settings;  // kept across launches: every launched world speaks to it
    World between;                  // current between launches, for the checks on the store
    ScopedLogCapture log;
    std::vector<std::string> trace;
    std::vector<std::unique_ptr<TutorialNode>> nodes;
    std::unique_ptr<World> world;
    TutorialSystem* system = nullptr;

    /// A new game over the same saved settings: nodes "name" with `steps` probe steps each, named
    /// "<node><index>", and the engine's first frame.
    void Launch(const std::vector<std::pair<std::string, int>>& shape) {
        system = nullptr;
        world.reset();
        nodes.clear();
        trace.clear();
        log.sink.lines.clear();
        for (const auto& [name, steps] : shape) {
            auto node = std::make_unique<TutorialNode>();
            node->name = name;
            for (int i = 0; i < steps; ++i) node->steps.push_back(std::make_unique<ProbeStep>(name + std::to_string(i), trace));
            nodes.push_back(std::move(node));
        }
        world = std::make_unique<World>();
        UseWorld(*world);
        world->services().storedSettings = &settings;
        world->Batch([&] {
            system = &world->CreateObject("Tutorial").AddComponentWith<TutorialSystem>([&](TutorialSystem& s) {
                for (auto& n : nodes) s.nodes.push_back(n.get());
            });
        });
        Frames(1);
    }
    ProbeStep& Step(int node, int index) { return static_cast<ProbeStep&>(*nodes[node]->steps[index]); }
    /// The step the engine runs now.
    ProbeStep& Current() { return static_cast<ProbeStep&>(*system->node->Steps()[system->stepIndex]); }

    std::string Saved() const { return StoredSettings::GetString("TutorialDataController", "<none>"); }
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const LogLine& l : log.sink.lines)
            if (l.level == LogLevel::Info) out.push_back(l.text);
        return out;
    }
};

}  // namespace tutorialtest
