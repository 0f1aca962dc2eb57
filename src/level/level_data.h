#pragma once
// Everything a level file holds, as plain values: no scene objects, no engine state. LoadLevel
// fills these from JSON and checks them whole; BuildLevel turns them into the scene.
//
// Where a component has a configuration record (a stack's grid, a water surface, a virtual
// camera, a fish configuration, the shop's prices, ...) the level holds that record itself: the
// section reader fills it, the builder hands it to the component whole, and its defaults are the
// component's own. The records here describe only what the level places: blocks, props, points.
//
// Positions are world coordinates unless a field says "local" (then they are relative to the
// object the record describes: the boat, the shop). Angles are degrees. Sizes are full extents,
// not half extents. docs/level-format.md documents every field and its rules.
//
// The records, in the order of the file (and of LevelData, at the end):
//   the place            EnvironmentData, LandAreaData, WaterAreaData, BlockingEdgeData, PropData
//   the player, the boat PlayerStartData, LocalBoxData, BoatData, ShorePadData, VirtualCameraData,
//                        CamerasData
//   fish and the shop    FishTemplateData, FishAreaData, DecorativeFishData, ShopSignData,
//                        FishShopData
//   the zoo              AnimalLevelObjectData, AnimalData, AnimalPadData, BirdData, EffectData
//   the zones            ZonePadData, ZoneCameraData, ZoneBarrierData, ZoneData
//   guidance and screens QuestPointerData, TutorialNodeData, TutorialLevelData, PauseScreenData,
//                        VibrationButtonData, ShopCoinData, SettingsPanelData
//   the whole file       LevelData
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/fish_shop_prices.h"
#include "events/game_types.h"
#include "economy/money_counter.h"
#include "feedback/open_url_button_component.h"
#include "feedback/rotate_controller.h"
#include "feedback/scale_shaker.h"
#include "fishing/fish_configuration.h"
#include "fishing/fish_spawn_configuration.h"
#include "fishing/stack_component.h"
#include "framework/camera_installer.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/math/math.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "player/player_configuration.h"
#include "player/ship_trigger_controller.h"
#include "platform/render/burst.h"
#include "zoo/animal_configuration.h"
#include "zoo/animal_trigger_listener.h"
#include "zoo/bird_component.h"
#include "zoo/trigger_buy_animal.h"
#include "zoo/zoo_eat_component.h"
#include "zones/zone_unlock_component.h"

/// Sky, ambient light, fog and the sun.
struct EnvironmentData {
    RenderEnvironment look;  // sky, ambient light and fog, with the renderer's defaults
    /// The sun shines along this rotation's forward axis.
    Vector3 sunEuler{55.0f, -35.0f, 0.0f};
    DirectionalLightSettings sun;
};

/// A walkable piece of ground: a coloured block whose top face is the floor.
struct LandAreaData {
    std::string name;
    MeshShape shape = MeshShape::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};
    float rotationY = 0.0f;
    Color color = Color::white();
};

/// A rectangle of animated sea, lying flat at `center.y`.
struct WaterAreaData {
    std::string name;
    Vector3 center;
    WaterSurfaceSettings surface;
};

/// An invisible wall: a solid static box that stops the walking character at the water's edge
/// and the boat at the shore.
struct BlockingEdgeData {
    std::string name;
    Vector3 center;
    Vector3 size{1, 1, 1};
    float rotationY = 0.0f;
};

/// A piece of scenery without behaviour.
struct PropData {
    std::string name;
    MeshShape shape = MeshShape::Box;
    Vector3 position;
    Vector3 scale{1, 1, 1};
    Vector3 euler;
    Color color = Color::white();
    /// Whether it stops bodies; left out, its shape decides (IsSolid in level_solids.h).
    std::optional<bool> solid;
};

/// The character: where play begins and how it is shaped.
struct PlayerStartData {
    Vector3 start;
    float rotationY = 0.0f;
    /// Key of `movement` used for walking.
    std::string movement;
    Color color = Color::white();
    /// Height of the character model (its feet stand at `start`).
    float height = 1.6f;
    /// Radius of the character's capsule collider.
    float colliderRadius = 0.35f;
};

/// A box relative to its owner: centre and full size.
struct LocalBoxData {
    Vector3 center;
    Vector3 size{1, 1, 1};
};

