// A session recorded as a window plays it (frames of uneven length, a mouse drag, keys, clicks on
// buttons, the debug view, a resize, a save it started from) and its replay from the recording
// alone: the same game, report for report. And the recording's format: what it refuses, and that
// what it writes reads back the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "app/session/script_file.h"
#include "app/session/starting_save.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/ui/rect_transform.h"

namespace {
// What a recording's replay may report otherwise: what steered, the frame time and length asked
// for, and the wall clock.
ReportJson WithoutShellFields(ReportJson report) {
    for (const char* key : {"input", "autopilot", "dt", "seconds", "perf"}) report.erase(key);
    return report;
}

struct RecordingTest : ::testing::Test {
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Error);  // a replay's taps on a hidden button warn; these tests make none
        plan.level = LoadGameLevel(DefaultLevelPath());
    }

    /// Frame lengths as a window's clock gives them: around 60 fps, never two alike for long.
    float NextDt() {
        seed = seed * 1664525u + 1013904223u;
        return 0.008f + static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 0.025f;
    }
    /// The middle of the screen-space element at `path` ("Settings/SettingsButton"), in pixels.
    Vector2 Centre(GameSession& s, const std::string& path) {
        const size_t slash = path.find('/');
        SceneObject* o = s.world().FindObject(path.substr(0, slash));
        if (o && slash != std::string::npos) {
            Transform* child = o->transform().Find(path.substr(slash + 1).c_str());
            o = child ? &child->gameObject() : nullptr;
        }
        if (!o) throw std::runtime_error("no object " + path);
        const Input& in = s.world().input();
        const Rect r = o->GetComponent<RectTransform>()->GetScreenRect(
            {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())});
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    /// Plays as a player in a window would: what the window's events put in the input before each
    /// frame, the window's size set before it, and frames as long as the clock says.
    ReportJson PlayLikeAWindow(GameSession& s, int frames) {
        Input& in = s.world().input();
        Vector2 gear{}, addMoney{};
        for (int f = 0; f < frames; ++f) {
            s.SetScreenSize(540, f < 400 ? 960 : 1170);  // and then the window is made taller
            if (f == 60) in.QueueMouse({270, 480}, 0, true);  // a drag up and to the right: a walk
            if (f > 60 && f <= 70) in.QueueMouse({270.0f + 3.0f * static_cast<float>(f - 60), 480.0f + 10.0f * static_cast<float>(f - 60)});
            if (f == 160) in.QueueMouse({300, 580}, 0, false);
            if (f == 200) in.QueueKey(KeyCode::D, true);
            if (f == 230) in.QueueKey(KeyCode::Space, true), in.QueueKey(KeyCode::Space, false);  // within one frame
            if (f == 260) in.QueueKey(KeyCode::D, false);
            if (f == 300) in.QueueMouse(gear = Centre(s, "Settings/SettingsButton"), 0, true);
            if (f == 303) in.QueueMouse(gear, 0, false);
            if (f == 320) s.ShowDebugActions(true);
            if (f == 330) in.QueueMouse(addMoney = Centre(s, "DebugActions/AddMoney"), 0, true), in.QueueMouse(addMoney, 0, false);
            if (f == 360) s.ShowDebugActions(false);
            if (f == 380) in.QueueReleaseAll();  // the window lost the focus
            s.RunFrame(NextDt());
        }
        return s.Report(0.0f, -1.0f, "window");
    }

    /// Replays `text` on a save made from the recording alone, as `sim --input` does.
    ReportJson Replay(const std::string& text, MemoryStoredSettings& into) {
        ScriptFile file = ParseScriptFile(text, "rec.json");
        EXPECT_TRUE(file.recording.has_value());
        GamePlan replay;
        replay.level = plan.level;
        replay.replay = std::move(file.recording);
        replay.seed = replay.replay->seed.value_or(0);
        RestoreStartingSave(into, replay.replay->save);
        GameSession s(replay, ShellBackends{&into});
        for (float dt : replay.replay->frames) s.RunFrame(dt);
        return s.Report(0.0f, -1.0f, "none");
    }

    GamePlan plan;
    std::uint32_t seed = 12345;
};
}  // namespace

