#include "platform/render/shape_meshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {
constexpr float kPi = 3.14159265358979f;

// Appends triangles with the current tint and paint; a placement matrix lets parts be built at
// the origin and then moved where the composite wants them.
class MeshBuilder {
public:
    explicit MeshBuilder(ShapeMesh& mesh) : mesh_(mesh) {}

    void Tint(float r, float g, float b) { tint_ = {r, g, b}; }
    void Paint(float r, float g, float b, float weight = 1.0f) { paint_ = {r, g, b, weight}; }
    void Plain() {
        tint_ = {1, 1, 1};
        paint_ = {0, 0, 0, 0};
    }
    /// Later vertices belong to a limb turning about (pivotY, pivotZ) by `swing` of the stride, or
    /// to a body part that takes `breath` of the breathing (see ShapeVertex).
    void Rig(float pivotY, float pivotZ, float swing, float breath) { rig_ = {pivotY, pivotZ, swing, breath}; }
    void Still() { rig_ = {0, 0, 0, 0}; }
    void Place(const glm::mat4& m) { place_ = m; }
    void ResetPlace() { place_ = glm::mat4(1.0f); }

    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        for (glm::vec3 p : {a, b, c}) {
            glm::vec3 q = glm::vec3(place_ * glm::vec4(p, 1.0f));
            mesh_.vertices.push_back({q.x, q.y, q.z, {tint_[0], tint_[1], tint_[2]}, {paint_[0], paint_[1], paint_[2], paint_[3]},
                                      {rig_[0], rig_[1], rig_[2], rig_[3]}});
        }
    }
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }

    /// Axis-aligned box from its centre and half extents.
    void Box(glm::vec3 c, glm::vec3 h) {
        glm::vec3 p[8];
        for (int i = 0; i < 8; ++i)
            p[i] = c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        Quad(p[0], p[2], p[3], p[1]);  // -z
        Quad(p[4], p[5], p[7], p[6]);  // +z
        Quad(p[0], p[4], p[6], p[2]);  // -x
        Quad(p[1], p[3], p[7], p[5]);  // +x
        Quad(p[0], p[1], p[5], p[4]);  // -y
        Quad(p[2], p[6], p[7], p[3]);  // +y
    }

    /// A frustum along y: radius r0 at y0, r1 at y1 (r1 = 0 makes a cone), with caps.
    void Frustum(glm::vec3 base, float r0, float r1, float height, int sides, bool caps = true) {
        for (int i = 0; i < sides; ++i) {
            float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
            glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
            glm::vec3 top(0, height, 0);
            glm::vec3 b0 = base + d0 * r0, b1 = base + d1 * r0;
            glm::vec3 t0 = base + top + d0 * r1, t1 = base + top + d1 * r1;
            if (r1 > 0.0f)
                Quad(b0, t0, t1, b1);
            else
                Tri(b0, base + top, b1);
            if (caps) {
                Tri(base, b0, b1);
                if (r1 > 0.0f) Tri(base + top, t1, t0);
            }
        }
    }

    /// A low-poly ellipsoid: an icosahedron subdivided once and pushed onto the surface.
    void Ellipsoid(glm::vec3 c, glm::vec3 radii, int subdivisions = 1, float jitter = 0.0f, unsigned seed = 1) {
        std::vector<glm::vec3> tris = IcoTriangles(subdivisions);
        for (glm::vec3& v : tris) {
            float k = 1.0f;
            if (jitter > 0.0f) k += jitter * Hash(v, seed);
            v = c + v * radii * k;
        }
        for (size_t i = 0; i + 2 < tris.size(); i += 3) Tri(tris[i], tris[i + 1], tris[i + 2]);
    }

