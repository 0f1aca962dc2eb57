#pragma once
// The UI's icons. There is no sprite art: an image whose sprite names one of these is drawn as a
// small picture made of the HUD's shapes, white on nothing, tinted by the image's colour:
//   settings                    a gear
//   sound_on, sound_off         a speaker with sound waves, or faded and crossed out
//   haptic_on, haptic_off       a phone that shakes, or faded and struck through (also
//                               vibration_on/_off)
//   link                        a globe: a web page
//   close                       a cross
//   quest_target                a ring with an arrow head over it (the quest pointer's marker)
#include <string_view>

#include "platform/math/vector.h"

class HudRenderer;

/// Draws the icon named `sprite` centred in the rectangle (placement space, y down); false when
/// no icon has that name, and nothing is drawn.
bool DrawIcon(HudRenderer& hud, float x, float y, float w, float h, std::string_view sprite, Color color);