/// The boat: its mooring, the points of boarding and landing, its look and its stack of fish.
struct BoatData {
    Vector3 mooringPosition;
    float mooringRotationY = 0.0f;
    /// Key of `movement` used for sailing.
    std::string movement;
    /// Local: where the character sits.
    Vector3 seat;
    /// World: the point ashore the character walks to after jumping off.
    Vector3 exitPoint;
    /// World: the shore edge, walked to before jumping aboard and jumped to when landing.
    Vector3 shoreEdge;
    Color hullColor = Color::white();
    Vector3 hullScale{3.2f, 3.2f, 4.2f};
    /// Local solid collider of the hull.
    LocalBoxData collider;
    /// Local trigger volume that catches free fish.
    LocalBoxData catchVolume;
    /// Local position of the stack's first cell.
    Vector3 stackAnchor;
    StackConfiguration stack;
    /// Local Euler angles each arriving fish turns to (the boat stack's `rotate`).
    Vector3 rotate;
    /// Local: where the "full" marker floats while the boat is full.
    Vector3 fullIndicator{0, 2.4f, 0};
};

/// A hold-to-activate pad that boards (ToShip) or lands (ToWalk).
struct ShorePadData {
    std::string name;
    ShipTriggerController::StateChangeType changeType = ShipTriggerController::StateChangeType::ToShip;
    Vector3 position;
    /// Full size of the trigger box, standing on `position`; the fill ring is as wide as the
    /// smaller of x and z.
    Vector3 size{1, 1, 1};
    Color ringColor{0.3f, 0.9f, 0.45f, 1.0f};
};

/// A virtual camera that follows its target (walk: the character, ship: the boat).
struct VirtualCameraData {
    /// The camera's rotation.
    Vector3 euler;
    /// A level's views see through a narrower lens than the engine's default.
    VirtualCameraSettings settings{.fieldOfView = 50.0f};
};

struct CamerasData {
    float fieldOfView = 50.0f;
    float nearClip = 0.3f;
    float farClip = 300.0f;
    /// The blend between the walk and ship views.
    CameraBlendDefinition blend;
    VirtualCameraData walk;
    VirtualCameraData ship;
};

/// A fish template: the shape every fish cloned from it has.
struct FishTemplateData {
    /// Length of the fish model at full size.
    float length = 1.0f;
    /// Side of the square round its start point in which it picks swim targets.
    float swimmingRadius = 3.0f;
    float colliderRadius = 0.4f;
    /// Height of the level label above the fish.
    float labelHeight = 1.0f;
};

/// A spawn area of the water.
struct FishAreaData {
    std::string name;
    Vector3 center;
    /// Counts, level and extent; its centre, templates and looks are scene objects and assets,
    /// filled in when the area is built from `center` and the two lists of names below.
    FishSpawnConfiguration spawn;
    /// Keys of `fishTemplates` and of `fishConfigurations`.
    std::vector<std::string> fish;
    std::vector<std::string> fishConfigurations;
};

struct DecorativeFishData {
    /// Local to the shop.
    Vector3 position;
    float rotationY = 0.0f;
    Color color = Color::white();
};

/// A board over the shop's door with its name on it.
struct ShopSignData {
    std::string text;
    /// Local to the shop: the middle of the board, which faces the shop's front (its local +z).
    Vector3 position{0, 2.45f, 1.45f};
    /// Width and height of the board.
    Vector2 size{2.6f, 0.7f};
    /// Degrees the board's top leans back, so that it faces a camera looking down on it.
    float tilt = 30.0f;
    Color boardColor{0.42f, 0.27f, 0.16f, 1.0f};
    Color textColor = Color::white();
};

/// The fish shop: building, trigger, price table, its own stack and the fish in its display box.
struct FishShopData {
    Vector3 position;
    float rotationY = 0.0f;
    Color wallColor{0.95f, 0.9f, 0.8f, 1.0f};
    Color roofColor{0.2f, 0.55f, 0.9f, 1.0f};
    /// Local trigger box that sells when the character walks in.
    LocalBoxData trigger;
    std::vector<SellMoneyConfiguration> prices;
    /// Local position of the stack's first cell.
    Vector3 stackAnchor;
    StackConfiguration stack;
    std::vector<DecorativeFishData> decorativeFish;
    std::optional<ShopSignData> sign;
};

