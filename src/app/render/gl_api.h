#pragma once
// The OpenGL entry points the front end uses. Everything listed here exists in OpenGL 3.3 core and
// in OpenGL ES 3.0 / WebGL 2, so the same calls serve the desktop and the browser.
//
// Call as gl::Clear(...), gl::DrawArraysInstanced(...). On the desktop they are looked up at run
// time through the window system (no loader library), with types and constants from the Khronos
// core profile header; in the browser they are WebGL 2's own functions, linked in, with the ES 3.0
// header's types and constants.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define TIDEPAWS_GL_TYPE(type, name) decltype(&::gl##name)
#else
#include <GL/glcorearb.h>
#define TIDEPAWS_GL_TYPE(type, name) type
#endif

#include <string>

#define TIDEPAWS_GL_FUNCTIONS(X)                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                 \
    X(PFNGLGETERRORPROC, GetError)                                   \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                             \
    X(PFNGLVIEWPORTPROC, Viewport)                                   \
    X(PFNGLSCISSORPROC, Scissor)                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                               \
    X(PFNGLCLEARPROC, Clear)                                         \
    X(PFNGLENABLEPROC, Enable)                                       \
    X(PFNGLDISABLEPROC, Disable)                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                 \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                 \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                 \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                         \
    X(PFNGLCREATESHADERPROC, CreateShader)                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                         \
    X(PFNGLATTACHSHADERPROC, AttachShader)                           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)               \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                 \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                 \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                               \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                               \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)     \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                               \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                             \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                     \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)       \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                   \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)             \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)

namespace gl {
#define TIDEPAWS_GL_DECLARE(type, name) extern TIDEPAWS_GL_TYPE(type, name) name;
TIDEPAWS_GL_FUNCTIONS(TIDEPAWS_GL_DECLARE)
#undef TIDEPAWS_GL_DECLARE

using ProcLookup = void (*(*)(const char*))();

/// Looks every entry point up. On failure returns false and names the missing ones in `missing`.
/// The browser build has them all linked in and needs no lookup (pass nullptr).
bool Load(ProcLookup lookup, std::string& missing);

/// Compiles a vertex and a fragment shader written without a #version line (the one place that
/// prepends it: GLSL ES 3.00, which WebGL 2 takes and desktop GL has since 4.3) and links them.
/// Throws std::runtime_error with the compiler's log on failure.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody);
}  // namespace gl
