#pragma once
// What the sections of a level share. A section is one top-level key of a level file and the
// part of the scene it describes, in one file of sections/ named after it (sections/water.cpp
// reads "water" and builds the sea). level_sections.cpp lists them all in order. Internal to src/level: the public entry
// points are level_loader.h (read and check) and level_builder.h (build).
#include <span>
#include <string>
#include <string_view>

#include "level/level_data.h"
#include "level/level_fields.h"
#include "level/level_scene.h"
#include "platform/math/math.h"
#include "platform/render/mesh_shape.h"

class MeshRenderer;
class RectTransform;
class SceneObject;
class Transform;
class World;

/// What the sections' builders share while one level is being made.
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

/// One section of a level. Reading a file walks the list of sections: each key is read (read),
/// then, once all are read, the rules between sections are checked (check); building walks the
/// list again (build). Any of the three may be missing.
struct LevelSection {
    /// The section's top-level key; null for a part of the scene the file does not describe.
    const char* key = nullptr;
    /// The file may leave the key out: read and check are then skipped and the records keep
    /// their defaults; build still runs.
    bool optional = false;
    /// Reads the key's value into `level`, checking every rule that needs only this section.
    void (*read)(const LevelReader& value, LevelData& level) = nullptr;
    /// Rules that look at other sections (names they refer to, capacities that must match).
    void (*check)(const LevelReader& value, const LevelData& level) = nullptr;
    /// Builds the section's part of the scene.
    void (*build)(LevelBuild& b) = nullptr;
};

/// Every section, in order: the order of the keys in errors, of reading, checking and building.
std::span<const LevelSection* const> LevelSections();

/// Hands a component its configuration record whole (the component derives from the record):
/// Configure(stack, level.boat.stack).
template <class Record, class Target>
void Configure(Target& component, const Record& record) {
    static_cast<Record&>(component) = record;
}

// ---- Values several sections share (level_values.cpp)

/// A box, local to its owner: {"center": vec3 (default [0, 0, 0]), "size": vec3 > 0}.
void ReadValue(const LevelReader& value, LocalBoxData& box);
/// The most cells a stack's grid may have, and so the most items a stack takes.
inline constexpr int kMaxStackCells = 4096;
/// The fields of a stack object: its anchor and its grid and tuning. A section may declare more
/// fields of the same object after these.
void StackFields(LevelFields& f, Vector3& anchor, StackConfiguration& stack);
/// The fields of a piece of scenery: name, shape, position, scale, euler, color.
void PropFields(LevelFields& f, PropData& prop);
/// The fields of an invisible wall: name, center, size, rotationY.
void WallFields(LevelFields& f, BlockingEdgeData& wall);
/// A wall as a solid static box below `parent` on `layer`.
SceneObject& BuildWall(const LevelBuild& b, const BlockingEdgeData& wall, Transform* parent, int layer);
/// One of `values`, written as its ToString name; `what` names them in the error ("must be one of
/// the animal kinds cat, dog, beaver").
template <class E, size_t N>
void ReadNamed(const LevelReader& value, E& out, const E (&values)[N], const char* what) {
    const std::string name = value.json().is_string() ? value.json().template get<std::string>() : "";
    std::string names;
    for (E v : values) {
        if (name == ToString(v)) {
            out = v;
            return;
        }
        names += (names.empty() ? "" : ", ") + std::string(ToString(v));
    }
    value.Fail(std::string("must be one of the ") + what + " " + names);
}
/// An animal kind: "cat", "dog" or "beaver".
void ReadValue(const LevelReader& value, ZooType& out);
/// A user-interface element of `size` on `o` (world units on a world-space canvas, pixels on a label).
RectTransform& SizedRect(SceneObject& o, Vector2 size);
/// Makes `root`, a root of the screen's interface, span the screen's safe area, so that what is
/// laid out below it keeps clear of a phone's notch, rounded corners and home indicator.
void SpanSafeArea(SceneObject& root);
/// A list of layer names ("Fish") as a layer mask.
void ReadLayerMask(const LevelReader& value, int& mask);

/// Physics layers the level uses; names are project settings, set once by the builder.
namespace LevelLayers {
inline constexpr int kDefault = 0;
/// The boat model while the character is aboard (the boarding routine moves it there).
inline constexpr int kBoatAboard = 6;
inline constexpr int kPlayer = 8;
inline constexpr int kBoat = 9;
inline constexpr int kFish = 10;
inline constexpr int kBlocking = 11;
/// The zoo's animals: they meet the blocking edges, nothing that moves.
inline constexpr int kAnimal = 12;
/// Solid props: they stop the character and the boat.
inline constexpr int kScenery = 13;
/// The zones' walls and barriers: they stop the character alone (the animals go straight for
/// their goals, and a fence between the yards would hold them for good).
inline constexpr int kBarrier = 14;
/// Names the layers and sets which pairs of layers meet.
void Configure(World& world);
/// The layer a level file names ("Fish"), or -1; Names() lists the names a file may use.
int FromName(std::string_view name);
std::string Names();
}  // namespace LevelLayers
