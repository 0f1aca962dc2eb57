#include <gtest/gtest.h>

#include <string>

#include "economy/fish_shop_component.h"
#include "fishing/boat_stack.h"
#include "fishing/fish_component.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "level/level_builder.h"
#include "level/level_loader.h"
#include "level/level_solids.h"
#include "platform/math/mathf.h"
#include "platform/camera/camera.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/camera/virtual_camera.h"
#include "player/player_idle_state.h"
#include "player/player_state_machine_system.h"
#include "player/ship_walk_state.h"
#include "state_machine/state_machine.h"
#include "platform/input/input.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "zoo/animal_state_machine_component.h"
#include "zoo/check_looking_animal.h"
#include "zoo/trigger_buy_animal.h"
#include "support/frames.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::string Errors(const CaptureLogSink& sink) {
    std::string out;
    for (const LogLine& l : sink.lines)
        if (l.level != LogLevel::Info) out += l.text + "\n";
    return out;
}

class LevelBuildTest : public ::testing::Test, protected testsupport::Stepping {
protected:
    LevelBuildTest() : Stepping(world, kFrame) {}
    void Build() {
        BuildLevel(world, LoadLevel(HarbourLevelPath()));
        scene = LevelScene::Find(world);
        ASSERT_NE(scene, nullptr);
    }
    const LevelHandles& h() const { return scene->handles; }
    /// Whether the props the level shows only at sea are shown, all of them (or none).
    bool SeaMarksShown() const {
        int shown = 0;
        for (const std::string& name : scene->data->sailingOnly) shown += h().props->Find(name.c_str())->gameObject().activeSelf();
        EXPECT_TRUE(shown == 0 || shown == static_cast<int>(scene->data->sailingOnly.size())) << shown;
        return shown > 0;
    }

    ScopedLogCapture log;
    World world;
    LevelScene* scene = nullptr;
};
}  // namespace

TEST_F(LevelBuildTest, HarbourStartsAndRunsWithoutWarnings) {
    Build();
    Seconds(5.0f);
    EXPECT_EQ(Errors(log.sink), "");

    // Start-up went through: the saved money is on the label, the walk view is live.
    ASSERT_NE(Tolvar::Bootstrap::Instance(), nullptr);
    EXPECT_EQ(Tolvar::Bootstrap::Instance()->GetCurrentGamestateID(), Tolvar::GameStateID::Game);
    EXPECT_EQ(h().moneyText->text, "25");
    EXPECT_EQ(Camera::main(), h().camera);
    // Every area got its fish.
    int fish = 0, expected = 0;
    for (FishComponent* f : world.FindAll<FishComponent>()) fish += f->IsEating() ? 0 : 1;
    for (const FishAreaData& a : scene->data->fishAreas) expected += a.spawn.amountFish;
    EXPECT_EQ(fish, expected);
    // Nothing moved by itself: the character stands where the level put him.
    EXPECT_LT((h().player->position() - scene->data->player.start).magnitude(), 1e-3f);
    // The shop's name stands on a board over its door.
    bool sign = false;
    for (const Text* t : world.FindAll<Text>()) sign = sign || (t->text == "FISH SHOP" && t->transform().IsChildOf(h().shop));
    EXPECT_TRUE(sign);
}

TEST_F(LevelBuildTest, RestartRebuildsTheScene) {
    Build();
    Seconds(1.0f);
    Tolvar::Bootstrap::Instance()->GameRestart(0);
    Seconds(1.0f);
    LevelScene* again = LevelScene::Find(world);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(world.FindAll<Tolvar::Bootstrap>().size(), 1u);
    EXPECT_EQ(again->handles.moneyText->text, "25");
    // The rebuilt sailing view leads the boat as the level says; the walk view follows plainly.
    const VirtualCameraSettings& lead = again->data->cameras.ship.settings;
    EXPECT_GT(lead.lookAheadTime, 0.0f);
    EXPECT_EQ(again->handles.shipCamera->lookAheadTime, lead.lookAheadTime);
    EXPECT_EQ(again->handles.shipCamera->lookAheadDistance, lead.lookAheadDistance);
    EXPECT_EQ(again->handles.shipCamera->lookAheadDamping, lead.lookAheadDamping);
    EXPECT_EQ(again->handles.walkCamera->lookAheadTime, 0.0f);
    EXPECT_EQ(Errors(log.sink), "");
}

