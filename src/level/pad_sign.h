#pragma once
// The sign of a purchase pad (an animal's, a zone's): a wooden disc lying on the ground with the
// fill ring, a title and a price on it. The sign goes on a child of the pad's trigger object, so
// that a sign shrinking away between two purchases leaves the trigger as it is.
#include "platform/math/vector.h"

class Image;
class Text;
class Transform;
struct LevelBuild;

struct PadSign {
    /// The fill ring, for the pad's TriggerZone.
    Image* fill = nullptr;
    Text* title = nullptr;
    Text* price = nullptr;
};

/// Builds the sign on `sign`, `diameter` across, with its ring in `ringColor`.
PadSign BuildPadSign(const LevelBuild& b, Transform& sign, float diameter, Color ringColor);
