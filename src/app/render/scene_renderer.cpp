/*
 * Draws a frame's batches with instancing, one call per non-empty list. Meshes are uploaded once
 * at construction, while instance data is streamed again for each draw. Every vertex array ties a
 * fixed mesh to its own instance buffer, so a pass only uploads, binds and draws. Draw() runs
 * solid shapes, water, decals and see-through shapes in that order, because the blended passes
 * need the colour and depth of what lies beneath them.
 */
#include "app/render/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "app/render/scene_shaders.h"
#include "platform/render/shape_meshes.h"

namespace {
// The water grid is scaled to each surface; waves are computed in world space, so a bigger
// surface only gets coarser facets.
constexpr int kWaterCells = 96;

// The caller owns the returned buffer. GL copies the vertices, so `m` may be destroyed afterwards.
GLuint UploadMesh(const ShapeMesh& m) {
    GLuint vbo = 0;
    gl::GenBuffers(1, &vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(ShapeVertex)), m.vertices.data(),
                   GL_STATIC_DRAW);
    return vbo;
}

// The rig goes to location 9 for the shape program; the water program has its own use for it.
void MeshAttributes(GLuint mesh, bool rig) {
    // The caller must have bound the vertex array to fill. Each pointer remembers the mesh buffer
    // bound here, so binding an instance buffer afterwards does not disturb it.
    gl::BindBuffer(GL_ARRAY_BUFFER, mesh);
    const GLsizei stride = sizeof(ShapeVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, tint)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, paint)));
    if (rig) {
        gl::EnableVertexAttribArray(9);
        gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, rig)));
    }
}

// Per-instance vec4 attributes starting at `first`, taken from consecutive floats of a struct.
void InstanceAttributes(GLuint first, int vec4Count, GLsizei stride) {
    // Six vectors from location 3 take 3 to 8 and leave 9 free for the rig; the water's seven take
    // 3 to 9, which is why its mesh is set up without one. Each vector is 16 bytes, so the third
    // starts at byte 32 of the instance struct.
    for (int i = 0; i < vec4Count; ++i) {
        GLuint loc = first + static_cast<GLuint>(i);
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<size_t>(i) * 16));
        // Advances the attribute once per instance rather than once per vertex.
        gl::VertexAttribDivisor(loc, 1);
    }
}

void SetColor3(GLint loc, Color c) { gl::Uniform3f(loc, c.r, c.g, c.b); }
}  // namespace