namespace {
// Drives the stick like a player: towards a point, seen from whatever the stick moves now.
class Driver {
public:
    Driver(World& world, const LevelHandles& h) : world_(world), h_(h) {}

    PlayerStateMachineSystem& machine() const { return *world_.FindFirst<PlayerStateMachineSystem>(); }
    bool Sailing() const { return machine().Machine()->CurrentState() == static_cast<StateMachine::State*>(machine().SailState()); }
    bool Idle() const { return machine().Machine()->CurrentState() == static_cast<StateMachine::State*>(machine().IdleState()); }

    /// Steers `mover` towards `target` (x/z) until within `near`, at most `seconds`; then releases.
    bool GoTo(Transform& mover, Vector3 target, float near, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Vector3 d = target - mover.position();
            Vector2 flat{d.x, d.z};
            if (flat.magnitude() < near) {
                h_.joystick->SetScripted({0, 0});
                return true;
            }
            h_.joystick->SetScripted(flat.normalized());
            world_.Step(kFrame);
        }
        h_.joystick->SetScripted({0, 0});
        return false;
    }
    template <class Pred>
    bool WaitFor(Pred done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            world_.Step(kFrame);
        }
        return done();
    }

private:
    World& world_;
    const LevelHandles& h_;
};
}  // namespace

// The pads' rings pulse, and only the rings: a trigger that shrank with them would let a player at
// its edge drop out and back in. Sea marks wait ashore until the player sails.
TEST_F(LevelBuildTest, PadRingsPulseWhileTheirTriggersKeepTheirSize) {
    Build();
    ASSERT_FALSE(h().padRings.empty());
    EXPECT_FALSE(SeaMarksShown());
    float smallest = 10, largest = 0;
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrame);
        const float ring = h().padRings[0]->localScale().x;
        smallest = std::min(smallest, ring);
        largest = std::max(largest, ring);
        for (Transform* pad : h().shorePads) ASSERT_EQ(pad->lossyScale(), Vector3::one());
    }
    EXPECT_NEAR(smallest, scene->data->padPulse->start.x, 0.01f);
    EXPECT_NEAR(largest, scene->data->padPulse->end.x, 0.01f);
}