private:
    static float Hash(glm::vec3 v, unsigned seed) {
        // Same position, same offset: shared corners of neighbouring faces stay joined.
        int xi = static_cast<int>(std::lround(v.x * 1000)), yi = static_cast<int>(std::lround(v.y * 1000)),
            zi = static_cast<int>(std::lround(v.z * 1000));
        unsigned h = seed * 2654435761u ^ static_cast<unsigned>(xi) * 73856093u ^ static_cast<unsigned>(yi) * 19349663u ^
                     static_cast<unsigned>(zi) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
    }

    static std::vector<glm::vec3> IcoTriangles(int subdivisions) {
        const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
        std::array<glm::vec3, 12> v = {glm::vec3(-1, t, 0), {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                       {0, -1, -t},         {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
        const int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
        std::vector<glm::vec3> tris;
        for (auto& tri : f)
            for (int k = 0; k < 3; ++k) tris.push_back(glm::normalize(v[static_cast<size_t>(tri[k])]));
        for (int s = 0; s < subdivisions; ++s) {
            std::vector<glm::vec3> next;
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                glm::vec3 a = tris[i], b = tris[i + 1], c = tris[i + 2];
                glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
                for (glm::vec3 p : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) next.push_back(p);
            }
            tris.swap(next);
        }
        return tris;
    }

    ShapeMesh& mesh_;
    std::array<float, 3> tint_{1, 1, 1};
    std::array<float, 4> paint_{0, 0, 0, 0};
    std::array<float, 4> rig_{0, 0, 0, 0};
    glm::mat4 place_{1.0f};
};

void BuildBox(MeshBuilder& b) { b.Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}); }

void BuildSphere(MeshBuilder& b) { b.Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}); }

void BuildCylinder(MeshBuilder& b) { b.Frustum({0, -1, 0}, 0.5f, 0.5f, 2.0f, 16); }

void BuildCone(MeshBuilder& b) { b.Frustum({0, 0, 0}, 0.5f, 0.0f, 1.0f, 16); }

void BuildCapsule(MeshBuilder& b) {
    const int sides = 12, rings = 3;
    b.Frustum({0, -0.5f, 0}, 0.5f, 0.5f, 1.0f, sides, false);
    // Two hemispheres made of rings, so the capsule reads as one smooth-ish pill.
    for (int half = 0; half < 2; ++half) {
        float sign = half == 0 ? 1.0f : -1.0f;
        for (int r = 0; r < rings; ++r) {
            float p0 = (kPi / 2) * r / rings, p1 = (kPi / 2) * (r + 1) / rings;
            float y0 = 0.5f * std::sin(p0), y1 = 0.5f * std::sin(p1);
            float r0 = 0.5f * std::cos(p0), r1 = 0.5f * std::cos(p1);
            for (int i = 0; i < sides; ++i) {
                float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
                glm::vec3 c(0, 0.5f * sign, 0);
                glm::vec3 q0 = c + glm::vec3(std::cos(a0) * r0, sign * y0, std::sin(a0) * r0);
                glm::vec3 q1 = c + glm::vec3(std::cos(a1) * r0, sign * y0, std::sin(a1) * r0);
                glm::vec3 q2 = c + glm::vec3(std::cos(a1) * r1, sign * y1, std::sin(a1) * r1);
                glm::vec3 q3 = c + glm::vec3(std::cos(a0) * r1, sign * y1, std::sin(a0) * r1);
                if (r1 > 1e-4f)
                    b.Quad(q0, q3, q2, q1);
                else
                    b.Tri(q0, q3, q1);
            }
        }
    }
}

void BuildPlane(MeshBuilder& b) { b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}); }

void BuildFish(MeshBuilder& b) {
    // Body: lighter below the middle line, so the fish reads from above and from the side.
    b.Plain();
    b.Ellipsoid({0, 0.04f, 0.1f}, {0.15f, 0.2f, 0.4f});
    b.Tint(1.25f, 1.25f, 1.2f);
    b.Ellipsoid({0, -0.05f, 0.1f}, {0.13f, 0.14f, 0.33f});
    // Tail fin and a small fin on the back.
    b.Tint(0.8f, 0.8f, 0.85f);
    b.Tri({0, 0.02f, -0.26f}, {0, 0.26f, -0.5f}, {0, -0.2f, -0.5f});
    b.Tri({0, 0.2f, 0.12f}, {0, 0.34f, -0.06f}, {0, 0.18f, -0.14f});
    // Eyes: white with a dark pupil, one on each side.
    for (float side : {-1.0f, 1.0f}) {
        b.Paint(1, 1, 1);
        b.Box({side * 0.11f, 0.08f, 0.32f}, {0.035f, 0.05f, 0.05f});
        b.Paint(0.08f, 0.1f, 0.16f);
        b.Box({side * 0.135f, 0.085f, 0.335f}, {0.02f, 0.03f, 0.03f});
    }
}

