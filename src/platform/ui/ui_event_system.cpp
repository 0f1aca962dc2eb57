#include "platform/ui/ui_event_system.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {
// An enabled button catches presses even without a graphic, or with raycastTarget off.
bool CatchesPresses(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get())) return true;
    }
    return false;
}

struct Hit {
    SceneObject* object = nullptr;
    int sortingOrder = 0;
};

void Visit(SceneObject& o, Vector2 p, Vector2 screen, Hit& best) {
    // An inactive or destroyed object hides its whole subtree. Failing the tests below skips just
    // the object itself, so a child that reaches outside its parent can still be hit.
    if (!o.activeInHierarchy() || o.destroyed()) return;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (rt && rt->isActiveAndEnabled() && rt->IsScreenSpace() && CatchesPresses(o) && rt->GetScreenRect(screen).Contains(p)) {
        const Canvas* canvas = Canvas::Of(o);
        const int order = canvas ? canvas->sortingOrder : 0;
        if (!best.object || order >= best.sortingOrder) best = {&o, order};  // later in scene order is on top
    }
    for (Transform* child : o.transform().children()) Visit(child->gameObject(), p, screen, best);
}
}  // namespace

SceneObject* UIEventSystem::TopElementAt(Vector2 p) const {
    const Input& in = world().input();
    const Vector2 screen{static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
    Hit best;
    for (Transform* root : world().roots()) Visit(root->gameObject(), p, screen, best);
    return best.object;
}

Button* UIEventSystem::ButtonAt(Vector2 p) const {
    SceneObject* top = TopElementAt(p);
    // A label inside a button leads to that button, while a graphic with no button above it gives
    // nullptr and so blocks buttons lying beneath it.
    return top ? top->GetComponentInParent<Button>() : nullptr;
}

void UIEventSystem::OnEnable() { world().input().SetPointerFilter(this); }

void UIEventSystem::OnDisable() {
    // Leaves a filter that someone else has set since.
    if (world().input().pointerFilter() == this) world().input().SetPointerFilter(nullptr);
    pressed_ = nullptr;
}

void UIEventSystem::Press(Vector2 at) { pressed_ = ButtonAt(at); }

void UIEventSystem::Release(Vector2 at) {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (b && ButtonAt(at) == b) Clicked(*b);
}

void UIEventSystem::Clicked(Button& button) {
    if (!button.Click()) return;
    if (clickedFrame_ != world().frameCount()) clicked_.clear();
    clickedFrame_ = world().frameCount();
    clicked_.push_back(button.gameObject().name);
}

void UIEventSystem::QueueTap(std::string name) { taps_.push_back(std::move(name)); }

void UIEventSystem::Tap(const std::string& name) {
    for (Button* b : world().FindAll<Button>()) {
        const RectTransform* rt = b->gameObject().GetComponent<RectTransform>();
        if (b->gameObject().name != name || !b->IsInteractable() || !rt || !rt->IsScreenSpace()) continue;
        Clicked(*b);
        return;
    }
    Log::Warning("UI: there is no button named " + name + " to tap");
}

std::span<const std::string> UIEventSystem::ClickedIn(long long frame) const {
    if (frame != clickedFrame_) return {};
    return clicked_;
}

void UIEventSystem::Update() {
    const Input& in = world().input();
    const bool down = in.WasMousePressed(0), up = in.WasMouseReleased(0);
    if (up && down && in.IsMouseHeld(0)) {  // let go and pressed again within the frame
        Release(in.releasePosition(0));
        Press(in.pressPosition(0));
    } else {
        if (down) Press(in.pressPosition(0));
        if (up) Release(in.releasePosition(0));
    }
    // Taps come after the pointer's click: a frame has at most one of those, and a replay has none.
    for (const std::string& name : taps_) Tap(name);
    taps_.clear();
}
