// What the harbour looks like and where one may go: sky and sun, land, sea, the invisible walls
// along the water's edge, and props.
#include "level/level_build.h"
#include "platform/physics/collider.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"

// Creates each group under a root object of its own, with the children in file order. It only
// reads the level data, and an empty list simply leaves its root without children.
void BuildScenery(LevelBuild& b) {
    const LevelData& d = b.data;
    SceneObject& env = b.world.CreateObject("Environment");
    env.AddComponentWith<RenderSettings>([&](RenderSettings& r) { r.environment = d.environment.look; });
    // The sun has no position of its own; only its rotation is taken from the level.
    SceneObject& sun = b.Object("Sun", nullptr, {}, d.environment.sunEuler);
    sun.AddComponentWith<DirectionalLight>([&](DirectionalLight& l) {
        l.color = d.environment.sunColor;
        l.intensity = d.environment.sunIntensity;
    });

    SceneObject& land = b.world.CreateObject("Land");
    // Land turns about the vertical axis only, so areas stay level; props below take all three
    // angles.
    for (const LandAreaData& a : d.land) b.Shape(a.name, a.shape, &land.transform(), a.center, a.size, a.color, {0, a.rotationY, 0});

    SceneObject& sea = b.world.CreateObject("Water");
    for (const WaterAreaData& w : d.water) {
        // The object carries only the position, while extent and waves belong to the surface
        // component.
        SceneObject& o = b.Object(w.name, &sea.transform(), w.center);
        o.AddComponentWith<WaterSurface>([&](WaterSurface& s) {
            s.size = w.size;
            s.color = w.color;
            s.crestColor = w.crestColor;
            s.waveHeight = w.waveHeight;
            s.waveLength = w.waveLength;
            s.waveSpeed = w.waveSpeed;
        });
    }

    SceneObject& edges = b.world.CreateObject("BlockingEdges");
    for (const BlockingEdgeData& e : d.blockingEdges) {
        SceneObject& o = b.Object(e.name, &edges.transform(), e.center, {0, e.rotationY, 0});
        // An edge gets a collider and no mesh, which makes it a wall that is felt but not seen.
        o.layer = LevelLayers::kBlocking;
        // With no centre set, the box is placed by the object, whose rotationY also turns it along
        // the shore.
        o.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = e.size; });
    }

    SceneObject& props = b.world.CreateObject("Props");
    for (const PropData& p : d.props) b.Shape(p.name, p.shape, &props.transform(), p.position, p.scale, p.color, p.euler);
}
