#include "app/demo_scene.h"

#include <cmath>
#include <cstdio>

#include "app/hud_renderer.h"
#include "app/render_view.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {
// Rides the waves: a gentle rise and fall with a little roll.
class Bobbing final : public Component {
public:
    float height = 0.08f, speed = 1.6f, rollDeg = 4.0f, phase = 0.0f;
    void Start() override {
        rest_ = transform().localPosition();
        restRot_ = transform().localRotation();
    }
    void Update() override {
        float t = Time::time() * speed + phase;
        transform().SetLocalPosition(rest_ + Vector3{0, std::sin(t) * height, 0});
        transform().SetLocalRotation(restRot_ * Quaternion::Euler(std::sin(t * 0.7f) * rollDeg * 0.5f, 0, std::cos(t) * rollDeg));
    }

private:
    Vector3 rest_;
    Quaternion restRot_;
};

// Swims in a circle around where it was placed, nose first.
class Circling final : public Component {
public:
    float radius = 1.5f, speed = 0.6f, phase = 0.0f;
    void Start() override { centre_ = transform().localPosition(); }
    void Update() override {
        float a = Time::time() * speed + phase;
        Vector3 p = centre_ + Vector3{std::cos(a) * radius, std::sin(a * 3.0f) * 0.05f, std::sin(a) * radius};
        Vector3 heading{-std::sin(a) * speed, 0, std::cos(a) * speed};
        transform().SetLocalPosition(p);
        transform().SetLocalRotation(Quaternion::LookRotation(heading));
    }

private:
    Vector3 centre_;
};

MeshRenderer& Shape(World& w, const char* name, MeshShape shape, Vector3 pos, Vector3 scale, Color color, Transform* parent = nullptr,
                    Vector3 euler = {}) {
    SceneObject& o = w.CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    r.material().color = color;
    return r;
}

constexpr Color kGrass{0.45f, 0.82f, 0.33f}, kSand{0.98f, 0.86f, 0.56f}, kWood{0.78f, 0.55f, 0.32f}, kDarkWood{0.58f, 0.38f, 0.22f};
}  // namespace

