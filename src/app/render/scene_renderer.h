#pragma once
// Draws one frame of the scene from RenderBatches: every shape kind is one instanced draw (its
// instances uploaded into a buffer kept from frame to frame), the water is one more, the decals
// (shadows, foam) one more, see-through shapes follow with blending. Flat shading comes from each
// face's screen-space slope, then one sun, a sky/ground ambient and distance fog. Needs a current
// GL context.
#include <array>
#include <cstddef>

#include "app/render/gl_api.h"
#include "app/render/render_view.h"
#include "platform/render/render_batches.h"

class SceneRenderer {
public:
    SceneRenderer();  // throws std::runtime_error when a shader does not build
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears to the sky colour and draws the batches into the bound framebuffer.
    /// Returns the number of draw calls made.
    int Draw(const RenderBatches& batches, const RenderView& view, float timeSeconds);

private:
    struct InstanceBuffer {
        GLuint vao = 0, vbo = 0;
        size_t capacityBytes = 0;
    };
    struct ShapeGpu {
        GLuint mesh = 0;
        GLsizei vertexCount = 0;
        InstanceBuffer opaque, transparent;
    };
    struct Uniforms {
        GLint viewProj, eye, lightDir, lightColor, ambientSky, ambientGround, fogColor, fog, time;
    };

    void MakeShapeVao(InstanceBuffer& b, GLuint mesh);
    static void Upload(InstanceBuffer& b, const void* data, size_t bytes);
    void SetFrameUniforms(GLuint program, const Uniforms& u, const RenderBatches& batches, const RenderView& view, float time);
    static Uniforms Locate(GLuint program);

    GLuint shapeProgram_ = 0, waterProgram_ = 0, decalProgram_ = 0;
    Uniforms shapeUniforms_{}, waterUniforms_{}, decalUniforms_{};
    std::array<ShapeGpu, kMeshShapeCount> shapes_{};
    GLuint waterMesh_ = 0;
    GLsizei waterVertexCount_ = 0;
    InstanceBuffer water_;
    InstanceBuffer decals_;
    GLsizei decalVertexCount_ = 0;
};
