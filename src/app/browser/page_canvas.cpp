/*
 * Owns the WebGL context of the page's canvas from construction to destruction and keeps its
 * drawing buffer in step with the layout. Fit() measures the canvas, and the size getters report
 * what the last Fit() stored.
 */
#include "app/browser/page_canvas.h"

#include <emscripten/html5.h>

#include <stdexcept>
#include <string>

#include "app/render/gl_api.h"

namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

PageCanvas::PageCanvas() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // an opaque canvas costs the page's compositor less
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // A valid context handle is positive; zero or a negative value is an error code.
    if (context_ <= 0) throw std::runtime_error("this browser gives the page no WebGL 2 (error " + std::to_string(context_) + ")");
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        // A constructor that throws never gets its destructor run, so the context has to be
        // released here.
        emscripten_webgl_destroy_context(context_);
        throw std::runtime_error("the WebGL 2 context cannot be made current");
    }
    std::string missing;
    gl::Load(nullptr, missing);  // WebGL's own functions: nothing to look up, nothing missing
}

PageCanvas::~PageCanvas() { emscripten_webgl_destroy_context(context_); }

bool PageCanvas::Fit() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const CanvasPixels fitted = FitCanvas(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    // Stored even when the buffer keeps its size, because the CSS size can change while the fitted
    // pixels stay the same.
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    if (fitted.width == pixels_.width && fitted.height == pixels_.height) {
        pixels_.ratio = fitted.ratio;
        return false;
    }
    pixels_ = fitted;
    // Setting a canvas's size clears its drawing buffer, so this is reached only when the size
    // really differs.
    emscripten_set_canvas_element_size(kCanvas, pixels_.width, pixels_.height);
    return true;
}
