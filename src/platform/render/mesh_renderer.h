#pragma once
// Draws one built-in shape at its object's transform. The renderer reads these each frame; a
// renderer is drawn only while it is enabled and its object is active in the hierarchy.
//
// Materials: a renderer may share a material with others
// (sharedMaterial: changing it changes every renderer that uses it), and material() gives this
// renderer its own instance, copied from the shared one on first use, so that changing it touches
// this renderer only.
#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh_shape.h"
#include "platform/scene/component.h"

class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box;

    /// This renderer's own material (made on first call from the shared one, or the default look).
    Material& material();
    /// Gives this renderer its own copy of `m`; later changes to `m` do not reach it.
    void SetMaterial(const Material& m);

    /// The material shared with other renderers; null when none was set.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    /// Shares `m` (drops this renderer's own instance, as assigning a shared material does).
    void SetSharedMaterial(std::shared_ptr<Material> m);

    /// True once material() or SetMaterial gave this renderer its own instance.
    bool hasOwnMaterial() const { return hasOwn_; }
    /// The look that is drawn: the own instance, else the shared material, else the default.
    const Material& drawnMaterial() const;

    /// Shorthand for the drawn colour (reading it makes no instance).
    Color color() const { return drawnMaterial().color; }

private:
    std::shared_ptr<Material> shared_;
    Material own_;
    bool hasOwn_ = false;
};
