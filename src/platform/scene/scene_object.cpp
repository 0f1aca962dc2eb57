/*
 * Tracks whether a scene object is active and carries that to its components and children. Adding
 * a component registers it with the world, then awakes it here or leaves that to the world's open
 * batch. Flag changes and reparenting meet in one recursive refresh, which runs callbacks only
 * where the resulting state differs from the old one.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/world.h"

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> owned, unsigned passes) {
    Component& c = *owned;
    c.object_ = this;
    components_.push_back(std::move(owned));
    // Must come before the check below: registering sets pendingAwake_ when a batch is open.
    world_->OnComponentAdded(c, passes);
    if (c.pendingAwake_) return;  // the world's batch awakes it
    if (activeInHierarchy_ && !destroyed_) {
        World::CurrentScope scope(*world_);
        c.awoken_ = true;
        c.Awake();
        if (!c.destroyed_ && c.enabled_ && activeInHierarchy_) c.SetLive(true);
    }
}

void SceneObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && !destroyed_ && (p ? p->gameObject().activeInHierarchy_ : true);
    // Switching off a child of an inactive parent goes from false to false, so no callback runs
    // and its subtree is not visited.
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        World::CurrentScope scope(*world_);
        // Index loops: a callback may add components or reparent children.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_ || c->pendingAwake_) continue;
            if (activeInHierarchy_ && !c->awoken_) {
                // Set before the call, so a refresh that Awake itself triggers does not awake the
                // component again.
                c->awoken_ = true;
                c->Awake();
                if (c->destroyed_) continue;
            }
            // Reads the flag anew, since Awake may have switched the object off.
            c->SetLive(activeInHierarchy_ && c->enabled_ && c->awoken_);
        }
    }
    if (!changed) return;
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void SceneObject::SendTriggerEnter(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->live_) components_[i]->OnTriggerEnter(other);
}
void SceneObject::SendTriggerExit(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->live_) components_[i]->OnTriggerExit(other);
}
void SceneObject::SendCollisionEnter(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->live_) components_[i]->OnCollisionEnter(other);
}
void SceneObject::SendCollisionExit(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->live_) components_[i]->OnCollisionExit(other);
}
