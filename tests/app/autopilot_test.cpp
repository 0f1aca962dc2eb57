// The autopilot's decisions on the shipped harbour, against a stand-in for the game that moves
// the character and the boat exactly as the stick says (world axes, the level's speeds, stopped by
// whatever the map calls blocked) and boards, lands and sells on the spot.
#include <gtest/gtest.h>

#include <vector>

#include "app/autopilot/autopilot.h"
#include "level/level_loader.h"

namespace {
struct StandIn {
    const LevelData& level;
    Autopilot autopilot;
    Autopilot::Sight sight;
    std::vector<Vector2> fish;
    double onPadSince = -1;
    int sold = 0;

    static Vector2 Flat(Vector3 v) { return {v.x, v.z}; }
    static Autopilot::Places PlacesOf(const LevelData& l) { return Autopilot::Places::FromLevel(l); }

    explicit StandIn(const LevelData& l) : level(l), autopilot(AutopilotMap::FromLevel(l), PlacesOf(l)) {
        sight.player = Flat(l.player.start);
        sight.boat = Flat(l.boat.mooringPosition);
        for (const FishAreaData& a : l.fishAreas)
            for (int i = 0; i < a.spawn.amountFish; ++i)  // a line of fish across each area
                fish.push_back(Flat(a.center) + Vector2{(static_cast<float>(i) / a.spawn.amountFish - 0.5f) * a.spawn.radius, 0});
        sight.freeFish = &fish;
    }

    // True when `at` stays on the pad's footprint for a second.
    bool Holds(Vector2 at, Vector2 pad, float half, double now) {
        if (std::abs(at.x - pad.x) > half || std::abs(at.y - pad.y) > half) return (onPadSince = -1), false;
        if (onPadSince < 0) onPadSince = now;
        return now - onPadSince >= 1.0;
    }

    void Frame(double now, float dt) {
        const Autopilot::Places places = PlacesOf(level);
        const Vector2 d = autopilot.Decide(sight, now);
        EXPECT_LE(d.magnitude(), 1.0001f);
        if (sight.mode == Autopilot::Mode::OnFoot) {
            const Vector2 next = sight.player + d * (level.movement.at("walk").speed * dt);
            if (autopilot.map().walk.IsOpen(next)) sight.player = next;
            if (Holds(sight.player, places.boardingPad, 0.8f, now)) sight.mode = Autopilot::Mode::Sailing, onPadSince = -1;
            if (Vector2::Distance(sight.player, places.shop) < 0.7f) sold += sight.carried, sight.carried = 0, sight.boatFull = false;
        } else {
            const Vector2 next = sight.boat + d * (level.movement.at("sail").speed * dt);
            if (autopilot.map().sail.IsOpen(next) || !autopilot.map().sail.IsOpen(sight.boat)) sight.boat = next;
            for (size_t i = 0; i < fish.size() && !sight.boatFull; ++i)
                if (Vector2::Distance(fish[i], sight.boat) < 1.5f) {
                    fish.erase(fish.begin() + static_cast<long>(i--));
                    sight.boatFull = ++sight.carried >= level.boat.stack.maxElement;
                }
            if (Holds(sight.boat, places.landingPad, 1.2f, now)) {
                sight.mode = Autopilot::Mode::OnFoot, onPadSince = -1;
                sight.player = Flat(level.boat.exitPoint);
                sight.boat = Flat(level.boat.mooringPosition);
            }
        }
    }
};
}  // namespace

TEST(Autopilot, PlaysRoundAfterRoundOnTheHarbour) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn game(level);
    const float dt = 1.0f / 60.0f;
    std::vector<Autopilot::Phase> seen;
    for (int frame = 0; frame < 180 * 60; ++frame) {
        game.Frame(frame * static_cast<double>(dt), dt);
        if (seen.empty() || seen.back() != game.autopilot.phase()) seen.push_back(game.autopilot.phase());
    }
    EXPECT_GE(game.autopilot.trips(), 3);
    EXPECT_GE(game.sold, 3 * level.boat.stack.maxElement);
    ASSERT_GE(seen.size(), 5u);
    const Autopilot::Phase round[] = {Autopilot::Phase::ToBoardingPad, Autopilot::Phase::Fishing, Autopilot::Phase::ToLandingPad,
                                      Autopilot::Phase::ToShop, Autopilot::Phase::ToBoardingPad};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(seen[i], round[i]) << i;
}

TEST(Autopilot, SameSightsSameSticks) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn a(level), b(level);
    for (int frame = 0; frame < 90 * 60; ++frame) {
        a.Frame(frame / 60.0, 1.0f / 60.0f);
        b.Frame(frame / 60.0, 1.0f / 60.0f);
        ASSERT_EQ(a.sight.player, b.sight.player) << frame;
        ASSERT_EQ(a.sight.boat, b.sight.boat) << frame;
    }
}

TEST(Autopilot, HeadsBackWhenTheBoatIsFullAndRestsWhenTheSeaIsEmpty) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn game(level);
    game.sight.mode = Autopilot::Mode::Sailing;
    game.autopilot.Decide(game.sight, 0);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::Fishing);
    game.sight.boatFull = true;
    game.autopilot.Decide(game.sight, 0.1);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::ToLandingPad);

    game.fish.clear();
    game.sight.mode = Autopilot::Mode::OnFoot;
    game.sight.carried = 0;
    const Vector2 d = game.autopilot.Decide(game.sight, 0.2);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::Resting);
    EXPECT_EQ(d, Vector2(0, 0));
}