SceneRenderer::SceneRenderer() {
    shapeProgram_ = gl::BuildProgram("shape", SceneShaders::kShapeVertex, SceneShaders::kShapeFragment);
    // The destructor does not run when a constructor throws, so the programs already built are
    // released here before the error is passed on.
    try {
        waterProgram_ = gl::BuildProgram("water", SceneShaders::kWaterVertex, SceneShaders::kWaterFragment);
        decalProgram_ = gl::BuildProgram("decal", SceneShaders::kDecalVertex, SceneShaders::kDecalFragment);
    } catch (...) {
        gl::DeleteProgram(shapeProgram_);
        if (waterProgram_) gl::DeleteProgram(waterProgram_);
        throw;
    }
    shapeUniforms_ = Locate(shapeProgram_);
    waterUniforms_ = Locate(waterProgram_);
    decalUniforms_ = Locate(decalProgram_);

    for (int i = 0; i < kMeshShapeCount; ++i) {
        // The loop index doubles as the MeshShape value and as the place in shapes_, so the shapes
        // must be numbered from 0 without gaps.
        const ShapeMesh& m = BuiltinShapeMesh(static_cast<MeshShape>(i));
        ShapeGpu& s = shapes_[static_cast<size_t>(i)];
        s.mesh = UploadMesh(m);
        s.vertexCount = static_cast<GLsizei>(m.vertices.size());
        // Solid and see-through instances of a shape share its mesh but not their instance buffer,
        // so the later pass does not overwrite the data of the earlier one within a frame.
        MakeShapeVao(s.opaque, s.mesh);
        MakeShapeVao(s.transparent, s.mesh);
    }

    // Decals are drawn on the unit square of the Plane shape.
    const ShapeGpu& plane = shapes_[static_cast<size_t>(MeshShape::Plane)];
    decalVertexCount_ = plane.vertexCount;
    gl::GenVertexArrays(1, &decals_.vao);
    gl::BindVertexArray(decals_.vao);
    // Only borrows the plane's mesh buffer, which stays owned by shapes_.
    MeshAttributes(plane.mesh, false);
    gl::GenBuffers(1, &decals_.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, decals_.vbo);
    InstanceAttributes(3, 6, sizeof(DecalInstance));  // four matrix columns, the colour, the shape
    gl::BindVertexArray(0);

    ShapeMesh grid = BuildWaterGrid(kWaterCells);
    waterMesh_ = UploadMesh(grid);
    waterVertexCount_ = static_cast<GLsizei>(grid.vertices.size());
    gl::GenVertexArrays(1, &water_.vao);
    gl::BindVertexArray(water_.vao);
    MeshAttributes(waterMesh_, false);
    gl::GenBuffers(1, &water_.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, water_.vbo);
    InstanceAttributes(3, 7, sizeof(WaterInstance));
    gl::BindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    // Releases the instance buffer and vertex array but not the mesh. For the decals that matters:
    // their mesh is the plane's and is deleted once, with the shapes.
    auto drop = [](InstanceBuffer& b) {
        gl::DeleteBuffers(1, &b.vbo);
        gl::DeleteVertexArrays(1, &b.vao);
    };
    for (ShapeGpu& s : shapes_) {
        drop(s.opaque);
        drop(s.transparent);
        gl::DeleteBuffers(1, &s.mesh);
    }
    drop(water_);
    drop(decals_);
    gl::DeleteBuffers(1, &waterMesh_);
    gl::DeleteProgram(shapeProgram_);
    gl::DeleteProgram(waterProgram_);
    gl::DeleteProgram(decalProgram_);
}