TEST_F(RecordingTest, AWindowsSessionReplaysFromItsRecordingAloneToTheSameReport) {
    MemoryStoredSettings store;
    plan.record = true;
    plan.seed = 4;
    GameSession played(plan, ShellBackends{&store});
    const ReportJson report = PlayLikeAWindow(played, 480);
    const std::string text = played.RecordingText();

    // The session did what it was meant to: walked, clicked the gear and +100 money, was resized.
    ASSERT_NE(report["player"]["state"], nullptr);
    EXPECT_EQ(report["sounds"]["click"], 2) << report.dump();
    EXPECT_EQ(report["money"], 25 + 100);
    const InputRecording rec = *ParseScriptFile(text, "rec.json").recording;
    ASSERT_EQ(rec.taps.size(), 2u);
    EXPECT_EQ(rec.taps[0].button, "SettingsButton");
    EXPECT_EQ(rec.taps[0].frame, 303);
    EXPECT_EQ(rec.taps[1].button, "AddMoney");
    EXPECT_EQ(rec.screen.size(), 2u);
    EXPECT_EQ(rec.debugView.size(), 2u);
    EXPECT_EQ(rec.seed, 4);
    EXPECT_EQ(rec.frames.size(), 480u);
    EXPECT_GT(rec.stick.size(), 10u) << "the drag and the keys moved the stick";

    MemoryStoredSettings fresh;
    const ReportJson replayed = Replay(text, fresh);
    EXPECT_EQ(replayed["input"], "replay");
    EXPECT_EQ(WithoutShellFields(replayed).dump(2), WithoutShellFields(report).dump(2));
}

// The second session of a player: the replay starts from the save the recording kept, not from
// anything on the machine that replays it.
TEST_F(RecordingTest, AReplayStartsFromTheSaveItsSessionStartedFrom) {
    MemoryStoredSettings store;
    {
        GamePlan first = plan;
        first.autopilot = true;
        GameSession s(first, ShellBackends{&store});
        for (int i = 0; i < 60 * 90; ++i) s.RunFrame(1.0f / 60.0f);  // the cat bought, fish sold
        ASSERT_GT(s.sales().size(), 0u);
    }
    plan.record = true;
    plan.autopilot = true;
    GameSession second(plan, ShellBackends{&store});
    for (int i = 0; i < 60 * 30; ++i) second.RunFrame(NextDt());
    const ReportJson report = second.Report(0.0f, -1.0f, "window");
    const std::string text = second.RecordingText();
    EXPECT_NE(text.find("\"saveKey\": \""), std::string::npos) << "the progress saved before is in the recording";

    MemoryStoredSettings fresh;
    EXPECT_EQ(WithoutShellFields(Replay(text, fresh)).dump(2), WithoutShellFields(report).dump(2));
    EXPECT_EQ(fresh.GetString("saveKey", ""), store.GetString("saveKey", "")) << "and it saves what the session saved";
}

TEST_F(RecordingTest, WhatItWritesReadsBackTheSame) {
    InputRecording rec;
    rec.level = "levels/harbour.json";
    rec.levelCrc32 = 4294967295u;
    rec.seed = -7;
    rec.scene = GameScene::ItemsDemo;
    rec.save = {{"absent", std::nullopt},
                {"int", StoredRaw{"-12", false}},
                {"text", StoredRaw{"quote \" and \xc3\xa9", true}},
                {"bytes", StoredRaw{std::string("\xff\xfe\0z", 4), true}}};
    rec.frames = {0.0166667f, 1e-7f, 0.25f, 0.0f, 0x1.fffffep-2f};
    rec.stick = {{0, {0, 0}}, {2, {0x1.c2c51p-5f, -0x1.ff396ep-1f}}, {4, {-0.0f, 1.0f}}};
    rec.presses = {{1, static_cast<int>(KeyCode::Space), true}, {1, static_cast<int>(KeyCode::Space), false},
                   {3, InputRecording::kMouse + 1, true}};
    rec.taps = {{2, "SettingsButton"}};
    rec.screen = {{0, 540, 960}};
    rec.debugView = {{3, true}};

    const InputRecording back = *ParseScriptFile(InputRecordingText(rec), "r.json").recording;
    EXPECT_EQ(back.level, rec.level);
    EXPECT_EQ(back.levelCrc32, rec.levelCrc32);
    EXPECT_EQ(back.seed, rec.seed);
    EXPECT_EQ(back.scene, rec.scene);
    ASSERT_EQ(back.save.size(), rec.save.size());
    for (const InputRecording::SavedValue& v : rec.save) {
        const auto it = std::find_if(back.save.begin(), back.save.end(), [&](const auto& b) { return b.key == v.key; });
        ASSERT_NE(it, back.save.end()) << v.key;
        EXPECT_EQ(it->value, v.value) << v.key;
    }
    EXPECT_EQ(back.frames, rec.frames);
    ASSERT_EQ(back.stick.size(), rec.stick.size());
    for (size_t i = 0; i < rec.stick.size(); ++i) {
        EXPECT_EQ(back.stick[i].frame, rec.stick[i].frame);
        EXPECT_EQ(back.stick[i].direction, rec.stick[i].direction) << "bit for bit, so the replay steers the same";
    }
    ASSERT_EQ(back.presses.size(), 3u);
    EXPECT_EQ(back.presses[2].code, InputRecording::kMouse + 1);
    EXPECT_EQ(back.taps[0].button, "SettingsButton");
    EXPECT_EQ(back.screen[0].height, 960);
    EXPECT_TRUE(back.debugView[0].shown);
}

