/*
 * Turns the scene's UI graphics into shapes and text on a HudRenderer. Draw() has Visit() walk the
 * object tree into a flat list of entries, sorts it, notes which screen areas are taken, then
 * places and draws entry by entry. Flat graphics in the world must come before anything on the
 * screen layer, because the renderer splits the two once per frame. The list, the covered
 * rectangles and the shown label texts are members rebuilt by each Draw(); input and layout
 * coordinates run y up and are flipped to y down here.
 */
#include "app/render/ui_drawer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/render/hud_renderer.h"
#include "app/render/ui_icons.h"
#include "platform/input/joystick.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"

namespace {
// Lowers the case of `hay` alone, so `needle` has to be given in lower case. An empty needle
// matches.
bool Contains(std::string_view hay, std::string_view needle) {
    if (needle.size() > hay.size()) return false;
    for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < needle.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(hay[i + k])) == needle[k];
        if (same) return true;
    }
    return false;
}

// Names match in exact case. `out` is written here only on a name match; a string starting with
// '#' is left to Color::FromHex.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0}},         {"green", {0, 0.5f, 0}},     {"blue", {0, 0, 1}},         {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},       {"yellow", {1, 0.92f, 0.016f}}, {"orange", {1, 0.65f, 0}}, {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},     {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}, {"lime", {0, 1, 0}},
        {"purple", {0.5f, 0, 0.5f}}, {"brown", {0.65f, 0.16f, 0.16f}},
    };
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.c;
            return true;
        }
    // Nine characters plus the terminating zero just fill `buf`; anything longer would overrun it
    // or lose its terminator.
    if (!name.empty() && name[0] == '#' && name.size() <= 9) {
        char buf[10] = {};
        name.copy(buf, name.size());
        return Color::FromHex(buf, out);
    }
    return false;
}

// Walks one line of rich text, handing each run of plain text and its colour to `run`.
template <class F>
void ForEachRun(std::string_view line, bool rich, Color base, F&& run) {
    if (!rich) {
        run(line, base);
        return;
    }
    // Holds the colours to return to at each closing tag. It starts empty on every call, so a
    // colour lasts no further than the line passed in.
    Color stack[8];
    int depth = 0;
    Color current = base;
    size_t start = 0, i = 0;
    while (i < line.size()) {
        if (line[i] != '<') {
            ++i;
            continue;
        }
        size_t close = line.find('>', i);
        // With no '>' left there can be no more tags; the tail is handed over as plain text after
        // the loop.
        if (close == std::string_view::npos) break;
        std::string_view tag = line.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
            Color c;
            std::string_view v = tag.substr(6);
            // Strips one pair of quotes: "red" in quotes is 5 characters, and substr(1, 3) leaves
            // the bare name.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
            if (NamedColor(v, c)) {
                if (i > start) run(line.substr(start, i - start), current);
                if (depth < 8) stack[depth++] = current;
                // The base alpha is multiplied in so that coloured runs fade with the rest of the
                // text: an opaque tag colour under a base alpha of 0.5 comes out at 0.5.
                current = {c.r, c.g, c.b, c.a * base.a};
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            if (i > start) run(line.substr(start, i - start), current);
            // A closing tag without an opening one falls back to the base colour.
            current = depth > 0 ? stack[--depth] : base;
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size") {
            // Bold, italic and size tags are swallowed without changing the style; the run is only
            // split, so "a<b>c" gives "a" and then "c".
            if (i > start) run(line.substr(start, i - start), current);
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
            start = i;
        } else {
            // `start` stays put, so the '<' remains in the pending run, and stepping a single
            // character lets a real tag further on still be found.
            ++i;  // not a tag we know: its text shows as written
        }
    }
    if (start < line.size()) run(line.substr(start), current);
}

// Builds translation * rotation * scale. Scaling the columns after the rotation is set applies the
// scale along the object's own axes; glm::quat takes w first.
glm::mat4 WorldMatrix(const Transform& t) {
    Vector3 p = t.position(), s = t.lossyScale();
    Quaternion q = t.rotation();
    glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
    return m;
}
}  // namespace