void BuildBoatHull(MeshBuilder& b) {
    // A pointed hull, narrower at the keel, with a wooden deck, a white rim and a little bench.
    const float hw = 0.25f, kw = 0.14f, top = 0.3f, keel = 0.0f;
    const float stern = -0.5f, shoulder = 0.2f, bow = 0.5f;
    glm::vec3 sT[2] = {{-hw, top, stern}, {hw, top, stern}}, sB[2] = {{-kw, keel, stern + 0.04f}, {kw, keel, stern + 0.04f}};
    glm::vec3 mT[2] = {{-hw, top, shoulder}, {hw, top, shoulder}}, mB[2] = {{-kw, keel, shoulder}, {kw, keel, shoulder}};
    glm::vec3 bowT(0, top + 0.06f, bow), bowB(0, keel + 0.06f, bow - 0.1f);
    b.Plain();
    for (int s = 0; s < 2; ++s) {
        b.Quad(sT[s], mT[s], mB[s], sB[s]);       // side
        b.Quad(mT[s], bowT, bowB, mB[s]);         // bow flank
    }
    b.Quad(sT[0], sT[1], sB[1], sB[0]);           // transom
    b.Tint(0.7f, 0.7f, 0.75f);
    b.Quad(sB[0], sB[1], mB[1], mB[0]);           // bottom
    b.Tri(mB[0], mB[1], bowB);
    // Deck, just below the rim.
    const float deck = top - 0.05f;
    b.Paint(0.86f, 0.64f, 0.4f);
    b.Quad({-hw + 0.02f, deck, stern + 0.02f}, {-hw + 0.02f, deck, shoulder}, {hw - 0.02f, deck, shoulder}, {hw - 0.02f, deck, stern + 0.02f});
    b.Tri({-hw + 0.02f, deck, shoulder}, {0, deck, bow - 0.04f}, {hw - 0.02f, deck, shoulder});
    // White rim along both sides.
    b.Paint(0.98f, 0.98f, 0.96f);
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (hw - 0.01f), top + 0.01f, (stern + shoulder) / 2}, {0.02f, 0.02f, (shoulder - stern) / 2});
    }
    b.Box({0, top + 0.01f, stern + 0.01f}, {hw, 0.02f, 0.02f});
    // Bench across the middle.
    b.Paint(0.7f, 0.48f, 0.28f);
    b.Box({0, deck + 0.05f, -0.1f}, {hw - 0.03f, 0.02f, 0.06f});
}

