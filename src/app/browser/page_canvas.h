#pragma once
// The page's canvas (#canvas, laid out by the page to fill the screen): a WebGL 2 context made
// current on it, and a drawing buffer kept at the size the canvas fills times the pixel ratio
// (see FitCanvas). The page's layout decides the canvas's CSS size; turning the phone or resizing
// the window changes it, and the next Fit() follows.
#include "app/browser/canvas_fit.h"

class PageCanvas {
public:
    /// Makes the context current. Throws std::runtime_error when the browser gives no WebGL 2.
    PageCanvas();
    ~PageCanvas();
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    /// Reads the canvas's CSS size and the device's pixel ratio, and resizes the drawing buffer to
    /// match. True when its size changed (the first call always does).
    bool Fit();

    /// The drawing buffer, in pixels.
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    /// Drawing-buffer pixels per CSS pixel.
    double ratio() const { return pixels_.ratio; }
    double cssWidth() const { return cssWidth_; }
    double cssHeight() const { return cssHeight_; }

private:
    int context_ = 0;
    CanvasPixels pixels_{0, 0, 1.0};
    double cssWidth_ = 0, cssHeight_ = 0;
};