// Each line is walked twice with the same tags: once to add up its width for the alignment, once
// to draw. Text is neither wrapped nor clipped, so a block larger than the box sticks out.
void DrawTextBlock(HudRenderer& hud, float x, float y, float w, float h, const Text& text, float size, float alpha) {
    if (text.text.empty() || size <= 0.0f) return;
    const std::string_view all = text.text;
    const float lineH = HudRenderer::LineHeight(size);
    int lines = 1;
    for (char ch : all) lines += ch == '\n';
    const int a = static_cast<int>(text.alignment);
    // Alignment 5, for example, gives column 2 and row 1: right edge, middle height.
    const int column = a % 3, row = a / 3;  // the anchors run upper/middle/lower by left/centre/right
    const float block = lines * lineH;
    const Color base{text.color.r, text.color.g, text.color.b, text.color.a * alpha};
    float top = row == 0 ? y : row == 1 ? y + (h - block) * 0.5f : y + h - block;
    size_t begin = 0;
    for (int l = 0; l < lines; ++l) {
        size_t end = all.find('\n', begin);
        std::string_view line = all.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        float width = 0;
        ForEachRun(line, text.richText, base, [&](std::string_view run, Color) { width += hud.TextWidth(run, size); });
        float pen = column == 0 ? x : column == 1 ? x + (w - width) * 0.5f : x + w - width;
        // The glyph box sits a little below the line's top; centre it in the line.
        const float glyphTop = top + l * lineH + (lineH - size) * 0.5f;
        // The pen is carried from run to run, so differently coloured pieces join up. A run too
        // faint to see still moves it; otherwise the text after it would slide out of the measured
        // layout.
        ForEachRun(line, text.richText, base, [&](std::string_view run, Color c) {
            if (c.a > 0.002f) pen = hud.Text(pen, glyphTop, size, run, c);
            else pen += hud.TextWidth(run, size);
        });
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
}

void DrawImage(HudRenderer& hud, float x, float y, float w, float h, const Image& image, float alpha) {
    const Color color{image.color.r, image.color.g, image.color.b, image.color.a * alpha};
    if (DrawIcon(hud, x, y, w, h, image.sprite, color)) return;
    HudFillSpec fill;
    // Other image types keep the default fill, which shows the whole shape.
    if (image.type == ImageType::Filled) {
        switch (image.fillMethod) {
            case FillMethod::Horizontal: fill.method = HudFill::Horizontal; break;
            case FillMethod::Vertical: fill.method = HudFill::Vertical; break;
            case FillMethod::Radial90: fill.method = HudFill::Radial90; break;
            case FillMethod::Radial180: fill.method = HudFill::Radial180; break;
            case FillMethod::Radial360: fill.method = HudFill::Radial360; break;
        }
        fill.amount = image.fillAmount();
        fill.origin = image.fillOrigin;
        fill.clockwise = image.fillClockwise;
        if (fill.amount <= 0.0f) return;
    }
    // There is no sprite art: the sprite's name says which plain shape stands in for it.
    const std::string_view sprite = image.sprite;
    // Tested before the round shapes, so a sprite named "RoundRing" becomes a ring. The hole takes
    // 0.72 of the radius.
    if (Contains(sprite, "ring"))
        hud.Ellipse(x, y, w, h, color, 0.72f, fill);
    else if (Contains(sprite, "circle") || Contains(sprite, "round") || Contains(sprite, "dot") || Contains(sprite, "knob"))
        hud.Ellipse(x, y, w, h, color, 0.0f, fill);
    else
        hud.Rect(x, y, w, h, color, fill);
}

// `canvas` and `label` are passed down by value, so the nearest enclosing one applies to a subtree
// and siblings do not see it. An inactive or destroyed object drops its whole subtree.
void UiDrawer::Visit(const SceneObject& o, const Canvas* canvas, const WorldLabel* label) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    // A separate pass before the graphics are collected, so a graphic gets its own object's canvas
    // or label whatever the order of the components.
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (auto* cv = dynamic_cast<const Canvas*>(c.get())) canvas = cv;
        else if (auto* wl = dynamic_cast<const WorldLabel*>(c.get())) label = wl;
    }
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || g->color.a <= 0.002f) continue;
        // A label takes precedence over the canvas, even a world-space one.
        int mode = label ? kLabel : (canvas && canvas->worldSpace) ? kWorldPlane : kScreen;
        // `sequence_` counts parents before their children, which later puts children on top
        // within the same mode and sorting order.
        entries_.push_back({g, canvas, label, mode, canvas ? canvas->sortingOrder : 0, sequence_++});
    }
    for (const Transform* ch : o.transform().children()) Visit(ch->gameObject(), canvas, label);
}

