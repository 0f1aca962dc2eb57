/*
 * Checks the framework's small helpers one at a time: list and random picks, enum names, a
 * reference lookup, direction maths, a singleton and an undo queue. There is no shared fixture; a
 * test that needs a scene makes its own World on the stack. A newly made World becomes the current
 * one, which static calls such as Instance() consult until a CurrentScope selects another. Random
 * tests set a seed first, so their draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/game_state_id.h"
#include "framework/utils/collection_extensions.h"
#include "framework/utils/command_processor.h"
#include "framework/utils/dont_destroy_singleton.h"
#include "framework/utils/framerok_extensions.h"
#include "framework/utils/math_extentions.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"

using namespace Tolvar;
using Strings = std::vector<std::string>;

TEST(CollectionExtensions, PushKeepsABoundedHistory) {
    struct Case {
        Strings before;
        Strings after;
    };
    // The bound is 3 and "d" is pushed. A full list drops its front entry and a shorter one just
    // grows. With four entries, "b" and "c" move down, "d" lands at index 2 and "e" keeps index 3,
    // so the length stays 4.
    const Case cases[] = {
        {{"a", "b", "c"}, {"b", "c", "d"}},
        {{"a", "b"}, {"a", "b", "d"}},
        {{}, {"d"}},
        {{"a", "b", "c", "e"}, {"b", "c", "d", "e"}},  // longer than the bound: only the bound shifts
    };
    for (const Case& c : cases) {
        Strings list = c.before;
        CollectionExtensions::Push(list, std::string("d"), 3);
        EXPECT_EQ(list, c.after);
    }
}

TEST(CollectionExtensions, GetRandomDrawsFromTheGivenRange) {
    World world;
    Random::InitState(7);
    std::vector<int> list = {10, 11, 12, 13, 14};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Starts at an invalid index, so the comparison below relies on GetRandom writing the
        // position it drew.
        int rng = -1;
        // The range starts at index 2, and an end of 0 stands for the end of the list, which gives
        // positions 2 to 4.
        int& item = CollectionExtensions::GetRandom(list, rng, 2, 0);
        EXPECT_EQ(item, list[static_cast<size_t>(rng)]);
        seen.insert(rng);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // Without a range, the whole list: every position, and a reference into the list itself.
    std::set<const int*> drawn;
    // Collects addresses instead of values, so a returned copy would not match.
    for (int i = 0; i < 200; ++i) drawn.insert(&CollectionExtensions::GetRandom(list));
    EXPECT_EQ(drawn, (std::set<const int*>{&list[0], &list[1], &list[2], &list[3], &list[4]}));
    std::vector<int> empty;
    EXPECT_THROW(CollectionExtensions::GetRandom(empty), std::out_of_range);
}

TEST(FramerokExtensions, NamesAndRanges) {
    World world;
    EXPECT_EQ(FramerokExtensions::GetName(GameStateID::Pause), "Pause");
    EXPECT_EQ(FramerokExtensions::GetNames(std::vector<GameStateID>{GameStateID::Game, GameStateID::Shop}),
              (Strings{"Game", "Shop"}));
    Random::InitState(3);
    for (int i = 0; i < 100; ++i) {
        float f = FramerokExtensions::FromMinMax({2.0f, 3.0f});
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
    }
    // Equal ends must give exactly that value, hence the exact comparison.
    EXPECT_EQ(FramerokExtensions::FromMinMax({4.0f, 4.0f}), 4.0f);
}

TEST(FramerokExtensions, FindOrUseFallsBackToTheScene) {
    struct Marker : Component {};
    World world;
    Marker& found = world.CreateObject("found").AddComponent<Marker>();
    SceneObject& doomed = world.CreateObject("doomed");
    WeakRef<Marker> field(&doomed.AddComponent<Marker>());
    // Another Marker exists in the scene, but a live reference is used as it is.
    EXPECT_EQ(FramerokExtensions::FindOrUse(field), field.get());
    // The weak reference is now dead, which leaves the scene search and its one remaining Marker.
    world.DestroyImmediate(doomed);
    EXPECT_EQ(FramerokExtensions::FindOrUse(field), &found);
}

TEST(MathExtentions, PercentsAndDirections) {
    EXPECT_FLOAT_EQ(MathExtentions::GetPercentOfValueInRange(15, 10, 20), 0.5f);
    // (25 - 10) / (20 - 10) = 1.5: values outside the range are not clamped.
    EXPECT_FLOAT_EQ(MathExtentions::GetPercentOfValueInRange(25, 10, 20), 1.5f);
    World world;
    // Left at the origin, so each direction from it equals the world position of b.
    SceneObject& a = world.CreateObject("a");
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({1, 5, 0});
    SceneObject& b = world.CreateObject("b", &parent.transform());
    b.transform().SetLocalPosition({3, 0, 4});  // world (4, 5, 4)
    EXPECT_EQ(MathExtentions::GetDirection(a.transform(), b.transform()), Vector3(4, 5, 4));
    EXPECT_EQ(MathExtentions::GetDirectionIgnoreY(a.transform(), b.transform()), Vector3(4, 0, 4));
    // The height must go before the division by length. (4, 0, 4) scales to about (0.71, 0, 0.71),
    // of length 1; normalizing (4, 5, 4) first and then dropping y would leave a length of only
    // about 0.75.
    Vector3 flat = MathExtentions::GetDirectionNormalizedIgnoreY(a.transform(), b.transform());
    EXPECT_FLOAT_EQ(flat.magnitude(), 1.0f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_FLOAT_EQ(MathExtentions::GetDirectionNormalized(a.transform(), b.transform()).magnitude(), 1.0f);
}

namespace {
class Music final : public DontDestroySingleton<Music> {};
}  // namespace

TEST(DontDestroySingleton, TheFirstInstanceStaysAndSurvivesLoads) {
    ScopedLogCapture log;
    World world;
    // The scene's builder adds nothing, so whatever is found after the load was carried over.
    world.RegisterScene(1, [](World&) {});
    // The first instance starts as a child, to show that it is detached and does not go down with
    // its parent.
    SceneObject& holder = world.CreateObject("holder");
    Music& first = world.CreateObject("first", &holder.transform()).AddComponent<Music>();
    // The returned reference is dropped on purpose: the duplicate's object is already gone when
    // the next lines run.
    world.CreateObject("second").AddComponent<Music>();
    EXPECT_EQ(Music::Instance(), &first);
    EXPECT_EQ(world.FindObject("second"), nullptr);
    EXPECT_TRUE(log.sink.lines.empty());
    EXPECT_EQ(first.transform().parent(), nullptr);

    world.LoadScene(1);
    EXPECT_EQ(world.FindObject("holder"), nullptr);
    EXPECT_EQ(world.FindObject("first"), &first.gameObject());
    EXPECT_EQ(Music::Instance(), &first);
}

TEST(DontDestroySingleton, EachWorldHasAnInstanceOfItsOwn) {
    World first;
    Music& inFirst = first.CreateObject("music").AddComponent<Music>();
    World second;
    Music& inSecond = second.CreateObject("music").AddComponent<Music>();  // another game's, not a duplicate
    EXPECT_NE(second.FindObject("music"), nullptr);
    EXPECT_EQ(Music::Instance(), &inSecond);
    // Makes the first world current again for the rest of the test, and its own instance comes
    // back.
    World::CurrentScope scope(first);
    EXPECT_EQ(Music::Instance(), &inFirst);
}

TEST(CommandProcessor, UndoTakesBackTheOldestCommand) {
    struct Note final : ICommand {
        Note(Strings& l, std::string n) : log(l), name(std::move(n)) {}
        void Execute() override { log.push_back("do " + name); }
        void Undo() override { log.push_back("undo " + name); }
        Strings& log;
        std::string name;
    };
    // Declared before the processor, so it outlives the queued notes that hold a reference to it.
    Strings log;
    CommandProcessor processor(1);
    processor.Undo();  // nothing queued: nothing happens
    processor.Process(std::make_shared<Note>(log, "A"));
    processor.Process(std::make_shared<Note>(log, "B"));  // past the initial capacity, still queued
    processor.Undo();
    // Process runs a command at once. Undo then takes from the front of the queue, so A is undone
    // and B is the one left to count.
    EXPECT_EQ(log, (Strings{"do A", "do B", "undo A"}));
    EXPECT_EQ(processor.Count(), 1u);
}
