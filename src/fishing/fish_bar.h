#pragma once
#include <vector>

#include "platform/scene/component.h"

class Image;

/// The eating-progress bar over a fish. The animal eating the fish shows it, feeds it the progress
/// every frame and hides it when the meal is done; the bar starts hidden and empty.
class FishBar : public Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    // ---- Set in the level data
    /// Its fill amount (0 to 1) is the progress.
    Image* image = nullptr;
    /// The images that make up the bar; they fade in and out together.
    std::vector<Image*> objects;

    /// Starts hidden. The handle meals keep on the bar is made here, with the fish, so that an
    /// animal's first meal of this fish allocates nothing.
    void Awake() override {
        AliveToken();
        Disable();
    }

    /// Fades the bar in.
    void Show();
    /// Fades the bar out; the fill is back at 0 once the fade has ended.
    void Disable();
    /// Sets the progress.
    void SetValue(float v);
};
