#include "feedback/setting_button.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace Snippets::Settings {

namespace {
// Keyed by the image component, so that destroying the image's object kills its fade.
const void* TargetOf(Image* image) { return static_cast<const Component*>(image); }
}  // namespace

void SettingButton::Show() {
    if (isPlaying) return;
    isShow = !isShow;
    StartRoutine(isShow ? ShowRoutine() : HideRoutine());
}

Routine SettingButton::ShowRoutine() {
    isPlaying = true;
    for (Image* image : images) {
        if (!image) continue;
        Tween::Kill(TargetOf(image));  // a fade left over from a cut-short fold must not finish later
        image->gameObject().SetActive(true);
        Tween::Fade(&image->color, 1.0f, kFadeSeconds).SetTarget(TargetOf(image));
    }
    co_await WaitSeconds(kFadeSeconds);
    isPlaying = false;
}

Routine SettingButton::HideRoutine() {
    isPlaying = true;
    for (Image* image : images) {
        if (!image) continue;
        Tween::Kill(TargetOf(image));
        WeakRef<Image> faded(image);
        Tween::Fade(&image->color, 0.0f, kFadeSeconds).SetTarget(TargetOf(image)).OnComplete([faded] {
            if (Image* i = faded.get()) i->gameObject().SetActive(false);
        });
    }
    co_await WaitSeconds(kFadeSeconds);
    isPlaying = false;
}

}  // namespace Snippets::Settings