// The first minute of the game on the shipped level: walk to the pier, board, sail out and catch
// fish, land, sell them at the shop.
TEST_F(LevelBuildTest, FirstRoundBoardsCatchesLandsAndSells) {
    Build();
    Seconds(0.5f);
    Driver drive(world, h());
    Transform& player = *h().player;
    Transform& boat = *h().boat;

    ASSERT_TRUE(drive.GoTo(player, {3.5f, 0, -1.0f}, 0.3f, 5));
    ASSERT_TRUE(drive.GoTo(player, h().boardingPad->position(), 0.25f, 5));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Sailing(); }, 4)) << "did not board";
    EXPECT_TRUE(SeaMarksShown());
    EXPECT_EQ(h().boatModel->gameObject().layer, 6);
    EXPECT_EQ(h().shipCamera->Priority, 1);

    // Sweep the first fishing area until the boat is full.
    const Vector3 c = h().fishAreas[0]->position();
    const Vector3 sweep[] = {c, c + Vector3{-4, 0, -2}, c + Vector3{4, 0, -2}, c + Vector3{4, 0, 2}, c + Vector3{-4, 0, 2}, c};
    for (int lap = 0; lap < 3 && !h().boatStack->IsStackFull(); ++lap)
        for (Vector3 p : sweep) drive.GoTo(boat, p, 0.8f, 6);
    ASSERT_TRUE(drive.WaitFor([&] { return h().boatStack->IsStackFull(); }, 2)) << h().boatStack->attachedObject.size() << " fish";
    const int caught = static_cast<int>(h().boatStack->attachedObject.size());

    // Back into the landing pad, and ashore.
    ASSERT_TRUE(drive.GoTo(boat, h().landingPad->position(), 0.5f, 10));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Idle(); }, 6)) << "did not land";
    EXPECT_FALSE(SeaMarksShown());
    EXPECT_EQ(player.parent(), nullptr);
    EXPECT_EQ(h().walkCamera->Priority, 1);

    // Walk into the shop; the sale credits every fish and saves.
    const int before = Tolvar::Bootstrap::Instance()->PlayerData()->Money;
    ASSERT_TRUE(drive.GoTo(player, {3.5f, 0, -1.0f}, 0.3f, 5));
    const Vector3 mat = h().shop->TransformPoint(scene->data->fishShop.trigger.center);
    ASSERT_TRUE(drive.GoTo(player, mat, 0.3f, 5));
    Seconds(10.0f);
    const int after = Tolvar::Bootstrap::Instance()->PlayerData()->Money;
    EXPECT_EQ(after - before, caught * 6);
    EXPECT_EQ(h().moneyText->text, std::to_string(after));
    EXPECT_TRUE(world.services().defaults.storedSettings.HasKey("saveKey"));
    EXPECT_EQ(Errors(log.sink), "");
}

// The invisible walls keep the character on land and the boat on the water.
TEST_F(LevelBuildTest, BlockingEdgesHoldTheWaterline) {
    Build();
    Seconds(0.5f);
    Driver drive(world, h());
    // Straight north from the start, into the quay's front wall west of the pier.
    h().joystick->SetScripted({0, 1});
    Seconds(3.0f);
    h().joystick->SetScripted({0, 0});
    EXPECT_LT(h().player->position().z, 0.0f);
    EXPECT_GT(h().player->position().z, -1.0f) << "never reached the wall";

    // Aboard, sail south from the mooring: the pier's side and the quay stop the hull.
    ASSERT_TRUE(drive.GoTo(*h().player, {3.5f, 0, -1.0f}, 0.3f, 5));
    ASSERT_TRUE(drive.GoTo(*h().player, h().boardingPad->position(), 0.25f, 5));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Sailing(); }, 4));
    h().joystick->SetScripted({0, -1});
    Seconds(4.0f);
    h().joystick->SetScripted({0, 0});
    EXPECT_GT(h().boat->position().z, 1.0f);
    EXPECT_EQ(Errors(log.sink), "");
}

// At the fastest speeds the level's rules allow, the walls still hold: the character stays on the
// land and the boat on the water whichever way they go at full stick.
TEST_F(LevelBuildTest, AtTheFastestAllowedSpeedsTheWallsStillHold) {
    LevelData level = LoadLevel(HarbourLevelPath());
    const float walk = 560, sail = 720;  // the rules' bounds for the harbour's capsule and hull
    BuildLevel(world, level);
    scene = LevelScene::Find(world);
    Seconds(0.5f);
    Driver drive(world, h());
    ASSERT_TRUE(drive.GoTo(*h().player, {3.5f, 0, -1.0f}, 0.3f, 5));
    ASSERT_TRUE(drive.GoTo(*h().player, h().boardingPad->position(), 0.25f, 5));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Sailing(); }, 4));
    // Only now as fast: the way to the boat takes ordinary steps.
    scene->assets->movement.at(level.boat.movement)->speed = sail;
    const Vector3 mooring = h().boat->position();
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4;
        SCOPED_TRACE(i);
        h().boat->SetPosition(mooring);
        h().joystick->SetScripted({std::cos(a), std::sin(a)});
        Seconds(0.5f);
        const Vector3 at = h().boat->position();
        EXPECT_TRUE(OnWater(level, {at.x, at.z})) << "the boat sailed through a wall to " << at.x << ", " << at.z;
    }
    h().joystick->SetScripted({0, 0});

    World walking;
    LevelData fast = level;
    fast.movement.at(fast.player.movement).speed = walk;
    BuildLevel(walking, fast);
    const LevelHandles& w = LevelScene::Find(walking)->handles;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4;
        SCOPED_TRACE(i);
        w.player->SetPosition(fast.player.start);
        w.joystick->SetScripted({std::cos(a), std::sin(a)});
        testsupport::Frames(walking, 30, kFrame);
        const Vector3 at = w.player->position();
        EXPECT_TRUE(OnLand(fast, {at.x, at.z})) << "walked through a wall to " << at.x << ", " << at.z;
    }
}

