/*
 * Builds one endless two-step scale sequence in Awake, which OnEnable and OnDisable then play and
 * pause.
 */
#include "feedback/scale_shaker.h"

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

void ScaleShaker::Awake() {
    // A time of 1 gives 0.5 seconds out and 0.5 back.
    const float half = configuration.time / 2.0f;
    seq = Tween::NewSequence();
    seq.Append(Tween::Scale(transform(), configuration.end, half))
        .Append(Tween::Scale(transform(), configuration.start, half))
        .SetLoops(-1)
        .SetTarget(static_cast<const Component*>(this));
}

void ScaleShaker::OnEnable() {
    transform().SetLocalScale(configuration.start);
    seq.Play();
}

void ScaleShaker::OnDisable() { seq.Pause(); }
