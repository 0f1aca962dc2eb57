#include "app/game_view/game_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/render/hud_renderer.h"
#include "app/render/ui_drawer.h"
#include "app/session/game_probe.h"
#include "app/session/report.h"
#include "economy/money_counter.h"
#include "fishing/boat_stack.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
constexpr Color kGoldRim{0.78f, 0.5f, 0.05f, 1.0f};
// The "+N" and the coins start this far above the shop's floor, over its roof.
constexpr float kOverShop = 3.0f;
// Coins leave one after another and each takes this long to reach the panel.
constexpr float kCoinGap = 0.07f;
constexpr float kCoinFlight = 0.65f;
constexpr int kMostCoins = 8;
// The counter sits on the water just astern of the boat's middle, towards the camera.
constexpr Vector3 kCounterOffset{0.0f, 0.0f, -2.5f};

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float CanvasScale(const HudRenderer& hud) {
    return Canvas{}.ScaleFactor({static_cast<float>(hud.width()), static_cast<float>(hud.height())});
}

// The coin of the money panel, on the screen (pixels, y down): the left end of the panel that
// holds the money label.
bool MoneyCoin(const World& world, const HudRenderer& hud, float& x, float& y, float& radius) {
    const MoneyCounter* counter = world.FindFirst<MoneyCounter>();
    if (!counter || !counter->moneyText) return false;
    const Transform* panel = counter->moneyText->transform().parent();
    const RectTransform* rt = panel ? panel->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    const Vector2 screen{static_cast<float>(hud.width()), static_cast<float>(hud.height())};
    const ::Rect r = rt->GetScreenRect(screen);
    radius = r.height * 0.4f;
    x = r.x + r.height * 0.5f;
    y = screen.y - (r.y + r.height * 0.5f);
    return true;
}

void Coin(HudRenderer& hud, float x, float y, float radius, float alpha) {
    hud.Disc(x, y, radius, {kGoldRim.r, kGoldRim.g, kGoldRim.b, alpha});
    hud.Disc(x, y, radius * 0.78f, {kGold.r, kGold.g, kGold.b, alpha});
}
}  // namespace

void GameHud::Draw(const World& world, const std::vector<SaleRecord>* sales, HudRenderer& hud, const RenderView& view,
                   const UiDrawer& ui) const {
    DrawBoatCounter(world, hud, view, ui);
    if (!sales) return;
    const double now = world.time();
    // Newest last: only the last few sales can still be showing.
    for (auto it = sales->rbegin(); it != sales->rend(); ++it) {
        const float age = static_cast<float>(now - it->time);
        if (age >= kSaleSeconds) break;
        if (age >= 0.0f) DrawSale(world, *it, age, hud, view);
    }
}

void GameHud::DrawSale(const World& world, const SaleRecord& sale, float age, HudRenderer& hud, const RenderView& view) {
    const SceneObject* shop = world.FindObject(sale.shop);
    float sx = 0, sy = 0;
    if (!shop || !view.WorldToScreen(shop->transform().position() + Vector3{0, kOverShop, 0}, sx, sy)) return;
    const float scale = CanvasScale(hud);
    // A player who has already walked off still sees the sale: from the edge nearest the shop,
    // inside what a phone's notch and corners leave of the screen.
    const float margin = 80.0f * scale;
    const Rect safe = world.input().safeArea();  // y up
    const float top = static_cast<float>(hud.height()) - safe.yMax(), bottom = static_cast<float>(hud.height()) - safe.y;
    sx = std::clamp(sx, safe.x + margin, safe.xMax() - margin);
    sy = std::clamp(sy, top + margin * 2.0f, bottom - margin);
    // The coins first: they rise through the "+N" on their way, which must stay readable.
    FlyCoins(world, sale, age, sx, sy, scale, hud);

    // "+N" rises from the roof and fades in its last half second.
    if (sale.money != 0) {
        char text[24];
        std::snprintf(text, sizeof text, "%+d", sale.money);
        const float size = 64.0f * scale * (1.0f + 0.25f * (1.0f - Ease(age / 0.25f)));
        const float y = sy - size - 90.0f * scale * Ease(age / kSaleSeconds);
        const float alpha = 1.0f - Ease((age - (kSaleSeconds - 0.5f)) / 0.5f);
        // A dark rim all round keeps it readable over sand and sea alike.
        const float rim = 2.5f * scale;
        for (int k = 0; k < 8; ++k) {
            const float a = 0.7853982f * static_cast<float>(k);
            hud.Text(sx + std::cos(a) * rim, y + std::sin(a) * rim, size, text, {0.3f, 0.17f, 0.0f, 0.8f * alpha}, HudAlign::Center);
        }
        hud.Text(sx, y, size, text, {kGold.r, kGold.g, kGold.b, alpha}, HudAlign::Center);
    }
}