void SceneRenderer::MakeShapeVao(InstanceBuffer& b, GLuint mesh) {
    gl::GenVertexArrays(1, &b.vao);
    // The vertex array has to be bound first, since the attribute calls that follow are recorded
    // in it.
    gl::BindVertexArray(b.vao);
    MeshAttributes(mesh, true);
    gl::GenBuffers(1, &b.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    InstanceAttributes(3, 6, sizeof(ShapeInstance));  // four matrix columns, the colour, the pose
    gl::BindVertexArray(0);
}

void SceneRenderer::Upload(InstanceBuffer& b, const void* data, size_t bytes) {
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // A buffer of 1000 bytes asked for 1200 grows to 2000, and one asked for 5000 grows to 5000.
    // Growing discards the old contents, which does no harm because the whole list is written
    // next.
    if (bytes > b.capacityBytes) {
        // Grow geometrically so a scene that fills up settles after a few frames.
        b.capacityBytes = std::max(bytes, b.capacityBytes * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The values are matched to the fields of Uniforms by position, so the two orders must agree. A
// name the program does not use gives -1, which GL ignores when a uniform is set.
SceneRenderer::Uniforms SceneRenderer::Locate(GLuint p) {
    return {gl::GetUniformLocation(p, "uViewProj"),    gl::GetUniformLocation(p, "uEye"),
            gl::GetUniformLocation(p, "uLightDir"),    gl::GetUniformLocation(p, "uLightColor"),
            gl::GetUniformLocation(p, "uAmbientSky"),  gl::GetUniformLocation(p, "uAmbientGround"),
            gl::GetUniformLocation(p, "uFogColor"),    gl::GetUniformLocation(p, "uFog"),
            gl::GetUniformLocation(p, "uTime")};
}

void SceneRenderer::SetFrameUniforms(GLuint program, const Uniforms& u, const RenderBatches& batches, const RenderView& view,
                                     float time) {
    const RenderEnvironment& env = batches.environment();
    // Uniforms belong to a program and are written to the one in use, so this must come before the
    // calls below.
    gl::UseProgram(program);
    glm::mat4 vp = view.viewProjection();
    gl::UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    gl::Uniform3f(u.eye, view.eye.x, view.eye.y, view.eye.z);
    Vector3 l = batches.lightDirection();
    gl::Uniform3f(u.lightDir, l.x, l.y, l.z);
    SetColor3(u.lightColor, batches.lightColor());
    SetColor3(u.ambientSky, env.ambientSky);
    SetColor3(u.ambientGround, env.ambientGround);
    SetColor3(u.fogColor, env.fogColor);
    // Start, end and an on/off flag share one vector.
    gl::Uniform3f(u.fog, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
    if (u.time >= 0) gl::Uniform1f(u.time, time);
}

// Draws into whichever framebuffer is bound and returns the number of draw calls. Depth is left
// filled, so a later pass can test against the scene.
int SceneRenderer::Draw(const RenderBatches& batches, const RenderView& view, float timeSeconds) {
    int calls = 0;
    const Color sky = batches.environment().skyColor;
    gl::Viewport(0, 0, view.width, view.height);
    gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
    // Clearing obeys the depth mask; with writes off, the old depth values would survive the
    // clear.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    // Both sides of a triangle are drawn, whatever its winding.
    gl::Disable(GL_CULL_FACE);

    // Set even when no solid shape exists, because the see-through pass at the end reuses these
    // values without setting them again.
    SetFrameUniforms(shapeProgram_, shapeUniforms_, batches, view, timeSeconds);
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto& list = batches.opaque(static_cast<MeshShape>(i));
        if (list.empty()) continue;
        ShapeGpu& s = shapes_[static_cast<size_t>(i)];
        Upload(s.opaque, list.data(), list.size() * sizeof(ShapeInstance));
        gl::BindVertexArray(s.opaque.vao);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, static_cast<GLsizei>(list.size()));
        ++calls;
    }

    if (!batches.water().empty()) {
        SetFrameUniforms(waterProgram_, waterUniforms_, batches, view, timeSeconds);
        Upload(water_, batches.water().data(), batches.water().size() * sizeof(WaterInstance));
        gl::BindVertexArray(water_.vao);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, waterVertexCount_, static_cast<GLsizei>(batches.water().size()));
        ++calls;
    }

    // Shadows and foam lie on what was drawn: blended over it, hidden by what stands in front,
    // pulled a little towards the eye to win against the ground they lie on.
    if (!batches.decals().empty()) {
        // The decal program gets just the matrix, eye and fog here, not the light values that
        // SetFrameUniforms() would add.
        gl::UseProgram(decalProgram_);
        gl::UniformMatrix4fv(decalUniforms_.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
        gl::Uniform3f(decalUniforms_.eye, view.eye.x, view.eye.y, view.eye.z);
        const RenderEnvironment& env = batches.environment();
        gl::Uniform3f(decalUniforms_.fog, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Decals are tested against depth but do not write it, so overlapping ones blend instead
        // of cutting each other off.
        gl::DepthMask(GL_FALSE);
        gl::Enable(GL_POLYGON_OFFSET_FILL);
        gl::PolygonOffset(-1.0f, -4.0f);
        Upload(decals_, batches.decals().data(), batches.decals().size() * sizeof(DecalInstance));
        gl::BindVertexArray(decals_.vao);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, decalVertexCount_, static_cast<GLsizei>(batches.decals().size()));
        // Offset, blending and the depth mask go back to the solid-pass state before the next
        // pass.
        gl::Disable(GL_POLYGON_OFFSET_FILL);
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
        ++calls;
    }

    // See-through shapes last, over everything solid, without hiding each other.
    bool blending = false;
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto& list = batches.transparent(static_cast<MeshShape>(i));
        if (list.empty()) continue;
        // The state is switched at the first non-empty list, so a frame without see-through shapes
        // skips it. The program must be selected again, as water or decals may have replaced it.
        if (!blending) {
            blending = true;
            gl::UseProgram(shapeProgram_);
            gl::Enable(GL_BLEND);
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl::DepthMask(GL_FALSE);
        }
        ShapeGpu& s = shapes_[static_cast<size_t>(i)];
        Upload(s.transparent, list.data(), list.size() * sizeof(ShapeInstance));
        gl::BindVertexArray(s.transparent.vao);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, static_cast<GLsizei>(list.size()));
        ++calls;
    }
    // Runs whether or not the pass above drew anything, so the state on return does not depend on
    // the scene's contents.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
    return calls;
}