void UiDrawer::Draw(const World& world, HudRenderer& hud, const RenderView& view) {
    entries_.clear();
    shownTexts_.clear();
    sequence_ = 0;
    for (const Transform* r : world.roots()) Visit(r->gameObject(), nullptr, nullptr);
    // Mode is the first key because BeginScreenLayer() counts once per frame: a world plane sorted
    // after a label or screen element would lose its depth test. std::sort does not keep equal
    // elements in order, so the unique sequence number settles ties.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.mode != b.mode) return a.mode < b.mode;
        if (a.sorting != b.sorting) return a.sorting < b.sorting;
        return a.sequence < b.sequence;
    });
    // What the screen's own interface covers: world labels keep out of it.
    hudRects_.clear();
    // Has to finish before the drawing loop, since labels are checked against the full set of
    // rectangles. Graphics fainter than kCoveringAlpha do not push labels away.
    for (const Entry& e : entries_) {
        ScreenRect r;
        if (e.mode == kScreen && e.graphic->color.a >= kCoveringAlpha && PlaceOnScreen(hud, e, r)) hudRects_.push_back(r);
    }
    if (const Joystick* stick = world.FindFirst<Joystick>(); stick && stick->pressSteers()) {
        const float ring = stick->currentRadius() * kJoystickRing;
        const Vector2 o = stick->ShownOrigin(ring);
        // The origin runs from the bottom, the rectangle from the top: with height 800, o.y 200
        // and ring 100 the top edge is at 500.
        hudRects_.push_back({o.x - ring, static_cast<float>(hud.height()) - o.y - ring, ring * 2, ring * 2});
    }

    for (const Entry& e : entries_) {
        if (e.mode == kWorldPlane) {
            DrawWorldPlane(hud, e, view);  // sets its own placement
            continue;
        }
        // Repeating this for each entry does no harm, as only the first call counts. The placement
        // must be reset because a world plane leaves its own behind.
        hud.BeginScreenLayer();
        hud.ResetPlacement();
        if (e.mode == kLabel) DrawLabel(hud, e, view);
        else DrawScreen(hud, e);
    }
    // Needed again for a frame without label or screen entries, where the stick would otherwise be
    // drawn in the last world plane's placement.
    hud.BeginScreenLayer();
    hud.ResetPlacement();
    DrawJoystick(world, hud);
}

bool UiDrawer::PlaceOnScreen(const HudRenderer& hud, const Entry& e, ScreenRect& out) {
    const RectTransform* rt = e.graphic->gameObject().GetComponent<RectTransform>();
    if (!rt) return false;  // a screen element is placed by its RectTransform
    const Vector2 screen{static_cast<float>(hud.width()), static_cast<float>(hud.height())};
    const ::Rect r = rt->GetScreenRect(screen);
    // Flips to y down: on a screen 1000 high, a rectangle at y 100 with height 50 gets its top at
    // 850.
    out = {r.x, screen.y - (r.y + r.height), r.width, r.height};
    out.textScale = e.canvas ? e.canvas->ScaleFactor(screen) : 1.0f;
    const ::Rect layout = rt->GetLayoutRect(screen);
    // Text follows any stretch of the drawn rectangle over its layout: canvas scale 2 with 60
    // drawn over 40 laid out gives 3. A layout without height keeps the canvas scale and avoids
    // dividing by zero.
    if (layout.height > 0.0f) out.textScale *= r.height / layout.height;
    return true;
}

void UiDrawer::DrawScreen(HudRenderer& hud, const Entry& e) const {
    ScreenRect r;
    if (!PlaceOnScreen(hud, e, r)) return;
    // A graphic that is neither image nor text draws nothing, yet its rectangle can still keep
    // labels away.
    if (auto* img = dynamic_cast<const Image*>(e.graphic)) DrawImage(hud, r.x, r.y, r.w, r.h, *img);
    else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) DrawTextBlock(hud, r.x, r.y, r.w, r.h, *txt, txt->fontSize * r.textScale);
}

