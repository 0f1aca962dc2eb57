#pragma once
// How many pixels the page's canvas draws: the CSS size it fills times the device's pixel ratio,
// capped. Phones report ratios of 3 and more, and a software-filled or small GPU cannot shade that
// many pixels at frame rate, while past a ratio of 2 the eye barely tells the difference; a large
// screen is held to a pixel count instead, so a desktop browser on a big monitor draws no more than
// a dense phone does.
struct CanvasFitLimits {
    double maxRatio = 2.0;
    double maxPixels = 2.1e6;  // about 1920 x 1080
};

struct CanvasPixels {
    int width = 1, height = 1;
    /// Drawing-buffer pixels per CSS pixel, as used (at most the device's ratio and the limits').
    double ratio = 1.0;
};

/// The drawing buffer for a canvas of `cssWidth` x `cssHeight` CSS pixels on a screen of
/// `devicePixelRatio`. Nonsense (zero, negative, not a number) reads as a 1 x 1 canvas at ratio 1.
CanvasPixels FitCanvas(double cssWidth, double cssHeight, double devicePixelRatio, const CanvasFitLimits& limits = {});
