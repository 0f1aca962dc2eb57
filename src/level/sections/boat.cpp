// The boat: hull, catch volume and stack of fish, the points of boarding and landing, and the
// state machine that walks the character and sails the boat.
#include "fishing/boat_stack.h"
#include "fishing/stack_trigger_listener.h"
#include "level/boat_glide.h"
#include "level/level_section.h"
#include "level/reach_map.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"
#include "player/player_state_machine_system.h"

namespace {
// Reads the boat, tests on the level data alone that it can turn at its mooring and cannot sail
// off the water, and builds it with the state machine that drives both character and boat. Build
// needs the player, the joystick and the movement assets to be in place already. It leaves the
// boat, hull, stack and mooring in b.handles for other sections.
void Read(const LevelReader& value, LevelData& level) {
    BoatData& d = level.boat;
    ReadObject(value, [&](LevelFields& f) {
        f.Required("mooring", [&](const LevelReader& mooring) {
            ReadObject(mooring, [&](LevelFields& m) {
                m.Required("position", d.mooringPosition);
                m.Optional("rotationY", d.mooringRotationY);
            });
        });
        f.Required("movement", d.movement);
        f.Required("seat", d.seat);
        f.Required("exitPoint", d.exitPoint);
        f.Required("shoreEdge", d.shoreEdge);
        f.Optional("hullColor", d.hullColor);
        f.Optional("hullScale", d.hullScale, kPositive);
        f.Required("collider", d.collider);
        f.Required("catchVolume", d.catchVolume);
        f.Required("stack", [&](const LevelReader& stack) {
            ReadObject(stack, [&](LevelFields& s) {
                StackFields(s, d.stackAnchor, d.stack);
                s.Optional("rotate", d.rotate);
            });
        });
        f.Optional("fullIndicator", d.fullIndicator);
        f.Check([&](const LevelReader& o) {
            // The grid needs one cell more than maxElement: with maxElement 11 it must hold 12.
            // The sum is done in 64 bits because adding 1 to the largest int would overflow.
            const std::int64_t takes = std::int64_t{d.stack.maxElement} + 1;
            if (d.stack.CellCount() < takes)
                o.Object("stack").Member("size").Fail("holds " + std::to_string(d.stack.CellCount()) + " cells, fewer than maxElement + 1 = " +
                                                      std::to_string(takes) + " fish the boat takes");
        });
    });
}

// A hull turning at the mooring (the glide back ends there) clears everything, and sailing never
// leaves the water: the blocking edges and solid props fence in everywhere the boat can get to
// from its mooring. The boat goes as a disc as wide as its hull, so that the fill finds every gap
// it could slip through.
void Check(const LevelReader& value, const LevelData& level) {
    const BoatData& b = level.boat;
    // Build looks this name up with at(), which throws on an unknown key.
    CheckReference(value.Member("movement"), b.movement, level.movement, "movement configuration", "/movement");
    const std::vector<LevelSolid> solids = LevelSolids(level);
    const LevelReader mooring = value.Object("mooring").Member("position");
    if (const auto hit = MooringBlocker(level, solids))
        mooring.Fail("a hull turning here can sweep through " + *hit + ": keep the mooring further from it");
    // World height of the collider's middle. With the mooring at y 0, center.y 0.5 and size.y 1,
    // the span handed to the map below is 0 to 1.
    const float y = b.mooringPosition.y + b.collider.center.y;
    // The disc's radius is half the shorter horizontal side: a 2 by 5 collider gives 1, not 2.5.
    // Taking the longer side would miss gaps that the boat can pass lengthwise.
    const ReachMap sail(level, solids,
                        {{b.mooringPosition.x, b.mooringPosition.z}, 0.5f * std::min(b.collider.size.x, b.collider.size.z),
                         y - 0.5f * b.collider.size.y, y + 0.5f * b.collider.size.y});
    if (const auto off = sail.FirstReachedOutside(WaterFootprints(level), LandFootprints(level)))
        mooring.Fail("the boat can sail from here off the water, to " + GroundPoint(*off) + ": close the sea with blocking edges");
}

// A "FULL" tag floating over the boat while its stack is full and the character is aboard.
SceneObject& FullIndicator(LevelBuild& b, Transform& boat, Vector3 offset) {
    // Tag and text are both children of the returned label, so switching that one object shows or
    // hides them together.
    SceneObject& label = b.world.CreateObject("FullIndicator", &boat);
    label.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &boat;
        l.offset = offset;
    });
    SceneObject& tag = b.world.CreateObject("Tag", &label.transform());
    tag.AddComponent<RectTransform>().sizeDelta = {180, 72};
    Image& back = tag.AddComponent<Image>();
    back.sprite = "round";
    back.color = {0.85f, 0.18f, 0.2f, 0.9f};
    back.raycastTarget = false;
    SceneObject& text = b.world.CreateObject("Text", &label.transform());
    text.AddComponent<RectTransform>().sizeDelta = {180, 72};
    Text& t = text.AddComponent<Text>();
    t.text = "FULL";
    t.fontSize = 44;
    t.raycastTarget = false;
    return label;
}

