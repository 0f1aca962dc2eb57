// The character and the boat, the points of boarding and landing, and the system that drives them.
#include "fishing/boat_stack.h"
#include "fishing/stack_trigger_listener.h"
#include "level/level_build.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"
#include "player/player_configuration.h"
#include "player/player_state_machine_system.h"

namespace {
// Makes the movement asset on first use and returns the same object for the same name afterwards,
// so a character and boat that name one entry share one configuration. b.assets keeps ownership;
// callers get a plain pointer.
PlayerConfiguration* Movement(LevelBuild& b, const std::string& name) {
    // Indexing adds an empty slot for a new name, which is what the null test below detects.
    auto& slot = b.assets.movement[name];
    if (!slot) {
        const MovementData& m = b.data.movement.at(name);
        slot = std::make_unique<PlayerConfiguration>();
        slot->speed = m.speed;
        slot->rotationSpeed = m.rotationSpeed;
    }
    return slot.get();
}

// A "FULL" tag floating over the boat while its stack is full and the character is aboard.
SceneObject& FullIndicator(LevelBuild& b, Transform& boat, Vector3 offset) {
    // The label is the single root of the indicator: backing and text are both its children, so
    // the caller can hand the whole tag on as one object.
    SceneObject& label = b.world.CreateObject("FullIndicator", &boat);
    label.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &boat;
        l.offset = offset;
    });
    SceneObject& tag = b.world.CreateObject("Tag", &label.transform());
    tag.AddComponent<RectTransform>().sizeDelta = {150, 64};
    Image& back = tag.AddComponent<Image>();
    back.sprite = "round";
    back.color = {0.85f, 0.18f, 0.2f, 0.9f};
    // Neither the backing nor the text is a raycast target, as the tag is only there to be read.
    back.raycastTarget = false;
    SceneObject& text = b.world.CreateObject("Text", &label.transform());
    text.AddComponent<RectTransform>().sizeDelta = {150, 64};
    Text& t = text.AddComponent<Text>();
    t.text = "FULL";
    t.fontSize = 36;
    t.raycastTarget = false;
    return label;
}
}  // namespace

// Builds the objects first and the state machine last, because the system is wired with pointers
// to nearly everything made before it. The joystick handle is read here and not set, so the step
// that fills it has to run earlier.
void BuildPlayerAndBoat(LevelBuild& b) {
    const PlayerStartData& pd = b.data.player;
    const BoatData& bd = b.data.boat;

    // The character: a dynamic body the blocking edges stop, a capsule tagged "Player" that the
    // pads and the shop react to.
    SceneObject& player = b.Object("Player", nullptr, pd.start, {0, pd.rotationY, 0});
    player.tag = "Player";
    player.layer = LevelLayers::kPlayer;
    Rigidbody& playerBody = player.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = false;
        // Physics may only slide the body in the horizontal plane: its height stays that of the
        // start position, and collisions cannot tip or spin it.
        r.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    });
    player.AddComponentWith<CapsuleCollider>([&](CapsuleCollider& c) {
        // Half the height up puts the object's origin at the feet: a height of 1.8 centres the
        // capsule at 0.9.
        c.center = {0, pd.height / 2, 0};
        c.radius = pd.colliderRadius;
        c.height = pd.height;
    });
    Animator& playerAnimator = player.AddComponent<Animator>();
    // The model is scaled evenly by the same height the capsule uses, so changing it in the level
    // file keeps the two in step.
    b.Shape("Model", MeshShape::Character, &player.transform(), {}, {pd.height, pd.height, pd.height}, pd.color);
    b.handles.player = &player.transform();

    // The boat waits at its mooring, kinematic until the first boarding makes it dynamic.
    SceneObject& boat = b.Object("Boat", nullptr, bd.mooringPosition, {0, bd.mooringRotationY, 0});
    boat.layer = LevelLayers::kBoat;
    Rigidbody& boatBody = boat.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = true;
        r.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    });
    boat.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.center = bd.collider.center;
        c.size = bd.collider.size;
    });
    // The hull is a child of its own so that hullScale stretches only the visible mesh; the seat,
    // catch volume and stack anchor are its siblings and keep their offsets unscaled.
    MeshRenderer& hull = b.Shape("Hull", MeshShape::BoatHull, &boat.transform(), {}, bd.hullScale, bd.hullColor);
    Animator& hatch = hull.gameObject().AddComponent<Animator>();
    SceneObject& seat = b.Object("Seat", &boat.transform(), bd.seat);

    // The object itself sits at the volume's centre, so the collider needs only a size. Being a
    // trigger, it reports overlaps without pushing anything, unlike the solid box on the boat.
    SceneObject& catchVolume = b.Object("CatchVolume", &boat.transform(), bd.catchVolume.center);
    catchVolume.layer = LevelLayers::kBoat;
    catchVolume.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.isTrigger = true;
        c.size = bd.catchVolume.size;
    });
    StackTriggerListener& listener = catchVolume.AddComponent<StackTriggerListener>();

    SceneObject& anchor = b.Object("StackAnchor", &boat.transform(), bd.stack.anchor);
    // Anchor, indicator, listener and hatch animator must all exist before the stack, whose setup
    // below takes their addresses.
    SceneObject& full = FullIndicator(b, boat.transform(), bd.fullIndicator);
    BoatStack& stack = boat.AddComponentWith<BoatStack>([&](BoatStack& s) {
        ApplyStackData(s, bd.stack, anchor.transform());
        s.IsTriggerStack = true;
        s.stackTriggerListener = &listener;
        s.activateIfStackIsFull = {&full};
        s.playAnimator = &hatch;
        s.rotate = bd.rotate;
    });

    // A separate root object with the boat's starting pose: it stays behind when the boat sails,
    // so the place to return to is not lost. The shore edge and exit point are roots for the same
    // reason, while the seat travels with the boat.
    SceneObject& mooring = b.Object("Mooring", nullptr, bd.mooringPosition, {0, bd.mooringRotationY, 0});
    SceneObject& shoreEdge = b.Object("ShoreEdge", nullptr, bd.shoreEdge);
    SceneObject& exitPoint = b.Object("ExitPoint", nullptr, bd.exitPoint);

    b.handles.boat = &boat.transform();
    b.handles.boatModel = &hull.transform();
    b.handles.boatStack = &stack;
    b.handles.mooring = &mooring.transform();

    b.SystemObject("PlayerStateMachine").AddComponentWith<PlayerStateMachineSystem>([&](PlayerStateMachineSystem& s) {
        s.joystick = b.handles.joystick;
        s.playerStateMachineConfiguration.animator = &playerAnimator;
        s.playerStateMachineConfiguration.playerRigidBody = &playerBody;
        s.playerStateMachineConfiguration.playerConfiguration = Movement(b, pd.movement);
        ShipStateMachineConfiguration& ship = s.shipStateMachineConfiguration;
        ship.shipSitingPosition = &seat.transform();
        ship.shipExitPosition = &exitPoint.transform();
        ship.shipRigidBody = &boatBody;
        // This is the fixed mooring, not the boat's own transform, which moves.
        ship.shipPosition = &mooring.transform();
        ship.playerConfiguration = Movement(b, bd.movement);
        ship.jumpStartPos = &shoreEdge.transform();
        ship.shipMeshTransform = &hull.transform();
    });
}
