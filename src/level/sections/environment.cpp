// Sky, ambient light, fog and the sun.
#include "level/level_section.h"
#include "platform/render/directional_light.h"
#include "platform/render/render_settings.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    EnvironmentData& e = level.environment;
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("skyColor", e.look.skyColor);
        f.Optional("ambientSky", e.look.ambientSky);
        f.Optional("ambientGround", e.look.ambientGround);
        f.Optional("fog", e.look.fog);
        f.Optional("fogColor", e.look.fogColor);
        f.Optional("fogStart", e.look.fogStart, kNonNegative);
        f.Optional("fogEnd", e.look.fogEnd, kNonNegative);
        // Equal distances fail too: 30 to 30 is refused, 30 to 31 passes. The fog flag is not
        // consulted, so bad distances are an error even with fog turned off.
        f.Check([&](const LevelReader& o) {
            if (e.look.fogEnd <= e.look.fogStart)
                o.Member(o.Has("fogEnd") ? "fogEnd" : "fogStart").Fail("fogEnd must be greater than fogStart");
        });
        f.Optional("sunEuler", e.sunEuler);
        f.Optional("sunColor", e.sun.color);
        f.Optional("sunIntensity", e.sun.intensity, kNonNegative);
    });
}

// Nothing here tests whether the file had the key: values it left out are built from the defaults
// in EnvironmentData.
void Build(LevelBuild& b) {
    const EnvironmentData& e = b.data.environment;
    SceneObject& env = b.world.CreateObject("Environment");
    env.AddComponentWith<RenderSettings>([&](RenderSettings& r) { r.environment = e.look; });
    // The sun sits at the origin because a directional light is defined by its rotation, not its
    // place.
    SceneObject& sun = b.Object("Sun", nullptr, {}, e.sunEuler);
    sun.AddComponentWith<DirectionalLight>([&](DirectionalLight& l) { Configure(l, e.sun); });
}
}  // namespace

extern const LevelSection kEnvironmentSection{.key = "environment", .optional = true, .read = Read, .build = Build};