/// An object an animal shows at some of its levels (a collar, a hat, more bulk): a shape local to
/// the animal's body, or to its head when `onHead`.
struct AnimalLevelObjectData {
    PropData shape;
    bool onHead = false;
    /// The levels it shows at, ascending; it stays on show through an upgrade between two of them.
    std::vector<int> levels;
};

/// One animal of the zoo: where it waits until bought, how it looks and moves, the points it
/// follows and jumps between, its meal, its fish finder and the objects of its levels.
struct AnimalData {
    ZooType kind = ZooType::cat;
    /// World: where its feet stand until it is bought.
    Vector3 position;
    float rotationY = 0.0f;
    Color color = Color::white();
    /// Muzzle, belly, inner ears.
    Color accentColor{1.0f, 0.95f, 0.88f, 1.0f};
    /// Size of the model (1: the kind's own size).
    float scale = 1.0f;
    /// Speed (world units per physics step), turning and the hunt's fallback square.
    AnimalConfiguration movement;
    /// Local to the character: the point the animal follows on land.
    Vector3 follow;
    /// Local to the boat: the point the animal follows in the water (its y is the swimming height).
    Vector3 swim;
    /// World: the shore edge it jumps in from and out onto, the point in the water it jumps to and
    /// swims to before jumping out, and the point ashore it walks to afterwards.
    Vector3 fromJump;
    Vector3 toJump;
    Vector3 endPos;
    /// Local to the mouth: where a caught fish is held.
    Vector3 eatPos;
    ZooEatConfiguration meal;
    FishFinderConfiguration finder;
    /// The ring on the water that shows the finder's reach while the player is aboard (its
    /// opacity is the game's own).
    Color finderRingColor = Color::white();
    /// Height of the level label above the animal's feet.
    float labelHeight = 1.6f;
    std::vector<AnimalLevelObjectData> levelObjects;
};

/// An animal's purchase pad: a hold-to-activate zone with the pad's sign on a child.
struct AnimalPadData {
    ZooType animal = ZooType::cat;
    /// Centre of the pad on the ground; the trigger box rises `size` y above it.
    Vector3 position;
    float rotationY = 0.0f;
    Vector3 size{2.0f, 2.0f, 2.0f};
    AnimalPadConfiguration pad;
    Color ringColor{1.0f, 0.8f, 0.25f, 1.0f};
};

/// An ambient bird that flies off when the player comes near.
struct BirdData {
    std::string name;
    /// World: where it rests, facing `rotationY`.
    Vector3 position;
    float rotationY = 0.0f;
    Color color = Color::white();
    /// Radius of the sphere round its rest that startles it.
    float triggerRadius = 2.5f;
    BirdConfiguration flight;
    /// World: where it may fly to.
    std::vector<Vector3> destinations;
};

/// One kind of visual effect and its pool's template.
struct EffectData {
    EffectType type = EffectType::EnemyToWater;
    BurstSettings burst;
    MeshShape shape = MeshShape::Sphere;
    Color color = Color::white();
    /// Pieces in one burst.
    int pieces = 8;
};

/// A zone's purchase pad: a hold-to-activate zone with the pad's sign, which opens the next zone.
struct ZonePadData {
    /// Centre of the pad on the ground; the trigger box rises `size` y above it.
    Vector3 position;
    float rotationY = 0.0f;
    Vector3 size{2.0f, 2.0f, 2.0f};
    ZoneUnlockConfiguration pad;
    Color ringColor{0.55f, 0.85f, 1.0f, 1.0f};
};

/// The view that frames a zone while its intro plays: a virtual camera that stays where it is put.
struct ZoneCameraData {
    Vector3 position;
    Vector3 euler;
    /// Priority 0: it takes over only while the intro raises it.
    VirtualCameraSettings settings{.Priority = 0, .fieldOfView = 50.0f};
};

/// A coloured box that closes a zone's way in: solid for the character until the zone opens.
struct ZoneBarrierData {
    BlockingEdgeData box;
    Color color = Color::white();
};

