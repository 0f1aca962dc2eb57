#pragma once
// A small harbour to look at until the game's level is plugged in: a grassy quay with a pier,
// crates, trees and a lighthouse, a boat, a buoy and fish in the water.
class World;
class HudRenderer;
struct RenderView;

void BuildDemoScene(World& world);
/// A coin counter and a filling pad ring, so the demo shows the HUD's pieces too.
void DrawDemoHud(HudRenderer& hud, const RenderView& view, float timeSeconds);
