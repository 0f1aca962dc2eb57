#pragma once
// A pad's caption: its words floating over the pad and facing the screen, drawn over the scene,
// high enough to clear the head of whoever stands on the pad, and large enough to read on a
// phone (about 13 CSS pixels to the top of a capital on a phone 390 CSS pixels wide). Words lying
// on the ground were hidden by the character and, seen that far off at that slant, too small.
#include "platform/math/vector.h"

class SceneObject;
class Text;
class Transform;
struct LevelBuild;

/// The caption's object over `pad`, made below `parent` (a sign whose scale the caption should
/// follow: a sign that shrinks away takes it along; or the pad itself), on a dark backing that
/// keeps `rows` lines readable over sand and sea alike.
SceneObject& PadCaption(const LevelBuild& b, Transform& pad, Transform& parent, int rows);
/// One line of the caption, `row` lines up from its foot (0 the lowest), in `color`.
Text& PadCaptionLine(const LevelBuild& b, SceneObject& caption, const char* name, int row, float fontSize, Color color);
