/*
 * Turns a canvas's CSS size into drawing-buffer pixels, capping the ratio first and the pixel
 * count second.
 */
#include "app/browser/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace {
bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

int Pixels(double css, double ratio) { return std::max(1, static_cast<int>(std::lround(css * ratio))); }
}  // namespace

CanvasPixels FitCanvas(double cssWidth, double cssHeight, double devicePixelRatio, const CanvasFitLimits& limits) {
    if (!Positive(cssWidth) || !Positive(cssHeight)) return {};
    double ratio = Positive(devicePixelRatio) ? devicePixelRatio : 1.0;
    if (Positive(limits.maxRatio)) ratio = std::min(ratio, limits.maxRatio);
    const double pixels = cssWidth * cssHeight * ratio * ratio;
    // The pixel count grows with the ratio squared, hence the root: 2000 x 1000 at ratio 2 is 8e6
    // pixels, so under 2.1e6 the ratio drops to about 1.02.
    if (Positive(limits.maxPixels) && pixels > limits.maxPixels) ratio *= std::sqrt(limits.maxPixels / pixels);
    return {Pixels(cssWidth, ratio), Pixels(cssHeight, ratio), ratio};
}
