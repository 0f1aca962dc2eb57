#pragma once
// The OpenGL entry points the front end uses, loaded at run time through the window system's
// lookup (no loader library). Everything listed here exists in OpenGL 3.3 core and in OpenGL ES 3.0
// / WebGL 2, so the same calls serve the later browser build.
//
// Call as gl::Clear(...), gl::DrawArraysInstanced(...). Types and constants come from the Khronos
// core profile header.
#include <GL/glcorearb.h>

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
#define TIDEPAWS_GL_DECLARE(type, name) extern type name;
TIDEPAWS_GL_FUNCTIONS(TIDEPAWS_GL_DECLARE)
#undef TIDEPAWS_GL_DECLARE

using ProcLookup = void (*(*)(const char*))();

/// Looks every entry point up. On failure returns false and names the missing ones in `missing`.
bool Load(ProcLookup lookup, std::string& missing);

/// Compiles a vertex and a fragment shader written without a #version line (the one place that
/// prepends it) and links them. Throws std::runtime_error with the compiler's log on failure.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody);
}  // namespace gl