// Returns false, leaving `out` untouched, when the label's point is behind the eye.
bool UiDrawer::PlaceLabel(const HudRenderer& hud, const Entry& e, const RenderView& view, ScreenRect& out) {
    float px = 0, py = 0;
    if (!view.WorldToScreen(e.label->transform().position(), px, py)) return false;
    const Vector2 screen{static_cast<float>(hud.width()), static_cast<float>(hud.height())};
    // Label pixels scale with the screen as a canvas authored for a phone would.
    const float scale = e.canvas && !e.canvas->worldSpace ? e.canvas->ScaleFactor(screen) : Canvas{}.ScaleFactor(screen);
    const Transform& t = e.graphic->transform();
    // Drawn at its canvas pixels times its scale next to the label's target, whatever the target's
    // own: a badge popping in grows, a pad's sign shrinking away takes its caption along.
    const Transform* base = e.label->target ? e.label->target : &e.label->transform();
    const float baseScale = base->lossyScale().x;
    // A graphic of scale 1.5 on a target of scale 3 gets 0.5. Only x is compared, so the result is
    // uniform; a zero target scale falls back to 1.
    const float local = baseScale != 0.0f ? t.lossyScale().x / baseScale : 1.0f;
    const RectTransform* rt = e.graphic->gameObject().GetComponent<RectTransform>();
    Vector2 size = rt ? rt->sizeDelta : Vector2{100, 100};
    Vector2 offset = rt ? rt->anchoredPosition : Vector2{};
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    out.w = size.x * scale * local;
    out.h = size.y * scale * local;
    // The offset is scaled by the screen but not by `local`, so a growing badge swells around its
    // pivot without drifting.
    out.x = px + offset.x * scale - pivot.x * out.w;
    // Offset and pivot count upwards: py 300, offset 10, scale 2, pivot 0 and height 40 put the
    // top at 240 and the bottom at 280.
    out.y = py - offset.y * scale - (1.0f - pivot.y) * out.h;
    out.textScale = scale * local;
    return true;
}

// Rectangles that merely touch along an edge do not count as overlapping.
bool UiDrawer::CoversHud(const ScreenRect& r) const {
    for (const ScreenRect& h : hudRects_)
        if (r.x < h.x + h.w && h.x < r.x + r.w && r.y < h.y + h.h && h.y < r.y + r.h) return true;
    return false;
}

void UiDrawer::DrawLabel(HudRenderer& hud, const Entry& e, const RenderView& view) {
    const float alpha = e.label->DistanceFade((e.label->transform().position() - view.eye).magnitude());
    if (alpha <= 0.0f) return;
    ScreenRect r;
    // The test is made for each graphic by itself, so one part of a label may be left out while
    // another still shows.
    if (!PlaceLabel(hud, e, view, r) || CoversHud(r)) return;
    if (auto* img = dynamic_cast<const Image*>(e.graphic)) DrawImage(hud, r.x, r.y, r.w, r.h, *img, alpha);
    else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) {
        DrawTextBlock(hud, r.x, r.y, r.w, r.h, *txt, txt->fontSize * r.textScale, alpha);
        // Records only texts that got past the fade, the eye and the overlap tests, with the
        // rectangle and size they were drawn at.
        shownTexts_.push_back({txt, r.x, r.y, r.w, r.h, txt->fontSize * r.textScale});
    }
}

void UiDrawer::DrawWorldPlane(HudRenderer& hud, const Entry& e, const RenderView& view) const {
    // Local canvas units (x right, y down after the flip) through the object's pose to clip space.
    glm::mat4 flip(1.0f);
    flip[1][1] = -1.0f;
    // Read from right to left: flip y, apply the object's pose, then project. Sizes and font size
    // below stay in canvas units because the pose carries the scale.
    hud.SetPlacement(view.viewProjection() * WorldMatrix(e.graphic->transform()) * flip);
    const RectTransform* rt = e.graphic->gameObject().GetComponent<RectTransform>();
    Vector2 size = rt ? rt->sizeDelta : Vector2{1, 1};
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // Puts the pivot on the object's origin: a 2 by 1 box with a centred pivot starts at (-1,
    // -0.5).
    const float x = -pivot.x * size.x, y = -(1.0f - pivot.y) * size.y;
    if (auto* img = dynamic_cast<const Image*>(e.graphic)) DrawImage(hud, x, y, size.x, size.y, *img);
    else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) DrawTextBlock(hud, x, y, size.x, size.y, *txt, txt->fontSize);
}

void UiDrawer::DrawJoystick(const World& world, HudRenderer& hud) {
    // A press that steers nothing (the autopilot or a script has the stick) shows no stick.
    const Joystick* stick = world.FindFirst<Joystick>();
    if (!stick || !stick->pressSteers()) return;
    const float h = static_cast<float>(hud.height());
    const float r = stick->currentRadius();
    const Vector2 o = stick->ShownOrigin(r * kJoystickRing), k = stick->knob();
    const float bx = o.x, by = h - o.y;  // input pixels run from the bottom
    // Drawn back to front: a faint base, its rim over the outer 8% of the radius, then the knob on
    // top.
    hud.Disc(bx, by, r * kJoystickRing, {1, 1, 1, 0.22f});
    hud.Disc(bx, by, r * kJoystickRing, {1, 1, 1, 0.75f}, 0.92f);
    // The knob is an offset from the origin with y up, hence the minus.
    hud.Disc(bx + k.x, by - k.y, r * 0.45f, {1, 1, 1, 0.9f});
}
