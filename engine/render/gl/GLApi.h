/*
 * Keeps one list of GL functions and expands it wherever they need the same treatment: here as
 * extern declarations, in GLApi.cpp as definitions and as loading code. Load must succeed with a
 * context current before these names are called, because until then they are null pointers. The
 * pointers are shared by the whole process, so a second Load overwrites what the first one found.
 * Calls through them look like ordinary GL calls, since code in the namespace, or with a using
 * directive for it, finds these names.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded from the current context (desktop GL
// 3.3 core or GLES 3.0: every function here exists in both). They live in engine::gl so
// that they never clash with a system GL library's own symbols.

#include <GL/glcorearb.h>

#include <string>

// X is a macro taking a function pointer type and a variable name. The list applies it once per
// entry, so adding a line here is enough to declare, define and load a function. The name must be
// spelled exactly as GL spells it, because Load turns it into the string it looks up. Entries are
// mandatory: one that the context lacks makes Load fail, so an optional function cannot go in this
// list. Each line but the last needs its trailing backslash, and a // comment before one would
// swallow the entries after it.
#define PLIMSETT_GL_FUNCTIONS(X)                                      \
  X(PFNGLGETSTRINGPROC, glGetString)                                  \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                              \
  X(PFNGLGETERRORPROC, glGetError)                                    \
  X(PFNGLENABLEPROC, glEnable)                                        \
  X(PFNGLDISABLEPROC, glDisable)                                      \
  X(PFNGLVIEWPORTPROC, glViewport)                                    \
  X(PFNGLSCISSORPROC, glScissor)                                      \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                \
  X(PFNGLCLEARPROC, glClear)                                          \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                  \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                  \
  X(PFNGLCOLORMASKPROC, glColorMask)                                  \
  X(PFNGLCULLFACEPROC, glCullFace)                                    \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                  \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                  \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                          \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                              \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                \
  X(PFNGLFINISHPROC, glFinish)                                        \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                      \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                      \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                          \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                          \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)              \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)      \
  X(PFNGLCREATESHADERPROC, glCreateShader)                            \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                            \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                          \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                              \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                    \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                            \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                          \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                            \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                              \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                  \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                          \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                \
  X(PFNGLGETACTIVEUNIFORMPROC, glGetActiveUniform)                    \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                  \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                  \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                  \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                  \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                  \
  X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                    \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                    \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                              \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                              \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                          \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                          \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                          \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                        \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                        \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                      \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)            \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)      \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)        \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                    \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                    \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)              \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)              \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                      \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                              \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                            \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)

namespace engine::gl {

// For glClear this yields "extern PFNGLCLEARPROC glClear;", which declares the pointer without
// creating it. Without extern, each source file including this header would define its own copy
// and linking would fail on duplicate symbols. The single definition comes from the same list in
// GLApi.cpp.
#define PLIMSETT_GL_DECLARE(type, name) extern type name;
// The expansion has to sit inside the namespace, since that is what makes the names
// engine::gl::glClear and so on. The helper macro serves this line alone and is undefined right
// after, so it does not leak into files that include the header.
PLIMSETT_GL_FUNCTIONS(PLIMSETT_GL_DECLARE)
#undef PLIMSETT_GL_DECLARE

using GetProcAddress = void* (*)(const char* name);
// Loads every entry point from the current context; false with `error` naming the first
// one missing.
bool Load(GetProcAddress getProc, std::string& error);

}  // namespace engine::gl
