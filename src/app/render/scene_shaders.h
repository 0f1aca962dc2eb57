/*
 * GLSL source for three programs, held as string constants: shapes, water and decals, each a
 * vertex and a fragment body. Every vertex body places its instance with iModel, passes the world
 * position on and leaves colour to its fragment body, where shapes and water paste in the shared
 * lighting text and decals do only their own fade. Attribute locations are a contract with the
 * code that sets up the vertex arrays: position is 0, iModel is a mat4 and so fills 3 to 6, colour
 * is 7, and 8 and 9 differ by program.
 */
#pragma once
// Shader bodies of the scene (the #version line is prepended where they are built).
namespace SceneShaders {

// Lighting shared by shapes and water: facet normal from the screen-space slope (turned to face
// the eye, so open or thin parts light from either side), one sun, a sky/ground ambient, fog.
#define TIDEPAWS_SCENE_LIGHTING                                                                 \
    "uniform vec3 uEye;\n"                                                                      \
    "uniform vec3 uLightDir;\n"                                                                 \
    "uniform vec3 uLightColor;\n"                                                               \
    "uniform vec3 uAmbientSky;\n"                                                               \
    "uniform vec3 uAmbientGround;\n"                                                            \
    "uniform vec3 uFogColor;\n"                                                                 \
    "uniform vec3 uFog;\n" /* start, end, on */                                                 \
    "vec3 FacetNormal(vec3 p) {\n"                                                              \
    "    vec3 n = normalize(cross(dFdx(p), dFdy(p)));\n"                                        \
    "    if (dot(n, uEye - p) < 0.0) n = -n;\n"                                                 \
    "    return n;\n"                                                                           \
    "}\n"                                                                                       \
    "vec3 Light(vec3 albedo, vec3 n) {\n"                                                       \
    "    float ndl = max(dot(n, -uLightDir), 0.0);\n"                                           \
    "    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                   \
    "    return albedo * (ambient + uLightColor * ndl * 0.62);\n"                               \
    "}\n"                                                                                       \
    "vec3 Fog(vec3 c, vec3 p) {\n"                                                              \
    "    float d = length(uEye - p);\n"                                                         \
    "    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;\n"     \
    "    return mix(c, uFogColor, f * f * (3.0 - 2.0 * f));\n"                                  \
    "}\n"

// Rigged vertices (see ShapeVertex) first breathe, stretching up from their pivot, then turn about
// the x axis through their joint by the instance's swing.
inline constexpr const char* kShapeVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec3 aTint;\n"
    "layout(location = 2) in vec4 aPaint;\n"
    "layout(location = 3) in mat4 iModel;\n"
    "layout(location = 7) in vec4 iColor;\n"
    "layout(location = 8) in vec4 iPose;\n" /* stride phase, swing, breath */
    "layout(location = 9) in vec4 aRig;\n"  /* pivot y, pivot z, swing share, breath share */
    "uniform mat4 uViewProj;\n"
    "out vec3 vWorld;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "    vec3 p = aPos;\n"
    "    float lift = aRig.w * iPose.z;\n"
    "    p.y = aRig.x + (p.y - aRig.x) * (1.0 + lift);\n"
    "    p.xz *= 1.0 + lift * 0.5;\n"
    "    float turn = iPose.y * aRig.z * sin(iPose.x);\n"
    "    vec2 arm = p.yz - aRig.xy;\n"
    "    float c = cos(turn), s = sin(turn);\n"
    "    p.yz = aRig.xy + vec2(c * arm.x - s * arm.y, s * arm.x + c * arm.y);\n"
    "    vec4 w = iModel * vec4(p, 1.0);\n"
    "    vWorld = w.xyz;\n"
    "    vec3 base = min(iColor.rgb * aTint, vec3(1.0));\n"
    "    vColor = vec4(mix(base, aPaint.rgb, aPaint.a), iColor.a);\n"
    "    gl_Position = uViewProj * w;\n"
    "}\n";

// vWorld must stay in world space, because FacetNormal takes its slopes and Light compares the
// result with world directions. uLightDir is the way the light travels, hence the minus sign in
// Light. Fog eases the distance share: with start 50, end 150 and fog on, a point 75 away has f =
// 0.25 and takes about 16% fog colour, one 100 away takes half. Alpha skips both steps, so
// blending depends on the instance colour alone.
inline constexpr const char* kShapeFragment =
    TIDEPAWS_SCENE_LIGHTING
    "in vec3 vWorld;\n"
    "in vec4 vColor;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "    vec3 n = FacetNormal(vWorld);\n"
    "    oColor = vec4(Fog(Light(vColor.rgb, n), vWorld), vColor.a);\n"
    "}\n";

