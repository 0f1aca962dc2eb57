/*
 * Draws go into a multisampled framebuffer, which is then resolved into a single-sample one whose
 * pixels can be copied to memory. The order is Bind(), draw, ReadPixels(). Reading leaves the
 * default framebuffer bound, so another picture needs Bind() again.
 */
#include "app/render/offscreen_target.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    GLint maxSamples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Uses at most four samples: a limit of 8 gives 4, a limit of 2 gives 2. Colour and depth
    // below must share this count, or the framebuffer is incomplete.
    samples_ = std::clamp(maxSamples, 0, 4);

    gl::GenRenderbuffers(1, &colorMs_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colorMs_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    gl::GenRenderbuffers(1, &depthMs_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthMs_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &drawFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorMs_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthMs_);
    // The check applies to the framebuffer bound now, so it has to come before resolveFbo_ is
    // bound.
    GLenum drawStatus = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);

    gl::GenRenderbuffers(1, &color_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::GenFramebuffers(1, &resolveFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    GLenum resolveStatus = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);

    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("RENDER: offscreen picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                 " cannot be made (framebuffer incomplete)");
}

OffscreenTarget::~OffscreenTarget() {
    gl::DeleteFramebuffers(1, &drawFbo_);
    gl::DeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[3] = {colorMs_, depthMs_, color_};
    gl::DeleteRenderbuffers(3, rbs);
}

// Sets the binding only; the viewport is left to whoever draws.
void OffscreenTarget::Bind() const { gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }

void OffscreenTarget::ReadPixels(std::vector<std::uint8_t>& rgba) {
    // Multisampled pixels cannot be read directly. The blit averages them into resolveFbo_, and
    // its two rectangles must be the same size for that.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    const size_t row = static_cast<size_t>(width_) * 4;
    scratch_.resize(row * static_cast<size_t>(height_));
    // Rows arrive without padding, which the `row` arithmetic below relies on.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first; pictures are stored top row first.
    rgba.resize(scratch_.size());
    // With a height of 3, output row 0 comes from scratch row 2 and output row 2 from scratch row
    // 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, scratch_.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    // The picture is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}