// Props that look solid stop the character and the boat; flowers do not.
TEST_F(LevelBuildTest, SolidPropsStopTheCharacterAndTheBoat) {
    Build();
    Seconds(0.5f);
    Driver drive(world, h());
    Transform& player = *h().player;
    auto prop = [&](const std::string& name) {
        for (const PropData& p : scene->data->props)
            if (p.name == name) return p.position;
        ADD_FAILURE() << "no prop " << name;
        return Vector3{};
    };
    auto walkWest = [&](Vector3 from, float seconds) {
        player.SetPosition(from);
        h().joystick->SetScripted({-1, 0});
        Seconds(seconds);
        h().joystick->SetScripted({0, 0});
        Seconds(0.1f);
        return player.position().x;
    };
    // The first tree: a trunk and lowest boughs 0.3 of its size across, against the capsule's 0.35.
    const Vector3 tree = prop("Tree");
    EXPECT_GT(walkWest(tree + Vector3{3, 0, 0}, 2.0f), tree.x + 0.3f * 2.4f + 0.3f);
    const Vector3 flower = prop("Flower");
    EXPECT_LT(walkWest({flower.x + 2, 0.5f, flower.z}, 1.0f), flower.x - 1.0f) << "walked into a flower";

    // Aboard, sailing south onto the buoy: the hull slides off it, never through it.
    ASSERT_TRUE(drive.GoTo(player, {3.5f, 0, -1.0f}, 0.3f, 5));
    ASSERT_TRUE(drive.GoTo(player, h().boardingPad->position(), 0.25f, 5));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Sailing(); }, 4));
    const Vector3 buoy = prop("Buoy");
    ASSERT_TRUE(drive.GoTo(*h().boat, buoy + Vector3{0, 0, 5}, 0.3f, 6));
    const Vector3 collider = scene->data->boat.collider.size;
    bool touched = false;
    h().joystick->SetScripted({0, -1});
    for (float t = 0; t < 2.0f; t += kFrame) {
        world.Step(kFrame);
        const Transform& boat = *h().boat;
        const Footprint hull = Footprint::Box({boat.position().x, boat.position().z}, {collider.x, collider.z}, boat.eulerAngles().y);
        // The buoy's sphere is 0.45 across its middle; a little room for the push-out's slop.
        ASSERT_FALSE(hull.Overlaps(Footprint::Circle({buoy.x, buoy.z}, 0.4f))) << "sailed into the buoy at t = " << t;
        touched = touched || hull.DistanceTo(Footprint::Circle({buoy.x, buoy.z}, 0.45f)) < 0.05f;
    }
    h().joystick->SetScripted({0, 0});
    EXPECT_TRUE(touched) << "never reached the buoy";
    EXPECT_EQ(Errors(log.sink), "");
}