// The waves are sampled at the world x/z after iModel, so instances with equal wave settings meet
// without a step at their shared edge. The three weights add up to 1, which keeps h within -1 to 1
// and vCrest within 0 to 1: with a height of 0.2, h = 0.5 lifts the vertex by 0.1 and gives vCrest
// 0.75. The wave length in iWave.y is a divisor and must not be zero.
inline constexpr const char* kWaterVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 3) in mat4 iModel;\n"
    "layout(location = 7) in vec4 iColor;\n"
    "layout(location = 8) in vec4 iCrest;\n"
    "layout(location = 9) in vec4 iWave;\n" /* height, length, speed */
    "uniform mat4 uViewProj;\n"
    "uniform float uTime;\n"
    "out vec3 vWorld;\n"
    "out float vCrest;\n"
    "out vec3 vColor;\n"
    "out vec3 vCrestColor;\n"
    "float Waves(vec2 p) {\n"
    "    float k = 6.2831853 / iWave.y;\n"
    "    float t = uTime * iWave.z * k;\n"
    "    float a = sin(dot(p, vec2(0.8, 0.6)) * k + t);\n"
    "    float b = sin(dot(p, vec2(-0.5, 0.87)) * k * 1.63 + t * 1.3);\n"
    "    float c = sin(dot(p, vec2(0.2, -0.98)) * k * 2.37 - t * 0.7);\n"
    "    return a * 0.55 + b * 0.3 + c * 0.15;\n"
    "}\n"
    "void main() {\n"
    "    vec4 w = iModel * vec4(aPos, 1.0);\n"
    "    float h = Waves(w.xz);\n"
    "    w.y += h * iWave.x;\n"
    "    vWorld = w.xyz;\n"
    "    vCrest = h * 0.5 + 0.5;\n"
    "    vColor = iColor.rgb;\n"
    "    vCrestColor = iCrest.rgb;\n"
    "    gl_Position = uViewProj * w;\n"
    "}\n";

// Crest colour starts at vCrest 0.72, which is h = 0.44, and reaches at most 70%; at 0.86 the
// smoothstep is halfway, so 35% is mixed in. The shine is added after Light, so the water colour
// does not tint it, and before Fog, so it fades with distance. reflect needs the light's travel
// direction, which is why uLightDir is not negated here.
inline constexpr const char* kWaterFragment =
    TIDEPAWS_SCENE_LIGHTING
    "in vec3 vWorld;\n"
    "in float vCrest;\n"
    "in vec3 vColor;\n"
    "in vec3 vCrestColor;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "    vec3 n = FacetNormal(vWorld);\n"
    "    vec3 albedo = mix(vColor, vCrestColor, smoothstep(0.72, 1.0, vCrest) * 0.7);\n"
    "    vec3 c = Light(albedo, n);\n"
    "    vec3 toEye = normalize(uEye - vWorld);\n"
    "    float shine = pow(max(dot(reflect(uLightDir, n), toEye), 0.0), 48.0);\n"
    "    c += uLightColor * shine * 0.45;\n"
    "    oColor = vec4(Fog(c, vWorld), 1.0);\n"
    "}\n";

// Decals: a unit disc (or ring) in the instance's x/z plane, soft at its edges, fading into the fog
// rather than taking its colour, so a shadow far away does not turn into a pale patch.
inline constexpr const char* kDecalVertex =
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 3) in mat4 iModel;\n"
    "layout(location = 7) in vec4 iColor;\n"
    "layout(location = 8) in vec4 iShape;\n" /* ring inner radius, softness */
    "uniform mat4 uViewProj;\n"
    "out vec3 vWorld;\n"
    "out vec2 vLocal;\n"
    "out vec4 vColor;\n"
    "out vec4 vShape;\n"
    "void main() {\n"
    "    vec4 w = iModel * vec4(aPos, 1.0);\n"
    "    vWorld = w.xyz;\n"
    "    vLocal = aPos.xz * 2.0;\n"
    "    vColor = iColor;\n"
    "    vShape = iShape;\n"
    "    gl_Position = uViewProj * w;\n"
    "}\n";

inline constexpr const char* kDecalFragment =
    "uniform vec3 uEye;\n"
    "uniform vec3 uFog;\n"
    "in vec3 vWorld;\n"
    "in vec2 vLocal;\n"
    "in vec4 vColor;\n"
    "in vec4 vShape;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "    float r = length(vLocal);\n"
    "    float soft = max(vShape.y, 0.001);\n"
    "    float a = vColor.a * (1.0 - smoothstep(1.0 - soft, 1.0, r));\n"
    "    if (vShape.x > 0.0) a *= smoothstep(vShape.x - soft, vShape.x, r);\n"
    "    float d = length(uEye - vWorld);\n"
    "    a *= 1.0 - clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;\n"
    "    if (a <= 0.002) discard;\n"
    "    oColor = vec4(vColor.rgb, a);\n"
    "}\n";

#undef TIDEPAWS_SCENE_LIGHTING
}  // namespace SceneShaders
