// The effects the game asks for through the bus (a splash where an animal enters the water, a
// burst where one is bought or upgraded): one pool per kind under the effect spawner, each effect
// a burst of pieces that goes back to its pool when it has played.
#include <cmath>

#include "feedback/effect_spawner.h"
#include "level/level_section.h"
#include "platform/render/burst.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "pooling/temporary_mono_pooled.h"

static void ReadValue(const LevelReader& value, EffectType& out) {
    static constexpr EffectType kKinds[] = {EffectType::EnemyToWater, EffectType::EnemyAttack, EffectType::EnemyLevelUp};
    ReadNamed(value, out, kKinds, "effect kinds");
}

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.effects, [](LevelFields& f, EffectData& e) {
        f.Required("type", e.type);
        f.Optional("duration", e.burst.duration, kPositive);
        f.Optional("spread", e.burst.spread, kNonNegative);
        f.Optional("rise", e.burst.rise, kAnyNumber);
        f.Optional("pieceSize", e.burst.pieceSize, kPositive);
        f.Optional("pieces", e.pieces, InRange(1, 64));
        f.Optional("shape", e.shape);
        f.Required("color", e.color);
    });
    for (size_t i = 0; i < level.effects.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (level.effects[j].type == level.effects[i].type)
                value.At(i).Member("type").Fail(std::string("repeats ") + ToString(level.effects[i].type) + " of /effects/" +
                                                std::to_string(j) + ": one entry per kind");
}

// An effect as its pool clones it: the burst, its lifetime, and its pieces in a ring.
void BuildEffect(SceneObject& root, const EffectData& e) {
    World& world = root.world();
    root.AddComponent<TemporaryMonoPooled>().SetTimer(e.burst.duration);
    for (int i = 0; i < e.pieces; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(e.pieces);
        SceneObject& piece = world.CreateObject("Piece", &root.transform());
        piece.transform().SetLocalPosition({Mathf::Sin(a) * 0.01f, 0, Mathf::Cos(a) * 0.01f});
        MeshRenderer& r = piece.AddComponent<MeshRenderer>();
        r.shape = e.shape;
        r.material().color = e.color;
    }
    root.AddComponentWith<Burst>([&](Burst& burst) { Configure(burst, e.burst); });
}

void Build(LevelBuild& b) {
    if (b.data.effects.empty()) return;  // nothing asked for has a look: the requests go unheard
    std::vector<EffectConfiguration> configurations;
    for (const EffectData& e : b.data.effects) {
        EffectConfiguration& c = configurations.emplace_back();
        c.effectType = e.type;
        c.effect = Prefab{std::string("Effect ") + ToString(e.type), [e](SceneObject& root) { BuildEffect(root, e); }};
    }
    b.world.CreateObject("Effects").AddComponentWith<EffectSpawner>([&](EffectSpawner& s) {
        s.water = b.handles.water;
        s.effectConfigurations = std::move(configurations);
    });
}
}  // namespace

extern const LevelSection kEffectsSection{.key = "effects", .optional = true, .read = Read, .build = Build};