void Build(LevelBuild& b) {
    const BoatData& bd = b.data.boat;

    // The boat waits at its mooring, kinematic until the first boarding makes it dynamic.
    SceneObject& boat = b.Object("Boat", nullptr, bd.mooringPosition, {0, bd.mooringRotationY, 0});
    boat.layer = LevelLayers::kBoat;
    // The frozen height and rotation matter once the body is dynamic: collisions can then push the
    // boat across the water but not lift, sink or turn it.
    Rigidbody& boatBody = boat.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = true;
        r.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    });
    boat.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.center = bd.collider.center;
        c.size = bd.collider.size;
    });
    // The scale is on the hull child alone, so the seat, catch volume and stack anchor under the
    // boat keep level units. Whatever is parented to the hull must divide by it: at hullScale.x 2,
    // an offset of 4 needs a local x of 2.
    MeshRenderer& hull = b.Shape("Hull", MeshShape::BoatHull, &boat.transform(), {}, bd.hullScale, bd.hullColor);
    Animator& hatch = hull.gameObject().AddComponent<Animator>();
    SceneObject& seat = b.Object("Seat", &boat.transform(), bd.seat);

    SceneObject& catchVolume = b.Object("CatchVolume", &boat.transform(), bd.catchVolume.center);
    catchVolume.layer = LevelLayers::kBoat;
    // A trigger apart from the solid box on the boat, so that fish can enter it without being
    // pushed away. Its object already stands at the volume's center, so the collider needs no
    // center of its own.
    catchVolume.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.isTrigger = true;
        c.size = bd.catchVolume.size;
    });
    StackTriggerListener& listener = catchVolume.AddComponent<StackTriggerListener>();

    SceneObject& anchor = b.Object("StackAnchor", &boat.transform(), bd.stackAnchor);
    SceneObject& full = FullIndicator(b, boat.transform(), bd.fullIndicator);
    BoatStack& stack = boat.AddComponentWith<BoatStack>([&](BoatStack& s) {
        Configure(s, bd.stack);
        s.startPos = &anchor.transform();
        s.IsTriggerStack = true;
        s.stackTriggerListener = &listener;
        s.activateIfStackIsFull = {&full};
        s.playAnimator = &hatch;
        s.rotate = bd.rotate;
    });

    // These three have no parent, so they stay put while the boat sails. The mooring repeats the
    // boat's starting pose, which the boat itself loses as soon as it moves.
    SceneObject& mooring = b.Object("Mooring", nullptr, bd.mooringPosition, {0, bd.mooringRotationY, 0});
    SceneObject& shoreEdge = b.Object("ShoreEdge", nullptr, bd.shoreEdge);
    SceneObject& exitPoint = b.Object("ExitPoint", nullptr, bd.exitPoint);

    // The animals' section hangs its swim points on boatModel and takes boatStack, so the boat has
    // to be built before the animals.
    b.handles.boat = &boat.transform();
    b.handles.boatModel = &hull.transform();
    b.handles.boatStack = &stack;
    b.handles.mooring = &mooring.transform();

    SceneObject& player = b.handles.player->gameObject();
    b.SystemObject("PlayerStateMachine").AddComponentWith<PlayerStateMachineSystem>([&](PlayerStateMachineSystem& s) {
        s.joystick = b.handles.joystick;
        s.playerStateMachineConfiguration.animator = player.GetComponent<Animator>();
        s.playerStateMachineConfiguration.playerRigidBody = player.GetComponent<Rigidbody>();
        // Character and boat each get the movement configuration they name, which may be the same
        // one. The assets keep ownership, so they must outlive the state machine.
        s.playerStateMachineConfiguration.playerConfiguration = b.assets.movement.at(b.data.player.movement).get();
        ShipStateMachineConfiguration& ship = s.shipStateMachineConfiguration;
        ship.shipSitingPosition = &seat.transform();
        ship.shipExitPosition = &exitPoint.transform();
        ship.shipRigidBody = &boatBody;
        // This is the fixed mooring point and not the boat's own transform, which moves.
        ship.shipPosition = &mooring.transform();
        ship.playerConfiguration = b.assets.movement.at(bd.movement).get();
        ship.jumpStartPos = &shoreEdge.transform();
        ship.shipMeshTransform = &hull.transform();
    });
}
}  // namespace

extern const LevelSection kBoatSection{.key = "boat", .read = Read, .check = Check, .build = Build};
