#pragma once
// A picture: a named sprite tinted by color. A filled image shows only fillAmount of itself, cut
// horizontally, vertically or as a pie (progress bars, the pads' hold-to-fill rings).
#include <string>

#include "platform/ui/graphic.h"

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    /// Name of the sprite in the game's art; empty draws a plain rectangle of `color`.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left (Radial90: the corner, counted the same way from bottom-left).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// 0..1; values outside are clamped, NaN is ignored.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};
