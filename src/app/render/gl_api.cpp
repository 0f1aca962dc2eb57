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

GLuint Compile(const char* name, GLenum kind, const char* body) {
    GLuint s = CreateShader(kind);
    const char* parts[2] = {kVersionLine, body};
    ShaderSource(s, 2, parts, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetShaderInfoLog(s, sizeof log, nullptr, log);
        DeleteShader(s);
        throw std::runtime_error(std::string("RENDER: shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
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
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetProgramInfoLog(p, sizeof log, nullptr, log);
        DeleteProgram(p);
        throw std::runtime_error(std::string("RENDER: shader ") + name + " does not link: " + log);
    }
    return p;
}
}  // namespace gl
