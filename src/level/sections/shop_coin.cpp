// A gold coin standing over the shop and spinning, so that the shop reads as the place where fish
// turn into money from anywhere on the beach. It pops in whenever it is shown.
#include "feedback/rotate_controller.h"
#include "level/level_section.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ShopCoinData& coin = level.shopCoin.emplace();
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("position", coin.position);
        f.Optional("diameter", coin.diameter, kPositive);
        f.Optional("color", coin.color);
        f.Optional("speed", coin.spin.speed);
    });
}

void Build(LevelBuild& b) {
    if (!b.data.shopCoin) return;
    const ShopCoinData& c = *b.data.shopCoin;
    // A flat cylinder stood on its edge: spun about the vertical, it shows its face and its rim.
    SceneObject& coin = b.Object("ShopCoin", b.handles.shop, c.position);
    b.Shape("Face", MeshShape::Cylinder, &coin.transform(), {}, {c.diameter, c.diameter * 0.06f, c.diameter}, c.color, {90, 0, 0});
    coin.AddComponentWith<RotateController>([&](RotateController& r) { r.configuration = c.spin; });
}
}  // namespace

extern const LevelSection kShopCoinSection{.key = "shopCoin", .optional = true, .read = Read, .build = Build};
