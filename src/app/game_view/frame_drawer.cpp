/*
 * Draws one frame in layers: the batched scene first, then a single HUD pass between Begin and End
 * that takes the scene's interface, the game's HUD, the steering badge, the debug overlay and the
 * notices. Within that pass, call order decides what covers what. The draw calls of both stages
 * are added up for the caller. Sales, saves, damaged records and the badge come through borrowed
 * pointers, and a null one leaves its part out.
 */
#include "app/game_view/frame_drawer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_view/game_lines.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/storage/retrying_stored_settings.h"

namespace {
// Either failure is reported once on stderr and the font is returned anyway, so a missing font
// costs the texts, not the run.
HudFont LoadHudFont() {
    HudFont font;
    const std::string path = HudFont::Find();
    std::string error;
    if (path.empty())
        std::fprintf(stderr, "tidepaws: HUD font DejaVuSans.ttf not found under /usr/share/fonts (package fonts-dejavu-core); "
                             "texts are not drawn\n");
    else if (!font.Load(path, error))
        std::fprintf(stderr, "tidepaws: %s; texts are not drawn\n", error.c_str());
    return font;
}
}  // namespace

// font_ is declared before hud_ in the class, so it is already loaded when hud_ is built from it;
// the members must keep that order.
FrameDrawer::FrameDrawer() : font_(LoadHudFont()), hud_(font_) {}

int FrameDrawer::Draw(const World& world, int width, int height, bool overlay, float frameMs) {
    const Rect area = world.input().safeArea();  // pixels, y up
    const float h = static_cast<float>(height);
    // Flips y: with height 960, an area from y 40 to 900 becomes top 60, bottom 920.
    const SafeBox safe{area.x, h - area.yMax(), area.xMax(), h - area.y};
    batches_.Collect(world);
    const Camera* camera = Camera::main();
    const RenderView view = camera ? ViewFromCamera(*camera, width, height) : fallback_.MakeView(width, height);
    const int sceneCalls = scene_.Draw(batches_, view, static_cast<float>(world.time()));
    hud_.Begin(view.width, view.height);
    ui_.Draw(world, hud_, view);
    hud_.ResetPlacement();
    // After ui_.Draw, because the boat counter asks ui_ whether a panel covers its spot.
    gameHud_.Draw(world, sales_, hud_, view, ui_);
    if (steering_) DrawSteering(view, safe);
    if (overlay) DrawOverlay(world, safe, frameMs, sceneCalls);
    // Last: nothing may hide them. Near the top, below the panels and away from the thumb.
    float y = safe.top + view.height * 0.1f;
    // The player must know that what they do now will not be there next time, and why.
    if (saves_ && !saves_->saving())
        y = DrawNotice(view, safe, y, "Progress is not being saved", saves_->unwritable(), {0.35f, 0.05f, 0.05f, 0.8f}, 1.0f);
    // y has moved below the saving notice if that one is up, so the two stack.
    if (damaged_) DrawDamagedNotice(world, view, safe, y);
    return sceneCalls + hud_.End();
}

// Told when the game starts afresh instead of reading a save, else a player would only find their
// progress gone. It goes after a while, fading in its last second.
void FrameDrawer::DrawDamagedNotice(const World& world, const RenderView& view, const SafeBox& safe, float y) {
    // A changed count restarts the clock: a record found at 5 s shows until 15 s, but a second one
    // at 12 s keeps the notice up until 22 s.
    if (damaged_->size() != damagedShown_) {
        damagedShown_ = damaged_->size();
        damagedSince_ = world.unscaledTime();
        damagedLine_ = Tolvar::DamagedRecords::Line(*damaged_);
    }
    const double left = damagedSince_ + kDamagedNoticeSeconds - world.unscaledTime();
    // With no records damagedSince_ is still 0, so without the count test an empty notice would
    // show for the first ten seconds.
    if (damagedShown_ == 0 || left <= 0) return;
    DrawNotice(view, safe, y, Tolvar::DamagedRecords::kTitle, damagedLine_, {0.16f, 0.10f, 0.32f, 1.0f},
               static_cast<float>(std::min(left, 1.0)));
}

