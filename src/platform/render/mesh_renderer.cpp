/*
 * Resolves a renderer's material, with hasOwn_ deciding whether its own instance outranks the
 * shared one and the white default.
 */
#include "platform/render/mesh_renderer.h"

namespace {
const Material& DefaultMaterial() {
    static const Material m{"Default", Color::white()};
    return m;
}
}  // namespace

Material& MeshRenderer::material() {
    if (!hasOwn_) {
        own_ = shared_ ? *shared_ : DefaultMaterial();
        hasOwn_ = true;
    }
    return own_;
}

void MeshRenderer::SetMaterial(const Material& m) {
    own_ = m;
    hasOwn_ = true;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    shared_ = std::move(m);
    // own_ keeps its old value, but the next material() call overwrites it.
    hasOwn_ = false;
}

const Material& MeshRenderer::drawnMaterial() const {
    if (hasOwn_) return own_;
    if (shared_) return *shared_;
    return DefaultMaterial();
}