// However the boat comes into the landing pad, it glides back to its mooring without its hull
// touching the pier (the glide is a tween: the physics would not stop it).
TEST_F(LevelBuildTest, TheGlideBackToTheMooringClearsThePier) {
    struct Approach {
        const char* from;
        Vector3 waypoint;  // sailed to first, so that the boat comes into the pad from there
    };
    const Approach approaches[] = {
        {"north", {-3, 0, 15}},
        {"east, bow towards the mooring", {1.0f, 0, 8.0f}},
        {"west", {-8, 0, 5.0f}},
        {"south-west, along the quay", {-8, 0, 2.2f}},
    };
    for (const Approach& a : approaches) {
        SCOPED_TRACE(a.from);
        Build();
        Seconds(0.5f);
        Driver drive(world, h());
        ASSERT_TRUE(drive.GoTo(*h().player, {3.5f, 0, -1.0f}, 0.3f, 5));
        ASSERT_TRUE(drive.GoTo(*h().player, h().boardingPad->position(), 0.25f, 5));
        ASSERT_TRUE(drive.WaitFor([&] { return drive.Sailing(); }, 4));
        ASSERT_TRUE(drive.GoTo(*h().boat, {-3, 0, 12}, 0.8f, 8));
        ASSERT_TRUE(drive.GoTo(*h().boat, a.waypoint, 0.5f, 8));
        ASSERT_TRUE(drive.GoTo(*h().boat, h().landingPad->position(), 0.3f, 8));
        ASSERT_TRUE(drive.WaitFor([&] { return !drive.Sailing(); }, 4)) << "did not land";

        std::vector<LevelSolid> pier;
        for (const LevelSolid& s : LevelSolids(*scene->data))
            if (s.name.rfind("Pier", 0) == 0) pier.push_back(s);
        for (const LandAreaData& l : scene->data->land)
            if (l.name == "Pier") pier.push_back({FootprintOf(l), 0, 0, l.name});
        ASSERT_GE(pier.size(), 4u);
        const BoatData& bd = scene->data->boat;
        const Vector2 hull{0.5f * bd.hullScale.x, bd.hullScale.z};
        for (float t = 0; t < PlayerStateMachineSystem::kReturnDelay + PlayerStateMachineSystem::kReturnDuration + 0.5f; t += kFrame) {
            const Transform& boat = *h().boat;
            const Footprint at = Footprint::Box({boat.position().x, boat.position().z}, hull, boat.eulerAngles().y);
            for (const LevelSolid& p : pier) ASSERT_FALSE(at.Overlaps(p.footprint)) << "through " << p.name << " at t = " << t;
            world.Step(kFrame);
        }
        const Vector3 moored = h().boat->position() - h().mooring->position();
        EXPECT_LT(Vector2(moored.x, moored.z).magnitude(), 0.01f) << "not back at the mooring";
        EXPECT_EQ(Errors(log.sink), "");
    }
}

// The zoo of the shipped level: nothing bought at first, the pads' signs ready; a new player buys
// the cat with the starting money, the boat takes two more fish, and the cat follows him.
TEST_F(LevelBuildTest, ANewPlayerBuysTheCatWhichThenFollows) {
    Build();
    Seconds(1.5f);
    ASSERT_EQ(h().animals.size(), 3u);
    ASSERT_EQ(h().animalPads.size(), 3u);
    for (const AnimalStateMachineComponent* animal : h().animals) EXPECT_FALSE(animal->enabled());
    const TriggerBuyAnimal& catPad = *h().animalPads[0];
    EXPECT_EQ(catPad.textUpdate->text, "Buy");
    EXPECT_EQ(catPad.price->text, "25");
    const int capacity = h().boatStack->maxElement;

    Driver drive(world, h());
    const Vector3 pad = catPad.transform().parent()->position();
    ASSERT_TRUE(drive.GoTo(*h().player, pad, 0.3f, 8));
    const Tolvar::PlayerData& data = *Tolvar::Bootstrap::Instance()->PlayerData();
    ASSERT_TRUE(drive.WaitFor([&] { return data.Money == 0; }, 2)) << data.Money;
    AnimalStateMachineComponent& cat = *h().animals[0];
    EXPECT_TRUE(cat.enabled());
    EXPECT_EQ(h().boatStack->maxElement, capacity + 2);
    EXPECT_EQ((*data.ZooConfigurations)[0].level, 1);
    EXPECT_TRUE(world.services().defaults.storedSettings.HasKey("saveKey"));
    Seconds(0.7f);
    EXPECT_EQ(catPad.textUpdate->text, "Upgrade 2");
    EXPECT_EQ(catPad.price->text, "100");

    // Off to the pier: the cat comes along.
    ASSERT_TRUE(drive.GoTo(*h().player, {3.5f, 0, -1.0f}, 0.3f, 10));
    Seconds(4.0f);
    EXPECT_LT((cat.transform().position() - h().player->position()).magnitude(), 4.0f) << cat.CurrentStateName();
    EXPECT_EQ(Errors(log.sink), "");
}

