#pragma once
// A fixed-size picture to render into without a visible window: multisampled colour and depth,
// resolved into a plain colour buffer that can be read back.
#include <cstdint>
#include <vector>

#include "app/render/gl_api.h"

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);  // throws std::runtime_error when incomplete
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// Makes it the framebuffer that draws go to.
    void Bind() const;
    /// Resolves the samples and reads the picture: RGBA, rows top first.
    void ReadPixels(std::vector<std::uint8_t>& rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    int width_, height_, samples_ = 0;
    GLuint drawFbo_ = 0, colorMs_ = 0, depthMs_ = 0;
    GLuint resolveFbo_ = 0, color_ = 0;
    std::vector<std::uint8_t> scratch_;
};