void BuildDemoScene(World& world) {
    world.Batch([&] {
        SceneObject& env = world.CreateObject("Environment");
        env.AddComponent<RenderSettings>();
        SceneObject& sun = world.CreateObject("Sun");
        sun.transform().SetLocalEulerAngles({55, -35, 0});
        sun.AddComponent<DirectionalLight>();

        SceneObject& sea = world.CreateObject("Sea");
        sea.AddComponent<WaterSurface>().size = {160, 160};

        // The quay: sand below, grass on top, a pier reaching out to the boat.
        Shape(world, "Beach", MeshShape::Box, {0, -0.3f, -7}, {26, 1.2f, 12}, kSand);
        Shape(world, "Lawn", MeshShape::Box, {0, 0.15f, -8}, {25, 0.5f, 9.5f}, kGrass);
        Shape(world, "Pier", MeshShape::Box, {3.5f, 0.35f, 1.2f}, {2.2f, 0.2f, 7}, kWood);
        for (int i = 0; i < 4; ++i)
            for (float side : {-1.0f, 1.0f})
                Shape(world, "Pile", MeshShape::Cylinder, {3.5f + side * 0.95f, -0.2f, -1.2f + i * 2.0f}, {0.28f, 0.55f, 0.28f}, kDarkWood);
        Shape(world, "Bollard", MeshShape::Capsule, {2.6f, 0.7f, 4.2f}, {0.3f, 0.2f, 0.3f}, {0.3f, 0.32f, 0.38f});

        // Props on the lawn.
        Shape(world, "Crate", MeshShape::Crate, {-2.6f, 0.4f, -3.6f}, {1, 1, 1}, {0.93f, 0.66f, 0.36f}, nullptr, {0, 12, 0});
        Shape(world, "Crate", MeshShape::Crate, {-3.8f, 0.4f, -3.9f}, {0.9f, 0.9f, 0.9f}, {0.93f, 0.66f, 0.36f}, nullptr, {0, -20, 0});
        Shape(world, "Crate", MeshShape::Crate, {-3.1f, 1.3f, -3.8f}, {0.8f, 0.8f, 0.8f}, {0.98f, 0.74f, 0.4f}, nullptr, {0, 35, 0});
        const Vector3 trees[] = {{-4.3f, 0.4f, -5.4f}, {-2.4f, 0.4f, -7.4f}, {3.4f, 0.4f, -7.6f}, {4.6f, 0.4f, -5.0f}, {0.6f, 0.4f, -8.6f}};
        for (size_t i = 0; i < std::size(trees); ++i) {
            float s = 1.8f + 0.35f * static_cast<float>(i % 3);
            Shape(world, "Tree", MeshShape::Tree, trees[i], {s, s, s}, {0.24f, 0.7f, 0.3f}, nullptr, {0, 40.0f * i, 0});
        }
        Shape(world, "Rock", MeshShape::Rock, {-4.4f, -0.2f, -1.4f}, {1.6f, 1.3f, 1.4f}, {0.6f, 0.62f, 0.68f});
        Shape(world, "Rock", MeshShape::Rock, {-3.6f, -0.4f, 6.4f}, {3.4f, 1.4f, 3.0f}, {0.56f, 0.58f, 0.64f}, nullptr, {0, 70, 0});
        Shape(world, "Rock", MeshShape::Rock, {5.6f, -0.3f, 9.0f}, {2.0f, 1.6f, 2.0f}, {0.6f, 0.6f, 0.66f});

        // A little lighthouse: white and red bands, a yellow lamp, a red roof.
        SceneObject& tower = world.CreateObject("Lighthouse");
        tower.transform().SetLocalPosition({-3.6f, 0.1f, 6.4f});
        tower.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        Shape(world, "Base", MeshShape::Cylinder, {0, 1.0f, 0}, {1.6f, 1.0f, 1.6f}, {0.97f, 0.97f, 0.95f}, &tower.transform());
        Shape(world, "Band", MeshShape::Cylinder, {0, 2.3f, 0}, {1.4f, 0.3f, 1.4f}, {0.93f, 0.27f, 0.25f}, &tower.transform());
        Shape(world, "Top", MeshShape::Cylinder, {0, 3.1f, 0}, {1.25f, 0.5f, 1.25f}, {0.97f, 0.97f, 0.95f}, &tower.transform());
        Shape(world, "Lamp", MeshShape::Sphere, {0, 3.9f, 0}, {0.9f, 0.9f, 0.9f}, {1.0f, 0.9f, 0.35f}, &tower.transform());
        Shape(world, "Roof", MeshShape::Cone, {0, 4.15f, 0}, {1.5f, 1.0f, 1.5f}, {0.93f, 0.27f, 0.25f}, &tower.transform());

        // Someone and their pets on the quay, a shop pad in front of them (see-through).
        Shape(world, "Player", MeshShape::Character, {1.0f, 0.4f, -3.2f}, {1.6f, 1.6f, 1.6f}, {0.98f, 0.45f, 0.3f}, nullptr, {0, 20, 0});
        Shape(world, "Cat", MeshShape::Animal, {-0.4f, 0.4f, -4.2f}, {1.1f, 1.1f, 1.1f}, {1.0f, 0.62f, 0.25f}, nullptr, {0, 35, 0});
        Shape(world, "Dog", MeshShape::Animal, {2.4f, 0.4f, -4.6f}, {1.3f, 1.3f, 1.3f}, {0.74f, 0.5f, 0.32f}, nullptr, {0, -25, 0});
        Shape(world, "Pad", MeshShape::Plane, {-1.0f, 0.42f, -1.6f}, {2.2f, 1, 2.2f}, {1.0f, 1.0f, 1.0f, 0.55f});

        // The boat at the end of the pier, a buoy and fish further out.
        SceneObject& boat = world.CreateObject("Boat");
        boat.transform().SetLocalPosition({0.8f, -0.25f, 3.4f});
        boat.transform().SetLocalEulerAngles({0, -12, 0});
        boat.AddComponent<Bobbing>();
        Shape(world, "Hull", MeshShape::BoatHull, {}, {3.2f, 3.2f, 4.2f}, {0.95f, 0.3f, 0.3f}, &boat.transform());

        SceneObject& buoy = world.CreateObject("Buoy");
        buoy.transform().SetLocalPosition({4.0f, 0.0f, 12.5f});
        buoy.AddComponentWith<Bobbing>([](Bobbing& b) { b.phase = 1.3f; b.rollDeg = 10; });
        Shape(world, "Float", MeshShape::Sphere, {}, {1.1f, 1.1f, 1.1f}, {0.98f, 0.35f, 0.3f}, &buoy.transform());
        Shape(world, "Ring", MeshShape::Cylinder, {0, 0.1f, 0}, {1.16f, 0.09f, 1.16f}, {0.98f, 0.98f, 0.96f}, &buoy.transform());
        Shape(world, "Pole", MeshShape::Cylinder, {0, 0.75f, 0}, {0.12f, 0.4f, 0.12f}, {0.98f, 0.98f, 0.96f}, &buoy.transform());

        const Color fishColors[] = {{1.0f, 0.6f, 0.15f}, {0.98f, 0.85f, 0.2f}, {0.95f, 0.38f, 0.55f}, {0.55f, 0.5f, 0.95f}};
        for (int i = 0; i < 9; ++i) {
            float fx = -1.5f + (i % 3) * 3.4f, fz = 8.0f + (i / 3) * 3.4f;
            SceneObject& f = world.CreateObject("Fish");
            f.transform().SetLocalPosition({fx, 0.05f, fz});
            f.AddComponentWith<Circling>([&](Circling& c) {
                c.radius = 0.8f + 0.25f * (i % 4);
                c.speed = 0.7f + 0.1f * (i % 3);
                c.phase = 1.7f * i;
            });
            Shape(world, "Body", MeshShape::Fish, {}, {1.1f, 1.1f, 1.1f}, fishColors[i % 4], &f.transform());
        }
    });
}