// Aboard, the cat's fish finder shows its reach: a faint ring on the water round the swimming cat,
// as wide as the search sphere, that stays level on the water while the cat dives and leaps for
// fish; ashore it is gone. The animals not bought never swim, so they show none.
TEST_F(LevelBuildTest, AboardTheCatsReachShowsFaintlyOnTheWaterRoundIt) {
    Build();
    Seconds(1.5f);
    std::vector<CheckLookingAnimal*> rings = world.FindAll<CheckLookingAnimal>();
    ASSERT_EQ(rings.size(), 3u) << "one per animal";
    const Image& ring = *rings[0]->image;
    AnimalStateMachineComponent& cat = *h().animals[0];
    ASSERT_TRUE(ring.transform().IsChildOf(&cat.transform()));
    const float reach = scene->data->animals[0].finder.radius;
    EXPECT_EQ(ring.gameObject().GetComponent<RectTransform>()->sizeDelta, Vector2(2 * reach, 2 * reach));
    const float surface = h().water->position().y;

    Driver drive(world, h());
    const Vector3 pad = h().animalPads[0]->transform().parent()->position();
    ASSERT_TRUE(drive.GoTo(*h().player, pad, 0.3f, 8));
    ASSERT_TRUE(drive.WaitFor([&] { return cat.enabled(); }, 2));
    ASSERT_TRUE(drive.GoTo(*h().player, {3.5f, 0, -1.0f}, 0.3f, 10));
    EXPECT_FLOAT_EQ(ring.alpha(), 0.0f);
    ASSERT_TRUE(drive.GoTo(*h().player, h().boardingPad->position(), 0.25f, 5));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Sailing(); }, 4)) << "did not board";
    ASSERT_TRUE(drive.WaitFor([&] { return ring.gameObject().activeInHierarchy(); }, 5)) << "the cat never swam";
    EXPECT_FLOAT_EQ(ring.alpha(), 0.3f);

    // Out among the fish while the cat hunts: wherever its body goes, the ring lies on the water
    // (from the frame after it showed, when it has seen a whole frame's moves).
    world.Step(kFrame);
    const Vector3 c = h().fishAreas[0]->position();
    const Vector3 sweep[] = {c + Vector3{-4, 0, -2}, c + Vector3{4, 0, -2}, c + Vector3{4, 0, 2}, c + Vector3{-4, 0, 2}};
    int catching = 0;
    for (int frame = 0, next = 0; frame < 900; ++frame) {
        const Vector3 body = cat.transform().position(), at = ring.transform().position();
        ASSERT_NEAR(at.x, body.x, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(at.z, body.z, 1e-4f) << "frame " << frame;
        ASSERT_GT(at.y, surface);
        ASSERT_LT(at.y, surface + 0.2f);
        ASSERT_LT(Vector3::Angle(ring.transform().forward(), Vector3::down()), 0.01f) << "frame " << frame;
        catching += cat.CurrentStateName() == std::string("eatFish");
        const Vector3 d = sweep[next] - h().boat->position();
        if (Vector2{d.x, d.z}.magnitude() < 0.8f) next = (next + 1) % 4;
        h().joystick->SetScripted(Vector2{d.x, d.z}.normalized());
        world.Step(kFrame);
    }
    h().joystick->SetScripted({0, 0});
    EXPECT_GT(catching, 60) << "the cat should have dived for a fish or two";
    EXPECT_FALSE(rings[1]->image->gameObject().activeInHierarchy()) << "the dog, not bought, stays ashore";

    // Back ashore: the ring fades out.
    ASSERT_TRUE(drive.GoTo(*h().boat, h().landingPad->position(), 0.5f, 10));
    ASSERT_TRUE(drive.WaitFor([&] { return drive.Idle(); }, 6)) << "did not land";
    EXPECT_FLOAT_EQ(ring.alpha(), 0.0f);
    EXPECT_EQ(Errors(log.sink), "");
}

