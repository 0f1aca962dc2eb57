#include "app/render/gl_api.h"

#include <stdexcept>
#include <string>

namespace gl {
#define TIDEPAWS_GL_DEFINE(type, name) TIDEPAWS_GL_TYPE(type, name) name = nullptr;
TIDEPAWS_GL_FUNCTIONS(TIDEPAWS_GL_DEFINE)
#undef TIDEPAWS_GL_DEFINE

bool Load(ProcLookup lookup, std::string& missing) {
    missing.clear();
#ifdef __EMSCRIPTEN__
    (void)lookup;
#define TIDEPAWS_GL_LOAD(type, name) name = &::gl##name;
#else
#define TIDEPAWS_GL_LOAD(type, name)                                      \
    name = reinterpret_cast<type>(lookup("gl" #name));                    \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
#endif
    TIDEPAWS_GL_FUNCTIONS(TIDEPAWS_GL_LOAD)
#undef TIDEPAWS_GL_LOAD
    return missing.empty();
}

namespace {
// One shading language for both builds: WebGL 2 takes only GLSL ES 3.00, and desktop GL compiles
// it too (core since 4.3, or ARB_ES3_compatibility). Full float precision, as desktop GL has.
constexpr const char* kVersionLine = "#version 300 es\nprecision highp float;\n";

// Shaders and programs report a failed build alike: a status flag, then an info log. A failed
// object is deleted, and the error names the shader, what failed and GL's log.
template <class GetStatus, class GetLog, class Delete>
void ThrowUnlessBuilt(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, Delete destroy,
                      const char* name, const char* failure) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    destroy(object);
    throw std::runtime_error(std::string("RENDER: shader ") + name + failure + log);
}

GLuint Compile(const char* name, GLenum kind, const char* body) {
    GLuint s = CreateShader(kind);
    const char* parts[2] = {kVersionLine, body};
    ShaderSource(s, 2, parts, nullptr);
    CompileShader(s);
    ThrowUnlessBuilt(s, GL_COMPILE_STATUS, GetShaderiv, GetShaderInfoLog, DeleteShader, name,
                     kind == GL_VERTEX_SHADER ? " (vertex) does not compile: " : " (fragment) does not compile: ");
    return s;
}
}  // namespace

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        DeleteShader(vs);
        throw;
    }
    GLuint p = CreateProgram();
    AttachShader(p, vs);
    AttachShader(p, fs);
    LinkProgram(p);
    DeleteShader(vs);
    DeleteShader(fs);
    ThrowUnlessBuilt(p, GL_LINK_STATUS, GetProgramiv, GetProgramInfoLog, DeleteProgram, name, " does not link: ");
    return p;
}
}  // namespace gl