TEST_F(RecordingTest, ABrokenRecordingIsRefusedWithItsPathAndRule) {
    const std::string ok = R"("version": 2, "frames": [0.016, 0.016, 0.016])";
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"frames": []})", "r.json: /version: is missing: an input script is an array of set-points, or a recording"},
        {R"({"version": 1, "frames": []})", "r.json: /version: must be 2: version 1 is the array of set-points"},
        {R"({"version": 3, "frames": []})", "r.json: /version: must be 2, the version this game reads"},
        {R"({"version": 2})", "r.json: /frames: is missing"},
        {"{" + ok + R"(, "fps": 60})", "r.json: /fps: is not a known field"},
        {R"({"version": 2, "frames": [0.016, -0.01]})", "r.json: /frames/1: must be a number in [0, 1]"},
        {R"({"version": 2, "frames": [0.016, "x"]})", "r.json: /frames/1: must be a number in [0, 1]"},
        {"{" + ok + R"(, "stick": [[0, 0.8, 0.8]]})", "r.json: /stick/0: must be at most 1 long"},
        {"{" + ok + R"(, "stick": [[0, 2, 0]]})", "r.json: /stick/0/1: must be a number in [-1, 1]"},
        {"{" + ok + R"(, "stick": [[1, 0, 0], [1, 1, 0]]})", "r.json: /stick/1/0: must be later than the frame of the entry before"},
        {"{" + ok + R"(, "stick": [[3, 0, 0]]})", "r.json: /stick/0/0: must be an integer in [0, 2]"},
        {"{" + ok + R"(, "stick": [{"frame": 0}]})", "r.json: /stick/0: must be [frame, x, y]"},
        {"{" + ok + R"(, "keys": [{"frame": 0, "key": "Jump", "down": true}]})", "r.json: /keys/0/key: must name a key"},
        {"{" + ok + R"(, "keys": [{"frame": 2, "key": "W", "down": true}, {"frame": 1, "key": "W", "down": false}]})",
         "r.json: /keys/1/frame: must not be earlier than the frame of the entry before"},
        {"{" + ok + R"(, "keys": [{"frame": 0, "key": "W"}]})", "r.json: /keys/0/down: is missing"},
        {"{" + ok + R"(, "mouseButtons": [{"frame": 0, "button": 3, "down": true}]})", "r.json: /mouseButtons/0/button: must be an integer in [0, 2]"},
        {"{" + ok + R"(, "taps": [{"frame": 0, "button": ""}]})", "r.json: /taps/0/button: must be a non-empty string"},
        {"{" + ok + R"(, "taps": [{"frame": 0, "button": "Gear", "x": 1}]})", "r.json: /taps/0/x: is not a known field"},
        {"{" + ok + R"(, "screen": [{"frame": 0, "width": 0, "height": 960}]})", "r.json: /screen/0/width: must be an integer in [1, 16384]"},
        {"{" + ok + R"(, "debugView": [{"frame": 0, "shown": 1}]})", "r.json: /debugView/0/shown: must be true or false"},
        {"{" + ok + R"(, "seed": 1.5})", "r.json: /seed: must be an integer"},
        {"{" + ok + R"(, "scene": "moon"})", "r.json: /scene: must be \"harbour\" or \"items-demo\""},
        {"{" + ok + R"(, "levelCrc32": -1})", "r.json: /levelCrc32: must be an integer in [0, 4294967295]"},
        {"{" + ok + R"(, "save": {"k": [1]}})", "r.json: /save/k: must be null, an int, a text or {\"base64\": ...}"},
        {"{" + ok + R"(, "save": {"k": {"base64": "!!"}}})", "r.json: /save/k/base64: must be the value's bytes in Base64"},
        {R"({"version": 2, "frames": [], "taps": [{"frame": 0, "button": "Gear"}]})",
         "r.json: /taps/0/frame: must be the number of a frame, and the recording has none"},
    };
    for (const Case& c : cases) {
        try {
            ParseScriptFile(c.text, "r.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.text << "\n  said: " << e.what();
        }
    }
    EXPECT_TRUE(ParseScriptFile("{" + ok + "}", "r.json").recording.has_value());
    EXPECT_TRUE(ParseScriptFile("[]", "r.json").script.has_value()) << "the array form is version 1, as ever";
}
