/*
 * Builds the floating caption of a pad: a WorldLabel that follows the pad, a dark backing, and
 * lines of text stacked upwards from the foot. PadCaption comes first, as its object is the parent
 * PadCaptionLine needs. The two share the line height, so the rows given to the first must cover
 * the highest row used in the second.
 */
#include "level/pad_caption.h"

#include "level/level_section.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"

namespace {
// Over the pad's middle, above a standing character's head (the harbour's is 1.6 tall).
constexpr float kHeight = 1.85f;
// Canvas pixels (1080 x 1920) between the lines, and the width a line may take.
constexpr float kLine = 58.0f, kWidth = 420.0f, kBacking = 300.0f;
}  // namespace

SceneObject& PadCaption(const LevelBuild& b, Transform& pad, Transform& parent, int rows) {
    SceneObject& caption = b.world.CreateObject("Caption", &parent);
    caption.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &pad;
        l.offset = {0, kHeight, 0};
    });
    SceneObject& backing = b.world.CreateObject("Backing", &caption.transform());
    // Two rows make 58 * 2 + 16 = 132 pixels. Lowered by 8, the backing runs from -8 to 124 round
    // lines that fill 0 to 116, an even margin of 8.
    RectTransform& rect = SizedRect(backing, {kBacking, kLine * static_cast<float>(rows) + 16});
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0, -8};
    Image& image = backing.AddComponent<Image>();
    image.sprite = "round";
    image.color = {0.08f, 0.12f, 0.24f, 0.6f};
    image.raycastTarget = false;
    return caption;
}

Text& PadCaptionLine(const LevelBuild& b, SceneObject& caption, const char* name, int row, float fontSize, Color color) {
    SceneObject& line = b.world.CreateObject(name, &caption.transform());
    RectTransform& rect = SizedRect(line, {kWidth, kLine});
    // The pivot at the bottom middle makes the position the line's foot, so row 1 starts at 58,
    // where row 0 ends.
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0, kLine * static_cast<float>(row)};
    Text& text = line.AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}
