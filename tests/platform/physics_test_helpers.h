/*
 * Builds single-collider objects and turns their contact callbacks into strings that tests can
 * compare. The builders attach a ContactLog only when given a vector; several objects may share
 * one, which then holds their lines in the order the callbacks ran.
 */
#pragma once
// Small scene builders and a contact recorder shared by the physics tests.
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "support/frames.h"

namespace physics_test {

/// Writes every contact callback of its object as "<object>:<event>:<other object>".
class ContactLog : public Component {
public:
    // Not owned: the vector must stay alive for as long as callbacks can arrive. While this is
    // null, nothing is recorded.
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(Collider& other) override { Add("hit", other); }
    void OnCollisionExit(Collider& other) override { Add("part", other); }

private:
    void Add(const char* what, Collider& other) {
        if (out) out->push_back(gameObject().name + ":" + what + ":" + other.gameObject().name);
    }
};

inline constexpr float kStep = World::kFixedStep;

inline SceneObject& MakeSphere(World& w, const std::string& name, Vector3 at, float radius, bool trigger,
                               bool body, bool kinematic, std::vector<std::string>* log = nullptr,
                               Transform* parent = nullptr) {
    SceneObject& o = w.CreateObject(name, parent);
    o.transform().SetPosition(at);
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    // Without a body the collider is static, and the kinematic argument has no effect.
    if (body) o.AddComponent<Rigidbody>().isKinematic = kinematic;
    if (log) o.AddComponent<ContactLog>().out = log;
    return o;
}

// Adds no Rigidbody, so the box is static. The size is the full edge length: 1 wide at x = 2 spans
// 1.5 to 2.5.
inline SceneObject& MakeBox(World& w, const std::string& name, Vector3 at, Vector3 size, bool trigger,
                            std::vector<std::string>* log = nullptr) {
    SceneObject& o = w.CreateObject(name);
    o.transform().SetPosition(at);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    if (log) o.AddComponent<ContactLog>().out = log;
    return o;
}

inline int CountOf(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    // Only whole lines match, and each match adds 1.
    for (const auto& l : log) n += l == line;
    return n;
}

}  // namespace physics_test
