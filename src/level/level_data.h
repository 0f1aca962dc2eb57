#pragma once
// Everything a level file holds, as plain values: no scene objects, no engine state. LoadLevel
// fills these from JSON and checks them whole; BuildLevel turns them into the scene.
//
// Positions are world coordinates unless a field says "local" (then they are relative to the
// object the record describes: the boat, the shop). Angles are degrees. Sizes are full extents,
// not half extents. docs/level-format.md documents every field and its rules.
#include <map>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/render_settings.h"

/// Sky, ambient light, fog and the sun.
struct EnvironmentData {
    RenderEnvironment look;  // sky, ambient light and fog, with the renderer's defaults
    Vector3 sunEuler{55.0f, -35.0f, 0.0f};
    Color sunColor{1.0f, 0.97f, 0.9f, 1.0f};
    float sunIntensity = 1.0f;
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
    Vector2 size{40, 40};
    Color color{0.16f, 0.62f, 0.86f, 1.0f};
    Color crestColor{0.55f, 0.9f, 0.98f, 1.0f};
    float waveHeight = 0.12f;
    float waveLength = 5.0f;
    float waveSpeed = 1.2f;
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
};

/// One way of moving (a PlayerConfiguration asset): on foot or by boat.
struct MovementData {
    /// World units per second at full stick.
    float speed = 0.0f;
    /// Radians per second; only the boat turns by it.
    float rotationSpeed = 0.0f;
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

/// The grid of a StackComponent and its tuning.
struct StackData {
    /// Local position of the grid's first cell, relative to the stack's owner.
    Vector3 anchor;
    /// Cells along x, along y (layers) and along z.
    int sizeX = 1, sizeY = 1, sizeZ = 1;
    Vector3 intervals{0.5f, 0.3f, 0.5f};
    int maxElement = 8;
    /// Height of the jump arc on which items fly in.
    float strang = 2.0f;
    bool isCustomScale = false;
    bool isDisableAfterStack = false;
    bool isCustomLocalRotate = false;
    Vector3 localRotation;
    float toLocalRotationSpeed = 0.0f;

    int Cells() const { return sizeX * sizeY * sizeZ; }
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
    StackData stack;
    /// Local Euler angles each arriving fish turns to.
    Vector3 rotate;
    /// Local: where the "full" marker floats while the boat is full.
    Vector3 fullIndicator{0, 2.4f, 0};
};

enum class ShorePadType { ToShip = 0, ToWalk = 1 };

/// A hold-to-activate pad that boards (ToShip) or lands (ToWalk).
struct ShorePadData {
    std::string name;
    ShorePadType changeType = ShorePadType::ToShip;
    Vector3 position;
    /// Full size of the trigger box, centred on `position`; the fill ring is as wide as the
    /// smaller of x and z.
    Vector3 size{1.6f, 2.0f, 1.6f};
    Color ringColor{0.3f, 0.9f, 0.45f, 1.0f};
};

/// A virtual camera that follows its target (walk: the character, ship: the boat).
struct VirtualCameraData {
    Vector3 followOffset{0, 10, -10};
    Vector3 euler{45, 0, 0};
    float fieldOfView = 50.0f;
    float followDamping = 0.0f;
    int priority = 0;
};

struct CamerasData {
    float fieldOfView = 50.0f;
    float nearClip = 0.3f;
    float farClip = 300.0f;
    /// Seconds of the blend between the walk and ship views.
    float blendSeconds = 2.0f;
    VirtualCameraData walk;
    VirtualCameraData ship;
};

/// The looks and speeds of one kind of fish (a FishConfiguration asset).
struct FishConfigurationData {
    int zoneLevel = 0;
    Color activeColor = Color::white();
    Color inactiveColor{0.5f, 0.5f, 0.55f, 1.0f};
    float speed = 1.0f;
    float speedRotation = 1.0f;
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

/// A spawn area of the water (FishSpawnConfiguration).
struct FishAreaData {
    std::string name;
    Vector3 center;
    /// Width along world x and depth along world z.
    float radius = 0.0f;
    float radius2 = 0.0f;
    int amountFish = 0;
    int fishLevel = 0;
    /// Keys of `fishTemplates` and of `fishConfigurations`.
    std::vector<std::string> fish;
    std::vector<std::string> fishConfigurations;
};

struct PriceData {
    int level = 0;
    int money = 0;
};

struct DecorativeFishData {
    /// Local to the shop.
    Vector3 position;
    float rotationY = 0.0f;
    Color color = Color::white();
};

/// The fish shop: building, trigger, price table, its own stack and the fish in its display box.
struct FishShopData {
    Vector3 position;
    float rotationY = 0.0f;
    Color wallColor{0.95f, 0.9f, 0.8f, 1.0f};
    Color roofColor{0.2f, 0.55f, 0.9f, 1.0f};
    /// Local trigger box that sells when the character walks in.
    LocalBoxData trigger;
    std::vector<PriceData> prices;
    StackData stack;
    std::vector<DecorativeFishData> decorativeFish;
};

struct MoneyLabelData {
    /// Pause between two steps of the money count, in seconds.
    float addMoneyDuration = 0.01f;
};

/// A whole level file.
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
    std::map<std::string, MovementData> movement;
    PlayerStartData player;
    BoatData boat;
    std::vector<ShorePadData> shorePads;
    CamerasData cameras;
    std::map<std::string, FishConfigurationData> fishConfigurations;
    std::map<std::string, FishTemplateData> fishTemplates;
    std::vector<FishAreaData> fishAreas;
    FishShopData fishShop;
    MoneyLabelData moneyLabel;
};
