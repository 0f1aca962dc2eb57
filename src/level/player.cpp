// The character: where play begins, its body and its model. The boat's section builds the state
// machine that moves it.
#include "level/level_section.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    PlayerStartData& p = level.player;
    ReadObject(value, [&](LevelFields& f) {
        f.Required("start", p.start);
        f.Optional("rotationY", p.rotationY);
        f.Required("movement", p.movement);
        f.Optional("color", p.color);
        f.Optional("height", p.height, kPositive);
        f.Optional("colliderRadius", p.colliderRadius, kPositive);
    });
}

void Check(const LevelReader& value, const LevelData& level) {
    CheckReference(value.Member("movement"), level.player.movement, level.movement, "movement configuration", "/movement");
}

// A dynamic body the blocking edges stop, and a capsule tagged "Player" that the pads and the
// shop react to.
void Build(LevelBuild& b) {
    const PlayerStartData& pd = b.data.player;
    SceneObject& player = b.Object("Player", nullptr, pd.start, {0, pd.rotationY, 0});
    player.tag = "Player";
    player.layer = LevelLayers::kPlayer;
    player.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = false;
        r.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    });
    player.AddComponentWith<CapsuleCollider>([&](CapsuleCollider& c) {
        c.center = {0, pd.height / 2, 0};
        c.radius = pd.colliderRadius;
        c.height = pd.height;
    });
    player.AddComponent<Animator>();
    b.Shape("Model", MeshShape::Character, &player.transform(), {}, {pd.height, pd.height, pd.height}, pd.color);
    b.handles.player = &player.transform();
}
}  // namespace

extern const LevelSection kPlayerSection{.key = "player", .read = Read, .check = Check, .build = Build};
