#pragma once
// What the pieces of the level builder share while one level is being made. Internal to
// src/level: the public entry points are in level_builder.h.
#include <string>

#include "level/level_data.h"
#include "level/level_scene.h"
#include "platform/math/math.h"
#include "platform/render/mesh_shape.h"

class MeshRenderer;
class SceneObject;
class Transform;
class World;
class Joystick;
class Text;
class StackComponent;

struct LevelBuild {
    World& world;
    const LevelData& data;
    LevelAssets& assets;
    LevelHandles& handles;
    /// Parent of the game-state systems: the Game state's declaration object.
    Transform* gameState = nullptr;

    /// A scene object at a local pose under `parent` (the root when null).
    SceneObject& Object(const std::string& name, Transform* parent, Vector3 position, Vector3 euler = {},
                        Vector3 scale = {1, 1, 1}) const;
    /// An object drawn as `shape` in `color`.
    MeshRenderer& Shape(const std::string& name, MeshShape shape, Transform* parent, Vector3 position, Vector3 scale, Color color,
                        Vector3 euler = {}) const;
    /// A game system on its own object below the Game state's declaration (one system per object).
    SceneObject& SystemObject(const std::string& name) const;
};

/// Copies a stack's grid and tuning from the level data; `anchor` becomes its startPos.
void ApplyStackData(StackComponent& stack, const StackData& data, Transform& anchor);

// The builder's steps, in the order AssembleLevel runs them (level_builder.cpp).
void BuildFramework(LevelBuild& b);
void BuildScenery(LevelBuild& b);
void BuildInputAndHud(LevelBuild& b);
void BuildPlayerAndBoat(LevelBuild& b);
void BuildShorePads(LevelBuild& b);
void BuildCameras(LevelBuild& b);
void BuildFish(LevelBuild& b);
void BuildFishShop(LevelBuild& b);

/// Physics layers the level uses; names are project settings, set once by the builder.
namespace LevelLayers {
inline constexpr int kDefault = 0;
/// The boat model while the character is aboard (the boarding routine moves it there).
inline constexpr int kBoatAboard = 6;
inline constexpr int kPlayer = 8;
inline constexpr int kBoat = 9;
inline constexpr int kFish = 10;
inline constexpr int kBlocking = 11;
/// Names the layers and sets which pairs of layers meet.
void Configure(World& world);
}  // namespace LevelLayers