// Ashore with the money for an animal it walks onto that animal's pad, the ones not bought yet
// first, and stays there while the pad sells; with nothing affordable left it goes fishing.
TEST(Autopilot, BuysWhatItCanAffordStandingOnThePad) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn game(level);
    std::vector<Autopilot::Sight::Pad> pads;
    for (const AnimalPadData& p : level.animalPads) pads.push_back({StandIn::Flat(p.position), p.pad.prices[0], false, false});
    pads[0].bought = true;  // the cat's next level is an upgrade at the same price as the dog
    pads[0].price = pads[1].price;
    game.sight.pads = &pads;
    game.sight.money = pads[1].price;
    const float dt = 1.0f / 60.0f;
    double t = 0;
    for (; t < 20 && Vector2::Distance(game.sight.player, pads[1].at) > Autopilot::kArrived; t += dt) {
        game.Frame(t, dt);
        ASSERT_EQ(game.autopilot.phase(), Autopilot::Phase::ToPad) << t;
    }
    ASSERT_LE(Vector2::Distance(game.sight.player, pads[1].at), Autopilot::kArrived) << "never reached the dog's pad";
    for (double until = t + 2; t < until; t += dt) {
        EXPECT_EQ(game.autopilot.Decide(game.sight, t), Vector2(0, 0)) << "waits on the pad";
        EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::ToPad);
    }
    game.sight.money -= pads[1].price;  // the pad sold the dog
    pads[1].bought = true;
    pads[1].price = 160;
    game.autopilot.Decide(game.sight, t);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::ToBoardingPad);
}

// With animals in the water the boat waits while their prey is within their reach, and sails
// towards prey that is not, stopping short of it.
TEST(Autopilot, LingersNearTheFishTheAnimalsHunt) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn game(level);
    game.sight.mode = Autopilot::Mode::Sailing;
    game.sight.boat = {7, 10};
    game.sight.hunters = 1;
    std::vector<Vector2> prey = {{7, 14}};
    game.sight.huntableFish = &prey;
    game.autopilot.Decide(game.sight, 0);
    ASSERT_EQ(game.autopilot.phase(), Autopilot::Phase::Fishing);
    EXPECT_EQ(game.autopilot.Decide(game.sight, 0.1), Vector2(0, 0));

    prey = {{7, 24}};
    const Vector2 stick = game.autopilot.Decide(game.sight, 0.2);
    EXPECT_GT(stick.y, 0.5f) << "towards the far fish";
    game.sight.boat = {7, 24 - Autopilot::kLingerDistance};
    EXPECT_EQ(game.autopilot.Decide(game.sight, 0.3), Vector2(0, 0)) << "short of it";
}

// While the tutorial's pointer points at a pad, that pad is the only one it buys at, even with a
// cheaper one beside it; pointed at a place ashore that is no pad, it walks there; pointed at a
// place at sea, it boards first.
TEST(Autopilot, FollowsTheQuestPointer) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn game(level);
    std::vector<Autopilot::Sight::Pad> pads;
    for (const AnimalPadData& p : level.animalPads) pads.push_back({StandIn::Flat(p.position), p.pad.prices[0], false, false});
    ASSERT_GE(pads.size(), 2u);
    pads[1].price = 1;  // the dog, cheaper than the cat the pointer wants
    pads[0].pointed = true;
    Vector2 pointer = pads[0].at;
    game.sight.pads = &pads;
    game.sight.pointer = &pointer;
    game.sight.pointerAtPad = true;
    game.sight.money = pads[0].price;
    const float dt = 1.0f / 60.0f;
    double t = 0;
    for (; t < 20 && Vector2::Distance(game.sight.player, pads[0].at) > Autopilot::kArrived; t += dt) {
        game.Frame(t, dt);
        ASSERT_EQ(game.autopilot.phase(), Autopilot::Phase::ToPad) << t;
    }
    ASSERT_LE(Vector2::Distance(game.sight.player, pads[0].at), Autopilot::kArrived) << "never reached the pointed pad";

    // A place ashore: the shop's door, with nothing to buy.
    pads[0].pointed = false;
    game.sight.pointerAtPad = false;
    game.sight.money = 0;
    pointer = Autopilot::Places::FromLevel(level).shop;
    for (double until = t + 20; t < until && Vector2::Distance(game.sight.player, pointer) > Autopilot::kArrived; t += dt) {
        game.Frame(t, dt);
        ASSERT_EQ(game.autopilot.phase(), Autopilot::Phase::Guided) << t;
    }
    EXPECT_LE(Vector2::Distance(game.sight.player, pointer), Autopilot::kArrived) << "never reached the place pointed at";

    // A place at sea: by boat.
    pointer = StandIn::Flat(level.fishAreas[0].center);
    game.autopilot.Decide(game.sight, t);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::ToBoardingPad);
}

// The next zone comes before upgrades: with money for an upgrade but not yet for the zone it goes
// on fishing to save up; with the zone's price it walks to the zone's pad.
TEST(Autopilot, SavesUpForTheNextZone) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    StandIn game(level);
    ASSERT_GE(level.zones.size(), 2u);
    ASSERT_TRUE(level.zones[1].pad);
    const ZonePadData& zone = *level.zones[1].pad;
    std::vector<Autopilot::Sight::Pad> pads = {
        {StandIn::Flat(level.animalPads[0].position), level.animalPads[0].pad.prices[1], true, false},
        {StandIn::Flat(zone.position), zone.pad.price, false, false, true},
    };
    game.sight.pads = &pads;
    game.sight.money = zone.pad.price - 1;
    ASSERT_LT(pads[0].price, game.sight.money);
    game.autopilot.Decide(game.sight, 0);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::ToBoardingPad) << "no upgrade while the zone is for sale";
    game.sight.money = zone.pad.price;
    game.autopilot.Decide(game.sight, 0.1);
    EXPECT_EQ(game.autopilot.phase(), Autopilot::Phase::ToPad);
}
