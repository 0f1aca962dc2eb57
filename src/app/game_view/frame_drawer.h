#pragma once
// Everything a shell draws a frame of the game with: the scene seen through its main Camera (or a
// fallback view when it has none), the scene's user interface and stick over it, the front end's
// own touches (the coins of a sale, the boat's counter), and the F3 overlay on top. A shell binds
// the framebuffer to draw into and presents it; nothing here knows about windows. Needs a current
// GL context.
#include <string>
#include <vector>

#include "app/game_view/game_hud.h"
#include "app/render/debug_overlay.h"
#include "app/render/hud_font.h"
#include "app/render/hud_renderer.h"
#include "app/render/pulse_marker.h"
#include "app/render/render_view.h"
#include "app/render/scene_renderer.h"
#include "app/render/ui_drawer.h"
#include "framework/save/stored_record.h"
#include "platform/render/render_batches.h"

class RetryingStoredSettings;
class World;

class FrameDrawer {
public:
    /// Bakes the HUD font (texts are left out, with a line on stderr, when it cannot be found or
    /// read) and builds the shaders (throws std::runtime_error when one does not build).
    FrameDrawer();

    /// The game's saves (the session's): while they do not reach the store, a notice over
    /// everything says that progress is not being saved, and why. nullptr shows none. Not owned;
    /// it must outlive the drawing.
    void ShowSaves(const RetryingStoredSettings* saves) { saves_ = saves; }

    /// The saved records the game could not read (the session's damagedSaves()): when one is
    /// found, a notice says for kDamagedNoticeSeconds of the game's clock that saved progress
    /// could not be read and what the game did instead. nullptr shows none. Not owned; it must
    /// outlive the drawing.
    void ShowDamagedSaves(const std::vector<Tolvar::DamagedRecord>* damaged) { damaged_ = damaged; }
    static constexpr double kDamagedNoticeSeconds = 10.0;

    /// Draws `world` into the bound framebuffer of `width` x `height` pixels, with the overlay when
    /// `overlay` is set (`frameMs`: the wall-clock length of the frame). Returns the draw calls made.
    int Draw(const World& world, int width, int height, bool overlay, float frameMs);

    /// The sales of the game drawn (the session's), shown as coins flying to the money panel;
    /// nullptr shows none. Not owned; it must outlive the drawing.
    void ShowSales(const std::vector<SaleRecord>* sales) { sales_ = sales; }

    /// What the scene's interface drew in the last frame.
    const UiDrawer& ui() const { return ui_; }

    /// Who steers when it is not the player's own hand ("Autopilot"): a badge at the top says so,
    /// since a finger then moves nothing. nullptr (the default) shows none. Not owned.
    void ShowSteering(const char* badge) { steering_ = badge; }

private:
    /// The part of the target no phone's notch or corner covers, in HUD pixels (y down).
    struct SafeBox {
        float left, top, right, bottom;
    };
    void DrawOverlay(const World& world, const SafeBox& safe, float frameMs, int sceneCalls);
    /// Two lines in a panel across the top, from `y` down; returns where the panel ends.
    float DrawNotice(const RenderView& view, const SafeBox& safe, float y, const char* title, const std::string& line, Color panel,
                     float alpha);
    void DrawDamagedNotice(const World& world, const RenderView& view, const SafeBox& safe, float y);
    void DrawSteering(const RenderView& view, const SafeBox& safe);

    HudFont font_;
    SceneRenderer scene_;
    HudRenderer hud_;
    UiDrawer ui_;
    GameHud gameHud_;
    const std::vector<SaleRecord>* sales_ = nullptr;
    DebugLines lines_;
    RenderBatches batches_;
    FallbackCamera fallback_;
    PulseMarker pulses_;
    const RetryingStoredSettings* saves_ = nullptr;
    const std::vector<Tolvar::DamagedRecord>* damaged_ = nullptr;
    std::size_t damagedShown_ = 0;  // records the notice has told of
    double damagedSince_ = 0;       // when the notice last had something new to tell
    std::string damagedLine_;
    const char* steering_ = nullptr;
};
