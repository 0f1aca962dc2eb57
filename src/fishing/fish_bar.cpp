#include "fishing/fish_bar.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace {
// Keyed by the image component, so that destroying the image's object kills its fade.
const void* TargetOf(Image* img) { return static_cast<const Component*>(img); }
}  // namespace

void FishBar::Show() {
    for (Image* img : objects)
        if (img) Tween::Fade(&img->color, 1.0f, kFadeSeconds).SetTarget(TargetOf(img));
}

void FishBar::Disable() {
    for (Image* img : objects) {
        if (!img) continue;
        WeakRef<Image> fill(image);
        Tween::Fade(&img->color, 0.0f, kFadeSeconds).SetTarget(TargetOf(img)).OnComplete([fill] {
            if (Image* f = fill.get()) f->SetFillAmount(0.0f);
        });
    }
}

void FishBar::SetValue(float v) {
    if (image) image->SetFillAmount(v);
}