// The HUD's vibration button, pressed with the mouse: vibration goes off, the icon shows it, the
// stick stays still, and the settings' stored switch follows.
TEST_F(LevelBuildTest, TheVibrationButtonClicksWithTheMouse) {
    Build();
    world.input().SetScreenSize(1080, 1920);
    Seconds(0.5f);
    ASSERT_NE(h().vibrationButton, nullptr);
    const Image& icon = *h().vibrationButton->transform().GetChild(0)->gameObject().GetComponent<Image>();
    EXPECT_EQ(icon.sprite, "vibration_on");

    // The button's middle: 168 + 54 pixels from the left, 44 + 54 from the top (input counts from the bottom).
    const Vector2 at{222, 1920 - 98};
    world.input().QueueMouse(at, 0, true);
    Seconds(0.1f);
    world.input().QueueMouse(at, 0, false);
    Seconds(0.1f);
    EXPECT_FALSE(Tolvar::Bootstrap::Instance()->PlayerData()->IsVibration);
    EXPECT_EQ(icon.sprite, "vibration_off");
    EXPECT_FALSE(Haptics::IsEnabled());
    EXPECT_EQ(h().joystick->Direction(), Vector2(0, 0));
    EXPECT_EQ(world.services().defaults.storedSettings.GetInt("game.haptic.state", -1), 0);
    EXPECT_EQ(Errors(log.sink), "");
}

