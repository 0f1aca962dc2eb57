// The fish shop: the building, the mat that sells when walked onto, its price table, its own
// stack on the counter and the decorative fish in its display box.
#include "economy/fish_shop_component.h"
#include "fishing/boat_stack.h"
#include "fishing/stack_component.h"
#include "level/level_section.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
// Nested readers fill the price rows, the stack, the sign and the display fish directly in the
// level data. Keys that are optional and missing leave the defaults in place.
void Read(const LevelReader& value, LevelData& level) {
    FishShopData& d = level.fishShop;
    ReadObject(value, [&](LevelFields& f) {
        f.Required("position", d.position);
        f.Optional("rotationY", d.rotationY);
        f.Optional("wallColor", d.wallColor);
        f.Optional("roofColor", d.roofColor);
        f.Required("trigger", d.trigger);
        // The fish areas' check looks up these levels, so removing a row can make an area of that
        // level fail to load.
        f.Required("prices", [&](const LevelReader& prices) {
            ReadObjects(prices, 1, "price row", d.prices, [](LevelFields& row, SellMoneyConfiguration& p) {
                row.Required("level", p.level, kNonNegative);
                row.Required("money", p.money, kNonNegative);
            });
        });
        f.Required("stack", [&](const LevelReader& stack) {
            ReadObject(stack, [&](LevelFields& s) { StackFields(s, d.stackAnchor, d.stack); });
        });
        f.Optional("sign", [&](const LevelReader& sign) {
            // Created before its fields are read, so omitted ones keep their defaults. Build puts
            // up a board exactly when this optional holds a value.
            ShopSignData& board = d.sign.emplace();
            ReadObject(sign, [&](LevelFields& g) {
                g.Required("text", board.text);
                g.Optional("position", board.position);
                g.Optional("size", board.size, kPositive);
                g.Optional("tilt", board.tilt, InRange(-90, 90));
                g.Optional("boardColor", board.boardColor);
                g.Optional("textColor", board.textColor);
            });
        });
        f.Optional("decorativeFish", [&](const LevelReader& list) {
            ReadObjects(list, d.decorativeFish, [](LevelFields& e, DecorativeFishData& fish) {
                e.Required("position", fish.position);
                e.Optional("rotationY", fish.rotationY);
                e.Required("color", fish.color);
            });
        });
    });
}

// Whatever the boat can carry must fit into the shop, or fish are lost on the way in.
void Check(const LevelReader& value, const LevelData& level) {
    const StackConfiguration& shop = level.fishShop.stack;
    // The shop is limited by its element limit plus one or by its cells, whichever is smaller.
    // With maxElement 19 and 30 cells it takes 20, so a boat grid of 20 passes and one of 24 is
    // refused. The addition is done in 64 bits so that the largest int does not overflow.
    const std::int64_t shopTakes = std::min(std::int64_t{shop.maxElement} + 1, shop.CellCount());
    const std::int64_t boatHolds = level.boat.stack.CellCount();
    if (shopTakes < boatHolds)
        value.Object("stack").Fail("takes " + std::to_string(shopTakes) + " fish, fewer than the " + std::to_string(boatHolds) +
                                   " the boat's grid holds: a full boat could not be sold");
}

// The board over the door, and the shop's name on a world-space canvas just in front of it.
void Sign(LevelBuild& b, Transform& shop, const ShopSignData& s) {
    // Turned to face the shop's front: a canvas reads from its own -z side.
    SceneObject& sign = b.Object("Sign", &shop, s.position, {s.tilt, 180, 0});
    b.Shape("Board", MeshShape::Box, &sign.transform(), {}, {s.size.x, s.size.y, 0.08f}, s.boardColor);
    // The board is 0.08 thick, so its face lies 0.04 from its middle; at 0.05 the canvas clears it
    // by 0.01 and the text is not buried in the wood.
    SceneObject& canvas = b.Object("Canvas", &sign.transform(), {0, 0, -0.05f});
    canvas.AddComponent<Canvas>().worldSpace = true;
    SceneObject& label = b.world.CreateObject("Text", &canvas.transform());
    label.AddComponent<RectTransform>().sizeDelta = {s.size.x * 0.92f, s.size.y};
    Text& text = label.AddComponent<Text>();
    text.text = s.text;
    // The lettering scales with the board: a height of 0.5 gives a font size of 0.3.
    text.fontSize = s.size.y * 0.6f;
    text.color = s.textColor;
    text.raycastTarget = false;
}