void DrawDemoHud(HudRenderer& hud, const RenderView& view, float t) {
    const float s = static_cast<float>(view.width) / 540.0f;
    // Coin counter: a rounded pill at the top right.
    const float pillW = 170 * s, pillH = 54 * s, x = view.width - pillW - 18 * s, y = 22 * s;
    hud.Disc(x + pillH / 2, y + pillH / 2, pillH / 2, {0.1f, 0.16f, 0.3f, 0.55f});
    hud.Disc(x + pillW - pillH / 2, y + pillH / 2, pillH / 2, {0.1f, 0.16f, 0.3f, 0.55f});
    hud.Rect(x + pillH / 2, y, pillW - pillH, pillH, {0.1f, 0.16f, 0.3f, 0.55f});
    hud.Disc(x + pillH / 2, y + pillH / 2, pillH * 0.42f, {1.0f, 0.8f, 0.15f, 1});
    hud.Disc(x + pillH / 2, y + pillH / 2, pillH * 0.42f, {0.9f, 0.6f, 0.05f, 1}, 0.78f);
    hud.Text(x + pillW - 20 * s, y + 9 * s, 34 * s, "1250", {1, 1, 1, 1}, HudAlign::Right);

    // The shop pad's ring fills as if the player stood on it.
    float px = 0, py = 0;
    if (view.WorldToScreen({-1.0f, 0.45f, -1.6f}, px, py)) {
        float fill = std::fmod(t * 0.35f, 1.0f);
        hud.Disc(px, py, 46 * s, {1, 1, 1, 0.35f}, 0.72f);
        hud.Disc(px, py, 46 * s, {0.3f, 0.9f, 0.45f, 1}, 0.72f, HudFill::Radial, fill);
        hud.Text(px, py - 14 * s, 24 * s, "Shop", {1, 1, 1, 1}, HudAlign::Center);
    }
}