void BuildCharacter(MeshBuilder& b) {
    // A chibi deckhand: the material colours the shirt. Legs swing from the hips, arms the
    // other way from the shoulders, and the body above the hips breathes.
    constexpr float kHip = 0.26f, kShoulder = 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        b.Rig(kHip, 0, side, 0);
        b.Paint(0.2f, 0.3f, 0.55f);  // trouser leg
        b.Box({side * 0.08f, 0.13f, 0}, {0.065f, 0.13f, 0.075f});
        b.Paint(0.25f, 0.18f, 0.14f);  // shoe
        b.Box({side * 0.08f, 0.025f, 0.02f}, {0.07f, 0.025f, 0.1f});
        b.Rig(kShoulder, 0, -0.8f * side, 0);
        b.Plain();  // sleeve
        b.Box({side * 0.215f, 0.4f, 0}, {0.045f, 0.12f, 0.05f});
        b.Paint(1.0f, 0.8f, 0.64f);  // hand
        b.Box({side * 0.215f, 0.25f, 0}, {0.04f, 0.035f, 0.04f});
    }
    b.Rig(kHip, 0, 0, 1);
    b.Plain();  // shirt
    b.Box({0, 0.39f, 0}, {0.17f, 0.14f, 0.11f});
    b.Paint(1.0f, 0.8f, 0.64f);  // head
    b.Ellipsoid({0, 0.7f, 0}, {0.19f, 0.18f, 0.18f});
    // The face: eyes with a glint, rosy cheeks and a small smile.
    for (float side : {-1.0f, 1.0f}) {
        b.Paint(0.1f, 0.1f, 0.14f);
        b.Box({side * 0.07f, 0.72f, 0.165f}, {0.022f, 0.032f, 0.02f});
        b.Paint(1, 1, 1);
        b.Box({side * 0.07f + 0.008f, 0.735f, 0.184f}, {0.007f, 0.009f, 0.003f});
        b.Paint(0.98f, 0.55f, 0.55f);
        b.Box({side * 0.115f, 0.665f, 0.145f}, {0.03f, 0.016f, 0.02f});
    }
    b.Paint(0.62f, 0.22f, 0.22f);
    b.Box({0, 0.635f, 0.172f}, {0.038f, 0.011f, 0.014f});
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.045f, 0.645f, 0.168f}, {0.01f, 0.01f, 0.014f});  // corners up
    b.Paint(0.14f, 0.17f, 0.3f);  // a dark cap, so he stands out from above
    b.Ellipsoid({0, 0.79f, -0.01f}, {0.2f, 0.11f, 0.2f});
    b.Box({0, 0.8f, 0.17f}, {0.14f, 0.015f, 0.08f});
    b.Still();
}

void BuildAnimal(MeshBuilder& b) {
    // A round four-legged pet; the material colours the fur, the muzzle is lighter. It trots:
    // diagonal legs swing together, and the body breathes.
    constexpr float kLegTop = 0.22f;
    b.Plain();
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const float z = -0.05f + sz * 0.18f;
            b.Rig(kLegTop, z, sx * sz, 0);
            b.Box({sx * 0.12f, 0.11f, z}, {0.05f, 0.11f, 0.05f});
        }
    b.Rig(kLegTop, 0, 0, 1);
    b.Ellipsoid({0, 0.38f, -0.05f}, {0.22f, 0.2f, 0.32f});
    b.Ellipsoid({0, 0.6f, 0.26f}, {0.19f, 0.17f, 0.17f});
    for (float side : {-1.0f, 1.0f}) b.Frustum({side * 0.11f, 0.72f, 0.24f}, 0.06f, 0.0f, 0.13f, 4, false);
    b.Tint(0.75f, 0.75f, 0.75f);  // tail
    b.Place(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.45f, -0.36f)), -0.9f, glm::vec3(1, 0, 0)));
    b.Frustum({0, 0, 0}, 0.05f, 0.02f, 0.22f, 5);
    b.ResetPlace();
    b.Paint(1.0f, 0.95f, 0.88f, 0.6f);  // muzzle
    b.Ellipsoid({0, 0.56f, 0.39f}, {0.09f, 0.07f, 0.06f}, 0);
    b.Paint(0.08f, 0.08f, 0.1f);  // eyes and nose
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.08f, 0.64f, 0.41f}, {0.022f, 0.03f, 0.02f});
    b.Box({0, 0.58f, 0.45f}, {0.025f, 0.02f, 0.015f});
    b.Still();
}

void BuildTree(MeshBuilder& b) {
    b.Paint(0.55f, 0.36f, 0.22f);
    b.Frustum({0, 0, 0}, 0.08f, 0.06f, 0.35f, 6);
    b.Plain();
    b.Frustum({0, 0.25f, 0}, 0.36f, 0.0f, 0.45f, 8);
    b.Tint(1.1f, 1.1f, 1.05f);
    b.Frustum({0, 0.45f, 0}, 0.29f, 0.0f, 0.38f, 8);
    b.Tint(1.2f, 1.2f, 1.1f);
    b.Frustum({0, 0.63f, 0}, 0.2f, 0.0f, 0.37f, 8);
}

