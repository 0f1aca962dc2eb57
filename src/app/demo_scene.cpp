/*
 * Builds a harbour scene from primitive meshes, lights and UI, and keeps it moving with small
 * components defined beside it. BuildDemoScene creates all the objects inside one World::Batch
 * call, using Shape for the mesh pieces. Bobbing and Circling remember the placed pose in Start
 * and compute each later pose from the clock, so they gather no drift, while Sailing steps by
 * frame time. Sailing and PadFill hold plain pointers to components made earlier in the same
 * build, so creation order matters there.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <cstdio>

#include "platform/camera/camera.h"
#include "platform/input/joystick.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/world_label.h"

namespace {
// Rides the waves: a gentle rise and fall with a little roll.
class Bobbing final : public Component {
public:
    // Speed and phase are in radians, so at 1.6 one rise and fall takes about 3.9 seconds. Height
    // is the peak offset to either side of the rest position.
    float height = 0.08f, speed = 1.6f, rollDeg = 4.0f, phase = 0.0f;
    // The pose found here is the middle of the motion, so the object has to be placed before Start
    // runs.
    void Start() override {
        rest_ = transform().localPosition();
        restRot_ = transform().localRotation();
    }
    void Update() override {
        float t = Time::time() * speed + phase;
        transform().SetLocalPosition(rest_ + Vector3{0, std::sin(t) * height, 0});
        // Pitch swings half as far as roll and at 0.7 of its rate, which keeps the two from moving
        // in lockstep: 4 degrees of roll comes with 2 of pitch. Roll uses the cosine, so it peaks
        // as the object passes its rest height. Multiplying after restRot_ tilts the object about
        // its own turned axes.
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
    // The placed point becomes the centre, not a point on the path; the object is moved out by the
    // radius on its first Update.
    void Start() override { centre_ = transform().localPosition(); }
    void Update() override {
        // An angle in radians: at speed 0.6 a lap takes about 10.5 seconds.
        float a = Time::time() * speed + phase;
        // The tripled angle gives three shallow dips of 0.05 per lap.
        Vector3 p = centre_ + Vector3{std::cos(a) * radius, std::sin(a * 3.0f) * 0.05f, std::sin(a) * radius};
        // This is the direction of travel, the derivative of the circle without its radius. At
        // angle 0 the object is at +x of the centre and faces +z. Keeping speed as a factor turns
        // the nose round for a negative speed, and the zero y leaves the body level despite the
        // dips. A speed of 0 would give no direction to look along.
        Vector3 heading{-std::sin(a) * speed, 0, std::cos(a) * speed};
        transform().SetLocalPosition(p);
        transform().SetLocalRotation(Quaternion::LookRotation(heading));
    }

private:
    Vector3 centre_;
};

// Sails the boat with the on-screen stick (screen up is +z with the demo's camera).
class Sailing final : public Component {
public:
    // Not owned; while it is null, Update does nothing.
    Joystick* stick = nullptr;
    float speed = 4.0f;
    void Update() override {
        if (!stick) return;
        Vector2 d = stick->Direction();
        // Ignores pushes shorter than 0.01 (the limit is squared), which also keeps a zero vector
        // out of LookRotation.
        if (d.sqrMagnitude() < 1e-4f) return;
        Vector3 heading{d.x, 0, d.y};
        // The heading is not normalised, so a gentle push is slower: a stick length of 0.5 gives 2
        // units per second.
        transform().Translate(heading * (speed * Time::deltaTime()));
        // Turns by a share of the remaining angle, about a tenth per frame at 60 frames a second,
        // so the turn eases out instead of snapping.
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(heading), 6.0f * Time::deltaTime()));
    }
};

// Fills the pad's ring over and over, as if someone kept stepping on it.
class PadFill final : public Component {
public:
    Image* ring = nullptr;
    void Update() override {
        // A full ring takes about 2.9 seconds, then fmod drops it back to empty: at 3 seconds the
        // product is 1.05 and the ring shows 0.05.
        if (ring) ring->SetFillAmount(std::fmod(Time::time() * 0.35f, 1.0f));
    }
};

// Position, scale and angles are local, so with a parent they are measured in that parent's space.
// The renderer is returned for further changes; callers that only want the shape ignore it.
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

        SceneObject& cam = world.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetLocalEulerAngles({47, 0, 0});
        // The rotation has to be set first, because this line uses it to step 23 units back along
        // the view from (0, 0, 1). That point stays in the centre of the picture, with the camera
        // at about (0, 16.8, -14.7). Changing the tilt alone therefore orbits the camera round the
        // same point.
        cam.transform().SetLocalPosition(Vector3{0, 0, 1} + cam.transform().localRotation() * Vector3{0, 0, -23});
        cam.AddComponent<Camera>().SetFieldOfView(48);
        SceneObject& input = world.CreateObject("Input");
        // Made before the boat because Sailing is handed its address further down.
        Joystick& stick = input.AddComponent<Joystick>();
        input.AddComponent<UIEventSystem>();

        SceneObject& sea = world.CreateObject("Sea");
        sea.AddComponent<WaterSurface>().size = {160, 160};

        // The quay: sand below, grass on top, a pier reaching out to the boat.
        Shape(world, "Beach", MeshShape::Box, {0, -0.3f, -7}, {26, 1.2f, 12}, kSand);
        // The top is at 0.15 + 0.25 = 0.4, the height used for the trees, the animals and the
        // lower crates. Changing this box means moving them too.
        Shape(world, "Lawn", MeshShape::Box, {0, 0.15f, -8}, {25, 0.5f, 9.5f}, kGrass);
        Shape(world, "Pier", MeshShape::Box, {3.5f, 0.35f, 1.2f}, {2.2f, 0.2f, 7}, kWood);
        // Four pairs of piles, at z -1.2, 0.8, 2.8 and 4.8. The side offset puts them at x 2.55
        // and 4.45, just inside the edges of the 2.2 wide deck.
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
            // Sizes cycle through 1.8, 2.15 and 2.5, and the turn of 40 degrees per tree keeps
            // trees of equal size from looking identical.
            float s = 1.8f + 0.35f * static_cast<float>(i % 3);
            Shape(world, "Tree", MeshShape::Tree, trees[i], {s, s, s}, {0.24f, 0.7f, 0.3f}, nullptr, {0, 40.0f * i, 0});
        }
        Shape(world, "Rock", MeshShape::Rock, {-4.4f, -0.2f, -1.4f}, {1.6f, 1.3f, 1.4f}, {0.6f, 0.62f, 0.68f});
        Shape(world, "Rock", MeshShape::Rock, {-3.6f, -0.4f, 6.4f}, {3.4f, 1.4f, 3.0f}, {0.56f, 0.58f, 0.64f}, nullptr, {0, 70, 0});
        Shape(world, "Rock", MeshShape::Rock, {5.6f, -0.3f, 9.0f}, {2.0f, 1.6f, 2.0f}, {0.6f, 0.6f, 0.66f});

        // A little lighthouse: white and red bands, a yellow lamp, a red roof.
        SceneObject& tower = world.CreateObject("Lighthouse");
        // Shares x and z with the large rock above, so the two have to be moved together.
        tower.transform().SetLocalPosition({-3.6f, 0.1f, 6.4f});
        // Shrinks the parts and their spacing together: the lamp at local height 3.9 ends up at
        // 0.1 + 3.9 * 0.8 = 3.22.
        tower.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        // A cylinder's y scale is half its height here, and the centres are chosen to stack: the
        // base spans 0 to 2, the band 2 to 2.6 and the top 2.6 to 3.6. Changing one height means
        // shifting everything above it.
        Shape(world, "Base", MeshShape::Cylinder, {0, 1.0f, 0}, {1.6f, 1.0f, 1.6f}, {0.97f, 0.97f, 0.95f}, &tower.transform());
        Shape(world, "Band", MeshShape::Cylinder, {0, 2.3f, 0}, {1.4f, 0.3f, 1.4f}, {0.93f, 0.27f, 0.25f}, &tower.transform());
        Shape(world, "Top", MeshShape::Cylinder, {0, 3.1f, 0}, {1.25f, 0.5f, 1.25f}, {0.97f, 0.97f, 0.95f}, &tower.transform());
        Shape(world, "Lamp", MeshShape::Sphere, {0, 3.9f, 0}, {0.9f, 0.9f, 0.9f}, {1.0f, 0.9f, 0.35f}, &tower.transform());
        Shape(world, "Roof", MeshShape::Cone, {0, 4.15f, 0}, {1.5f, 1.0f, 1.5f}, {0.93f, 0.27f, 0.25f}, &tower.transform());

        // Someone and their pets on the quay, a shop pad in front of them (see-through).
        Shape(world, "Player", MeshShape::Character, {1.0f, 0.4f, -3.2f}, {1.6f, 1.6f, 1.6f}, {0.98f, 0.45f, 0.3f}, nullptr, {0, 20, 0});
        Shape(world, "Cat", MeshShape::Animal, {-0.4f, 0.4f, -4.2f}, {1.1f, 1.1f, 1.1f}, {1.0f, 0.62f, 0.25f}, nullptr, {0, 35, 0});
        Shape(world, "Dog", MeshShape::Animal, {2.4f, 0.4f, -4.6f}, {1.3f, 1.3f, 1.3f}, {0.74f, 0.5f, 0.32f}, nullptr, {0, -25, 0});
        Shape(world, "Pad", MeshShape::Plane, {-1.0f, 0.42f, -1.6f}, {2.2f, 1, 2.2f}, {1.0f, 1.0f, 1.0f, 0.35f});

        // The boat at the end of the pier, a buoy and fish further out.
        SceneObject& boat = world.CreateObject("Boat");
        boat.transform().SetLocalPosition({0.8f, -0.25f, 3.4f});
        boat.transform().SetLocalEulerAngles({0, -12, 0});
        boat.AddComponent<Bobbing>();
        boat.AddComponentWith<Sailing>([&](Sailing& sl) { sl.stick = &stick; });
        // The size is on this child, so the boat object keeps its own scale and carries only the
        // motion.
        Shape(world, "Hull", MeshShape::BoatHull, {}, {3.2f, 3.2f, 4.2f}, {0.95f, 0.3f, 0.3f}, &boat.transform());

        SceneObject& buoy = world.CreateObject("Buoy");
        buoy.transform().SetLocalPosition({4.0f, 0.0f, 12.5f});
        // The phase puts the buoy out of step with the boat, which keeps the default of 0. Its
        // parts are children, so they tilt as one.
        buoy.AddComponentWith<Bobbing>([](Bobbing& b) { b.phase = 1.3f; b.rollDeg = 10; });
        Shape(world, "Float", MeshShape::Sphere, {}, {1.1f, 1.1f, 1.1f}, {0.98f, 0.35f, 0.3f}, &buoy.transform());
        // Slightly wider than the float (1.16 against 1.1), so that it shows as a band around it.
        Shape(world, "Ring", MeshShape::Cylinder, {0, 0.1f, 0}, {1.16f, 0.09f, 1.16f}, {0.98f, 0.98f, 0.96f}, &buoy.transform());
        Shape(world, "Pole", MeshShape::Cylinder, {0, 0.75f, 0}, {0.12f, 0.4f, 0.12f}, {0.98f, 0.98f, 0.96f}, &buoy.transform());

        const Color fishColors[] = {{1.0f, 0.6f, 0.15f}, {0.98f, 0.85f, 0.2f}, {0.95f, 0.38f, 0.55f}, {0.55f, 0.5f, 0.95f}};
        for (int i = 0; i < 9; ++i) {
            // A 3 by 3 grid with 3.4 between centres; the integer division picks the row. Fish 4
            // gets (1.9, 11.4), the middle of the grid.
            float fx = -1.5f + (i % 3) * 3.4f, fz = 8.0f + (i / 3) * 3.4f;
            SceneObject& f = world.CreateObject("Fish");
            f.transform().SetLocalPosition({fx, 0.05f, fz});
            f.AddComponentWith<Circling>([&](Circling& c) {
                // Radii run from 0.8 to 1.55, so two neighbouring paths reach at most 3.1 towards
                // each other and cannot cross with centres 3.4 apart. Keep that in mind when
                // changing the radius or the grid.
                c.radius = 0.8f + 0.25f * (i % 4);
                c.speed = 0.7f + 0.1f * (i % 3);
                c.phase = 1.7f * i;
            });
            Shape(world, "Body", MeshShape::Fish, {}, {1.1f, 1.1f, 1.1f}, fishColors[i % 4], &f.transform());
            // Just the middle fish gets a label. The label is an object of its own that points at
            // the fish's transform rather than a child of it.
            if (i == 4) {
                SceneObject& label = world.CreateObject("Level label");
                label.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
                    l.target = &f.transform();
                    l.offset = {0, 1.2f, 0};
                });
                SceneObject& tag = world.CreateObject("Tag", &label.transform());
                tag.AddComponent<RectTransform>().sizeDelta = {150, 64};
                tag.AddComponent<Image>().sprite = "round";
                tag.GetComponent<Image>()->color = {0.2f, 0.25f, 0.45f, 0.8f};
                SceneObject& level = world.CreateObject("Level", &label.transform());
                level.AddComponent<RectTransform>().sizeDelta = {150, 64};
                Text& t = level.AddComponent<Text>();
                t.text = "Lv <color=#ffd23f>2</color>";
                t.fontSize = 40;
            }
        }

        // The shop pad's ring lies flat on the lawn and fills while the demo runs.
        SceneObject& pad = world.CreateObject("Pad UI");
        // Sizes below are in world units, hence a ring of 2.0 on a plane of 2.2 and a font size of
        // 0.42, where the HUD uses 64.
        pad.AddComponent<Canvas>().worldSpace = true;
        // Centred on the pad plane and 0.03 above it, so the two flat surfaces do not fight over
        // the same depth.
        pad.transform().SetLocalPosition({-1.0f, 0.45f, -1.6f});
        pad.transform().SetLocalEulerAngles({90, 0, 0});
        SceneObject& track = world.CreateObject("Track", &pad.transform());
        track.AddComponent<RectTransform>().sizeDelta = {2.0f, 2.0f};
        Image& trackImage = track.AddComponent<Image>();
        // Same sprite and size as the fill, so the faint track shows the part of the ring that is
        // still empty.
        trackImage.sprite = "ring";
        trackImage.color = {1, 1, 1, 0.45f};
        SceneObject& fill = world.CreateObject("Fill", &pad.transform());
        fill.AddComponent<RectTransform>().sizeDelta = {2.0f, 2.0f};
        Image& fillImage = fill.AddComponent<Image>();
        fillImage.sprite = "ring";
        fillImage.type = ImageType::Filled;
        fillImage.fillOrigin = 2;
        fillImage.color = {0.3f, 0.9f, 0.45f, 1};
        // Has to come after fillImage exists, since PadFill keeps its address.
        pad.AddComponentWith<PadFill>([&](PadFill& p) { p.ring = &fillImage; });
        SceneObject& padText = world.CreateObject("Label", &pad.transform());
        padText.AddComponent<RectTransform>().sizeDelta = {2.0f, 0.6f};
        padText.AddComponent<Text>().text = "SHOP";
        padText.GetComponent<Text>()->fontSize = 0.42f;

        // Coin counter at the top right of the screen.
        SceneObject& canvas = world.CreateObject("HUD");
        canvas.AddComponent<Canvas>();
        SceneObject& pill = world.CreateObject("Money", &canvas.transform());
        RectTransform& pillRect = pill.AddComponent<RectTransform>();
        // Anchor and pivot are both the top right corner, so the offset is the margin: the pill
        // covers 36 to 376 units from the right edge and 44 to 152 from the top.
        pillRect.SetAnchor({1, 1});
        pillRect.pivot = {1, 1};
        pillRect.anchoredPosition = {-36, -44};
        pillRect.sizeDelta = {340, 108};
        pill.AddComponent<Image>().color = {0.1f, 0.16f, 0.3f, 0.55f};
        SceneObject& coin = world.CreateObject("Coin", &pill.transform());
        RectTransform& coinRect = coin.AddComponent<RectTransform>();
        coinRect.SetAnchor({0, 0.5f});
        coinRect.anchoredPosition = {54, 0};
        coinRect.sizeDelta = {84, 84};
        Image& coinImage = coin.AddComponent<Image>();
        coinImage.sprite = "circle";
        coinImage.color = {1.0f, 0.8f, 0.15f, 1};
        SceneObject& amount = world.CreateObject("Amount", &pill.transform());
        RectTransform& amountRect = amount.AddComponent<RectTransform>();
        // Stretches with the pill instead of having a fixed width: 67 percent of 340 is 227.8, and
        // the negative sizeDelta takes 30 off, leaving 197.8 at full height.
        amountRect.anchorMin = {0.33f, 0};
        amountRect.anchorMax = {1, 1};
        amountRect.sizeDelta = {-30, 0};
        Text& amountText = amount.AddComponent<Text>();
        amountText.text = "1250";
        amountText.fontSize = 64;
        amountText.alignment = TextAnchor::MiddleRight;
        amountText.raycastTarget = false;
    });
}