/// One zone of the zoo: the level at which it is open, its ground and the colours that show it,
/// the walls that always fence it, the barriers that close its way in until it opens, the pad
/// that opens it and the camera of its intro.
struct ZoneData {
    std::string name;
    /// What the player reads while its intro plays.
    std::string title;
    int level = 0;
    /// Name of the land area that is its ground; empty: none.
    std::string ground;
    Color closedColor;
    Color openColor;
    /// Invisible walls that only the character meets (the animals pass them).
    std::vector<BlockingEdgeData> walls;
    /// Solid for the character until the zone opens; then shaken and scaled away.
    std::vector<ZoneBarrierData> barriers;
    std::optional<ZonePadData> pad;
    std::optional<ZoneCameraData> camera;
};

/// The tutorial's guide: the arrow in the world and the marker on the screen.
struct QuestPointerData {
    Color arrowColor{1.0f, 0.78f, 0.1f, 1.0f};
    /// Length of the arrow, in world units.
    float arrowLength = 1.2f;
    /// Width and height of the marker, in the screen's reference pixels.
    float markerSize = 280.0f;
    Color markerColor{1.0f, 0.85f, 0.2f, 1.0f};
};

/// A tutorial node as the file names it: its key and its steps' class names.
struct TutorialNodeData {
    std::string key;
    std::vector<std::string> steps;
};

/// The tutorial: its nodes in order, and the names of the places its steps send the player to
/// (empty: not given).
struct TutorialLevelData {
    std::vector<TutorialNodeData> nodes;
    std::string positionDrade;
    std::string positionToWater;
    std::string positionToWalk;
    std::string positionToShop;
};

/// The screen shown while the game is paused (a zone's intro): a banner with a caption over the
/// opened zone's title.
struct PauseScreenData {
    std::string caption = "New zone open!";
    /// From the screen's top to the banner's, in the screen's reference pixels.
    float top = 140.0f;
    Color color{0.1f, 0.16f, 0.3f, 0.8f};
    Color textColor = Color::white();
    Color captionColor{1.0f, 0.85f, 0.25f, 1.0f};
};

/// The HUD's vibration button, in the screen's reference pixels from the top left corner.
struct VibrationButtonData {
    Vector2 position{184, 44};
    float size = 124.0f;
};

/// A coin spinning over the shop, popping in whenever it is shown.
struct ShopCoinData {
    /// Local to the shop.
    Vector3 position{0, 4.2f, 0};
    float diameter = 0.9f;
    Color color{1.0f, 0.8f, 0.15f, 1.0f};
    RotateControllerConfiguration spin;
};

/// What the file says of the settings panel: the address its link button opens (none: no link
/// button).
struct SettingsPanelData {
    OpenURLButtonConfiguration link;
};

/// A whole level file, one member per section (level_sections.cpp lists who reads each).
struct LevelData {
    /// Where it was read from, as errors name it ("levels/harbour.json").
    std::string file;
    int format = 1;
    std::string name;
    EnvironmentData environment;
    std::vector<LandAreaData> land;
    std::vector<WaterAreaData> water;
    std::vector<BlockingEdgeData> blockingEdges;
    std::vector<PropData> props;
    /// Named ways of moving: on foot, by boat.
    std::map<std::string, PlayerConfiguration> movement;
    PlayerStartData player;
    BoatData boat;
    std::vector<ShorePadData> shorePads;
    CamerasData cameras;
    /// Named fish looks and speeds; the material names are "<name> active" and "<name> inactive".
    std::map<std::string, FishConfiguration> fishConfigurations;
    std::map<std::string, FishTemplateData> fishTemplates;
    std::vector<FishAreaData> fishAreas;
    FishShopData fishShop;
    MoneyCounterConfiguration moneyLabel;
    /// Names of props shown only while the player sails.
    std::vector<std::string> sailingOnly;
    /// How every shore pad's ring pulses; none: they keep still.
    std::optional<ScaleShakerConfiguration> padPulse;
    std::optional<ShopCoinData> shopCoin;
    /// How the views are fitted to the screen; none: they keep their authored lens.
    std::optional<Tolvar::CameraInstallerConfiguration> cameraFitting;
    SettingsPanelData settings;
    std::vector<AnimalData> animals;
    std::vector<AnimalPadData> animalPads;
    std::vector<BirdData> birds;
    std::vector<EffectData> effects;
    VibrationButtonData vibrationButton;
    /// In the order they open.
    std::vector<ZoneData> zones;
    QuestPointerData questPointer;
    std::optional<TutorialLevelData> tutorial;
    PauseScreenData pauseScreen;
};
