#pragma once
// Placeholder: the tween engine is being written.
class TweenEngine {
public:
    void Advance(float scaledDt, float unscaledDt) {}
    void KillAll() {}
};
