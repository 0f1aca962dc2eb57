#pragma once
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"

class Image;

namespace Snippets::Settings {

/// A fold-out: each click fades a group of images in (activating their objects first) or out
/// (deactivating each object once it has faded). A click while a fade runs is ignored. It starts
/// folded, so the images belong hidden in the scene: inactive, or fully transparent.
class SettingButton final : public Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    /// Scene references.
    std::vector<Image*> images;
    bool isShow = false;
    /// True while a fade runs.
    bool isPlaying = false;

    /// The button's click handler (bound in the scene).
    void Show();

    /// A fade cut short by switching the button off must not leave it deaf to clicks for good.
    void OnDisable() override { isPlaying = false; }

    Routine ShowRoutine();
    Routine HideRoutine();
};

}  // namespace Snippets::Settings
