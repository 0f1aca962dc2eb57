#pragma once
// A text label. The text may carry rich-text colour tags; the front end lays it out within the
// element's rectangle with the given alignment.
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    /// In pixels at the canvas's reference resolution.
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;

    /// Reuses the string's storage: counters updated every frame do not allocate.
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    /// The decimal form of `value`, without allocating.
    void SetText(int value);
    void SetText(long long value);
};