float FrameDrawer::DrawNotice(const RenderView& view, const SafeBox& safe, float y, const char* title, const std::string& line,
                              Color panel, float alpha) {
    // Sized as the scene's own interface is, for the screen at hand.
    const float scale = Canvas{}.ScaleFactor({static_cast<float>(view.width), static_cast<float>(view.height)});
    const float titleSize = 40 * scale, lineSize = 32 * scale, pad = 20 * scale;
    const float w = std::max(hud_.TextWidth(title, titleSize), hud_.TextWidth(line, lineSize)) + pad * 2;
    const float h = HudRenderer::LineHeight(titleSize) + HudRenderer::LineHeight(lineSize) + pad * 2;
    const float cx = (safe.left + safe.right) * 0.5f;
    // Scales the panel's own opacity, so it fades along with the texts: 0.8 at alpha 0.5 gives
    // 0.4.
    panel.a *= alpha;
    hud_.Rect(cx - w * 0.5f, y, w, h, panel);
    hud_.Text(cx, y + pad, titleSize, title, {1, 0.85f, 0.3f, alpha}, HudAlign::Center);
    hud_.Text(cx, y + pad + HudRenderer::LineHeight(titleSize), lineSize, line, {1, 1, 1, alpha}, HudAlign::Center);
    // The extra pad is the gap before whatever is stacked below.
    return y + h + pad;
}

// Centred under the top row of the HUD (its buttons and the money panel), where no panel opens.
void FrameDrawer::DrawSteering(const RenderView& view, const SafeBox& safe) {
    const float scale = Canvas{}.ScaleFactor({static_cast<float>(view.width), static_cast<float>(view.height)});
    const float size = 40 * scale, padX = 28 * scale, padY = 12 * scale;
    const float w = hud_.TextWidth(steering_, size) + padX * 2, boxH = HudRenderer::LineHeight(size) + padY * 2;
    const float cx = (safe.left + safe.right) * 0.5f, y = safe.top + 200 * scale;
    hud_.Ellipse(cx - w * 0.5f, y, w, boxH, {0.1f, 0.16f, 0.3f, 0.75f});
    hud_.Text(cx, y + padY + (HudRenderer::LineHeight(size) - size) * 0.5f, size, steering_, {1, 0.85f, 0.3f, 1}, HudAlign::Center);
}

void FrameDrawer::DrawOverlay(const World& world, const SafeBox& safe, float frameMs, int sceneCalls) {
    lines_.Clear();
    lines_.Addf("frame %.2f ms (%.0f fps)", frameMs, frameMs > 0 ? 1000.0f / frameMs : 0.0f);
    // The HUD pass is still open here, so it is counted as one call; Draw returns the count that
    // End gives.
    lines_.Addf("draw calls %d, batches %d, objects %d", sceneCalls + 1, batches_.batchCount(), batches_.instanceCount());
    AddGameLines(lines_);
    // Has to stay the last line added, since the marker is drawn at the end of the last line.
    pulses_.AddLine(lines_, world);
    const float size = 18, pad = 8, lineH = HudRenderer::LineHeight(size);
    // The widest line is measured first because the panel goes in before the texts that lie on it.
    float w = 0;
    for (int i = 0; i < lines_.count(); ++i) w = std::max(w, hud_.TextWidth(lines_.line(i), size));
    const float x = safe.left + 6, y = safe.top + 6;
    hud_.Rect(x, y, w + pad * 2, lineH * lines_.count() + pad * 2, {0, 0, 0, 0.55f});
    for (int i = 0; i < lines_.count(); ++i) hud_.Text(x + pad, y + pad + lineH * i, size, lines_.line(i), {1, 1, 1, 1});
    const int last = lines_.count() - 1;
    pulses_.Draw(hud_, x + pad * 2 + hud_.TextWidth(lines_.line(last), size), y + pad + lineH * last, lineH);
}
