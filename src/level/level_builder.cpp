#include "level/level_builder.h"

#include "level/level_section.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

SceneObject& LevelBuild::Object(const std::string& name, Transform* parent, Vector3 position, Vector3 euler, Vector3 scale) const {
    SceneObject& o = world.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    return o;
}

MeshRenderer& LevelBuild::Shape(const std::string& name, MeshShape shape, Transform* parent, Vector3 position, Vector3 scale,
                                Color color, Vector3 euler) const {
    SceneObject& o = Object(name, parent, position, euler, scale);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    r.material().color = color;
    return r;
}

SceneObject& LevelBuild::SystemObject(const std::string& name) const { return world.CreateObject(name, gameState); }

namespace {
struct NamedLayer {
    const char* name;
    int layer;
};
constexpr NamedLayer kLayers[] = {{"Default", LevelLayers::kDefault}, {"BoatAboard", LevelLayers::kBoatAboard},
                                  {"Player", LevelLayers::kPlayer},   {"Boat", LevelLayers::kBoat},
                                  {"Fish", LevelLayers::kFish},       {"Blocking", LevelLayers::kBlocking},
                                  {"Animal", LevelLayers::kAnimal},   {"Scenery", LevelLayers::kScenery},
                                  {"Barrier", LevelLayers::kBarrier}};
}  // namespace

int LevelLayers::FromName(std::string_view name) {
    for (const NamedLayer& l : kLayers)
        if (name == l.name) return l.layer;
    return -1;
}

std::string LevelLayers::Names() {
    std::string names;
    for (const NamedLayer& l : kLayers) names += (names.empty() ? "" : ", ") + std::string(l.name);
    return names;
}

void LevelLayers::Configure(World& world) {
    for (const NamedLayer& l : kLayers)
        if (l.layer != kDefault) LayerMask::SetLayerName(l.layer, l.name);
    PhysicsWorld& physics = world.physics();
    // The seated character sits inside the hull's collider: the two must not push each other.
    physics.IgnoreLayerCollision(kPlayer, kBoat);
    // Free fish only meet the boat (its catch volume and hull) and the sea's edges; a school that
    // shoved itself apart, or fish caught on the sailor's legs, would only cost time.
    physics.IgnoreLayerCollision(kFish, kFish);
    physics.IgnoreLayerCollision(kFish, kPlayer);
    // Animals keep to the land and the water by the blocking edges; they neither shove the
    // sailor, the boat, the fish nor one another.
    for (int layer : {kBoatAboard, kPlayer, kBoat, kFish, kAnimal}) physics.IgnoreLayerCollision(kAnimal, layer);
    // Animals and fish go straight for their targets, with no way round: scenery that stopped them
    // (a fence, a tree, a buoy in the shallows) could hold them for good. It stops the character
    // and the boat.
    physics.IgnoreLayerCollision(kAnimal, kScenery);
    physics.IgnoreLayerCollision(kFish, kScenery);
    // The zones' walls and barriers keep the character out of a closed zone; nothing else minds them.
    for (int layer : {kDefault, kBoatAboard, kBoat, kFish, kBlocking, kAnimal, kScenery, kBarrier})
        physics.IgnoreLayerCollision(kBarrier, layer);
}

LevelScene& AssembleLevel(World& world, std::shared_ptr<const LevelData> level) {
    auto assets = std::make_shared<LevelAssets>();
    LevelHandles handles;
    LevelScene* scene = nullptr;
    world.Batch([&] {
        LevelLayers::Configure(world);
        LevelBuild b{world, *level, *assets, handles};
        for (const LevelSection* section : LevelSections())
            if (section->build) section->build(b);
        // Last root: torn down last, so the assets it owns outlive every component pointing at them.
        SceneObject& root = world.CreateObject("Level");
        scene = &root.AddComponentWith<LevelScene>([&](LevelScene& s) {
            s.data = level;
            s.assets = assets;
            s.handles = handles;
        });
    });
    return *scene;
}

void RegisterLevel(World& world, const LevelData& level) {
    auto data = std::make_shared<const LevelData>(level);
    world.RegisterScene(kLevelBuildIndex, [data](World& w) { AssembleLevel(w, data); });
}

void BuildLevel(World& world, const LevelData& level) {
    RegisterLevel(world, level);
    world.LoadScene(kLevelBuildIndex);
}