void BuildRock(MeshBuilder& b) { b.Ellipsoid({0, 0.22f, 0}, {0.5f, 0.36f, 0.45f}, 1, 0.16f, 7); }

void BuildCrate(MeshBuilder& b) {
    b.Plain();
    b.Box({0, 0.5f, 0}, {0.47f, 0.47f, 0.47f});
    // Darker boards framing each face.
    b.Tint(0.72f, 0.68f, 0.64f);
    const float e = 0.5f, t = 0.06f;
    for (float sy : {-1.0f, 1.0f}) {
        for (float sx : {-1.0f, 1.0f}) b.Box({sx * (e - t), 0.5f + sy * (e - t), 0}, {t, t, e});
        for (float sz : {-1.0f, 1.0f}) b.Box({0, 0.5f + sy * (e - t), sz * (e - t)}, {e, t, t});
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Box({sx * (e - t), 0.5f, sz * (e - t)}, {t, e, t});
}

void ComputeBounds(ShapeMesh& m) {
    if (m.vertices.empty()) return;
    for (int k = 0; k < 3; ++k) {
        m.minBounds[k] = 1e30f;
        m.maxBounds[k] = -1e30f;
    }
    for (const ShapeVertex& v : m.vertices) {
        const float p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) {
            m.minBounds[k] = std::min(m.minBounds[k], p[k]);
            m.maxBounds[k] = std::max(m.maxBounds[k], p[k]);
        }
    }
}

// Lifts a mesh whose jittered underside dips below its feet back onto y = 0.
void RestOnGround(ShapeMesh& m) {
    float lowest = 0.0f;
    for (const ShapeVertex& v : m.vertices) lowest = std::min(lowest, v.y);
    for (ShapeVertex& v : m.vertices) v.y -= lowest;
}

ShapeMesh Build(MeshShape shape) {
    ShapeMesh mesh;
    MeshBuilder b(mesh);
    switch (shape) {
        case MeshShape::Box: BuildBox(b); break;
        case MeshShape::Sphere: BuildSphere(b); break;
        case MeshShape::Cylinder: BuildCylinder(b); break;
        case MeshShape::Cone: BuildCone(b); break;
        case MeshShape::Capsule: BuildCapsule(b); break;
        case MeshShape::Plane: BuildPlane(b); break;
        case MeshShape::Fish: BuildFish(b); break;
        case MeshShape::BoatHull: BuildBoatHull(b); break;
        case MeshShape::Character: BuildCharacter(b); break;
        case MeshShape::Animal: BuildAnimal(b); break;
        case MeshShape::Tree: BuildTree(b); break;
        case MeshShape::Rock:
            BuildRock(b);
            RestOnGround(mesh);
            break;
        case MeshShape::Crate: BuildCrate(b); break;
    }
    ComputeBounds(mesh);
    return mesh;
}
}  // namespace

const ShapeMesh& BuiltinShapeMesh(MeshShape shape) {
    static std::array<ShapeMesh, kMeshShapeCount> meshes;
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kMeshShapeCount; ++i) meshes[static_cast<size_t>(i)] = Build(static_cast<MeshShape>(i));
    });
    int i = std::clamp(static_cast<int>(shape), 0, kMeshShapeCount - 1);
    return meshes[static_cast<size_t>(i)];
}

ShapeMesh BuildWaterGrid(int cells) {
    cells = std::clamp(cells, 1, 512);
    ShapeMesh mesh;
    MeshBuilder b(mesh);
    const float step = 1.0f / static_cast<float>(cells);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            float x0 = -0.5f + x * step, z0 = -0.5f + z * step;
            b.Quad({x0, 0, z0}, {x0, 0, z0 + step}, {x0 + step, 0, z0 + step}, {x0 + step, 0, z0});
        }
    ComputeBounds(mesh);
    return mesh;
}