// The dog yard of the shipped level is closed until its pad is bought: its gate holds the
// character. Bought with exactly its price, the game pauses for the intro (the player cannot move,
// the zone's camera is live, the Pause screen names the zone), the gate shrinks away in the middle
// of it, and afterwards the character walks through where it stood.
TEST_F(LevelBuildTest, AClosedZoneHoldsTheCharacterUntilItsPadIsBought) {
    Build();
    Seconds(0.5f);
    Driver drive(world, h());
    Tolvar::Bootstrap& boot = *Tolvar::Bootstrap::Instance();
    Tolvar::PlayerData& data = *boot.PlayerData();
    ASSERT_GE(h().zones.size(), 2u);
    const ZoneHandles& yard = h().zones[1];
    ASSERT_NE(yard.pad, nullptr);
    ASSERT_NE(yard.camera, nullptr);
    ASSERT_GE(yard.closing.size(), 2u);
    SceneObject& gate = *yard.closing[0];
    const float gateX = gate.transform().position().x;
    const Vector3 pad = yard.pad->transform().position();
    const int price = yard.pad->price;
    EXPECT_EQ(yard.pad->priceText->text, std::to_string(price));

    auto pushEast = [&](float seconds) {
        h().joystick->SetScripted({1, 0});
        Seconds(seconds);
        h().joystick->SetScripted({0, 0});
        return h().player->position().x;
    };
    // Too poor: standing on the pad buys nothing, and the gate holds.
    ASSERT_TRUE(drive.GoTo(*h().player, pad, 0.3f, 10));
    EXPECT_LT(pushEast(3.0f), gateX - 0.3f);
    EXPECT_EQ(data.CurrentZoneLevel, 0);

    // Off the pad and back with the exact price.
    ASSERT_TRUE(drive.GoTo(*h().player, pad + Vector3{-3, 0, 0}, 0.3f, 5));
    data.Money = price;
    ASSERT_TRUE(drive.GoTo(*h().player, pad, 0.3f, 5));
    ASSERT_TRUE(drive.WaitFor([&] { return data.CurrentZoneLevel == 1; }, 1.5f));
    EXPECT_EQ(data.Money, 0);
    EXPECT_EQ(yard.pad->priceText->text, "Complete");
    world.Step(kFrame);
    EXPECT_EQ(boot.GetCurrentGamestateID(), Tolvar::GameStateID::Pause);
    EXPECT_EQ(yard.camera->Priority, 99);
    ASSERT_NE(h().pauseTitle, nullptr);
    EXPECT_TRUE(h().pauseTitle->gameObject().activeInHierarchy());
    EXPECT_EQ(h().pauseTitle->text, scene->data->zones[1].title);
    for (const SceneObject* part : h().gameScreenParts) EXPECT_FALSE(part->activeInHierarchy()) << part->name;

    // Paused: the stick moves nothing, and the gate still stands for the first two seconds.
    const Vector3 before = h().player->position();
    h().joystick->SetScripted({-1, 0});
    Seconds(1.8f);
    h().joystick->SetScripted({0, 0});
    EXPECT_LT((h().player->position() - before).magnitude(), 1e-3f);
    EXPECT_EQ(gate.transform().localScale(), scene->data->zones[1].barriers[0].box.size);
    Seconds(2.3f);
    EXPECT_EQ(boot.GetCurrentGamestateID(), Tolvar::GameStateID::Game);
    EXPECT_EQ(yard.camera->Priority, 0);
    EXPECT_FALSE(h().pauseTitle->gameObject().activeInHierarchy());
    for (const SceneObject* part : h().gameScreenParts) EXPECT_TRUE(part->activeInHierarchy()) << part->name;
    for (const SceneObject* o : yard.closing) EXPECT_EQ(o->transform().localScale(), Vector3::zero()) << o->name;

    // Open: through the gate into the yard.
    EXPECT_GT(pushEast(1.5f), gateX + 1.0f);
    EXPECT_EQ(Errors(log.sink), "");
}

// Zones bought in an earlier game open again at the start of the next: the saved zone level is
// applied as the game starts, every barrier and pad of an open zone shrinks away within a second and
// its ground turns to its open colour.
TEST_F(LevelBuildTest, SavedZonesOpenAgainAfterARestart) {
    Build();
    Seconds(0.5f);
    Tolvar::Bootstrap::Instance()->PlayerData()->CurrentZoneLevel = 2;
    Tolvar::Bootstrap::Instance()->SaveGame();
    Tolvar::Bootstrap::Instance()->GameRestart(0);
    Seconds(0.1f);
    scene = LevelScene::Find(world);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Tolvar::Bootstrap::Instance()->PlayerData()->CurrentZoneLevel, 2);
    Seconds(1.5f);
    for (size_t i = 0; i < h().zones.size(); ++i) {
        const ZoneData& z = scene->data->zones[i];
        for (const SceneObject* o : h().zones[i].closing) EXPECT_EQ(o->transform().localScale(), Vector3::zero()) << o->name;
        const Transform* ground = h().land->Find(z.ground.c_str());
        ASSERT_NE(ground, nullptr) << z.ground;
        EXPECT_EQ(ground->gameObject().GetComponent<MeshRenderer>()->material().color, z.openColor) << z.name;
    }
    EXPECT_EQ(Tolvar::Bootstrap::Instance()->GetCurrentGamestateID(), Tolvar::GameStateID::Game) << "no intro for zones opened before";
    EXPECT_EQ(Errors(log.sink), "");
}