// The boat's stack must already be in the handles, since it is handed to the shop component below.
// The shop's own parts are made before that component, which takes pointers to them.
void Build(LevelBuild& b) {
    const FishShopData& d = b.data.fishShop;
    constexpr Color kWood{0.78f, 0.55f, 0.32f, 1}, kMat{1, 1, 1, 0.35f};

    SceneObject& shop = b.Object("FishShop", nullptr, d.position, {0, d.rotationY, 0});
    Transform* t = &shop.transform();
    // Centred at 1.1 and 2.2 high, the walls reach from the ground to 2.2, where the roof is
    // placed. A change of height has to be carried over to the roof and the wall collider.
    b.Shape("Walls", MeshShape::Box, t, {0, 1.1f, 0}, {3.2f, 2.2f, 2.4f}, d.wallColor);
    b.Shape("Roof", MeshShape::Cone, t, {0, 2.2f, 0}, {3.9f, 1.0f, 3.1f}, d.roofColor);
    b.Shape("Counter", MeshShape::Box, t, {-0.4f, 0.45f, 1.45f}, {2.0f, 0.9f, 0.5f}, kWood);
    b.Shape("DisplayBox", MeshShape::Crate, t, {1.55f, 0, 1.55f}, {1.0f, 0.7f, 0.7f}, kWood);
    if (d.sign) Sign(b, *t, *d.sign);
    // The mat takes its place and size from the trigger, so what the player sees matches what
    // sells. It is raised by 0.02 to keep it from flickering against the ground.
    b.Shape("Mat", MeshShape::Plane, t, {d.trigger.center.x, 0.02f, d.trigger.center.z}, {d.trigger.size.x, 1, d.trigger.size.z}, kMat);
    // The building itself is solid: one walks onto the mat, not through the walls.
    SceneObject& walls = b.Object("WallCollider", t, {0, 1.1f, 0.1f});
    // The blocking layer is set on a child object, which leaves the shop object, and the trigger
    // on it, on its own layer.
    walls.layer = LevelLayers::kBlocking;
    // A depth of 2.6 centred at z 0.1 runs from -1.2 to 1.4: flush with the back wall and 0.2 past
    // the front one.
    walls.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {3.2f, 2.2f, 2.6f}; });

    shop.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.isTrigger = true;
        c.center = d.trigger.center;
        c.size = d.trigger.size;
    });
    Animator& animator = shop.AddComponent<Animator>();

    SceneObject& anchor = b.Object("StackAnchor", t, d.stackAnchor);
    SceneObject& stackObject = b.world.CreateObject("Stack", t);
    StackComponent& stack = stackObject.AddComponentWith<StackComponent>([&](StackComponent& s) {
        Configure(s, d.stack);
        // The stack object stays at the shop's origin; the anchor carries the offset from the
        // file.
        s.startPos = &anchor.transform();
    });

    std::vector<SceneObject*> fishInBox;
    for (size_t i = 0; i < d.decorativeFish.size(); ++i) {
        const DecorativeFishData& f = d.decorativeFish[i];
        MeshRenderer& r = b.Shape("DisplayFish", MeshShape::Fish, t, f.position, {0.5f, 0.5f, 0.5f}, f.color, {0, f.rotationY, 0});
        // Display fish start hidden, and the shop component receives them in file order.
        r.gameObject().SetActive(false);
        fishInBox.push_back(&r.gameObject());
    }

    shop.AddComponentWith<FishShopComponent>([&](FishShopComponent& s) {
        s.fishInBox = fishInBox;
        s.sellMoneyConfiguration = d.prices;
        s.stackComponent = &stack;
        s.fishStack = b.handles.boatStack;
        s.animator = &animator;
    });
    b.handles.shop = t;
    b.handles.shopStack = &stack;
}
}  // namespace

extern const LevelSection kFishShopSection{.key = "fishShop", .read = Read, .check = Check, .build = Build};
