/*
 * Flies a set of child shapes outward as a function of age alone. Awake caches the pieces, then
 * OnEnable rewinds the age and Update advances it. Both end in Place, which recomputes each piece
 * from scratch, so restarting needs no other reset.
 */
#include "platform/render/burst.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

void Burst::Awake() {
    pieces_.clear();
    pieces_.reserve(static_cast<size_t>(transform().childCount()));
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform* child = transform().GetChild(i);
        MeshRenderer* r = child->gameObject().GetComponent<MeshRenderer>();
        if (!r) continue;
        Vector3 flat = child->localPosition();
        flat.y = 0.0f;
        const float length = flat.magnitude();
        // Direction and alpha must be captured before the first Place, which overwrites both
        // sources.
        pieces_.push_back({r, length > 0.0f ? flat / length : Vector3::zero(), r->material().color.a});
    }
}

void Burst::OnEnable() {
    age_ = 0.0f;
    Place();
}

void Burst::Update() {
    age_ += Time::deltaTime();
    Place();
}

void Burst::Place() {
    // A duration of zero or less goes straight to the end state, fully faded.
    const float u = duration > 0.0f ? std::clamp(age_ / duration, 0.0f, 1.0f) : 1.0f;
    const float out = 1.0f - (1.0f - u) * (1.0f - u);  // fast at first, settling
    // At u = 2/3 this equals rise; at u = 1 it is 0.75 of it.
    const float up = rise * 4.0f * u * (1.0f - u * 0.75f) / 1.3333334f;  // peaks at two thirds, sinks a little
    const float size = pieceSize * (1.0f - 0.5f * u);
    const float fade = 1.0f - u * u;
    for (const Piece& p : pieces_) {
        Transform& t = p.renderer->transform();
        t.SetLocalPosition(p.direction * (spread * out) + Vector3(0, up, 0));
        t.SetLocalScale(Vector3(size, size, size));
        p.renderer->material().color.a = p.alpha * fade;
    }
}
