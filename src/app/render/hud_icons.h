#pragma once
// Icons drawn from plain shapes, for images whose sprite names one: there is no sprite art, so a
// button's picture is made here. An image whose sprite names no icon is left to DrawImage.
class HudRenderer;
class Image;

/// Draws `image`'s icon into the rectangle (placement space, y down) and returns true, or returns
/// false when its sprite names no icon. Known: "vibration_on", "vibration_off".
bool DrawIcon(HudRenderer& hud, float x, float y, float w, float h, const Image& image);
