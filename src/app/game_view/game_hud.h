#pragma once
// What the front end draws over the game that the scene has no element for:
//   - at each sale, a "+N" over the shop and coins flying from it into the money panel, from the
//     sales the session notes as the shop announces them (the money panel's own count rolls up
//     meanwhile);
//   - while the player sails, a counter under the boat: the fish carried and how many it holds
//     (the FULL marker over the boat stays the scene's).
// It only reads the scene and the sales, keeps nothing between frames and allocates nothing.
#include <vector>

#include "app/render/render_view.h"

class HudRenderer;
class UiDrawer;
class World;
struct SaleRecord;

class GameHud {
public:
    /// Call after the UiDrawer, in the screen layer: the coins fly over the money panel. The
    /// boat's counter keeps out of the interface the UiDrawer found on screen.
    void Draw(const World& world, const std::vector<SaleRecord>* sales, HudRenderer& hud, const RenderView& view,
              const UiDrawer& ui) const;

    /// How long a sale shows, in seconds of game time from its credit.
    static constexpr float kSaleSeconds = 1.6f;

private:
    static void DrawSale(const World& world, const SaleRecord& sale, float age, HudRenderer& hud, const RenderView& view);
    static void FlyCoins(const World& world, const SaleRecord& sale, float age, float sx, float sy, float scale, HudRenderer& hud);
    static void DrawBoatCounter(const World& world, HudRenderer& hud, const RenderView& view, const UiDrawer& ui);
};