void GameHud::FlyCoins(const World& world, const SaleRecord& sale, float age, float sx, float sy, float scale, HudRenderer& hud) {
    // Coins fly along an arc into the panel's coin, which flashes as they arrive.
    float tx = 0, ty = 0, target = 0;
    if (sale.money <= 0 || !MoneyCoin(world, hud, tx, ty, target)) return;
    const int coins = std::clamp(sale.fish, 3, kMostCoins);
    const float radius = 30.0f * scale;
    for (int i = 0; i < coins; ++i) {
        const float t = (age - kCoinGap * static_cast<float>(i)) / kCoinFlight;
        if (t < 0.0f || t >= 1.0f) continue;
        const float e = t * t;  // speeding up into the panel
        // Each coin leaves a little to its own side, and the arc bows up and out.
        const float spread = (static_cast<float>(i % 3) - 1.0f) * 40.0f * scale;
        const float cx = sx + spread, cy = sy + 50.0f * scale - 30.0f * scale * static_cast<float>(i % 2);  // below the "+N"
        const float bx = (cx + tx) * 0.5f + spread, by = std::min(cy, ty) - 120.0f * scale;
        const float x = (1 - e) * (1 - e) * cx + 2 * (1 - e) * e * bx + e * e * tx;
        const float y = (1 - e) * (1 - e) * cy + 2 * (1 - e) * e * by + e * e * ty;
        Coin(hud, x, y, radius * (1.0f - 0.3f * e), 1.0f);
    }
    const float arrived = age - kCoinFlight;
    const float lastArrived = arrived - kCoinGap * static_cast<float>(coins - 1);
    if (arrived >= 0.0f && lastArrived < 0.3f) {
        const float pulse = Ease(std::fmod(std::max(arrived, 0.0f), kCoinGap * 2.0f) / (kCoinGap * 2.0f));
        hud.Disc(tx, ty, target * (1.05f + 0.35f * pulse), {1.0f, 0.95f, 0.6f, 0.7f * (1.0f - pulse)}, 0.8f);
    }
}

void GameHud::DrawBoatCounter(const World& world, HudRenderer& hud, const RenderView& view, const UiDrawer& ui) {
    const char* state = PlayerStateName();
    if (!state || std::strcmp(state, "ShipWalkState") != 0) return;  // while sailing
    const BoatStack* stack = world.FindFirst<BoatStack>();
    if (!stack) return;
    float x = 0, y = 0;
    if (!view.WorldToScreen(stack->transform().position() + kCounterOffset, x, y)) return;
    const float scale = CanvasScale(hud);
    const float w = 170.0f * scale, h = 64.0f * scale;
    if (ui.CoversHud(x - w * 0.5f, y - h * 0.5f, w, h)) return;

    // Fish that were already in the air when the stack filled up still land on it; the counter
    // says full rather than more than full.
    const int capacity = stack->Capacity();
    const int carried = std::min(static_cast<int>(stack->attachedObject.size()), capacity);
    const bool full = carried >= capacity;
    char text[24];
    std::snprintf(text, sizeof text, "%d/%d", carried, capacity);
    hud.Ellipse(x - w * 0.5f, y - h * 0.5f, w, h, full ? Color{0.85f, 0.18f, 0.2f, 0.9f} : Color{0.1f, 0.16f, 0.3f, 0.75f});
    const float size = 44.0f * scale;
    hud.Text(x, y - size * 0.5f, size, text, {1, 1, 1, 1}, HudAlign::Center);
}
