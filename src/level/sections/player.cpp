// The character: where play begins, its body and its model. The boat's section builds the state
// machine that moves it.
#include "level/level_section.h"
#include "level/reach_map.h"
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

// Walking never leaves the land: the blocking edges and solid props fence in everywhere the
// character can get to from the start.
void Check(const LevelReader& value, const LevelData& level) {
    const PlayerStartData& p = level.player;
    CheckReference(value.Member("movement"), p.movement, level.movement, "movement configuration", "/movement");
    const ReachMap walk(level, LevelSolids(level), {{p.start.x, p.start.z}, p.colliderRadius, p.start.y, p.start.y + p.height});
    if (!walk.StartIsFree()) value.Member("start").Fail("the character stands in a blocking edge or a solid prop here");
    if (const auto off = walk.FirstReachedOutside(LandFootprints(level)))
        value.Member("start").Fail("the character can walk from here off the land, to " + GroundPoint(*off) +
                                   ": close the land with blocking edges");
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
